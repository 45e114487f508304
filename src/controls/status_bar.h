// StatusBar: a strip of sunken text panes held at the bottom edge of its
// parent. It is addressed through the parent: every operation but
// StatusBarCreate takes the parent and finds the bar in the parent's
// "StatusBar" property, so callers never keep the bar itself.
//
// The bar follows the parent's size through an event filter on the parent,
// which sees each resize before the parent's own resizeEvent does; so the
// parent's own layout code can already ask StatusBarHeight and find the bar
// at its new place.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "controls/status_bar_layout.h"

namespace controls {

// What the bar's look is made from. faceName and faceHeight (points) come
// from the Desktop section of win.ini, keys StatusBarFaceName and
// StatusBarFaceHeight; the caller reads them, the defaults are the ones a
// missing win.ini gives. frameWidth sets the inset around the panes.
struct StatusBarSettings {
    QString faceName = QStringLiteral("MS Sans Serif");
    int faceHeight = 8;
    int frameWidth = 4;
};

// Name of the parent's property that holds its bar.
inline constexpr char kStatusBarProperty[] = "StatusBar";

class StatusBar : public QWidget {
    Q_OBJECT

  public:
    ~StatusBar() override;

    const StatusBarPanes& panes() const { return m_panes; }
    const QFont& barFont() const { return m_font; }

    // Used by the operations below.
    bool addPane(const QString& text, int width, int position);
    bool setPaneText(int pane, const QString& text);
    int setPaneAlign(int pane, int align);
    bool setPaneDescription(int pane, const QString& description);
    bool setStretchPane(int pane);

    // What the pane shows, for assistive technology ("Modified" says
    // little on its own); empty unless set.
    QString paneDescription(int pane) const;

  protected:
    // A pane's tooltip is its whole text, which a narrow pane shows with its
    // middle left out.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend StatusBar* StatusBarCreate(QWidget*, const QString&, const StatusBarSettings&);
    StatusBar(QWidget* parent, const QFont& font, int textHeight, int inset);
    void reposition();
    QRect paneArea(int pane) const;

    QFont m_font;
    StatusBarPanes m_panes;
    QStringList m_descriptions;  // one per pane, in pane order
};

// The font a bar gets for these settings on this widget's screen: normal
// weight, a sans-serif face of variable pitch.
QFont statusBarFont(const StatusBarSettings& settings, int dpiY);

// Creates the bar at the bottom of parent and returns it; returns the
// existing bar when parent has one already; null for a null parent. A
// non-empty text becomes a first pane as wide as its text.
StatusBar* StatusBarCreate(QWidget* parent, const QString& text = QString(),
                           const StatusBarSettings& settings = StatusBarSettings());
// width -1 makes the pane as wide as its text (which must not be empty);
// position -1 appends. False when there is no bar, ten panes exist already,
// or width is -1 with an empty text.
bool StatusBarAddPane(QWidget* parent, const QString& text, int width, int position);
// False when there is no bar or pane is outside 0..count-1.
bool StatusBarSetText(QWidget* parent, const QString& text, int pane);
// The previous alignment (0 left, 1 centred, 2 right); -1 when there is no
// bar or pane is outside 0..count-1.
int StatusBarSetAlign(QWidget* parent, int pane, int align);
// False when there is no bar or pane is outside 0..count-1.
bool StatusBarSetDescription(QWidget* parent, int pane, const QString& description);
// The pane that widens to fill the bar beyond the panes' widths; false when
// there is no bar or pane is outside 0..count-1.
bool StatusBarSetStretch(QWidget* parent, int pane);
// The bar's height in pixels; -1 when parent has no bar.
int StatusBarHeight(QWidget* parent);
// The bar held by parent; null when there is none.
StatusBar* StatusBarFind(QWidget* parent);

}  // namespace controls
