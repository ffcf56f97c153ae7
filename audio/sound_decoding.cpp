// Chunked reading of libsndfile samples into one 8-bit, 22050 Hz channel.
#include "audio/sound_decoding.h"

#include <algorithm>

#include "audio/sample_conversion.h"

namespace morvandell {
namespace {

// Samples read per chunk, whatever the channel count: the read buffer stays a fixed size.
constexpr int64_t kChunkSamples = 1 << 15;
// Up to this many channels are converted in one reading of the file.
constexpr int kChannelsConvertedSideBySide = 2;

sf_count_t ReadFrames(SNDFILE* file, int16_t* buffer, sf_count_t frames) {
  return sf_readf_short(file, buffer, frames);
}
sf_count_t ReadFrames(SNDFILE* file, int32_t* buffer, sf_count_t frames) {
  return sf_readf_int(file, buffer, frames);
}
sf_count_t ReadFrames(SNDFILE* file, float* buffer, sf_count_t frames) {
  return sf_readf_float(file, buffer, frames);
}

// Adds each channel's squares of a chunk of `frames` interleaved frames to `power` (more than
// two channels; stereo sums them while converting).
template <class Sample, class Power>
void AddChunkSquares(const Sample* samples, sf_count_t frames, int channels, Power* power) {
  for (int c = 0; c < channels; ++c) {
    Power sum{0};
    for (sf_count_t f = 0; f < frames; ++f) sum += SampleSquare(samples[f * channels + c]);
    power[c] += sum;
  }
}

// Reads up to info.frames frames in chunks of `buffer`'s size and hands each chunk to `use`
// (its samples and frame count); stops early where the file ends.
template <class Sample, class Use>
void ForEachChunk(SNDFILE* file, const SF_INFO& info, std::vector<Sample>& buffer, Use use) {
  const int64_t chunk_frames = static_cast<int64_t>(buffer.size()) / info.channels;
  for (int64_t done = 0; done < info.frames;) {
    const sf_count_t got =
        ReadFrames(file, buffer.data(), std::min(chunk_frames, info.frames - done));
    if (got <= 0) break;  // the file ends early: keep what was read
    done += got;
    use(buffer.data(), got);
  }
}

// Reads the whole file as `Sample`s and keeps the channel with the stronger signal (larger
// RMS distance from the centre), which is known only at the end. Mono and stereo are read
// once, every channel converted side by side. More channels would each hold a whole store
// while they wait (a small file at a low rate can promise many stores' worth), so their
// power is measured in a first pass and only the strongest is converted in a second.
template <class Power>
int Strongest(const std::vector<Power>& power) {
  return static_cast<int>(std::max_element(power.begin(), power.end()) - power.begin());
}

// The two channels' average, rounded half up.
std::vector<uint8_t> Mixed(std::vector<uint8_t> left, const std::vector<uint8_t>& right) {
  const size_t n = std::min(left.size(), right.size());
  left.resize(n);
  for (size_t i = 0; i < n; ++i) left[i] = static_cast<uint8_t>((left[i] + right[i] + 1) / 2);
  return left;
}

template <class Sample, class Reduce>
Result<DecodedSound> Decode(SNDFILE* file, const SF_INFO& info, Reduce reduce, LoadBuffers& buffers,
                            ChannelChoice choice) {
  using Power = decltype(SampleSquare(Sample{}));
  const int channels = info.channels;
  const int64_t chunk_frames = std::max<int64_t>(1, kChunkSamples / channels);
  std::vector<Sample> buffer(static_cast<size_t>(chunk_frames * channels));
  std::vector<Power> power(static_cast<size_t>(channels), Power{0});

  if (channels > kChannelsConvertedSideBySide) {
    ForEachChunk(file, info, buffer, [&](const Sample* samples, sf_count_t frames) {
      AddChunkSquares(samples, frames, channels, power.data());
    });
    const int kept = Strongest(power);
    if (sf_seek(file, 0, SEEK_SET) != 0) return Error{"cannot read it again from the start"};
    RateConverter<Sample, Reduce> converter(info.samplerate, info.frames, reduce,
                                            std::move(buffers.kept));
    ForEachChunk(file, info, buffer, [&](const Sample* samples, sf_count_t frames) {
      converter.Push(samples + kept, frames, channels);
    });
    return DecodedSound{converter.Finish(), kept};
  }

  // Each converter reserves its whole output up front: growing it would copy it.
  std::vector<RateConverter<Sample, Reduce>> converters;
  converters.reserve(static_cast<size_t>(channels));
  converters.emplace_back(info.samplerate, info.frames, reduce, std::move(buffers.kept));
  if (channels == 2) converters.emplace_back(info.samplerate, info.frames, reduce);
  // A single channel is kept whatever its power.
  ForEachChunk(file, info, buffer, [&](const Sample* samples, sf_count_t frames) {
    if (channels == 2)
      PushStereo(converters[0], converters[1], samples, frames, power.data());
    else
      converters[0].Push(samples, frames, 1);
  });
  if (channels == 2 && choice == ChannelChoice::Mix)
    return DecodedSound{Mixed(converters[0].Finish(), converters[1].Finish()), kMixedChannels};
  const int kept = channels != 2 || choice == ChannelChoice::Stronger ? Strongest(power)
                   : choice == ChannelChoice::Left                    ? 0
                                                                      : 1;
  return DecodedSound{converters[static_cast<size_t>(kept)].Finish(), kept};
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

Result<DecodedSound> DecodeSound(SNDFILE* file, const SF_INFO& info, LoadBuffers& buffers,
                                 ChannelChoice choice) {
  const SampleFormat format = SampleFormatOf(info.format);
  switch (format.encoding) {
    case SampleEncoding::Short:
      return Decode<int16_t>(file, info, Reduce16Bit{}, buffers, choice);
    case SampleEncoding::Int:
      return Decode<int32_t>(file, info, ReduceWideInteger{format.bits}, buffers, choice);
    case SampleEncoding::Float:
      break;
  }
  return Decode<float>(file, info, ReduceFloatSample{}, buffers, choice);
}

}  // namespace morvandell
