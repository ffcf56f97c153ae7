// Program lines and keyword spacing of listings.
#include "viewer/listing_line.h"

#include <algorithm>

namespace morvandell {
namespace {

// Builds listing text for tokenised BASIC lines. ListingLine appends to a caller's string and
// holds back a keyword's trailing space in space_due_ until more text arrives, so a line never
// ends in that space. ListProgramLines walks the line headers, writes each padded number and hands
// the line's bytes to the caller's lister.
constexpr size_t kLineHeaderBytes = 4;  // number (2, big-endian), length (2, little-endian)
constexpr uint8_t kFirstNonLineHighByte = 0x40;
constexpr size_t kLineNumberColumns = 4;

}  // namespace

void ListingLine::FlushSpace() {
  if (space_due_) out_ += ' ';
  space_due_ = false;
}

void ListingLine::Keyword(std::string_view text, KeywordSpacing spacing) {
  // A leading space is added only when the line already has text that does not end in a space, so
  // a command at the start of the line gets none.
  if (spacing == KeywordSpacing::BeforeAndAfter && out_.size() > start_ && out_.back() != ' ')
    space_due_ = true;
  FlushSpace();
  out_ += text;
  space_due_ = spacing != KeywordSpacing::None;
}

void ListingLine::Text(std::string_view text) {
  // A typed single space cancels the pending keyword space, so the two become one space, not two.
  if (text == " ") space_due_ = false;
  FlushSpace();
  out_ += text;
}

size_t ListProgramLines(std::span<const uint8_t> bytes, size_t at, size_t end,
                        LineTextLister list_text, std::string& out) {
  end = std::min(end, bytes.size());
  while (at + kLineHeaderBytes <= end && bytes[at] < kFirstNonLineHighByte) {
    const std::string number = std::to_string(bytes[at] << 8 | bytes[at + 1]);
    const size_t length = bytes[at + 2] | bytes[at + 3] << 8;
    const size_t text_start = at + kLineHeaderBytes;
    const size_t text_end = std::min(text_start + length, end);
    // Pads numbers shorter than four digits on the left; for example, "10" gets two spaces. Longer
    // numbers get no padding.
    out.append(kLineNumberColumns - std::min(kLineNumberColumns, number.size()), ' ');
    out += number + ' ';
    list_text(bytes.subspan(text_start, text_end - text_start), out);
    out += '\n';
    // The next line starts after the stated length even when that runs past `end`, which ends the
    // loop; the returned offset can then exceed `end`.
    at = text_start + length;
  }
  return at;
}

}  // namespace morvandell
