// The session's merging of other takes: each decoded in a session of its own, then merged into
// this one's block list and block files.
#include <memory>

#include "session/session.h"

namespace morvandell {

Result<MergeReport> Session::MergeTakes(const std::vector<std::string>& paths,
                                        const DecodeRequest& request) {
  if (!folder_) return Error{"no decoded block list to merge the takes into"};
  std::vector<std::unique_ptr<Session>> takes;
  std::vector<TakeBlocks> others;
  for (const std::string& path : paths) {
    auto take = std::make_unique<Session>();
    if (const Result<Changes> loaded = take->Load(path); !loaded) return loaded.error();
    take->SetSettings(settings_);
    if (const Result<DecodeReport> decoded = take->Decode(request); !decoded)
      return Error{path + ": " + decoded.error().message};
    else if (!decoded.value().BlockFiles)
      return decoded.value().BlockFiles.error();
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
