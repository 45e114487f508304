// A window laid out at its smallest size that the user may make larger:
// each control keeps its place and size from the smallest layout and takes
// the growth as its rule says (a text field widens and heightens, the
// buttons under it move down). Plain arithmetic, so a test checks the rule.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Profile;
}

namespace joke_windows {

enum Growth : unsigned {
    kStays = 0,
    kWidens = 1,
    kHeightens = 2,
    kMovesRight = 4,
    kMovesDown = 8,
};

// base grown by `growth` (the window's size above its smallest) as rule says.
QRect grownRect(const QRect& base, unsigned rule, const QSize& growth);

class GrowingLayout {
  public:
    // The window's client size at which the controls have their base geometry.
    void setBaseSize(const QSize& size) { m_baseSize = size; }
    const QSize& baseSize() const { return m_baseSize; }
    // widget's present geometry is its base.
    void add(QWidget* widget, unsigned rule);
    // Lays the controls out for a client area of size `now`.
    void apply(const QSize& now) const;

  private:
    struct Item {
        QPointer<QWidget> widget;
        QRect base;
        unsigned rule;
    };
    QSize m_baseSize;
    std::vector<Item> m_items;
};

// A window's outer rectangle stored under the keys prefix + LEFT, TOP,
// WIDTH and HEIGHT (EDITLEFT, ...); none until the window was placed once.
// The size is raised to at least `smallest`.
std::optional<QRect> storedPlacement(const platform::Profile& profile, const std::string& prefix,
                                     const QSize& smallest);
void storePlacement(platform::Profile& profile, const std::string& prefix, const QRect& outer);

}  // namespace joke_windows
