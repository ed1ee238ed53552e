#pragma once
// Character sources: the entries of the token parser's input stack. The top
// source is read first; a used-up source comes off and reading goes on below.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tokens/token.h"

class TextDefinition;
class TokenParser;

// Sources are owned through unique_ptr links from the parser's top down;
// destroying one gives back what it owns (the sources below it stay linked
// to whoever took them). Each class is made by its static Create alone.
class CharSource {
 public:
  virtual ~CharSource();
  CharSource(const CharSource&) = delete;
  CharSource& operator=(const CharSource&) = delete;

  // True with the next character in out; false when the source is used up.
  virtual bool GetChar(char* out);
  // The source's current line. Sources that read no text of their own
  // answer with the line of the source beneath them.
  virtual int32_t GetLine();
  // The source's file name; nullopt when it has none.
  virtual std::optional<std::string> GetFileName();
  virtual uint32_t Remaining();
  // True for a source that ends a unit of input: a file or a borrowed text.
  virtual bool IsBarrier();
  // True while this source reads the value of that definition.
  virtual bool IsExpanding(const TextDefinition* definition);

  // True for the sources whose line is the line of the source beneath.
  virtual bool LineFromBelow() { return false; }
  // Hands the definitions whose expansion this source closes over to out.
  virtual void CloseExpansions(std::vector<TextDefinition*>* /*out*/) {}

  // The classes that the parser reads without a virtual call. kBuffer: a
  // BufferSource or a class that reads as one.
  enum class Kind : uint8_t { kOther, kFile, kPushback, kBuffer };
  Kind GetKind() const { return kind_; }

  CharSource* GetNext() const { return next_.get(); }
  // The link owns the source below.
  void SetNext(std::unique_ptr<CharSource> next) { next_ = std::move(next); }
  std::unique_ptr<CharSource> TakeNext() { return std::move(next_); }

 protected:
  explicit CharSource(Kind kind) : kind_(kind) {}
  // The line of the first source below this one that counts its own lines.
  int32_t LineBelow() const;

 private:
  std::unique_ptr<CharSource> next_;
  Kind kind_ = Kind::kOther;
};

// One character given back to the input.
class PushbackCharSource final : public CharSource {
 public:
  // inner: the source on top, which the new one goes on (may be nullptr).
  static std::unique_ptr<CharSource> Create(char c, CharSource* inner);
  bool GetChar(char* out) override { return TakeChar(out); }
  // GetChar without the virtual call.
  bool TakeChar(char* out) {
    if (consumed_) return false;
    consumed_ = true;
    *out = ch_;
    return true;
  }
  int32_t GetLine() override { return line_; }
  std::optional<std::string> GetFileName() override;
  uint32_t Remaining() override { return consumed_ ? 0 : 1; }

 private:
  PushbackCharSource(char c, CharSource* inner);

  char ch_;
  bool consumed_ = false;
  int32_t line_;       // of the source below when the character was given back
  CharSource* inner_;  // borrowed; also the link below
};

// A file on disk, read into one heap block (or chunk by chunk).
class FileSource final : public CharSource {
 public:
  // nullptr when the file cannot be opened or its buffer not allocated (the
  // error has been reported through the parser then).
  static std::unique_ptr<FileSource> CreateOpen(const char* name, TokenParser* parser,
                                                uint32_t chunk);
  bool GetChar(char* out) override { return TakeChar(out); }
  // GetChar without the virtual call: an index into the buffer.
  bool TakeChar(char* out) {
    if (index_ >= limit_) return false;
    const char c = buffer_[index_];
    if (c == '\n') {
      // A line feed given back was counted when it was first read.
      if (lineFeedAgain_) {
        lineFeedAgain_ = false;
      } else {
        ++line_;
      }
    }
    *out = c;
    ++index_;
    ++position_;
    if (index_ >= chunkSize_) Refill();
    return true;
  }
  // The characters that the next reads deliver from the buffer as it is
  // now; count of them in *available.
  const char* Peek(uint32_t* available) const {
    *available = limit_ - index_;
    return buffer_.get() + index_;
  }
  // Takes count characters of Peek's span that hold no line feed, as that
  // many reads would.
  void Advance(uint32_t count) {
    if (count == 0) return;
    index_ += count;
    position_ += count;
    lineFeedAgain_ = false;
    if (index_ >= chunkSize_) Refill();
  }
  // Advance over count characters of Peek's span of which lines are line
  // feeds.
  void AdvanceLines(uint32_t count, int32_t lines) {
    if (count == 0) return;
    // A given-back line feed first in the span was counted already.
    line_ += lines - (lineFeedAgain_ ? 1 : 0);
    Advance(count);
  }
  // As reading the line feed at the index and giving it back: the line is
  // the next one until it is read (a line feed read once already is counted).
  void CountLineFeedAhead() {
    if (lineFeedAgain_) return;
    ++line_;
    lineFeedAgain_ = true;
  }
  // Gives back the character just read when c is the byte before the
  // buffer's index: it is read again next, and the line stays the one after
  // it until then, as with a given-back character in front of the source.
  // False, nothing changed, otherwise.
  bool StepBack(char c) {
    if (index_ == 0 || buffer_[index_ - 1] != c) return false;
    --index_;
    --position_;
    if (c == '\n') lineFeedAgain_ = true;
    return true;
  }
  int32_t GetLine() override { return line_; }
  std::optional<std::string> GetFileName() override;
  uint32_t Remaining() override { return fileSize_ - position_; }
  bool IsBarrier() override { return true; }
  platform::FileIdentity Identity() const { return file_.Identity(); }

