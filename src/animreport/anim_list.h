#pragma once
// Animation usage report: how often each compiled script refers to each
// animation number, written as the tab-separated file animlist.txt.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/output_file.h"

// One compiled script; its address keys the counts of every entry.
class ScriptRecord {
 public:
  explicit ScriptRecord(const char* path);

  std::string path;
};

// One animation number of the table.
class AnimEntry {
 public:
  explicit AnimEntry(const char* name);
  virtual ~AnimEntry();

  AnimEntry(const AnimEntry&) = delete;
  AnimEntry& operator=(const AnimEntry&) = delete;

  void ClearReferences();
  // Returns the script's new count.
  int32_t AddReference(ScriptRecord* script);
  int32_t GetTotal() const;
  int32_t GetCount(ScriptRecord* script) const;
  const char* GetName() const { return name_; }

 private:
  friend class AnimList;
  // An entry of the built-in table, named by AnimList with the table's row.
  AnimEntry() = default;

  const char* name_ = "NULL";              // copy_, or a row of the built-in table
  std::string copy_;                       // the name given to the constructor, cut to its limit
  std::map<ScriptRecord*, int32_t> refs_;  // a script without references has no element
};

class AnimList {
 public:
  AnimList();
  virtual ~AnimList();

  AnimList(const AnimList&) = delete;
  AnimList& operator=(const AnimList&) = delete;

  void Clear();
  // Drops every record and count and rebuilds the entries from kAnimationNames.
  void BuildTable();
  void BeginScript(const char* path);
  // Counts one reference of the current script; -1 for a number outside the table.
  int32_t AddReference(int32_t n);
  bool IsValid(int32_t n) const;
  int32_t GetEntryCount() const;
  AnimEntry* GetEntry(int32_t i) const;
  void SetDirectory(const char* dir);
  // Writes directory + "animlist.txt", whole or not at all: 1 when written;
  // -1, reported, when it could not be made or written.
  int32_t WriteReport();

 private:
  // The header, the empty line and a row for every animation.
  void WriteReportText(platform::ReplacementFile* file) const;

  // The entries of the built-in table, made once: their names are the
  // table's constant rows.
  std::unique_ptr<AnimEntry[]> table_;
  std::vector<AnimEntry*> entries_;                   // position = animation number
  std::list<std::unique_ptr<ScriptRecord>> scripts_;  // report columns, in processing order
  ScriptRecord* current_ = nullptr;
  std::string fileName_;
  std::string directory_;  // empty: the current directory at the time of writing
};

extern AnimList g_animList;
