/*
 * Finds jokes stored more than once and deletes the copies the user leaves checked. A search fills
 * m_groups and m_checked, the list shows one row per group, and choosing a row rebuilds the
 * side-by-side view from those two. The boxes write back into m_checked, which deletion reads
 * before searching again. Row numbers in the list are indexes into m_groups, so both must be
 * filled in the same order.
 */
#include "shell/duplicates_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include "data/joke_list.h"
#include "data/joke_record.h"
#include "data/joke_store.h"
#include "data/open_database.h"
#include "joke_windows/field_text.h"
#include "platform/prompts.h"
#include "platform/qt/wait_cursor.h"

namespace shell {

namespace {

// Joins the numbers in the group's own order, so 4, 9 and 12 give "4, 9, 12".
QString numbersText(const data::DuplicateGroup& group) {
    QStringList numbers;
    for (long number : group.numbers) numbers << QString::number(number);
    return numbers.join(QStringLiteral(", "));
}

}  // namespace

DuplicatesDialog::DuplicatesDialog(data::OpenDatabase& database, data::JokeList& list,
                                   platform::Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_database(database), m_list(list), m_prompts(prompts) {
    setObjectName(QStringLiteral("FindDuplicates"));
    setWindowTitle(tr("Find Duplicates"));
    m_near =
        new QCheckBox(tr("Also texts &nearly the same (90% alike: a typo, a few words)"), this);
    m_near->setObjectName(QStringLiteral("nearCopies"));
    connect(m_near, &QCheckBox::toggled, this, [this] { find(); });

    m_groupList = new QListWidget(this);
    m_groupList->setObjectName(QStringLiteral("duplicateGroups"));
    m_groupList->setAccessibleName(tr("Groups of duplicates"));
    connect(m_groupList, &QListWidget::currentRowChanged, this,
            [this](int row) { showGroup(row); });

    // Made without a parent because the scroll area takes ownership in setWidget.
    m_side = new QWidget;
    m_sideLayout = new QHBoxLayout(m_side);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_side);
    scroll->setWidgetResizable(true);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_groupList);
    splitter->addWidget(scroll);
    // Pane 1, the jokes side by side, gets the extra width when the dialog grows.
    splitter->setStretchFactor(1, 3);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("duplicateSummary"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // An action button neither accepts nor rejects the dialog, so it stays open after a deletion;
    // Close goes to reject.
    m_delete = buttons->addButton(tr("&Delete Checked"), QDialogButtonBox::ActionRole);
    m_delete->setObjectName(QStringLiteral("deleteChecked"));
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteChecked(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_near);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_summary);
    layout->addWidget(buttons);
    resize(820, 460);
    // The first search comes last because it uses the list, the side layout, the button and the
    // summary made above.
    find();
}

// Starts afresh: boxes the user checked or cleared by hand go back to the default choice. Without
// an open joke table the result is no groups at all.
void DuplicatesDialog::find() {
    xbase::Table* table = m_database.jokeTable();
    m_groups.clear();
    m_checked.clear();
    if (table != nullptr) {
        const platform::WaitCursor wait;
        data::DuplicateSearch search;
        search.near = m_near->isChecked();
        m_groups = data::findDuplicates(*table, m_database.fields(), search).groups;
    }
    // Each group keeps its lowest number; the copies are checked.
    for (const data::DuplicateGroup& group : m_groups) {
        // Relies on each group holding at least one number, with the lowest in front. A group of
        // 4, 9 and 12 keeps 4 and checks 9 and 12.
        m_checked.insert(group.numbers.begin() + 1, group.numbers.end());
    }
    // The list is touched only after m_groups is complete, because a change of its current row
    // calls showGroup, which looks into m_groups.
    m_groupList->clear();
    for (const data::DuplicateGroup& group : m_groups) {
        QString row = tr("%1 jokes: %2").arg(group.numbers.size()).arg(numbersText(group));
        // Exact copies get no percentage; a group at 93 reads like "2 jokes: 4, 9 (93% alike)".
        if (group.likeness < 100) row += tr(" (%1% alike)").arg(group.likeness);
        m_groupList->addItem(row);
    }
    if (!m_groups.empty()) m_groupList->setCurrentRow(0);
    // Called directly as well, since an empty list may send no row change and the message for no
    // duplicates would then not appear.
    showGroup(m_groups.empty() ? -1 : 0);
    updateButtons();
}

