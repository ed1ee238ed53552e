#include "platform/path.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/' || c == '\\';
#endif
}

std::string ToSystemPath(std::string_view name) {
  std::string out(name);
#ifndef _WIN32
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
#endif
  return out;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

bool ChangeDirectory(std::string_view name) {
  return chdir(ToSystemPath(name).c_str()) == 0;
}

std::string FullPath(std::string_view name) {
  std::string joined;
  if (!name.empty() && IsSeparator(name.front())) {
    joined = std::string(name);
  } else {
    std::string cwd = CurrentDirectory();
    if (cwd.empty()) return std::string();
    joined = cwd;
    joined += kPathSeparator;
    joined += name;
  }
  const bool trailing = !name.empty() && IsSeparator(name.back());

  std::vector<std::string> parts;
  std::string part;
  auto flush = [&] {
    if (part.empty() || part == ".") {
      // dropped
    } else if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : joined) {
    if (IsSeparator(c)) {
      flush();
    } else {
      part += c;
    }
  }
  flush();

  std::string out;
  for (const std::string& p : parts) {
    out += kPathSeparator;
    out += p;
  }
  if (out.empty() || trailing) out += kPathSeparator;
  return out;
}

std::string_view FileNamePart(std::string_view name) {
  for (size_t i = name.size(); i > 0; --i) {
    if (IsSeparator(name[i - 1])) return name.substr(i);
  }
  return name;
}

}  // namespace platform
