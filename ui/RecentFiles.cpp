// Keeping the list of recent recordings and storing it with the other settings.
#include "ui/RecentFiles.h"

#include <QSettings>

namespace morvandell {
namespace {

constexpr const char* kKey = "recentRecordings";

}  // namespace

void RecentFiles::Add(const QString& path) {
  paths_.removeAll(path);
  paths_.prepend(path);
  while (paths_.size() > kMost) paths_.removeLast();
}

void RecentFiles::Remove(const QString& path) { paths_.removeAll(path); }

void RecentFiles::Read(const QSettings& settings) {
  paths_ = settings.value(kKey).toStringList();
  while (paths_.size() > kMost) paths_.removeLast();
}

void RecentFiles::Write(QSettings& settings) const { settings.setValue(kKey, paths_); }

}  // namespace morvandell
