// Chunked reading of libsndfile samples into one 8-bit, 22050 Hz channel.
#include "audio/sound_decoding.h"

#include <algorithm>
#include <span>

#include "audio/sample_conversion.h"
#include "audio/sample_store.h"

namespace morvandell {
namespace {

// Samples read per chunk, whatever the channel count: the read buffer stays a fixed size.
constexpr int64_t kChunkSamples = 1 << 15;

sf_count_t ReadFrames(SNDFILE* file, short* buffer, sf_count_t frames) {
  return sf_readf_short(file, buffer, frames);
}
sf_count_t ReadFrames(SNDFILE* file, int* buffer, sf_count_t frames) {
  return sf_readf_int(file, buffer, frames);
}
sf_count_t ReadFrames(SNDFILE* file, float* buffer, sf_count_t frames) {
  return sf_readf_float(file, buffer, frames);
}

// Reads the whole file as `Sample`s. Both channels of a stereo file are converted side by
// side, since which one is stronger is known only at the end; the other is then dropped.
template <class Sample, class Reduce>
DecodedSound Decode(SNDFILE* file, const SF_INFO& info, Reduce reduce) {
  const int channels = info.channels;
  const int64_t chunk_frames = std::max<int64_t>(1, kChunkSamples / channels);
  std::vector<Sample> buffer(static_cast<size_t>(chunk_frames * channels));
  std::vector<uint8_t> reduced(static_cast<size_t>(chunk_frames));
  std::vector<RateConverter> converters(static_cast<size_t>(channels),
                                        RateConverter(info.samplerate, info.frames));
  // Sum of squared distances from the centre line, per channel: the signal's strength.
  std::vector<uint64_t> power(static_cast<size_t>(channels), 0);

  for (int64_t done = 0; done < info.frames;) {
    const sf_count_t got =
        ReadFrames(file, buffer.data(), std::min(chunk_frames, info.frames - done));
    if (got <= 0) break;  // the file ends early: keep what was read
    done += got;
    for (int c = 0; c < channels; ++c) {
      uint64_t sum = 0;
      const Sample* in = buffer.data() + c;
      for (sf_count_t f = 0; f < got; ++f) {
        const uint8_t v = reduce(in[f * channels]);
        reduced[static_cast<size_t>(f)] = v;
        const int d = v - kSilenceLevel;
        sum += static_cast<uint64_t>(d * d);
      }
      power[static_cast<size_t>(c)] += sum;
      converters[static_cast<size_t>(c)].Push(
          std::span<const uint8_t>(reduced.data(), static_cast<size_t>(got)));
    }
  }

  const auto strongest = std::max_element(power.begin(), power.end()) - power.begin();
  DecodedSound sound;
  sound.channel = static_cast<int>(strongest);
  sound.samples = converters[static_cast<size_t>(strongest)].Finish();
  return sound;
}

}  // namespace

SampleFormat SampleFormatOf(int sf_format) {
  switch (sf_format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_DPCM_8:
      return {8, SampleEncoding::Short};
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_DPCM_16:
    case SF_FORMAT_DWVW_16:
      return {16, SampleEncoding::Short};
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_DWVW_24:
      return {24, SampleEncoding::Int};
    case SF_FORMAT_PCM_32:
      return {32, SampleEncoding::Int};
    case SF_FORMAT_FLOAT:
      return {32, SampleEncoding::Float};
    case SF_FORMAT_DOUBLE:
      return {64, SampleEncoding::Float};
    default:
      // Compressed encodings (Vorbis, Opus, ADPCM, ...) decode to about 16 bits of precision;
      // reading them as float keeps all of it.
      return {16, SampleEncoding::Float};
  }
}

DecodedSound DecodeSound(SNDFILE* file, const SF_INFO& info) {
  const SampleFormat format = SampleFormatOf(info.format);
  switch (format.encoding) {
    case SampleEncoding::Short: {
      const Reduce16Table table;
      return Decode<short>(file, info, [&table](short s) { return table(s); });
    }
    case SampleEncoding::Int: {
      // libsndfile returns integers left-justified in 32 bits.
      const int shift = 32 - format.bits;
      const int bits = format.bits;
      return Decode<int>(file, info,
                         [shift, bits](int s) { return ReduceInteger(s >> shift, bits); });
    }
    case SampleEncoding::Float:
      break;
  }
  return Decode<float>(file, info, [](float s) { return ReduceFloat(s); });
}

}  // namespace morvandell
