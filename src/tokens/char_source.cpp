/*
 * Supplies the characters for a stack of inputs: files, texts in memory, given-back characters or
 * tokens, and definition values being expanded. Each source owns the one beneath it through its
 * link, and a false GetChar tells the reader to go on below. Files are read through a buffer that
 * is refilled as soon as its last byte is taken, while the text sources share one reading loop and
 * differ in who owns the text. Sources without lines of their own look down the stack for a line
 * number.
 */
#include "tokens/char_source.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "tokens/preprocessor.h"
#include "tokens/token.h"
#include "tokens/token_parser.h"

// Each move assignment detaches the rest of the chain before the old source is deleted, so that
// source dies with an empty link.
CharSource::~CharSource() {
  // One by one: a deep stack must not be destroyed by recursion.
  while (next_) next_ = std::move(next_->next_);
}

bool CharSource::GetChar(char* /*out*/) {
  return false;
}
int32_t CharSource::GetLine() {
  return 0;
}
std::optional<std::string> CharSource::GetFileName() {
  return std::nullopt;
}
uint32_t CharSource::Remaining() {
  return 0;
}
bool CharSource::IsBarrier() {
  return false;
}
bool CharSource::IsExpanding(const TextDefinition* /*definition*/) {
  return false;
}

// Skips sources that would themselves ask below, so stacked expansions cost a loop rather than
// nested calls; 0 when nothing below counts lines.
int32_t CharSource::LineBelow() const {
  for (CharSource* s = next_.get(); s != nullptr; s = s->GetNext()) {
    if (!s->LineFromBelow()) return s->GetLine();
  }
  return 0;
}

namespace {

int32_t LengthOf(const char* text) {
  return text == nullptr ? 0 : static_cast<int32_t>(std::strlen(text));
}

}  // namespace

// PushbackCharSource

std::unique_ptr<CharSource> PushbackCharSource::Create(char c, CharSource* inner) {
  return std::unique_ptr<CharSource>(new PushbackCharSource(c, inner));
}

// The line is captured now, because the source below may move on before this character is read.
PushbackCharSource::PushbackCharSource(char c, CharSource* inner)
    : CharSource(Kind::kPushback),
      ch_(c),
      line_(inner != nullptr ? inner->GetLine() : 0),
      inner_(inner) {}

std::optional<std::string> PushbackCharSource::GetFileName() {
  if (inner_ == nullptr) return std::nullopt;
  return inner_->GetFileName();
}

// FileSource

std::unique_ptr<FileSource> FileSource::CreateOpen(const char* name, TokenParser* parser,
                                                   uint32_t chunk) {
  std::unique_ptr<FileSource> source(new FileSource());
  if (!source->Open(name, parser, chunk)) return nullptr;
  return source;
}

bool FileSource::Open(const char* name, TokenParser* parser, uint32_t chunk) {
  if (!file_.Open(name)) {
    parser->ErrorWithDetail(ERROR_INCLUDE_FILE_NOT_FOUND, name);
    return false;
  }
  uint64_t size = 0;
  // Sizes and positions are 32-bit: a file of 4 GiB or more gets no buffer.
  if (!file_.Size(&size) || size > UINT32_MAX) {
    parser->Error(ERROR_BUFFER_CREATION_FAILED);
    return false;
  }
  fileSize_ = static_cast<uint32_t>(size);
  // A chunk of 0 asks for the whole file in one block; an empty file still gets a one-byte buffer.
  if (chunk == 0 || chunk > fileSize_) chunk = fileSize_;
  buffer_.reset(new (std::nothrow) char[chunk == 0 ? 1 : chunk]);
  if (!buffer_) {
    parser->Error(ERROR_BUFFER_CREATION_FAILED);
    return false;
  }
  fileName_ = name;
  chunkSize_ = chunk;
  // Must come before SetLimit: a short read lowers fileSize_, from which the limit is computed.
  Fill(chunk);
  SetLimit();
  return true;
}

void FileSource::Fill(uint32_t count) {
  const size_t got = file_.Read(buffer_.get(), count);
  // With 2 bytes wanted at position 8 and 1 delivered, fileSize_ becomes 9, so Remaining and the
  // limit both stop at the real end.
  if (got < count) fileSize_ = position_ + static_cast<uint32_t>(got);
}

void FileSource::Refill() {
  // A 10-byte file with chunk 4 is read as 4, 4 and 2 bytes; then the chunk is 0 and TakeChar
  // returns false.
  chunkSize_ = std::min(chunkSize_, Remaining());
  if (chunkSize_ > 0) Fill(chunkSize_);
  // Reset before SetLimit, which takes position_ - index_ as the chunk's start in the file.
  index_ = 0;
  SetLimit();
}

std::optional<std::string> FileSource::GetFileName() {
  return fileName_;
}

// BufferSource

std::unique_ptr<CharSource> BufferSource::Create(const char* text, int32_t length) {
  return std::unique_ptr<CharSource>(new BufferSource(text, length));
}

// OwnedBufferSource

std::unique_ptr<CharSource> OwnedBufferSource::Create(const char* data, int32_t length) {
  return std::unique_ptr<CharSource>(new OwnedBufferSource(data, length));
}

// The base starts without text because copy_ is not constructed until the base is done.
OwnedBufferSource::OwnedBufferSource(const char* data, int32_t length) : BufferSource(nullptr, 0) {
  if (data != nullptr && length > 0) copy_.assign(data, static_cast<size_t>(length));
  SetText(copy_.data(), static_cast<int32_t>(copy_.size()));
}

// TokenTextSource

std::unique_ptr<CharSource> TokenTextSource::Create(Token* token) {
  return std::unique_ptr<CharSource>(new TokenTextSource(token));
}

TokenTextSource::TokenTextSource(Token* token) : BufferSource(nullptr, 0) {
  // Takes ownership first; the token is released on leaving the constructor, after its text has
  // been copied.
  TokenPtr consumed(token);
  copy_ = token->GetText();
  SetText(copy_.data(), static_cast<int32_t>(copy_.size()));
}

// DefineExpansionSource

std::unique_ptr<CharSource> DefineExpansionSource::Create(TextDefinition* definition,
                                                          std::vector<TextDefinition*> closing) {
  return std::unique_ptr<CharSource>(new DefineExpansionSource(definition, std::move(closing)));
}

DefineExpansionSource::DefineExpansionSource(TextDefinition* definition,
                                             std::vector<TextDefinition*> closing)
    : BufferSource(definition->GetValue(), LengthOf(definition->GetValue())),
      definition_(definition),
      expansions_(std::move(closing)) {
  // The definition joins those inherited from its name, so all of them are handed on together when
  // this source closes.
  expansions_.push_back(definition);
}

bool DefineExpansionSource::IsExpanding(const TextDefinition* definition) {
  return definition == definition_;
}

void DefineExpansionSource::CloseExpansions(std::vector<TextDefinition*>* out) {
  if (out->empty()) {
    out->swap(expansions_);
  } else {
    // The longer list takes the shorter, so a long chain is not copied again
    // at every step.
    if (out->size() < expansions_.size()) out->swap(expansions_);
    // The order of the merged list is not kept: after a swap the source's own entries come first.
    out->insert(out->end(), expansions_.begin(), expansions_.end());
  }
  expansions_.clear();
}
