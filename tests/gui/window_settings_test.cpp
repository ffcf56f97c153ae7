// What the window remembers between runs, through a temporary settings file: size, folder,
// zoom, the split and the recent recordings, and a recent recording that has gone.
#include <QFileInfo>
#include <QSettings>

#include "main_window_fixture.h"
#include "ui/GrowingLayout.h"
#include "ui/widgets/SplitHandle.h"

using namespace morvandell;
using namespace morvandell::testing;

class WindowSettingsTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  std::unique_ptr<QSettings> settings_;

  // A new window over the same settings file, as at the next run.
  void Reopen() {
    CloseWindow();
    settings_ = std::make_unique<QSettings>(dir_.filePath("settings.ini"), QSettings::IniFormat);
    prompts_ = std::make_unique<ScriptedPrompts>();
    window_ = std::make_unique<FrmMain>(*prompts_);
    window_->UseSettings(settings_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

 private slots:
  void initTestCase() { QVERIFY(SaveRecording("first.wav", std::vector<uint8_t>(50000, 128))); }
  void cleanup() { CloseWindow(); }

  void windowStateIsWrittenAndReadBack() {
    Reopen();
    QVERIFY(!Action("Mnu_Recent")->isEnabled());  // nothing opened yet
    window_->resize(1150, 820);
    QTRY_COMPARE(window_->size(), QSize(1150, 820));
    window_->LoadFile(wavPath_);
    Action("Mnu_ZoomOut")->trigger();
    const ViewZoom zoom = window_->View().Zoom;
    QVERIFY(!(zoom == ViewZoom{}));
    // The split moved 60 pixels towards the waveform.
    auto* handle = Find<SplitHandle>("Splitter");
    const int viewHeight = View()->height();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 2));
    QMouseEvent drag(QEvent::MouseMove, QPointF(10, -58), handle->mapToGlobal(QPointF(10, -58)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &drag);
    QCOMPARE(View()->height(), viewHeight - 60);
    QVERIFY(window_->close());

    Reopen();
    prompts_->fileAnswers.push_back("");  // the load dialog opens in the last folder
    Action("Mnu_Load")->trigger();
    QCOMPARE(prompts_->fileQuestions.back().initialDir, QFileInfo(wavPath_).absolutePath());
    QCOMPARE(window_->size(), QSize(1150, 820));
    QCOMPARE(View()->height(), viewHeight - 60);
    QAction* recent = Action("recent1");
    QVERIFY(recent != nullptr);
    QCOMPARE(recent->statusTip(), QFileInfo(wavPath_).absoluteFilePath());
    recent->trigger();
    QCOMPARE(window_->windowTitle(), QString("first.wav[*] - Morvandell"));
    QVERIFY(!window_->isWindowModified());
    QCOMPARE(window_->View().Zoom, zoom);
  }

  // A recording that has gone is dropped from the list with a message, and nothing loads.
  void missingRecentRecordingIsDropped() {
    QVERIFY(SaveRecording("gone.wav", std::vector<uint8_t>(1000, 128)));
    Reopen();
    window_->LoadFile(wavPath_);
    QVERIFY(window_->close());
    QVERIFY(QFile::remove(wavPath_));
    Reopen();
    QAction* recent = Action("recent1");
    QVERIFY(recent != nullptr && recent->statusTip().endsWith("gone.wav"));
    recent->trigger();
    QCOMPARE(prompts_->messages.size(), size_t{1});
    QVERIFY(prompts_->messages[0].text.contains("gone.wav"));
    QVERIFY(window_->Store().IsEmpty());
    const QAction* first = Action("recent1");
    QVERIFY(first == nullptr || !first->statusTip().endsWith("gone.wav"));
    QSettings written(dir_.filePath("settings.ini"), QSettings::IniFormat);
    QVERIFY(!written.value("recentRecordings").toStringList().join(' ').contains("gone.wav"));
  }
};

QTEST_MAIN(WindowSettingsTest)
#include "window_settings_test.moc"
