// The level chart: every pulse of the last measuring run as a horizontal line, so that pulses
// of the same kind form bands. The user clicks between the bands to pick the trigger level and
// right-clicks to pick the ignore level.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <span>

#include "decoder/level_chart.h"

class QMenu;
class QAction;

namespace morvandell {

class LevelPic : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 175;  // 2625 x 4155 twips at 15 per pixel
  static constexpr int kHeight = 277;
  static constexpr int kHoverMs = 2000;  // Timer1: the hover line vanishes after this

  explicit LevelPic(QWidget* parent = nullptr);

  // Redraws the chart from the pulse values of a measuring run (Surfaces or RMS Value; the
  // Level trigger method does not redraw it). The picture's scale is the largest value.
  // The marks Level and levelIgnore stay where they are.
  void Draw(std::span<const int32_t> pulses, LevelChartPen pen);

  // The decoder's PulseMax, used to turn mouse positions into pulse values. While it is 0 the
  // chart ignores the mouse. A run on the selection restores the earlier value, so the window
  // passes it after every run.
  void SetPulseMax(int32_t pulseMax);
  int32_t PulseMax() const { return pulseMax_; }

  // The trigger-level line `Level`: hidden on load, shown at a pulse value (the "Auto" button)
  // or where the user clicked.
  void SetLevelLineVisible(bool visible);
  void ShowLevelLineAtValue(int32_t value);
  bool LevelLineVisible() const { return levelVisible_; }
  int LevelLineRow() const { return levelRow_; }
  // The ignore-level mark `levelIgnore`, shown at a pulse value (the "Auto" button) or where
  // "Set Ignore level." was picked.
  void ShowIgnoreLineAtValue(int32_t value);
  void HideIgnoreLine();
  bool IgnoreLineVisible() const { return ignoreVisible_; }
  int IgnoreLineRow() const { return ignoreRow_; }

  bool HoverShown() const { return hoverShown_; }
  QMenu* LevelMenu() const { return levelMenu_; }  // the right-click menu, for the window and tests

 signals:
  // A left press: the window writes this value into `Setlevel`.
  void triggerLevelPicked(int32_t value);
  // "Set Ignore level." chosen after a right press: the window sets IgnoreLevel and `I_Level`.
  void ignoreLevelPicked(int32_t value);
  // "Go to this harmonic..." chosen: the window searches for the level in `Setlevel`.
  void goToHarmonicRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void ShowHover(int y);
  void HideHover();

  QImage picture_;
  int32_t pulseMax_ = 0;
  bool levelVisible_ = false;
  int levelRow_ = 0;
  bool ignoreVisible_ = false;
  int ignoreRow_ = 0;
  int32_t pickedLevel_ = 0;
  int pickedLevelY_ = 0;
  bool hoverShown_ = false;
  int hoverRow_ = 0;
  int32_t hoverValue_ = 0;
  QTimer hoverTimer_;
  QMenu* levelMenu_ = nullptr;
};

}  // namespace morvandell
