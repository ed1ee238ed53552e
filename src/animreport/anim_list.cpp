#include "animreport/anim_list.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "animreport/animation_names.h"
#include "options/options.h"
#include "platform/output_file.h"
#include "platform/path.h"

AnimList g_animList;

namespace {

constexpr size_t kNameLimit = 32;

// The last two components of a path (parent and file name), as they stand in
// it; a path with fewer than two separators is used whole, without a leading
// separator.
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
  if (before != std::string_view::npos) return std::string(path.substr(before + 1));
  if (last == 0) return std::string(path.substr(1));
  return std::string(path);
}

}  // namespace

ScriptRecord::ScriptRecord(const char* scriptPath)
    : path(scriptPath != nullptr ? scriptPath : "NULL") {}

AnimEntry::AnimEntry(const char* name) {
  if (name != nullptr) {
    copy_ = std::string_view(name).substr(0, kNameLimit);
    name_ = copy_.c_str();
  }
}

AnimEntry::~AnimEntry() {
  ClearReferences();
}

void AnimEntry::ClearReferences() {
  refs_.clear();
}

int32_t AnimEntry::AddReference(ScriptRecord* script) {
  return ++refs_[script];
}

int32_t AnimEntry::GetTotal() const {
  int32_t total = 0;
  for (const auto& [script, count] : refs_) total += count;
  return total;
}

int32_t AnimEntry::GetCount(ScriptRecord* script) const {
  auto it = refs_.find(script);
  return it != refs_.end() ? it->second : 0;
}

AnimList::AnimList() : fileName_("animlist.txt") {
  BuildTable();
}

AnimList::~AnimList() {
  Clear();
}

void AnimList::Clear() {
  for (AnimEntry* entry : entries_) entry->ClearReferences();
  entries_.clear();
  scripts_.clear();
  current_ = nullptr;
}

void AnimList::BuildTable() {
  Clear();
  if (!table_) {
    // Every row is NUL-terminated within its 32 bytes, so the row itself is
    // the name cut to that limit.
    table_.reset(new AnimEntry[kAnimationNameRows]);
    for (int n = 0; n < kAnimationNameRows; ++n) table_[n].name_ = kAnimationNames[n];
    entries_.reserve(kAnimationNameRows);
  }
  for (int n = 0; n < kAnimationNameRows; ++n) {
    // The end row: "NULL" and its terminator, within the row's 32 bytes.
    if (std::memcmp(kAnimationNames[n], "NULL", 5) == 0) break;
    entries_.push_back(&table_[n]);
  }
}

void AnimList::BeginScript(const char* path) {
  scripts_.push_back(std::make_unique<ScriptRecord>(path));
  current_ = scripts_.back().get();
}

int32_t AnimList::AddReference(int32_t n) {
  if (!IsValid(n)) return -1;
  return GetEntry(n)->AddReference(current_);
}

bool AnimList::IsValid(int32_t n) const {
  return n >= 0 && n < GetEntryCount();
}

int32_t AnimList::GetEntryCount() const {
  return static_cast<int32_t>(entries_.size());
}

AnimEntry* AnimList::GetEntry(int32_t i) const {
  if (!IsValid(i)) return nullptr;
  return entries_[static_cast<size_t>(i)];
}

void AnimList::SetDirectory(const char* dir) {
  directory_ = dir != nullptr ? dir : "";
}

int32_t AnimList::WriteReport() {
  const std::string path = directory_ + fileName_;
  platform::ReplacementFile file;
  // A file that could not be created commits as not created.
  if (file.Create(path, platform::OutputMode::kText)) WriteReportText(&file);
  switch (file.Commit()) {
    case platform::OutputResult::kWritten:
      break;
    case platform::OutputResult::kNotCreated:
      std::printf("Could not create %s\n", path.c_str());
      return -1;
    case platform::OutputResult::kNotWritten:
      // A report that could not be written completely (a full disk, the
      // file-size limit) is no report.
      std::printf("Could not write %s\n", path.c_str());
      return -1;
  }
  std::printf("Wrote %s\n", path.c_str());
  if (g_keyPress) std::printf("\n-- press a key --\n");
  return 1;
}

void AnimList::WriteReportText(platform::ReplacementFile* file) const {
  // Written in pieces of a bounded size: the text grows with the number of
  // scripts times the rows.
  constexpr size_t kPiece = 64 * 1024;
  std::string text;
  auto flush = [&](size_t atLeast) {
    if (text.size() < atLeast) return;
    file->Write(text.data(), text.size());
    text.clear();
  };
  auto appendInt = [&](int32_t v) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    text.append(digits, end);
  };
  text += "Animation\tTotal References";
  for (const auto& script : scripts_) {
    text += '\t';
    text += ShortName(script->path);
    flush(kPiece);
  }
  text += "\n\n";
  for (const auto& entry : entries_) {
    text += entry->GetName();
    text += '\t';
    appendInt(entry->GetTotal());
    for (const auto& script : scripts_) {
      text += '\t';
      appendInt(entry->GetCount(script.get()));
    }
    text += '\n';
    flush(kPiece);
  }
  flush(0);
}
