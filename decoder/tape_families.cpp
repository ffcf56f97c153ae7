// The registry of tape families: one line per family.
#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr const TapeFamily* kFamilies[] = {
    &kSpectrumFamily,  // 0
    &kRawFamily,       // 1
    &kTo7Family,       // 2
    &kCpcFamily,       // 3
    &kZxlr8Family,     // 4
    &kFiveBitsFamily,  // 6
    &kBasiCodeFamily,  // 7
};

}  // namespace

const TapeFamily* FindFamily(int32_t code) {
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

}  // namespace morvandell
