#pragma once
// Tokens as the token parser hands them out. Each class keeps a process-wide
// free list: Release frees the text and puts the object at the head of its
// class's list, and the next Create of that class takes it from there.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

enum TokenType : int32_t {
  TOKEN_END_OF_FILE = -1,
  TOKEN_UNKNOWN = 0,
  TOKEN_COMMENT = 1,
  TOKEN_END_OF_LINE = 2,
  TOKEN_CHAR = 3,
  TOKEN_STRING = 4,
  TOKEN_INTEGER = 5,
  TOKEN_FLOAT = 6,
  TOKEN_IDENTIFIER = 7,
  TOKEN_WHITESPACE = 8,
};

class Token;

// Head of one class's free list. The list owns its tokens through their links.
class TokenPool {
 public:
  constexpr TokenPool() = default;
  ~TokenPool();
  TokenPool(const TokenPool&) = delete;
  TokenPool& operator=(const TokenPool&) = delete;

  // Takes ownership of the token and makes it the new head.
  inline void Push(Token* token);
  // Unlinks the head (last released first); nullptr when empty.
  inline Token* Pop();
  // Destroys every token on the list.
  void Free();
  // True once the first pool has been destroyed at process end; a pool does
  // not keep tokens then.
  static bool IsClosed() { return closed_; }

 private:
  // Set once the first pool has been destroyed at process end. A token
  // released after that (by a global's destructor) is destroyed at once
  // instead of being linked onto a list that no longer exists.
  static constinit inline bool closed_ = false;
  std::unique_ptr<Token> head_;
};

extern TokenPool g_tokenPool;
extern TokenPool g_charTokenPool;
extern TokenPool g_integerTokenPool;
extern TokenPool g_floatTokenPool;
extern TokenPool g_stringTokenPool;
extern TokenPool g_whitespaceTokenPool;
extern TokenPool g_unknownTokenPool;
extern TokenPool g_symbolTokenPool;
extern TokenPool g_identifierTokenPool;
extern TokenPool g_commentTokenPool;

// The base class, and itself the end-of-file token.
class Token {
 public:
  virtual ~Token();
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

  // Frees the text and puts the object onto its class's free list. The
  // caller must not touch the token afterwards.
  virtual void Release();
  virtual int32_t GetType();
  virtual int32_t GetInt();
  // Never nullptr; "" when the token has no text.
  virtual const char* GetText();
  virtual float GetFloat();
  // Drops text and link without looking at them (the link is already empty:
  // a token is reset only once it is off every list).
  virtual void Reset() { ClearToken(); }
  // Puts the token at the head of its class's free list.
  virtual void Recycle();

  static Token* CreateEndOfFile();
  static void FreePool();

  // The generation of the keyword table whose lookup made a word token
  // that reads the same with flags 0 (see TokenParser); 0 for every other
  // token. Every Init clears it.
  void SetWordStamp(uint64_t stamp) { wordStamp_ = stamp; }
  uint64_t GetWordStamp() const { return wordStamp_; }

  // The link owns what it points to: a token linked behind this one belongs
  // to the list this token is in.
  void SetNext(Token* next) { next_.reset(next); }
  Token* GetNext() const { return next_.get(); }
  // Unlinks and hands over the token behind this one.
  Token* TakeNext() { return next_.release(); }

 protected:
  Token() = default;
  void SetText(const char* text) { text_ = text ? text : ""; }
  // Empties the text, giving back its heap block if it has one.
  void FreeText() {
    if (text_.capacity() > kTextInPlace) {
      std::string().swap(text_);
    } else {
      text_.clear();
    }
  }
  // What Reset does, without the virtual call.
  void ClearToken() {
    FreeText();
    wordStamp_ = 0;
  }

  std::string text_;

 private:
  friend class TokenPool;
  // The capacity of a string that holds its text in place.
  static inline const size_t kTextInPlace = std::string().capacity();
  std::unique_ptr<Token> next_;
  uint64_t wordStamp_ = 0;
};

