/*
 * Checks two Spectrum tape steps. PrepareSpectrumStream moves the user's byte offset so bytes
 * start after the sync 0 that ends a pilot of 1 bits. TestSpectrumBlock sorts a byte run into
 * header, data or raw, gives its name text and checksum verdict, and may cut the bytes in place.
 * Both functions take their input by reference, so each loop hands them a copy of the const case
 * data and compares what they leave behind.
 */
#include "decoder/spectrum_block.h"

#include <gtest/gtest.h>

namespace morvandell {
namespace {

// A pilot of `count` 1 bits.
BitStream Ones(size_t count) { return BitStream(count, 1); }

// `bits` is taken by value, so calls can nest, as in With(With(...), tail), each appending to its
// own copy.
BitStream With(BitStream bits, const BitStream& tail) {
  bits.insert(bits.end(), tail.begin(), tail.end());
  return bits;
}

// Expected offsets count from the bit after the sync. A sync at 4031 starts the bytes at 4032, a
// multiple of 8, expected as 8. A sync at 1611 starts them at 1612, 4 past a multiple of 8. In the
// third case the 0 at index 10 is skipped, and the sync at 30 starts the bytes at 31, giving 7.
TEST(PrepareSpectrumStream, OffsetStartsTheBytesAfterTheSyncBit) {
  const struct {
    BitStream stream;
    int expected;  // the user's offset is 5
  } cases[] = {
      {With(Ones(4031), {0, 1, 0}), 8},                        // standard header pilot
      {With(Ones(1611), {0, 1, 0}), 4},                        // standard data pilot
      {With(With(With(Ones(10), {0}), Ones(19)), {0, 1}), 7},  // a 0 before 20 is not the sync
      {Ones(21), 5},                // 21 bits or fewer keep the user's offset
      {With(Ones(21), {0}), 5},     // first 0 from 20 on is the last bit
      {With(Ones(20), {0, 0}), 5},  // sync at 20, one bit after it
  };
  for (const auto& c : cases) {
    BitStream stream = c.stream;
    // Each case starts from the same offset 5, which the last three cases keep. There, no sync has
    // at least two bits after it.
    int offset = 5;
    PrepareSpectrumStream(stream, offset);
    EXPECT_EQ(offset, c.expected) << c.stream.size();
  }
}

// `count` bytes of 0xFF followed by `tail`.
std::vector<uint8_t> Pilot(size_t count, std::initializer_list<uint8_t> tail) {
  std::vector<uint8_t> bytes(count, 0xFF);
  bytes.insert(bytes.end(), tail);
  return bytes;
}

TEST(TestSpectrumBlock, RecognisesNamesAndCuts) {
  // A 19-byte header: flag 0x00, type 3, ten name bytes, six more bytes, and a last byte reserved
  // for the checksum.
  const std::vector<uint8_t> header{0x00, 0x03, 'H',  'E',  'L',  'L',  'O',  ' ',  'W', 'O',
                                    'R',  'L',  0x10, 0x00, 0x00, 0x80, 0x00, 0x80, 0x00};
  // The checksum is the exclusive-or of every byte but the last. `header` keeps 0x00 there and so
  // must read as Bad.
  std::vector<uint8_t> header_with_sum = header;
  header_with_sum.back() = 0;
  for (size_t i = 0; i + 1 < header.size(); ++i) header_with_sum.back() ^= header[i];
  const std::vector<uint8_t> data{0xFF, 1, 2, 3, 0xFF ^ 1 ^ 2 ^ 3};
  // A 302-byte flag-0 block whose byte i holds i, with its last byte set to the exclusive-or of
  // the others. Bytes 2 to 11 give the expected name \x02 to \x0B.
  std::vector<uint8_t> long_flag0(302);
  for (size_t i = 1; i + 1 < long_flag0.size(); ++i) long_flag0[i] = static_cast<uint8_t>(i);
  for (size_t i = 0; i + 1 < long_flag0.size(); ++i) long_flag0.back() ^= long_flag0[i];

  // Puts `pilot` bytes of 0xFF and one 0xFE ahead of `body`. Where a case expects `body` back,
  // that prefix is what the cut removes.
  auto with_pilot = [](size_t pilot, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> bytes = Pilot(pilot, {0xFE});
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    SpectrumKind kind;
    std::string name;
    std::vector<uint8_t> kept;
    BlockCheck check;
  } cases[] = {
      {"standard header", with_pilot(502, header_with_sum), SpectrumKind::Header,
       "Header of \"HELLO WORL\"", header_with_sum, BlockCheck::Ok},
      {"bad header sum", with_pilot(502, header), SpectrumKind::Header, "Header of \"HELLO WORL\"",
       header, BlockCheck::Bad},
      {"503 bytes: header, not cut", Pilot(502, {0x00}), SpectrumKind::Header,
       "Header of \"??????????\"", Pilot(502, {0x00}), BlockCheck::Ok},
      {"all 255: name from bytes 3 to 12, no flag byte", Pilot(600, {}), SpectrumKind::Header,
       "Header of "
       "\"\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\"",
       Pilot(600, {}), BlockCheck::Bad},
      {"even count of 255: no flag byte, so no good sum", Pilot(504, {}), SpectrumKind::Header,
       "Header of "
       "\"\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\"",
       Pilot(504, {}), BlockCheck::Bad},
      {"flag-0 data after a header pilot stays whole", with_pilot(502, long_flag0),
       SpectrumKind::Header, "Header of \"\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\"", long_flag0,
       BlockCheck::Ok},
      {"standard data", with_pilot(200, data), SpectrumKind::Data, "Spectrum data bloc.", data,
       BlockCheck::Ok},
      {"short pilot data", with_pilot(20, data), SpectrumKind::Data, "Spectrum data bloc.", data,
       BlockCheck::Ok},
      {"data of 255s alone has no flag byte", Pilot(16, {}), SpectrumKind::Data,
       "Spectrum data bloc.", Pilot(15, {}), BlockCheck::Bad},
      // A lone 0x00 (or nothing) would pass an exclusive-or test: without its checksum byte
      // a block cannot be right.
      {"data cut to a lone zero flag",
       with_pilot(20, {0x00}),
       SpectrumKind::Data,
       "Spectrum data bloc.",
       {0x00},
       BlockCheck::Bad},
      {"15 bytes cannot be data", Pilot(15, {}), SpectrumKind::Raw, "Raw data bloc.", Pilot(15, {}),
       BlockCheck::None},
      {"raw", {1, 2, 3}, SpectrumKind::Raw, "Raw data bloc.", {1, 2, 3}, BlockCheck::None},
  };
  for (const auto& c : cases) {
    // TestSpectrumBlock may cut `bytes` in place; the result is compared with `kept`.
    std::vector<uint8_t> bytes = c.bytes;
    const SpectrumVerdict verdict = TestSpectrumBlock(bytes);
    EXPECT_EQ(verdict.Kind, c.kind) << c.what;
    EXPECT_EQ(verdict.NameText, c.name) << c.what;
    EXPECT_EQ(bytes, c.kept) << c.what;
    EXPECT_EQ(verdict.Check, c.check) << c.what;
  }
}

}  // namespace
}  // namespace morvandell