// Taking an item out of a layout hands it to the caller, and deleting the item does not delete its
// widget, so both are deleted. The loop ends when takeAt finds nothing at position 0.
void DuplicatesDialog::showGroup(int index) {
    while (QLayoutItem* item = m_sideLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    xbase::Table* table = m_database.jokeTable();
    // Also covers row -1, which the list reports when no row is current. The message appears only
    // if there are no groups; otherwise the label is blank.
    if (index < 0 || index >= static_cast<int>(m_groups.size()) || table == nullptr) {
        m_sideLayout->addWidget(
            new QLabel(m_groups.empty() ? tr("No joke is told twice.") : QString()));
        return;
    }
    for (long number : m_groups[static_cast<std::size_t>(index)].numbers) {
        const std::optional<data::Joke> joke = data::findJoke(m_database, number);
        // A joke that can no longer be found is left out, and the rest of the group is still
        // shown.
        if (!joke) continue;
        auto* box = new QGroupBox(
            tr("Joke #%1: %2").arg(number).arg(QString::fromStdString(joke->title)), m_side);
        auto* text =
            new QPlainTextEdit(joke_windows::forField(QString::fromStdString(joke->text)), box);
        text->setReadOnly(true);
        auto* remove = new QCheckBox(tr("Delete"), box);
        remove->setObjectName(QStringLiteral("delete%1").arg(number));
        // The state comes from m_checked, since the boxes are destroyed whenever another group is
        // shown. It is set before the signal is connected, so building the view does not run the
        // handler.
        remove->setChecked(m_checked.count(number) != 0);
        connect(remove, &QCheckBox::toggled, this, [this, number](bool on) {
            if (on) {
                m_checked.insert(number);
            } else {
                m_checked.erase(number);
            }
            updateButtons();
        });
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(text);
        boxLayout->addWidget(remove);
        m_sideLayout->addWidget(box);
    }
}

// Counts cover all groups, not just the one on view, as does the deletion. With nothing checked
// the button is disabled.
void DuplicatesDialog::updateButtons() {
    m_delete->setEnabled(!m_checked.empty());
    const auto groups = static_cast<int>(m_groups.size());
    const auto checked = static_cast<int>(m_checked.size());
    m_summary->setText(
        (groups == 1 ? tr("1 group of duplicates") : tr("%1 groups of duplicates").arg(groups)) +
        QStringLiteral("; ") +
        (checked == 1 ? tr("1 joke checked to be deleted")
                      : tr("%1 jokes checked to be deleted").arg(checked)));
}

void DuplicatesDialog::deleteChecked() {
    if (m_checked.empty()) return;
    const int row = m_groupList->currentRow();
    data::StoreResult result;
    {
        // The inner block ends the wait cursor before an error box can open.
        const platform::WaitCursor wait;
        result = data::deleteJokes(m_database, checked());
    }
    // Runs after other failures too, because some of the jokes may already be deleted by then.
    // JokeGone skips both this and the error box, and the new search below brings the groups up to
    // date.
    if (result.outcome != data::StoreOutcome::JokeGone) {
        m_database.setSaved(false);
        m_list.markStale();
        m_list.refreshJokeList();
    }
    if (!result.ok() && result.outcome != data::StoreOutcome::JokeGone) {
        m_prompts.errorBox(tr("The jokes could not all be deleted.\n\n%1")
                               .arg(QString::fromStdString(result.reason))
                               .toStdString());
    }
    find();
    // The search went back to the first row; this returns to the old position. If row 2 was
    // current and its group is gone, row 2 now holds the group that followed. When fewer rows are
    // left than that, the first stays chosen.
    if (row >= 0 && row < m_groupList->count()) m_groupList->setCurrentRow(row);
}

}  // namespace shell
