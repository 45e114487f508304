/*
 * Builds the joke editor window and connects its menu, buttons and fields to JokeEditing. The
 * static open is the way in: it constructs the window, fills it from an existing joke or gives it
 * a free number, takes a snapshot as the unsaved-changes baseline, then places and shows it. Menu
 * items and the buttons along the bottom run through command, which acts on the field that has or
 * last had the focus. Field contents leave the window as a JokeDraft made by draft, the same
 * function that made the snapshot. Resizing is handed to GrowingLayout, and the window's place is
 * kept in the profile on closing.
 */
#include "joke_windows/joke_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "controls/dialog_frame.h"
#include "controls/dialog_units.h"
#include "controls/value_label.h"
#include "data/joke_record.h"
#include "data/type_names.h"
#include "joke_windows/field_text.h"
#include "joke_windows/screen_placement.h"
#include "joke_windows/spell_check.h"
#include "joke_windows/text_output.h"
#include "joke_windows/window_texts.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "print/joke_print.h"
#include "print/print_job.h"

namespace joke_windows {

namespace {

// The editor's place and size in the settings: EDITLEFT, EDITTOP, ...
constexpr const char* kPlacementKeys = "EDIT";

// The fields Cut, Copy, Paste and Select All act on. The focus also visits
// the buttons and, when a menu is opened from the keyboard, the menu bar.
bool isEditField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

bool hasSelection(QWidget* widget) {
    // An editable combo box keeps its selection in its inner line edit. A null widget passes
    // through each cast as null and ends in false.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) widget = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->hasSelectedText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->textCursor().hasSelection();
    return false;
}

}  // namespace

// Returns the editor already shown, or null after telling the user that the joke is not there.
// Loading comes before showing, so a failed load leaves no window behind.
JokeEditor* JokeEditor::open(const JokeWindowContext& context, std::optional<long> number,
                             QWidget* owner) {
    auto* editor = new JokeEditor(context, owner);
    if (number) {
        const std::optional<JokeDraft> joke = editor->m_editing.load(*number);
        if (!joke) {
            // Opening on another record would let Save overwrite the wrong joke.
            context.prompts.errorBox(texts::jokeNotThereToEdit(*number));
            delete editor;
            return nullptr;
        }
        editor->m_newJoke = false;
        editor->setWindowTitle(
            QString::fromStdString(platform::loadString(platform::text::kUpdatingAJoke)));
        editor->fill(*joke);
        editor->m_delete->show();
    } else {
        editor->m_number = editor->m_editing.nextFreeNumber();
        editor->m_numberLabel->setValueText(QString::number(editor->m_number));
    }
    // Taken from the fields and not from the loaded joke: a title cut to the field's length or
    // line breaks changed on the way would otherwise count as an edit the user never made.
    editor->m_opened = editor->draft();
    editor->placeWindow();
    editor->show();
    editor->m_type->setFocus();
    return editor;
}

JokeEditor::JokeEditor(const JokeWindowContext& context, QWidget* owner)
    : JokeWindow(owner, Qt::WindowMaximizeButtonHint),
      m_context(context),
      m_editing(context),
      m_outer(*this, {}) {
    setObjectName(QStringLiteral("JOKE_DLG"));
    setWindowTitle(QString::fromStdString(texts::translated(texts::kAddANewJoke)));
    // The menu bar is made and filled before the controls, because buildControls takes its height
    // to shift everything below it.
    m_menuBar = new QMenuBar(this);
    buildMenu();
    buildControls();

    m_title->installEventFilter(this);
    // The filter sits on the combo box and not on its line edit: the combo box is the line edit's
    // focus proxy, so it is the one that gets the focus events.
    m_type->installEventFilter(this);
    // The signal reports focus changes in the whole application, hence the test for this window's
    // own fields. Buttons and the menu bar are passed over, so m_lastFocus still names the field
    // the user was in when a command runs.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && isAncestorOf(now) && isEditField(now)) m_lastFocus = now;
    });
}

JokeEditor::~JokeEditor() = default;

