// Raw bytes (family 1): one bit per pulse, by the measuring method's bit rule, taken eight at
// a time from the byte offset the user chose, most significant bit first. There is no
// synchronisation bit and no recognition: the block is whatever the pulses spell.
#include "decoder/tape_families.h"

namespace morvandell {

constinit const TapeFamily kRawFamily = [] {
  TapeFamily family;
  family.Code = FamilyCode::Raw;
  family.CliName = "raw";
  family.NameText = "Raw data bloc.";
  return family;
}();

}  // namespace morvandell
