// The block list's clicks and pop-up commands on a real list view, offscreen, with scripted
// answers: which commands are offered, the pause box, inserted silences, delete, invert, save
// and the viewer.
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <optional>
#include <vector>

#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "blocks/block_texts.h"
#include "common/atomic_file.h"
#include "scripted_prompts.h"
#include "ui/BlockListCommands.h"
#include "ui/Viewer.h"
#include "ui/widgets/BlockListView.h"

using namespace morvandell;

namespace {

using Bytes = std::vector<uint8_t>;

// 10 PRINT "HI", as a program block with its flag and checksum.
const Bytes kProgramBlock{0xFF, 0x00, 0x0A, 0x06, 0x00, 0xF5, 0x22, 0x48, 0x49, 0x22, 0x0D, 0x00};
// The bytes written under DTA0 in init, so the first entry has a file to read; the viewer test
// expects this entry to open on its text view, index 0.
const Bytes kProgramHeader{0x00, 0x00, 'h',  'e',  'l',  'l',  'o',  ' ',  ' ', ' ',
                           ' ',  ' ',  0x0A, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x00};

// Builds a Spectrum data entry under `key` with a Name set, which the tests treat as decoded. An
// entry left as MakeDataEntry makes it, like DTA2 in init, shows "---" and is offered no byte
// commands.
BlockEntry Decoded(const char* key, const char* name) {
  BlockEntry entry = MakeDataEntry(key, FamilyCode::Spectrum);
  entry.Name = name;
  entry.ByteCount = 10;
  return entry;
}

}  // namespace

// QtTest calls init before each test slot and cleanup after it, so every slot starts on a new
// folder, list, prompts and window, and no edit carries over into the next test.
class BlockListCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void leftClickOnADataEntryOnlySelects();
  void pauseAnswers_data();
  void pauseAnswers();
  void byteCommandsOnlyForDecodedDataEntries();
  void twoSilencesAfterAnEntry();
  void deleteAsksAndKeepsTheBlockFile();
  void invertTwiceRestoresTheFile();
  void invertChecksTheNewBytes();
  void saveReportsFailuresAndRemembersTheFolder();
  void viewerOpensOnTheListingOfAProgram();

 private:
  // A press of `button` on the row at a 1-based list position.
  void Press(size_t position, Qt::MouseButton button);
  // findChild searches the view's descendants, so a command is only found here if its action sits
  // under the view.
  void Trigger(const char* action) { view_->findChild<QAction*>(action)->trigger(); }
  // What the pop-up offers is read as the enabled state its actions were left in by the last right
  // click or menu key.
  bool Enabled(const char* action) { return view_->findChild<QAction*>(action)->isEnabled(); }
  // Column 1 of the row at a 1-based position, where a silence shows its pause, for example "2.5
  // s." for 2500 ms.
  QString CodesShown(size_t position) {
    return view_->topLevelItem(static_cast<int>(position) - 1)->text(1);
  }

  // Optional so that init can build a new folder each time and cleanup can drop it after the
  // window.
  std::optional<BlockFolder> folder_;
  // The view changes only when it is filled again from this list, which the edited connection in
  // init does after each edit.
  BlockList list_;
  // Answers are queued here before a command runs, and every question and message it asks is
  // recorded for the checks.
  ScriptedPrompts prompts_;
  std::unique_ptr<QWidget> window_;
  // The view is parented to window_, so it is deleted when cleanup resets window_.
  BlockListView* view_ = nullptr;
  BlockListCommands* commands_ = nullptr;
  // Its path is handed to the commands as the recording folder, and the save test expects the
  // first save dialog to open there.
  QTemporaryDir recordingDir_;
};

