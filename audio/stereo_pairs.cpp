// SSE2 form of the pair rule for 16-bit stereo: a window is two frames, its value the larger
// sample when the first is at or above 128 (128.5 once reduced), else the smaller, then reduced
// to 8 bits as Reduce16 does.
#include "audio/stereo_pairs.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace morvandell {

#ifdef __SSE2__
namespace {

constexpr int64_t kPairsPerStep = 16;

// The first and the second frame of four windows: `a` and `b` hold 4 frames each (a frame is one
// 32-bit lane, left sample low).
void FirstAndSecond(__m128i a, __m128i b, __m128i& first, __m128i& second) {
  const __m128 af = _mm_castsi128_ps(a);
  const __m128 bf = _mm_castsi128_ps(b);
  first = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(2, 0, 2, 0)));
  second = _mm_castps_si128(_mm_shuffle_ps(af, bf, _MM_SHUFFLE(3, 1, 3, 1)));
}

// The reduced values of windows of two samples, `first` and `second` lane by lane.
__m128i WindowValues(__m128i first, __m128i second) {
  const __m128i high = _mm_max_epi16(first, second);
  const __m128i low = _mm_min_epi16(first, second);
  const __m128i rising = _mm_cmpgt_epi16(first, _mm_set1_epi16(127));
  const __m128i value = _mm_or_si128(_mm_and_si128(rising, high), _mm_andnot_si128(rising, low));
  // Reduce16: (S + 128, less one when S is negative) / 256 + 128, at most 255. With S as an
  // offset-binary unsigned U = S + 32768 this is (U + 127 or 128) / 256, the sum saturated.
  const __m128i offset = _mm_xor_si128(value, _mm_set1_epi16(static_cast<int16_t>(0x8000)));
  const __m128i add = _mm_add_epi16(_mm_set1_epi16(128), _mm_srai_epi16(value, 15));
  return _mm_srli_epi16(_mm_adds_epu16(offset, add), 8);
}

// Four windows of `a` and `b` (see FirstAndSecond). Returns their reduced values, left and
// right, in 16-bit lanes, and adds the squares: the left channel's to the low 64-bit lane of
// `squares`, the right channel's to the high one.
__m128i FourWindows(__m128i a, __m128i b, __m128i& squares) {
  __m128i first, second;
  FirstAndSecond(a, b, first, second);
  // Both samples of a window side by side, so that one multiply-add squares and sums them: the
  // 32-bit lanes alternate left and right windows.
  const __m128i low_windows = _mm_unpacklo_epi16(first, second);
  const __m128i high_windows = _mm_unpackhi_epi16(first, second);
  const __m128i low_pairs = _mm_madd_epi16(low_windows, low_windows);
  const __m128i high_pairs = _mm_madd_epi16(high_windows, high_windows);
  // Each lane is at most 2^31, unsigned: widened to 64 bits (left, right) before it is summed.
  const __m128i zero = _mm_setzero_si128();
  squares = _mm_add_epi64(squares, _mm_unpacklo_epi32(low_pairs, zero));
  squares = _mm_add_epi64(squares, _mm_unpackhi_epi32(low_pairs, zero));
  squares = _mm_add_epi64(squares, _mm_unpacklo_epi32(high_pairs, zero));
  squares = _mm_add_epi64(squares, _mm_unpackhi_epi32(high_pairs, zero));
  return WindowValues(first, second);
}

// The left values (low 16 bits of each lane) and right values (high) of two results of
// FourWindows, each as 8 16-bit lanes.
void SplitChannels(__m128i a, __m128i b, __m128i& left, __m128i& right) {
  const __m128i low_half = _mm_set1_epi32(0x0000FFFF);
  left = _mm_packs_epi32(_mm_and_si128(a, low_half), _mm_and_si128(b, low_half));
  right = _mm_packs_epi32(_mm_srli_epi32(a, 16), _mm_srli_epi32(b, 16));
}

uint64_t Lane(__m128i sums, int lane) {
  alignas(16) uint64_t lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums);
  return lanes[lane];
}

}  // namespace

int64_t ConvertStereoPairs16(const int16_t* frames, int64_t count, uint8_t* left, uint8_t* right,
                             uint64_t& left_power, uint64_t& right_power) {
  const int64_t done = count - count % kPairsPerStep;
  __m128i squares = _mm_setzero_si128();
  for (int64_t w = 0; w < done; w += kPairsPerStep) {
    const auto* in = reinterpret_cast<const __m128i*>(frames + 4 * w);
    __m128i values[4];
    for (int q = 0; q < 4; ++q)
      values[q] =
          FourWindows(_mm_loadu_si128(in + 2 * q), _mm_loadu_si128(in + 2 * q + 1), squares);
    __m128i left01, right01, left23, right23;
    SplitChannels(values[0], values[1], left01, right01);
    SplitChannels(values[2], values[3], left23, right23);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(left + w), _mm_packus_epi16(left01, left23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(right + w), _mm_packus_epi16(right01, right23));
  }
  left_power += Lane(squares, 0);
  right_power += Lane(squares, 1);
  return done;
}

int64_t ConvertChannelPairs16(const int16_t* samples, int64_t count, uint8_t* out) {
  // The last window's 16 bytes reach one sample past its second: that window is left over.
  const int64_t done = count > 0 ? (count - 1) - (count - 1) % kPairsPerStep : 0;
  const __m128i low_half = _mm_set1_epi32(0x0000FFFF);
  for (int64_t w = 0; w < done; w += kPairsPerStep) {
    const auto* in = reinterpret_cast<const __m128i*>(samples + 4 * w);
    __m128i values[4];
    for (int q = 0; q < 4; ++q) {
      __m128i first, second;
      FirstAndSecond(_mm_loadu_si128(in + 2 * q), _mm_loadu_si128(in + 2 * q + 1), first, second);
      // Only the low lanes, the channel's samples, are kept.
      values[q] = _mm_and_si128(WindowValues(first, second), low_half);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w),
                     _mm_packus_epi16(_mm_packs_epi32(values[0], values[1]),
                                      _mm_packs_epi32(values[2], values[3])));
  }
  return done;
}

#else

int64_t ConvertStereoPairs16(const int16_t*, int64_t, uint8_t*, uint8_t*, uint64_t&, uint64_t&) {
  return 0;
}
int64_t ConvertChannelPairs16(const int16_t*, int64_t, uint8_t*) { return 0; }

#endif

}  // namespace morvandell
