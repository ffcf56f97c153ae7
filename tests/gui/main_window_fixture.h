// What the main-window GUI tests share: a fresh window for each test, shown offscreen over
// scripted prompts, its controls found by name, a recording to load, and the TAP file that a
// tape2wav render turns into one.
#pragma once

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "audio/wav_writer.h"
#include "scripted_prompts.h"
#include "tests/support/find_control.h"
#include "tests/support/spectrum_signal.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"

namespace morvandell::testing {

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A TAP record: the body's length, then the body.
inline QByteArray TapRecord(const std::vector<uint8_t>& body) {
  QByteArray record;
  record.append(char(body.size() & 0xFF)).append(char(body.size() >> 8));
  return record.append(reinterpret_cast<const char*>(body.data()), qsizetype(body.size()));
}

// A TAP file of a CODE header "morvandell" and its 300-byte data block.
inline QByteArray SourceTap() {
  std::vector<uint8_t> data;
  for (int i = 0; i < 300; ++i) data.push_back(uint8_t(i * 7 + 3));
  return TapRecord(HeaderBody("morvandell", 300)) + TapRecord(TapBody(0xFF, data));
}

// The test class derives from this next to QObject, calls OpenWindow() from init() and
// CloseWindow() from cleanup(), and so gets a new window and new prompts for every test.
class MainWindowFixture {
 protected:
  QTemporaryDir dir_;
  QString wavPath_;  // the recording the tests load
  QString tapPath_;  // the TAP file the recording was rendered from, if it was
  std::unique_ptr<ScriptedPrompts> prompts_;
  std::unique_ptr<FrmMain> window_;

  // Shows a new window over new prompts; false if it never comes up on the screen.
  bool OpenWindow() {
    prompts_ = std::make_unique<ScriptedPrompts>();
    window_ = std::make_unique<FrmMain>(*prompts_);
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get());
  }
  void CloseWindow() {
    window_.reset();
    prompts_.reset();
  }

  template <class T>
  T* Find(const char* name) {
    return FindControl<T>(*window_, name);
  }
  QAction* Action(const char* name) { return Find<QAction>(name); }
  SoundImage* View() { return Find<SoundImage>("Sound_Image"); }

  // Writes `samples` into the test folder under `name` as the recording the tests load.
  bool SaveRecording(const char* name, const std::vector<uint8_t>& samples) {
    wavPath_ = dir_.filePath(name);
    return dir_.isValid() && Save_Wav(samples, wavPath_.toStdString()).ok();
  }
  // Writes SourceTap() into the test folder and renders it at 22050 Hz with tape2wav as the
  // recording the tests load.
  void RenderSourceTap() {
    QVERIFY(dir_.isValid());
    tapPath_ = dir_.filePath("source.tap");
    wavPath_ = dir_.filePath("render.wav");
    QVERIFY(WriteAll(tapPath_, SourceTap()));
    QCOMPARE(QProcess::execute("tape2wav", {"-r", "22050", tapPath_, wavPath_}), 0);
  }
  // Opens the recording through "Load Wav ..." and its scripted file dialog.
  void LoadRender() {
    prompts_->fileAnswers.push_back(wavPath_);
    Action("Mnu_Load")->trigger();
  }

  // Triggers `action` with a timer that clicks the wait panel's Cancel as soon as it shows;
  // true when it was clicked.
  bool TriggerAndCancel(QAction* action) {
    auto* cancel = Find<QPushButton>("waitCancel");
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, &presser, [&] {
      if (!cancel->isVisible()) return;
      presser.stop();
      QTest::mouseClick(cancel, Qt::LeftButton);
    });
    presser.start(0);
    action->trigger();
    return !presser.isActive();
  }

  // A right click at column x of the waveform view; `whileOpen` sees the pop-up menu before it
  // closes.
  void RightClickView(int x, const std::function<void()>& whileOpen = {}) {
    QTimer::singleShot(0, window_.get(), [this, whileOpen] {
      if (whileOpen) whileOpen();
      Find<QMenu>("POPUP")->close();
    });
    QTest::mousePress(View(), Qt::RightButton, {}, QPoint(x, 40));
  }
};

}  // namespace morvandell::testing
