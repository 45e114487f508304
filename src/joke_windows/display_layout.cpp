/*
 * Computes control rectangles from the client size alone, and carries the outer rectangle to and
 * from the profile under four keys that reading and writing must share.
 */
#include "joke_windows/display_layout.h"

#include <algorithm>

#include "platform/profile.h"

namespace joke_windows {

DisplayLayout displayLayout(int w, int h) {
    DisplayLayout l;
    l.label = QRect(5, 5, w - 42, 20);
    l.favourite = QRect(w - 33, 2, 28, 26);
    // Ends at h - 72, four pixels above the told line; at h = 300 it spans 28 to 228 and the line
    // starts at 232.
    l.text = QRect(5, 28, w - 10, h - 100);
    l.told = QRect(5, h - 68, w - 10, 20);
    l.close = QRect(5, h - 45, 120, 40);
    l.previous = QRect(130, h - 45, 120, 40);
    l.random = QRect(255, h - 45, 120, 40);
    l.next = QRect(380, h - 45, 120, 40);
    return l;
}

QRect storedDisplayPlacement(const platform::Profile& profile) {
    const int height = profile.getInt("DISPHEIGHT", kDisplayMinHeight);
    const int width = profile.getInt("DISPWIDTH", kDisplayMinWidth);
    const int top = profile.getInt("DISPTOP", 10);
    const int left = profile.getInt("DISPLEFT", 10);
    // Only the size is raised, so a stored width of 300 becomes 512; left and top pass unchecked.
    return QRect(left, top, std::max(width, kDisplayMinWidth), std::max(height, kDisplayMinHeight));
}

bool hasStoredDisplayPlacement(const platform::Profile& profile) {
    const auto has = [&profile](const char* key) {
        // An empty value counts as absent, like a missing key.
        return !profile.getString(key, "", 16).empty();
    };
    return has("DISPLEFT") && has("DISPTOP");
}

void storeDisplayPlacement(platform::Profile& profile, const QRect& outer) {
    profile.writeInt("DISPTOP", outer.top());
    profile.writeInt("DISPLEFT", outer.left());
    profile.writeInt("DISPHEIGHT", outer.height());
    profile.writeInt("DISPWIDTH", outer.width());
}

}  // namespace joke_windows
