/*
 * Tests how DoubtOf, ReadingsAgree and JudgeSpectrumBlocks flag Spectrum blocks whose checksum
 * holds but whose length, type, name, timings or place in the list no real tape gives. Every test
 * block is built through TapBody, so its checksum matches its bytes. Each block is then bent in
 * one way only. DoubtOf is fed hand-set VerdictFacts and timings case by case. JudgeSpectrumBlocks
 * works from the order of a BlockList instead, reading each entry's bytes through a BlockSource
 * keyed by the entry's key.
 */
#include "decoder/block_verdict.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::HeaderBody;
using testing::TapBody;

// The type byte is set after the flag, then the body is rebuilt with TapBody from the bytes
// between flag and checksum, so the checksum follows the changed type. The result is 19 bytes
// long.
Bytes Header(uint16_t length, uint8_t type = 3) {
  Bytes header = HeaderBody("verdict   ", length);
  header[1] = type;
  return TapBody(0x00, Bytes(header.begin() + 1, header.end() - 1));
}

// The payload runs 3, 10, 17, ... (i*7+3, wrapping at 256). TapBody adds the flag and the
// checksum, so Data(300) is 302 bytes, the figure Facts(302) gives as announced.
Bytes Data(size_t payload, uint8_t flag = 0xFF) {
  Bytes bytes(payload);
  for (size_t i = 0; i < payload; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return TapBody(flag, bytes);
}

// A header whose checksum holds with zero bytes after it, as a reading that ran on gives it.
Bytes WithTrailingZeros(Bytes block, size_t zeros) {
  // Zero bytes leave the exclusive-or of the block unchanged, so the checksum still holds and only
  // the length (19 plus the zeros) tells against it.
  block.insert(block.end(), zeros, 0);
  return block;
}

// The right header read one bit late after its flag: its bytes shifted, the checksum mended.
Bytes SlippedHeader() {
  const Bytes right = Header(300);
  Bytes slipped{0x00};
  // Each byte takes its own low seven bits shifted up and the next byte's top bit. The loop stops
  // short of the checksum, so 17 bytes come out, and TapBody's new checksum brings the block back
  // to 19. The type 3 becomes 6 or 7.
  for (size_t i = 1; i + 1 < right.size(); ++i)
    slipped.push_back(static_cast<uint8_t>(right[i] << 1 | right[i + 1] >> 7));
  return TapBody(0x00, Bytes(slipped.begin() + 1, slipped.end()));
}

// A name with a colour code in it, and a name mostly of bytes that are not text.
Bytes Unprintable(Bytes header, size_t count = 1) {
  // Writes 0x83 into `count` name bytes from index 3 on, then rebuilds the checksum as Header
  // does. With a count of 6, most of the ten name bytes are no longer text.
  for (size_t i = 0; i < count; ++i) header[3 + i] = 0x83;
  return TapBody(0x00, Bytes(header.begin() + 1, header.end() - 1));
}

// Announced counts the flag and the checksum too. For example, Facts(30002) against a 24551-byte
// payload yields the doubt "30000 announced, 24551 read".
VerdictFacts Facts(std::optional<size_t> announced, bool later = false, bool agree = false,
                   bool follows = false) {
  return {.Announced = announced,
          .LaterReading = later,
          .ReadingsAgree = agree,
          .DataFollows = follows};
}

struct Case {
  const char* what;
  Bytes bytes;
  VerdictFacts facts;
  std::optional<BlockTimings> timings;
  std::string doubt;  // how the doubt begins; empty: none
};

TEST(BlockVerdict, DoubtsWhatNoRealTapeHolds) {
  // The second value sets header_pilot apart from rom. A flag 0 block must come with header_pilot
  // and a flag 255 block with rom, unless another case's facts excuse it. turbo_long shows that a
  // long pilot alone at other bit widths is no doubt.
  const BlockTimings rom{2168, 3223, 667, 735, 855, 1710};
  const BlockTimings header_pilot{2168, 8063, 667, 735, 855, 1710};
  const BlockTimings turbo_long{2168, 8063, 667, 735, 598, 1197};
  const BlockTimings nonsense{2168, 3223, 667, 12791, 855, 1710};
  const BlockTimings clicked{2168, 3223, 667, 2381, 855, 1710};
  // A 0.5x turbo block's waves read two at a time, and pilot tone read past a dip.
  const BlockTimings halved{1084, 3223, 333, 367, 855, 0};
  const BlockTimings pilot_tone{2168, 3223, 667, 735, 2160, 2170};
  const BlockTimings swapped{2168, 3223, 667, 735, 1710, 855};
  // Several cases give the same bytes different facts or timings, so each doubt is pinned to the
  // one thing that differs. For example, Bytes(40, 0xFF) is doubted with no header and passes once
  // a header announced 40.
  const Case cases[] = {
      {"a header", Header(300), {}, header_pilot, ""},
      {"a header with two zero bytes after it",
       WithTrailingZeros(Header(300), 2),
       {},
       header_pilot,
       "a header holds 19 bytes, this one 21"},
      {"a header of type 6",
       Header(300, 6),
       {},
       header_pilot,
       "a header of the unknown file type 6"},
      {"a header slipped by one bit", SlippedHeader(), {}, header_pilot, "a header of the unknown"},
      {"zeros from a 0 bit's waves", Bytes(40, 0), {}, header_pilot, ""},
      {"zeros from a 1 bit's waves", Bytes(752, 0), {}, halved, "nothing but 0x00 bytes"},
      {"zeros of no measured timing", Bytes(19, 0), {}, std::nullopt, "nothing but 0x00 bytes"},
      {"a headerless block saved with the header's flag", Data(300, 0), {}, header_pilot, ""},
      {"data of the length announced", Data(300), Facts(302), rom, ""},
      {"data shorter than announced", Data(24551), Facts(30002), rom,
       "length differs from its header: 30000 announced, 24551 read"},
      {"a headerless block after a header", TapBody(0x80, {1, 2, 3}), Facts(302), rom, ""},
      {"pilot tone read as 0xFF", Bytes(40, 0xFF), {}, pilot_tone, "nothing but 0xFF bytes"},
      {"an empty data block", Bytes(2, 0xFF), {}, rom, ""},
      {"0xFF bytes its header announced", Bytes(40, 0xFF), Facts(40), pilot_tone, ""},
      {"a sync pulse far longer than the pilot", Data(300), {}, nonsense, "implausible timings"},
      {"a sync pulse a click lengthened", Data(300), {}, clicked, ""},
      {"0 bits longer than 1 bits", Data(300), {}, swapped, "implausible timings"},
      {"a later reading alone", Data(300), Facts({}, true), rom, "read right only at a later try"},
      {"a later reading that agrees", Data(300), Facts({}, true, true), rom, ""},
      {"a later reading its header confirms", Data(300), Facts(302, true), rom, ""},
      {"a later-read header with a typed name", Header(300), Facts({}, true), header_pilot, ""},
      {"a header with a colour code in its name", Unprintable(Header(300)), {}, header_pilot, ""},
      {"a header whose name is not text",
       Unprintable(Header(300), 6),
       {},
       header_pilot,
       "a header whose name is not text"},
      {"the same, its data block after it", Unprintable(Header(300), 6),
       Facts({}, false, false, true), header_pilot, ""},
      {"a data block's flag after a header's pilot",
       Data(300),
       {},
       header_pilot,
       "a header's pilot before the flag 255"},
      {"a header's flag after a data block's pilot",
       Header(300),
       {},
       rom,
       "a data block's pilot before the flag 0"},
      {"a loader's long pilot at its own timings", Data(300), {}, turbo_long, ""},
  };
  // Each case gets a fresh entry carrying only its timings. std::nullopt stands for a block with
  // no measured timing at all.
  for (const Case& c : cases) {
    BlockEntry entry;
    entry.Timings = c.timings;
    const std::optional<std::string> doubt = DoubtOf(c.bytes, entry, c.facts);
    // An empty expected doubt demands none at all. Otherwise only the doubt's opening is matched,
    // and the text after that prefix is not checked.
    if (c.doubt.empty())
      EXPECT_FALSE(doubt) << c.what << ": " << doubt.value_or("");
    else
      EXPECT_TRUE(doubt && doubt->starts_with(c.doubt)) << c.what << ": " << doubt.value_or("");
  }
}

TEST(BlockVerdict, ReadingsAgreeWhenTheyDifferInAShortStretchOnly) {
  const Bytes first = Data(500);
  Bytes local = first;
  // Ten neighbouring bytes differ, a short stretch, which still counts as agreement.
  for (size_t i = 200; i < 210; ++i) local[i] ^= 0x10;
  Bytes spread = first;
  // Two one-bit differences 390 bytes apart are spread over the block, so the readings disagree
  // even though fewer bytes differ than in local.
  spread[10] ^= 1;
  spread[400] ^= 1;
  EXPECT_TRUE(ReadingsAgree(first, first));
  EXPECT_TRUE(ReadingsAgree(first, local));
  EXPECT_FALSE(ReadingsAgree(first, spread));
  // A reading one byte shorter never agrees, whatever its bytes.
  EXPECT_FALSE(ReadingsAgree(first, Bytes(first.begin(), first.end() - 1)));
}

class Blocks final : public BlockSource {
 public:
  std::map<std::string, Bytes> bytes;
  bool Exists(std::string_view key) const override { return bytes.contains(std::string(key)); }
  // Read goes through map::at, so every key the judged list names must be in the map.
  Result<Bytes> Read(std::string_view key) const override { return bytes.at(std::string(key)); }
};

// The check is preset, so a test sees only what the judge changes.
BlockEntry Spectrum(const std::string& key, BlockCheck check) {
  BlockEntry entry = MakeDataEntry(key, FamilyCode::Spectrum);
  entry.Check = check;
  return entry;
}

// The list's order carries the header's word to its data block, past silences, and only from
// a header judged right.
TEST(BlockVerdict, TheListCarriesAHeadersLengthToItsDataBlock) {
  Blocks blocks;
  blocks.bytes = {{"DTA0", Header(300)},
                  {"DTA2", Data(250)},
                  {"DTA3", Header(100)},
                  {"DTA4", Data(100)},
                  {"DTA5", WithTrailingZeros(Header(50), 4)},
                  {"DTA6", Data(60)}};
  BlockList list;
  list.Append(Spectrum("DTA0", BlockCheck::Ok));
  list.Append(MakeDecoderSilence(22050, 2));
  list.Append(Spectrum("DTA2", BlockCheck::Ok));
  list.Append(MakeDecoderSilence(22050, 4));
  list.Append(Spectrum("DTA3", BlockCheck::Ok));
  list.Append(Spectrum("DTA4", BlockCheck::Ok));
  list.Append(Spectrum("DTA5", BlockCheck::Ok));
  list.Append(Spectrum("DTA6", BlockCheck::Ok));
  // DTA2's 252 bytes carry a 250-byte payload against the 300 that DTA0 announced, with a silence
  // between them. DTA3 and DTA4 agree at 100.
  JudgeSpectrumBlocks(list, blocks);
  EXPECT_EQ(list.FindKey("DTA0")->Check, BlockCheck::Ok);
  EXPECT_EQ(list.FindKey("DTA2")->Check, BlockCheck::Bad);
  EXPECT_EQ(list.FindKey("DTA2")->Doubt, "length differs from its header: 300 announced, 250 read");
  EXPECT_EQ(list.FindKey("DTA3")->Check, BlockCheck::Ok);
  EXPECT_EQ(list.FindKey("DTA4")->Check, BlockCheck::Ok);
  // DTA5's checksum holds over its 23 bytes, yet the length alone turns it Bad.
  EXPECT_EQ(list.FindKey("DTA5")->Check, BlockCheck::Bad);
  // A doubted header announces nothing.
  EXPECT_EQ(list.FindKey("DTA6")->Check, BlockCheck::Ok);

  // A stretch with no block in it after a header was its data block: the next block is not.
  BlockList lost;
  lost.Append(Spectrum("DTA0", BlockCheck::Ok));
  BlockEntry unread = MakeDataEntry("DTA1", FamilyCode::Spectrum);
  // As a recording, this entry stands between the header and DTA2. It takes the header's announced
  // length, so DTA2 is judged without one.
  unread.Recording = true;
  lost.Append(unread);
  lost.Append(Spectrum("DTA2", BlockCheck::Ok));
  JudgeSpectrumBlocks(lost, blocks);
  // DTA2 stays Ok, though its 250 bytes differ from the 300 announced.
  EXPECT_EQ(lost.FindKey("DTA2")->Check, BlockCheck::Ok);
}

}  // namespace
}  // namespace morvandell
