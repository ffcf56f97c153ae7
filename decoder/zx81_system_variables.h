// The consistency of a ZX81 program's system variables: a .P file has no checksum, but the
// addresses it saves must point into it in the order the ZX81 keeps its memory.
#pragma once

#include <cstdint>
#include <span>

#include "blocks/block_list.h"

namespace morvandell {

// `program` holds the memory from VERSN (4009 hex) on, as a .P file does, possibly followed by
// padding. Ok when VERSN is 0, the program area (from 407D hex) ends at D_FILE, the display
// file (DF_CC within it) ends at VARS, the variables end at E_LINE with their 80 hex end mark,
// and E_LINE lies within the bytes read; Bad otherwise.
BlockCheck CheckZx81SystemVariables(std::span<const uint8_t> program);

}  // namespace morvandell
