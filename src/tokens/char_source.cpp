#include "tokens/char_source.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "tokens/preprocessor.h"
#include "tokens/token.h"
#include "tokens/token_parser.h"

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

bool CharSource::Init() {
  next_.reset();
  return true;
}

int32_t CharSource::LineBelow() const {
  for (CharSource* s = next_.get(); s != nullptr; s = s->GetNext()) {
    if (!s->LineFromBelow()) return s->GetLine();
  }
  return 0;
}

// PushbackCharSource

std::unique_ptr<CharSource> PushbackCharSource::Create(char c, CharSource* inner) {
  auto source = std::make_unique<PushbackCharSource>();
  source->Init(c, inner);
  return source;
}

bool PushbackCharSource::Init(char c, CharSource* inner) {
  CharSource::Init();
  consumed_ = false;
  ch_ = c;
  line_ = 0;
  inner_ = inner;
  if (inner != nullptr) line_ = inner->GetLine();
  return true;
}

std::optional<std::string> PushbackCharSource::GetFileName() {
  if (inner_ == nullptr) return std::nullopt;
  return inner_->GetFileName();
}

// FileSource

std::unique_ptr<CharSource> FileSource::CreateOpen(const char* name, TokenParser* parser,
                                                   uint32_t chunk) {
  auto source = std::make_unique<FileSource>();
  source->Init();
  if (!source->Open(name, parser, chunk)) return nullptr;
  return source;
}

bool FileSource::Init() {
  Reset();
  return true;
}

void FileSource::Reset() {
  file_.Close();
  fileName_.reset();
  buffer_.reset();
  position_ = 0;
  index_ = 0;
  chunkSize_ = 0;
  limit_ = 0;
  line_ = 1;
  lineFeedAgain_ = false;
  CharSource::Init();
}

bool FileSource::Open(const char* name, TokenParser* parser, uint32_t chunk) {
  CharSource::Init();
  fileName_ = name;
  if (!file_.Open(name)) {
    Reset();
    parser->ErrorWithDetail(ERROR_INCLUDE_FILE_NOT_FOUND, name);
    return false;
  }
  uint64_t size = 0;
  // Sizes and positions are 32-bit: a file of 4 GiB or more gets no buffer.
  if (!file_.Size(&size) || size > UINT32_MAX) {
    Reset();
    parser->Error(ERROR_BUFFER_CREATION_FAILED);
    return false;
  }
  fileSize_ = static_cast<uint32_t>(size);
  if (chunk == 0 || chunk > fileSize_) chunk = fileSize_;
  buffer_.reset(new (std::nothrow) char[chunk == 0 ? 1 : chunk]);
  if (!buffer_) {
    Reset();
    parser->Error(ERROR_BUFFER_CREATION_FAILED);
    return false;
  }
  chunkSize_ = chunk;
  position_ = 0;
  index_ = 0;
  line_ = 1;
  Fill(chunk);
  SetLimit();
  return true;
}

void FileSource::Fill(uint32_t count) {
  const size_t got = file_.Read(buffer_.get(), count);
  if (got < count) fileSize_ = position_ + static_cast<uint32_t>(got);
}

void FileSource::Refill() {
  chunkSize_ = std::min(chunkSize_, Remaining());
  if (chunkSize_ > 0) Fill(chunkSize_);
  index_ = 0;
  SetLimit();
}

std::optional<std::string> FileSource::GetFileName() {
  return fileName_;
}

// BufferSource

std::unique_ptr<CharSource> BufferSource::Create(const char* text, int32_t length) {
  auto source = std::make_unique<BufferSource>();
  source->Init(text, length);
  return source;
}

bool BufferSource::Init(const char* text, int32_t length) {
  CharSource::Init();
  text_ = text;
  line_ = 1;
  position_ = 0;
  length_ = (text == nullptr || length < 0) ? 0 : length;
  return true;
}

// OwnedBufferSource

std::unique_ptr<CharSource> OwnedBufferSource::Create(const char* data, int32_t length) {
  auto source = std::make_unique<OwnedBufferSource>();
  source->InitCopy(data, length);
  return source;
}

bool OwnedBufferSource::InitCopy(const char* data, int32_t length) {
  if (data != nullptr && length > 0) copy_.assign(data, static_cast<size_t>(length));
  return BufferSource::Init(copy_.data(), static_cast<int32_t>(copy_.size()));
}

// TokenTextSource

std::unique_ptr<CharSource> TokenTextSource::Create(Token* token) {
  auto source = std::make_unique<TokenTextSource>();
  source->Init(token);
  return source;
}

bool TokenTextSource::Init(Token* token) {
  TokenPtr consumed(token);
  copy_ = token->GetText();
  return BufferSource::Init(copy_.data(), static_cast<int32_t>(copy_.size()));
}

// DefineExpansionSource

std::unique_ptr<CharSource> DefineExpansionSource::Create(TextDefinition* definition,
                                                          std::vector<TextDefinition*> closing) {
  auto source = std::make_unique<DefineExpansionSource>();
  source->InitFromDefine(definition);
  source->expansions_ = std::move(closing);
  source->expansions_.push_back(definition);
  return source;
}

bool DefineExpansionSource::InitFromDefine(TextDefinition* definition) {
  definition_ = definition;
  const char* value = definition->GetValue();
  return BufferSource::Init(value, value == nullptr ? 0 : static_cast<int32_t>(std::strlen(value)));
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
    out->insert(out->end(), expansions_.begin(), expansions_.end());
  }
  expansions_.clear();
}
