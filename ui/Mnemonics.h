// Keyboard access to the menus: each entry of the menu bar and of every menu gets an Alt
// letter of its own (its first letter not yet taken in that menu), and F10 opens the bar.
#pragma once

class QMainWindow;

namespace morvandell {

// Gives mnemonics to the window's menus as they stand and binds F10 to the first menu.
void GiveKeyboardAccess(QMainWindow& window);

}  // namespace morvandell
