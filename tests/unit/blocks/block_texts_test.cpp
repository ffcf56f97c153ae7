/*
 * Checks the six display columns of a list entry (type, codes, name, length, tag and check) for
 * each kind of entry: silences, undecoded and missing blocks, decoded blocks with a check,
 * recordings, a family type and a ZX81 program.
 */
#include "blocks/block_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvandell {
namespace {

BlockEntry Decoded(FamilyCode family, int64_t bytes, std::string name) {
  BlockEntry entry = MakeDataEntry("DTA0", family);
  entry.ByteCount = bytes;
  entry.Name = std::move(name);
  return entry;
}

TEST(BlockTexts, EveryColumnOfEveryKindOfEntry) {
  BlockEntry placeholder = MakeDataEntry("DTA0", FamilyCode::Spectrum);
  // A placeholder entry's type text says its block was not found.
  placeholder.Placeholder = true;
  BlockEntry header = Decoded(FamilyCode::Spectrum, 19, "Header of \"game\"");
  header.Check = BlockCheck::Ok;
  BlockEntry bad = Decoded(FamilyCode::Spectrum, 6914, "Spectrum data bloc.");
  bad.Check = BlockCheck::Bad;
  BlockEntry to7 = Decoded(FamilyCode::To7, 3, "To7/70 data file.");
  // A family type replaces the usual type text, without its colon.
  to7.FamilyType = "Datas";
  BlockEntry recording = MakeDataEntry("DTA0", FamilyCode::Spectrum);
  recording.Recording = true;
  recording.FirstSample = 1000;
  // The last sample is inclusive, so the span is 2 * 22050 + 6615 samples, shown as 2.3 s.
  recording.LastSample = 1000 + 2 * 22050 + 6615 - 1;  // 2.3 seconds

  const struct {
    const char* what;
    BlockEntry entry;
    std::vector<std::string> texts;  // type, codes, name, length, tag, check
  } cases[] = {
      {"measured silence", MakeDecoderSilence(22050, 1), {"Silence:", "1. s.", "", "", "1002", ""}},
      {"inserted silence", MakeUserSilence({}), {"Silence:", "3, s.", "", "", "3000", ""}},
      {"undecoded", MakeDataEntry("DTA0", FamilyCode::Raw), {"Datas:", "RAW", "---", "", "1", ""}},
      {"placeholder", placeholder, {"Datas bloc not found!", "RAW", "---", "", "0", ""}},
      {"header", header, {"Datas:", "RAW", "Header of \"game\"", "000019 b.", "0", "OK"}},
      {"bad data", bad, {"Datas:", "RAW", "Spectrum data bloc.", "006914 b.", "0", "BAD"}},
      {"recording", recording, {"Recording", "CSW", "---", "2.3 s.", "0", ""}},
      {"family type", to7, {"Datas", "RAW", "To7/70 data file.", "000003 b.", "2", ""}},
      {"ZX81 program",
       Decoded(FamilyCode::Zx81Program, 1, "AB.p"),
       {"ZX81 DATAs:", "P File", "AB.p", "1b", "5", ""}},
  };
  for (const auto& c : cases) {
    const BlockEntry& e = c.entry;
    // Byte counts show as six zero-padded digits and " b." (19 gives 000019 b.), except the ZX81
    // program's, which shows as 1b.
    EXPECT_EQ((std::vector<std::string>{TypeText(e), CodesText(e), NameText(e), LengthText(e),
                                        TagText(e), CheckText(e.Check)}),
              c.texts)
        << c.what;
  }
}

}  // namespace
}  // namespace morvandell
