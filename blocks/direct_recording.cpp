// Run-length coded pulses turned into the one-bit samples of a direct recording block.
#include "blocks/direct_recording.h"

#include "blocks/csw_pulses.h"

namespace morvandell {
namespace {

constexpr int kBitsPerByte = 8;

// Appends `count` samples of one level to the bytes, `used` samples already in the last byte.
void AppendLevel(DirectSamples& out, int& used, uint64_t count, bool high) {
  std::vector<uint8_t>& bytes = out.Bytes;
  const uint8_t fill = high ? 0xFF : 0x00;
  while (count > 0) {
    if (used == kBitsPerByte || bytes.empty()) {
      // Whole bytes at once: a long pulse is thousands of samples.
      if (count >= kBitsPerByte) {
        const uint64_t whole = count / kBitsPerByte;
        bytes.insert(bytes.end(), whole, fill);
        count -= whole * kBitsPerByte;
        used = kBitsPerByte;
        continue;
      }
      bytes.push_back(0);
      used = 0;
    }
    if (high) bytes.back() |= static_cast<uint8_t>(0x80 >> used);
    ++used;
    --count;
  }
}

}  // namespace

DirectSamples DirectRecordingSamples(std::span<const uint8_t> pulses) {
  DirectSamples out;
  int used = kBitsPerByte;
  bool high = true;
  ForEachCswPulse(pulses, [&](uint32_t samples) {
    AppendLevel(out, used, samples, high);
    high = !high;
  });
  // A stretch ends as its last pulse over the threshold falls back: the block ends low, the level
  // a pause after it holds (readers keep a block's last level through a pause).
  if (!high) AppendLevel(out, used, 1, false);
  out.BitsInLastByte = static_cast<uint8_t>(used);
  return out;
}

}  // namespace morvandell