void BlockListCommandsTest::init() {
  // A new, empty folder per test: DTA0 and DTA1 get files, while DTA2 never gets one.
  folder_.emplace(std::move(BlockFolder::Create()).value());
  QVERIFY(folder_->Write("DTA0", kProgramHeader).ok());
  QVERIFY(folder_->Write("DTA1", kProgramBlock).ok());
  // Positions used by every test: 1 header, 2 silence (pause 1002 ms), 3 program data, 4 undecoded
  // data, 5 silence.
  list_.Clear();
  list_.Append(Decoded("DTA0", "Header of \"hello\""));
  list_.Append(MakeDecoderSilence(22050, 2));
  list_.Append(Decoded("DTA1", "Spectrum data bloc."));
  list_.Append(MakeDataEntry("DTA2", FamilyCode::Spectrum));  // "---": not decoded
  list_.Append(MakeDecoderSilence(22050, 7));
  // Drops the answers and records left by the previous test.
  prompts_ = ScriptedPrompts();

  window_ = std::make_unique<QWidget>();
  view_ = new BlockListView(window_.get());
  view_->resize(700, 300);
  view_->Fill(list_);
  // The edits run on this list and folder as the session runs them on its own.
  const auto edit = [this](const BlockEdit& request) -> Result<Changes> {
    // A failed edit hands its error back unchanged; a made one reports only that the blocks
    // changed.
    if (const Status made = ApplyBlockEdit(list_, &*folder_, request); !made) return made.error();
    return Changes{.Blocks = true};
  };
  // The folder and recording-folder getters read folder_ and recordingDir_ each time they are
  // called.
  commands_ =
      new BlockListCommands({window_.get(), &prompts_, &list_, view_, [this] { return &*folder_; },
                             edit, [this] { return recordingDir_.path(); }});
  // Keeps the rows in step with list_, so row counts and texts checked after a command show the
  // edit.
  connect(commands_, &BlockListCommands::edited, view_, [this] { view_->Fill(list_); });
  window_->resize(700, 300);
  // Rows need a real layout for visualItemRect and the mouse clicks, hence the show and the wait
  // for exposure.
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void BlockListCommandsTest::cleanup() {
  // The window goes first, so the view is deleted before the folder it shows entries from.
  window_.reset();
  folder_.reset();
}

void BlockListCommandsTest::Press(size_t position, Qt::MouseButton button) {
  // topLevelItem is 0-based, so position 1 is item 0.
  QTreeWidgetItem* row = view_->topLevelItem(static_cast<int>(position) - 1);
  // The click lands at the row's centre in the viewport, where a QTreeWidget gets its mouse
  // events.
  QTest::mouseClick(view_->viewport(), button, {}, view_->visualItemRect(row).center());
  QCoreApplication::processEvents();  // the pause box is asked once the click is over
}

void BlockListCommandsTest::leftClickOnADataEntryOnlySelects() {
  // Position 3 is a data entry: the click makes item 2 current and asks nothing.
  Press(3, Qt::LeftButton);
  QCOMPARE(view_->currentItem(), view_->topLevelItem(2));
  QVERIFY(prompts_.textQuestions.empty());
  QVERIFY(prompts_.messages.empty());
}

void BlockListCommandsTest::pauseAnswers_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("codes");
  QTest::addColumn<qlonglong>("pause");
  QTest::addColumn<bool>("refused");
  // A click on the silence at position 2 asks for a new pause. An accepted answer sets it, so 2500
  // shows "2.5 s." and 65535 shows "65.5 s.". Refused answers (one over 65535, letters, a sign,
  // trailing text) keep 1002 ms and "1. s." and show one message. An empty answer is a cancel: the
  // pause stays and nothing is shown.
  QTest::newRow("2500") << "2500"
                        << "2.5 s." << 2500LL << false;
  QTest::newRow("65535") << "65535"
                         << "65.5 s." << 65535LL << false;
  QTest::newRow("65536") << "65536"
                         << "1. s." << 1002LL << true;
  QTest::newRow("letters") << "abc"
                           << "1. s." << 1002LL << true;
  QTest::newRow("negative") << "-5"
                            << "1. s." << 1002LL << true;
  QTest::newRow("trailing text") << "2.5x"
                                 << "1. s." << 1002LL << true;
  QTest::newRow("cancelled") << ""
                             << "1. s." << 1002LL << false;
}

void BlockListCommandsTest::pauseAnswers() {
  QFETCH(QString, answer);
  QFETCH(QString, codes);
  QFETCH(qlonglong, pause);
  QFETCH(bool, refused);
  prompts_.textAnswers = {answer};
  Press(2, Qt::LeftButton);
  QCOMPARE(prompts_.textQuestions.size(), size_t{1});
  QCOMPARE(prompts_.textQuestions[0].prompt, "Enter the new pause value in ms (at most 65535):");
  QCOMPARE(prompts_.textQuestions[0].title, "Pause:");
  // The current pause is offered as the default answer.
  QCOMPARE(prompts_.textQuestions[0].defaultAnswer, "1002");
  // At takes the same 1-based positions as Press, so At(2) is the silence.
  QCOMPARE(list_.At(2)->PauseMs, pause);
  QCOMPARE(CodesShown(2), codes);
  // One message when the answer is refused, none otherwise.
  QCOMPARE(prompts_.messages.size(), static_cast<size_t>(refused));
  if (refused) QVERIFY(prompts_.messages[0].text.contains("0 to 65535"));
}

