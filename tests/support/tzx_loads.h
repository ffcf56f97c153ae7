// Whether a TZX image the program wrote loads elsewhere: fuse-emulator-utils' tzxlist lists it
// (exit 0, no block it does not know), tape2wav renders it, and morvandell-cli decodes the
// rendering to the data blocks the image holds, byte for byte. Tests that write a TZX call
// CheckTzxLoads on it, so a block no reader knows cannot slip into an image unnoticed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/shell.h"

namespace morvandell::tool_run {

// The little-endian number of `bytes` bytes at `at` of a TZX image.
inline size_t TzxNumber(const Bytes& tzx, size_t at, int bytes) {
  size_t value = 0;
  for (int b = bytes - 1; b >= 0; --b) value = value << 8 | tzx.at(at + b);
  return value;
}

// One block of a TZX image: its id, where it starts (its id byte) and its size with the id.
struct TzxBlock {
  int id;
  size_t at;
  size_t size;
};

// The blocks of a TZX image the program wrote (10, 11, 15, 18, 20 and 30 hex); an error names a
// block id the walk does not know.
inline ::testing::AssertionResult TzxBlocksOf(const Bytes& tzx, std::vector<TzxBlock>& blocks) {
  constexpr size_t kHeaderBytes = 10;
  if (tzx.size() < kHeaderBytes || std::string(tzx.begin(), tzx.begin() + 7) != "ZXTape!")
    return ::testing::AssertionFailure() << "not a TZX image";
  for (size_t at = kHeaderBytes; at < tzx.size();) {
    size_t size = 0;
    switch (const int id = tzx[at]) {
      case 0x10:
        size = 5 + TzxNumber(tzx, at + 3, 2);
        break;
      case 0x11:
        size = 19 + TzxNumber(tzx, at + 16, 3);
        break;
      case 0x15:
        size = 9 + TzxNumber(tzx, at + 6, 3);
        break;
      case 0x18:
        size = 5 + TzxNumber(tzx, at + 1, 4);
        break;
      case 0x20:
        size = 3;
        break;
      case 0x30:
        size = 2 + tzx.at(at + 1);
        break;
      default:
        return ::testing::AssertionFailure() << "block id " << id << " at byte " << at;
    }
    blocks.push_back({tzx[at], at, size});
    at += size;
  }
  return ::testing::AssertionSuccess();
}

// The bytes of the data blocks (10 and 11 hex) of a TZX image, in order.
inline ::testing::AssertionResult TzxDataBlocks(const Bytes& tzx, std::vector<Bytes>& data) {
  std::vector<TzxBlock> blocks;
  if (::testing::AssertionResult walked = TzxBlocksOf(tzx, blocks); !walked) return walked;
  for (const TzxBlock& block : blocks) {
    if (block.id != 0x10 && block.id != 0x11) continue;
    const size_t fields = block.id == 0x10 ? 5 : 19;
    data.emplace_back(tzx.begin() + static_cast<ptrdiff_t>(block.at + fields),
                      tzx.begin() + static_cast<ptrdiff_t>(block.at + block.size));
  }
  return ::testing::AssertionSuccess();
}

// Lists, renders (22050 Hz, the rate the decoder reads at) and decodes the TZX image `tzx`,
// its work files kept in `dir`.
inline ::testing::AssertionResult CheckTzxLoads(const std::string& tzx, const ScratchDir& dir) {
  const auto text = [](const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); };
  std::vector<Bytes> blocks;
  if (::testing::AssertionResult walked = TzxDataBlocks(ReadBytes(tzx), blocks); !walked)
    return walked << " in " << tzx;
  const std::string listing = dir / "tzx-loads.txt";
  if (Shell("tzxlist " + Quoted(tzx) + " >" + Quoted(listing) + " 2>&1") != 0)
    return ::testing::AssertionFailure() << "tzxlist refuses " << tzx << ":\n"
                                         << text(ReadBytes(listing));
  if (const std::string listed = text(ReadBytes(listing)); listed.find("nknown") != listed.npos)
    return ::testing::AssertionFailure() << "tzxlist does not know a block of " << tzx << ":\n"
                                         << listed;
  const std::string wav = dir / "tzx-loads.wav";
  if (Shell("tape2wav -r 22050 " + Quoted(tzx) + " " + Quoted(wav) + " >/dev/null 2>&1") != 0)
    return ::testing::AssertionFailure() << "tape2wav cannot render " << tzx;
  const std::string tap = dir / "tzx-loads.tap";
  std::filesystem::remove(tap);
  // A block whose checksum was BAD stays so: the exit status says so, the TAP is written.
  Shell(Quoted(MORVANDELL_CLI) + " decode " + Quoted(wav) + " -o " + Quoted(tap) +
        " >/dev/null 2>&1");
  std::vector<Bytes> decoded;
  const Bytes image = ReadBytes(tap);
  for (size_t at = 0; at + 2 <= image.size();) {
    const size_t length = image[at] | size_t{image[at + 1]} << 8;
    decoded.emplace_back(
        image.begin() + static_cast<ptrdiff_t>(at + 2),
        image.begin() + static_cast<ptrdiff_t>(std::min(at + 2 + length, image.size())));
    at += 2 + length;
  }
  if (decoded != blocks)
    return ::testing::AssertionFailure()
           << tzx << " holds " << blocks.size() << " data blocks; its rendering decodes to "
           << decoded.size() << ", not the same bytes";
  return ::testing::AssertionSuccess();
}

}  // namespace morvandell::tool_run
