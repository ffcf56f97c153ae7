// The shape every tape family fills in: what a family changes in the common decoding pipeline
// (pulses -> bits by the method's bit rule -> bytes, most significant bit first, from the byte
// offset -> recognition -> block file). The driver reads these fields and calls the hooks that
// are set; it never branches on a family code.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "blocks/block_list.h"
#include "common/family_code.h"

namespace morvandell {

// One bit per element, each 0 or 1.
using BitStream = std::vector<uint8_t>;

struct TapeFamily {
  FamilyCode Code = FamilyCode::Spectrum;
  std::string_view CliName;  // the name `morvandell-cli decode --family` takes

  // Every PulseStep-th pulse of a block gives a bit, starting with its first pulse.
  int PulseStep = 1;
  // The entry's family becomes the code as soon as the block's decoding starts (seen on blocks
  // that end up empty or too short to decode).
  bool TagAtStart = false;
  // The Spectrum test also runs on selection runs (whole-recording runs always run it).
  bool SpectrumTestOnSelection = false;
  // Each block's pilot, sync and bit timings are measured and kept for the image, whose player
  // then gives the tape's own speed (the CPC firmware saves at any speed the user asks for).
  bool KeepsTimings = false;

  // Bits the stream holds before the block's first pulse (nullptr: it starts empty).
  void (*StartStream)(BitStream& stream) = nullptr;
  // Called before each bit a pulse gives is appended; may insert bits first.
  void (*BeforeBit)(BitStream& stream) = nullptr;
  // Preparation of the finished stream; may reshape it and may replace the byte offset (0..8),
  // which holds the offset chosen by the user when it is called.
  void (*PrepareStream)(BitStream& stream, int& byte_offset) = nullptr;
  // Change of the bytes right after they are assembled, before recognition.
  void (*ChangeAssembledBytes)(std::vector<uint8_t>& bytes) = nullptr;

  // Applied after recognition when this family is still in force (a block the Spectrum test
  // recognised is decoded as family 0 instead): texts (empty: keep) and the last byte change,
  // made before the block file is written.
  std::string_view TypeText;
  std::string_view NameText;
  void (*ChangeNamedBytes)(std::vector<uint8_t>& bytes) = nullptr;
  // The verdict of the family's own checksums on the named bytes (nullptr: none is shown).
  BlockCheck (*CheckBytes)(std::span<const uint8_t> bytes) = nullptr;
};

// Inverts every byte (exclusive or with 255); used by families that store bytes inverted.
void InvertBytes(std::vector<uint8_t>& bytes);

}  // namespace morvandell
