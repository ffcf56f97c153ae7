// The Help menu at the end of the main window's menu bar, with "About Morvandell".
#pragma once

#include <QString>

class QMenuBar;
class QWidget;

namespace morvandell {

class Prompts;

// What the About box says: the program's name and version, and what it is for.
QString AboutText();

// Adds the Help menu to `bar`; its entry shows AboutText() through `prompts`, owned by `owner`.
void AddHelpMenu(QMenuBar& bar, QWidget& owner, Prompts& prompts);

}  // namespace morvandell
