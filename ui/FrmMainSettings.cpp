// What the window remembers between runs: its size, place and maximised state, the last
// folder, the zoom, the split between waveform and list, and the recent recordings; and the
// title that names the recording and marks unsaved edits.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSettings>

#include "ui/FrmMain.h"
#include "ui/GrowingLayout.h"
#include "ui/SoundImage.h"

namespace morvandell {
namespace {

constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kFolderKey = "lastFolder";
constexpr const char* kSplitKey = "window/waveformShare";
constexpr const char* kPixelsKey = "zoom/pixelsPerSample";
constexpr const char* kColumnsKey = "zoom/samplesPerColumn";

}  // namespace

void FrmMain::UseSettings(QSettings* settings) {
  appSettings_ = settings;
  if (settings == nullptr) return;
  restoreGeometry(settings->value(kGeometryKey).toByteArray());
  lastFolder_ = settings->value(kFolderKey, lastFolder_).toString();
  growingLayout_->SetUpperShare(
      settings->value(kSplitKey, GrowingLayout::kDefaultUpperShare).toDouble());
  const int pixels = settings->value(kPixelsKey, kStartPixelsPerSample).toInt();
  const qlonglong columns = settings->value(kColumnsKey, 1).toLongLong();
  // Only a zoom the view can show: one of the two numbers is 1.
  if (pixels >= 1 && pixels <= kFinestPixelsPerSample && columns >= 1 &&
      (pixels == 1 || columns == 1))
    startZoom_ = ViewZoom{pixels, columns};
  recent_.Read(*settings);
  ShowRecentFiles();
}

void FrmMain::SaveSettings() {
  if (appSettings_ == nullptr) return;
  appSettings_->setValue(kGeometryKey, saveGeometry());
  appSettings_->setValue(kFolderKey, lastFolder_);
  appSettings_->setValue(kSplitKey, growingLayout_->UpperShare());
  appSettings_->setValue(kPixelsKey, view_.Zoom.PixelsPerSample);
  appSettings_->setValue(kColumnsKey, qlonglong{view_.Zoom.SamplesPerColumn});
  recent_.Write(*appSettings_);
  appSettings_->sync();
}

// The zoom a recording of `samples` samples opens at: the one last used, but never coarser
// than the whole recording.
ViewZoom FrmMain::StartingZoom(int64_t samples) const {
  const ViewZoom fit = FitZoom(samples, waveView_->width());
  return startZoom_.SamplesPerColumn > fit.SamplesPerColumn ? fit : startZoom_;
}

void FrmMain::RememberRecent(const QString& path) {
  recent_.Add(path);
  ShowRecentFiles();
  if (appSettings_ != nullptr) recent_.Write(*appSettings_);
}

void FrmMain::ShowRecentFiles() {
  // The entry chosen may be the one running this: the old entries go once it has returned.
  for (QAction* old : recentMenu_->actions()) {
    recentMenu_->removeAction(old);
    old->setObjectName({});
    old->deleteLater();
  }
  int number = 0;
  for (const QString& path : recent_.Paths()) {
    ++number;
    QAction* entry = recentMenu_->addAction(
        QString("&%1 %2").arg(number).arg(QFileInfo(path).fileName().replace('&', "&&")));
    entry->setObjectName(QString("recent%1").arg(number));
    entry->setStatusTip(path);
    entry->setToolTip(path);
    connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  recentMenu_->menuAction()->setEnabled(!recent_.Paths().isEmpty());
}

// A recording that is gone is taken off the list, and the user told why nothing opened.
void FrmMain::OpenRecent(const QString& path) {
  if (IsBusy()) return;
  if (!QFileInfo(path).isFile()) {
    recent_.Remove(path);
    ShowRecentFiles();
    if (appSettings_ != nullptr) recent_.Write(*appSettings_);
    prompts_.ShowMessage({this, MessageIcon::Warning, tr("Recent recordings"),
                          tr("\"%1\" is no longer there; it was taken off the list.").arg(path),
                          false});
    return;
  }
  if (!MayDiscardUnsavedWork()) return;
  // The recording open already is read again from its file; the status bar says so, as the
  // window may look just as before.
  const bool again = QFileInfo(path) == QFileInfo(recordingPath_);
  LoadFile(path);
  if (again) statusPanel_->setText(statusPanel_->text() + "  " + tr("(read again from the file)"));
}

void FrmMain::ShowTitle() {
  if (recordingPath_.isEmpty()) return;
  setWindowTitle(tr("%1[*] - Morvandell").arg(QFileInfo(recordingPath_).fileName()));
  setWindowModified(session_.SamplesUnsaved() || session_.BlocksUnsaved());
}

}  // namespace morvandell
