// morvandell-cli view: shows a block file as the viewer window does: its text, a BASIC listing,
// or a screen written as a PNG picture.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "cli/interrupt.h"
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

// An empty `header` or `screen` means the option was not given.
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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // --help does not stop the scan, so an error later in the arguments is still reported.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--basic") {
      options.basic = true;
    } else if (arg == "--auto") {
      options.automatic = true;
    } else if (arg == "--family" || arg == "--header" || arg == "--screen") {
      if (i + 1 >= args.size()) return Error{"option " + arg + " needs a value"};
      // The reference picks the field the option fills; a repeated option keeps its last value.
      std::string& value = arg == "--family"   ? options.family
                           : arg == "--header" ? options.header
                                               : options.screen;
      value = args[++i];
    } else if (arg.size() > 1 && arg.front() == '-') {
      return Error{"unknown option " + arg};
    } else if (options.block.empty()) {
      options.block = arg;
    } else {
      return Error{"more than one block file: '" + options.block + "' and '" + arg + "'"};
    }
  }
  // With --help no block file is needed.
  if (options.block.empty() && !options.help) return Error{"no block file"};
  // --screen may go with --basic or with no view option; only --basic and --auto are refused
  // together.
  if (options.basic && options.automatic) return Error{"--basic and --auto exclude each other"};
  return options;
}

// The family a decode --family name gives its blocks; the ZX81 program decoders give code 5.
std::optional<FamilyCode> FamilyOfName(const std::string& name) {
  // The ZX81 names are checked before the family table, since they give code 5 rather than a table
  // family's own code; an unknown name gives no value and RunView reports a usage error.
  if (name == "zx81" || name == "zx81-pause") return FamilyCode::Zx81Program;
  const TapeFamily* family = FindFamilyByName(name);
  if (!family) return std::nullopt;
  return static_cast<FamilyCode>(family->Code);
}

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Empty text prints nothing; otherwise a missing final newline is added so the shell prompt
  // starts on a line of its own.
  if (!text.empty() && text.back() != '\n') std::fputc('\n', stdout);
}

int WriteScreen(const ViewSubject& subject, const std::string& path) {
  const InterruptDeferral finish_writing;  // a write cut short would leave its temporary file
  // The picture is drawn from the bytes the subject shows and written as PNG; a failed write exits
  // with kExitWriteFailed and the system's message.
  const Status written = WritePng(path, SpectrumScreenPicture(ShownBytes(subject)));
  return written ? kExitOk : Fail(kExitWriteFailed, written.error().message);
}

// What the viewer opens with: the picture of a screen (written to `screen_path`), the listing
// of a program, the text of anything else.
int ShowChosenView(const ViewSubject& subject, const std::string& screen_path) {
  // Both listing kinds go through BasicListing, which works out the dialect from the subject; a
  // screen needs a path and is otherwise a usage error rather than falling back to text.
  switch (ChooseView(subject)) {
    case ViewKind::Screen:
      if (screen_path.empty())
        return UsageError("the block is a screen: give --screen OUT.png to write it", kViewUsage);
      return WriteScreen(subject, screen_path);
    case ViewKind::SpectrumListing:
    case ViewKind::Zx81Listing:
      Print(BasicListing(subject));
      return kExitOk;
    case ViewKind::Text:
      break;
  }
  // Reached only for ViewKind::Text, which falls out of the switch.
  Print(ViewerText(subject.block, static_cast<int64_t>(subject.family)));
  return kExitOk;
}

}  // namespace

int RunView(const std::vector<std::string>& args) {
  const Result<ViewOptions> parsed = ParseViewOptions(args);
  // Help and parse errors end the run here with their own status.
  if (const std::optional<int> done = ParsedOrDone(parsed, kViewUsage)) return *done;
  const ViewOptions& options = parsed.value();
  const std::optional<FamilyCode> family = FamilyOfName(options.family);
  if (!family) return UsageError("unknown family " + options.family, kViewUsage);

  const Result<std::vector<uint8_t>> block = ReadWholeFile(options.block);
  if (!block) return Fail(kExitUnreadableInput, block.error().message);
  // The block starts without a header; one is added only when --header names a file.
  ViewSubject subject{block.value(), *family, std::nullopt};
  if (!options.header.empty()) {
    const Result<std::vector<uint8_t>> header = ReadWholeFile(options.header);
    if (!header) return Fail(kExitUnreadableInput, header.error().message);
    // A header file that reads but does not parse as a Spectrum header is reported as unreadable
    // input, not ignored.
    subject.header = ReadSpectrumHeader(header.value());
    if (!subject.header)
      return Fail(kExitUnreadableInput, options.header + " is not a Spectrum header block");
  }

  // --auto takes precedence, and --screen is then used only if the chosen view is a screen.
  if (options.automatic) return ShowChosenView(subject, options.screen);
  // With --screen alone no text is printed and only the picture is written; with --basic and
  // --screen the listing is printed and the picture written too.
  if (options.basic)
    Print(BasicListing(subject));
  else if (options.screen.empty())
    Print(ViewerText(subject.block, static_cast<int64_t>(subject.family)));
  if (!options.screen.empty()) return WriteScreen(subject, options.screen);
  return kExitOk;
}

}  // namespace morvandell::cli
