// The undo snapshot and its restore, including a snapshot that cannot be allocated.
#include "editing/undo_snapshot.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "editing/selection_edits.h"
#include "tests/unit/editing/store_fixture.h"

namespace morvandell {
namespace {

using editing_test::NoSampleMarked;
using editing_test::Numbered;
using editing_test::StoreOf;

TEST(UndoSnapshot, UndoGivesBackEverySampleAgainAndAgain) {
  SampleStore store = StoreOf(Numbered(1000));
  const std::vector<uint8_t> original = store.WaveData;
  ASSERT_TRUE(Save_Stat(store));
  for (const size_t edited_length : {size_t{400}, size_t{3000}}) {
    store.WaveData.assign(edited_length, 7);
    store.ErrorMarks.assign(edited_length, -1);
    ASSERT_TRUE(Undo(store));
    EXPECT_EQ(store.WaveData, original) << "after an edit to " << edited_length << " samples";
    EXPECT_TRUE(NoSampleMarked(store));
  }
}

TEST(UndoSnapshot, UndoBeforeAnySnapshotChangesNothing) {
  SampleStore store = StoreOf(Numbered(10));
  store.ErrorMarks[3] = -1;
  ASSERT_TRUE(Undo(store));
  EXPECT_EQ(store.WaveData, Numbered(10));
  EXPECT_EQ(store.ErrorMarks[3], -1);
}

#if !defined(__SANITIZE_ADDRESS__)
// Lets the process map at most `extra` bytes more than it maps now.
void LimitAddressSpace(size_t extra) {
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + extra;
  const rlimit bounds{limit, limit};
  setrlimit(RLIMIT_AS, &bounds);
}

// In a child process whose address space is nearly full, the commands that need a second copy
// of a 64 MB recording are refused and leave recording and snapshot as they were.
TEST(UndoSnapshotDeathTest, CommandsAreRefusedWhereMemoryRunsOut) {
  constexpr size_t kSamples = 64 << 20;
  const auto refused_cleanly = [] {
    SampleStore store = StoreOf(std::vector<uint8_t>(kSamples, 200));
    const std::vector<uint8_t> small = {1, 2, 3};
    if (!store.UndoData.Push(small)) return false;
    std::vector<uint8_t> room_for_a_snapshot(kSamples);
    LimitAddressSpace(16 << 20);
    const bool snapshot_refused =
        !Save_Stat(store).ok() && store.UndoData.Latest() == small && store.UndoData.Count() == 1;
    std::vector<uint8_t>().swap(room_for_a_snapshot);  // now the snapshot fits, the growth not
    store.SelStart = 10;
    const Result<int64_t> inserted = AddSilence(store, "1000");
    const bool insertion_refused =
        !inserted.ok() && store.WaveData.size() == kSamples && store.WaveData[10] == 200;
    return snapshot_refused && insertion_refused;
  };
  EXPECT_EXIT(std::_Exit(refused_cleanly() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace morvandell
