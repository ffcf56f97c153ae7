// Thomson TO7 tapes as the machine records them, read into the bytes of a .k7 file. Each bit
// lasts about 1.11 ms: five periods of 4500 Hz for a 0, seven of 6300 Hz for a 1. Each byte is
// a 0 start bit, its eight bits least significant first and two 1 stop bits; 1 bits fill the
// gaps. The bytes form blocks 01 3C, type (00 file name, 01 data, FF end), length L, L data
// bytes and a checksum that brings the sum of the data bytes to 0 modulo 256; FF bytes fill the
// space between blocks.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/result.h"
#include "decoder/sample_selection.h"

namespace morvandell {

// The name of the entry a TO7 tape decoding gives.
inline constexpr std::string_view kTo7TapeName = "TO7 tape (.k7).";

// The bytes a recording of `sample_rate` samples per second holds, in order.
std::vector<uint8_t> ReadTo7Bytes(std::span<const uint8_t> samples, int32_t sample_rate);

// Ok when the stream holds at least one block and every block's checksum is right, Bad when a
// block's is wrong or a block is cut short, None when no block is found.
BlockCheck CheckK7Blocks(std::span<const uint8_t> k7);

// Reads the TO7 tape in `selection` and replaces the list with one entry holding its .k7
// bytes, checked block by block. `azimut` (the threshold box) is not used: the coding is read
// from the signal's crossings of its middle level.
Status ConvertTo7K7(const SampleStore& store, const SampleSelection& selection, int64_t azimut,
                    BlockList& list, const BlockFolder& folder);

}  // namespace morvandell