// A menu opened from the keyboard (Alt+E) takes the focus with
// Qt::MenuBarFocusReason, and a line edit drops its selection on such a
// focus-out; the menu's Cut and Copy are there to act on that selection, so
// the Type and Title fields keep it.
bool JokeEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut ||
        static_cast<QFocusEvent*>(event)->reason() != Qt::MenuBarFocusReason) {
        return QDialog::eventFilter(watched, event);
    }
    // For the Type field the event arrives at the combo box while the selection is in its line
    // edit, so the two are kept apart here.
    QLineEdit* line = watched == m_type ? m_type->lineEdit() : qobject_cast<QLineEdit*>(watched);
    if (line == nullptr || !line->hasSelectedText()) {
        return QDialog::eventFilter(watched, event);
    }
    const int start = line->selectionStart();
    const int length = line->selectionLength();
    // Delivers the event by hand so that the selection can be restored after it; returning true
    // below prevents a second delivery. The cast is needed because event is public in QObject but
    // protected in the widget classes.
    static_cast<QObject*>(watched)->event(event);
    // The line edit clears the selection once more from a queued call of its
    // own; the second setting comes after that one.
    line->setSelection(start, length);
    // The line edit is the context object, so the queued call is dropped if the field is destroyed
    // first. A selection made in the meantime is left as it is.
    QMetaObject::invokeMethod(
        line,
        [line, start, length] {
            if (!line->hasSelectedText()) line->setSelection(start, length);
        },
        Qt::QueuedConnection);
    return true;
}

