/*
 * Builds the start-up options dialog in code, fills it from the profile and passes its contents on
 * when the user confirms. The constructor works in a fixed sequence: it creates and places the
 * controls, measures how wide the texts need the dialog to be, moves the right-aligned controls to
 * that edge, and then sets names, stored values and connections. Reading, checking and storing are
 * left to the functions of startup_options.h, so this code merely copies between widgets and
 * StartupOptionsFields. Nothing reaches the profile until accept() runs.
 */
#include "options/startup_options_dialog.h"

#include <QLabel>

#include "controls/control_id.h"
#include "controls/dialog_frame.h"
#include "controls/dialog_units.h"
#include "platform/number_settings.h"

namespace options {

namespace {

// Returns the widget with its own type, so that a control can be created, placed and assigned in
// one expression. An id of 0 means that no control id is set, as for the controls added without
// one.
template <typename W>
W* place(W* widget, const QRect& rect, int id = 0) {
    widget->setGeometry(rect);
    if (id != 0) controls::setControlId(widget, id);
    return widget;
}

}  // namespace

StartupOptionsDialog::StartupOptionsDialog(platform::Profile& profile, platform::Prompts& prompts,
                                           RestartableTimer& timer, QWidget* owner)
    : QDialog(owner), m_profile(profile), m_prompts(prompts), m_timer(timer) {
    setObjectName(QStringLiteral("STARTUP"));
    setWindowTitle(tr("Startup Options"));
    // Measured from the dialog's own font, so the places grow and shrink with it.
    const controls::DialogUnits du(fontMetrics());

    // Created in the order of the template, which is also the Tab order.
    // Places are in dialog units; a text that needs more room than its
    // place (another font, another language) widens its control and the
    // dialog rather than being cut off.
    const int margin = du.x(6);
    auto* label =
        place(new QLabel(tr("Default Database:"), this), du.rect(6, 6, 100, 8), kDatabaseLabelId);
    m_database = place(new QLineEdit(this), du.rect(6, 16, 140, 12), kDatabaseId);
    // The limit also cuts text set by the program, such as a path from Browse, not just typed
    // text.
    m_database->setMaxLength(static_cast<int>(kStartupPathChars));
    m_browse = place(new QPushButton(tr("Browse ..."), this), du.rect(96, 31, 50, 14), kBrowseId);
    m_tellAtStart = place(new QCheckBox(tr("Tell me one joke upon startup"), this),
                          du.rect(6, 48, 140, 10), kTellAtStartId);
    m_tellEvery = place(new QCheckBox(tr("Tell me a new joke every"), this), du.rect(6, 62, 90, 10),
                        kTellEveryId);
    // Widened now and not with the other boxes below, because the minutes edit, the spin button
    // and the word after them are each placed from the right edge of the control before.
    m_tellEvery->resize(qMax(m_tellEvery->width(), m_tellEvery->sizeHint().width()),
                        m_tellEvery->height());
    // The 0 is a provisional x that the next line replaces. QRect::right() is the last pixel
    // inside the rectangle, hence the + 1: a box at x 10 with a width of 100 has right() 109, and
    // the first free pixel is 110.
    QRect minutes = du.rect(0, 61, 18, 12);
    minutes.moveLeft(m_tellEvery->geometry().right() + 1 + du.x(2));
    m_minutes = place(new QLineEdit(this), minutes, kMinutesId);
    m_minutes->setMaxLength(static_cast<int>(kStartupMinutesChars));
    m_spin = new controls::SpinButton(QString::number(kMinutesId), 0, this);
    controls::setControlId(m_spin, kSpinId);
    // The same range that confirmStartupOptions() checks, so the arrows and the typed number share
    // their limits.
    m_spin->setRange(platform::kTellMinutesRange.minimum, platform::kTellMinutesRange.maximum);
    // Sits directly against the edit and is centred on its height: an edit 24 pixels high and a
    // button of 16 put the button 4 pixels below the edit's top.
    m_spin->move(minutes.right() + 1, minutes.top() + (minutes.height() - m_spin->height()) / 2);
    auto* after = new QLabel(tr("minutes"), this);
    after->setGeometry(m_spin->geometry().right() + 1 + du.x(3), minutes.top(),
                       after->sizeHint().width(), minutes.height());
    // How jokes are told, wherever they are asked for.
    m_tellEachOnce = place(new QCheckBox(tr("Tell each joke once before repeating"), this),
                           du.rect(6, 78, 140, 10));
    m_favouritesOnly = place(new QCheckBox(tr("Favourites only"), this), du.rect(6, 90, 140, 10));
    m_shortTimed =
        place(new QCheckBox(tr("Timed jokes: short ones only"), this), du.rect(6, 102, 140, 10));
    // How the timed joke comes, and when it does not.
    m_notify = place(new QCheckBox(tr("Timed jokes as desktop notifications"), this),
                     du.rect(6, 114, 140, 10));
    auto* quiet = place(new QLabel(tr("Quiet hours from"), this), du.rect(6, 128, 60, 8));
    // The two time edits follow this label's right edge, so its final width must be known before
    // they are placed.
    quiet->resize(qMax(quiet->width(), quiet->sizeHint().width()), quiet->height());
    QRect from = du.rect(0, 126, 26, 12);
    from.moveLeft(quiet->geometry().right() + 1 + du.x(3));
    m_quietFrom = place(new QLineEdit(this), from);
    // Exactly the length of "HH:MM"; blanks typed around the time count towards it as well.
    m_quietFrom->setMaxLength(5);
    // A placeholder is a hint and not a value: an edit left alone still reads as empty, which
    // means no quiet hours.
    m_quietFrom->setPlaceholderText(QStringLiteral("22:00"));
    auto* to = new QLabel(tr("to"), this);
    to->setGeometry(from.right() + 1 + du.x(3), du.y(128), to->sizeHint().width(), du.y(8));
    // Copies top and size from the first time edit, so that just the left edge has to change.
    QRect until = from;
    until.moveLeft(to->geometry().right() + 1 + du.x(3));
    m_quietTo = place(new QLineEdit(this), until);
    m_quietTo->setMaxLength(5);
    m_quietTo->setPlaceholderText(QStringLiteral("07:00"));
    quiet->setBuddy(m_quietFrom);
    // The x of 0 is provisional for both buttons; they get their places once the final width is
    // known.
    m_ok = place(new QPushButton(tr("OK"), this), du.rect(0, 143, 42, 14), 1);
    m_ok->setDefault(true);
    m_cancel = place(new QPushButton(tr("Cancel"), this), du.rect(0, 143, 42, 14), 2);

    // The template's width is the minimum, and each control can only push it outwards. With a
    // margin of 12, a box at x 12 whose text needs 300 pixels asks for 12 + 300 + 12 = 324.
    int width = du.x(152);
    for (QWidget* w :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(m_tellAtStart),
          static_cast<QWidget*>(m_tellEachOnce), static_cast<QWidget*>(m_favouritesOnly),
          static_cast<QWidget*>(m_shortTimed), static_cast<QWidget*>(m_notify)})
        width = qMax(width, w->x() + w->sizeHint().width() + margin);
    // These two rows are made of several controls, so the right edge of their last one counts
    // instead of a size hint.
    width = qMax(width, after->geometry().right() + 1 + margin);
    width = qMax(width, m_quietTo->geometry().right() + 1 + margin);
    // Right-aligned controls follow the right edge.
    const int right = width - margin;
    // Stretched from margin to margin, so the path gets whatever room the texts have added.
    m_database->setGeometry(margin, m_database->y(), right - margin, m_database->height());
    // The "every" box is left out on purpose: at full width it would lie over the minutes edit
    // beside it.
    for (QCheckBox* box : {m_tellAtStart, m_tellEachOnce, m_favouritesOnly, m_shortTimed, m_notify})
        box->resize(right - margin, box->height());
    m_browse->move(right - m_browse->width(), m_browse->y());
    m_cancel->move(right - m_cancel->width(), m_cancel->y());
    // Placed from Cancel's x, so Cancel must have been moved first.
    m_ok->move(m_cancel->x() - du.x(6) - m_ok->width(), m_ok->y());
    // Only the width adapts to the texts; the height stays at 161 units.
    setFixedSize(width, du.y(161));
    controls::fitTexts(*this);
    controls::fitDialogFrame(*this);

