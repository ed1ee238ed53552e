// Shape of the built-in animation table and of the level-script list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "animreport/animation_names.h"
#include "driver/level_scripts.h"

namespace {

// Splits at each underscore and keeps empty parts, so the result has one part more than there are
// underscores: "A__B" gives "A", "" and "B", and an empty name gives one empty part.
std::vector<std::string> SplitParts(const std::string& name) {
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == '_') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

bool HasDigit(const std::string& s) {
  // The parameter is unsigned because isdigit is undefined for negative char values.
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

TEST(AnimationNames, RowsEndWithNullAndHoldEmptyRowsAtTheirNumbers) {
  for (int n = 0; n < kAnimationNameRows; ++n) {
    // This must hold before the row is read as a string below; without a null inside the row, the
    // read would run on past its end.
    ASSERT_NE(std::memchr(kAnimationNames[n], '\0', kAnimationNameSize), nullptr) << n;
    EXPECT_EQ(std::string(kAnimationNames[n]) == "NULL", n == 328) << n;
  }
  const std::set<int> empty = {3, 4, 16, 18, 28, 135};
  for (int n = 0; n < 328; ++n) {
    // Comparing the two conditions checks both directions: the listed rows are empty and no other
    // row is.
    EXPECT_EQ(kAnimationNames[n][0] == '\0', empty.count(n) == 1) << n;
  }
}

TEST(AnimationNames, NamesAreDistinctUpperCaseOfBoundedLength) {
  std::set<std::string> seen;
  for (int n = 0; n < 328; ++n) {
    const std::string name = kAnimationNames[n];
    // Empty names occur several times and would be reported as duplicates.
    if (name.empty()) continue;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    EXPECT_GE(name.size(), 3u) << name;
    EXPECT_LE(name.size(), 23u) << name;
    for (char c : name) {
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << name;
    }
  }
}

TEST(AnimationNames, ShortNamesStandAtTheirNumbers) {
  // The two sets and the empty rows 3, 4, 16 and 18 together cover 0 to 19, so each name here is
  // held to exactly one or two parts.
  const std::set<int> onePart = {0, 1, 2, 5, 6, 11, 12, 13, 14, 15, 19};
  const std::set<int> twoPart = {7, 8, 9, 10, 17};
  for (int n = 0; n < 20; ++n) {
    const std::string name = kAnimationNames[n];
    if (name.empty()) continue;
    EXPECT_FALSE(HasDigit(name)) << n;
    const size_t parts = SplitParts(name).size();
    EXPECT_EQ(parts == 1, onePart.count(n) == 1) << n << " " << name;
    EXPECT_EQ(parts == 2, twoPart.count(n) == 1) << n << " " << name;
  }
  // The one name from 20 on that has two parts; the family test leaves it out.
  const std::vector<std::string> at99 = SplitParts(kAnimationNames[99]);
  ASSERT_EQ(at99.size(), 2u);
  EXPECT_FALSE(at99[0].empty());
  EXPECT_FALSE(at99[1].empty());
}

TEST(AnimationNames, FamilyNamesHaveFivePartsInSevenInterleavedFamilies) {
  std::map<std::string, std::vector<int>> families;
  int count = 0;
  for (int n = 20; n < 328; ++n) {
    // Numbers 28 and 135 are empty and 99 has only two parts. From 20 to 327 there are 308
    // numbers, so 305 remain.
    if (n == 28 || n == 99 || n == 135) continue;
    ++count;
    const std::vector<std::string> parts = SplitParts(kAnimationNames[n]);
    ASSERT_EQ(parts.size(), 5u) << n << " " << kAnimationNames[n];
    EXPECT_GE(parts[0].size(), 2u) << n;
    EXPECT_LE(parts[0].size(), 3u) << n;
    EXPECT_GE(parts[1].size(), 1u) << n;
    EXPECT_LE(parts[1].size(), 12u) << n;
    for (int i = 2; i < 5; ++i) {
      EXPECT_GE(parts[i].size(), 1u) << n;
      EXPECT_LE(parts[i].size(), 5u) << n;
    }
    // Numbers are added in rising order, so front() is a family's lowest and back() its highest,
    // which the span checks below rely on.
    families[parts[0]].push_back(n);
  }
  EXPECT_EQ(count, 305);

  std::vector<size_t> sizes;
  for (const auto& [prefix, numbers] : families) sizes.push_back(numbers.size());
  // Sorting through reverse iterators puts the largest size first. The expected sizes add up to
  // the 305 names counted.
  std::sort(sizes.rbegin(), sizes.rend());
  EXPECT_EQ(sizes, (std::vector<size_t>{248, 37, 7, 6, 5, 1, 1}));

  // Interleaved: no family of several names forms one block, and every family
  // lies within the span of the largest.
  const std::vector<int>* largest = nullptr;
  for (const auto& [prefix, numbers] : families) {
    if (numbers.size() == 248) largest = &numbers;
  }
  ASSERT_NE(largest, nullptr);
  for (const auto& [prefix, numbers] : families) {
    if (numbers.size() > 1) {
      // A family without gaps spans exactly as many numbers as it has names; 40, 41 and 43 would
      // span 4 for 3 names. A family of one name can have no gap and is skipped.
      EXPECT_GT(numbers.back() - numbers.front() + 1, static_cast<int>(numbers.size()))
          << prefix << " is one block";
    }
    if (&numbers != largest) {
      EXPECT_GT(numbers.front(), largest->front()) << prefix;
      EXPECT_LT(numbers.back(), largest->back()) << prefix;
    }
  }
}

TEST(LevelScripts, TwentyEightLevelFileNamesThenPrecache) {
  std::set<std::string> seen;
  // The last entry is left out because its name has no digit; it is checked by itself at the end.
  for (int i = 0; i < kLevelScriptCount - 1; ++i) {
    const std::string name = kLevelScripts[i];
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    // A short level code, a digit, at times a letter, then ".cw".
    ASSERT_GT(name.size(), 4u) << name;
    // The length check before this keeps the subtraction from wrapping and leaves a stem of at
    // least two characters, so back() and pop_back() have something to work on.
    ASSERT_EQ(name.substr(name.size() - 3), ".cw") << name;
    std::string stem = name.substr(0, name.size() - 3);
    // Takes off the optional letter so that the digit comes last: "abc1b" becomes "abc1", and then
    // "abc" once the digit is gone.
    if (std::isalpha(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    ASSERT_FALSE(stem.empty()) << name;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stem.back()))) << name;
    stem.pop_back();
    EXPECT_GE(stem.size(), 2u) << name;
    EXPECT_LE(stem.size(), 4u) << name;
    for (char c : stem) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << name;
  }
  EXPECT_STREQ(kLevelScripts[kLevelScriptCount - 1], "precache.cw");
  EXPECT_EQ(kLevelScriptCount, 29);
}

}  // namespace
