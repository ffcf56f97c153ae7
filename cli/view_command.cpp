// morvandell-cli view: shows a block file as the viewer window does: its text, a BASIC listing,
// or a screen written as a PNG picture.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/argument_walk.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/terminal_text.h"
#include "common/atomic_file.h"
#include "decoder/tape_families.h"
#include "viewer/png_file.h"
#include "viewer/spectrum_screen.h"
#include "viewer/view_choice.h"
#include "viewer/viewer_text.h"

namespace morvandell::cli {
namespace {

constexpr const char* kViewUsage =
    "usage: morvandell-cli view BLOCKFILE [options]\n"
    "  (no option)         print the viewer text of the block\n"
    "  --basic             print the block as a BASIC listing\n"
    "  --screen OUT.png    write the block as a Spectrum screen picture\n"
    "  --auto              show the block as the viewer first does: a listing for a program,\n"
    "                      the picture for a screen (needs --screen), the text otherwise\n"
    "  --family NAME       the family the block was decoded as: spectrum (default), raw, to7,\n"
    "                      cpc, zxlr8, 5bips, basicode, zx81, zx81-pause\n"
    "  --header FILE       the Spectrum header block that came right before the block\n";

// A Spectrum block: the flag byte, up to 65535 bytes of data and the checksum.
constexpr size_t kLongestTapeBlockBytes = 1 + 65535 + 1;

struct ViewOptions {
  std::string block;
  std::string family = "spectrum";
  std::string header;
  std::string screen;
  bool basic = false;
  bool automatic = false;
  bool help = false;
};

Result<ViewOptions> ParseViewOptions(const std::vector<std::string>& args) {
  ViewOptions options;
  const ArgumentHandlers handlers{
      [&](const std::string& flag) {
        bool& set = flag == "--basic" ? options.basic : options.automatic;
        if (flag != "--basic" && flag != "--auto") return false;
        set = true;
        return true;
      },
      [](const std::string& option) {
        return option == "--family" || option == "--header" || option == "--screen";
      },
      [&](const std::string& option, const std::string& value) {
        if (value.empty()) return Status(Error{"an empty name for " + option});
        std::string& named = option == "--family"   ? options.family
                             : option == "--header" ? options.header
                                                    : options.screen;
        named = value;
        return Status{};
      }};
  std::vector<std::string> blocks;
  if (const Status walked = WalkArguments(args, handlers, blocks, options.help); !walked)
    return walked.error();
  if (blocks.size() > 1)
    return Error{"more than one block file: '" + blocks[0] + "' and '" + blocks[1] + "'"};
  if (!blocks.empty()) options.block = blocks.front();
  if (options.block.empty() && !options.help) return Error{"no block file"};
  if (options.basic && options.automatic) return Error{"--basic and --auto exclude each other"};
  return options;
}

// The family a decode --family name gives its blocks; the ZX81 program decoders give code 5.
std::optional<FamilyCode> FamilyOfName(const std::string& name) {
  if (name == "zx81" || name == "zx81-pause") return FamilyCode::Zx81Program;
  const TapeFamily* family = FindFamilyByName(name);
  if (!family) return std::nullopt;
  return static_cast<FamilyCode>(family->Code);
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n", TerminalSafe(message).c_str());
  return status;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "morvandell-cli: %s\n%s", TerminalSafe(message).c_str(), kViewUsage);
  return kExitUsage;
}

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (!text.empty() && text.back() != '\n') std::fputc('\n', stdout);
}

// The part of a block file a view shows: the text shows up to kViewerWholeLimit bytes (reading
// that many tells whether it is cut); a listing or picture reads a whole tape block, and a file
// longer than the longest one is refused rather than read without end.
Result<std::vector<uint8_t>> ReadShownPart(const std::string& path, bool text_only) {
  if (text_only) return ReadFileStart(path, kViewerWholeLimit);
  Result<std::vector<uint8_t>> bytes = ReadFileStart(path, kLongestTapeBlockBytes + 1);
  if (bytes && bytes.value().size() > kLongestTapeBlockBytes)
    return Error{"'" + path + "' is longer than any tape block (" +
                 std::to_string(kLongestTapeBlockBytes) +
                 " bytes): only the text view, without options, shows its start"};
  return bytes;
}

int WriteScreen(const ViewSubject& subject, const std::string& path) {
  const InterruptDeferral finish_writing;  // a write cut short would leave its temporary file
  const Status written = WritePng(path, SpectrumScreenPicture(ShownBytes(subject)));
  return written ? kExitOk : Fail(kExitWriteFailed, written.error().message);
}

// What the viewer opens with: the picture of a screen (written to `screen_path`), the listing
// of a program, the text of anything else.
int ShowChosenView(const ViewSubject& subject, const std::string& screen_path) {
  switch (ChooseView(subject)) {
    case ViewKind::Screen:
      if (screen_path.empty())
        return UsageError("the block is a screen: give --screen OUT.png to write it");
      return WriteScreen(subject, screen_path);
    case ViewKind::SpectrumListing:
    case ViewKind::Zx81Listing:
      Print(BasicListing(subject));
      return kExitOk;
    case ViewKind::Text:
      break;
  }
  Print(ViewerText(subject.block, static_cast<int64_t>(subject.family)));
  return kExitOk;
}

}  // namespace

int RunView(const std::vector<std::string>& args) {
  const Result<ViewOptions> parsed = ParseViewOptions(args);
  if (!parsed) return UsageError(parsed.error().message);
  const ViewOptions& options = parsed.value();
  if (options.help) {
    std::fputs(kViewUsage, stdout);
    return kExitOk;
  }
  const std::optional<FamilyCode> family = FamilyOfName(options.family);
  if (!family) return UsageError("unknown family " + options.family);

  const bool text_only = !options.basic && !options.automatic && options.screen.empty();
  const Result<std::vector<uint8_t>> block = ReadShownPart(options.block, text_only);
  if (!block) return Fail(kExitUnreadableInput, block.error().message);
  ViewSubject subject{block.value(), *family, std::nullopt};
  if (!options.header.empty()) {
    // One byte past a header block's length, so that a longer file is told from a header.
    const Result<std::vector<uint8_t>> header =
        ReadFileStart(options.header, kSpectrumHeaderBlockBytes + 1);
    if (!header) return Fail(kExitUnreadableInput, header.error().message);
    subject.header = ReadSpectrumHeader(header.value());
    if (!subject.header)
      return Fail(kExitUnreadableInput, options.header + " is not a Spectrum header block");
  }

  if (options.automatic) return ShowChosenView(subject, options.screen);
  if (options.basic)
    Print(BasicListing(subject));
  else if (options.screen.empty())
    Print(ViewerText(subject.block, static_cast<int64_t>(subject.family)));
  if (!options.screen.empty()) return WriteScreen(subject, options.screen);
  return kExitOk;
}

}  // namespace morvandell::cli
