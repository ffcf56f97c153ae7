// Every text the block list shows for an entry, in the window's list, the command line's table
// and its JSON alike: the Type, Codes:, Name:, Length: and Check: columns and the entry's tag.
#pragma once

#include <string>

#include "blocks/block_list.h"

namespace morvandell {

// "Silence:", "Datas:", "Datas bloc not found!", "ZX81 DATAs:" or a family's own type.
std::string TypeText(const BlockEntry& entry);
// A silence's duration ("1. s.", ".3 s.", "3, s."), "RAW" for data, "P File" for ZX81 programs.
std::string CodesText(const BlockEntry& entry);
// The block's name, "---" for a data entry not named yet, "" for a silence.
std::string NameText(const BlockEntry& entry);
// "000019 b." once decoded ("19b" for a ZX81 program), "" before.
std::string LengthText(const BlockEntry& entry);
// A silence's pause in ms or a data entry's family code, as a whole number.
std::string TagText(const BlockEntry& entry);
// "OK", "BAD", or "" when no checksum was tested.
const char* CheckText(BlockCheck check);
// Where a block's bytes came from, for a tooltip: "Repaired with trigger 1620, ignore 0",
// "Repaired: bits 12.3, 12.5 flipped", "Merged from takes 1, 2", "From take 2", led by why a
// block whose checksum held is BAD ("BAD: length differs from its header: ..."); "" when the
// block was read as it is.
std::string RepairText(const BlockEntry& entry);
// Whether the block's checksum holds only thanks to a repair or a vote of takes: its OK is
// shown as "OK*", never as plain OK.
bool Repaired(const BlockEntry& entry);

}  // namespace morvandell
