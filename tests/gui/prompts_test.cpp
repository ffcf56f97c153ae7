// The type-list texts of the file commands: how one becomes the dialog's choices, and how the
// choices reach Qt's file dialog.
#include "ui/Prompts.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

using namespace morvandell;

class PromptsTest : public QObject {
  Q_OBJECT

 private slots:
  void parseFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QList<QStringList>>("patterns");
    QTest::newRow("descriptions as written, patterns split at ;")
        << " Raw files  (*.BIN)|*.bin;*.p| Zx81 'P' files  (*.P)|*.p| Other files (*.*)|*.*"
        << QStringList{" Raw files  (*.BIN)", " Zx81 'P' files  (*.P)", " Other files (*.*)"}
        << QList<QStringList>{{"*.bin", "*.p"}, {"*.p"}, {"*.*"}};
    QTest::newRow("last description without patterns lists every file")
        << "Sound files|*.wav|Other files" << QStringList{"Sound files", "Other files"}
        << QList<QStringList>{{"*.wav"}, {"*"}};
    QTest::newRow("empty pattern list")
        << "Sound files||Tapes|*.tzx;;*.tap" << QStringList{"Sound files", "Tapes"}
        << QList<QStringList>{{"*"}, {"*.tzx", "*.tap"}};
    QTest::newRow("empty text") << "" << QStringList{} << QList<QStringList>{};
  }

  void parseFilter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, descriptions);
    QFETCH(QList<QStringList>, patterns);
    const std::vector<FileFilter> choices = ParseFilter(filter);
    QCOMPARE(choices.size(), size_t(descriptions.size()));
    for (size_t i = 0; i < choices.size(); ++i) {
      QCOMPARE(choices[i].description, descriptions[qsizetype(i)]);
      QCOMPARE(choices[i].patterns, patterns[qsizetype(i)]);
    }
  }

  // Qt's dialog gets the patterns after the description; "*.*" lists every file there, also
  // names without a full stop, as it does on the platform the filters were written for.
  void qtDialogFilters() {
    const std::vector<FileFilter> choices =
        ParseFilter("Sound files  (*.wav)|*.wav|Raw files|*.bin;*.p|Other files (*.*)|*.*");
    QCOMPARE(QtNameFilters(choices),
             QStringList({"Sound files  (*.wav) (*.wav)", "Raw files (*.bin *.p)",
                          "Other files (*.*) (*)"}));
  }

  // A message of hundreds of lines (an image's entries left out, say) fits on the screen: its
  // first lines show and the whole text scrolls behind "Show Details...". A short one shows whole.
  void longMessageStaysOnTheScreen() {
    QStringList lines;
    for (int i = 1; i <= 400; ++i)
      lines << QString("SIL%1: pause of 0 ms, left out of the image.").arg(i);
    const QString text = "tape.tzx was saved without these entries:\n" + lines.join('\n');
    const auto box = MessageBoxFor({nullptr, MessageIcon::Error, "Entries left out", text, false});
    box->adjustSize();
    QVERIFY(box->height() < QGuiApplication::primaryScreen()->availableGeometry().height());
    QVERIFY(box->text().startsWith("tape.tzx was saved without these entries:\nSIL1:"));
    QCOMPARE(box->detailedText(), text);

    const auto shortBox =
        MessageBoxFor({nullptr, MessageIcon::Error, "Save failed", "a\nb", false});
    QCOMPARE(shortBox->text(), QString("a\nb"));
    QVERIFY(shortBox->detailedText().isEmpty());
  }
};

QTEST_MAIN(PromptsTest)
#include "prompts_test.moc"
