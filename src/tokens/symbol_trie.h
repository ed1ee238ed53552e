#pragma once
// The punctuation trie: a level is a sibling list, a symbol's text is the
// path from the top level down to the node that carries its id.

#include <cstdint>
#include <memory>

class SymbolTrieNode {
 public:
  virtual ~SymbolTrieNode();
  SymbolTrieNode(const SymbolTrieNode&) = delete;
  SymbolTrieNode& operator=(const SymbolTrieNode&) = delete;

  static std::unique_ptr<SymbolTrieNode> Create(char c);

  SymbolTrieNode* GetNext() const { return nextSibling_.get(); }
  void SetNext(std::unique_ptr<SymbolTrieNode> next) { nextSibling_ = std::move(next); }
  SymbolTrieNode* GetChild() const { return child_.get(); }
  // The link through which new nodes of the level below are inserted.
  std::unique_ptr<SymbolTrieNode>* GetChildLink() { return &child_; }
  SymbolTrieNode* GetParent() const { return parent_; }
  void SetParent(SymbolTrieNode* parent) { parent_ = parent; }
  int32_t GetId() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  char GetChar() const { return ch_; }

 private:
  explicit SymbolTrieNode(char c) : ch_(c) {}

  std::unique_ptr<SymbolTrieNode> child_;
  std::unique_ptr<SymbolTrieNode> nextSibling_;
  SymbolTrieNode* parent_ = nullptr;  // borrowed
  int32_t id_ = -1;
  char ch_;
};