 private:
  FileSource() : CharSource(Kind::kFile) {}
  bool Open(const char* name, TokenParser* parser, uint32_t chunk);
  // The buffer has been read to its end: the next chunk (a read of 0 bytes
  // after the last one).
  void Refill();
  // Reads count bytes to the start of the buffer. A short read marks the end
  // of the file where the bytes ran out.
  void Fill(uint32_t count);
  // limit_ for the chunk as it is now.
  void SetLimit() {
    const uint32_t inFile = fileSize_ - (position_ - index_);
    limit_ = chunkSize_ < inFile ? chunkSize_ : inFile;
  }

  platform::ReadOnlyFile file_;
  std::optional<std::string> fileName_;
  int32_t line_ = 1;
  std::unique_ptr<char[]> buffer_;
  uint32_t position_ = 0;
  uint32_t index_ = 0;
  uint32_t fileSize_ = 0;
  uint32_t chunkSize_ = 0;
  // The index where the file's bytes in the chunk end: the index reaches it
  // only at the end of the file, as a full chunk is refilled at once.
  uint32_t limit_ = 0;
  // The line feed at the index was read once and given back.
  bool lineFeedAgain_ = false;
};

// A text in memory that the source does not own.
class BufferSource : public CharSource {
 public:
  static std::unique_ptr<CharSource> Create(const char* text, int32_t length);
  bool GetChar(char* out) override { return TakeChar(out); }
  // GetChar without the virtual call.
  bool TakeChar(char* out) {
    if (position_ >= length_) return false;
    const char c = text_[position_];
    if (c == '\n') ++line_;
    *out = c;
    ++position_;
    return true;
  }
  int32_t GetLine() override { return line_; }
  uint32_t Remaining() override { return static_cast<uint32_t>(length_ - position_); }
  bool IsBarrier() override { return true; }

 protected:
  BufferSource(const char* text, int32_t length) : CharSource(Kind::kBuffer) {
    SetText(text, length);
  }
  // The text read from its start; a negative length reads nothing.
  void SetText(const char* text, int32_t length) {
    text_ = text;
    length_ = (text == nullptr || length < 0) ? 0 : length;
  }

 private:
  const char* text_ = nullptr;
  int32_t line_ = 1;
  int32_t length_ = 0;
  int32_t position_ = 0;
};

// Reads its own copy of a text (a given-back prefix).
class OwnedBufferSource final : public BufferSource {
 public:
  static std::unique_ptr<CharSource> Create(const char* data, int32_t length);
  int32_t GetLine() override { return LineBelow(); }
  bool IsBarrier() override { return false; }
  bool LineFromBelow() override { return true; }

 private:
  OwnedBufferSource(const char* data, int32_t length);

  std::string copy_;
};

// Reads its own copy of a given-back token's text.
class TokenTextSource final : public BufferSource {
 public:
  // Consumes the token.
  static std::unique_ptr<CharSource> Create(Token* token);
  int32_t GetLine() override { return LineBelow(); }
  bool IsBarrier() override { return false; }
  bool LineFromBelow() override { return true; }

 private:
  explicit TokenTextSource(Token* token);

  std::string copy_;
};

// Reads the value of a definition in place.
class DefineExpansionSource final : public BufferSource {
 public:
  // closing: the expansions that closed while the name was read; they stay
  // open until this one closes.
  static std::unique_ptr<CharSource> Create(TextDefinition* definition,
                                            std::vector<TextDefinition*> closing);
  int32_t GetLine() override { return LineBelow(); }
  bool IsBarrier() override { return false; }
  bool IsExpanding(const TextDefinition* definition) override;
  bool LineFromBelow() override { return true; }
  void CloseExpansions(std::vector<TextDefinition*>* out) override;

 private:
  DefineExpansionSource(TextDefinition* definition, std::vector<TextDefinition*> closing);

  TextDefinition* definition_;               // borrowed; outlives the source
  std::vector<TextDefinition*> expansions_;  // open until this source is done
};
