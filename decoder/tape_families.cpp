// The registry of tape families and program decoders: one line each.
#include "decoder/tape_families.h"

#include "decoder/convert_zx81.h"
#include "decoder/convert_zx812.h"
#include "decoder/to7_k7.h"

namespace morvandell {

// Pairs each whole-tape decoder's command-line name with its conversion function, and keeps the
// families and these decoders in constant tables. Each lookup scans its table in order and returns
// the first entry whose code or name matches, or nullptr.
constinit const ProgramDecoder kZx81PulseCountDecoder{"zx81", &ConvertZX81};
constinit const ProgramDecoder kZx81PauseDecoder{"zx81-pause", &ConvertZX812};
constinit const ProgramDecoder kTo7TapeDecoder{"to7-k7", &ConvertTo7K7};

namespace {

// RegisteredFamilies reports the families in this order. A family left out of this table cannot be
// found by code or by name.
constexpr const TapeFamily* kFamilies[] = {
    &kSpectrumFamily,  // 0
    &kRawFamily,       // 1
    &kTo7Family,       // 2
    &kCpcFamily,       // 3
    &kZxlr8Family,     // 4
    &kFiveBitsFamily,  // 6
    &kBasiCodeFamily,  // 7
};

constexpr const ProgramDecoder* kProgramDecoders[] = {
    &kZx81PulseCountDecoder,
    &kZx81PauseDecoder,
    &kTo7TapeDecoder,
};

}  // namespace

const TapeFamily* FindFamily(FamilyCode code) {
  for (const TapeFamily* family : kFamilies)
    if (family->Code == code) return family;
  return nullptr;
}

const TapeFamily* FindFamilyByName(std::string_view cli_name) {
  for (const TapeFamily* family : kFamilies)
    if (family->CliName == cli_name) return family;
  return nullptr;
}

std::span<const TapeFamily* const> RegisteredFamilies() { return kFamilies; }

// Program decoders are searched apart from the families, so a name may be found in either table.
const ProgramDecoder* FindProgramDecoderByName(std::string_view cli_name) {
  for (const ProgramDecoder* decoder : kProgramDecoders)
    if (decoder->CliName == cli_name) return decoder;
  return nullptr;
}

}  // namespace morvandell
