// The lines of a BASIC listing, shared by the Spectrum and the ZX81: both store a line as a
// big-endian number, a little-endian length and the tokenised text, and list keywords with
// spaces around them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace morvandell {

// How a keyword is spaced in a listing.
enum class KeywordSpacing {
  None,            // RND, INKEY$, PI and operators such as <=
  After,           // functions: "SIN x", "CODE a$"
  BeforeAndAfter,  // commands and words such as THEN, TO, STEP
};

// Builds the text of one line: characters as they come, keywords with their spaces, and never
// two spaces where a keyword meets a typed space.
class ListingLine {
 public:
  // Appends to `out`; the line starts at its current end.
  explicit ListingLine(std::string& out) : out_(out), start_(out.size()) {}

  void Keyword(std::string_view text, KeywordSpacing spacing);
  void Text(std::string_view text);

 private:
  void FlushSpace();

  std::string& out_;
  size_t start_;
  bool space_due_ = false;  // a keyword's trailing space, written only if more text follows
};

// Lists the program lines of `bytes` from offset `at` up to `end`, one text line each: the line
// number right-aligned in four columns, a space, `list_text` of the line's text (cut at `end`).
// Stops when fewer than four bytes remain or at a number whose high byte is 0x40 or more, which
// no line has. Returns the offset where it stopped.
using LineTextLister = void (*)(std::span<const uint8_t> text, std::string& out);
size_t ListProgramLines(std::span<const uint8_t> bytes, size_t at, size_t end,
                        LineTextLister list_text, std::string& out);

}  // namespace morvandell
