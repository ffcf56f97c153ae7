// "Merge other takes..." in the window, offscreen: two tape2wav renders of one tape, each damaged
// in another place of its data block, so neither decodes alone; merged, the block comes out OK
// with the tape's bytes, and one "Undo." puts the list back. A take that cannot be read leaves
// the list as it was and says which take it was; a merge cancelled leaves it too.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "main_window_fixture.h"
#include "tests/support/wav_damage.h"
#include "ui/FrmMain.h"
#include "ui/widgets/BlockListView.h"

using namespace morvandell;
using namespace morvandell::testing;

class MergeTakesTest : public QObject, private MainWindowFixture {
  Q_OBJECT

 private:
  static constexpr int kRate = 22050;  // the fixture's render
  QString take1_;
  QString take2_;

  // A copy of the clean render with `damage` made in it.
  QString Take(const char* name, const std::vector<Damage>& damage) {
    const QString path = dir_.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(wavPath_, path) || !DamageWav(path.toStdString(), kRate, damage)) return {};
    return path;
  }
  const BlockEntry* DataBlock() {
    for (const BlockEntry& entry : window_->Blocks())
      if (entry.IsData() && entry.ByteCount && *entry.ByteCount > 100) return &entry;
    return nullptr;
  }
  struct Row {
    std::string key;
    BlockCheck check;
    std::vector<int> from;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const BlockEntry& entry : window_->Blocks())
      rows.push_back({entry.Key, entry.Check, entry.MergedFrom});
    return rows;
  }
  void DecodeTake1() {
    wavPath_ = take1_;
    LoadRender();
    QVERIFY(!Action("Mnu_Merge")->isEnabled());  // nothing decoded yet
    Action("Mnu_Convert")->trigger();
    QVERIFY(DataBlock());
    QCOMPARE(DataBlock()->Check, BlockCheck::Bad);
    QVERIFY(Action("Mnu_Merge")->isEnabled());
  }
  QString SaveImage(const char* name) {
    prompts_->fileAnswers.push_back(dir_.filePath(name));
    Action("Mnu_SaveBin")->trigger();
    return dir_.filePath(name);
  }

 private slots:
  void initTestCase() {
    RenderSourceTap();
    // The data block's bytes run from about 8.2 s to 9.9 s: bits lost in one take, bits
    // flipped in the other, each beyond what the repair of a single take mends.
    take1_ = Take("take1.wav", {{Hit::Gone, 8.5, 5}});
    take2_ = Take("take2.wav", {{Hit::Dip, 9.3, 3}});
    QVERIFY(!take1_.isEmpty() && !take2_.isEmpty());
  }
  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }

  void mergeMendsTheBlockAsOneUndoStep() {
    DecodeTake1();
    const std::vector<Row> before = Rows();
    prompts_->filesAnswers.push_back({take2_});
    Action("Mnu_Merge")->trigger();
    QCOMPARE(prompts_->messages.size(), size_t{0});

    const BlockEntry* data = DataBlock();
    QVERIFY(data);
    QCOMPARE(data->Check, BlockCheck::Ok);
    QCOMPARE(data->MergedFrom, (std::vector<int>{1, 2}));
    QCOMPARE(ReadAll(SaveImage("merged.tap")), SourceTap());
    const QString status = Find<QLabel>("StatusBar1")->text();
    QVERIFY2(status.contains("take2.wav") && status.contains("1 block(s) mended"),
             qPrintable(status));
    const QList<QTreeWidgetItem*> rows =
        Find<BlockListView>("ListView")->findItems("Spectrum data", Qt::MatchStartsWith, 2);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->toolTip(4), QString("Merged from takes 1, 2"));

    Action("Mnu_Undo")->trigger();
    QCOMPARE(Rows(), before);
    QCOMPARE(DataBlock()->Check, BlockCheck::Bad);
  }

  // A cancelled dialog does nothing; a take that cannot be read is named and changes nothing;
  // nor does a merge cancelled.
  void mergeRefusedLeavesTheList() {
    DecodeTake1();
    const std::vector<Row> before = Rows();
    Action("Mnu_Merge")->trigger();  // no answer: the dialog is cancelled
    QCOMPARE(prompts_->messages.size(), size_t{0});
    prompts_->filesAnswers.push_back({take2_, dir_.filePath("absent.wav")});
    Action("Mnu_Merge")->trigger();
    QCOMPARE(prompts_->messages.size(), size_t{1});
    QCOMPARE(prompts_->messages.front().icon, MessageIcon::Error);
    QVERIFY2(prompts_->messages.front().text.contains("absent.wav"),
             qPrintable(prompts_->messages.front().text));
    QCOMPARE(Rows(), before);

    // Cancelled from the wait panel while the take is decoded: nothing merged, no message.
    prompts_->filesAnswers.push_back({take2_});
    QVERIFY(TriggerAndCancel(Action("Mnu_Merge")));
    QCOMPARE(prompts_->messages.size(), size_t{1});
    const QString status = Find<QLabel>("StatusBar1")->text();
    QVERIFY2(status.contains("cancelled"), qPrintable(status));
    QCOMPARE(Rows(), before);
  }
};

QTEST_MAIN(MergeTakesTest)
#include "merge_takes_test.moc"
