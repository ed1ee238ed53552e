#include "tokens/keyword_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compiler/keywords.h"

namespace {

// The walk that the index stands in for: the first row whose text equals the word.
const KeywordEntry* FirstRow(const KeywordEntry* table, const std::string& word) {
  for (const KeywordEntry* row = table; row->id != -1; ++row) {
    if (row->text != nullptr && std::strcmp(row->text, word.c_str()) == 0) return row;
  }
  return nullptr;
}

TEST(KeywordIndexTest, AnswersTheFirstMatchingRowOfEveryTable) {
  const KeywordEntry duplicates[] = {{"wait", 1}, {"go", 2},    {nullptr, 3}, {"wait", 4},
                                     {"", 5},     {"go-on", 2}, {"g", 6},     {"go", 7},
                                     {"WAIT", 8}, {nullptr, -1}};
  const KeywordEntry empty[] = {{"never read", -1}};
  std::vector<std::string> words = {
      "wait", "go",    "go-on", "g",  "WAIT", "Wait",  "waitx", "wai",
      "x",    "endif", "else",  "ai", "skin", "skins", "a-b",   std::string(127, 'q')};
  for (const KeywordEntry* row = kKeywords; row->id != -1; ++row) {
    words.push_back(row->text);
    words.push_back(std::string(row->text) + "s");
    words.push_back(std::string(row->text).substr(1));
    // Of the same length, one byte apart anywhere: most hash alike.
    for (size_t i = 0; row->text[i] != '\0'; ++i) {
      std::string near = row->text;
      near[i] = '#';
      words.push_back(near);
    }
  }
  for (const KeywordEntry* table : {kKeywords, kSymbols, duplicates, empty}) {
    KeywordIndex index;
    index.Build(table);
    for (const std::string& word : words) {
      EXPECT_EQ(index.Find(word.data(), word.size()), FirstRow(table, word)) << word;
    }
  }
  KeywordIndex index;
  index.Build(duplicates);
  EXPECT_EQ(index.Find("wait", 4)->id, 1);
  EXPECT_EQ(index.Find("go", 2)->id, 2);
  // A word is compared whole, not as a prefix of the caller's text.
  EXPECT_EQ(index.Find("gone", 2)->id, 2);
  index.Build(nullptr);
  EXPECT_EQ(index.Find("wait", 4), nullptr);
}

}  // namespace
