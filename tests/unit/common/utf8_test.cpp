#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace morvandell {
namespace {

TEST(Utf8, SequenceLengthAcceptsWellFormedUtf8Only) {
  const struct {
    std::string text;
    size_t length;  // of the sequence at the start
  } cases[] = {
      {"A", 1},
      {"\x7f", 1},
      {"\xc3\xa9", 2},          // é
      {"\xc2\x9b", 2},          // U+009B: well-formed, a control character all the same
      {"\xe2\x82\xac", 3},      // €
      {"\xf0\x9f\x8e\xb5", 4},  // U+1F3B5
      {"\xf4\x8f\xbf\xbf", 4},  // U+10FFFF, the last code point
      {"\x80", 0},              // a continuation byte alone
      {"\xc0\x80", 0},          // overlong NUL
      {"\xc1\xbf", 0},          // overlong
      {"\xe0\x80\x80", 0},      // overlong
      {"\xf0\x80\x80\x80", 0},  // overlong
      {"\xed\xa0\x80", 0},      // a surrogate
      {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xf5\x80\x80\x80", 0},
      {"\xe9", 0},          // Latin-1 é
      {"\xe2\x82", 0},      // cut short
      {"\xe2\x28\xac", 0},  // a second byte that continues nothing
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8SequenceLength(c.text, 0), c.length) << c.text;
  // Within a text: the position counts, the end is not read past.
  const std::string text = "a\xc3\xa9\xe2\x82";
  EXPECT_EQ(Utf8SequenceLength(text, 1), 2u);
  EXPECT_EQ(Utf8SequenceLength(text, 3), 0u);
}

}  // namespace
}  // namespace morvandell
