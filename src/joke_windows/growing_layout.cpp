/*
 * Works out where each control of a growing window goes, and reads and writes a window's rectangle
 * in the profile. GrowingLayout::apply starts from the rectangle recorded by add and not from the
 * present one, so repeated resizing does not add up. The base size and the controls have to be set
 * before apply can give a useful result.
 */
#include "joke_windows/growing_layout.h"

#include <algorithm>

#include "platform/profile.h"

namespace joke_windows {

QRect grownRect(const QRect& base, unsigned rule, const QSize& growth) {
    // Below the base size the growth is negative and counts as 0, so controls keep their base
    // geometry.
    const int dx = std::max(growth.width(), 0);
    const int dy = std::max(growth.height(), 0);
    QRect r = base;
    if (rule & kMovesRight) r.translate(dx, 0);
    if (rule & kMovesDown) r.translate(0, dy);
    // Growth 30 by 20 with kWidens | kHeightens turns a 100 by 50 control into 130 by 70.
    if (rule & kWidens) r.setWidth(r.width() + dx);
    if (rule & kHeightens) r.setHeight(r.height() + dy);
    return r;
}

void GrowingLayout::add(QWidget* widget, unsigned rule) {
    m_items.push_back({widget, widget->geometry(), rule});
}

void GrowingLayout::apply(const QSize& now) const {
    const QSize growth = now - m_baseSize;
    for (const Item& item : m_items) {
        // The QPointer turns null when its widget is destroyed.
        if (item.widget) item.widget->setGeometry(grownRect(item.base, item.rule, growth));
    }
}

std::optional<QRect> storedPlacement(const platform::Profile& profile, const std::string& prefix,
                                     const QSize& smallest) {
    const auto key = [&prefix](const char* name) { return prefix + name; };
    // The empty default tells a missing key from a stored 0, which is a valid coordinate.
    if (profile.getString(key("LEFT"), "", 16).empty() ||
        profile.getString(key("TOP"), "", 16).empty())
        return std::nullopt;
    const int width = profile.getInt(key("WIDTH"), smallest.width());
    const int height = profile.getInt(key("HEIGHT"), smallest.height());
    return QRect(profile.getInt(key("LEFT"), 0), profile.getInt(key("TOP"), 0),
                 std::max(width, smallest.width()), std::max(height, smallest.height()));
}

void storePlacement(platform::Profile& profile, const std::string& prefix, const QRect& outer) {
    profile.writeInt(prefix + "TOP", outer.top());
    profile.writeInt(prefix + "LEFT", outer.left());
    profile.writeInt(prefix + "HEIGHT", outer.height());
    profile.writeInt(prefix + "WIDTH", outer.width());
}

}  // namespace joke_windows
