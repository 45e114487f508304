// The display window's geometry: where its controls go in a client area of
// a given size, its smallest outer size, and its placement in the settings.
#pragma once

#include <QRect>
#include <QSize>
#include <array>

namespace platform {
class Profile;
}

namespace joke_windows {

inline constexpr int kDisplayMinWidth = 512;  // outer size, frame included
inline constexpr int kDisplayMinHeight = 300;

struct DisplayLayout {
    QRect label;      // 155: number and title
    QRect favourite;  // the star beside them
    QRect text;       // 139
    QRect told;       // how many of the jokes were told
    QRect close;      // 2
    QRect previous;   // 163
    QRect random;     // 124
    QRect next;       // 164
};

// Controls in a client area of width w and height h.
DisplayLayout displayLayout(int w, int h);

// The outer rectangle from DISPLEFT, DISPTOP, DISPWIDTH, DISPHEIGHT
// (defaults 10, 10, 512, 300), raised to the smallest size.
QRect storedDisplayPlacement(const platform::Profile& profile);
// Whether the settings place the window (DISPLEFT and DISPTOP are there).
bool hasStoredDisplayPlacement(const platform::Profile& profile);
// Writes the outer rectangle: DISPTOP, DISPLEFT, DISPHEIGHT, DISPWIDTH.
void storeDisplayPlacement(platform::Profile& profile, const QRect& outer);

}  // namespace joke_windows
