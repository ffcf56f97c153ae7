// Window places and sizes are given in twips (1/1440 inch), 15 to the pixel on the usual
// screen; Qt's high-DPI scaling enlarges the pixels on large screens.
#pragma once

#include <QRect>

namespace morvandell {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

inline QRect TwipRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace morvandell
