#include "animreport/anim_list.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "animreport/animation_names.h"
#include "options/options.h"
#include "platform/path.h"

AnimList g_animList;

namespace {

constexpr size_t kNameLimit = 32;

// The last two components of a path (parent and file name), joined by the
// native separator; a path with fewer than two separators is used whole,
// without a leading separator.
std::string ShortName(std::string_view path) {
  size_t last = std::string_view::npos;
  size_t before = std::string_view::npos;
  for (size_t i = path.size(); i > 0; --i) {
    if (!platform::IsSeparator(path[i - 1])) continue;
    if (last == std::string_view::npos) {
      last = i - 1;
    } else {
      before = i - 1;
      break;
    }
  }
  if (last == std::string_view::npos) return std::string(path);
  const size_t start = before != std::string_view::npos ? before + 1 : (last == 0 ? 1 : 0);
  if (last < start) return std::string(path.substr(start));
  std::string out(path.substr(start, last - start));
  out += platform::kPathSeparator;
  out += path.substr(last + 1);
  return out;
}

}  // namespace

ScriptRecord::ScriptRecord(const char* path) : path(path != nullptr ? path : "NULL") {}

AnimEntry::AnimEntry(const char* name) {
  if (name != nullptr) {
    copy = std::string_view(name).substr(0, kNameLimit);
    this->name = copy.c_str();
  }
}

AnimEntry::~AnimEntry() {
  ClearReferences();
}

void AnimEntry::ClearReferences() {
  refs.clear();
}

int32_t AnimEntry::AddReference(ScriptRecord* script) {
  return ++refs[script];
}

int32_t AnimEntry::GetTotal() const {
  int32_t total = 0;
  for (const auto& [script, count] : refs) total += count;
  return total;
}

int32_t AnimEntry::GetCount(ScriptRecord* script) const {
  auto it = refs.find(script);
  return it != refs.end() ? it->second : 0;
}

AnimList::AnimList() : fileName("animlist.txt") {
  BuildTable();
}

AnimList::~AnimList() {
  Clear();
}

void AnimList::Clear() {
  for (AnimEntry* entry : entries) entry->ClearReferences();
  entries.clear();
  scripts.clear();
  current = nullptr;
}

void AnimList::BuildTable() {
  Clear();
  if (!table) {
    // Every row is NUL-terminated within its 32 bytes, so the row itself is
    // the name cut to that limit.
    table.reset(new AnimEntry[kAnimationNameRows]);
    for (int n = 0; n < kAnimationNameRows; ++n) table[n].name = kAnimationNames[n];
    entries.reserve(kAnimationNameRows);
  }
  for (int n = 0; n < kAnimationNameRows; ++n) {
    // The end row: "NULL" and its terminator, within the row's 32 bytes.
    if (std::memcmp(kAnimationNames[n], "NULL", 5) == 0) break;
    entries.push_back(&table[n]);
  }
}

void AnimList::BeginScript(const char* path) {
  scripts.push_back(std::make_unique<ScriptRecord>(path));
  current = scripts.back().get();
}

int32_t AnimList::AddReference(int32_t n) {
  if (!IsValid(n)) return -1;
  return GetEntry(n)->AddReference(current);
}

bool AnimList::IsValid(int32_t n) const {
  return n >= 0 && n < GetEntryCount();
}

int32_t AnimList::GetEntryCount() const {
  return static_cast<int32_t>(entries.size());
}

AnimEntry* AnimList::GetEntry(int32_t i) const {
  if (!IsValid(i)) return nullptr;
  return entries[static_cast<size_t>(i)];
}

void AnimList::SetDirectory(const char* dir) {
  directory = dir != nullptr ? dir : "";
}

int32_t AnimList::WriteReport() {
  const std::string path = directory + fileName;
  FILE* file = std::fopen(platform::ToSystemPath(path).c_str(), "w");
  if (file == nullptr) return -1;

  std::fputs("Animation\tTotal References", file);
  for (const auto& script : scripts) std::fprintf(file, "\t%s", ShortName(script->path).c_str());
  std::fputs("\n\n", file);
  for (const auto& entry : entries) {
    std::fprintf(file, "%s\t%d", entry->GetName(), entry->GetTotal());
    for (const auto& script : scripts) std::fprintf(file, "\t%d", entry->GetCount(script.get()));
    std::fputc('\n', file);
  }

  // A report that could not be written completely (a full disk) is no report.
  const bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0 || failed) return -1;

  std::printf("Wrote %s\n", path.c_str());
  if (g_keyPress) std::printf("\n-- press a key --\n");
  return 1;
}
