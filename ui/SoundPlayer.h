// Playback of a stretch of the recording through the default sound device, with the sample
// being heard reported as it moves.
#pragma once

#include <QIODevice>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/sample_feed.h"

class QAudioSink;

namespace morvandell {

class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Starts playing `range` of `samples`, which must outlive the playback (Stop ends it). Empty
  // when it started; otherwise why not ("No sound device: ..."), and nothing plays.
  QString Play(const std::vector<uint8_t>& samples, SampleRange range);
  void Stop();
  bool IsPlaying() const { return sink_ != nullptr; }

 signals:
  // The sample being heard, every few hundredths of a second while playing.
  void positionChanged(int64_t sample);
  // Playback ended: the stretch was played, Stop was called or the device failed.
  void stopped();

 private:
  void ReportPosition();
  void SinkStateChanged();

  std::unique_ptr<SampleFeed> feed_;
  std::unique_ptr<QIODevice> source_;
  QAudioSink* sink_ = nullptr;
  QTimer positionTimer_;
};

}  // namespace morvandell
