// The label list keeps creation order and finds, by its index, the label that
// a walk from the first one would find.

#include <gtest/gtest.h>

#include <vector>

#include "compiler/labels.h"

namespace {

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

}  // namespace
