/*
 * Lets the user enter search conditions and turns them into the criteria of the joke list. The
 * constructor builds the controls and fills them from the criteria in force. Search checks the
 * texts, stores the form in the criteria and has the list build its query; Clear empties both, and
 * Cancel closes the dialog. Texts are shown as Unicode but kept in the form as bytes in the joke
 * table's encoding, so they pass through a conversion in each direction.
 */
#include "shell/search_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/dialog_frame.h"
#include "controls/dialog_units.h"
#include "data/open_database.h"
#include "data/table_text.h"
#include "platform/code_page.h"
#include "platform/strings.h"

namespace shell {
namespace {

// Sizes and positions are in dialog units, which DialogUnits turns into pixels from the font; a
// larger font enlarges the whole layout. Rows start at 8 units and follow every 22: 8, 30, 52.
constexpr int kWidthDu = 290;
constexpr int kHeightDu = 173;
constexpr int kRowPitchDu = 22;

QLabel* addLabel(QWidget* parent, const QString& text, const QRect& area) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(area);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

}  // namespace

SearchDialog::SearchDialog(data::JokeList& list, const data::TypeNames& typeNames,
                           platform::Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_list(list), m_typeNames(typeNames), m_prompts(prompts) {
    setObjectName(QStringLiteral("JOKE_SRCH"));
    setWindowTitle(tr("Joke Search"));
    const controls::DialogUnits du(font());
    setFixedSize(du.x(kWidthDu), du.y(kHeightDu));

    // The two lists run in parallel: the text at place i belongs to the type index at place i. The
    // loop below relies on both having the same length and order.
    const std::vector<std::string> typeItems = searchTypeItems(m_typeNames);
    const std::vector<int> typeIndexes = m_typeNames.pickList();

    for (int row = 0; row < SearchForm::kRows; ++row) {
        const int y = 8 + row * kRowPitchDu;
        auto* field = new QComboBox(this);
        field->setObjectName(QStringLiteral("field%1").arg(kIdFieldList + row));
        for (const char* item : kSearchFieldItems) {
            field->addItem(tr(item));
        }
        // -1 means that no field is chosen; a combo box would otherwise select its first item when
        // it is filled.
        field->setCurrentIndex(-1);
        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("text%1").arg(kIdText + row));
        text->setMaxLength(kSearchTextLimit);
        field->setAccessibleName(tr("Field %1").arg(row + 1));
        field->setAccessibleDescription(tr("Where the text beside it is looked for"));
        text->setAccessibleName(tr("Text %1").arg(row + 1));
        text->setAccessibleDescription(tr("What the field must contain"));
        // The height comes from the controls and not from dialog units, since a style may need
        // more room than the units give. The labels get the same height and so stay centred beside
        // them.
        const int controlHeight = qMax(field->sizeHint().height(), text->sizeHint().height());
        QLabel* lead =
            addLabel(this, row == 0 ? tr("Include jokes whose") : tr("Also include jokes whose"),
                     QRect(du.x(8), du.y(y), du.x(92), controlHeight));
        lead->setBuddy(field);
        field->setGeometry(du.x(102), du.y(y), du.x(48), controlHeight);
        addLabel(this, tr("field contains"), QRect(du.x(156), du.y(y), du.x(52), controlHeight));
        text->setGeometry(du.x(208), du.y(y), du.x(74), controlHeight);
        m_fields[static_cast<std::size_t>(row)] = field;
        m_texts[static_cast<std::size_t>(row)] = text;
    }

    const int typeY = 8 + SearchForm::kRows * kRowPitchDu;
    for (int list = 0; list < SearchForm::kTypeLists; ++list) {
        auto* types = new QComboBox(this);
        types->setObjectName(QStringLiteral("type%1").arg(kIdTypeList + list));
        // The type index is stored with the item because its place in the list need not be the
        // index.
        for (std::size_t i = 0; i < typeItems.size(); ++i) {
            // Type names come from the settings file, in UTF-8.
            types->addItem(QString::fromStdString(typeItems[i]), typeIndexes[i]);
        }
        types->setCurrentIndex(-1);
        types->setAccessibleName(tr("Type %1").arg(list + 1));
        types->setAccessibleDescription(tr("Only jokes of the types chosen are listed"));
        m_types[static_cast<std::size_t>(list)] = types;
    }
    const int typeHeight = m_types[0]->sizeHint().height();
    addLabel(this, tr("Display jokes of type:"), QRect(du.x(8), du.y(typeY), du.x(86), typeHeight));
    m_types[0]->setGeometry(du.x(94), du.y(typeY), du.x(80), typeHeight);
    addLabel(this, tr("and"), QRect(du.x(176), du.y(typeY), du.x(22), typeHeight))
        ->setAlignment(Qt::AlignCenter);
    m_types[1]->setGeometry(du.x(200), du.y(typeY), du.x(82), typeHeight);

    // A condition no field holds: the user's own favourites.
    m_favourites = new QCheckBox(tr("Only my &favourites"), this);
    m_favourites->setObjectName(QStringLiteral("favouritesOnly"));
    m_favourites->setAccessibleDescription(tr("Only the jokes marked with the star are listed"));
    m_favourites->setGeometry(du.x(8), du.y(typeY + 16), du.x(274), du.y(10));

    const struct {
        int id;
        const char* text;
        int x;
    } buttons[] = {{kIdSearch, QT_TR_NOOP("&Search"), 58},
                   {kIdClear, QT_TR_NOOP("&Clear"), 120},
                   {kIdCancel, QT_TR_NOOP("Cancel"), 182}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(tr(b.text), this);
        button->setObjectName(QStringLiteral("button%1").arg(b.id));
        const int h = qMax(du.y(14), button->sizeHint().height());
        button->setGeometry(du.x(b.x), du.y(kHeightDu - 20), du.x(50), h);
        // Only Search reacts to Enter as the default button. Without autoDefault the other two do
        // not take over that role when they get the focus.
        button->setDefault(b.id == kIdSearch);
        button->setAutoDefault(b.id == kIdSearch);
        // The id is copied because b refers to an array that is gone once the constructor returns,
        // while the lambda lives on.
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
    }

    controls::fitTexts(*this);
    controls::fitDialogFrame(*this);

    // This must follow the filling of the lists, because a selection can only be set on items that
    // exist.
    showForm(searchFormFrom(m_list.criteria(), m_typeNames));
    if (m_fields[0]) {
        m_fields[0]->setFocus();
    }
}

void SearchDialog::command(int id) {
    switch (id) {
        case kIdSearch:
            search();
            break;
        case kIdClear:
            clear();
            break;
        case kIdCancel:
            done(0);
            break;
        default:
            break;
    }
}

// The result carries the converted bytes together with the characters the table's encoding lacks,
// which search() reports.
data::TableText SearchDialog::tableText(const QString& text) const {
    return data::toTableText(m_list.database().jokeTable(), text.toStdString());
}

// Reads the controls without checking them. A type is kept by its name; a list without a choice
// has no valid data and gives an empty name, which showForm shows as no choice again.
SearchForm SearchDialog::form() const {
    SearchForm form;
    for (int row = 0; row < SearchForm::kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        form.texts[r] = tableText(m_texts[r]->text()).bytes;
        form.fields[r] = m_fields[r]->currentIndex();
    }
    for (int list = 0; list < SearchForm::kTypeLists; ++list) {
        const auto l = static_cast<std::size_t>(list);
        const QVariant index = m_types[l]->currentData();
        form.typeTexts[l] = index.isValid() ? m_typeNames.name(index.toInt()) : std::string();
    }
    form.favouritesOnly = m_favourites->isChecked();
    return form;
}

void SearchDialog::showForm(const SearchForm& form) {
    for (int row = 0; row < SearchForm::kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        m_texts[r]->setText(QString::fromStdString(
            data::fromTableText(m_list.database().jokeTable(), form.texts[r])));
        // A row without text shows no field, even if the form names one.
        m_fields[r]->setCurrentIndex(form.texts[r].empty() ? -1 : form.fields[r]);
    }
    for (int list = 0; list < SearchForm::kTypeLists; ++list) {
        const auto l = static_cast<std::size_t>(list);
        int shown = -1;
        if (!form.typeTexts[l].empty()) {
            for (int i = 0; i < m_types[l]->count(); ++i) {
                // Types are matched by name. If two have the same name the first is shown, and a
                // name no longer in the list leaves nothing selected.
                if (m_typeNames.name(m_types[l]->itemData(i).toInt()) == form.typeTexts[l]) {
                    shown = i;
                    break;
                }
            }
        }
        m_types[l]->setCurrentIndex(shown);
    }
    m_favourites->setChecked(form.favouritesOnly);
}

// Both checks go through all the rows before the form is stored, so a text refused there leaves
// the criteria as they were and the dialog open, with the focus on the text concerned.
void SearchDialog::search() {
    // A search text the joke table cannot hold could never match: say so
    // rather than search for something else.
    for (int row = 0; row < SearchForm::kRows; ++row) {
        const data::TableText text = tableText(m_texts[static_cast<std::size_t>(row)]->text());
        if (!text.complete()) {
            m_prompts.errorBox(
                tr("A joke database cannot hold these characters, so no joke can contain them: %1")
                    .arg(QString::fromStdString(platform::describeCharacters(text.unmapped)))
                    .toStdString());
            m_texts[static_cast<std::size_t>(row)]->setFocus();
            return;
        }
    }
    // A text that holds every literal delimiter at once cannot be searched
    // for; the row stays as typed so the user can change it.
    for (int row = 0; row < SearchForm::kRows; ++row) {
        const std::string text = tableText(m_texts[static_cast<std::size_t>(row)]->text()).bytes;
        if (const auto problem = data::searchTextProblem(text)) {
            m_prompts.errorBox(*problem);
            m_texts[static_cast<std::size_t>(row)]->setFocus();
            return;
        }
    }
    // A negative result means that the form was stored. Otherwise it is the row, counted from 0,
    // where the user still has to choose a field, and the focus goes there.
    const int failedRow = storeSearchForm(form(), m_list.criteria(), m_typeNames);
    if (failedRow >= 0) {
        m_prompts.warningBox(platform::loadString(platform::text::kSelectSearchField));
        m_fields[static_cast<std::size_t>(failedRow)]->setFocus();
        return;
    }
    const xbase::Status status = m_list.buildListQuery();
    if (!status.ok()) {
        m_prompts.errorBox(status.message());
    }
    // exec() returns 1 from here and 0 after Cancel. The criteria are stored by now, also when
    // building the query reported an error.
    done(1);
}

// Empties the criteria of the list at once and not just the controls, so Cancel afterwards does
// not bring them back. The query is not built again here, and the dialog stays open for new
// entries.
void SearchDialog::clear() {
    m_list.criteria().clearAll();
    for (int row = 0; row < SearchForm::kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        m_fields[r]->setCurrentIndex(-1);
        m_texts[r]->clear();
    }
    for (QComboBox* types : m_types) {
        types->setCurrentIndex(-1);
    }
    m_favourites->setChecked(false);
}

}  // namespace shell
