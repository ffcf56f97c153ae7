// Helpers shared by the tape families.
#include "decoder/tape_family.h"

namespace morvandell {

void InvertBytes(std::vector<uint8_t>& bytes) {
  for (uint8_t& byte : bytes) byte ^= 0xFF;
}

}  // namespace morvandell
