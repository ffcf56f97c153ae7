// Playback through Qt Multimedia: the sink pulls the recording's bytes from a small device
// that reads them from the sample feed, on the window's thread.
#include "ui/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace morvandell {

namespace {

constexpr int kPositionIntervalMs = 40;
constexpr int64_t kMicrosecondsPerSecond = 1'000'000;

// A read-only sequential device over the feed, for the sink to pull from.
class FeedDevice : public QIODevice {
 public:
  explicit FeedDevice(SampleFeed& feed) : feed_(feed) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }
  bool atEnd() const override { return feed_.AtEnd(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    return static_cast<qint64>(
        feed_.Read(reinterpret_cast<uint8_t*>(data), static_cast<size_t>(maxSize)));
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  SampleFeed& feed_;
};

QAudioFormat StoreFormat() {
  QAudioFormat format;
  format.setSampleRate(kStoreRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::UInt8);
  return format;
}

}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {
  positionTimer_.setInterval(kPositionIntervalMs);
  connect(&positionTimer_, &QTimer::timeout, this, &SoundPlayer::ReportPosition);
}

SoundPlayer::~SoundPlayer() { Stop(); }

QString SoundPlayer::Play(const std::vector<uint8_t>& samples, SampleRange range) {
  Stop();
  if (range.Last < range.First)
    return tr("Nothing to play: the view starts past the recording's end.");
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return tr("No sound device: nothing can be played.");
  if (!device.isFormatSupported(StoreFormat()))
    return tr("The sound device %1 cannot play 8-bit sound at 22050 samples per second.")
        .arg(device.description());

  feed_ = std::make_unique<SampleFeed>(samples, range);
  source_ = std::make_unique<FeedDevice>(*feed_);
  sink_ = new QAudioSink(device, StoreFormat(), this);
  connect(sink_, &QAudioSink::stateChanged, this, &SoundPlayer::SinkStateChanged);
  sink_->start(source_.get());
  // A sink that fails to start may already have stopped, and ended playback, from within start.
  if (!sink_ || sink_->error() != QAudio::NoError) {
    Stop();
    return tr("The sound device %1 could not be opened.").arg(device.description());
  }
  positionTimer_.start();
  return {};
}

void SoundPlayer::Stop() {
  if (!sink_) return;
  positionTimer_.stop();
  QAudioSink* sink = sink_;
  sink_ = nullptr;  // first, so the state change the stop brings ends nothing twice
  sink->disconnect(this);
  sink->stop();
  sink->deleteLater();
  source_.reset();
  feed_.reset();
  emit stopped();
}

void SoundPlayer::ReportPosition() {
  if (!sink_) return;
  const int64_t heard = sink_->processedUSecs() * kStoreRate / kMicrosecondsPerSecond;
  emit positionChanged(feed_->First() + heard);
}

// The sink goes idle once the feed runs dry, and stops on a device error: either ends playback.
void SoundPlayer::SinkStateChanged() {
  if (!sink_) return;
  const QAudio::State state = sink_->state();
  if (state == QAudio::StoppedState || (state == QAudio::IdleState && feed_->AtEnd())) Stop();
}

}  // namespace morvandell
