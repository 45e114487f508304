// The editor: adds a new joke or changes, deletes or exports an existing
// one. Fields for the type, title, text and memo, the joke's number, and a
// menu to export, write to a file, print, edit through the clipboard and
// check spelling. Enter starts a new line in the Text and Memo fields.
#pragma once

#include <QPointer>
#include <optional>

#include "joke_windows/growing_layout.h"
#include "joke_windows/joke_editing.h"
#include "joke_windows/joke_window.h"
#include "joke_windows/joke_window_context.h"
#include "joke_windows/outer_placement.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace controls {
class ValueLabel;
}

namespace joke_windows {

class JokeEditor : public JokeWindow {
    Q_OBJECT

  public:
    // A new joke when number is none, else the joke with that number. Null
    // when no joke has it any more (the user was told). Owned by `owner`
    // (the main window); deletes itself when closed.
    static JokeEditor* open(const JokeWindowContext& context, std::optional<long> number,
                            QWidget* owner);
    ~JokeEditor() override;

    Q_INVOKABLE void command(int id);

    QAction* action(int id) const;
    // The fields as the editor would store them now.
    JokeDraft draft() const;
    // Whether the fields differ from what the editor opened with.
    bool hasUnsavedChanges() const;
    // Asked before the program ends and when the user closes the editor
    // (Cancel, Esc, the close box): with unsaved changes, whether the user
    // lets them go (Yes/No). True when there is nothing to lose.
    Q_INVOKABLE bool queryClose();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Writes the editor's place and size back (EDITLEFT, EDITTOP, ...).
    void aboutToClose() override;
    bool userLetsGo() override { return queryClose(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    JokeEditor(const JokeWindowContext& context, QWidget* owner);
    void buildControls();
    void buildMenu();
    void placeWindow();
    void fill(const JokeDraft& draft);
    void updateEditMenu();
    // The field the clipboard commands act on: the one with the focus, or
    // the one that had it before the menu opened.
    QWidget* editTarget() const;

    JokeWindowContext m_context;  // references to what the application owns
    JokeEditing m_editing;
    bool m_newJoke = true;
    long m_number = 0;

    QMenuBar* m_menuBar;
    controls::ValueLabel* m_numberLabel;
    QComboBox* m_type;
    QLineEdit* m_title;
    QPlainTextEdit* m_text;
    QPlainTextEdit* m_memo;
    QPushButton* m_favourite;  // the star
    QPushButton* m_save;
    QPushButton* m_cancel;
    QPushButton* m_delete;
    QPointer<QWidget> m_lastFocus;
    JokeDraft m_opened;  // the fields as shown at opening
    GrowingLayout m_growing;
    OuterPlacementKeeper m_outer;  // stored only once the frame is known
};

}  // namespace joke_windows
