// TZX images written by Make_TZX, read by fuse-emulator-utils: tzxlist must list every block
// as written, and tape2wav's rendering must decode back to the same blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/tzx_writer.h"
#include "common/atomic_file.h"
#include "tests/support/shell.h"
#include "tests/support/spectrum_signal.h"

namespace morvandell {
namespace {

using namespace tool_run;

// Byte i is (i * seed + i / 5) mod 256, so the same size and seed always give the same bytes; with
// seed 29, byte 5 is 145 + 1 = 146.
Bytes Payload(size_t size, unsigned seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * seed + i / 5) & 0xFF);
  return bytes;
}

// Reads the whole file into a string, byte for byte, with no newline translation.
std::string TextOf(const std::string& path) {
  const Bytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(TzxReader, ImagesListAndRenderAsWritten) {
  const ScratchDir dir;
  Result<BlockFolder> folder = BlockFolder::Create();
  ASSERT_TRUE(folder.ok()) << folder.error().message;
  // The listing checked below reports the header as 19 bytes and the data as 702, the 17 header
  // bytes or the 700 payload bytes plus a flag byte and a checksum.
  const std::vector<Bytes> bodies = {testing::HeaderBody("tzxreader ", 700),
                                     testing::TapBody(0xFF, Payload(700, 29))};
  BlockList list;
  list.Append(MakeDataEntry("DTA0", FamilyCode::Spectrum));
  list.Append(MakeDecoderSilence(22050, 2));  // 1002 ms
  list.Append(MakeDataEntry("DTA1", FamilyCode::Spectrum));
  // Append hands back the stored entry, so the pause is set on the entry in the list.
  BlockEntry& short_pause = list.Append(MakeUserSilence(list));
  short_pause.PauseMs = 250;
  // Each body is stored under the name its data entry carries, before Make_TZX reads the folder to
  // build the image.
  ASSERT_TRUE(folder.value().Write("DTA0", bodies[0]).ok());
  ASSERT_TRUE(folder.value().Write("DTA1", bodies[1]).ok());
  const std::string tzx = dir / "made.tzx";
  const Result<TapeImage> made = Make_TZX(list, folder.value());
  ASSERT_TRUE(made.ok()) << made.error().message;
  EXPECT_TRUE(made.value().warnings.empty());
  ASSERT_TRUE(WriteFileAtomically(tzx, made.value().bytes).ok());

  const std::string listing_path = dir / "listing.txt";
  ASSERT_EQ(Shell("tzxlist " + Quoted(tzx) + " >" + Quoted(listing_path)), 0);
  const std::string listing = TextOf(listing_path);
  // Each text is only searched for, so their order in the listing is not checked.
  for (const char* expected :
       {"Block type 0x30 (Comment)", "Comment: Created with  Morvandell.",
        "Block #1 =", "Block type 0x10 (Standard Speed Data)", "Block length: 19 bytes",
        "Bytes: \"tzxreader \" CODE", "Checksum: 0x", "(PASS)", "Pause length: 3000 ms",
        "Block #2 =", "Length: 1002 ms", "Block length: 702 bytes", "Length: 250 ms"}) {
    EXPECT_NE(listing.find(expected), std::string::npos) << expected << "\n" << listing;
  }
  // A listing with no block numbered 5 shows that Make_TZX wrote no blocks beyond those expected.
  EXPECT_EQ(listing.find("Block #5 ="), std::string::npos) << listing;
  EXPECT_EQ(listing.find("FAIL"), std::string::npos) << listing;

  const std::string wav = dir / "made.wav";
  ASSERT_EQ(Shell("tape2wav -r 22050 " + Quoted(tzx) + " " + Quoted(wav) + " >/dev/null"), 0);
  const std::string tap = dir / "decoded.tap";
  ASSERT_EQ(Shell(std::string(MORVANDELL_CLI) + " decode " + Quoted(wav) + " -o " + Quoted(tap) +
                  " >/dev/null"),
            0);
  // The TAP the decoder should write holds only the data bodies, each after its 16-bit
  // little-endian length: 702 is 0x02BE, written BE 02. The silences leave no trace in it.
  Bytes expected_tap;
  for (const Bytes& body : bodies) {
    expected_tap.push_back(static_cast<uint8_t>(body.size()));
    expected_tap.push_back(static_cast<uint8_t>(body.size() >> 8));
    expected_tap.insert(expected_tap.end(), body.begin(), body.end());
  }
  EXPECT_TRUE(ReadBytes(tap) == expected_tap) << "the rendering decodes to other blocks";
}

}  // namespace
}  // namespace morvandell