void JokeEditor::buildControls() {
    const controls::DialogUnits du(font());
    const int top = m_menuBar->sizeHint().height();
    // Takes dialog units, which follow the font, and gives pixels moved down by the height of the
    // menu bar. Plain pixel offsets must not be mixed into its arguments.
    auto place = [&](QWidget* w, int x, int y, int width, int height) {
        QRect r = du.rect(x, y, width, height).translated(0, top);
        // Labels keep their whole text with today's wider fonts.
        if (qobject_cast<QLabel*>(w)) r.setWidth(std::max(r.width(), w->sizeHint().width()));
        w->setGeometry(r);
    };
    auto label = [&](const QString& text, int x, int y, int w, int h) {
        auto* l = new QLabel(text, this);
        place(l, x, y, w, h);
        return l;
    };

    QLabel* numLabel = label(tr("Num:"), 5, 4, 17, 8);
    m_numberLabel = new controls::ValueLabel(this);
    m_numberLabel->setObjectName(QStringLiteral("numberLabel"));
    place(m_numberLabel, 26, 4, 75, 8);
    // A wide font must not run the label into the number.
    if (m_numberLabel->x() < numLabel->geometry().right() + 5)
        m_numberLabel->move(numLabel->geometry().right() + 5, m_numberLabel->y());
    QLabel* typeLabel = label(tr("Type:"), 5, 14, 19, 8);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("typeCombo"));
    m_type->setEditable(true);
    // Typing a name and pressing Enter must not add it to the list, which holds only names the
    // type table offers.
    m_type->setInsertPolicy(QComboBox::NoInsert);
    QStringList names;
    for (int index : m_context.typeNames.pickList())
        names << QString::fromStdString(m_context.typeNames.name(index));
    names.sort(Qt::CaseInsensitive);
    m_type->addItems(names);
    // Adding items to an empty combo box selects the first one. Clearing both the index and the
    // text makes a new joke start without a type, so that Save asks for one.
    m_type->setCurrentIndex(-1);
    m_type->setEditText(QString());
    QRect comboRect = du.rect(5, 25, 96, 12).translated(0, top);
    // The height comes from the style and not from the 12 units, so the box's frame and text fit.
    comboRect.setHeight(m_type->sizeHint().height());
    m_type->setGeometry(comboRect);
    typeLabel->setBuddy(m_type);

    QLabel* titleLabel = label(tr("Title:"), 110, 2, 16, 8);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("titleEdit"));
    // The table holds this many characters of a title; more would be cut off unseen.
    m_title->setMaxLength(data::kTitleWidth);
    place(m_title, 110, 12, 140, 12);
    titleLabel->setBuddy(m_title);

    // The star: the joke one of the user's favourites once it is saved.
    m_favourite = new QPushButton(QStringLiteral("\u2606"), this);
    m_favourite->setObjectName(QStringLiteral("favouriteButton"));
    m_favourite->setCheckable(true);
    m_favourite->setAutoDefault(false);
    // Reached with Tab but not focused by a click, so clicking the star leaves the cursor in the
    // field being edited.
    m_favourite->setFocusPolicy(Qt::TabFocus);
    QFont starFont = m_favourite->font();
    starFont.setPointSizeF(starFont.pointSizeF() * 1.4);  // a star as large as a letter
    m_favourite->setFont(starFont);
    m_favourite->setAccessibleName(tr("Favourite"));
    m_favourite->setToolTip(tr("A favourite joke (Ctrl+D), kept when the joke is saved"));
    // Ends at 238 + 12 = 250 units, the same right edge as the title field at 110 + 140. It is 11
    // units high and so stays above that field, which starts at 12.
    place(m_favourite, 238, 0, 12, 11);
    // Runs for a click, for the menu command and for setChecked in fill alike, so the star's look
    // and the menu's check mark follow the button whatever changed it. The button is the state
    // that draft reads. Setting the check mark does not emit triggered, so it does not set off the
    // action again.
    connect(m_favourite, &QPushButton::toggled, this, [this](bool on) {
        m_favourite->setText(on ? QStringLiteral("\u2605") : QStringLiteral("\u2606"));
        if (QAction* a = action(command::kFavourite)) a->setChecked(on);
    });

    QLabel* textLabel = label(tr("Text:"), 110, 28, 16, 8);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit"));
    // Tab moves on to the next field instead of putting a tab character into the joke.
    m_text->setTabChangesFocus(true);
    place(m_text, 110, 38, 140, 79);
    textLabel->setBuddy(m_text);

    QLabel* memoLabel = label(tr("Memo:"), 5, 38, 22, 8);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memoEdit"));
    m_memo->setTabChangesFocus(true);
    place(m_memo, 5, 48, 96, 43);
    memoLabel->setBuddy(m_memo);

    // No default button: Enter belongs to the fields.
    auto button = [&](const QString& text, const char* name, int id, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        place(b, x, 98, 30, 14);
        connect(b, &QPushButton::clicked, this, [this, id] { command(id); });
        return b;
    };
    m_save = button(tr("&Save"), "saveButton", command::kSave, 5);
    m_cancel = button(tr("Cancel"), "cancelButton", command::kClose, 38);
    m_delete = button(tr("Delete"), "deleteButton", command::kDelete, 71);
    // Shown by open once an existing joke is loaded; a new joke has nothing to delete.
    m_delete->hide();

    m_numberLabel->setAccessibleName(tr("Number"));
    m_type->setAccessibleName(tr("Type"));
    m_type->setAccessibleDescription(tr("The kind of joke; type a name or choose one"));
    m_title->setAccessibleName(tr("Title"));
    m_title->setAccessibleDescription(tr("The joke's title, as the list shows it"));
    m_text->setAccessibleName(tr("Text"));
    m_text->setAccessibleDescription(tr("The joke itself"));
    m_memo->setAccessibleName(tr("Memo"));
    m_memo->setAccessibleDescription(tr("Notes of your own, such as where the joke comes from"));

    // The order in which the controls are created differs from the order of use, so the chain is
    // spelled out: the fields first, then the buttons, with the star last.
    setTabOrder(m_type, m_title);
    setTabOrder(m_title, m_text);
    setTabOrder(m_text, m_memo);
    setTabOrder(m_memo, m_save);
    setTabOrder(m_save, m_cancel);
    setTabOrder(m_cancel, m_delete);
    setTabOrder(m_delete, m_favourite);

    // The smallest size, wider where a language's button texts need it;
    // the fields take what the user adds to it.
    resize(du.x(255), du.y(123) + top);
    // Has to come before the controls are added below: add records their present geometry as the
    // base, and any widening for longer texts must already be in it.
    controls::fitTexts(*this);
    m_growing.setBaseSize(QSize(width(), du.y(123) + top));
    // When the window grows by 60 pixels in width, the title widens by 60 and the star moves by
    // 60, so their right edges stay together. In height, the memo grows by as much as the buttons
    // under it move down, which keeps the gap between them.
    m_growing.add(m_title, kWidens);
    m_growing.add(m_favourite, kMovesRight);
    m_growing.add(m_text, kWidens | kHeightens);
    m_growing.add(m_memo, kHeightens);
    for (QPushButton* b : {m_save, m_cancel, m_delete}) m_growing.add(b, kMovesDown);
    // apply does not shrink controls below their base, so a smaller window would cut them off.
    setMinimumSize(m_growing.baseSize());
    resize(m_growing.baseSize());
    m_menuBar->setGeometry(0, 0, width(), top);
}

// Where the editor was last, else centred over the main window.
void JokeEditor::placeWindow() {
    const QSize smallest = m_growing.baseSize();
    std::optional<QRect> outer = storedPlacement(m_context.profile, kPlacementKeys, smallest);
    // Nothing is stored until an editor has been closed with its place known. The first one is
    // centred over a visible owner, or else over the primary screen.
    if (!outer) {
        const QWidget* owner = parentWidget();
        const QRect around = owner != nullptr && owner->isVisible()
                                 ? owner->frameGeometry()
                                 : QRect(QPoint(0, 0), QApplication::primaryScreen()->size());
        outer = QRect(QPoint(0, 0), smallest);
        outer->moveCenter(around.center());
    }
    // A stored place may lie on a screen that is no longer connected, so it is fitted to the
    // screens available now.
    m_outer.place(ontoNearestScreen(*outer, availableScreenAreas()));
}

