// The selection, the view's pop-up menu, its edits, the tags and "Undo." in the main window,
// offscreen, with the real widgets and a small recording made here.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "audio/wav_reader.h"
#include "blocks/block_folder.h"
#include "main_window_fixture.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"
#include "ui/widgets/LevelPic.h"

using namespace morvandell;
using namespace morvandell::testing;

namespace {

constexpr int kSamples = 1000;
constexpr int kPulseAt = 300;  // a 10-sample pulse of 200s: its surface is 2000
constexpr int kNextPulseAt = 320;

// A slow ramp with one pulse above the threshold, so every edit shows in the samples.
std::vector<uint8_t> Fixture() {
  std::vector<uint8_t> samples(kSamples);
  for (int i = 0; i < kSamples; ++i) samples[size_t(i)] = uint8_t(60 + (i * 7) % 70);
  for (int i = kPulseAt; i < kPulseAt + 10; ++i) samples[size_t(i)] = 200;
  for (int i = kNextPulseAt; i < kNextPulseAt + 5; ++i) samples[size_t(i)] = 150;
  return samples;
}

// The program bytes of a ZX81 .P file whose E_LINE system variable points just past them.
QByteArray Zx81Program(int size) {
  QByteArray program(size, 0);
  for (int i = 0; i < size; ++i) program[i] = char((i * 13 + i / 5 + 3) & 0xFF);
  const int eLine = 0x4009 + size;
  program[0x4014 - 0x4009] = char(eLine & 0xFF);
  program[0x4015 - 0x4009] = char(eLine >> 8);
  return program;
}

}  // namespace

class SelectionTest : public QObject, private MainWindowFixture {
  Q_OBJECT

 private:
  const std::vector<uint8_t>& Samples() { return window_->Store().WaveData; }
  int32_t SelStart() { return window_->View().SelStart; }
  int32_t SelEnd() { return window_->View().SelEnd; }