// The pool functions that every token class has: Recycle onto the class's
// free list, Create from it (the last released object first, else a new one)
// and its Init, FreePool.
template <typename Derived, TokenPool& Pool>
class PooledToken : public Token {
 public:
  void Recycle() override { Pool.Push(this); }
  template <typename... Args>
  static Token* Create(Args... args) {
    Token* reused = Pool.Pop();
    Derived* token = reused != nullptr ? static_cast<Derived*>(reused) : new Derived();
    token->Init(args...);
    return token;
  }
  static void FreePool() {
    if (!TokenPool::IsClosed()) Pool.Free();
  }
};

class CharToken final : public PooledToken<CharToken, g_charTokenPool> {
 public:
  int32_t GetType() override { return TOKEN_CHAR; }
  // The text is the character, or its two-character escape form.
  void Init(char c);
};

class StringToken final : public PooledToken<StringToken, g_stringTokenPool> {
 public:
  int32_t GetType() override { return TOKEN_STRING; }
  void Init(const char* text);
};

class IntegerToken final : public PooledToken<IntegerToken, g_integerTokenPool> {
 public:
  int32_t GetType() override { return TOKEN_INTEGER; }
  int32_t GetInt() override { return value_; }
  // Rebuilt with "%d" on every call; the previous text is no longer valid.
  const char* GetText() override;
  float GetFloat() override { return static_cast<float>(value_); }
  void Init(int32_t value);

 private:
  int32_t value_ = 0;
};

class FloatToken final : public PooledToken<FloatToken, g_floatTokenPool> {
 public:
  int32_t GetType() override { return TOKEN_FLOAT; }
  // A float token answers 0: its value is never truncated.
  int32_t GetInt() override { return 0; }
  // Rebuilt with "%g" on every call; the previous text is no longer valid.
  const char* GetText() override;
  float GetFloat() override { return value_; }
  void Init(float value);

 private:
  float value_ = 0.0f;
};

class IdentifierToken final : public PooledToken<IdentifierToken, g_identifierTokenPool> {
 public:
  int32_t GetType() override { return TOKEN_IDENTIFIER; }
  void Init(const char* text);
  // The text is the length bytes at text.
  void Init(const char* text, size_t length) {
    ClearToken();
    text_.append(text, length);  // the text is empty here
  }
};

class CommentToken final : public PooledToken<CommentToken, g_commentTokenPool> {
 public:
  int32_t GetType() override { return TOKEN_COMMENT; }
  void Init(const char* text);
};

class WhitespaceToken final : public PooledToken<WhitespaceToken, g_whitespaceTokenPool> {
 public:
  int32_t GetType() override { return TOKEN_WHITESPACE; }
  void Init(const char* text);
};

// A keyword or punctuation symbol (its type is the table row's id) and the
// end-of-line mark (type 2).
class SymbolToken final : public PooledToken<SymbolToken, g_symbolTokenPool> {
 public:
  int32_t GetType() override { return id_; }
  void Init(int32_t id, const char* text);
  // The text is the length bytes at text.
  void Init(int32_t id, const char* text, size_t length) {
    ClearToken();
    id_ = id;
    text_.append(text, length);  // the text is empty here
  }

 private:
  int32_t id_ = 0;
};

class UnknownToken final : public PooledToken<UnknownToken, g_unknownTokenPool> {
 public:
  int32_t GetType() override { return TOKEN_UNKNOWN; }
  void Init(const char* text);
};

void TokenPool::Push(Token* token) {
  if (closed_) {
    std::unique_ptr<Token> drop(token);
    return;
  }
  token->next_ = std::move(head_);
  head_.reset(token);
}

Token* TokenPool::Pop() {
  if (closed_ || !head_) return nullptr;
  Token* token = head_.release();
  head_ = std::move(token->next_);
  return token;
}

// Releases a token when it goes out of scope (also when an error unwinds).
struct TokenRelease {
  void operator()(Token* token) const { token->Release(); }
};
using TokenPtr = std::unique_ptr<Token, TokenRelease>;
