// The registry of tape families: one line per family.
#include "decoder/tape_families.h"

namespace morvandell {
namespace {

constexpr const TapeFamily* kFamilies[] = {
    &kSpectrumFamily,
    &kRawFamily,
    &kTo7Family,
    &kCpcFamily,
    &kZxlr8Family,
    &kFiveBitsFamily,
    &kBasiCodeFamily,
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
