// The name index finds the first entry added under a name, byte for byte,
// however many names it holds and however alike they are, with either hash;
// over a keyword table it answers what a walk of the rows would.

#include "tokens/name_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "compiler/keywords.h"
#include "tokens/keyword_index.h"

namespace {

struct Entry {
  std::string name;
  const char* GetName() const { return name.c_str(); }
};

template <typename Policy>
class NameIndexTest : public testing::Test {};
using Policies = testing::Types<NameHash, KeywordHash>;
TYPED_TEST_SUITE(NameIndexTest, Policies);

TYPED_TEST(NameIndexTest, FindsTheFirstEntryOfEachNameByteForByte) {
  using Key = IndexKey<TypeParam>;
  Entry first{"same"}, second{"same"}, cased{"Same"}, empty{""};
  NameIndex<Entry, TypeParam> index;
  EXPECT_EQ(index.Find(Key("same")), nullptr);  // nothing indexed yet
  EXPECT_TRUE(index.Add(first.GetName(), &first));
  EXPECT_FALSE(index.Add(second.GetName(), &second));  // a later entry of a name
  EXPECT_TRUE(index.Add(cased.GetName(), &cased));
  EXPECT_TRUE(index.Add(empty.GetName(), &empty));

  EXPECT_EQ(index.Find(Key("same")), &first);
  EXPECT_EQ(index.Find(Key("Same")), &cased);
  EXPECT_EQ(index.Find(Key("")), &empty);
  for (const char* missing : {"sam", "samee", "same ", "SAME", "s"}) {
    EXPECT_EQ(index.Find(Key(missing)), nullptr) << missing;
  }
  // A name is compared whole, not as a prefix of the caller's text.
  EXPECT_EQ(index.Find("samehere", 4), &first);
  EXPECT_EQ(index.Find("samehere", 5), nullptr);
  index.clear();
  EXPECT_EQ(index.Find(Key("same")), nullptr);
  EXPECT_TRUE(index.Add(second.GetName(), &second));
  EXPECT_EQ(index.Find(Key("same")), &second);
}

// Names of every length from 0 to 40 that differ in one byte only, in their
// first, middle and last place, and many names that share long prefixes and
// suffixes (which the keyword hash spreads badly, so fewer of them): each
// finds its own entry, also after the index has grown or been reserved.
TYPED_TEST(NameIndexTest, TellsApartNamesThatDifferInOneByteAnywhere) {
  using Key = IndexKey<TypeParam>;
  for (const bool reserved : {false, true}) {
    std::deque<Entry> entries;
    NameIndex<Entry, TypeParam> index;
    const int shared = std::is_same_v<TypeParam, NameHash> ? 20000 : 2000;
    if (reserved) index.Reserve(static_cast<size_t>(shared) + 200);
    auto add = [&](std::string name) {
      entries.push_back(Entry{std::move(name)});
      EXPECT_TRUE(index.Add(entries.back().GetName(), &entries.back())) << entries.back().name;
    };
    for (size_t length = 1; length <= 40; ++length) {
      const std::string base(length, 'a');
      add(base);
      for (const size_t at : {size_t{0}, length / 2, length - 1}) {
        std::string other = base;
        other[at] = 'b';
        if (other != base && index.Find(Key(other.c_str())) == nullptr) add(other);
      }
    }
    for (int i = 0; i < shared; ++i)
      add("prefix_shared_by_all_" + std::to_string(i) + "_and_a_suffix");

    for (const Entry& entry : entries) {
      EXPECT_EQ(index.Find(Key(entry.GetName())), &entry) << entry.name;
    }
    const std::string past = "prefix_shared_by_all_" + std::to_string(shared) + "_and_a_suffix";
    EXPECT_EQ(index.Find(Key(past.c_str())), nullptr);
    EXPECT_EQ(index.Find(Key(std::string(41, 'a').c_str())), nullptr);
  }
}

// The walk that the keyword index stands in for: the first row whose text
// equals the word.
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
    IndexKeywords(table, &index);
    for (const std::string& word : words) {
      EXPECT_EQ(index.Find(word.data(), word.size()), FirstRow(table, word)) << word;
    }
  }
  KeywordIndex index;
  IndexKeywords(duplicates, &index);
  EXPECT_EQ(index.Find("wait", 4)->id, 1);
  EXPECT_EQ(index.Find("go", 2)->id, 2);
  EXPECT_EQ(index.Find("gone", 2)->id, 2);
  // Indexed anew: the rows of the table before are gone.
  IndexKeywords(kSymbols, &index);
  EXPECT_EQ(index.Find("wait", 4), nullptr);
  EXPECT_EQ(index.Find("-", 1)->id, SYM_MINUS);
  IndexKeywords(nullptr, &index);
  EXPECT_EQ(index.Find("-", 1), nullptr);
}

}  // namespace
