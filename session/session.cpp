// The session's use cases: load, edits with their undo steps, undo and redo, the block list's
// edits and the files written from it. The decoding is in session_decode.cpp.
#include "session/session.h"

#include <algorithm>

#include "audio/wav_reader.h"
#include "audio/wav_writer.h"
#include "blocks/block_commands.h"
#include "blocks/cdt_writer.h"
#include "blocks/tap_writer.h"
#include "blocks/tape_image.h"
#include "blocks/tzx_writer.h"
#include "common/atomic_file.h"
#include "editing/azimuth.h"
#include "editing/band_muting.h"
#include "editing/linear_expansion.h"
#include "editing/pulse_rebuilding.h"
#include "editing/selection_edits.h"
#include "editing/silence_length.h"
#include "editing/store_room.h"
#include "editing/tags.h"

namespace morvandell {
namespace {

// Load reports every kind of change, because the recording, its length, the blocks, the selection
// and the levels are all new.
constexpr Changes kEverything{
    .Samples = true, .Length = true, .Blocks = true, .Selection = true, .Levels = true};

// The range includes both ends. For example, range 10 to 500 with highest 399 reads "the samples
// 10 to 500 are not all in the recording (samples 0 to 399)".
Error OutsideRecording(SampleRange range, int64_t highest) {
  return Error{"the samples " + std::to_string(range.First) + " to " + std::to_string(range.Last) +
               " are not all in the recording (samples 0 to " + std::to_string(highest) + ")"};
}

// Whether the edit works on its range (and so needs it inside the recording).
bool TakesRange(const EditRequest& edit) {
  // A Filter needs a range only when its own flag says so. A null filter gives false here and is
  // refused later in Edit. InsertSilence checks only Range.First, Pencil and PasteTag use At, and
  // every other kind needs its whole range.
  switch (edit.Kind) {
    case EditKind::Filter:
      return edit.Filter && edit.Filter->TakesRange;
    case EditKind::InsertSilence:
    case EditKind::Pencil:
    case EditKind::PasteTag:
    case EditKind::Custom:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Each flag is ORed in, so a flag set in either value stays set and several results can be
// combined.
Changes& Changes::operator|=(const Changes& other) {
  Samples |= other.Samples;
  Length |= other.Length;
  Blocks |= other.Blocks;
  Selection |= other.Selection;
  Levels |= other.Levels;
  return *this;
}

// The folder is created once. Later calls keep the existing folder and its files.
Status Session::OpenBlockFolder() {
  if (folder_) return {};
  Result<BlockFolder> folder = BlockFolder::Create();
  if (!folder) return folder.error();
  folder_.emplace(std::move(folder).value());
  return {};
}

// A failed load returns before the path, the history, the selection or the block list change.
Result<Changes> Session::Load(const std::string& path, ChannelChoice channel) {
  if (const Status loaded = LoadSamples(path, store_, buffers_, channel); !loaded)
    return loaded.error();
  // No sample is marked: an empty list says so without clearing a mark for every sample.
  store_.ErrorMarks = {};
  path_ = path;
  channel_ = channel;
  // What was held for the last recording means nothing for this one, its levels included.
  undo_.Clear();
  selection_.reset();
  list_.Clear();
  // The folder itself stays open for the next decode, and a failure to remove its temporary files
  // is ignored.
  if (folder_) (void)folder_->Kill_Tmp_files();
  settings_.IgnoreLevel = 0;
  state_ = {};
  samplesUnsaved_ = false;
  blocksUnsaved_ = false;
  // A stroke left open on the old recording must not be joined by edits on the new one.
  stepOpen_ = false;
  return kEverything;
}

// The sample vector goes to buffers_.kept, which LoadSamples receives. The folder and the unsaved
// flags are left as they are.
void Session::Close() {
  if (!store_.IsEmpty()) buffers_.kept = std::move(store_.WaveData);
  // The store is left with one zero sample rather than no storage.
  store_.WaveData.assign(1, 0);
  store_.ErrorMarks = {};
  undo_.Clear();
  selection_.reset();
  list_.Clear();
  path_.clear();
}

// Close runs first, so the samples move into buffers_.kept. Replacing buffers_ then frees them.
void Session::ReleaseMemory() {
  Close();
  buffers_ = LoadBuffers{};
  // Swapping with an empty vector frees pulses_' capacity, which clear() would keep.
  std::vector<int32_t>().swap(pulses_);
  undo_.Clear();
}

Changes Session::Select(std::optional<SampleRange> range) {
  // An empty range is stored as no selection, so callers only ever see nullopt or a non-empty
  // range.
  if (range && range->Empty()) range.reset();
  selection_ = range;
  return {.Selection = true};
}

// Only data entries whose file exists have their bytes copied. A read that fails is skipped, and
// its entry is snapshotted without bytes.
BlockSnapshot Session::SnapshotBlocks() const {
  BlockSnapshot snapshot{list_, {}};
  if (!folder_) return snapshot;
  for (const BlockEntry& entry : list_) {
    if (!entry.IsData() || !folder_->Exists(entry.Key)) continue;
    Result<std::vector<uint8_t>> bytes = folder_->Read(entry.Key);
    if (bytes) snapshot.Files.emplace_back(entry.Key, std::move(bytes).value());
  }
  return snapshot;
}

bool Session::RestoreState(const UndoHistoryOf<BlockSnapshot>::State& state) {
  // If the store cannot take the saved length, this returns false before the samples or the blocks
  // change.
  if (!PrepareStoreLength(store_, state.Samples.size())) return false;
  store_.WaveData.assign(state.Samples.begin(), state.Samples.end());
  RestoreBlocks(state.Kept);
  return true;
}

void Session::RestoreBlocks(const BlockSnapshot& blocks) {
  list_ = blocks.List;
  if (!folder_) return;
  // Best effort: a file that cannot be written back leaves its entry without bytes, which an
  // image then reports.
  (void)folder_->Kill_Tmp_files();
  for (const auto& [key, bytes] : blocks.Files) (void)folder_->Write(key, bytes);
}

Result<Changes> Session::Edit(const EditRequest& edit, const Progress& progress) {
  // A point refused within a stroke leaves the stroke's step open for its next points.
  const bool joins_step = edit.JoinsStep && stepOpen_;
  stepOpen_ = joins_step;
  if (store_.IsEmpty()) return Error{"no recording is loaded"};
  const int64_t highest = store_.HighestIndex();
  // Last may equal highest. With highest 999, a range 0 to 999 passes and 0 to 1000 is refused.
  if (TakesRange(edit) && (edit.Range.Empty() || edit.Range.First < 0 || edit.Range.Last > highest))
    return OutsideRecording(edit.Range, highest);
  if (edit.Kind == EditKind::Filter && !edit.Filter) return Error{"no filter was named"};
  // Silence can be inserted at highest but not past it.
  if (edit.Kind == EditKind::InsertSilence && (edit.Range.First < 0 || edit.Range.First > highest))
    return OutsideRecording({edit.Range.First, edit.Range.First}, highest);
  // The pencil never draws on the last sample; a tag must end before it.
  const bool pencil_in = edit.At >= 0 && edit.At < highest;
  // A 4-sample tag at 995 ends on 998 and passes when highest is 999. At 996 it ends on 999 and is
  // dropped.
  const bool tag_in = !edit.Tag.empty() && edit.At >= 0 &&
                      edit.At + static_cast<int64_t>(edit.Tag.size()) - 1 < highest;
  // A pencil point or tag that falls outside gives no error and no undo step.
  if ((edit.Kind == EditKind::Pencil && !pencil_in) || (edit.Kind == EditKind::PasteTag && !tag_in))
    return Changes{};
  // The answer is checked before any undo step is pushed, so a refused or zero-length insert
  // leaves the history as it was.
  if (edit.Kind == EditKind::InsertSilence) {
    // An answer refused, or one that inserts nothing, takes no undo step.
    const Result<int64_t> length =
        SilenceLength(edit.Answer, static_cast<int64_t>(store_.WaveData.size()));
    if (!length) return length.error();
    if (length.value() == 0) return Changes{};
  }
  // A filter returns here, before the push, because RunFilter makes its step from the copy it
  // keeps.
  if (edit.Kind == EditKind::Filter) return RunFilter(edit, joins_step, progress);

  // Only the first edit of a stroke pushes the current samples and blocks. Later joining edits add
  // to that same step.
  if (!joins_step) {
    if (const Status pushed = undo_.Push(store_.WaveData, SnapshotBlocks()); !pushed)
      return pushed.error();
  }
  // The step stays open so that the next edit flagged JoinsStep joins it.
  stepOpen_ = true;
  const size_t length_before = store_.WaveData.size();
  Changes changes{.Samples = true};
  const SampleRange range = edit.Range;
  switch (edit.Kind) {
    case EditKind::Cut:
      CutRange(store_, range);
      // After a cut, the selection collapses to the cut point.
      selection_ = SampleRange{range.First, range.First};
      changes.Selection = true;
      break;
    case EditKind::Silence:
      SilenceRange(store_, range);
      break;
    case EditKind::InsertSilence: {
      const Result<int64_t> inserted = InsertSilence(store_, range.First, edit.Answer);
      if (!inserted) return inserted.error();
      selection_ = SampleRange{range.First, range.First};
      changes.Selection = true;
      break;
    }
    case EditKind::Azimuth:
      Adjust_Azimut(store_, range);
      break;
    case EditKind::Filter:  // RunFilter
      break;
    case EditKind::Expand:
      ExpandLinear(store_.WaveData, range.First, range.Last, edit.Coefficient);
      break;
    case EditKind::Mute:
      MuteBand(store_.WaveData, range.First, range.Last, edit.BandLower, edit.BandUpper);
      break;
    case EditKind::Rebuild:
      RebuildPulses(store_.WaveData, range.First, range.Last, edit.BandLower, edit.BandUpper,
                    edit.EndLevel);
      break;
    case EditKind::Pencil:
      store_.WaveData[static_cast<size_t>(edit.At)] = static_cast<uint8_t>(edit.Value);
      break;
    case EditKind::PasteTag:
      WriteTag(store_, edit.Tag, edit.At);
      break;
    case EditKind::Custom:
      if (edit.Apply) edit.Apply(store_);
      break;
  }
  // The length flag compares sizes before and after, so it is set by Cut and InsertSilence.
  changes.Length = store_.WaveData.size() != length_before;
  samplesUnsaved_ = true;
  return changes;
}

// The filter runs in place with the samples as they were kept aside: stopped, or without room
// for the undo step, they are put back and the history is untouched; else they become the step.
Result<Changes> Session::RunFilter(const EditRequest& edit, bool joins_step,
                                   const Progress& progress) {
  // If no copy can be taken, this returns before the filter touches any sample.
  Result<std::vector<uint8_t>> before = FreshUndoCopy(store_.WaveData);
  if (!before) return before.error();
  // A joined step already holds its block snapshot, so none is taken here.
  BlockSnapshot blocks = joins_step ? BlockSnapshot{} : SnapshotBlocks();
  const auto put_back = [&] { std::ranges::copy(before.value(), store_.WaveData.begin()); };
  if (!edit.Filter->Apply(store_.WaveData, edit.Range, progress)) {
    put_back();
    // A cancelled filter gets its samples back and pushes no step.
    return Error{"cancelled", ErrorKind::Cancelled};
  }
  if (!joins_step) {
    // The samples from before the filter become the step, moved rather than copied again.
    if (const Status pushed = undo_.PushCopy(std::move(before.value()), std::move(blocks));
        !pushed) {
      put_back();
      return pushed.error();
    }
  }
  stepOpen_ = true;
  samplesUnsaved_ = true;
  return Changes{.Samples = true};
}

Result<Changes> Session::Undo() {
  // Closing the step makes the next edit after an undo open a new one.
  stepOpen_ = false;
  if (!undo_.CanUndo()) return Changes{};
  const size_t length_before = store_.WaveData.size();
  const auto restore = [this](const auto& state) { return RestoreState(state); };
  if (const Status undone = undo_.Undo(store_.WaveData, restore, SnapshotBlocks()); !undone)
    return undone.error();
  samplesUnsaved_ = true;
  // Blocks is always reported, because RestoreBlocks replaces the whole list.
  return Changes{
      .Samples = true, .Length = store_.WaveData.size() != length_before, .Blocks = true};
}

Result<Changes> Session::Redo() {
  stepOpen_ = false;
  if (!undo_.CanRedo()) return Changes{};
  const size_t length_before = store_.WaveData.size();
  const auto restore = [this](const auto& state) { return RestoreState(state); };
  if (const Status redone = undo_.Redo(restore); !redone) return redone.error();
  samplesUnsaved_ = true;
  return Changes{
      .Samples = true, .Length = store_.WaveData.size() != length_before, .Blocks = true};
}

// Pushes a step and opens it, so the next JoinsStep edits fold into it. If the push fails, the
// step stays closed.
Status Session::TakeStep() {
  stepOpen_ = false;
  if (store_.IsEmpty()) return Error{"no recording is loaded"};
  if (const Status pushed = undo_.Push(store_.WaveData, SnapshotBlocks()); !pushed) return pushed;
  stepOpen_ = true;
  return {};
}

// Restores the samples and blocks held by the current step without undoing past it. With nothing
// to undo, nothing changes.
Result<Changes> Session::RevertToStep() {
  stepOpen_ = false;
  if (!undo_.CanUndo()) return Changes{};
  const size_t length_before = store_.WaveData.size();
  const auto restore = [this](const auto& state) { return RestoreState(state); };
  if (const Status reverted = undo_.RestoreCurrent(restore); !reverted) return reverted.error();
  // The step stays the one the next edits of the adjust window join.
  stepOpen_ = true;
  samplesUnsaved_ = true;
  return Changes{
      .Samples = true, .Length = store_.WaveData.size() != length_before, .Blocks = true};
}

// The marks are replaced outright and take no undo step.
Changes Session::SetErrorMarks(std::vector<int16_t> marks) {
  store_.ErrorMarks = std::move(marks);
  return {.Samples = true};
}

Result<Changes> Session::EditBlock(const BlockEdit& edit) {
  stepOpen_ = false;
  const BlockFolder* folder = Folder();
  // The check runs before the push, so a refused edit leaves no undo step behind.
  if (const Status allowed = CheckBlockEdit(list_, folder, edit); !allowed) return allowed.error();
  // The samples are pushed along with the blocks, so an undo restores the whole state.
  if (const Status pushed = undo_.Push(store_.WaveData, SnapshotBlocks()); !pushed)
    return pushed.error();
  // A failure past this point (a block file that could not be rewritten) leaves the step: Undo
  // brings the list and its files back as they were.
  if (const Status edited = ApplyBlockEdit(list_, folder, edit); !edited) return edited.error();
  blocksUnsaved_ = true;
  return Changes{.Blocks = true};
}

// Only data entries without the Recording flag and with a file in the folder count.
std::vector<const BlockEntry*> Session::BlocksWithFiles() const {
  std::vector<const BlockEntry*> blocks;
  if (!folder_) return blocks;
  for (const BlockEntry& entry : list_)
    if (entry.IsData() && !entry.Recording && folder_->Exists(entry.Key)) blocks.push_back(&entry);
  return blocks;
}

Status Session::ExportImage(const std::string& path, Warnings& warnings,
                            RecordingBlock recordings) {
  const std::optional<ImageFormat> format = ImageFormatByName(path);
  // The file's extension picks the format, and any other name is refused before anything is read.
  if (!format) return Error{path + ": the name must end in .tzx, .tap, .cdt, .p, .k7 or .bin"};
  if (!folder_) return Error{path + " was not written: there is no block folder."};
  // A single-block image is the one block's raw bytes, so exactly one block with a file must
  // exist. With 0 or 3, nothing is written.
  if (*format == ImageFormat::SingleBlock) {
    const std::vector<const BlockEntry*> blocks = BlocksWithFiles();
    if (blocks.size() != 1)
      return Error{path + " holds a single block, but " + std::to_string(blocks.size()) +
                   " were decoded: use a .tap, .tzx or .cdt name"};
    const Result<std::vector<uint8_t>> bytes = folder_->Read(blocks.front()->Key);
    if (!bytes) return bytes.error();
    if (const Status written = WriteFileAtomically(path, bytes.value()); !written) return written;
    blocksUnsaved_ = false;
    return {};
  }
  // Tap and Cdt have their own writers. Every other format except SingleBlock goes to
  // MakeSpectrumTzx together with `recordings`.
  const Result<TapeImage> image = *format == ImageFormat::Tap ? Make_TAP(list_, *folder_)
                                  : *format == ImageFormat::Cdt
                                      ? Make_CDT(list_, *folder_)
                                      : MakeSpectrumTzx(list_, *folder_, recordings);
  if (!image) return image.error();
  // An image with nothing worth saving is refused before any file is written.
  if (const Status worth_saving = RefuseEmptyImage(image.value()); !worth_saving)
    return Error{path + " was not written. " + worth_saving.error().message};
  if (const Status written = WriteFileAtomically(path, image.value().bytes); !written)
    return written;
  // Warnings are handed back only once the file has been written.
  for (const std::string& warning : image.value().warnings) warnings.push_back(warning);
  // The unsaved-blocks flag is cleared only after a successful write.
  blocksUnsaved_ = false;
  return {};
}

Status Session::SaveRecording(const std::string& path, const Progress& progress) {
  if (const Status saved = Save_Wav(store_.WaveData, path, progress); !saved) return saved;
  // Only the sample flag is cleared. Unsaved block edits still count as unsaved.
  samplesUnsaved_ = false;
  return {};
}

}  // namespace morvandell
