/*
 * Exercises the block list commands: parsing a typed pause, changing and inserting silences,
 * inverting and saving block files, deleting entries and finding a preceding Spectrum header.
 * Entries sit in a BlockList addressed by 1-based positions, and their bytes sit in a BlockFolder
 * under the same keys. Tests that build tape images or read headers must therefore write the
 * folder file for each data key they append.
 */
#include "blocks/block_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "blocks/block_texts.h"
#include "blocks/tap_writer.h"
#include "blocks/tzx_writer.h"
#include "common/atomic_file.h"

namespace morvandell {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A failed Create is recorded through EXPECT together with its message; the helper still goes on
// to move the value out.
BlockFolder MakeFolder() {
  Result<BlockFolder> folder = BlockFolder::Create();
  EXPECT_TRUE(folder.ok()) << folder.error().message;
  return std::move(folder).value();
}

// Spectrum family is what makes ByteCommandsOffered accept the entry; the same key with
// FamilyCode::Raw is refused below.
BlockEntry Decoded(const char* key, const char* name) {
  BlockEntry entry = MakeDataEntry(key, FamilyCode::Spectrum);
  entry.Name = name;
  entry.ByteCount = 3;
  return entry;
}

std::vector<std::string> Keys(const BlockList& list) {
  std::vector<std::string> keys;
  for (const BlockEntry& entry : list) keys.push_back(entry.Key);
  return keys;
}

// Surrounding spaces are trimmed, but signs, fractions, exponents, empty text and values past
// 65535 (including ones too long for int64_t) are all refused with the same kPauseAllowed message.
TEST(PauseAnswer, OnlyAPlainWholeNumberUpTo65535IsTaken) {
  const struct {
    const char* answer;
    int64_t pause;  // -1: refused
  } cases[] = {
      {"2500", 2500}, {"65535", 65535},
      {"0", 0},       {" 7 ", 7},
      {"65536", -1},  {"abc", -1},
      {"-5", -1},     {"2.5x", -1},
      {"2.5", -1},    {"+3", -1},
      {"", -1},       {"  ", -1},
      {"1e3", -1},    {"99999999999999999999999", -1},
  };
  for (const auto& c : cases) {
    const Result<int64_t> pause = ParsePauseAnswer(c.answer);
    if (c.pause < 0) {
      ASSERT_FALSE(pause.ok()) << c.answer;
      EXPECT_EQ(pause.error().message, kPauseAllowed);
    } else {
      ASSERT_TRUE(pause.ok()) << c.answer;
      EXPECT_EQ(pause.value(), c.pause) << c.answer;
    }
  }
}

// After two appends the silence is at position 2 and the data entry at 1, so positions count from
// 1.
TEST(SetPause, ChangesTheSilenceAndItsShownLengthOnly) {
  BlockList list;
  list.Append(Decoded("DTA0", "a"));
  list.Append(MakeUserSilence(list));
  // 2500 ms shows as "2.5 s." in the codes column and as the plain number in the tag column.
  SetPause(list, 2, 2500);
  EXPECT_EQ(list.At(2)->PauseMs, 2500);
  EXPECT_EQ(CodesText(*list.At(2)), "2.5 s.");
  EXPECT_EQ(TagText(*list.At(2)), "2500");

  // On a data entry the call changes nothing and the tag stays "0"; past the end it adds no entry.
  SetPause(list, 1, 700);  // a data entry has no pause
  EXPECT_EQ(TagText(*list.At(1)), "0");
  SetPause(list, 9, 700);  // nothing there
  EXPECT_EQ(list.size(), 2u);
}

TEST(AddSilence, TakesTheNextKeyAndGoesBeforeOrRightAfterTheEntry) {
  BlockList list;
  list.Append(Decoded("DTA0", "a"));
  list.Append(MakeDecoderSilence(22050, 2));
  list.Append(Decoded("DTA1", "b"));
  list.Append(MakeDecoderSilence(22050, 7));

  // The new key is one past the highest SIL number (7, so SIL8), placed at position 4 right after
  // entry 3. The second call puts SIL9 at 4 and pushes SIL8 to 5, which gives the order checked
  // next.
  EXPECT_EQ(AddSilenceAfter(list, 3), 4u);
  EXPECT_EQ(AddSilenceAfter(list, 3), 4u);
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"DTA0", "SIL2", "DTA1", "SIL9", "SIL8", "SIL7"}));
  // A newly added silence defaults to 3000 ms, shown as "3, s.".
  EXPECT_EQ(CodesText(*list.At(4)), "3, s.");
  EXPECT_EQ(list.At(4)->PauseMs, 3000);

  // Inserting before position 1 returns 1 and moves DTA0 to 2. SIL10 follows SIL9, the highest
  // number now in the list.
  EXPECT_EQ(AddSilenceBefore(list, 1), 1u);
  EXPECT_EQ(list.At(1)->Key, "SIL10");
  EXPECT_EQ(list.At(2)->Key, "DTA0");
  // An out-of-range position returns 0 and leaves the list at its 7 entries.
  EXPECT_EQ(AddSilenceAfter(list, 99), 0u);
  EXPECT_EQ(list.size(), 7u);
}

TEST(ByteCommands, OfferedOnlyForDecodedDataEntries) {
  BlockList list;
  EXPECT_FALSE(ByteCommandsOffered(MakeUserSilence(list)));
  EXPECT_FALSE(ByteCommandsOffered(MakeDataEntry("DTA0", FamilyCode::Raw)));
  EXPECT_TRUE(ByteCommandsOffered(Decoded("DTA0", "Raw data bloc.")));
}

