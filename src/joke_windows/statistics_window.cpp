/*
 * Counts the open database and shows the result as a two-column form in a window of fixed size.
 * showFor does the counting first and passes finished figures to the constructor, which only lays
 * them out and never goes back to the table. rows() reads the labels out of that form again, so it
 * reports what is on the screen and not the figures behind it.
 */
#include "joke_windows/statistics_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/joke_telling.h"
#include "data/open_database.h"
#include "data/type_names.h"
#include "platform/qt/wait_cursor.h"

namespace joke_windows {

namespace {

QString grouped(long value) {
    return QString::fromStdString(data::groupedNumber(value));
}

}  // namespace

StatisticsWindow::StatisticsWindow(const data::CollectionStats& stats, const data::TypeNames& types,
                                   QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("CollectionStatistics"));
    setWindowTitle(tr("Collection Statistics"));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->setHorizontalSpacing(fontMetrics().averageCharWidth() * 6);
    const auto addRow = [&](const QString& label, long value, bool indented = false) {
        auto* number = new QLabel(grouped(value), this);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The accessible name is plain text, so it takes the label as it is, before any & is
        // doubled.
        number->setAccessibleName(label);
        // A label with a buddy reads & as a mnemonic: a type name's stays an &.
        auto* name =
            new QLabel(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        // The margin follows the font: with an average character 7 pixels wide, a type's name
        // starts 21 pixels further right than the totals.
        if (indented) name->setContentsMargins(name->fontMetrics().averageCharWidth() * 3, 0, 0, 0);
        name->setBuddy(number);
        form->addRow(name, number);
    };
    addRow(tr("Jokes"), stats.jokes);
    // One row per entry of stats.types, in its order, set in under the total they belong to.
    for (const data::CollectionStats::TypeCount& count : stats.types)
        addRow(QString::fromStdString(types.typeNameOf(count.type)), count.jokes, true);
    addRow(tr("With a memo"), stats.withMemo);
    addRow(tr("Favourites"), stats.favourites);
    addRow(tr("Told"), stats.told);
    addRow(tr("Not yet told"), stats.notTold());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    // A Close button has the reject role, so the box emits rejected() for it and never accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it and long type names
    // widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Undoes the doubling made for the mnemonics: a type named "Q&A" is held by its label as "Q&&A"
// and comes back here as "Q&A". With no form the list is empty.
QStringList StatisticsWindow::rows() const {
    QStringList rows;
    const auto* form = findChild<QFormLayout*>();
    if (form == nullptr) return rows;
    for (int row = 0; row < form->rowCount(); ++row) {
        const auto* name =
            qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        const auto* value =
            qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
        if (name != nullptr && value != nullptr)
            rows << name->text().replace(QStringLiteral("&&"), QStringLiteral("&")) + '\t' +
                        value->text();
    }
    return rows;
}

void StatisticsWindow::showFor(data::OpenDatabase& database, data::OpenJokeState& state,
                               const data::TypeNames& types, QWidget* owner) {
    xbase::Table* table = database.jokeTable();
    data::JokeState* jokeState = state.current();
    if (table == nullptr || jokeState == nullptr) return;
    data::CollectionStats stats;
    {
        // The block ends before the window is built, so the wait cursor covers the counting alone
        // and is not left up while the user reads.
        const platform::WaitCursor wait;
        // The state is reloaded before collectStats gets it, so the order of these two lines
        // matters.
        jokeState->reload();
        stats = data::collectStats(*table, database.fields(), *jokeState);
    }
    StatisticsWindow window(stats, types, owner);
    window.exec();
}

}  // namespace joke_windows
