// The file-dialog object: what a confirmed or cancelled dialog leaves in its properties, and
// how its Filter text becomes the dialog's type list.
#include <QtTest>

#include "scripted_prompts.h"
#include "ui/clsCDEx.h"

using namespace morvandell;

class ClsCDExTest : public QObject {
  Q_OBJECT

 private slots:
  void afterTheDialog_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("cancelError");
    QTest::addColumn<QString>("answer");  // empty: cancelled
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("fileTitle");
    // A cancelled save with CancelError on empties Filename. With it off, Filename is kept, and a
    // cancelled open keeps it even with CancelError on. FileTitle stays "old" after every cancel,
    // and a confirmed answer sets Filename to the full path and FileTitle to its name part.
    QTest::newRow("save cancelled, CancelError on") << true << true << ""
                                                    << ""
                                                    << "old";
    QTest::newRow("save cancelled, CancelError off") << true << false << ""
                                                     << "MyTape.tzx"
                                                     << "old";
    QTest::newRow("open cancelled") << false << true << ""
                                    << "MyTape.tzx"
                                    << "old";
    QTest::newRow("save confirmed") << true << true << "/tapes/game.tzx"
                                    << "/tapes/game.tzx"
                                    << "game.tzx";
    QTest::newRow("open confirmed") << false << false << "/tapes/game.tzx"
                                    << "/tapes/game.tzx"
                                    << "game.tzx";
  }

  void afterTheDialog() {
    QFETCH(bool, save);
    QFETCH(bool, cancelError);
    QFETCH(QString, answer);
    QFETCH(QString, filename);
    QFETCH(QString, fileTitle);
    ScriptedPrompts prompts;
    // One queued answer: an empty one stands for a cancel.
    prompts.fileAnswers.push_back(answer);
    clsCDEx dialog(prompts);
    dialog.Filename = "MyTape.tzx";
    dialog.FileTitle = "old";
    dialog.CancelError = cancelError;
    save ? dialog.ShowSave() : dialog.ShowOpen();
    QCOMPARE(dialog.Filename, filename);
    QCOMPARE(dialog.FileTitle, fileTitle);
    QCOMPARE(prompts.fileQuestions.at(0).kind, save ? FileDialogKind::Save : FileDialogKind::Open);
    // The dialog is offered the current Filename as its starting name.
    QCOMPARE(prompts.fileQuestions.at(0).fileName, QString("MyTape.tzx"));
  }

  void propertiesReachTheDialog() {
    ScriptedPrompts prompts;
    clsCDEx dialog(prompts);
    dialog.DialogTitle = "Save a 'raw' block file...";
    dialog.Filter =
        " Raw files  (*.BIN)|*.bin;*.p| Zx81 'P' files  (*.P)|*.p| Other files (*.*)|*.*";
    dialog.InitDir = "/tapes";
    dialog.ShowSave();
    const FileDialogRequest& asked = prompts.fileQuestions.at(0);
    QCOMPARE(asked.title, QString("Save a 'raw' block file..."));
    QCOMPARE(asked.initialDir, QString("/tapes"));
    // With no index and no suffix set, the first filter is chosen and no suffix is added.
    QCOMPARE(asked.filterIndex, 0);
    QCOMPARE(asked.defaultSuffix, QString());
    QCOMPARE(asked.filters.size(), size_t{3});
    QCOMPARE(asked.filters[0].description, QString(" Raw files  (*.BIN)"));  // as written
    QCOMPARE(asked.filters[0].patterns, QStringList({"*.bin", "*.p"}));
    QCOMPARE(asked.filters[2].patterns, QStringList({"*.*"}));
  }

  // Qt's dialog gets the patterns after the description; "*.*" lists every file there, also
  // names without a full stop, as it does on the platform the filters were written for.
  void qtDialogFilters() {
    const std::vector<FileFilter> choices = clsCDEx::ParseFilter(
        "Sound files  (*.wav)|*.wav|Raw files|*.bin;*.p|Other files (*.*)|*.*");
    // Each filter becomes its description followed by its patterns in parentheses, joined by
    // spaces, so "Raw files" with "*.bin;*.p" becomes "Raw files (*.bin *.p)".
    QCOMPARE(QtNameFilters(choices),
             QStringList({"Sound files  (*.wav) (*.wav)", "Raw files (*.bin *.p)",
                          "Other files (*.*) (*)"}));
  }

  void emptyInitDirIsTheProgramFolder() {
    ScriptedPrompts prompts;
    clsCDEx dialog(prompts);
    dialog.ShowOpen();
    // With InitDir left empty, the dialog starts in the folder the program runs from.
    QCOMPARE(prompts.fileQuestions.at(0).initialDir, QCoreApplication::applicationDirPath());
  }
};

QTEST_MAIN(ClsCDExTest)
#include "cls_cdex_test.moc"
