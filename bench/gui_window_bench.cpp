// The main window on an hour-long recording: "Load Wav ..." from the file chosen to the first
// finished picture of the window (read, measure, list, level chart, view and block bar), for an
// 8-bit mono file at 22050 per second and a 16-bit stereo one at 44100. The wall time ("Time")
// is what a user waits for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "ui/FrmMain.h"
#include "ui/Prompts.h"

using namespace morvandell;

namespace {

// An hour of recording in one of two shapes: 8-bit mono at 22050 per second, or 16-bit stereo at
// 44100 (each 22050 Hz sample held for two frames, the right channel a quarter of the left).
struct HourShape {
  const char* file;
  int rate;
  int channels;
  int bits;
};
constexpr HourShape kMono22k{"morvandell-bench-60min-22k-8bit.wav", 22050, 1, 8};
constexpr HourShape kStereo44k{"morvandell-bench-60min-44k-16bit-stereo-tape.wav", 44100, 2, 16};
constexpr int64_t kHourSamples = int64_t{60} * 60 * 22050;  // the store's length either way

int64_t DataBytes(const HourShape& shape) {
  return kHourSamples * (shape.rate / 22050) * shape.channels * (shape.bits / 8);
}

// Answers no question; the benchmark opens its file directly.
class SilentPrompts : public Prompts {
 public:
  QString AskFileName(const FileDialogRequest&) override { return {}; }
  QStringList AskFileNames(const FileDialogRequest&) override { return {}; }
  bool ShowMessage(const MessageRequest&) override { return true; }
  QString AskText(const InputRequest&) override { return {}; }
  UnsavedAnswer AskToSave(const UnsavedRequest&) override { return UnsavedAnswer::Discard; }
};

void AppendLittleEndian(QByteArray& bytes, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Appends one 22050 Hz 8-bit sample in the file's shape.
void AppendSample(QByteArray& bytes, const HourShape& shape, uint8_t sample) {
  if (shape.bits == 8) {
    bytes.append(static_cast<char>(sample));
    return;
  }
  const int left = (sample - 128) * 256;
  for (int repeat = 0; repeat < shape.rate / 22050; ++repeat) {
    AppendLittleEndian(bytes, static_cast<uint16_t>(left), 2);
    if (shape.channels == 2) AppendLittleEndian(bytes, static_cast<uint16_t>(left / 4), 2);
  }
}

// An hour of tape-like signal: five-second bursts of square waves whose half-waves last 5 or 11
// samples at 22050 per second at random (0 and 1 bits), each after a second of silence.
// Written once into the temporary folder.
QString HourRecordingFile(const HourShape& shape) {
  const QString path = QDir::temp().filePath(shape.file);
  const int64_t data_bytes = DataBytes(shape);
  if (QFile::exists(path) && QFile(path).size() == 44 + data_bytes) return path;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  const int block_align = shape.channels * shape.bits / 8;
  QByteArray header("RIFF");
  AppendLittleEndian(header, static_cast<uint32_t>(36 + data_bytes), 4);
  header.append("WAVEfmt ");
  for (auto [value, width] : {std::pair{16, 4},
                              {1, 2},
                              {shape.channels, 2},
                              {shape.rate, 4},
                              {shape.rate * block_align, 4},
                              {block_align, 2},
                              {shape.bits, 2}}) {
    AppendLittleEndian(header, static_cast<uint32_t>(value), width);
  }
  header.append("data");
  AppendLittleEndian(header, static_cast<uint32_t>(data_bytes), 4);
  file.write(header);

  std::mt19937 random(7);
  QByteArray chunk;  // one second at a time
  bool high = true;
  int left = 0;
  for (int64_t second = 0; second < kHourSamples / 22050; ++second) {
    const bool silence = second % 6 == 0;
    chunk.clear();
    for (int i = 0; i < 22050; ++i) {
      if (silence) {
        AppendSample(chunk, shape, 128);
        continue;
      }
      if (left == 0) {
        left = random() % 2 ? 11 : 5;
        high = !high;
      }
      --left;
      AppendSample(chunk, shape, high ? 200 : 56);
    }
    if (file.write(chunk) != chunk.size()) return {};
  }
  return path;
}

void BM_LoadMeasureFirstDraw(benchmark::State& state, const HourShape* shape) {
  const QString path = HourRecordingFile(*shape);
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the recording");
    return;
  }
  SilentPrompts prompts;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<FrmMain>(prompts);
    window->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();

    window->LoadFile(path);
    const QImage picture = window->grab().toImage();
    benchmark::DoNotOptimize(picture.constBits());

    state.PauseTiming();
    if (window->Store().WaveData.size() != static_cast<size_t>(kHourSamples)) {
      state.SkipWithError("the recording did not load whole");
    }
    state.counters["blocks"] = static_cast<double>(window->Blocks().size());
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_LoadMeasureFirstDraw, mono22k, &kMono22k)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadMeasureFirstDraw, stereo44k, &kStereo44k)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
