// ZX81 bits by pause length, for tapes whose trains lost or gained pulses. After each pulse
// the stretch below the threshold is measured from three samples on: up to 9 samples examined
// is the space between two pulses of one bit, 10 to 59 ends a 0 and 60 or more ends a 1. The
// number of pulses in a bit does not matter.
#include "decoder/convert_zx812.h"

#include "decoder/zx81_program.h"

namespace morvandell {
namespace {

constexpr int64_t kBitEndingGap = 10;  // samples examined, the pulse that ends it included
constexpr int64_t kOneBitGap = 60;

std::vector<uint8_t> ReadPauseBits(Zx81PulseScan& scan) {
  std::vector<uint8_t> bits;
  for (;;) {
    const Zx81Pulse pulse = scan.Next();
    // A gap of 0 means the limit came before any sample of it: the bit ends there.
    if (pulse.gap == 0 || pulse.gap >= kBitEndingGap) {
      bits.push_back(pulse.gap >= kOneBitGap ? 1 : 0);
      if (pulse.limit_reached) return bits;
    }
  }
}

}  // namespace

Status ConvertZX812(const SampleStore& store, const SampleSelection& selection, int64_t azimut,
                    BlockList& list, const BlockFolder& folder) {
  return RunZx81Decoder(store, selection, azimut, list, folder, &ReadPauseBits);
}

}  // namespace morvandell
