#include "joke_windows/display_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTimer>

#include "data/joke_list.h"
#include "data/joke_telling.h"
#include "data/open_database.h"
#include "data/quick_filter.h"
#include "joke_windows/display_layout.h"
#include "joke_windows/field_text.h"
#include "joke_windows/screen_placement.h"
#include "joke_windows/text_output.h"
#include "joke_windows/window_texts.h"
#include "platform/profile.h"
#include "platform/prompts.h"
#include "platform/strings.h"
#include "print/joke_print.h"
#include "print/print_job.h"

namespace joke_windows {

namespace {

// Moving or sizing by hand sends a stream of events; the placement is
// written once the stream pauses, and at once when the window closes.
constexpr int kPlacementDelayMs = 250;
// Between the main window and a display window opened beside it.
constexpr int kBesideGap = 10;

}  // namespace

DisplayWindow* DisplayWindow::open(const JokeWindowContext& context, std::optional<long> number,
                                   QWidget* owner, bool timed) {
    auto* window = new DisplayWindow(context, owner);
    const bool shown =
        number ? window->present(window->m_browser.openOn(*number)) : window->tellRandom(timed);
    if (!shown) return nullptr;
    window->placeWindow();
    window->show();
    window->m_text->setFocus();
    return window;
}

DisplayWindow::DisplayWindow(const JokeWindowContext& context, QWidget* owner)
    : JokeWindow(owner, Qt::WindowMinMaxButtonsHint),
      m_context(context),
      m_browser(context.database, context.jokeState, context.draw),
      m_outer(*this, [this] { savePlacement(); }) {
    setObjectName(QStringLiteral("JokeDisp"));
    // The main window finds the window by this caption: it never changes.
    setWindowTitle(QString::fromStdString(texts::translated(texts::kTellMeAJoke)));

    m_menuBar = new QMenuBar(this);
    buildMenu();

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("jokeLabel"));
    m_label->setTextFormat(Qt::PlainText);  // a title is shown, never interpreted
    m_favourite = new QPushButton(this);
    m_favourite->setObjectName(QStringLiteral("favouriteButton"));
    m_favourite->setCheckable(true);
    m_favourite->setFocusPolicy(Qt::TabFocus);
    QFont starFont = m_favourite->font();
    starFont.setPointSizeF(starFont.pointSizeF() * 1.6);  // a star as large as a letter
    m_favourite->setFont(starFont);
    m_favourite->setAccessibleName(tr("Favourite"));
    m_favourite->setToolTip(tr("A favourite joke (Ctrl+D)"));
    connect(m_favourite, &QPushButton::clicked, this, [this] { command(command::kFavourite); });
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("jokeText"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setAccessibleName(tr("Joke"));
    m_text->setAccessibleDescription(tr("The joke shown; its number and title are above it"));

    m_told = new QLabel(this);
    m_told->setObjectName(QStringLiteral("toldLabel"));
    m_told->setTextFormat(Qt::PlainText);

    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setDefault(true);
    m_previous = new QPushButton(tr("&Previous Joke"), this);
    m_previous->setObjectName(QStringLiteral("previousButton"));
    m_random = new QPushButton(tr("&Random Joke"), this);
    m_random->setObjectName(QStringLiteral("randomButton"));
    m_next = new QPushButton(tr("&Next Joke"), this);
    m_next->setObjectName(QStringLiteral("nextButton"));
    connect(m_close, &QPushButton::clicked, this, [this] { command(command::kClose); });
    connect(m_previous, &QPushButton::clicked, this, [this] { command(command::kPreviousJoke); });
    connect(m_random, &QPushButton::clicked, this, [this] { command(command::kTellJoke); });
    connect(m_next, &QPushButton::clicked, this, [this] { command(command::kNextJoke); });

    setTabOrder(m_text, m_close);
    setTabOrder(m_close, m_previous);
    setTabOrder(m_previous, m_random);
    setTabOrder(m_random, m_next);
    setTabOrder(m_next, m_favourite);

    m_placementTimer = new QTimer(this);
    m_placementTimer->setSingleShot(true);
    m_placementTimer->setInterval(kPlacementDelayMs);
    connect(m_placementTimer, &QTimer::timeout, this, &DisplayWindow::savePlacement);

    setMinimumSize(kDisplayMinWidth, kDisplayMinHeight);
    resize(kDisplayMinWidth, kDisplayMinHeight);
}

DisplayWindow::~DisplayWindow() = default;

void DisplayWindow::buildMenu() {
    auto add = [this](QMenu* menu, int id, const QString& text, const QKeySequence& key = {}) {
        addCommand(menu, id, text, key, [this](int given) { command(given); });
    };
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    add(file, command::kOutputToFile, tr("&Output to File..."));
    file->addSeparator();
    add(file, command::kPrintSetup, tr("P&rint Setup ..."));
    add(file, command::kPrint, tr("&Print"), QKeySequence::Print);
    m_editMenu = m_menuBar->addMenu(tr("&Edit"));
    add(m_editMenu, command::kCopy, tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    add(m_editMenu, command::kSelectAll, tr("Select A&ll"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m_editMenu->addSeparator();
    add(m_editMenu, command::kEditJoke, tr("&Edit Joke ..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    add(m_editMenu, command::kFavourite, tr("&Favourite"), QKeySequence(Qt::CTRL | Qt::Key_D));
    if (QAction* favourite = action(command::kFavourite)) favourite->setCheckable(true);

    // Copy is offered only with something selected; the text field keeps the focus.
    for (QMenu* menu : {file, m_editMenu}) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (QAction* copy = action(command::kCopy))
                copy->setEnabled(m_text->textCursor().hasSelection());
            m_text->setFocus();
        });
    }
}

QAction* DisplayWindow::action(int id) const {
    for (QAction* a : m_menuBar->findChildren<QAction*>())
        if (a->data().toInt() == id && !a->menu()) return a;
    return nullptr;
}

bool DisplayWindow::present(JokeBrowser::Outcome outcome) {
    switch (outcome) {
        case JokeBrowser::Outcome::Shown:
            showJoke();
            break;
        case JokeBrowser::Outcome::Unchanged:
            break;
        case JokeBrowser::Outcome::NoRecords:
            m_context.prompts.warningBox(platform::loadString(platform::text::kNoJokeToDisplay));
            closeWindow();
            return false;
        case JokeBrowser::Outcome::NoSuchJoke:
            m_context.prompts.errorBox(texts::translated(texts::kShownJokeGone));
            closeWindow();
            return false;
        case JokeBrowser::Outcome::NoneQualifies:
            m_context.prompts.okBox(texts::translated(texts::kTellMeAJoke),
                                    texts::translated(texts::kNoJokeAsAsked),
                                    platform::Icon::Information);
            // A window that has no joke yet has nothing to stay open for.
            if (!m_browser.shownJoke()) {
                closeWindow();
                return false;
            }
            break;
    }
    updateButtons();
    updateFavourite();
    showToldCounts();
    return true;
}

bool DisplayWindow::tellRandom(bool timed) {
    return present(m_browser.pickRandom(data::programTellRules(m_context.profile, timed)));
}

void DisplayWindow::updateFavourite() {
    const bool favourite = m_browser.shownIsFavourite();
    m_favourite->setChecked(favourite);
    // A filled star for a favourite; the button's state says it to a screen reader.
    m_favourite->setText(favourite ? QStringLiteral("\u2605") : QStringLiteral("\u2606"));
    m_favourite->setAccessibleDescription(favourite ? tr("This joke is one of your favourites")
                                                    : tr("Marks this joke as a favourite"));
    if (QAction* a = action(command::kFavourite)) a->setChecked(favourite);
}

void DisplayWindow::toggleFavourite() {
    const bool favourite = !m_browser.shownIsFavourite();
    if (!m_browser.setShownFavourite(favourite))
        m_context.prompts.errorBox(texts::translated(texts::kStateNotWritten));
    updateFavourite();
}

void DisplayWindow::showToldCounts() {
    const long startedOver = m_browser.startedOver();
    const std::string told = data::toldText(m_context.jokeState.toldCounts());
    m_told->setText(
        QString::fromStdString(startedOver > 0 ? data::startingOverText(startedOver) : told));
}

QString DisplayWindow::toldText() const {
    return m_told->text();
}

void DisplayWindow::showJoke() {
    const std::optional<JokeBrowser::Joke> joke = m_browser.shownJoke();
    if (!joke) return;
    // The title comes padded to its field's width: the blanks say nothing.
    QString title = QString::fromStdString(joke->title);
    while (title.endsWith(u' ')) title.chop(1);
    m_heading = tr("Joke #%1: ").arg(joke->number) + title;
    m_label->setToolTip(m_heading);
    m_label->setAccessibleName(m_heading);
    showHeading();
    m_fieldText = QString::fromStdString(joke->text);
    m_text->setPlainText(forField(m_fieldText));
    markFilterWords();
}

// The words of the main window's filter, marked in the text as a search
// marks what it found.
void DisplayWindow::markFilterWords() {
    QList<QTextEdit::ExtraSelection> marks;
    const std::string shown = m_text->toPlainText().toStdString();
    for (const auto& [first, last] : data::matchedWords(shown, m_context.list.quickFilterWords())) {
        const auto characters = [&](std::size_t from, std::size_t to) {
            return static_cast<int>(
                QString::fromUtf8(shown.data() + from, static_cast<qsizetype>(to - from)).size());
        };
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(m_text->document());
        const int start = characters(0, first);
        mark.cursor.setPosition(start);
        mark.cursor.setPosition(start + characters(first, last), QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(255, 224, 64));
        mark.format.setForeground(Qt::black);
        marks.push_back(mark);
    }
    m_text->setExtraSelections(marks);
}

// A heading wider than the window ends in an ellipsis; the tooltip and the
// accessible name hold it whole.
void DisplayWindow::showHeading() {
    m_label->setText(m_label->fontMetrics().elidedText(m_heading, Qt::ElideRight,
                                                       std::max(m_label->width(), 1)));
}

void DisplayWindow::updateButtons() {
    m_previous->setEnabled(m_browser.previousEnabled());
    m_next->setEnabled(m_browser.nextEnabled());
}

void DisplayWindow::command(int id) {
    if (isClosing()) return;
    const KeepActivation keep(*this);
    // Printing lets the windows work: this window may be closed and deleted
    // before its Print returns.
    const QPointer<DisplayWindow> self(this);
    switch (id) {
        case command::kClose:
            closeWindow();
            return;
        case command::kEditJoke:
            // One joke window at a time: this one makes room for the editor.
            if (const std::optional<JokeBrowser::Joke> joke = m_browser.shownJoke()) {
                const long number = joke->number;
                closeWindow();
                emit editRequested(number);
            }
            return;
        case command::kPrintSetup:
            m_context.printers.printSetup();
            break;
        case command::kPrint:
            print::printJokeWindowText(m_context.printJob, m_context.profile, m_fieldText);
            break;
        case command::kCopy:
            m_text->copy();
            break;
        case command::kTellJoke:
        case command::kTellTimedJoke:
            if (!tellRandom(id == command::kTellTimedJoke)) return;
            break;
        case command::kFavourite:
            toggleFavourite();
            break;
        case command::kForgetToldJokes:
            if (data::JokeState* state = m_context.jokeState.current();
                state && !state->told.clear())
                m_context.prompts.errorBox(texts::translated(texts::kStateNotWritten));
            showToldCounts();
            break;
        case command::kSelectAll:
            m_text->selectAll();
            break;
        case command::kOutputToFile:
            outputTextToFile(m_context.prompts, m_context.profile, m_fieldText,
                             OutputVariant::Display);
            break;
        case command::kPreviousJoke:
            present(m_browser.previous());
            break;
        case command::kNextJoke:
            present(m_browser.next());
            break;
        default:
            return;  // not a command of this window
    }
    // The text field takes the focus back after every command, so a disabled
    // button never holds it.
    if (self != nullptr && !isClosing()) m_text->setFocus();
}

void DisplayWindow::layoutControls() {
    const int top = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), top);
    const DisplayLayout l = displayLayout(width(), height() - top);
    const QPoint offset(0, top);
    m_label->setGeometry(l.label.translated(offset));
    showHeading();
    m_favourite->setGeometry(l.favourite.translated(offset));
    m_text->setGeometry(l.text.translated(offset));
    m_told->setGeometry(l.told.translated(offset));
    m_close->setGeometry(l.close.translated(offset));
    m_previous->setGeometry(l.previous.translated(offset));
    m_random->setGeometry(l.random.translated(offset));
    m_next->setGeometry(l.next.translated(offset));
}

// The smallest size is one of the outer window; the frame the window
// manager adds is known only some time after the window is shown.
void DisplayWindow::keepMinimumOuterSize() {
    const QSize frame = frameGeometry().size() - size();
    setMinimumSize(std::max(0, kDisplayMinWidth - frame.width()),
                   std::max(0, kDisplayMinHeight - frame.height()));
}

// The placement is written once the frame is known (the keeper calls
// savePlacement then), which is at once where the frame is known at showing.
void DisplayWindow::placeWindow() {
    const QRect stored = storedDisplayPlacement(m_context.profile);
    const QWidget* owner = parentWidget();
    QRect outer;
    if (!hasStoredDisplayPlacement(m_context.profile) && owner != nullptr && owner->isVisible()) {
        // First time: beside the main window rather than over it.
        outer = besideWindow(owner->frameGeometry(), stored.size(),
                             owner->screen()->availableGeometry(), kBesideGap);
    } else {
        outer = ontoNearestScreen(stored, availableScreenAreas());
    }
    m_outer.place(outer);
    layoutControls();
}

void DisplayWindow::savePlacement() {
    m_placementTimer->stop();
    if (m_outer.settled()) storeDisplayPlacement(m_context.profile, frameGeometry());
}

void DisplayWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutControls();
    if (isVisible()) keepMinimumOuterSize();
    m_outer.windowChanged();
    if (m_outer.settled()) m_placementTimer->start();
}

void DisplayWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // A window manager reports its frame late, often with a move; the
    // smallest inner size follows before the wanted size is applied.
    if (isVisible()) keepMinimumOuterSize();
    m_outer.windowChanged();
    if (m_outer.settled()) m_placementTimer->start();
}

void DisplayWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepMinimumOuterSize();
    m_outer.windowShown();
}

void DisplayWindow::aboutToClose() {
    if (m_placementTimer->isActive()) savePlacement();
    m_browser.close();
}

}  // namespace joke_windows
