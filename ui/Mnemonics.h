// Keyboard access to the menus: each entry of the menu bar and of every menu gets an Alt
// letter of its own (its first letter not yet taken in that menu), and F10 opens the bar.
#pragma once

class QAction;
class QMainWindow;
class QString;

namespace morvandell {

// Gives mnemonics to the window's menus as they stand and binds F10 to the first menu.
void GiveKeyboardAccess(QMainWindow& window);

// Changes an entry's caption and keeps its mnemonic: the letter it had, where the new caption
// holds it, else the first letter no other entry beside it has taken.
void SetCaptionKeepingMnemonic(QAction& action, const QString& caption);

}  // namespace morvandell
