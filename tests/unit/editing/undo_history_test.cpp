// The undo history: stepping back and forth over several edits, the memory budget, and
// restores that fail.
#include "editing/undo_history.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

using Samples = std::vector<uint8_t>;

// A recording of `length` samples all of `value`.
Samples Filled(uint8_t value, size_t length = 10) { return Samples(length, value); }

// A history and the recording it restores into.
struct Edited {
  UndoHistory history;
  Samples live = Filled(1, 10);

  UndoHistory::Restore Restore() {
    return [this](const UndoHistory::State& state) {
      live = state.Samples;
      return true;
    };
  }
  Status Undo() { return history.Undo(live, Restore()); }
  Status Redo() { return history.Redo(Restore()); }
  // The copy before an edit, then the edit: the recording becomes `value`s.
  void Edit(uint8_t value, size_t length) {
    ASSERT_TRUE(history.Push(live));
    live = Filled(value, length);
  }
};

// Three edits of different lengths: 1 -> 2 -> 3 -> 4.
void EditThreeTimes(Edited& edited) {
  for (const uint8_t value : {2, 3, 4}) edited.Edit(value, 10 + value);
}

TEST(UndoHistory, UndoAndRedoStepThroughThreeEdits) {
  Edited edited;
  EditThreeTimes(edited);
  // Undo walks back to the first recording and then gives it again; Redo walks forward to the
  // last edit and then changes nothing.
  const struct {
    bool undo;
    uint8_t value;
    bool can_redo;
  } steps[] = {{true, 3, true},   {true, 2, true},   {true, 1, true},
               {true, 1, true},   {false, 2, true},  {false, 3, true},
               {false, 4, false}, {false, 4, false}, {true, 3, true}};
  for (const auto& s : steps) {
    ASSERT_TRUE(s.undo ? edited.Undo() : edited.Redo());
    const size_t length = s.value == 1 ? 10 : 10 + s.value;
    EXPECT_EQ(edited.live, Filled(s.value, length));
    EXPECT_EQ(edited.history.CanRedo(), s.can_redo) << "at " << int{s.value};
  }
  // A new edit after Undo forgets what Redo could have brought back.
  edited.Edit(9, 10);
  EXPECT_FALSE(edited.history.CanRedo());
  ASSERT_TRUE(edited.Undo());
  EXPECT_EQ(edited.live, Filled(3, 13));
  ASSERT_TRUE(edited.Undo());
  EXPECT_EQ(edited.live, Filled(2, 12));
}

TEST(UndoHistory, UndoBeforeAnyCopyChangesNothing) {
  Edited edited;
  ASSERT_TRUE(edited.Undo());
  ASSERT_TRUE(edited.Redo());
  EXPECT_EQ(edited.live, Filled(1, 10));
}

TEST(UndoHistory, RestoreCurrentGoesBackWithoutStepping) {
  Edited edited;
  EditThreeTimes(edited);
  const auto restore_current = [&edited] {
    return edited.history.RestoreCurrent(edited.Restore());
  };
  edited.live = Filled(7);
  ASSERT_TRUE(restore_current());
  EXPECT_EQ(edited.live, Filled(3, 13)) << "the latest copy";
  ASSERT_TRUE(restore_current());
  EXPECT_EQ(edited.live, Filled(3, 13));
  ASSERT_TRUE(edited.Undo());
  ASSERT_TRUE(edited.Undo());
  edited.live = Filled(7);
  ASSERT_TRUE(restore_current());
  EXPECT_EQ(edited.live, Filled(2, 12)) << "what the last Undo gave";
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
