// Levels chosen by decoding. Hiss over the threshold can outnumber the bits of a short tape and
// make the likeliest pair of bands its own, so the likeliest pair is only the first guess.
#include "decoder/level_chooser.h"

#include <algorithm>
#include <span>
#include <vector>

#include "decoder/check_count.h"

namespace morvandell {
namespace {

constexpr size_t kMostPairsTried = 8;

Result<TriggerLevels> ChooseByDecoding(std::span<const TriggerLevels> candidates,
                                       const MeasuredRun& run, DecoderSettings settings,
                                       ConvertInputs decoding, bool choose_ignore) {
  if (candidates.empty())
    return Error{"cannot choose a trigger level: the pulse values do not form two bands"};
  decoding.Mode = ConvertMode::Decode;
  decoding.RepairBadBlocks = false;  // levels are judged by what they decode on their own
  const size_t pairs = std::min(candidates.size(), kMostPairsTried);
  TriggerLevels best = candidates.front();
  CheckCount best_count{-1, 0};
  BlockList list;
  const auto try_levels = [&](const TriggerLevels& levels) {
    decoding.TriggerLevel = levels.Slevel;
    if (choose_ignore) settings.IgnoreLevel = levels.IgnoreLevel;
    DecodeWithoutFiles(run, list, settings, decoding);
    const CheckCount count = CountChecks(list);
    if (!count.BetterThan(best_count)) return;
    best = levels;
    best_count = count;
  };
  for (size_t i = 0; i < pairs; ++i) try_levels(candidates[i]);
  const bool clean = best_count.Clean();
  if (choose_ignore && !clean)
    for (size_t i = 0; i < pairs; ++i)
      try_levels({candidates[i].Slevel, candidates[i].IgnoreLevel / 2});
  return best;
}

}  // namespace

Result<TriggerLevels> ChooseLevels(const MeasuredRun& run, const DecoderSettings& settings,
                                   const ConvertInputs& decoding, LevelsToChoose choose) {
  const std::vector<int32_t>& pulse_values = run.Pulses.PulseList;
  if (!choose.Trigger) return ChooseTriggerLevels(pulse_values);
  return ChooseByDecoding(TriggerLevelCandidates(pulse_values), run, settings, decoding,
                          choose.Ignore);
}

}  // namespace morvandell
