/*
 * Tests for ScanPlaces, which keeps lists of LeftScanValue entries under a key of an owner pointer
 * and a word number. Each entry pairs a head PItem with a range of positions it covers. The tests
 * check that each key's entries keep the order they were added in, even when other keys are added
 * between them. They also check that a visit, or a list taken earlier with listed(), sees only the
 * entries present when it began. Finally they check clear() and growth to thousands of keys.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "parser/chart/first_pass_record.h"
#include "parser/chart/pitem.h"

namespace velmo {
namespace {

class ScanPlacesTest : public ::testing::Test {
 protected:
  // A deque keeps the addresses of earlier items valid as new ones are appended, so the PItem
  // pointers the tests store stay usable.
  PItem* item() { return &items_.emplace_back(nullptr); }
  // The heads listed under the word whose positions cover `position`, in
  // the order the places give them.
  std::vector<PItem*> heads(const void* owner, int word, int position) {
    std::vector<PItem*> found;
    // Visits every entry under the key, then keeps only the heads whose range includes the
    // position.
    places_.for_each(owner, word, [&](const LeftScanValue& scan) {
      if (scan.covers(position)) found.push_back(scan.head);
    });
    return found;
  }
  static ScanPositions positions(int lowest, int highest) {
    return ScanPositions{static_cast<std::int16_t>(lowest), static_cast<std::int16_t>(highest)};
  }

  std::deque<PItem> items_;
  ScanPlaces<LeftScanValue> places_;
  // Only the addresses matter: they give two distinct owner keys.
  int owner_a_ = 0, owner_b_ = 0;
};

TEST_F(ScanPlacesTest, PositionsCoverTheirRangeOnly) {
  EXPECT_TRUE(positions(2, 4).covers(2));
  EXPECT_TRUE(positions(2, 4).covers(4));
  EXPECT_FALSE(positions(2, 4).covers(1));
  EXPECT_FALSE(positions(2, 4).covers(5));
  EXPECT_TRUE(positions(0, 0).covers(0));
}

TEST_F(ScanPlacesTest, RunsAndSinglePositionsKeepTheOrderOfTheScans) {
  PItem* run = item();
  PItem* single = item();
  PItem* later_run = item();
  places_.add(&owner_a_, 3, LeftScanValue{run, positions(0, 4)});
  places_.add(&owner_a_, 3, LeftScanValue{single, positions(2, 2)});
  places_.add(&owner_b_, 3, LeftScanValue{single, positions(0, 4)});
  places_.add(&owner_a_, 5, LeftScanValue{single, positions(0, 4)});
  places_.add(&owner_a_, 3, LeftScanValue{later_run, positions(1, 3)});
  // Position 2 lies in 0–4, 2–2 and 1–3, so all three entries under (owner_a_, 3) match in the
  // order they were added. The entries under owner_b_ and under word 5 are not part of this key.
  EXPECT_EQ(heads(&owner_a_, 3, 2), (std::vector<PItem*>{run, single, later_run}));
  EXPECT_EQ(heads(&owner_a_, 3, 0), (std::vector<PItem*>{run}));
  // Position 4 falls outside the 2–2 and 1–3 ranges, leaving only the 0–4 run.
  EXPECT_EQ(heads(&owner_a_, 3, 4), (std::vector<PItem*>{run}));
  EXPECT_EQ(heads(&owner_a_, 3, 5), (std::vector<PItem*>{}));
  EXPECT_EQ(heads(&owner_b_, 3, 2), (std::vector<PItem*>{single}));
  EXPECT_EQ(heads(&owner_a_, 4, 2), (std::vector<PItem*>{}));
}

TEST_F(ScanPlacesTest, AVisitSeesOnlyTheScansListedWhenItBegan) {
  PItem* first = item();
  PItem* added = item();
  places_.add(&owner_a_, 1, LeftScanValue{first, positions(0, 2)});
  std::vector<PItem*> seen;
  places_.for_each(&owner_a_, 1, [&](const LeftScanValue& scan) {
    seen.push_back(scan.head);
    // Adds under the very key being visited; the visit must not reach this entry, or it would loop
    // on the entries it adds.
    places_.add(&owner_a_, 1, LeftScanValue{added, positions(1, 1)});
  });
  EXPECT_EQ(seen, (std::vector<PItem*>{first}));
  // The entry added during the visit is still stored after the visit ends.
  EXPECT_EQ(heads(&owner_a_, 1, 1), (std::vector<PItem*>{first, added}));
  places_.clear();
  EXPECT_EQ(places_.size(), 0u);
  EXPECT_TRUE(heads(&owner_a_, 1, 1).empty());
}

TEST_F(ScanPlacesTest, AListTakenEarlierIsVisitedAsItWasThen) {
  PItem* first = item();
  PItem* second = item();
  PItem* later = item();
  places_.add(&owner_a_, 1, LeftScanValue{first, positions(0, 2)});
  places_.add(&owner_a_, 1, LeftScanValue{second, positions(0, 2)});
  const auto listed = places_.listed(&owner_a_, 1);
  const auto nothing = places_.listed(&owner_b_, 1);
  // Values added after the list was taken, under its place and others,
  // some of them while it is visited, are not part of it.
  places_.add(&owner_a_, 1, LeftScanValue{later, positions(0, 2)});
  places_.add(&owner_b_, 1, LeftScanValue{later, positions(0, 2)});
  std::vector<PItem*> seen;
  places_.for_each(listed, [&](const LeftScanValue& scan) {
    seen.push_back(scan.head);
    places_.add(&owner_a_, 1, LeftScanValue{later, positions(0, 2)});
  });
  EXPECT_EQ(seen, (std::vector<PItem*>{first, second}));
  seen.clear();
  places_.for_each(nothing, [&](const LeftScanValue& scan) { seen.push_back(scan.head); });
  EXPECT_TRUE(seen.empty());
  // One `later` comes from the add before the visit and one from each of the two visited entries,
  // giving three.
  EXPECT_EQ(heads(&owner_a_, 1, 1), (std::vector<PItem*>{first, second, later, later, later}));
}

TEST_F(ScanPlacesTest, RunsUnderOneKeyStayInOrderAmongOtherKeys) {
  PItem* a = item();
  PItem* b = item();
  PItem* c = item();
  places_.add(&owner_a_, 2, LeftScanValue{a, positions(0, 0)});
  places_.add(&owner_a_, 2, LeftScanValue{b, positions(0, 0)});
  places_.add(&owner_b_, 2, LeftScanValue{c, positions(0, 0)});
  places_.add(&owner_a_, 1, LeftScanValue{c, positions(0, 0)});
  places_.add(&owner_a_, 2, LeftScanValue{c, positions(0, 0)});
  places_.add(&owner_a_, 2, LeftScanValue{a, positions(0, 0)});
  // The entries added under owner_b_ and word 1 in between do not split the list for (owner_a_,
  // 2).
  EXPECT_EQ(heads(&owner_a_, 2, 0), (std::vector<PItem*>{a, b, c, a}));
  EXPECT_EQ(heads(&owner_b_, 2, 0), (std::vector<PItem*>{c}));
  EXPECT_EQ(heads(&owner_a_, 1, 0), (std::vector<PItem*>{c}));
  // After a clear the same key starts a list of its own.
  places_.clear();
  places_.add(&owner_a_, 2, LeftScanValue{b, positions(0, 0)});
  places_.add(&owner_a_, 2, LeftScanValue{c, positions(0, 0)});
  EXPECT_EQ(heads(&owner_a_, 2, 0), (std::vector<PItem*>{b, c}));
  // size() counts entries, so the two added after clear() give 2.
  EXPECT_EQ(places_.size(), 2u);
}

TEST_F(ScanPlacesTest, ManyKeysGrowingTheTableKeepEveryList) {
  std::vector<PItem*> made;
  for (int word = 0; word < 3000; ++word) {
    made.push_back(item());
    places_.add(&owner_a_, word, LeftScanValue{made.back(), positions(0, 0)});
    places_.add(&owner_a_, word, LeftScanValue{made.front(), positions(0, 0)});
  }
  // Steps of 997 check words 0, 997, 1994 and 2991. For word 0, made[0] is made.front(), so that
  // head appears twice.
  for (int word = 0; word < 3000; word += 997)
    EXPECT_EQ(heads(&owner_a_, word, 0), (std::vector<PItem*>{made[static_cast<std::size_t>(word)], made.front()}));
}

}  // namespace
}  // namespace velmo
