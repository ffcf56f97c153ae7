// Lining up the takes' blocks and making each block from the takes that hold it.
#include "session/merge_takes.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "blocks/block_texts.h"
#include "decoder/block_recheck.h"
#include "decoder/spectrum_block.h"
#include "machines/spectrum_header.h"

namespace morvandell {
namespace {

constexpr int kBitsPerByte = 8;
// How sure a bit is when its take kept no sureness for it: as a clean bit (see BitSureness).
constexpr int kCleanBitSureness = 64;
// A bit under this sureness is one its take may have read the wrong way.
constexpr int kUnsureBelow = 26;

bool IsHeader(const BlockEntry& entry) {
  return entry.Name && entry.Name->starts_with(kSpectrumHeaderNamePrefix);
}

// One take's copy of a block.
struct Copy {
  int Take = 0;  // 1-based
  const BlockEntry* Entry = nullptr;
  std::vector<uint8_t> Bytes;
  bool Whole() const { return Entry->Check == BlockCheck::Ok && !Entry->Suspect; }
  int Sureness(size_t bit) const {
    return bit < Entry->BitSureness.size() ? Entry->BitSureness[bit] : kCleanBitSureness;
  }
  size_t UnsureBits() const {
    return static_cast<size_t>(std::count_if(Entry->BitSureness.begin(), Entry->BitSureness.end(),
                                             [](uint8_t s) { return s < kUnsureBelow; }));
  }
};

// The data blocks of a take that have bytes, in order.
Result<std::vector<Copy>> CopiesOf(const BlockList& list, const BlockSource& files, int take) {
  std::vector<Copy> copies;
  for (const BlockEntry& entry : list) {
    if (!entry.IsData() || !files.Exists(entry.Key)) continue;
    Result<std::vector<uint8_t>> bytes = files.Read(entry.Key);
    if (!bytes) return bytes.error();
    copies.push_back({take, &entry, std::move(bytes.value())});
  }
  return copies;
}

// Two takes' blocks are the same block when both are headers or both are not, and their
// lengths agree or differ by one byte (a bit lost or added in one take).
bool SameBlock(const Copy& a, const Copy& b) {
  const auto length = [](const Copy& c) { return static_cast<int64_t>(c.Bytes.size()); };
  return IsHeader(*a.Entry) == IsHeader(*b.Entry) && std::abs(length(a) - length(b)) <= 1;
}

// For each block of `other`, the index of the block of `base` it lines up with (-1: none):
// the longest run of same blocks in the same order.
std::vector<int> LineUp(const std::vector<Copy>& base, const std::vector<Copy>& other) {
  const size_t n = base.size();
  const size_t m = other.size();
  std::vector<std::vector<int>> longest(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      longest[i][j] = SameBlock(base[i], other[j]) ? longest[i + 1][j + 1] + 1
                                                   : std::max(longest[i + 1][j], longest[i][j + 1]);
  std::vector<int> match(m, -1);
  for (size_t i = 0, j = 0; i < n && j < m;) {
    if (SameBlock(base[i], other[j]) && longest[i][j] == longest[i + 1][j + 1] + 1) {
      match[j] = static_cast<int>(i);
      ++i;
      ++j;
    } else if (longest[i + 1][j] >= longest[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return match;
}

// A copy's bits, first bit of the flag byte first, with how sure its take was of each.
struct VoteBits {
  std::vector<uint8_t> Bits;
  std::vector<int> Sure;
};

VoteBits BitsOf(const Copy& copy) {
  VoteBits v;
  for (size_t byte = 0; byte < copy.Bytes.size(); ++byte)
    for (int b = 0; b < kBitsPerByte; ++b) {
      v.Bits.push_back((copy.Bytes[byte] >> (kBitsPerByte - 1 - b)) & 1);
      v.Sure.push_back(copy.Sureness(byte * kBitsPerByte + static_cast<size_t>(b)));
    }
  return v;
}

// `other` lined up bit for bit with `reference` when it lost or gained up to a byte's worth of
// bits at one place: the place and the count are those that leave the fewest bits disagreeing
// before it (unshifted) and after it (shifted). The bits it lacks are taken from the reference
// with no weight, so they do not count in the vote.
VoteBits Realigned(const VoteBits& other, const VoteBits& reference) {
  const auto size = static_cast<int64_t>(reference.Bits.size());
  const auto other_size = static_cast<int64_t>(other.Bits.size());
  if (other_size == size) return other;
  int64_t best_cost = INT64_MAX;
  int64_t best_split = 0;
  int64_t best_shift = 0;
  std::vector<int64_t> before(static_cast<size_t>(other_size) + 1, 0);
  for (int64_t i = 0; i < other_size; ++i)
    before[static_cast<size_t>(i + 1)] =
        before[static_cast<size_t>(i)] +
        (i < size && other.Bits[static_cast<size_t>(i)] != reference.Bits[static_cast<size_t>(i)]);
  for (int64_t shift = -kBitsPerByte; shift <= kBitsPerByte; ++shift) {
    if (shift == 0) continue;  // other[i] = reference[i + shift] after the split
    int64_t after = 0;
    for (int64_t split = other_size; split >= 0; --split) {
      if (split < other_size) {
        const int64_t j = split + shift;
        after += j < 0 || j >= size ||
                 other.Bits[static_cast<size_t>(split)] != reference.Bits[static_cast<size_t>(j)];
      }
      const int64_t cost = before[static_cast<size_t>(split)] + after;
      if (cost < best_cost) {
        best_cost = cost;
        best_split = split;
        best_shift = shift;
      }
    }
  }
  VoteBits aligned{reference.Bits, std::vector<int>(static_cast<size_t>(size), 0)};
  for (int64_t i = 0; i < other_size; ++i) {
    const int64_t j = i < best_split ? i : i + best_shift;
    if (j < 0 || j >= size) continue;
    aligned.Bits[static_cast<size_t>(j)] = other.Bits[static_cast<size_t>(i)];
    aligned.Sure[static_cast<size_t>(j)] = other.Sure[static_cast<size_t>(i)];
  }
  return aligned;
}

// Damage spreads beyond the bits it leaves unsure: each bit is worth no more than the least
// sure bit within `kDamageReach` of it in the same take.
constexpr size_t kDamageReach = 4;

void SpreadDoubt(VoteBits& voter) {
  std::vector<int> spread(voter.Sure.size());
  for (size_t i = 0; i < voter.Sure.size(); ++i) {
    const size_t first = i >= kDamageReach ? i - kDamageReach : 0;
    const size_t last = std::min(voter.Sure.size() - 1, i + kDamageReach);
    spread[i] = *std::min_element(voter.Sure.begin() + static_cast<std::ptrdiff_t>(first),
                                  voter.Sure.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  }
  voter.Sure = std::move(spread);
}

// The voters' bits, each weighed by its sureness; ties go to the first voter.
std::vector<uint8_t> Vote(const std::vector<VoteBits>& voters) {
  const size_t length = voters.front().Bits.size() / kBitsPerByte;
  std::vector<uint8_t> bytes(length, 0);
  for (size_t bit = 0; bit < length * kBitsPerByte; ++bit) {
    int score = 0;
    for (const VoteBits& voter : voters) score += (voter.Bits[bit] ? 1 : -1) * voter.Sure[bit];
    const bool one = score == 0 ? voters.front().Bits[bit] != 0 : score > 0;
    if (one) bytes[bit / kBitsPerByte] |= static_cast<uint8_t>(0x80u >> (bit % kBitsPerByte));
  }
  return bytes;
}

bool ChecksumHolds(const std::vector<uint8_t>& bytes, bool header) {
  return CheckStoredSpectrumBlock(bytes, header).Check == BlockCheck::Ok;
}

// What the copies of one block make of it: the entry and bytes the merged list keeps.
struct Outcome {
  BlockEntry Entry;
  std::vector<uint8_t> Bytes;
};

Outcome Decide(const std::vector<const Copy*>& copies, std::optional<size_t> announced,
               MergeReport& report) {
  const Copy& first = *copies.front();
  for (const Copy* copy : copies)
    if (copy->Whole()) {
      Outcome outcome{*copy->Entry, copy->Bytes};
      if (copy != &first) {
        outcome.Entry.MergedFrom = {copy->Take};
        ++report.Replaced;
      }
      return outcome;
    }
  // The reference is the surest copy of the length the header announced (or of any length when
  // none did); the others are lined up with it, a copy that lost or gained a bit too.
  const auto rank = [&](const Copy* copy) {
    const bool right_length = !announced || copy->Bytes.size() == *announced;
    return std::pair{!right_length, copy->UnsureBits()};
  };
  const Copy* best = copies.front();
  for (const Copy* copy : copies)
    if (rank(copy) < rank(best)) best = copy;
  std::vector<VoteBits> voters{BitsOf(*best)};
  std::vector<const Copy*> voted_copies{best};
  for (const Copy* copy : copies)
    if (copy != best && copy->Entry->Check != BlockCheck::None &&
        std::abs(static_cast<int64_t>(copy->Bytes.size()) -
                 static_cast<int64_t>(best->Bytes.size())) <= 1) {
      voters.push_back(Realigned(BitsOf(*copy), voters.front()));
      voted_copies.push_back(copy);
    }
  const bool length_known_right = !announced || best->Bytes.size() == *announced;
  if (voters.size() >= 2 && best->Entry->Check != BlockCheck::None && length_known_right) {
    for (VoteBits& voter : voters) SpreadDoubt(voter);
    std::vector<uint8_t> voted = Vote(voters);
    if (ChecksumHolds(voted, IsHeader(*best->Entry))) {
      Outcome outcome{*first.Entry, std::move(voted)};
      outcome.Entry.ByteCount = static_cast<int64_t>(outcome.Bytes.size());
      outcome.Entry.LastByteBits = best->Entry->LastByteBits;  // the bytes are as long as its
      RecheckBlock(outcome.Entry, outcome.Bytes);
      outcome.Entry.Suspect = false;
      outcome.Entry.RepairedWith.clear();
      outcome.Entry.RepairedBits.reset();
      outcome.Entry.LaterTry = false;
      outcome.Entry.BitSureness.clear();
      for (const Copy* copy : voted_copies) outcome.Entry.MergedFrom.push_back(copy->Take);
      std::sort(outcome.Entry.MergedFrom.begin(), outcome.Entry.MergedFrom.end());
      ++report.Voted;
      return outcome;
    }
  }
  if (best->Entry->Check == BlockCheck::Bad) ++report.StillBad;
  Outcome outcome{*best->Entry, best->Bytes};
  if (best != &first) outcome.Entry.MergedFrom = {best->Take};
  return outcome;
}

std::string NewKey(int64_t& next_number) { return "DTA" + std::to_string(next_number++); }

}  // namespace

Result<MergeReport> MergeTakes(BlockList& list, const BlockFolder& folder,
                               const std::vector<TakeBlocks>& others) {
  MergeReport report;
  Result<std::vector<Copy>> base = CopiesOf(list, folder, 1);
  if (!base) return base.error();
  // Per block of take 1, its copies in every take; and the blocks only later takes hold, each
  // after the block of take 1 it follows.
  std::vector<std::vector<const Copy*>> groups(base.value().size());
  for (size_t i = 0; i < groups.size(); ++i) groups[i].push_back(&base.value()[i]);
  std::vector<std::vector<Copy>> takes;
  takes.reserve(others.size());
  std::vector<std::pair<int, const Copy*>> added;  // (index of the take-1 block it follows, copy)
  for (size_t t = 0; t < others.size(); ++t) {
    Result<std::vector<Copy>> copies =
        CopiesOf(*others[t].List, *others[t].Files, static_cast<int>(t) + 2);
    if (!copies) return copies.error();
    takes.push_back(std::move(copies.value()));
    const std::vector<Copy>& take = takes.back();
    const std::vector<int> match = LineUp(base.value(), take);
    int after = -1;
    for (size_t j = 0; j < take.size(); ++j) {
      if (match[j] >= 0) {
        groups[static_cast<size_t>(match[j])].push_back(&take[j]);
        after = match[j];
        continue;
      }
      // Blocks only this take holds, unless an earlier take already added the same one.
      const bool known = std::any_of(added.begin(), added.end(), [&](const auto& a) {
        return a.first == after && SameBlock(*a.second, take[j]);
      });
      if (!known) added.emplace_back(after, &take[j]);
    }
  }

  int64_t next_number = 0;
  for (const BlockEntry& entry : list)
    if (entry.IsData()) next_number = std::max(next_number, BlockNumberOf(entry.Key) + 1);
  // Take 1's blocks first, in place; then the added ones, from the end so that positions hold.
  std::vector<std::string> keys;
  std::optional<size_t> announced;  // by the header just before
  for (size_t i = 0; i < groups.size(); ++i) {
    Outcome outcome = Decide(groups[i], announced, report);
    announced.reset();
    if (IsHeader(outcome.Entry) && outcome.Entry.Check == BlockCheck::Ok)
      if (const std::optional<SpectrumHeader> header = ReadSpectrumHeader(outcome.Bytes))
        announced = size_t{header->data_length} + 2;
    const std::string key = groups[i].front()->Entry->Key;
    keys.push_back(key);
    if (Status written = folder.Write(key, outcome.Bytes); !written) return written.error();
    outcome.Entry.Key = key;
    outcome.Entry.FirstSample = groups[i].front()->Entry->FirstSample;
    outcome.Entry.LastSample = groups[i].front()->Entry->LastSample;
    *list.FindKey(key) = std::move(outcome.Entry);
  }
  for (auto a = added.rbegin(); a != added.rend(); ++a) {
    BlockEntry entry = *a->second->Entry;
    entry.Key = NewKey(next_number);
    // Its samples are another recording's.
    entry.FirstSample = entry.LastSample = -1;
    entry.MergedFrom = {a->second->Take};
    if (Status written = folder.Write(entry.Key, a->second->Bytes); !written)
      return written.error();
    const size_t position =
        a->first < 0 ? 1 : list.PositionOf(keys[static_cast<size_t>(a->first)]) + 1;
    list.Insert(position, std::move(entry));
    ++report.Added;
  }
  return report;
}

}  // namespace morvandell
