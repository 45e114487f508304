/*
 * Lets the user add and rename joke types in a dialog whose list mirrors the type-name table.
 * Typing and selecting both lead to updateButtons(), which sets what is enabled and what Enter
 * presses. Add and Rename pass the texts on to the table functions and give the outcome to
 * changed(), which refills the list. Each change is written as it is made, so there is no Cancel,
 * and Done has nothing left to store.
 */
#include "options/type_names_dialog.h"

#include <QCloseEvent>
#include <QLabel>

#include "controls/control_id.h"
#include "controls/dialog_frame.h"
#include "controls/dialog_units.h"

namespace options {

TypeNamesDialog::TypeNamesDialog(data::TypeNames& table, platform::Profile& profile,
                                 platform::Prompts& prompts, QWidget* owner)
    : QDialog(owner), m_table(table), m_profile(profile), m_prompts(prompts) {
    setObjectName(QStringLiteral("TYPES"));
    setWindowTitle(tr("Type Name Maintenance"));
    const controls::DialogUnits du(fontMetrics());

    auto* existing = new QLabel(tr("Existing Names:"), this);
    existing->setGeometry(du.rect(6, 5, 90, 8));
    m_list = new QListWidget(this);
    m_list->setGeometry(du.rect(6, 15, 90, 72));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A tab stop: choosing the type to rename must not need the mouse.
    m_list->setFocusPolicy(Qt::StrongFocus);
    controls::setControlId(m_list, kListId);
    auto* newName = new QLabel(tr("New Name:"), this);
    newName->setGeometry(du.rect(102, 5, 52, 8));
    m_name = new QLineEdit(this);
    m_name->setGeometry(du.rect(102, 15, 52, 12));
    // Keeps a typed name within the longest one that the table can hold.
    m_name->setMaxLength(static_cast<int>(kTypeNameChars));
    controls::setControlId(m_name, kNameId);
    m_add = new QPushButton(tr("&Add"), this);
    m_add->setGeometry(du.rect(102, 33, 52, 14));
    controls::setControlId(m_add, kAddId);
    m_rename = new QPushButton(tr("&Rename"), this);
    m_rename->setGeometry(du.rect(102, 51, 52, 14));
    controls::setControlId(m_rename, kRenameId);
    m_done = new QPushButton(tr("Done"), this);
    m_done->setGeometry(du.rect(102, 73, 52, 14));
    controls::setControlId(m_done, kDoneId);

    m_list->setObjectName(QStringLiteral("existingNames"));
    m_name->setObjectName(QStringLiteral("newName"));
    m_add->setObjectName(QStringLiteral("add"));
    m_rename->setObjectName(QStringLiteral("rename"));
    m_done->setObjectName(QStringLiteral("done"));

    existing->setBuddy(m_list);
    m_list->setAccessibleName(tr("Existing Names"));
    m_list->setAccessibleDescription(tr("The joke types; choose one to rename it"));
    newName->setBuddy(m_name);
    m_name->setAccessibleName(tr("New Name"));
    m_name->setAccessibleDescription(tr("A type to add, or the new name of the chosen type"));

    setFixedSize(du.size(160, 92));
    controls::fitTexts(*this);
    controls::fitDialogFrame(*this);

    // Rename depends on the text and on the selection, so either change must recompute the
    // buttons.
    connect(m_name, &QLineEdit::textChanged, this, &TypeNamesDialog::updateButtons);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TypeNamesDialog::updateButtons);
    connect(m_add, &QPushButton::clicked, this, &TypeNamesDialog::add);
    connect(m_rename, &QPushButton::clicked, this, &TypeNamesDialog::rename);
    connect(m_done, &QPushButton::clicked, this, [this] { done(Accepted); });

    fillList();
    // Needed once by hand: an edit that starts out empty sends no textChanged, so the buttons
    // would keep Qt's initial state.
    updateButtons();
    m_name->setFocus();
}

// Rebuilds the list from the table instead of patching it, so the sorting and the hidden entries
// stay right after a change. Any selection is lost.
void TypeNamesDialog::fillList() {
    m_list->clear();
    for (const std::string& name : listedTypeNames(m_table))
        m_list->addItem(QString::fromStdString(name));
}

void TypeNamesDialog::updateButtons() {
    // The text is not trimmed, so a name of blanks counts as typed and enables Add.
    const TypeButtons state =
        typeButtonsFor(m_name->text().isEmpty(), !m_list->selectedItems().isEmpty());
    m_add->setEnabled(state.addEnabled);
    m_rename->setEnabled(state.renameEnabled);
    // Whichever is the default button is what Enter presses. Both are reset
    // first: a clicked button holds the default while it has the focus, and
    // Qt gives the default back to the last button made default for good, so
    // a Done already marked by the focus would otherwise leave that role to a
    // grayed Add and Enter would do nothing.
    m_done->setDefault(false);
    m_add->setDefault(false);
    // With no name typed Enter presses Done; from the first character on it presses Add, never
    // Rename.
    if (state.defaultId == kDoneId) m_done->setDefault(true);
    if (state.defaultId == kAddId) m_add->setDefault(true);
}

void TypeNamesDialog::add() {
    changed(addTypeName(m_name->text().toStdString(), m_table, m_profile, m_prompts));
}

void TypeNamesDialog::rename() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // Guards first() below, which must not be called on an empty list.
    if (selected.isEmpty()) return;
    // The item's text is the table's name unchanged, so it serves as the key for finding the
    // entry; the row would not do, since the list is sorted and leaves entries out.
    changed(renameTypeName(selected.first()->text().toStdString(), m_name->text().toStdString(),
                           m_table, m_profile, m_prompts));
}

// After a refusal, such as a duplicate, the typed name and the selection stay, so the user can
// correct the name. A failed write is handled like a stored one, and the list shows again what the
// table holds.
void TypeNamesDialog::changed(TypeChange change) {
    if (change != TypeChange::Stored && change != TypeChange::WriteFailed) return;
    m_name->clear();
    m_list->clearSelection();
    fillList();
    // Clearing an already empty edit sends no signal, so the buttons are settled here once the
    // list is filled.
    updateButtons();
    m_name->setFocus();
}

// Closing the window counts as Done. QDialog's own handler would end with Rejected, although the
// changes are already made.
void TypeNamesDialog::closeEvent(QCloseEvent* event) {
    done(Accepted);
    event->accept();
}

}  // namespace options
