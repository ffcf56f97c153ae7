// The tone as a headerless RAW file, replaced whole and atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tonemaker {

inline constexpr char kToneFileName[] = "Sin_22K_8bits_unsigned.raw";

// Replaces `file` with exactly `bytes`: they go to a temporary file in the same folder, which
// is renamed over the target, so an older longer file leaves no tail and a failed write leaves
// the old file untouched and nothing else behind. Returns the reason, naming the file, when
// the file could not be written.
std::optional<std::string> ReplaceFile(const std::filesystem::path& file,
                                       std::span<const uint8_t> bytes);

}  // namespace tonemaker
