#pragma once
// Base class of every statement, operator and function handler and of every
// code item. A handler class serves twice: the registered prototype matches
// and parses its statement; the object its Parse creates holds the operands
// and generates the code, which the code buffer asks for as a CodeItem.

#include <cstdint>
#include <vector>

#include "objcode/code_item.h"

class Token;

enum MatchResult : int32_t {
  MATCH_NONE = 0,  // not this handler's token
  MATCH_OK = 1,    // handled; the statement loop goes on
  MATCH_END = 2,   // handled; the loop that asked returns
};

class Statement : public CodeItem {
 public:
  explicit Statement(int32_t tokenId) : tokenId_(tokenId) {}
  Statement() = default;  // code items are never matched

  virtual int32_t Matches(Token* t);
  virtual int32_t MatchesBlockEnd(Token* t);
  virtual void Parse(Token* t);
  virtual void ParseBlockEnd(Token* t);
  void GenerateCode() override {}
  void Resolve() override {}
  // Adds the token types for which Matches can answer other than MATCH_NONE;
  // for every other type Matches answers MATCH_NONE and changes nothing. A
  // handler that overrides Matches overrides this too.
  virtual void AddMatchTypes(std::vector<int32_t>* types) const { types->push_back(tokenId_); }

 protected:
  int32_t tokenId_ = -1;
};
