// Test helper: tokenised BASIC programs built byte by byte, as the machines store them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace morvandell::viewer_test {

using Bytes = std::vector<uint8_t>;

// Pieces of a line's text: characters as they are, tokens and numbers by helpers.
inline void Append(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}
inline void Append(Bytes& out, std::initializer_list<uint8_t> codes) {
  out.insert(out.end(), codes);
}

// A whole number as a Spectrum line holds it: its digits, the marker 0x0E and the 5-byte
// small-integer form.
inline void SpectrumNumber(Bytes& out, int value) {
  Append(out, std::to_string(value));
  const auto bits = static_cast<uint16_t>(value);
  Append(out, {0x0E, 0x00, static_cast<uint8_t>(value < 0 ? 0xFF : 0x00),
               static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>(bits >> 8), 0x00});
}

// A program line of either machine: number (big-endian), length (little-endian), the text and
// its end code.
inline Bytes NumberedLine(int number, Bytes text, uint8_t end_code) {
  text.push_back(end_code);
  const size_t length = text.size();
  const uint8_t head[] = {static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number),
                          static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
  text.insert(text.begin(), std::begin(head), std::end(head));
  return text;
}

// A Spectrum line ends with ENTER (0x0D), a ZX81 line with NEWLINE (118).
inline Bytes SpectrumLine(int number, Bytes text) {
  return NumberedLine(number, std::move(text), 0x0D);
}
inline Bytes Zx81Line(int number, Bytes text) { return NumberedLine(number, std::move(text), 118); }

inline Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A small Spectrum program with keywords of every spacing, hidden numbers, a colour control
// code in a string, and the text its listing shows.
struct SampleProgram {
  Bytes bytes;
  std::string listing;
};

inline SampleProgram SpectrumSample() {
  constexpr uint8_t kFor = 0xEB, kTo = 0xCC, kStep = 0xCD, kPrint = 0xF5, kAt = 0xAC, kRnd = 0xA5,
                    kIf = 0xFA, kLessEqual = 0xC7, kThen = 0xCB, kGoTo = 0xEC, kLet = 0xF1,
                    kStr = 0xC1, kPi = 0xA7, kRem = 0xEA, kNext = 0xF3;
  Bytes line10{kFor, 'i', '='};
  SpectrumNumber(line10, 1);
  line10.push_back(kTo);
  SpectrumNumber(line10, 10);
  line10.push_back(kStep);
  SpectrumNumber(line10, 2);

  Bytes line20{kPrint, kAt};
  SpectrumNumber(line20, 0);
  line20.push_back(',');
  SpectrumNumber(line20, 31);
  Append(line20, {';', '"', 0x60, 0x10, 0x02, 'x', '"', ';', kRnd});  // INK 2 inside the string

  Bytes line30{kIf, 'a', kLessEqual, 'b', kThen, kGoTo};
  SpectrumNumber(line30, 10);

  Bytes line40{kLet, 'a', '$', '=', kStr, kPi, ':', kRem};
  Append(line40, " done ");

  return {Joined({SpectrumLine(10, line10), SpectrumLine(20, line20), SpectrumLine(30, line30),
                  SpectrumLine(40, line40), SpectrumLine(9999, {kNext, 'i'})}),
          "  10 FOR i=1 TO 10 STEP 2\n"
          "  20 PRINT AT 0,31;\"£x\";RND\n"
          "  30 IF a<=b THEN GO TO 10\n"
          "  40 LET a$=STR$ PI: REM done \n"  // the typed space stands for the keyword's
          "9999 NEXT i\n"};
}

}  // namespace morvandell::viewer_test
