// The main window on an hour-long recording: "Load Wav ..." from the file chosen to the first
// finished picture of the window (read, measure, list, level chart, view and block bar).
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

constexpr int kRate = 22050;
constexpr int64_t kHourSamples = int64_t{60} * 60 * kRate;

// Answers no question; the benchmark opens its file directly.
class SilentPrompts : public Prompts {
 public:
  QString AskFileName(const FileDialogRequest&) override { return {}; }
  bool ShowMessage(const MessageRequest&) override { return true; }
  QString AskText(const InputRequest&) override { return {}; }
};

void AppendLittleEndian(QByteArray& bytes, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An hour of 8-bit 22050 Hz tape-like signal: five-second bursts of square waves whose
// half-waves last 5 or 11 samples at random (0 and 1 bits), each after a second of silence.
// Written once into the temporary folder.
QString HourRecordingFile() {
  const QString path = QDir::temp().filePath("morvandell-bench-60min-22k-8bit.wav");
  if (QFile::exists(path) && QFile(path).size() == 44 + kHourSamples) return path;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  QByteArray header("RIFF");
  AppendLittleEndian(header, static_cast<uint32_t>(36 + kHourSamples), 4);
  header.append("WAVEfmt ");
  for (auto [value, width] :
       {std::pair{16, 4}, {1, 2}, {1, 2}, {kRate, 4}, {kRate, 4}, {1, 2}, {8, 2}}) {
    AppendLittleEndian(header, static_cast<uint32_t>(value), width);
  }
  header.append("data");
  AppendLittleEndian(header, static_cast<uint32_t>(kHourSamples), 4);
  file.write(header);

  std::mt19937 random(7);
  std::vector<char> chunk(kRate);  // one second at a time
  bool high = true;
  int left = 0;
  for (int64_t second = 0; second < kHourSamples / kRate; ++second) {
    const bool silence = second % 6 == 0;
    for (char& sample : chunk) {
      if (silence) {
        sample = static_cast<char>(128);
        continue;
      }
      if (left == 0) {
        left = random() % 2 ? 11 : 5;
        high = !high;
      }
      --left;
      sample = static_cast<char>(high ? 200 : 56);
    }
    file.write(chunk.data(), static_cast<qint64>(chunk.size()));
  }
  return path;
}

void BM_LoadMeasureFirstDraw(benchmark::State& state) {
  const QString path = HourRecordingFile();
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
BENCHMARK(BM_LoadMeasureFirstDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