void BlockListCommandsTest::byteCommandsOnlyForDecodedDataEntries() {
  const char* const byteCommands[] = {"Mnu_Viewer", "POP4_invbits", "POP4_Save"};
  const char* const listCommands[] = {"POP4_AddS1", "POP4_AddS2", "POP4_DEL"};
  const struct {
    size_t position;
    bool offered;
  } cases[] = {{2, false}, {3, true}, {4, false}, {1, true}};
  for (const auto& c : cases) {
    Press(c.position, Qt::RightButton);
    for (const char* name : byteCommands) QCOMPARE(Enabled(name), c.offered);
    for (const char* name : listCommands) QVERIFY(Enabled(name));
  }
  // Once decoded, the entry offers them.
  list_.At(4)->Name = "Raw data bloc.";
  // The new name reaches the row only once the view is filled again.
  view_->Fill(list_);
  Press(4, Qt::RightButton);
  for (const char* name : byteCommands) QVERIFY(Enabled(name));
  QVERIFY(prompts_.textQuestions.empty());  // a right click on a silence asks nothing

  // The menu key opens the menu on the current row with no click before it.
  view_->setCurrentItem(view_->topLevelItem(1));
  const QPoint row = view_->visualItemRect(view_->topLevelItem(1)).center();
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, row, view_->viewport()->mapToGlobal(row));
  QCoreApplication::sendEvent(view_->viewport(), &menuKey);
  auto* menu = view_->findChild<QMenu*>("POPUP4");
  QVERIFY(menu->isVisible());
  // Row 2 is the silence, so the byte commands stay off for the row the menu key opens on.
  for (const char* name : byteCommands) QVERIFY(!Enabled(name));
  menu->close();
}

void BlockListCommandsTest::twoSilencesAfterAnEntry() {
  Press(3, Qt::LeftButton);
  Trigger("POP4_AddS2");
  Trigger("POP4_AddS2");
  // Both silences are inserted straight after DTA1, so the second, SIL9, ends up before the first,
  // SIL8. Five rows plus two gives seven.
  const QStringList expected{"DTA0", "SIL2", "DTA1", "SIL9", "SIL8", "DTA2", "SIL7"};
  QStringList keys;
  for (const BlockEntry& entry : list_) keys << QString::fromStdString(entry.Key);
  QCOMPARE(keys, expected);
  QCOMPARE(view_->topLevelItemCount(), 7);
  // The first new silence, now at position 4, shows "3, s.".
  QCOMPARE(CodesShown(4), "3, s.");

  Press(1, Qt::LeftButton);
  Trigger("POP4_AddS1");
  // AddS1 on the header puts the new silence before it, at position 1, under the next key, SIL10.
  QCOMPARE(list_.At(1)->Key, "SIL10");
  QCOMPARE(view_->topLevelItem(0)->text(0), "Silence:");
}

void BlockListCommandsTest::deleteAsksAndKeepsTheBlockFile() {
  Press(3, Qt::LeftButton);
  // The first confirmation is answered no and leaves five rows; the second is answered yes.
  prompts_.messageAnswers = {false, true};
  Trigger("POP4_DEL");
  QCOMPARE(list_.size(), size_t{5});
  QCOMPARE(prompts_.messages[0].title, "Delete confirmation:");
  QCOMPARE(prompts_.messages[0].text, "Delete This bloc: \"Datas:\"");
  QVERIFY(prompts_.messages[0].withCancel);
  Trigger("POP4_DEL");
  QCOMPARE(list_.size(), size_t{4});
  // PositionOf gives 0 once the key is no longer in the list.
  QCOMPARE(list_.PositionOf("DTA1"), size_t{0});
  QCOMPARE(view_->topLevelItemCount(), 4);
  // Only the list entry goes; the block's file stays in the folder.
  QVERIFY(folder_->Exists("DTA1"));
}

void BlockListCommandsTest::invertTwiceRestoresTheFile() {
  Press(3, Qt::LeftButton);
  Trigger("POP4_invbits");
  Bytes inverted = kProgramBlock;
  // Each byte becomes 255 minus itself, for example 0x0A becomes 0xF5.
  for (uint8_t& byte : inverted) byte = static_cast<uint8_t>(255 - byte);
  QCOMPARE(folder_->Read("DTA1").value(), inverted);
  // 255 - (255 - b) = b, so a second inversion gives back the stored bytes.
  Trigger("POP4_invbits");
  QCOMPARE(folder_->Read("DTA1").value(), kProgramBlock);
  QVERIFY(prompts_.messages.empty());

  // The block file has become a folder: nothing can be read, and the box says so.
  const QString headerFile = QString::fromStdString(folder_->BlockFilePath("DTA0"));
  // A directory now stands at the block file's path, so reading DTA0 fails.
  QVERIFY(QFile::remove(headerFile));
  QVERIFY(QDir().mkpath(headerFile));
  Press(1, Qt::LeftButton);
  Trigger("POP4_invbits");
  QCOMPARE(prompts_.messages.size(), size_t{1});
  QCOMPARE(prompts_.messages[0].icon, MessageIcon::Error);
  QVERIFY(prompts_.messages[0].text.contains("Block0.bin"));
}

