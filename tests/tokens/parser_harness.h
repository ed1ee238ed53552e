#pragma once
// Drives the token parser as the compiler does: flags 0, the language's
// keyword and symbol tables, a script read from a file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "support/test_support.h"
#include "tokens/token_parser.h"

namespace tokens_test {

// Errors reported by the parser, in order.
inline std::vector<std::string>& Errors() {
  static std::vector<std::string> errors;
  return errors;
}

inline void RecordError(const char* message) {
  Errors().push_back(message);
}

struct ParserFailure {
  std::string message;
};

// Like the compiler's callback: the first error ends the run by throwing.
inline void ThrowError(const char* message) {
  Errors().push_back(message);
  throw ParserFailure{message};
}

// The name of a keyword or symbol id of the language's tables, "KW_WAIT" or
// "SYM_MINUS" (the first row's name for an id that two rows share); empty
// for any other id.
inline std::string LanguageName(int32_t id) {
  struct Named {
    int32_t id;
    const char* name;
  };
  static const Named kNames[] = {
#define CW_NAMED_KEYWORD(name, text, id) {id, "KW_" #name},
      CW_KEYWORD_LIST(CW_NAMED_KEYWORD)
#undef CW_NAMED_KEYWORD
#define CW_NAMED_SYMBOL(name, text, id) {id, "SYM_" #name},
          CW_SYMBOL_LIST(CW_NAMED_SYMBOL)
#undef CW_NAMED_SYMBOL
  };
  for (const Named& named : kNames) {
    if (named.id == id) return named.name;
  }
  return "";
}

// One token as a compact text: "int:5", "float:0.5", "id:a", "str:x",
// "char:a", "KW_WAIT:wait" and "SYM_MINUS:-" (the language's keywords and
// symbols by name; the ids of other tables as numbers, "300:wait"), "eol",
// "space", ...
inline std::string Describe(Token* t) {
  const int32_t type = t->GetType();
  switch (type) {
    case TOKEN_END_OF_FILE:
      return "EOF";
    case TOKEN_UNKNOWN:
      return std::string("unknown:") + t->GetText();
    case TOKEN_COMMENT:
      return std::string("comment:") + t->GetText();
    case TOKEN_END_OF_LINE:
      return std::string("eol:") + t->GetText();
    case TOKEN_CHAR:
      return std::string("char:") + t->GetText();
    case TOKEN_STRING:
      return std::string("str:") + t->GetText();
    case TOKEN_INTEGER:
      return std::string("int:") + t->GetText();
    case TOKEN_FLOAT:
      return std::string("float:") + t->GetText();
    case TOKEN_IDENTIFIER:
      return std::string("id:") + t->GetText();
    case TOKEN_WHITESPACE:
      return std::string("space:") + t->GetText();
    default: {
      const std::string name = LanguageName(type);
      return (name.empty() ? std::to_string(type) : name) + ":" + t->GetText();
    }
  }
}

// The test's directory, its names written with '/' alone: scripts quote them
// in string literals, where a backslash would start an escape.
class TempDir : public test_support::TempDir {
 public:
  std::string Write(const std::string& name, const std::string& content) const {
    return Generic(test_support::TempDir::Write(name, content));
  }
  std::string Path(const std::string& name) const {
    return Generic(test_support::TempDir::Path(name));
  }

 private:
  static std::string Generic(const std::string& name) {
    return std::filesystem::path(name).generic_string();
  }
};

// A parser set up as the compiler sets it up, released at the end of the
// scope (its error-15 reports recorded like every other).
class ParserFixture : public testing::Test {
 protected:
  // Also starts over inside a test: the parser of the last case is released first.
  void SetUp() override {
    ReleaseParser();
    Errors().clear();
    parser_ = TokenParser::Create(0);
    parser_->SetErrorCallback(RecordError);
    parser_->SetKeywordTable(kKeywords);
    parser_->SetSymbolTable(kSymbols);
  }
  void TearDown() override { ReleaseParser(); }

  void ReleaseParser() {
    if (parser_ == nullptr) return;
    TokenParser* p = parser_;
    parser_ = nullptr;
    p->Release();
  }

  // Writes the script into a file and pushes it, as the compiler does.
  void Open(const std::string& text, const std::string& name = "script.cw") {
    parser_->PushFile(dir_.Write(name, text).c_str(), 0);
  }

  // Every token up to the end of file, described.
  std::vector<std::string> ReadAll(uint32_t set = 0) {
    std::vector<std::string> out;
    for (int guard = 0; guard < 100000; ++guard) {
      Token* t = parser_->NextToken(set, 0);
      if (t->GetType() == TOKEN_END_OF_FILE) {
        t->Release();
        return out;
      }
      out.push_back(Describe(t));
      t->Release();
    }
    ADD_FAILURE() << "no end of file";
    return out;
  }

  std::vector<std::string> Scan(const std::string& text, uint32_t flags = 0) {
    Open(text);
    return ReadAll(flags);
  }

  // The next token, described, and the line the parser tells right after it.
  std::string Next(int32_t* line = nullptr) {
    Token* t = parser_->NextToken(0, 0);
    std::string d = Describe(t);
    if (line != nullptr) *line = parser_->GetLine();
    t->Release();
    return d;
  }

  TempDir dir_;
  TokenParser* parser_ = nullptr;
};

}  // namespace tokens_test
