// Choosing the view of a block by its family and its header.
#include "viewer/view_choice.h"

#include <algorithm>

#include "viewer/spectrum_listing.h"
#include "viewer/spectrum_screen.h"
#include "viewer/zx81_listing.h"

namespace morvandell {
namespace {

// ShownBytes strips a Spectrum data block's flag and checksum and cuts it to its header's data
// length, so ChooseView and BasicListing read the same bytes. ChooseView decides by family first,
// then by header type, and only then by the size of the shown bytes.
constexpr uint8_t kFirstDataFlag = 0x80;  // headers carry 0x00
constexpr size_t kFlagAndChecksumBytes = 2;
constexpr uint16_t kScreenAddress = 16384;

bool IsArray(SpectrumFileType type) {
  return type == SpectrumFileType::NumberArray || type == SpectrumFileType::CharacterArray;
}

}  // namespace

std::span<const uint8_t> ShownBytes(const ViewSubject& subject) {
  const auto block = subject.block;
  // Headers (flag below 0x80), blocks under two bytes and other families are returned whole.
  if (subject.family != FamilyCode::Spectrum || block.size() < kFlagAndChecksumBytes ||
      block.front() < kFirstDataFlag)
    return block;
  // A 6914-byte block (flag, 6912 bytes, checksum) gives the 6912 bytes from offset 1 here.
  const auto data = block.subspan(1, block.size() - kFlagAndChecksumBytes);
  // The min keeps a header that claims more bytes than the block holds inside the block.
  return subject.header ? data.first(std::min<size_t>(data.size(), subject.header->data_length))
                        : data;
}

ViewKind ChooseView(const ViewSubject& subject) {
  if (subject.family == FamilyCode::Zx81Program) return ViewKind::Zx81Listing;
  const auto& header = subject.header;
  if (header && header->type == SpectrumFileType::Program) return ViewKind::SpectrumListing;
  if (header && IsArray(header->type)) return ViewKind::Text;
  if (header && header->type == SpectrumFileType::Code && header->parameter1 == kScreenAddress &&
      header->data_length == kSpectrumScreenBytes)
    return ViewKind::Screen;
  return ShownBytes(subject).size() == kSpectrumScreenBytes ? ViewKind::Screen : ViewKind::Text;
}

std::string BasicListing(const ViewSubject& subject) {
  if (subject.family == FamilyCode::Zx81Program) return Zx81Listing(subject.block);
  std::optional<size_t> program_length;
  if (subject.header && subject.header->type == SpectrumFileType::Program)
    program_length = subject.header->parameter2;
  return SpectrumListing(ShownBytes(subject), program_length);
}

}  // namespace morvandell
