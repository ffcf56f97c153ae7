// ZX81 bits by pulse count. A ZX81 saves each bit as a train of pulses followed by a pause of
// about 1.3 ms: 4 pulses for a 0, 9 for a 1. A train ends at a pause of at least 19 samples
// below the threshold, at its 20th pulse, or at the end of the selection; 6 or more pulses
// read as 1, so a train that gained or lost a pulse still reads right.
#include "decoder/convert_zx81.h"

#include "decoder/zx81_program.h"

namespace morvandell {
namespace {

constexpr int64_t kTrainEndingGap = 20;  // samples examined, the pulse that ends it included
constexpr int kLongestTrain = 20;        // pulses
constexpr int kFewestPulsesOfAOneBit = 6;

std::vector<uint8_t> ReadTrainBits(Zx81PulseScan& scan) {
  std::vector<uint8_t> bits;
  int count = 0;
  for (;;) {
    const Zx81Pulse pulse = scan.Next();
    ++count;
    if (pulse.gap >= kTrainEndingGap || count == kLongestTrain || pulse.limit_reached) {
      bits.push_back(count >= kFewestPulsesOfAOneBit ? 1 : 0);
      count = 0;
    }
    if (pulse.limit_reached) return bits;
  }
}

}  // namespace

Status ConvertZX81(const SampleStore& store, const SampleSelection& selection, int64_t azimut,
                   BlockList& list, const BlockFolder& folder) {
  return RunZx81Decoder(store, selection, azimut, list, folder, &ReadTrainBits);
}

}  // namespace morvandell
