// Which view of a block the viewer opens with, and the bytes the listings and the picture read.
// The window and morvandell-cli view share these.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/family_code.h"
#include "machines/spectrum_header.h"

namespace morvandell {

enum class ViewKind { Text, SpectrumListing, Zx81Listing, Screen };

struct ViewSubject {
  std::span<const uint8_t> block;  // the block file's bytes
  FamilyCode family = FamilyCode::Spectrum;
  std::optional<SpectrumHeader> header;  // the Spectrum header decoded right before the block
};

// A ZX81 program is listed; after a program header the block is listed; a CODE block of 6912
// bytes at 16384, or any block whose shown bytes are 6912 and that no header calls a program
// or an array, is a screen; anything else is shown as text.
ViewKind ChooseView(const ViewSubject& subject);

// The bytes a listing or the picture reads: a Spectrum data block (flag 0x80 or more) without
// its flag and checksum, cut to the header's data length; any other block whole.
std::span<const uint8_t> ShownBytes(const ViewSubject& subject);

// The BASIC listing: the ZX81 listing for a ZX81 program, the Spectrum listing otherwise, whose
// variables start where a program header says the program ends.
std::string BasicListing(const ViewSubject& subject);

}  // namespace morvandell
