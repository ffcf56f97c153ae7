// The table of the decoders a user can choose: the tape families `Convert` can decode, by
// family code, and the whole-tape decoders (ZX81 programs, TO7 .k7 tapes) that work outside
// it. Each family is defined in its own file (decoder/family_<name>.cpp) and listed here and in
// tape_families.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"
#include "decoder/sample_selection.h"
#include "decoder/tape_family.h"

namespace morvandell {

extern const TapeFamily kSpectrumFamily;  // 0, decoder/family_spectrum.cpp
extern const TapeFamily kRawFamily;       // 1, decoder/family_raw.cpp
extern const TapeFamily kTo7Family;       // 2, decoder/family_to7.cpp
extern const TapeFamily kCpcFamily;       // 3, decoder/family_cpc.cpp
extern const TapeFamily kZxlr8Family;     // 4, decoder/family_zxlr8.cpp
extern const TapeFamily kFiveBitsFamily;  // 6, decoder/family_5bips.cpp
extern const TapeFamily kBasiCodeFamily;  // 7, decoder/family_basicode.cpp

// The family of a code, or nullptr when none is registered for it.
const TapeFamily* FindFamily(FamilyCode code);
// The family `morvandell-cli decode --family NAME` names, or nullptr.
const TapeFamily* FindFamilyByName(std::string_view cli_name);
// Every registered family, in the order of the table.
std::span<const TapeFamily* const> RegisteredFamilies();

// A decoder that reads a whole program or tape from the selection by itself, with the
// threshold box value, and replaces the list with its one entry.
struct ProgramDecoder {
  std::string_view CliName;  // the name `morvandell-cli decode --family` takes
  Status (*Decode)(const SampleStore& store, const SampleSelection& selection, int64_t azimut,
                   BlockList& list, const BlockFolder& folder) = nullptr;
};

extern const ProgramDecoder kZx81PulseCountDecoder;  // ConvertZX81, "ZX81 Block (4/9)."
extern const ProgramDecoder kZx81PauseDecoder;       // ConvertZX812, "ZX81 Block [pause]"
extern const ProgramDecoder kTo7TapeDecoder;         // ConvertTo7K7, a TO7 tape as .k7 bytes

// The program decoder `morvandell-cli decode --family NAME` names, or nullptr.
const ProgramDecoder* FindProgramDecoderByName(std::string_view cli_name);

}  // namespace morvandell
