// Spectrum program lines: a big-endian line number, a little-endian length of the rest, then
// the tokenised text up to the ENTER code 0x0D. A number typed in the text is followed by the
// marker 0x0E and its 5-byte binary form, which the machine's own listing hides.
#include "viewer/spectrum_listing.h"

#include <algorithm>

#include "viewer/listing_line.h"
#include "viewer/spectrum_chars.h"
#include "viewer/spectrum_variables.h"

namespace morvandell {
namespace {

constexpr uint8_t kEnterCode = 0x0D;
constexpr uint8_t kNumberMarker = 0x0E;
constexpr size_t kHiddenNumberBytes = 5;
constexpr uint8_t kFirstColourControl = 0x10;  // INK, PAPER, FLASH, BRIGHT, INVERSE, OVER:
constexpr uint8_t kLastColourControl = 0x15;   // one parameter byte each
constexpr uint8_t kAtControl = 0x16;           // AT and TAB: two parameter bytes
constexpr uint8_t kTabControl = 0x17;

// How many bytes a control code takes with its parameters; 0 when the byte is not one.
size_t ControlLength(uint8_t code) {
  if (code == kNumberMarker) return 1 + kHiddenNumberBytes;
  if (code >= kFirstColourControl && code <= kLastColourControl) return 2;
  if (code == kAtControl || code == kTabControl) return 3;
  return 0;
}

void ListLineText(std::span<const uint8_t> text, std::string& out) {
  ListingLine line(out);
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t code = text[i];
    if (code == kEnterCode) break;
    if (const size_t skipped = ControlLength(code)) {
      i += skipped;
      continue;
    }
    if (code >= kSpectrumFirstToken) {
      const SpectrumKeyword keyword = SpectrumToken(code);
      line.Keyword(keyword.text, keyword.spacing);
    } else {
      line.Text(SpectrumCharText(code));
    }
    ++i;
  }
}

}  // namespace

std::string SpectrumListing(std::span<const uint8_t> program,
                            std::optional<size_t> program_length) {
  const size_t end = std::min(program_length.value_or(program.size()), program.size());
  std::string out;
  const size_t stop = ListProgramLines(program, 0, end, &ListLineText, out);
  const size_t variables_start = program_length ? end : stop;
  if (variables_start < program.size())
    AppendSpectrumVariables(program.subspan(variables_start), out);
  return out;
}

}  // namespace morvandell
