/*
 * Works on text alone, without asking the system anything. A listing passes through two steps
 * here: MatchesPattern admits an entry and SortEntries orders those admitted, both folding through
 * FoldCase so that they agree on case. NormalisePath and TemporaryName build new strings and take
 * their notion of a separator from the path helpers.
 */
#include "platform/rules.h"

#include <algorithm>
#include <string>

#include "platform/path.h"

namespace platform {

char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

int CompareFolded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Through unsigned char, so that bytes from 0x80 up sort after ASCII even where char is
    // signed.
    const int ca = static_cast<unsigned char>(FoldCase(a[i]));
    const int cb = static_cast<unsigned char>(FoldCase(b[i]));
    if (ca != cb) return ca - cb;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Only a leading star is a wildcard: "*.cw" takes "A.CW" and also ".cw" itself, while a star
  // further on is compared as a plain character.
  if (!pattern.empty() && pattern.front() == '*') {
    std::string_view suffix = pattern.substr(1);
    return name.size() >= suffix.size() &&
           EqualsNoCase(name.substr(name.size() - suffix.size()), suffix);
  }
  return EqualsNoCase(name, pattern);
}

void SortEntries(std::vector<DirectoryEntry>* entries) {
  std::sort(entries->begin(), entries->end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const int c = CompareFolded(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
}

std::string NormalisePath(std::string_view absolute, bool trailing) {
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&] {
    if (part.empty() || part == ".") {
      // dropped
    } else if (part == "..") {
      // At the root there is nothing to drop: "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : absolute) {
    if (IsSeparator(c)) {
      flush();
    } else {
      part += c;
    }
  }
  // The last component has no separator after it and is still waiting in part.
  flush();

  std::string out;
  for (const std::string& p : parts) {
    out += kPathSeparator;
    out += p;
  }
  // With no parts left the result is the root, one separator whether or not trailing is set.
  if (out.empty() || trailing) out += kPathSeparator;
  return out;
}

std::string TemporaryName(std::string_view target, unsigned long pid, unsigned long n) {
  const std::string_view name = FileNamePart(target);
  std::string out(target.substr(0, target.size() - name.size()));
  out += ".cw-";
  out += std::to_string(pid);
  out += '-';
  out += std::to_string(n);
  out += ".tmp";
  return out;
}

}  // namespace platform
