#pragma once
// Definitions, the define table and the conditional frames of the
// preprocessor that works inside the token parser.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// Ids of the directive table (a number space of their own).
enum DirectiveId : int32_t {
  DIRECTIVE_INCLUDE = 9,
  DIRECTIVE_IFDEF = 10,
  DIRECTIVE_IFNDEF = 11,
  DIRECTIVE_ENDIF = 12,
  DIRECTIVE_ELSE = 13,
  DIRECTIVE_DEFINE = 14,
  DIRECTIVE_UNDEFINE = 15,
};

class Definition {
 public:
  virtual ~Definition() = default;
  Definition(const Definition&) = delete;
  Definition& operator=(const Definition&) = delete;

  virtual void Init(const char* name);
  // "" when the definition has no name.
  const char* GetName() const { return name_.c_str(); }

 protected:
  Definition() = default;

 private:
  std::string name_;
};

// What #define makes: a name and the raw text of its value.
class TextDefinition : public Definition {
 public:
  static std::unique_ptr<TextDefinition> Create(const char* name);
  void Init(const char* name) override;
  // An empty text is stored as no value.
  void SetValue(std::string text);
  // nullptr when the value is empty.
  const char* GetValue() const { return value_.empty() ? nullptr : value_.c_str(); }
  size_t GetLength() const { return value_.size(); }

  // An expansion of this definition is being read (or has not closed yet).
  bool IsOpen() const { return open_; }
  void SetOpen(bool open) { open_ = open; }

 private:
  TextDefinition() = default;

  std::string value_;
  bool open_ = false;
};

// Name -> definition, in byte order of the names. The table owns no entry.
class DefineTable {
 public:
  virtual ~DefineTable() = default;
  // False, table unchanged, when an entry of that name exists.
  bool Add(Definition* definition);
  // nullptr when absent or when name is nullptr.
  Definition* Find(const char* name) const { return MayHold(name) ? FindEntry(name) : nullptr; }
  // False when no entry can have the name: none has its first byte.
  bool MayHold(const char* name) const {
    if (name == nullptr || entries_.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(name[0]);
    return (firstBytes_[first >> 6] & (uint64_t{1} << (first & 63))) != 0;
  }
  void Erase(const char* name);

 private:
  Definition* FindEntry(const char* name) const;

  std::map<std::string, Definition*, std::less<>> entries_;
  // A bit for every first byte that a name added had: a word whose first byte
  // has none is no definition.
  uint64_t firstBytes_[4] = {};
};

class CondFrame {
 public:
  virtual ~CondFrame();
  CondFrame(const CondFrame&) = delete;
  CondFrame& operator=(const CondFrame&) = delete;

  static std::unique_ptr<CondFrame> Create(bool skip);
  // The first #else inverts skip; answers true.
  virtual bool Else();

  bool IsSkipping() const { return skip_; }
  CondFrame* GetNext() const { return next_.get(); }
  void SetNext(std::unique_ptr<CondFrame> next) { next_ = std::move(next); }
  std::unique_ptr<CondFrame> TakeNext() { return std::move(next_); }

 protected:
  explicit CondFrame(bool skip) : skip_(skip) {}

  bool skip_;
  bool elseSeen_ = false;

 private:
  std::unique_ptr<CondFrame> next_;
};

// The frame of an #ifdef or #ifndef met while the top frame skips: it skips
// to its #endif, its #else included.
class NestedSkipFrame : public CondFrame {
 public:
  static std::unique_ptr<CondFrame> Create();
  bool Else() override;

 private:
  NestedSkipFrame() : CondFrame(true) {}
};
