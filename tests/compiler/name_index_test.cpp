// The name index finds the first entry added under a name, byte for byte,
// however many names it holds and however alike they are.

#include "compiler/name_index.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

struct Entry {
  std::string name;
  const char* GetName() const { return name.c_str(); }
};

TEST(NameIndex, FindsTheFirstEntryOfEachNameByteForByte) {
  Entry first{"same"}, second{"same"}, cased{"Same"}, empty{""};
  NameIndex<Entry> index;
  EXPECT_EQ(index.Find(NameKey("same")), nullptr);  // nothing indexed yet
  EXPECT_TRUE(index.Add(first.GetName(), &first));
  EXPECT_FALSE(index.Add(second.GetName(), &second));  // a later entry of a name
  EXPECT_TRUE(index.Add(cased.GetName(), &cased));
  EXPECT_TRUE(index.Add(empty.GetName(), &empty));

  EXPECT_EQ(index.Find(NameKey("same")), &first);
  EXPECT_EQ(index.Find(NameKey("Same")), &cased);
  EXPECT_EQ(index.Find(NameKey("")), &empty);
  for (const char* missing : {"sam", "samee", "same ", "SAME", "s"}) {
    EXPECT_EQ(index.Find(NameKey(missing)), nullptr) << missing;
  }
  index.clear();
  EXPECT_EQ(index.Find(NameKey("same")), nullptr);
  EXPECT_TRUE(index.Add(second.GetName(), &second));
  EXPECT_EQ(index.Find(NameKey("same")), &second);
}

// Names of every length from 0 to 40 that differ in one byte only, in their
// first, middle and last place, and many names that share long prefixes and
// suffixes: each finds its own entry.
TEST(NameIndex, TellsApartNamesThatDifferInOneByteAnywhere) {
  std::deque<Entry> entries;
  NameIndex<Entry> index;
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
      if (other != base && index.Find(NameKey(other.c_str())) == nullptr) add(other);
    }
  }
  for (int i = 0; i < 20000; ++i)
    add("prefix_shared_by_all_" + std::to_string(i) + "_and_a_suffix");

  for (const Entry& entry : entries) {
    EXPECT_EQ(index.Find(NameKey(entry.GetName())), &entry) << entry.name;
  }
  EXPECT_EQ(index.Find(NameKey("prefix_shared_by_all_20000_and_a_suffix")), nullptr);
  EXPECT_EQ(index.Find(NameKey(std::string(41, 'a').c_str())), nullptr);
}

}  // namespace