    m_database->setObjectName(QStringLiteral("defaultDatabase"));
    m_browse->setObjectName(QStringLiteral("browse"));
    m_tellAtStart->setObjectName(QStringLiteral("tellAtStart"));
    m_tellEvery->setObjectName(QStringLiteral("tellEvery"));
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_spin->setObjectName(QStringLiteral("minutesSpin"));
    m_spin->setAccessibleName(tr("Minutes up or down"));
    m_spin->setAccessibleDescription(tr("Steps the minutes by one"));
    label->setBuddy(m_database);
    m_database->setAccessibleName(tr("Default Database"));
    m_database->setAccessibleDescription(tr("The database opened when Jestwell starts"));
    m_browse->setAccessibleDescription(tr("Chooses the default database from the files"));
    m_tellAtStart->setAccessibleDescription(
        tr("Shows a joke from the default database when Jestwell starts"));
    m_tellEvery->setAccessibleDescription(
        tr("Shows a new joke again and again, the minutes apart that follow"));
    m_minutes->setAccessibleName(tr("Minutes"));
    m_minutes->setAccessibleDescription(tr("Minutes between two jokes"));
    m_tellEachOnce->setObjectName(QStringLiteral("tellEachOnce"));
    m_tellEachOnce->setAccessibleDescription(
        tr("Tells every joke of the database once before any joke is told again"));
    m_favouritesOnly->setObjectName(QStringLiteral("favouritesOnly"));
    m_favouritesOnly->setAccessibleDescription(
        tr("Tells only the jokes marked with the star, in the display window and on the timer"));
    m_shortTimed->setObjectName(QStringLiteral("shortTimedJokes"));
    m_shortTimed->setAccessibleDescription(
        tr("The jokes told every few minutes have at most 160 characters"));
    m_notify->setObjectName(QStringLiteral("notify"));
    m_notify->setAccessibleDescription(
        tr("Where the desktop shows notifications, the timed joke comes as one, with Show and "
           "Another; otherwise in the display window"));
    m_quietFrom->setObjectName(QStringLiteral("quietFrom"));
    m_quietFrom->setAccessibleName(tr("Quiet hours from"));
    m_quietFrom->setAccessibleDescription(tr("No timed joke from this time (HH:MM)"));
    m_quietTo->setObjectName(QStringLiteral("quietTo"));
    m_quietTo->setAccessibleName(tr("Quiet hours to"));
    m_quietTo->setAccessibleDescription(tr("until this time (HH:MM)"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));

