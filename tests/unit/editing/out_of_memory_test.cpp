// Edits that need more memory than there is are refused and change nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "editing/selection_edits.h"
#include "editing/undo_history.h"
#include "tests/unit/editing/store_fixture.h"

namespace morvandell {
namespace {

using editing_test::StoreOf;

#if !defined(__SANITIZE_ADDRESS__)
// Lets the process map at most `extra` bytes more than it maps now.
void LimitAddressSpace(size_t extra) {
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + extra;
  const rlimit bounds{limit, limit};
  setrlimit(RLIMIT_AS, &bounds);
}

// In a child process whose address space is nearly full, the undo copy of a 64 MB recording
// and the longer recording an insertion needs are refused, and leave recording and history as
// they were.
TEST(OutOfMemoryDeathTest, CopiesAndGrowthAreRefusedCleanly) {
  constexpr size_t kSamples = 64 << 20;
  const auto refused_cleanly = [] {
    SampleStore store = StoreOf(std::vector<uint8_t>(kSamples, 200));
    const std::vector<uint8_t> small = {1, 2, 3};
    UndoHistory history;
    if (!history.Push(small)) return false;
    std::vector<uint8_t> room_for_a_copy(kSamples);
    LimitAddressSpace(16 << 20);
    const bool copy_refused =
        !history.Push(store.WaveData).ok() && history.Latest() == small && history.Count() == 1;
    // With the room given back the copy fits, as an edit's undo step takes it first; the
    // longer recording then does not.
    std::vector<uint8_t>().swap(room_for_a_copy);
    const bool copy_taken = history.Push(store.WaveData).ok();
    const Result<int64_t> inserted = InsertSilence(store, 10, "1000");
    const bool insertion_refused =
        !inserted.ok() && store.WaveData.size() == kSamples && store.WaveData[10] == 200;
    return copy_refused && copy_taken && insertion_refused;
  };
  EXPECT_EXIT(std::_Exit(refused_cleanly() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace morvandell
