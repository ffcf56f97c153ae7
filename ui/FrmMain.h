// The program's main window. It owns the work: the sample store, the block list and its
// block folder, the decoder settings held in its controls, and the file-dialog object. Its
// commands load and save recordings, run the decoder and save tape images.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/sample_store.h"
#include "blocks/block_folder.h"
#include "blocks/block_list.h"
#include "common/family_code.h"
#include "decoder/convert.h"
#include "ui/view_state.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace morvandell {

class BlockListView;
class LevelPic;
class MethodPanel;
class Prompts;
class ShowBlocks;
struct ProgramDecoder;
class SoundImage;
class WaitPanel;
class clsCDEx;

class FrmMain : public QMainWindow {
  Q_OBJECT

 public:
  // Every question the window asks goes through `prompts`, which must outlive it.
  explicit FrmMain(Prompts& prompts, QWidget* parent = nullptr);
  ~FrmMain() override;

  // Opens a recording exactly as "Load Wav ..." does once its dialog has returned `path`.
  void LoadFile(const QString& path);

  // Value of the threshold scroll bar VScroll1: 0 at the top, -255 at the bottom.
  int VScroll1Value() const;
  void SetVScroll1(int value);

  // The state the window owns, for tests and benchmarks.
  const SampleStore& Store() const { return store_; }
  const BlockList& Blocks() const { return list_; }
  const BlockFolder* Folder() const { return folder_ ? &*folder_ : nullptr; }
  const DecoderSettings& Settings() const { return settings_; }
  bool IsBusy() const;

  // The procedures other windows and commands call.
  void Refresh_Disp();
  void Methode(int32_t SetMethode);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Building (FrmMainLayout.cpp, FrmMainMenus.cpp).
  void BuildLayout();
  void BuildWaveArea(QWidget* client);
  void BuildSettingsFrame(QWidget* client);
  void BuildTagControls(QWidget* client);
  void createActions();
  void BuildViewPopup();
  void ApplyStartState();
  void SetSelectionGroupEnabled(bool enabled);

  // Commands (FrmMainCommands.cpp).
  void Mnu_Load_Click();
  void Mnu_Save_Click();
  void Mnu_SaveBin_Click();
  void Mnu_Convert_Click();
  void DecodeSelectionWaiting(const std::function<void()>& decode);
  void ConvertSelection(FamilyCode family);
  void Mnu_Convert6_Click();
  void Mnu_Convert2_Z_Click();
  void Mnu_Convert2_Z2_Click();
  void Mnu_Quit_Click();
  clsCDEx& Dialog(const QString& title, const QString& offeredName, const QString& initialDir,
                  const QString& filter);
  QString InitialSoundFolder() const;
  void ShowError(const QString& title, const QString& text);
  void Unselect();

  // Decoder controls (FrmMainDecoder.cpp).
  void VScroll1_Change(int value);
  // A decoding run's inputs, the levels read from the Setlevel and Azimut boxes; on the
  // selection or on the whole recording.
  ConvertInputs DecodeInputs(bool selection, FamilyCode family) const;
  void RunConvert(const ConvertInputs& inputs);
  // A ZX81 program decoder over the selection, with the threshold from the Azimut box.
  void RunProgramDecoder(const ProgramDecoder& decoder);
  void Measure(int32_t azimut, bool selection);
  void MeasurePendingThreshold();
  void Auto_Click();
  void POP3_Ignore(int32_t value);
  void TriggerLevelPicked(int32_t value);
  void ScrollViewTo(int64_t sample);

  Prompts& prompts_;
  SampleStore store_;
  ViewState view_;
  BlockList list_;
  std::optional<BlockFolder> folder_;
  DecoderSettings settings_;
  DecoderState decoderState_;
  std::unique_ptr<clsCDEx> dialog_;  // made on first use
  QString lastFolder_;               // LastFolder
  bool undoReady_ = false;           // UndoReady
  bool selectionSet_ = false;        // SelectionSet
  bool remeasurePending_ = false;    // the threshold moved while a command was running

  // Controls, named as the design names them (objectName is the same).
  QScrollBar* VScroll1 = nullptr;
  SoundImage* Sound_Image = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QToolButton* Go2St = nullptr;
  QToolButton* Go2Ed = nullptr;
  QLineEdit* Time = nullptr;
  QLineEdit* TimeM = nullptr;
  ShowBlocks* ShowBlocksBar = nullptr;
  QFrame* SetFrame = nullptr;
  QLabel* Image1 = nullptr;
  QLineEdit* Azimut = nullptr;
  QLineEdit* Setlevel = nullptr;
  QLineEdit* I_Level = nullptr;
  QComboBox* ByteStart = nullptr;
  QPushButton* AutoLevel = nullptr;
  QFrame* Info = nullptr;
  QGroupBox* ResultFrame = nullptr;
  BlockListView* ListView = nullptr;
  MethodPanel* Frame1 = nullptr;
  LevelPic* LevelPicture = nullptr;
  WaitPanel* wait = nullptr;
  QLabel* StatusPanel = nullptr;
  QTimer Timer2;

  // Menu entries.
  QMenu* Mnu_Wav = nullptr;
  QAction* Mnu_Load = nullptr;
  QAction* Mnu_Save = nullptr;
  QAction* Mnu_SaveBin = nullptr;
  QAction* Mnu_Undo = nullptr;
  QAction* Mnu_Convert = nullptr;
  QAction* Mnu_SAll = nullptr;
  QMenu* Mnu_Convert2 = nullptr;
  QMenu* Mnu_Tools = nullptr;
  QAction* Mnu_Adj = nullptr;
  QAction* Mnu_RevS = nullptr;
  QMenu* Mnu_Azim = nullptr;
  QAction* Mnu_Quit = nullptr;
  QMenu* POPUP = nullptr;
  QAction* Mnu_AddS = nullptr;
  QAction* Mnu_SetS = nullptr;
  QAction* Mnu_CutS = nullptr;
};

}  // namespace morvandell
