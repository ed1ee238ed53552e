// The label list keeps creation order and finds, by its index, the label that
// a walk from the first one would find.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/control_flow.h"

namespace {

std::string Name(int i) {
  std::string name = "a";
  name += std::to_string(i);
  return name;
}

TEST(LabelList, FindsTheFirstOfEachNameAndKeepsTheOrder) {
  LabelStatement first("same", 0), second("same", 1), other("other", 2), cased("Same", 3);
  LabelList list;
  for (LabelStatement* label : {&first, &second, &other, &cased}) list.push_back(label);

  EXPECT_EQ(list.FindFirst("same"), &first);
  EXPECT_EQ(list.FindFirst("other"), &other);
  EXPECT_EQ(list.FindFirst("Same"), &cased);  // case counts
  EXPECT_EQ(list.FindFirst("sam"), nullptr);
  EXPECT_EQ(list.FindFirst(""), nullptr);
  EXPECT_EQ(std::vector<LabelStatement*>(list.begin(), list.end()),
            (std::vector<LabelStatement*>{&first, &second, &other, &cased}));

  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.FindFirst("same"), nullptr);
  list.push_back(&second);
  EXPECT_EQ(list.FindFirst("same"), &second);
}

// Names of labels that are never placed are found as such, however many.
TEST(LabelList, NamesWithoutLabelsFindTheStandIn) {
  LabelStatement placed("a1", 0), unplaced("", 0);
  LabelList list;
  list.push_back(&placed);
  for (int i = 0; i < 100000; ++i) list.AddName(Name(i).c_str(), &unplaced);
  list.AddName("!IF7\n", &unplaced);

  EXPECT_EQ(list.FindFirst("a1"), &placed);  // the placed label came first
  for (int i : {0, 2, 9999, 65536, 99999}) {
    EXPECT_EQ(list.FindFirst(Name(i).c_str()), &unplaced) << i;
  }
  EXPECT_EQ(list.FindFirst("!IF7\n"), &unplaced);
  EXPECT_EQ(list.FindFirst("!IF7"), nullptr);
  EXPECT_EQ(list.FindFirst("a100000"), nullptr);
  EXPECT_EQ(list.FindFirst("a"), nullptr);
  EXPECT_EQ(list.size(), 1u);  // only placed labels are in the order

  list.clear();
  EXPECT_EQ(list.FindFirst("a0"), nullptr);
  EXPECT_EQ(list.FindFirst("a1"), nullptr);
}

}  // namespace
