#include "ui/collections/collection.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/collections/sorted_collection.h"
#include "ui/collections/string_collection.h"

namespace {

// Counts how many of its kind are alive, to see who destroys items.
struct Tracked {
  explicit Tracked(int v, int* counter) : value(v), alive(counter) { ++*alive; }
  ~Tracked() { --*alive; }
  int value;
  int* alive;
};

TEST(Collection, GrowsByItsDeltaWhenFull) {
  ui::TCollection<int> c(2, 3);
  EXPECT_EQ(c.Limit(), 2);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(c.Insert(std::make_unique<int>(i)));
  EXPECT_EQ(c.Limit(), 5);
  EXPECT_EQ(c.Count(), 3);

  ui::TCollection<int> fixed(1, 0);
  EXPECT_TRUE(fixed.Insert(std::make_unique<int>(1)));
  EXPECT_FALSE(fixed.Insert(std::make_unique<int>(2)));
  EXPECT_EQ(fixed.Count(), 1);
}

TEST(Collection, StopsAtTheFrameworkLimit) {
  ui::TCollection<int> c(0, 1000);
  for (int i = 0; i < ui::kMaxCollectionSize; ++i) ASSERT_TRUE(c.Insert(std::make_unique<int>(i)));
  EXPECT_FALSE(c.Insert(std::make_unique<int>(0)));
  EXPECT_EQ(c.Count(), ui::kMaxCollectionSize);
  EXPECT_EQ(c.Limit(), ui::kMaxCollectionSize);
}

TEST(Collection, IndicesInsertRemoveAndFree) {
  int alive = 0;
  {
    ui::TCollection<Tracked> c(4, 4);
    c.Insert(std::make_unique<Tracked>(10, &alive));
    c.Insert(std::make_unique<Tracked>(30, &alive));
    EXPECT_TRUE(c.AtInsert(1, std::make_unique<Tracked>(20, &alive)));
    EXPECT_FALSE(c.AtInsert(4, std::make_unique<Tracked>(99, &alive)));  // past the end
    EXPECT_FALSE(c.AtInsert(-1, std::make_unique<Tracked>(99, &alive)));
    EXPECT_EQ(alive, 3);
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.At(0)->value, 10);
    EXPECT_EQ(c.At(1)->value, 20);
    EXPECT_EQ(c.Last()->value, 30);
    EXPECT_EQ(c.At(3), nullptr);
    EXPECT_EQ(c.At(-1), nullptr);
    EXPECT_EQ(c.IndexOf(c.At(2)), 2);

    std::unique_ptr<Tracked> taken = c.AtRemove(0);  // detached, not destroyed
    EXPECT_EQ(taken->value, 10);
    EXPECT_EQ(alive, 3);
    EXPECT_EQ(c.IndexOf(taken.get()), -1);
    c.Free(c.At(0));
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(c.At(0)->value, 30);
  }
  EXPECT_EQ(alive, 0);  // the collection disposed of the rest
}

TEST(SortedCollection, SearchFindsTheKeyOrItsPlace) {
  ui::TSortedCollection<int> c(8, 8);
  for (const int v : {40, 10, 30, 20}) c.Insert(std::make_unique<int>(v));
  const struct {
    int key;
    bool found;
    int index;
  } rows[] = {{5, false, 0}, {10, true, 0}, {15, false, 1},
              {30, true, 2}, {40, true, 3}, {99, false, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    const ui::SearchResult result = c.Search(row.key);
    EXPECT_EQ(result.found, row.found);
    EXPECT_EQ(result.index, row.index);
  }
}

struct Keyed {
  int key;
  int serial;
};
struct ByKey {
  bool operator()(const Keyed& a, const Keyed& b) const { return a.key < b.key; }
};

TEST(SortedCollection, DuplicatesRefusedOrPlacedAfterTheirEquals) {
  ui::TSortedCollection<Keyed, ByKey> unique(4, 4, false);
  EXPECT_EQ(unique.Insert(std::make_unique<Keyed>(Keyed{1, 1})), 0);
  EXPECT_EQ(unique.Insert(std::make_unique<Keyed>(Keyed{1, 2})), -1);
  EXPECT_EQ(unique.Count(), 1);
  EXPECT_EQ(unique.At(0)->serial, 1);

  ui::TSortedCollection<Keyed, ByKey> many(4, 4, true);
  many.Insert(std::make_unique<Keyed>(Keyed{2, 1}));
  many.Insert(std::make_unique<Keyed>(Keyed{1, 2}));
  EXPECT_EQ(many.Insert(std::make_unique<Keyed>(Keyed{2, 3})), 2);
  EXPECT_EQ(many.Insert(std::make_unique<Keyed>(Keyed{1, 4})), 1);
  std::vector<int> serials;
  for (const auto& item : many) serials.push_back(item->serial);
  EXPECT_EQ(serials, (std::vector<int>{2, 4, 1, 3}));
}

TEST(StringCollection, PlainByteOrderAndNoDuplicates) {
  ui::TStringCollection set(2, 1);
  for (const char* text : {"b", "\x80", "a", "B", "ab", "a", "", "D:0080H SP", "D:007FH X"}) {
    set.Insert(text);
  }
  std::vector<std::string> order;
  for (const auto& text : set) order.push_back(*text);
  const std::vector<std::string> expected = {"",  "B",  "D:007FH X", "D:0080H SP",
                                             "a", "ab", "b",         "\x80"};
  EXPECT_EQ(order, expected);  // upper before lower case, bytes above 7Fh last
  EXPECT_EQ(set.Insert("ab"), -1);
  EXPECT_EQ(set.Count(), 8);
  EXPECT_TRUE(set.Contains("D:0080H SP"));
  EXPECT_FALSE(set.Contains("D:0080H"));
  EXPECT_EQ(set.Search(std::string_view("b")).index, 6);
}

}  // namespace
