// The repair filters of the main window's "Tools" menu, offscreen: each entry takes the undo
// snapshot, changes the samples as its filter does and measures the recording again only where
// its steps say so.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <vector>

#include "audio/wav_writer.h"
#include "editing/signal_filters.h"
#include "scripted_prompts.h"
#include "tests/support/spectrum_signal.h"
#include "ui/FrmMain.h"

using namespace morvandell;

namespace {

using Samples = std::vector<uint8_t>;

// A header and a short data block as a worn tape gives them: the silence a little above 128
// and the peaks weaker than the troughs, so that every filter has something to mend.
Samples WornSpectrumRecording() {
  testing::SquareTape tape;
  tape.Silence(2000);
  tape.Block(testing::HeaderBody("morvandell", 40));
  tape.Block(testing::TapBody(0xFF, Samples(40, 0x5A)));
  Samples samples = tape.samples();
  for (uint8_t& sample : samples) {
    if (sample == 128) sample = 133;
    if (sample > 133) sample = 220;
  }
  return samples;
}

constexpr SampleRange kSelection{1000, 1999};

struct FilterEntry {
  const char* name;
  void (*filter)(std::span<uint8_t> samples, SampleRange selection);
  bool measuresAgain;  // the entry ends with a measuring run, which replaces the decoded list
};

const FilterEntry kEntries[] = {
    {"Mnu_Rev", [](std::span<uint8_t> s, SampleRange) { ReverseSignal(s); }, false},
    {"Mnu_RevS", [](std::span<uint8_t> s, SampleRange r) { ReverseRange(s, r); }, false},
    {"Mnu_Sym", [](std::span<uint8_t> s, SampleRange) { CorrectSymmetry(s); }, false},
    {"Mnu_Clean", [](std::span<uint8_t> s, SampleRange) { CleanSignal(s); }, true},
    {"Mnu_Redraw", [](std::span<uint8_t> s, SampleRange) { RedrawHarmonics(s); }, true},
    {"mnu_exp", [](std::span<uint8_t> s, SampleRange) { StretchLevels(s); }, true},
};

}  // namespace

class FrmMainFiltersTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString wavPath_;
  ScriptedPrompts prompts_;  // never asked: the recording is opened without its dialog
  std::unique_ptr<FrmMain> window_;

  QAction* Action(const char* name) { return window_->findChild<QAction*>(name); }
  bool ListShowsAHeader() {
    const auto* list = window_->findChild<QTreeWidget*>("ListView");
    return !list->findItems("Header of", Qt::MatchStartsWith, 2).isEmpty();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    wavPath_ = dir_.filePath("tape.wav");
    QVERIFY(Save_Wav(WornSpectrumRecording(), wavPath_.toStdString()));
  }

  void init() { window_ = std::make_unique<FrmMain>(prompts_); }
  void cleanup() { window_.reset(); }

  void toolsMenuOrder() {
    QStringList names;
    for (QAction* action : window_->findChild<QMenu*>("Mnu_Tools")->actions())
      names << action->objectName();
    QCOMPARE(names,
             QStringList({"Mnu_Rev", "sep41", "Mnu_Sym", "Mnu_Clean", "Mnu_Redraw", "mnu_exp",
                          "Mnu_Adj", "sep4", "Mnu_RevS", "Mnu_Azim", "mergeSeparator", "Mnu_Merge",
                          "conditionSeparator", "conditionAction"}));
  }

  void entryRunsItsFilter_data() {
    QTest::addColumn<int>("entry");
    for (int i = 0; i < int(std::size(kEntries)); ++i) QTest::newRow(kEntries[i].name) << i;
  }

  void entryRunsItsFilter() {
    QFETCH(int, entry);
    const FilterEntry& tested = kEntries[entry];
    window_->LoadFile(wavPath_);
    window_->findChild<QPushButton*>("AutoLevel")->click();
    Action("Mnu_Convert")->trigger();
    QVERIFY(ListShowsAHeader());
    QVERIFY(!Action("Mnu_Undo")->isEnabled());
    if (QByteArray(tested.name) == "Mnu_RevS") {
      // Both selection ends set and the selection group on, as the selection commands leave it.
      window_->Select(int32_t(kSelection.First), int32_t(kSelection.Last));
    }
    const Samples before = window_->Store().WaveData;

    Action(tested.name)->trigger();

    QVERIFY(Action("Mnu_Undo")->isEnabled());
    Samples expected = before;
    tested.filter(expected, kSelection);
    QVERIFY(expected != before);
    QCOMPARE(window_->Store().WaveData, expected);
    QVERIFY(!window_->IsBusy());
    QVERIFY(!window_->findChild<QWidget*>("wait")->isVisible());
    QCOMPARE(ListShowsAHeader(), !tested.measuresAgain);

    // "Undo." gives back the samples and the list decoded before the filter, also after a
    // filter that measured again.
    Action("Mnu_Undo")->trigger();
    QCOMPARE(window_->Store().WaveData, before);
    QVERIFY(ListShowsAHeader());
  }

  // The wait panel's Cancel, pressed (or Escape typed) while a filter runs over a long
  // recording, leaves every sample as it was and takes no undo step; the next run goes through.
  void cancelStopsTheFilter_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel clicked") << false;
    QTest::newRow("Escape typed") << true;
  }
  void cancelStopsTheFilter() {
    QFETCH(bool, byEscape);
    Samples tape = WornSpectrumRecording();
    Samples recording;
    while (recording.size() < 10'000'000)
      recording.insert(recording.end(), tape.begin(), tape.end());
    const QString longPath = dir_.filePath("long.wav");
    QVERIFY(Save_Wav(recording, longPath.toStdString()));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->LoadFile(longPath);
    const Samples before = window_->Store().WaveData;

    auto* cancel = window_->findChild<QPushButton*>("waitCancel");
    auto* bar = window_->findChild<QProgressBar*>("waitProgress");
    int barValueSeen = -1;
    QTimer presser;
    connect(&presser, &QTimer::timeout, this, [&] {
      if (!cancel->isVisible()) return;
      barValueSeen = bar->value();
      presser.stop();
      if (byEscape)
        QTest::keyClick(window_.get(), Qt::Key_Escape);
      else
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    presser.start(0);
    Action("Mnu_Clean")->trigger();

    QVERIFY(barValueSeen >= 0);
    QVERIFY(window_->Store().WaveData == before);
    QVERIFY(!Action("Mnu_Undo")->isEnabled());
    QVERIFY(!window_->IsBusy());
    QVERIFY(!cancel->isVisible());
    QVERIFY(window_->findChild<QLabel*>("StatusBar1")->text().contains("cancelled"));

    Action("Mnu_Clean")->trigger();
    QVERIFY(window_->Store().WaveData != before);
    QVERIFY(Action("Mnu_Undo")->isEnabled());
  }
};

QTEST_MAIN(FrmMainFiltersTest)
#include "frm_main_filters_test.moc"
