// The facts a Spectrum header block gives about the block that follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace morvandell {

enum class SpectrumFileType : uint8_t {
  Program = 0,
  NumberArray = 1,
  CharacterArray = 2,
  Code = 3
};

// A header block: flag 0, type, ten name characters, data length, parameter 1, parameter 2,
// checksum.
inline constexpr size_t kSpectrumHeaderBlockBytes = 19;

struct SpectrumHeader {
  SpectrumFileType type = SpectrumFileType::Code;
  uint16_t data_length = 0;
  uint16_t parameter1 = 0;  // a program's autostart line; CODE's start address
  uint16_t parameter2 = 0;  // a program's length without its variables
};

// Reads a header block file (kSpectrumHeaderBlockBytes); nullopt for anything else. The checksum is
// not checked: a damaged header still tells what the data block holds.
std::optional<SpectrumHeader> ReadSpectrumHeader(std::span<const uint8_t> header_block);

}  // namespace morvandell
