// The display window "Tell Me a Joke": one joke at a time, read-only, with
// buttons for a random joke and the next lower and higher joke numbers, and
// a menu to write the text to a file, print it and copy it. It keeps its
// place and size in the settings (DISPLEFT, DISPTOP, DISPWIDTH, DISPHEIGHT).
#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "joke_windows/joke_browser.h"
#include "joke_windows/joke_window.h"
#include "joke_windows/joke_window_context.h"
#include "joke_windows/outer_placement.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace joke_windows {

class DisplayWindow : public JokeWindow {
    Q_OBJECT

  public:
    // Opens the window on joke `number`, or on a joke picked at random when
    // there is none (by the rules of a timed joke when timed), owned by
    // `owner` (the main window). Null when there is nothing to show: the user
    // was told (an empty table, a joke that is gone, none as the options ask)
    // and no window stays open. The window deletes itself when closed.
    static DisplayWindow* open(const JokeWindowContext& context, std::optional<long> number,
                               QWidget* owner, bool timed = false);

    ~DisplayWindow() override;

    // The window's commands by id (buttons, menu items, and 124 from the
    // main window, which acts like the Random Joke button; 185, the timer's,
    // picks by the rules of a timed joke; 181 forgets the jokes told).
    Q_INVOKABLE void command(int id);

    const JokeBrowser& browser() const { return m_browser; }
    // The menu item of command id, for tests; null for none.
    QAction* action(int id) const;
    // The text field's content as the joke holds it (line breaks CR LF).
    const QString& fieldText() const { return m_fieldText; }
    // What the line under the text says: how many jokes were told.
    QString toldText() const;

  signals:
    // Edit Joke (165): the window has closed so that the editor may open on
    // the joke it showed.
    void editRequested(long number);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void aboutToClose() override;

  private:
    DisplayWindow(const JokeWindowContext& context, QWidget* owner);

    void buildMenu();
    // After an opening, a random pick or a step: shows what the browser
    // holds, or says why nothing can be shown and closes. False when closed.
    bool present(JokeBrowser::Outcome outcome);
    void showJoke();
    void showHeading();
    void markFilterWords();
    void updateButtons();
    void updateFavourite();
    void showToldCounts();
    void toggleFavourite();
    // A joke at random by the rules of the settings; false when the window closed.
    bool tellRandom(bool timed);
    void layoutControls();
    void keepMinimumOuterSize();
    void placeWindow();
    void savePlacement();

    JokeWindowContext m_context;  // references to what the application owns
    JokeBrowser m_browser;
    QString m_fieldText;
    QString m_heading;  // "Joke #12: Title", whole

    QMenuBar* m_menuBar;
    QMenu* m_editMenu;
    QLabel* m_label;
    QPushButton* m_favourite;
    QPlainTextEdit* m_text;
    QLabel* m_told;
    QPushButton* m_close;
    QPushButton* m_previous;
    QPushButton* m_random;
    QPushButton* m_next;
    QTimer* m_placementTimer;
    OuterPlacementKeeper m_outer;  // stored only once the frame is known
};

}  // namespace joke_windows
