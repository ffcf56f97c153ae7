// What both ZX81 decoders share around their bit reading: the range and threshold they scan,
// and the steps after the bits (packing, the list entry, the program name, Block1.bin).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"
#include "decoder/sample_selection.h"
#include "decoder/zx81_pulse_scan.h"

namespace morvandell {

// Reads the bits of a ZX81 program, one element (0 or 1) per bit, from a pulse scan.
using Zx81BitReader = std::vector<uint8_t> (*)(Zx81PulseScan& scan);

// A ZX81 decoder run over `selection` of `store`, its end sample included, with the threshold
// box value `azimut` (clamped to 0..255). Does nothing when an end of the selection is not set.
// Otherwise it
// deletes the block files, replaces the list with the one ZX81 program entry and writes its
// bytes to Block1.bin; a selection whose end lies before its start, or that lies beyond the
// recording, leaves the list empty. A failure to clear or write block files is returned
// after the list is complete.
Status RunZx81Decoder(const SampleStore& store, const SampleSelection& selection, int64_t azimut,
                      BlockList& list, const BlockFolder& folder, Zx81BitReader read_bits);

// The bits packed eight to a byte, most significant first, the last byte filled with 0 bits.
// One more 0 byte follows when the number of bytes is not a multiple of 8.
std::vector<uint8_t> PackZX81Bits(std::span<const uint8_t> bits);

// Takes the program name off the front of a packed program: the bytes up to the first one
// above 63 (the name's last character carries the inverse bit), as ZX81 characters followed
// by ".p". Returns the empty text and takes nothing when the first byte is 0; a name that
// never ends is all of the bytes, and none are taken.
std::string SplitZX81Name(std::vector<uint8_t>& program);

}  // namespace morvandell
