/*
 * Checks whether a packed ZX81 program, its name already taken off so that offset 0 is VERSN,
 * holds consistent system variables. Each address is read as a little-endian word at its offset
 * from VERSN. The addresses must rise in memory order and end within the bytes read, with the
 * variables' end mark just before E_LINE.
 */
#include "decoder/zx81_system_variables.h"

namespace morvandell {
namespace {

constexpr uint16_t kSavedFrom = 0x4009;  // VERSN
constexpr uint16_t kProgramStart = 0x407D;
constexpr uint16_t kDFile = 0x400C;
constexpr uint16_t kDfCc = 0x400E;
constexpr uint16_t kVars = 0x4010;
constexpr uint16_t kELine = 0x4014;
constexpr uint8_t kVariablesEndMark = 0x80;

uint16_t WordAt(std::span<const uint8_t> program, uint16_t address) {
  // An address becomes an index by its distance from VERSN; for example, D_FILE at 400C hex is
  // read from bytes 3 and 4.
  const size_t at = address - kSavedFrom;
  return static_cast<uint16_t>(program[at] | (program[at + 1] << 8));
}

}  // namespace

BlockCheck CheckZx81SystemVariables(std::span<const uint8_t> program) {
  // Fewer than 116 bytes (407D - 4009 hex) cannot reach the program area, and the length also
  // covers every word read, E_LINE's ending at byte 12.
  if (program.size() < kProgramStart - kSavedFrom) return BlockCheck::Bad;
  const uint16_t d_file = WordAt(program, kDFile);
  const uint16_t df_cc = WordAt(program, kDfCc);
  const uint16_t vars = WordAt(program, kVars);
  const uint16_t e_line = WordAt(program, kELine);
  // Since E_LINE is above VARS, which is at least 407D hex, the end-mark index e_line - 4009 hex -
  // 1 is never negative. The size test, evaluated first, keeps that index within the bytes.
  const bool consistent = program[0] == 0 && kProgramStart <= d_file && d_file <= df_cc &&
                          df_cc < vars && vars < e_line &&
                          e_line - kSavedFrom <= static_cast<int>(program.size()) &&
                          program[e_line - kSavedFrom - 1] == kVariablesEndMark;
  return consistent ? BlockCheck::Ok : BlockCheck::Bad;
}

}  // namespace morvandell
