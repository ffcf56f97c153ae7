// The two tags: short pieces of waveform stamped from the selection, a preview of the chosen
// one that follows the pointer over the view, and "Paste tag.".
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "editing/tags.h"
#include "ui/FrmMain.h"
#include "ui/SoundImage.h"
#include "ui/WaitPanel.h"

namespace morvandell {

namespace {

const QColor kPreviewColour(255, 0, 0);

// Pixels between two samples at the view's zoom (2 at 100 %).
double PixelsPerSample(const ViewZoom& zoom) {
  return static_cast<double>(zoom.PixelsPerSample) / static_cast<double>(zoom.SamplesPerColumn);
}

// Calls `clicked` for a left press on the watched picture.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> clicked)
      : QObject(parent), clicked_(std::move(clicked)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      clicked_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> clicked_;
};

// The pictures of the clear buttons (X0 empty, X1 stored) and of the preview switch (o0 off,
// o1 on).
void ShowTagPicture(QLabel* button, bool stored) {
  button->setText("X");
  button->setStyleSheet(stored ? "color: rgb(192, 0, 0); font-weight: bold;"
                               : "color: rgb(128, 128, 128);");
}

void ShowPreviewPicture(QLabel* button, bool on) {
  button->setText(on ? QString::fromUtf8("\u25CF") : QString("o"));
  button->setStyleSheet(on ? "color: rgb(192, 0, 0);" : "color: rgb(128, 128, 128);");
}

}  // namespace

void FrmMain::WireTagControls() {
  const auto onClick = [this](QLabel* picture, std::function<void()> clicked) {
    picture->installEventFilter(new ClickFilter(picture, [this, clicked = std::move(clicked)] {
      if (!IsBusy()) clicked();
    }));
  };
  for (int tag = 1; tag <= 2; ++tag) {
    const QString number = QString::number(tag);
    tagPictures_[tag - 1] = findChild<QLabel*>("Tag" + number);
    tagSquares_[tag - 1] = findChild<QLabel*>("cTag" + number);
    tagClearButtons_[tag - 1] = findChild<QLabel*>("bTag" + number);
    onClick(tagPictures_[tag - 1], [this, tag] { ChooseTag(tag); });
    onClick(tagClearButtons_[tag - 1], [this, tag] { ClearTag(tag); });
    ShowTagPicture(tagClearButtons_[tag - 1], false);
  }
  pasteViewButton_ = findChild<QLabel*>("pTview");
  onClick(pasteViewButton_, [this] { TogglePasteView(); });

  // A sibling laid over the view, not its child: the view stays one picture with nothing inside
  // it for screen readers and other accessibility tools.
  tagPreview_ = new QLabel(waveView_->parentWidget());
  tagPreview_->setObjectName("Picture1");
  tagPreview_->setAttribute(Qt::WA_TransparentForMouseEvents);
  tagPreview_->resize(0, waveView_->height());
  tagPreview_->hide();
  SetPasteView(false);

  connect(pasteTagAction_, &QAction::triggered, this, [this] {
    if (!IsBusy()) PasteTagCommand();
  });
  connect(waveView_, &SoundImage::pointerMoved, this, &FrmMain::PreviewTag);
  connect(&tagPreviewTimer_, &QTimer::timeout, this, &FrmMain::TagPreviewTick);
}

void FrmMain::ChooseTag(int tag) {
  tagMode_ = static_cast<int16_t>(tag);
  tagSquares_[tag - 1]->hide();
  if (!tagStored_[tag - 1]) {
    DispStamp();
    ShowTagPicture(tagClearButtons_[tag - 1], true);
  }
  const int steps = static_cast<int>(tagSamples_[tag - 1].size()) - 1;
  tagPreview_->resize(std::max(0, static_cast<int>(steps * PixelsPerSample(view_.Zoom))),
                      tagPreview_->height());
  ShowChosenTag();
}

void FrmMain::DispStamp() {
  if (tagMode_ != 1 && tagMode_ != 2) return;
  std::optional<std::vector<uint8_t>> samples =
      Stamp(store_, view_.SelStart, view_.SelEnd, view_.ViewStart);
  if (!samples) return;
  tagSamples_[tagMode_ - 1] = std::move(*samples);
  tagStored_[tagMode_ - 1] = true;
  SetPasteView(true);
  Unselect();
  LetPendingEventsRun();
}

// The chosen tag's green square shows; the other's hides.
void FrmMain::ShowChosenTag() {
  if (tagMode_ != 1 && tagMode_ != 2) return;
  tagSquares_[tagMode_ - 1]->show();
  tagSquares_[2 - tagMode_]->hide();
}

void FrmMain::ClearTag(int tag) {
  tagStored_[tag - 1] = false;
  ShowTagPicture(tagClearButtons_[tag - 1], false);
  if (!tagStored_[0] && !tagStored_[1]) SetPasteView(false);
  tagSquares_[tag - 1]->hide();
}

void FrmMain::TogglePasteView() {
  if (tagStored_[0] || tagStored_[1]) SetPasteView(!pasteView_);
  ShowChosenTag();
}

void FrmMain::SetPasteView(bool on) {
  pasteView_ = on;
  pasteTagAction_->setVisible(on);
  pasteSeparator_->setVisible(on);
  ShowPreviewPicture(pasteViewButton_, on);
}

void FrmMain::PasteTagCommand() {
  const bool chosen = (tagMode_ == 1 || tagMode_ == 2) && tagStored_[tagMode_ - 1];
  const std::span<const uint8_t> tag =
      chosen ? std::span<const uint8_t>(tagSamples_[tagMode_ - 1]) : std::span<const uint8_t>();
  RunEdit({.Kind = EditKind::PasteTag,
           .At = view_.ClickSample,
           .Tag = std::vector<uint8_t>(tag.begin(), tag.end())},
          tr("Paste tag."));
}

// The chosen tag drawn in red over the waveform it would overwrite if pasted at column x.
void FrmMain::PreviewTag(int x) {
  if (tagMode_ == 0 || !tagStored_[tagMode_ - 1] || !pasteView_) return;
  const std::vector<uint8_t>& samples = tagSamples_[tagMode_ - 1];
  // The box spans the samples a paste would overwrite, at the view's zoom.
  const double step = PixelsPerSample(view_.Zoom);
  const int steps = static_cast<int>(samples.size()) - 1;
  tagPreview_->resize(std::max(0, static_cast<int>(steps * step)), tagPreview_->height());
  tagPreview_->show();
  QPixmap picture(tagPreview_->size());
  if (picture.isNull()) picture = QPixmap(1, tagPreview_->height());  // a 0-wide box
  {
    QPainter painter(&picture);
    painter.drawImage(0, 0, waveView_->Picture(), x, 0);
    painter.setPen(QPen(kPreviewColour, 1));
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
      const auto column = [step](size_t k) {
        return static_cast<int>(step * static_cast<double>(k));
      };
      painter.drawLine(column(i + 1), WaveRowOf(samples[i]), column(i + 2),
                       WaveRowOf(samples[i + 1]));
    }
  }
  tagPreview_->setPixmap(picture);
  tagPreview_->move(waveView_->pos() + QPoint(x, 0));
  tagPreview_->raise();
  tagPreviewTimer_.start();
}

void FrmMain::TagPreviewTick() {
  if (tagMode_ != 0) tagPreview_->hide();
  tagPreviewTimer_.stop();
}

}  // namespace morvandell