void JokeEditor::aboutToClose() {
    // The frame of a maximized or minimized window is not stored, as the next editor would open
    // with it as its normal size. In that case the earlier stored place remains.
    if (m_outer.settled() && !isMaximized() && !isMinimized())
        storePlacement(m_context.profile, kPlacementKeys, frameGeometry());
}

void JokeEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->height());
    // Works from the full client size, menu bar included, which matches the base size set in
    // buildControls.
    m_growing.apply(size());
    m_outer.windowChanged();
}

void JokeEditor::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    m_outer.windowChanged();
}

void JokeEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_outer.windowShown();
}

void JokeEditor::buildMenu() {
    // Every item gets its command id through addCommand and calls command with it, so a new item
    // needs an id, an entry here and a case there.
    auto add = [this](QMenu* menu, int id, const QString& text, const QKeySequence& key = {}) {
        addCommand(menu, id, text, key, [this](int given) { command(given); });
    };
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    add(file, command::kExportToDatabase, tr("&Export to Database..."));
    add(file, command::kOutputToFile, tr("&Output to File..."));
    file->addSeparator();
    add(file, command::kPrintSetup, tr("P&rint Setup ..."));
    add(file, command::kPrint, tr("&Print"), QKeySequence::Print);
    QMenu* edit = m_menuBar->addMenu(tr("&Edit"));
    add(edit, command::kCut, tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    add(edit, command::kCopy, tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    add(edit, command::kPaste, tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    add(edit, command::kSelectAll, tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    edit->addSeparator();
    add(edit, command::kFavourite, tr("&Favourite"), QKeySequence(Qt::CTRL | Qt::Key_D));
    // Checkable so that the menu can show the star's state; the toggled handler in buildControls
    // keeps it in step.
    if (QAction* favourite = action(command::kFavourite)) favourite->setCheckable(true);
    QMenu* utility = m_menuBar->addMenu(tr("&Utility"));
    add(utility, command::kCheckSpelling, tr("Check &Spelling"),
        QKeySequence(Qt::CTRL | Qt::Key_K));
    add(utility, command::kSetupSpelling, tr("Setu&p Spelling Checker"));
    // Whichever menu opens, Cut and Copy are set anew from the selection at that moment.
    for (QMenu* menu : {file, edit, utility})
        connect(menu, &QMenu::aboutToShow, this, &JokeEditor::updateEditMenu);
}

QAction* JokeEditor::action(int id) const {
    // Finds a menu item by the id stored in its data. Separators carry no data and read as 0, so 0
    // cannot serve as a command id. Actions that open a menu are skipped.
    for (QAction* a : m_menuBar->findChildren<QAction*>())
        if (a->data().toInt() == id && !a->menu()) return a;
    return nullptr;
}

void JokeEditor::updateEditMenu() {
    const bool selected = hasSelection(editTarget());
    // Used without a null check, so both items have to stay in buildMenu.
    action(command::kCopy)->setEnabled(selected);
    action(command::kCut)->setEnabled(selected);
}

bool JokeEditor::hasUnsavedChanges() const {
    // Compares with the snapshot from open and not with a changed flag, so typing something and
    // taking it back counts as no change. The number is left out because the user cannot edit it.
    const JokeDraft now = draft();
    return now.type != m_opened.type || now.title != m_opened.title || now.text != m_opened.text ||
           now.memo != m_opened.memo || now.favourite != m_opened.favourite;
}

// Typed work never goes without a word: not with the main window, and not
// with Cancel or Esc.
bool JokeEditor::queryClose() {
    if (!hasUnsavedChanges()) return true;
    platform::MessageRequest box;
    box.caption = texts::translated(texts::kWarning);
    box.text = texts::translated(texts::kEditorNotSaved);
    box.buttons = platform::Buttons::YesNo;
    box.icon = platform::Icon::None;
    box.ownedByMainWindow = false;
    box.defaultAnswer = platform::Answer::No;  // Enter keeps the joke
    // Only a clear Yes lets the window close; any other answer keeps the typed work.
    return m_context.prompts.message(box) == platform::Answer::Yes;
}

QWidget* JokeEditor::editTarget() const {
    QWidget* focus = QApplication::focusWidget();
    // The focus counts only if it is in one of this window's fields. From a button or the menu bar
    // the last field used is taken instead, which is null if there has been none.
    if (focus != nullptr && isAncestorOf(focus) && isEditField(focus)) return focus;
    return m_lastFocus;
}

void JokeEditor::fill(const JokeDraft& draft) {
    m_number = draft.number;
    m_numberLabel->setValueText(QString::number(draft.number));
    // Sets the text alone and picks no list entry, so a type name missing from the pick list is
    // still shown as it is.
    m_type->setEditText(draft.type);
    m_title->setText(draft.title);
    // setText leaves the cursor at the end, which would scroll a long title so that its beginning
    // is hidden.
    m_title->setCursorPosition(0);
    m_text->setPlainText(forField(draft.text));
    m_memo->setPlainText(forField(draft.memo));
    m_favourite->setChecked(draft.favourite);
}

JokeDraft JokeEditor::draft() const {
    JokeDraft d;
    d.number = m_number;
    d.type = m_type->currentText();
    d.title = m_title->text();
    // Reverses the conversion done by forField in fill, so the draft has the line breaks JokeDraft
    // asks for.
    d.text = fromField(fieldText(*m_text));
    d.memo = fromField(fieldText(*m_memo));
    d.favourite = m_favourite->isChecked();
    return d;
}

void JokeEditor::command(int id) {
    // A command that arrives while the window is already closing is ignored, so a joke is not
    // saved or deleted a second time.
    if (isClosing()) return;
    const KeepActivation keep(*this);
    QWidget* target = editTarget();
    // The editing commands below need the inner line edit. At most one of `line` and `plain` is
    // set; with no target both are null and Cut, Copy, Paste and Select All do nothing.
    if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
    auto* line = qobject_cast<QLineEdit*>(target);
    auto* plain = qobject_cast<QPlainTextEdit*>(target);
    switch (id) {
        case command::kSave:
            // Any outcome but Done leaves the window open with the draft intact, so the user can
            // correct it and try again. After a successful save there is nothing left to ask
            // about, so queryClose is not called here.
            if (m_editing.save(draft(), m_newJoke) == EditOutcome::Done) closeWindow();
            break;
        case command::kClose:
            // Cancel asks first when there are unsaved changes, and the window stays if the user
            // declines.
            if (queryClose()) closeWindow();
            break;
        case command::kPrintSetup:
            m_context.printers.printSetup();
            break;
        case command::kPrint:
            print::printJokeWindowText(m_context.printJob, m_context.profile, fieldText(*m_text));
            break;
        case command::kExportToDatabase:
            // The outcome is not needed: JokeEditing has already shown its messages, and the
            // editor stays open after an export in either case.
            m_editing.exportToDatabase(draft());
            break;
        case command::kCopy:
            if (line) line->copy();
            if (plain) plain->copy();
            break;
        case command::kCut:
            if (line) line->cut();
            if (plain) plain->cut();
            break;
        case command::kPaste:
            if (line) line->paste();
            if (plain) plain->paste();
            break;
        case command::kSelectAll:
            if (line) line->selectAll();
            if (plain) plain->selectAll();
            break;
        case command::kOutputToFile:
            // The file gets the text with the draft's line breaks, while printing above takes it
            // as the field holds it.
            outputTextToFile(m_context.prompts, m_context.profile, fromField(fieldText(*m_text)),
                             OutputVariant::Editor);
            break;
        case command::kCheckSpelling:
            checkSpelling(m_context.prompts, {m_title, m_text, m_memo}, m_context.programFolder);
            break;
        case command::kSetupSpelling:
            setupSpelling(m_context.prompts, this, m_context.programFolder);
            break;
        case command::kFavourite:
            // Only the button is toggled; its handler updates the menu, and the star reaches the
            // favourites when the joke is saved.
            m_favourite->toggle();
            break;
        case command::kDelete:
            // The test for a new joke comes first, so a number that was merely reserved for it is
            // not passed to remove. The window closes only if the deletion fully succeeded.
            if (!m_newJoke && m_editing.remove(m_number) == EditOutcome::Done) closeWindow();
            break;
        default:
            break;  // not a command of this window
    }
}

void JokeEditor::keyPressEvent(QKeyEvent* event) {
    // Enter reaching the window itself (from the title or the type) presses
    // no button: the editor has no default button, so nothing is saved by
    // accident. The Text and Memo fields take Enter as a new line themselves.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted so that the key goes no further, neither to QDialog's own handling of Enter nor
        // to the parent.
        event->accept();
        return;
    }
    // Other keys keep the dialog's usual behaviour, including Esc, which QDialog turns into a
    // reject.
    QDialog::keyPressEvent(event);
}

}  // namespace joke_windows
