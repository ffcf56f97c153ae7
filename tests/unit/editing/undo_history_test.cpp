// The undo history: stepping back and forth over several edits, the memory budget, and
// restores that fail.
#include "editing/undo_history.h"

#include <gtest/gtest.h>

#include "editing/undo_snapshot.h"
#include "tests/unit/editing/store_fixture.h"

namespace morvandell {
namespace {

using editing_test::NoSampleMarked;
using editing_test::StoreOf;
using Samples = std::vector<uint8_t>;

// A recording of `length` samples all of `value`.
Samples Filled(uint8_t value, size_t length = 10) { return Samples(length, value); }

// Three edits, each after its snapshot, of different lengths: 1 -> 2 -> 3 -> 4.
SampleStore AfterThreeEdits() {
  SampleStore store = StoreOf(Filled(1, 10));
  for (const uint8_t value : {2, 3, 4}) {
    EXPECT_TRUE(Save_Stat(store));
    store.WaveData = Filled(value, 10 + value);
    store.ErrorMarks.assign(store.WaveData.size(), -1);
  }
  return store;
}

TEST(UndoHistory, UndoAndRedoStepThroughThreeEdits) {
  SampleStore store = AfterThreeEdits();
  // Undo walks back to the first recording and then gives it again; Redo walks forward to the
  // last edit and then changes nothing.
  const struct {
    Status (*step)(SampleStore&);
    uint8_t value;
    bool can_redo;
  } steps[] = {{Undo, 3, true},  {Undo, 2, true},  {Undo, 1, true},
               {Undo, 1, true},  {Redo, 2, true},  {Redo, 3, true},
               {Redo, 4, false}, {Redo, 4, false}, {Undo, 3, true}};
  for (const auto& s : steps) {
    ASSERT_TRUE(s.step(store));
    const size_t length = s.value == 1 ? 10 : 10 + s.value;
    EXPECT_EQ(store.WaveData, Filled(s.value, length));
    EXPECT_TRUE(NoSampleMarked(store));
    EXPECT_EQ(store.UndoData.CanRedo(), s.can_redo) << "at " << int{s.value};
  }
  // A new edit after Undo forgets what Redo could have brought back.
  ASSERT_TRUE(Save_Stat(store));
  EXPECT_FALSE(store.UndoData.CanRedo());
  store.WaveData = Filled(9);
  ASSERT_TRUE(Undo(store));
  EXPECT_EQ(store.WaveData, Filled(3, 13));
  ASSERT_TRUE(Undo(store));
  EXPECT_EQ(store.WaveData, Filled(2, 12));
}

TEST(UndoHistory, RestoreSnapshotGoesBackWithoutStepping) {
  SampleStore store = AfterThreeEdits();
  store.WaveData = Filled(7);
  ASSERT_TRUE(RestoreSnapshot(store));
  EXPECT_EQ(store.WaveData, Filled(3, 13)) << "the latest snapshot";
  ASSERT_TRUE(RestoreSnapshot(store));
  EXPECT_EQ(store.WaveData, Filled(3, 13));
  ASSERT_TRUE(Undo(store));
  ASSERT_TRUE(Undo(store));
  store.WaveData = Filled(7);
  ASSERT_TRUE(RestoreSnapshot(store));
  EXPECT_EQ(store.WaveData, Filled(2, 12)) << "what the last Undo gave";
}

TEST(UndoHistory, BudgetKeepsTheNewestCopiesAndAtLeastOne) {
  const struct {
    size_t budget;
    size_t kept;
  } cases[] = {{25, 2}, {30, 3}, {1000, 5}, {5, 1}};
  for (const auto& c : cases) {
    UndoHistory history(c.budget);
    Samples live;
    for (uint8_t value = 1; value <= 5; ++value) {
      ASSERT_TRUE(history.Push(Filled(value)));
      live = Filled(value + 1);
    }
    EXPECT_EQ(history.Count(), c.kept) << "budget " << c.budget;
    EXPECT_EQ(history.Latest(), Filled(5));
    // Undo reaches back as far as the copies kept, then repeats the oldest.
    const auto restore = [&live](const UndoHistory::State& state) {
      live = state.Samples;
      return true;
    };
    for (size_t step = 0; step <= c.kept; ++step) ASSERT_TRUE(history.Undo(live, restore));
    EXPECT_EQ(live, Filled(static_cast<uint8_t>(6 - c.kept))) << "budget " << c.budget;
  }
}

TEST(UndoHistory, AFailedRestoreChangesNothing) {
  UndoHistory history;
  ASSERT_TRUE(history.Push(Filled(1)));
  ASSERT_TRUE(history.Push(Filled(2)));
  Samples live = Filled(3);
  const auto refuse = [](const UndoHistory::State&) { return false; };
  const auto restore = [&live](const UndoHistory::State& state) {
    live = state.Samples;
    return true;
  };
  EXPECT_FALSE(history.Undo(live, refuse));
  EXPECT_EQ(history.Count(), 2u) << "the recording was not kept for Redo";
  EXPECT_FALSE(history.CanRedo());
  ASSERT_TRUE(history.Undo(live, restore));
  EXPECT_EQ(live, Filled(2));
  EXPECT_FALSE(history.Redo(refuse));
  ASSERT_TRUE(history.Redo(restore));
  EXPECT_EQ(live, Filled(3));
}

}  // namespace
}  // namespace morvandell
