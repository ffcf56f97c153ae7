// The recordings opened lately, newest first, as the "Recent recordings" submenu offers them.
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace morvandell {

class RecentFiles {
 public:
  static constexpr int kMost = 8;

  // Puts `path` first, dropping an older mention of it and anything past the eighth.
  void Add(const QString& path);
  void Remove(const QString& path);
  const QStringList& Paths() const { return paths_; }

  void Read(const QSettings& settings);
  void Write(QSettings& settings) const;

 private:
  QStringList paths_;
};

}  // namespace morvandell
