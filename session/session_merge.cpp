// The session's merging of other takes: each decoded in a session of its own, then merged into
// this one's block list and block files.
#include <algorithm>
#include <memory>

#include "decoder/block_verdict.h"
#include "session/session.h"

namespace morvandell {

Result<MergeReport> Session::MergeTakes(const std::vector<std::string>& paths,
                                        const DecodeRequest& request, const Progress& progress) {
  if (!folder_) return Error{"no decoded block list to merge the takes into"};
  std::vector<std::unique_ptr<Session>> takes;
  std::vector<TakeBlocks> others;
  // Each take's decoding is its share of the progress; stopped there, nothing was merged yet.
  const double share = 1.0 / static_cast<double>(std::max<size_t>(paths.size(), 1));
  for (const std::string& path : paths) {
    const double from = share * static_cast<double>(takes.size());
    auto take = std::make_unique<Session>();
    if (const Result<Changes> loaded = take->Load(path); !loaded) return loaded.error();
    take->SetSettings(settings_);
    if (const Result<DecodeReport> decoded =
            take->Decode(request, progress.Part(from, from + share));
        !decoded) {
      if (decoded.error().kind == ErrorKind::Cancelled) return decoded.error();
      return Error{path + ": " + decoded.error().message};
    } else if (!decoded.value().BlockFiles) {
      return decoded.value().BlockFiles.error();
    }
    others.push_back({&take->Blocks(), take->Folder()});
    takes.push_back(std::move(take));
  }
  // Merged into copies, so that a block file that cannot be written leaves the list as it was.
  BlockList merged = list_;
  const BlockSnapshot before = SnapshotBlocks();
  Result<MergeReport> report = morvandell::MergeTakes(merged, *folder_, others);
  if (!report) {
    for (const auto& [key, bytes] : before.Files) (void)folder_->Write(key, bytes);
    return report.error();
  }
  // Voted blocks are judged beside their headers like any other reading.
  JudgeSpectrumBlocks(merged, *folder_);
  // One undo step puts the list back as it was before the merge.
  stepOpen_ = false;
  if (const Status pushed = undo_.Push(store_.WaveData, before); !pushed) {
    for (const auto& [key, bytes] : before.Files) (void)folder_->Write(key, bytes);
    return pushed.error();
  }
  list_ = std::move(merged);
  blocksUnsaved_ = true;
  return report;
}

}  // namespace morvandell
