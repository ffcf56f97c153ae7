// The window decodes what `morvandell-cli decode` decodes. Worn recordings of a Spectrum tape
// (rendered by tape2wav, worn by sox: a stereo one whose louder channel is junk, one with 50 Hz
// hum as strong as the signal) give the window the CLI's list and image, and a TO7 tape rendered
// by castool gives back its .k7.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTreeWidget>
#include <QtTest>

#include "main_window_fixture.h"

using namespace morvandell;
using namespace morvandell::testing;

namespace {

// 01 3C, type, length, data, and the checksum that brings the data's sum to 0; then the gap.
QByteArray To7Block(uint8_t type, const QByteArray& data) {
  QByteArray block("\x01\x3C", 2);
  block.append(char(type)).append(char(data.size())).append(data);
  uint8_t sum = 0;
  for (const char byte : data) sum = uint8_t(sum + uint8_t(byte));
  return block.append(char(uint8_t(-sum))).append(QByteArray(16, char(0xFF)));
}

// A TO7 tape of a file name block, one data block and the end block.
QByteArray To7Tape() {
  QByteArray data;
  for (int i = 0; i < 200; ++i) data.append(char(i * 13 + 7));
  QByteArray k7 = QByteArray(16, char(0xFF)) +
                  To7Block(0x00, QByteArray("HELLO   BIN\x02\x00", 13)) + To7Block(0x01, data) +
                  To7Block(0xFF, {});
  k7.chop(16);  // the tape ends with the end block
  return k7;
}

}  // namespace

class WindowParityTest : public QObject, private MainWindowFixture {
  Q_OBJECT

 private:
  QTreeWidget* List() { return Find<QTreeWidget>("ListView"); }
  QString Render(const QString& kind) { return dir_.filePath("renders/" + kind + ".wav"); }
  // Saves the list through "Save Binarys." under `name` in the test folder; its bytes.
  QByteArray SaveImage(const QString& name) {
    prompts_->fileAnswers.push_back(dir_.filePath(name));
    Action("Mnu_SaveBin")->trigger();
    return ReadAll(dir_.filePath(name));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(WriteAll(dir_.filePath("source.tap"), SourceTap()));
    QCOMPARE(QProcess::execute("bash", {MORVANDELL_SOURCE_DIR "/scripts/render-degraded.sh",
                                        dir_.filePath("source.tap"), dir_.filePath("renders"),
                                        "hum", "junk-stereo"}),
             0);
  }
  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }

  // "Convert Spectrum." right after the load gives the CLI's rows, the CLI's image, and the
  // status bar names the channel decoded.
  void spectrumDecodingAsTheCli_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("channel");
    QTest::newRow("hum") << "hum"
                         << "mono";
    QTest::newRow("junk-stereo") << "junk-stereo"
                                 << "right";
  }
  void spectrumDecodingAsTheCli() {
    QFETCH(QString, kind);
    QFETCH(QString, channel);
    QProcess cli;
    cli.start(MORVANDELL_CLI, {"decode", Render(kind), "--json", "-o", dir_.filePath("cli.tzx")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonObject decoded = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    QCOMPARE(decoded["channel"].toString(), channel);
    const QJsonArray blocks = decoded["blocks"].toArray();

    wavPath_ = Render(kind);
    LoadRender();
    Action("Mnu_Convert")->trigger();
    QCOMPARE(List()->topLevelItemCount(), blocks.size());
    for (int row = 0; row < blocks.size(); ++row) {
      const QJsonObject block = blocks[row].toObject();
      const QTreeWidgetItem* item = List()->topLevelItem(row);
      const QStringList shown{item->text(0), item->text(1), item->text(2), item->text(3)};
      const QStringList cli{block["type"].toString(), block["codes"].toString(),
                            block["name"].toString(), block["length"].toString()};
      QCOMPARE(shown, cli);
    }
    QVERIFY(Find<QLabel>("StatusBar1")->text().contains(channel));
    QCOMPARE(SaveImage("window.tzx"), ReadAll(dir_.filePath("cli.tzx")));
  }

  // "Convert selection." > "TO7 tape (.k7)." over the whole recording, saved under a .k7 name.
  void to7TapeDecodesToItsK7() {
    const QByteArray k7 = To7Tape();
    QVERIFY(WriteAll(dir_.filePath("source.k7"), k7));
    wavPath_ = dir_.filePath("to7.wav");
    QCOMPARE(QProcess::execute("castool", {"convert", "to7", dir_.filePath("source.k7"), wavPath_}),
             0);
    LoadRender();
    Action("Mnu_SAll")->trigger();
    Action("Mnu_ConvertK7")->trigger();
    QCOMPARE(SaveImage("window.k7"), k7);
  }
};

QTEST_MAIN(WindowParityTest)
#include "window_parity_test.moc"
