// The question before work not yet saved is thrown away: a load, a drop or the way out after
// an edit of the samples or of the block list asks, and the answer decides what happens.
#include <QCloseEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "main_window_fixture.h"

using namespace morvandell;
using namespace morvandell::testing;

class UnsavedWorkTest : public QObject, private MainWindowFixture {
  Q_OBJECT

 private:
  QTreeWidget* List() { return Find<QTreeWidget>("ListView"); }
  // "Reverse signal.(All)": the samples change.
  void EditSamples() { Action("Mnu_Rev")->trigger(); }
  // Decodes, then gives the first silence a pause of 2500 ms with a left click on its row.
  void EditList() {
    Find<QPushButton>("AutoLevel")->click();
    Action("Mnu_Convert")->trigger();
    int row = 0;
    for (const BlockEntry& entry : window_->Blocks()) {
      if (entry.IsSilence()) {
        prompts_->textAnswers.push_back("2500");
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(List()->topLevelItem(row)).center());
        QCoreApplication::processEvents();  // the pause box is asked once the click is over
        QCOMPARE(entry.PauseMs, 2500);
        return;
      }
      ++row;
    }
    QFAIL("no silence in the list");
  }
  void DropRender() {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(wavPath_)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window_.get(), &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window_.get(), &drop);
  }

 private slots:
  void initTestCase() { RenderSourceTap(); }
  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }

  // Nothing edited, or everything saved: no question.
  void noQuestionWithoutUnsavedWork() {
    LoadRender();
    LoadRender();
    EditSamples();
    prompts_->fileAnswers.push_back(dir_.filePath("saved.wav"));
    Action("Mnu_Save")->trigger();
    LoadRender();
    QVERIFY(prompts_->saveQuestions.empty());
    QVERIFY(window_->close());
    QVERIFY(prompts_->saveQuestions.empty());
  }

  // Each answer on a load after a sample edit: Cancel keeps the edit (no file dialog), Discard
  // loads, Save writes the WAV first and loads only once it is written.
  void answersOnLoad_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savedAs");  // the save dialog's answer, for Save
    QTest::addColumn<bool>("loaded");
    QTest::newRow("cancel") << int(UnsavedAnswer::Cancel) << "" << false;
    QTest::newRow("discard") << int(UnsavedAnswer::Discard) << "" << true;
    QTest::newRow("save") << int(UnsavedAnswer::Save) << "edited.wav" << true;
    QTest::newRow("save cancelled") << int(UnsavedAnswer::Save) << "" << false;
  }
  void answersOnLoad() {
    QFETCH(int, answer);
    QFETCH(QString, savedAs);
    QFETCH(bool, loaded);
    LoadRender();
    const std::vector<uint8_t> original = window_->Store().WaveData;
    EditSamples();
    const std::vector<uint8_t> edited = window_->Store().WaveData;
    prompts_->saveAnswers.push_back(UnsavedAnswer(answer));
    if (answer == int(UnsavedAnswer::Save))
      prompts_->fileAnswers.push_back(savedAs.isEmpty() ? QString() : dir_.filePath(savedAs));
    LoadRender();
    QCOMPARE(prompts_->saveQuestions.size(), size_t{1});
    QCOMPARE(window_->Store().WaveData, loaded ? original : edited);
    if (!savedAs.isEmpty()) {
      QVERIFY(QFile::exists(dir_.filePath(savedAs)));
      QFile::remove(dir_.filePath(savedAs));
    }
  }

  // An edited list asks too, on a drop and on the way out; Save writes the image.
  void editedListAsksOnDropAndExit() {
    LoadRender();
    EditList();
    prompts_->saveAnswers.push_back(UnsavedAnswer::Cancel);
    DropRender();
    QTRY_COMPARE(prompts_->saveQuestions.size(), size_t{1});  // asked once the drop is over
    QVERIFY(List()->topLevelItemCount() > 0);                 // the decoded list is still there

    prompts_->saveAnswers.push_back(UnsavedAnswer::Cancel);
    QVERIFY(!window_->close());
    QVERIFY(window_->isVisible());

    prompts_->saveAnswers.push_back(UnsavedAnswer::Save);
    prompts_->fileAnswers.push_back(dir_.filePath("edited.tzx"));
    QVERIFY(window_->close());
    QCOMPARE(prompts_->saveQuestions.size(), size_t{3});
    QVERIFY(ReadAll(dir_.filePath("edited.tzx")).startsWith("ZXTape!"));
  }
};

QTEST_MAIN(UnsavedWorkTest)
#include "unsaved_work_test.moc"
