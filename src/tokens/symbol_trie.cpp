#include "tokens/symbol_trie.h"

SymbolTrieNode::~SymbolTrieNode() {
  // A level can be long: its siblings go one by one, not by recursion.
  while (nextSibling_) nextSibling_ = std::move(nextSibling_->nextSibling_);
}

std::unique_ptr<SymbolTrieNode> SymbolTrieNode::Create(char c) {
  return std::unique_ptr<SymbolTrieNode>(new SymbolTrieNode(c));
}