TEST(InvertBlockBits, InvertingTwiceRestoresTheFile) {
  const BlockFolder folder = MakeFolder();
  const Bytes bytes{0x00, 0x0F, 0xA5, 0xFF};
  ASSERT_TRUE(folder.Write("DTA3", bytes).ok());
  ASSERT_TRUE(InvertBlockBits(folder, "DTA3").ok());
  EXPECT_EQ(folder.Read("DTA3").value(), (Bytes{0xFF, 0xF0, 0x5A, 0x00}));
  ASSERT_TRUE(InvertBlockBits(folder, "DTA3").ok());
  EXPECT_EQ(folder.Read("DTA3").value(), bytes);

  // A last byte the tape plays 3 bits of keeps its 5 other bits 0.
  ASSERT_TRUE(folder.Write("DTA5", Bytes{0x0F, 0xA0}).ok());
  // With 3 played bits, only the top 3 bits of the last byte flip: 0xA0 is 101 00000, which
  // becomes 010 00000 = 0x40, while the first byte flips whole.
  ASSERT_TRUE(InvertBlockBits(folder, "DTA5", 3).ok());
  EXPECT_EQ(folder.Read("DTA5").value(), (Bytes{0xF0, 0x40}));
  ASSERT_TRUE(InvertBlockBits(folder, "DTA5", 3).ok());
  EXPECT_EQ(folder.Read("DTA5").value(), (Bytes{0x0F, 0xA0}));

  const Status missing = InvertBlockBits(folder, "DTA4");
  ASSERT_FALSE(missing.ok());
  // The error names the block file derived from the key, Block4.bin for DTA4.
  EXPECT_NE(missing.error().message.find("Block4.bin"), std::string::npos);
}

TEST(SaveBlockAs, CopiesTheBytesOrNamesTheFileThatFailed) {
  const BlockFolder folder = MakeFolder();
  const Bytes bytes{0x76, 0x00, 0x2D, 0x80};
  ASSERT_TRUE(folder.Write("DTA1", bytes).ok());
  const fs::path target = fs::path(folder.Path()) / "prog.p";
  ASSERT_TRUE(WriteFileAtomically(target.string(), Bytes{1, 2}).ok());
  // The target already holds other bytes, which the save replaces whole.
  ASSERT_TRUE(SaveBlockAs(folder, "DTA1", target.string()).ok());
  EXPECT_EQ(ReadWholeFile(target.string()).value(), bytes);

  // A folder that cannot exist: the path runs through a regular file.
  const std::string blocked = (target / "out.bin").string();
  const Status failed = SaveBlockAs(folder, "DTA1", blocked);
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().message.find(blocked), std::string::npos);
  // The failed save left the regular file on its path as it was.
  EXPECT_EQ(ReadWholeFile(target.string()).value(), bytes);
}

TEST(DeleteEntry, LeavesTheBlockOutOfImagesButKeepsItsFile) {
  const BlockFolder folder = MakeFolder();
  BlockList list;
  list.Append(Decoded("DTA0", "a"));
  list.Append(MakeDecoderSilence(22050, 2));
  list.Append(Decoded("DTA1", "b"));
  ASSERT_TRUE(folder.Write("DTA0", Bytes{0x00, 0x01, 0x01}).ok());
  ASSERT_TRUE(folder.Write("DTA1", Bytes{0xFF, 0x02, 0x03, 0x01}).ok());
  // Position 3 is DTA1, whose file stays in the folder.
  list.Remove(3);

  const Result<TapeImage> tap = Make_TAP(list, folder);
  ASSERT_TRUE(tap.ok());
  // The TAP image holds only DTA0: its 2-byte little-endian length 3, then its bytes. The silence
  // adds nothing here.
  EXPECT_EQ(tap.value().bytes, (Bytes{0x03, 0x00, 0x00, 0x01, 0x01}));
  const Result<TapeImage> tzx = Make_TZX(list, folder);
  ASSERT_TRUE(tzx.ok());
  const Bytes& image = tzx.value().bytes;
  const Bytes deleted_body{0xFF, 0x02, 0x03};
  EXPECT_EQ(std::search(image.begin(), image.end(), deleted_body.begin(), deleted_body.end()),
            image.end());
  // Removing an entry from the list leaves its block file in the folder.
  EXPECT_TRUE(folder.Exists("DTA1"));
}

TEST(HeaderBefore, IsTheNearestDataEntryWhenItIsAHeader) {
  const BlockFolder folder = MakeFolder();
  const Bytes header{0x00, 0x03, 's',  'c',  'r',  'e',  'e',  'n',  ' ', ' ',
                     ' ',  ' ',  0x00, 0x1B, 0x00, 0x40, 0x00, 0x80, 0x00};
  ASSERT_TRUE(folder.Write("DTA0", header).ok());
  ASSERT_TRUE(folder.Write("DTA1", Bytes(6914, 0xFF)).ok());
  BlockList list;
  list.Append(Decoded("DTA0", "h"));
  list.Append(MakeDecoderSilence(22050, 2));
  list.Append(Decoded("DTA1", "d"));
  list.Append(Decoded("DTA2", "e"));

  // For position 3 (DTA1) the search skips the silence at 2 and parses DTA0's file, whose header
  // gives Code and 6912 bytes.
  const std::optional<SpectrumHeader> found = HeaderBefore(list, 3, folder);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->type, SpectrumFileType::Code);
  EXPECT_EQ(found->data_length, 6912);
  // The nearest data entry before DTA2 is DTA1, which is not a header, so the search stops there
  // instead of reaching DTA0. Positions 1 and 0 have nothing before them.
  EXPECT_FALSE(HeaderBefore(list, 4, folder).has_value());  // DTA1 is no header
  EXPECT_FALSE(HeaderBefore(list, 1, folder).has_value());
  EXPECT_FALSE(HeaderBefore(list, 0, folder).has_value());
}

}  // namespace
}  // namespace morvandell