    // Defaults for missing keys are already applied in this result, so the values go into the
    // controls unchecked.
    const StartupOptionsFields stored = readStartupOptions(m_profile);
    m_database->setText(QString::fromStdString(stored.defaultDatabase));
    m_tellAtStart->setChecked(stored.tellJokeAtStart);
    m_tellEvery->setChecked(stored.tellJokeEvery);
    m_minutes->setText(QString::fromStdString(stored.minutes));
    m_tellEachOnce->setChecked(stored.tellEachOnce);
    m_favouritesOnly->setChecked(stored.favouritesOnly);
    m_shortTimed->setChecked(stored.shortTimedJokes);
    m_notify->setChecked(stored.notify);
    m_quietFrom->setText(QString::fromStdString(stored.quietFrom));
    m_quietTo->setText(QString::fromStdString(stored.quietTo));

    connect(m_browse, &QPushButton::clicked, this, &StartupOptionsDialog::browse);
    connect(m_ok, &QPushButton::clicked, this, &StartupOptionsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &StartupOptionsDialog::reject);
    m_database->setFocus();
}

// A plain copy of the controls without any checks: the minutes may be empty or no number here, and
// confirmStartupOptions() decides about them.
StartupOptionsFields StartupOptionsDialog::fields() const {
    StartupOptionsFields f;
    f.defaultDatabase = m_database->text().toStdString();
    f.tellJokeAtStart = m_tellAtStart->isChecked();
    f.tellJokeEvery = m_tellEvery->isChecked();
    f.minutes = m_minutes->text().toStdString();
    f.tellEachOnce = m_tellEachOnce->isChecked();
    f.favouritesOnly = m_favouritesOnly->isChecked();
    f.shortTimedJokes = m_shortTimed->isChecked();
    f.notify = m_notify->isChecked();
    // Trimmed so that an edit holding only blanks counts as empty; otherwise it would be refused
    // as half of the quiet hours.
    f.quietFrom = m_quietFrom->text().trimmed().toStdString();
    f.quietTo = m_quietTo->text().trimmed().toStdString();
    return f;
}

// Changes the edit alone; the path is stored when OK is pressed, and Cancel drops it.
void StartupOptionsDialog::browse() {
    // After a cancelled file dialog there is no value, and the text in the edit stays.
    if (const std::optional<std::string> path = browseStartupDatabase(m_prompts))
        m_database->setText(QString::fromStdString(*path));
}

// Closes only when everything was stored. After a refusal or a failed write the dialog stays open
// with its contents untouched, so the user can correct them and press OK again.
void StartupOptionsDialog::accept() {
    if (confirmStartupOptions(fields(), m_profile, m_prompts, m_timer)) done(Accepted);
}

}  // namespace options