// The row of an inverted block shows the verdict of its new bytes (their checksum fails), not
// the "OK" it showed before.
void BlockListCommandsTest::invertChecksTheNewBytes() {
  // The check is set to Ok first, so the change to Bad can be seen.
  list_.At(3)->Check = BlockCheck::Ok;
  view_->Fill(list_);
  Press(3, Qt::LeftButton);
  Trigger("POP4_invbits");
  QCOMPARE(list_.At(3)->Check, BlockCheck::Bad);
  // Column 4 shows the check text.
  QCOMPARE(view_->topLevelItem(2)->text(4), QString(CheckText(BlockCheck::Bad)));
}

void BlockListCommandsTest::saveReportsFailuresAndRemembersTheFolder() {
  QTemporaryDir saveDir;
  const QString good = saveDir.filePath("prog.p");
  QVERIFY(WriteFileAtomically(good.toStdString(), Bytes{1, 2, 3}).ok());
  const QString blocked = good + "/out.bin";  // under a regular file: cannot be made
  // Three dialogs answered in turn: a path that cannot be made, an existing file, then a cancel.
  prompts_.fileAnswers = {blocked, good, ""};
  Press(3, Qt::LeftButton);

  Trigger("POP4_Save");
  QCOMPARE(prompts_.fileQuestions[0].title, "Save a 'raw' block file...");
  QCOMPARE(prompts_.fileQuestions[0].fileName, "NewRawBloc.bin");
  QCOMPARE(prompts_.fileQuestions[0].initialDir, recordingDir_.path());
  QCOMPARE(prompts_.messages.size(), size_t{1});
  QCOMPARE(prompts_.messages[0].icon, MessageIcon::Error);
  QVERIFY(prompts_.messages[0].text.contains(blocked));
  // The failed save leaves the existing file untouched.
  QCOMPARE(ReadWholeFile(good.toStdString()).value(), (Bytes{1, 2, 3}));

  Trigger("POP4_Save");
  // The block's bytes replace the file's contents as they are stored, flag and checksum included.
  QCOMPARE(ReadWholeFile(good.toStdString()).value(), kProgramBlock);
  // A save that works adds no message.
  QCOMPARE(prompts_.messages.size(), size_t{1});

  Trigger("POP4_Save");  // cancelled
  // After the save into saveDir, the next dialog opens in that folder instead of the recording
  // folder.
  QCOMPARE(prompts_.fileQuestions[2].initialDir, saveDir.path());
}

void BlockListCommandsTest::viewerOpensOnTheListingOfAProgram() {
  Press(3, Qt::LeftButton);
  Trigger("Mnu_Viewer");
  Viewer* viewer = commands_->ViewerWindow();
  QVERIFY(viewer != nullptr);
  QVERIFY(viewer->isVisible());
  QCOMPARE(viewer->windowTitle(), "Ascii Viewer.");
  const auto* text = viewer->findChild<QPlainTextEdit*>("ViewText");
  QVERIFY(text->toPlainText().endsWith("\n<EOF>"));
  QVERIFY(text->toPlainText().startsWith(QString::fromLatin1("\xFF____\xF5\"HI\"_")));
  auto* choice = viewer->findChild<QComboBox*>("ViewChoice");
  // For this program block the viewer opens on choice 1, whose page holds the listing.
  QCOMPARE(choice->currentIndex(), 1);
  QVERIFY(viewer->findChild<QPlainTextEdit*>("ListingText")->toPlainText().contains("PRINT"));

  choice->setCurrentIndex(2);  // any view is a choice away
  auto* pages = viewer->findChild<QStackedWidget*>("ViewPages");
  // Choice 2 brings up the ScreenPicture page.
  QCOMPARE(pages->currentWidget()->objectName(), "ScreenPicture");
  viewer->close();

  // A header is shown as text; the same window is used again.
  Press(1, Qt::LeftButton);
  Trigger("Mnu_Viewer");
  // The window is hidden, not replaced, so a second open gets the same Viewer.
  QCOMPARE(commands_->ViewerWindow(), viewer);
  // For a header the choice goes back to 0, the text view.
  QCOMPARE(choice->currentIndex(), 0);
}

QTEST_MAIN(BlockListCommandsTest)
#include "block_list_commands_test.moc"