  // A right click on `sample` (the view starts at 0); `whileOpen` sees the pop-up before it
  // closes.
  void RightClick(int sample, const std::function<void()>& whileOpen = {}) {
    RightClickView(2 * sample, whileOpen);
  }
  void Choose(int sample, const char* entry) {
    RightClick(sample);
    Action(entry)->trigger();
  }
  // A drag with Alt and the left button through (x, y).
  void Pencil(int x, int y) {
    auto* view = View();
    QTest::mousePress(view, Qt::LeftButton, Qt::AltModifier, QPoint(x, y));
    QMouseEvent drag(QEvent::MouseMove, QPointF(x, y), view->mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(view, &drag);
  }
  void Select(int from, int to) {
    Choose(from, "Mnu_SelS");
    Choose(to, "Mnu_SelE");
  }

 private slots:
  void initTestCase() { QVERIFY(SaveRecording("fixture.wav", Fixture())); }

  void init() {
    QVERIFY(OpenWindow());
    window_->LoadFile(wavPath_);
    QCOMPARE(Samples().size(), size_t(kSamples));
  }

  void cleanup() { CloseWindow(); }

  void popupStates_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("addSilence");
    QTest::addColumn<bool>("group");
    QTest::newRow("no selection") << 0 << 0 << false << false;
    QTest::newRow("start only") << 100 << 0 << true << false;
    QTest::newRow("end only") << 0 << 150 << false << false;
    QTest::newRow("both ends") << 100 << 150 << true << true;
  }
  void popupStates() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, addSilence);
    QFETCH(bool, group);
    if (start != 0) Choose(start, "Mnu_SelS");
    if (end != 0) Choose(end, "Mnu_SelE");
    QMap<QString, bool> shown;
    RightClick(200, [&] {
      for (const char* name : {"Mnu_AddS", "Mnu_CutS", "Mnu_SetS", "Mnu_SelS", "Mnu_SelA"})
        shown[name] = Action(name)->isEnabled();
    });
    QCOMPARE(shown["Mnu_AddS"], addSilence);
    QCOMPARE(shown["Mnu_CutS"], group);
    QCOMPARE(shown["Mnu_SetS"], group);
    QVERIFY(shown["Mnu_SelS"] && shown["Mnu_SelA"]);
    QCOMPARE(Action("Mnu_Convert2")->isEnabled(), group);
    QCOMPARE(Action("Mnu_Azim")->isEnabled(), group);
    QCOMPARE(Find<QToolButton>("Go2St")->isEnabled(), start != 0);
    QCOMPARE(Find<QToolButton>("Go2Ed")->isEnabled(), end != 0);
    QCOMPARE(Action("Mnu_SAll")->text().remove(QChar('&')),
             QString(group ? "Unselect ALL" : "Select ALL"));
  }

  // An end set before the start inside the view moves to two samples past the start.
  void endBeforeStartIsRepaired() {
    Choose(150, "Mnu_SelE");
    Choose(200, "Mnu_SelS");
    QCOMPARE(SelStart(), 200);
    QCOMPARE(SelEnd(), 202);
  }

  void selectAllToggles() {
    QAction* all = Action("Mnu_SAll");
    all->trigger();
    QCOMPARE(SelStart(), 1);
    QCOMPARE(SelEnd(), kSamples - 2);
    QCOMPARE(all->text().remove(QChar('&')), QString("Unselect ALL"));
    QVERIFY(Action("Mnu_Undo")->isEnabled());
    QVERIFY(Action("Mnu_Convert2")->isEnabled());
    auto* bar = Find<QScrollBar>("HScroll1");
    Find<QToolButton>("Go2Ed")->click();
    QCOMPARE(bar->value(), bar->maximum());  // the bar's end shows the last samples
    Find<QToolButton>("Go2St")->click();
    QCOMPARE(bar->value(), 33);
    all->trigger();
    QCOMPARE(SelStart(), 0);
    QCOMPARE(SelEnd(), 0);
    QCOMPARE(all->text().remove(QChar('&')), QString("Select ALL"));
    QVERIFY(!Action("Mnu_Convert2")->isEnabled());
    QVERIFY(!Find<QToolButton>("Go2Ed")->isEnabled());
  }

  // The bar's entry follows the selection, however it was cleared: after "Unselect." from the
  // pop-up menu one press selects everything again.
  void selectAllFollowsTheSelection() {
    QAction* all = Action("Mnu_SAll");
    all->trigger();
    Choose(100, "Mnu_SelU");
    QCOMPARE(all->text().remove(QChar('&')), QString("Select ALL"));
    all->trigger();
    QCOMPARE(SelStart(), 1);
    QCOMPARE(all->text().remove(QChar('&')), QString("Unselect ALL"));
  }

  // Each edit changes the samples; "Undo." gives them back, again each time it is chosen.
  void undoAfterEachEdit_data() {
    QTest::addColumn<QString>("edit");
    for (const char* edit :
         {"Mnu_CutS", "Mnu_SetS", "Mnu_AddS", "Mnu_Azim_A", "Mnu_pastetag", "Mnu_SelA"})
      QTest::newRow(edit) << QString(edit);
  }
  void undoAfterEachEdit() {
    QFETCH(QString, edit);
    const std::vector<uint8_t> before = Samples();
    if (edit == "Mnu_pastetag") {
      Select(20, 22);
      QTest::mouseClick(Find<QLabel>("Tag1"), Qt::LeftButton);
      Choose(105, "Mnu_pastetag");
      QCOMPARE(Samples()[105], before[20]);
      QCOMPARE(Samples()[107], before[22]);
    } else if (edit == "Mnu_SelA") {
      // "Select All." takes a copy; the pencil stroke takes its own and draws.
      Action("Mnu_SAll")->trigger();
      Pencil(100, 31);
    } else {
      prompts_->textAnswers.push_back("1000");
      Select(100, 150);
      Choose(100, edit.toUtf8().constData());
    }
    QVERIFY(Samples() != before);
    QVERIFY(Action("Mnu_Undo")->isEnabled());
    Action("Mnu_Undo")->trigger();
    QVERIFY(Samples() == before);
    // The snapshot stays: after another change Ctrl+Z restores it again.
    Pencil(100, 31);
    QVERIFY(Samples() != before);
    // The offscreen platform leaves the closed pop-up as the active window.
    QApplication::setActiveWindow(window_.get());
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Samples() == before);
    // No mark outlives the edits: none is set and none lies past the recording's end.
    const std::vector<int16_t>& marks = window_->Store().ErrorMarks;
    QVERIFY(marks.size() <= before.size());
    QVERIFY(std::all_of(marks.begin(), marks.end(), [](int16_t mark) { return mark == 0; }));
  }

  void editsChangeTheSamples() {
    const std::vector<uint8_t> before = Samples();
    Select(100, 150);
    Choose(100, "Mnu_CutS");
    QCOMPARE(Samples().size(), size_t(kSamples - 50));
    QCOMPARE(Samples()[100], before[150]);
    QCOMPARE(SelEnd(), 100);
    QCOMPARE(window_->View().ViewStart, 0);  // the view still shows the join

    prompts_->textAnswers.push_back("1000");
    Choose(10, "Mnu_SelS");
    Choose(10, "Mnu_AddS");
    QCOMPARE(Samples().size(), size_t(kSamples - 50 + 22050));
    QCOMPARE(Samples()[10], uint8_t(128));
    QCOMPARE(Samples()[10 + 22050], before[10]);
    QCOMPARE(prompts_->textQuestions.back().title, QString("Add a pause:"));
    QCOMPARE(prompts_->textQuestions.back().defaultAnswer, QString("1000"));
  }

  // "Auto" centres the selection once; asked again it says there is nothing to adjust and
  // spends no undo step, so one "Undo." brings the recording back.
  void azimuthSaysWhenNothingIsLeftToAdjust() {
    const std::vector<uint8_t> before = Samples();
    Select(100, 150);
    Action("Mnu_Azim_A")->trigger();
    const std::vector<uint8_t> centred = Samples();
    QVERIFY(centred != before);
    QVERIFY(Find<QLabel>("StatusBar1")->text().contains(QRegularExpression("moved \\d+ level")));
    Action("Mnu_Azim_A")->trigger();
    QVERIFY(Samples() == centred);
    QVERIFY(Find<QLabel>("StatusBar1")->text().contains("nothing to adjust"));
    Action("Mnu_Undo")->trigger();
    QVERIFY(Samples() == before);
  }

  void refusedSilenceLeavesRecording_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("letters after the number") << "12abc";
    QTest::newRow("past the longest recording") << "99999999999";
  }
  void refusedSilenceLeavesRecording() {
    QFETCH(QString, answer);
    const std::vector<uint8_t> before = Samples();
    Select(100, 150);
    prompts_->textAnswers.push_back(answer);
    Choose(100, "Mnu_AddS");
    QVERIFY(Samples() == before);
    QCOMPARE(SelEnd(), 150);
    QCOMPARE(prompts_->messages.size(), size_t(1));
    QVERIFY(!window_->IsBusy());
  }

  void commandsWaitWhileBusy() {
    const std::vector<uint8_t> before = Samples();
    Select(100, 150);
    {
      WaitPanel::Hold hold(*Find<WaitPanel>("wait"));
      for (const char* entry : {"Mnu_CutS", "Mnu_SetS", "Mnu_Azim_A", "Mnu_SAll", "Mnu_SelU"})
        Action(entry)->trigger();
    }
    QVERIFY(Samples() == before);
    QCOMPARE(SelStart(), 100);
    QVERIFY(!Action("Mnu_Undo")->isEnabled());
  }

  void tagStampPreviewAndClear() {
    QLabel* preview = Find<QLabel>("Picture1");
    QVERIFY(!Action("Mnu_pastetag")->isVisible());
    Select(100, 601);  // 502 samples: too many
    QTest::mouseClick(Find<QLabel>("Tag2"), Qt::LeftButton);
    QVERIFY(!Action("Mnu_pastetag")->isVisible());
    QCOMPARE(SelEnd(), 601);
    QTest::mouseClick(Find<QLabel>("bTag2"), Qt::LeftButton);

    Select(100, 600);  // 501 samples
    QTest::mouseClick(Find<QLabel>("Tag2"), Qt::LeftButton);
    QVERIFY(Action("Mnu_pastetag")->isVisible());
    QCOMPARE(SelStart(), 0);  // the stamp unselects
    QCOMPARE(preview->width(), 1000);
    QVERIFY(Find<QLabel>("cTag2")->isVisible());
    auto* view = View();
    QTest::mouseMove(view, QPoint(40, 20));
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->pos(), view->pos() + QPoint(40, 0));  // over column 40 of the view
    // Laid over the view, not inside it: accessibility tools judge a view with children as a
    // container and no longer see its picture change.
    QVERIFY(view->findChildren<QWidget*>().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isVisible(), 3000);  // Timer2 hides it

    QTest::mouseClick(Find<QLabel>("pTview"), Qt::LeftButton);
    QVERIFY(!Action("Mnu_pastetag")->isVisible());
    QTest::mouseClick(Find<QLabel>("pTview"), Qt::LeftButton);
    QVERIFY(Action("Mnu_pastetag")->isVisible());
    QTest::mouseClick(Find<QLabel>("bTag2"), Qt::LeftButton);
    QVERIFY(!Action("Mnu_pastetag")->isVisible());
  }

  void pencilDrawsWithModifier() {
    const std::vector<uint8_t> before = Samples();
    Pencil(100, 31);
    QVERIFY(Samples() != before);
    QCOMPARE(Samples()[50], uint8_t(127));         // 255 - (31 x 255 / 62 = 127.5, to even)
    QCOMPARE(window_->ThresholdBarValue(), -115);  // the threshold did not move
  }

  // Each pencil stroke is an undo step of its own, and a stroke after "Undo." and "Redo." is in
  // the recording saved.
  void pencilStrokesAreUndoStepsAndSaved() {
    Pencil(100, 31);
    const std::vector<uint8_t> first = Samples();
    Pencil(140, 10);
    const std::vector<uint8_t> second = Samples();
    QVERIFY(second != first);
    Action("Mnu_Undo")->trigger();
    QCOMPARE(Samples(), first);
    Action("Mnu_Redo")->trigger();
    QCOMPARE(Samples(), second);
    Pencil(180, 50);
    QVERIFY(Samples() != second);
    const QString saved = dir_.filePath("strokes.wav");
    prompts_->fileAnswers.push_back(saved);
    Action("Mnu_Save")->trigger();
    SampleStore read;
    QVERIFY(LoadSamples(saved.toStdString(), read).ok());
    QCOMPARE(read.WaveData, Samples());
  }

  void goToHarmonicSelectsThePulse() {
    Find<QLineEdit>("Setlevel")->setText("2050");  // within 100 of the pulse's 2000
    Find<LevelPic>("LevelPic")->LevelMenu()->findChild<QAction*>("POP3_GH")->trigger();
    QCOMPARE(SelStart(), kPulseAt);
    QCOMPARE(SelEnd(), kNextPulseAt);
    QVERIFY(Action("Mnu_Convert2")->isEnabled());
  }

  // A level no pulse reaches leaves the selection and the view, and the status bar says so.
  void goToHarmonicWithoutAMatchStays() {
    Select(10, 40);
    const int32_t viewStart = window_->View().ViewStart;
    Find<QLineEdit>("Setlevel")->setText("9000");
    Find<LevelPic>("LevelPic")->LevelMenu()->findChild<QAction*>("POP3_GH")->trigger();
    QCOMPARE(SelStart(), 10);
    QCOMPARE(SelEnd(), 40);
    QCOMPARE(window_->View().ViewStart, viewStart);
    QVERIFY(Find<QLabel>("StatusBar1")->text().contains("9000"));
  }

  void zx81SelectionGivesTheProgram() {
    const QByteArray program = Zx81Program(333);
    const QString source = dir_.filePath("source.p");
    const QString tape = dir_.filePath("zx81.wav");
    QVERIFY(WriteAll(source, program));
    QCOMPARE(QProcess::execute("castool", {"convert", "zx81_p", source, tape}), 0);
    window_->LoadFile(tape);
    Action("Mnu_SAll")->trigger();
    Action("Mnu_Convert2_Z")->trigger();
    QCOMPARE(window_->Blocks().size(), size_t(1));
    const auto bytes = window_->Folder()->Read(window_->Blocks().At(1)->Key);
    QVERIFY(bytes.ok());
    const QByteArray decoded(reinterpret_cast<const char*>(bytes.value().data()),
                             qsizetype(bytes.value().size()));
    QCOMPARE(decoded.left(program.size()), program);
    QCOMPARE(decoded.mid(program.size()), QByteArray(decoded.size() - program.size(), 0));
  }
};

QTEST_MAIN(SelectionTest)
#include "selection_test.moc"
