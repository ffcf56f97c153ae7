// The TZX writer: one small function per block kind appends to an image built in memory.
#include "blocks/tzx_writer.h"

#include <algorithm>
#include <string_view>

#include "audio/sample_store.h"
#include "blocks/csw_pulses.h"
#include "blocks/direct_recording.h"

namespace morvandell {
namespace {

constexpr std::string_view kTzxSignature = "ZXTape!";
constexpr uint8_t kTzxEndOfText = 0x1A;
constexpr uint8_t kTzxMajorVersion = 1;
constexpr uint8_t kTzxMinorVersion = 13;
constexpr uint8_t kTzxCswMinorVersion = 20;  // the version that brought the CSW recording block
constexpr size_t kMinorVersionAt = 9;
constexpr uint8_t kStandardSpeedDataBlock = 0x10;
constexpr uint8_t kTurboSpeedDataBlock = 0x11;
constexpr uint8_t kCswRecordingBlock = 0x18;
constexpr uint8_t kCswRunLength = 0x01;
constexpr uint32_t kCswFieldsBytes = 10;  // pause, rate, compression and pulse count
constexpr uint8_t kDirectRecordingBlock = 0x15;
constexpr size_t kLongestDirectBytes = 0xFFFFFF;  // its length is a 24-bit number
constexpr uint8_t kPauseBlock = 0x20;
constexpr uint8_t kTextDescriptionBlock = 0x30;
constexpr uint16_t kPauseAfterDataMs = 3000;  // every data block, whatever follows it
// The ROM saver's pilot: longer before a header (flag byte below 128) than before data.
constexpr int32_t kRomHeaderPilotPulses = 8063;
constexpr int32_t kRomDataPilotPulses = 3223;
constexpr uint8_t kFirstDataFlag = 0x80;
constexpr std::string_view kDescription = "Created with  Morvandell.";

void AppendBytes(std::vector<uint8_t>& image, std::string_view text) {
  image.insert(image.end(), text.begin(), text.end());
}

void AppendHeader(std::vector<uint8_t>& image) {
  AppendBytes(image, kTzxSignature);
  image.push_back(kTzxEndOfText);
  image.push_back(kTzxMajorVersion);
  image.push_back(kTzxMinorVersion);
}

void AppendTextDescription(std::vector<uint8_t>& image, std::string_view text) {
  image.push_back(kTextDescriptionBlock);
  image.push_back(static_cast<uint8_t>(text.size()));
  AppendBytes(image, text);
}

void AppendPause(std::vector<uint8_t>& image, uint16_t milliseconds) {
  image.push_back(kPauseBlock);
  AppendWord(image, milliseconds);
}

// The ROM's timings as a standard speed block plays them, for a turbo speed data block.
BlockTimings RomTimingsOf(std::span<const uint8_t> block) {
  BlockTimings timings = kRomTimings;
  timings.PilotPulses =
      block.front() < kFirstDataFlag ? kRomHeaderPilotPulses : kRomDataPilotPulses;
  return timings;
}

void AppendSpectrumData(std::vector<uint8_t>& image, std::span<const uint8_t> block,
                        const BlockEntry& entry) {
  if (entry.IsTurbo()) {
    AppendTurboSpeedData(image, block, *entry.Timings, kPauseAfterDataMs, entry.LastByteBits);
    return;
  }
  // Only a turbo speed data block holds a last byte the tape plays in part.
  if (entry.LastByteBits < kWholeByteBits) {
    AppendTurboSpeedData(image, block, RomTimingsOf(block), kPauseAfterDataMs, entry.LastByteBits);
    return;
  }
  image.push_back(kStandardSpeedDataBlock);
  AppendWord(image, kPauseAfterDataMs);
  AppendWord(image, static_cast<uint16_t>(block.size()));
  image.insert(image.end(), block.begin(), block.end());
}

void AppendDword(std::vector<uint8_t>& image, uint32_t value, int bytes = 4) {
  for (int shift = 0; shift < 8 * bytes; shift += 8)
    image.push_back(static_cast<uint8_t>(value >> shift));
}

// Pulses as a CSW recording block at the store's rate, run-length coded as they are.
void AppendCswRecording(std::vector<uint8_t>& image, std::span<const uint8_t> coded) {
  image.push_back(kCswRecordingBlock);
  AppendDword(image, kCswFieldsBytes + static_cast<uint32_t>(coded.size()));
  AppendWord(image, 0);
  AppendDword(image, kStoreRate, 3);
  image.push_back(kCswRunLength);
  AppendDword(image, static_cast<uint32_t>(CswPulseCount(coded)));
  image.insert(image.end(), coded.begin(), coded.end());
}

// Pulses as direct recording blocks, one sample per store sample; a recording of more samples
// than one block holds (over 100 minutes) goes on in the next block.
void AppendDirectRecording(std::vector<uint8_t>& image, std::span<const uint8_t> coded) {
  const DirectSamples samples = DirectRecordingSamples(coded);
  const std::span<const uint8_t> bytes = samples.Bytes;
  for (size_t first = 0; first < bytes.size(); first += kLongestDirectBytes) {
    const size_t length = std::min(kLongestDirectBytes, bytes.size() - first);
    const bool last = first + length == bytes.size();
    image.push_back(kDirectRecordingBlock);
    AppendWord(image, kDirectRecordingTStates);
    AppendWord(image, 0);
    image.push_back(last ? samples.BitsInLastByte : kWholeByteBits);
    AppendDword(image, static_cast<uint32_t>(length), 3);
    image.insert(image.end(), bytes.begin() + static_cast<ptrdiff_t>(first),
                 bytes.begin() + static_cast<ptrdiff_t>(first + length));
  }
}

// A recording entry's pulses, the silence after it left to the pause block that follows. A
// recording whose pulses were dropped has no block file and no block. Whether a block was
// written.
Result<bool> AppendRecording(std::vector<uint8_t>& image, const BlockSource& blocks,
                             const BlockEntry& entry, RecordingBlock kind) {
  if (!blocks.Exists(entry.Key)) return false;
  const Result<std::vector<uint8_t>> coded = blocks.Read(entry.Key);
  if (!coded) return coded.error();
  if (CswPulseCount(coded.value()) == 0) return false;
  if (kind == RecordingBlock::Csw)
    AppendCswRecording(image, coded.value());
  else
    AppendDirectRecording(image, coded.value());
  return true;
}

// A silence's pause, clamped to what a pause block holds (the list keeps any number the user
// typed).
uint16_t PauseOf(size_t position, const BlockEntry& entry, Warnings& warnings) {
  const int64_t pause = std::clamp<int64_t>(entry.PauseMs, 0, kLongestPauseMs);
  if (pause != entry.PauseMs)
    warnings.push_back(EntryLabel(position, entry) + ": pause of " + std::to_string(entry.PauseMs) +
                       " ms clamped to " + std::to_string(pause) + " ms.");
  return static_cast<uint16_t>(pause);
}

}  // namespace

void AppendTurboSpeedData(std::vector<uint8_t>& image, std::span<const uint8_t> block,
                          const BlockTimings& timings, uint16_t pause_ms, int last_byte_bits) {
  image.push_back(kTurboSpeedDataBlock);
  for (const int32_t t : {timings.Pilot, timings.Sync1, timings.Sync2, timings.Zero, timings.One,
                          timings.PilotPulses})
    AppendWord(image, static_cast<uint16_t>(std::clamp<int32_t>(t, 1, UINT16_MAX)));
  image.push_back(static_cast<uint8_t>(std::clamp(last_byte_bits, 1, kWholeByteBits)));
  AppendWord(image, pause_ms);
  const auto length = static_cast<uint32_t>(block.size());
  for (int shift = 0; shift < 24; shift += 8)
    image.push_back(static_cast<uint8_t>(length >> shift));
  image.insert(image.end(), block.begin(), block.end());
}

Result<TapeImage> Make_TZX(const BlockList& list, const BlockSource& blocks) {
  return MakeTzxImage(list, blocks, AppendSpectrumData);
}

Result<TapeImage> MakeSpectrumTzx(const BlockList& list, const BlockSource& blocks,
                                  RecordingBlock recordings) {
  return MakeTzxImage(list, blocks, AppendSpectrumData, recordings);
}

Result<TapeImage> MakeTzxImage(const BlockList& list, const BlockSource& blocks,
                               AppendDataBlock append_data, RecordingBlock recordings) {
  TapeImage image;
  AppendHeader(image.bytes);
  AppendTextDescription(image.bytes, kDescription);
  size_t position = 0;
  size_t csw_blocks = 0;
  for (const BlockEntry& entry : list) {
    ++position;
    if (entry.IsSilence()) {
      AppendPause(image.bytes, PauseOf(position, entry, image.warnings));
      continue;
    }
    // Not counted as a data block: an image of nothing but recordings holds no block.
    if (entry.Recording) {
      const Result<bool> kept = AppendRecording(image.bytes, blocks, entry, recordings);
      if (!kept) return kept.error();
      csw_blocks += kept.value() && recordings == RecordingBlock::Csw;
      continue;
    }
    Result<std::vector<uint8_t>> block = ImageBlockOf(blocks, position, entry, image.warnings);
    if (!block) return block.error();
    if (block.value().empty()) continue;
    append_data(image.bytes, block.value(), entry);
    ++image.data_blocks;
  }
  if (csw_blocks == 0) return image;
  image.bytes[kMinorVersionAt] = kTzxCswMinorVersion;
  // Some emulators and tools (Debian 12's tape2wav and tzxlist among them) refuse a whole file
  // that holds a CSW recording block: the user is told how to write one they read.
  image.warnings.push_back(
      std::to_string(csw_blocks) +
      (csw_blocks == 1 ? " stretch with no block was" : " stretches with no block were") +
      " kept as CSW recording blocks (ID 18), which some emulators and tools cannot read; "
      "decode with --undecoded direct to keep them as direct recordings (ID 15) instead.");
  return image;
}

}  // namespace morvandell
