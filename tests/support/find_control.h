// Finds a window's control by the design's name (its Qt objectName), as the GUI tests do; a
// missing control is named in the test output.
#pragma once

#include <QDebug>
#include <QObject>

namespace morvandell::testing {

template <class T>
T* FindControl(const QObject& window, const char* name) {
  T* found = window.findChild<T*>(name);
  if (found == nullptr) qWarning() << "no control" << name;
  return found;
}

}  // namespace morvandell::testing
