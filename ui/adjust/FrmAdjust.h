// The signal adjust window: a close view of the recording with a level band and two level
// markers, the edits that expand, rebuild or mute the selection, the gap measurement and the
// beep checker. It edits the main window's session and is opened modeless from its "Tools"
// menu, which takes the undo step its edits join and its "Undo" returns to.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "audio/sample_store.h"
#include "common/sample_range.h"
#include "editing/gap_measurement.h"
#include "editing/level_markers.h"
#include "session/session.h"
#include "ui/view_state.h"

class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace morvandell {

class AdjustGraph;
class AdjustHost;
class Prompts;

class FrmAdjust : public QWidget {
  Q_OBJECT

 public:
  // Created hidden as a tool window of `parent`, the main window, whose session it edits and
  // whose view state holds the selection; all of them must outlive it.
  FrmAdjust(Session& session, const ViewState& view, AdjustHost& host, Prompts& prompts,
            QWidget* parent);

  // "Adjust the signal...": shows the window without making it modal (the caller has taken
  // the undo step). The first showing sets the view, the markers and the band up.
  void Open();

  // The main window's selection commands turn the four buttons that act on the selection
  // on while both ends are set, and off otherwise.
  void SetSelectionButtonsEnabled(bool enabled);

  // Index of the first sample the graph shows.
  int64_t ViewStart() const { return AdjViewStart; }

  void Refresh_Disp_ADJ();
  void refresh_Sel();

 protected:
  bool event(QEvent* event) override;

 private:
  void BuildGraphArea();
  void BuildEditButtons();
  void BuildBeepPanel();
  void Load();
  void Activate();
  void UpdateScrollRatio();
  void TakeUnorderedBand();
  void ScrollChanged(int position);
  void MarkersReleased();
  void StartGapMeasurement();
  void GapCursorMoved(double x);
  void GraphClicked(double x);

  // Runs a button's command under the host's busy guard: refused while another
  // command runs, and holding off input while it runs.
  void RunCommand(const std::function<void()>& command);
  void ExpandWaves();
  void ExpandZone();
  void MuteZone();
  // The selection's edit as one that joins the step taken when the window opened.
  void EditSelection(EditRequest edit);
  void UndoEdits();
  // "OK" keeps the changes; "Cancel" puts back the samples and marks held when it opened.
  void Accept();
  void Cancel();
  void CheckBeepsWith(int index);
  void ShowBadBurst(int64_t burstStart);

  Session& session_;
  const SampleStore& store_;
  const ViewState& view_;
  AdjustHost& host_;
  Prompts& prompts_;
  bool loaded_ = false;

  int32_t AdjScrollRatio = 0;  // whole samples per step of the scroll bar
  int64_t AdjViewStart = 0;
  int StartLevel = kStartLevelAtLoad;
  int EndLevel = kEndLevelAtLoad;
  double ExpandCoeff = 1;
  int BandUpper = 0;
  int BandLower = 0;
  GapMeasurement gap_;

  // Controls. Each one's Qt objectName is the design's name for it, given here after the member.
  AdjustGraph* graph_ = nullptr;              // harmo
  QScrollBar* scrollBar_ = nullptr;           // HScroll1
  QToolButton* toStartButton_ = nullptr;      // Disp_Offset_img
  QToolButton* toEndButton_ = nullptr;        // Go2Ed
  QLineEdit* timeBox_ = nullptr;              // Time_Adj
  std::array<QScrollBar*, 2> bandBars_{};     // SelScroll(0), SelScroll(1)
  QLineEdit* coeffBox_ = nullptr;             // COEFF_TXT
  QPushButton* expandWavesButton_ = nullptr;  // Command1
  QPushButton* undoButton_ = nullptr;         // Command2
  QPushButton* exitButton_ = nullptr;         // Command3, "OK"
  QPushButton* cancelButton_ = nullptr;
  QPushButton* expandZoneButton_ = nullptr;     // Command4
  QPushButton* muteZoneButton_ = nullptr;       // Command5
  QPushButton* gapButton_ = nullptr;            // Command6
  QLineEdit* beepsZeroBox_ = nullptr;           // Beep_0
  QLineEdit* beepsOneBox_ = nullptr;            // Beep_1
  std::array<QPushButton*, 3> checkButtons_{};  // Command7(0..2)
  std::vector<uint8_t> openedWave_;  // the recording when the window opened, for "Cancel"
  std::vector<int16_t> openedMarks_;
};

}  // namespace morvandell
