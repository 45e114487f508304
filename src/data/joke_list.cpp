/*
 * Turns the search criteria into a filter expression and serves the joke list row by row from a
 * sorted relation over the open table. The relation is built when a row or a count is first
 * needed, or when a stale list is refreshed, and is dropped once another table is open. The quick
 * filter and the favourites choice narrow its rows afterwards through a list of row numbers. A
 * change of the criteria shows only after the list is marked stale and refreshed, because the
 * relation keeps the filter it was built with.
 */
#include "data/joke_list.h"

#include <cstdio>
#include <optional>

#include "data/data_texts.h"
#include "data/joke_record.h"
#include "data/joke_telling.h"
#include "data/table_text.h"
#include "data/type_names.h"
#include "platform/status_panes.h"

namespace data {

void SearchCriteria::clearText() {
    for (TextCriterion& criterion : text) {
        criterion.field = kSearchJoke;
        criterion.text.reset();
    }
}

void SearchCriteria::clearAll() {
    clearText();
    // An unused place holds -1, since 0 is a type that jokes can have.
    types.fill(-1);
    favouritesOnly = false;
}

const char* searchFieldName(int field) {
    switch (field) {
        case kSearchMemo:
            return "MEMO";
        case kSearchTitle:
            return "TITL";
        default:
            return "TEXT";
    }
}

namespace {

// The delimiters of a literal that can hold text, in the order they are tried.
struct Delimiters {
    char open;
    char close;
};
constexpr Delimiters kDelimiters[] = {{'\'', '\''}, {'"', '"'}, {'[', ']'}};

// Only the closing character matters, as it would end the literal early. The text DON'T goes
// between double quotes, and one with both kinds of quote between brackets, where an opening
// bracket does no harm. Null when the text holds all three closing characters.
const Delimiters* delimitersFor(std::string_view text) {
    for (const Delimiters& d : kDelimiters) {
        if (text.find(d.close) == std::string_view::npos) return &d;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> searchTextProblem(std::string_view text) {
    if (delimitersFor(text) != nullptr) return std::nullopt;
    return platform::translate("data::texts",
                               "A search text cannot contain all three of the characters ' \" "
                               "and ] together.  Please leave one of them out.");
}

std::string capitalise(const xbase::Table& table, std::string_view text) {
    return table.upperText(text);
}

// The texts must be in capitals already, since they are compared with UPPER of the field. CAT in
// the title with types 1 and 3 gives (('CAT' $ UPPER(TITL))) .AND. ((TYPE = 1) .OR. (TYPE = 3)).
// With no criteria the expression is empty and narrows is false.
ListFilter buildListFilter(const SearchCriteria& criteria) {
    ListFilter result;
    std::string textClauses;
    int textCount = 0;
    for (int i = 0; i < SearchCriteria::kTextCount; ++i) {
        const TextCriterion& criterion = criteria.text[static_cast<std::size_t>(i)];
        if (!criterion.text) continue;
        const std::string& text = *criterion.text;
        const Delimiters* d = delimitersFor(text);
        if (d == nullptr) {
            // Only the first refused text is reported. The caller removes it and builds again,
            // which brings up the next one.
            if (!result.refused) {
                result.refused = searchTextProblem(text);
                result.refusedIndex = i;
            }
            continue;
        }
        // Counts the clauses written, not the places passed, so skipped criteria leave no .OR.
        // without a left side.
        if (textCount > 0) textClauses += " .OR. ";
        textClauses += '(';
        textClauses += d->open;
        textClauses += text;
        textClauses += d->close;
        textClauses += " $ UPPER(";
        textClauses += searchFieldName(criterion.field);
        textClauses += "))";
        ++textCount;
    }

    std::string typeClauses;
    int typeCount = 0;
    for (int type : criteria.types) {
        if (type == -1) continue;
        if (typeCount > 0) typeClauses += " .OR. ";
        typeClauses += "(TYPE = " + std::to_string(type) + ")";
        ++typeCount;
    }

    if (textCount > 0 && typeCount > 0) {
        // The types restrict every text clause, as "Display jokes of type" reads.
        result.expression = "(" + textClauses + ") .AND. (" + typeClauses + ")";
    } else if (textCount > 0) {
        result.expression = textClauses;
    } else if (typeCount > 0) {
        result.expression = "(" + typeClauses + ")";
    }
    result.narrows = textCount > 0 || typeCount > 0;
    return result;
}

// The number at the end puts jokes with equal titles in a fixed order. STR pads it to a fixed
// width, so that as text 9 still sorts before 10.
const char* sortKeyFor(int sortMode) {
    switch (sortMode) {
        case kSortByType:
            return "STR(TYPE, 4, 0) + TITL + STR(NUMB, 10, 0)";
        case kSortByTitle:
            return "TITL + STR(NUMB, 10, 0)";
        default:
            return "NUMB";
    }
}

std::string jokeRowText(const xbase::Table& table, const JokeFields& fields,
                        const TypeNames& typeNames) {
    // A 64-bit long needs at most 21 bytes: a sign, 19 digits and the closing zero.
    char number[24];
    std::snprintf(number, sizeof number, "%ld", table.readLong(fields.numb));
    std::string row(number);
    row += '\t';
    row += typeNames.typeNameOf(table.readInt(fields.type));
    row += '\t';
    row += fromTableText(&table, table.readString(fields.titl));
    return row;
}

// Answers from the table's records with that number and builds no relation; false also when the
// table has no NUMB field.
bool jokeNumberExists(const xbase::Table& table, long n) {
    const xbase::Field* numb = table.fieldByName("NUMB");
    if (numb == nullptr) return false;
    return !table.recordsWithNumber(numb, n).empty();
}

bool findJokeByNumber(xbase::Table& table, long n) {
    std::unique_ptr<xbase::Relation> relation = xbase::Relation::newRelation(table);
    if (!relation) return false;
    // "NUMB = " takes 7 characters and the longest 64-bit number 20, which with the closing zero
    // makes 28 of the 32 bytes.
    char filter[32];
    std::snprintf(filter, sizeof filter, "NUMB = %ld", n);
    if (!relation->setRelationQuery(filter).ok()) return false;
    // 0 means that there is a first row, so a joke with this number was found.
    const int top = relation->relationTop();
    xbase::Relation::freeRelation(std::move(relation));
    return top == 0;
}

JokeList::JokeList(OpenDatabase& database, const TypeNames& typeNames)
    : m_database(database), m_typeNames(typeNames) {}

JokeList::~JokeList() = default;

std::string JokeList::countsText(long listed, long records) {
    return texts::countsText(listed, records);
}

// The quick filter's rows and the narrowed rows are numbered by the relation, so they lose their
// meaning together with it.
void JokeList::discardRelation() {
    m_quick.relationChanged();
    m_narrowedValid = false;
    m_relation.reset();
    m_relationTable = nullptr;
    m_positioned = false;
    m_filter.clear();
}

// Returns the first problem met but carries on, so a refused text or a failed query still leaves a
// relation behind. Without an open table it does nothing and reports no problem.
xbase::Status JokeList::buildListQuery() {
    xbase::Table* table = m_database.jokeTable();
    if (table == nullptr) return {};

    discardRelation();
    for (TextCriterion& criterion : m_criteria.text) {
        // Changes the criteria themselves, so they hold the capitals from here on.
        if (criterion.text) *criterion.text = capitalise(*table, *criterion.text);
    }
    ListFilter filter = buildListFilter(m_criteria);
    xbase::Status status;
    // Ends because each round takes the text from one criterion, and there are only kTextCount of
    // them.
    while (filter.refused) {
        // Never placed into the expression: the criterion loses its text, as a
        // row the search dialog refuses does, and the rest still apply.
        if (status.ok()) status = xbase::Status::malformed(*filter.refused);
        m_criteria.text[static_cast<std::size_t>(filter.refusedIndex)].text.reset();
        filter = buildListFilter(m_criteria);
    }
    // The favourites choice is not part of the filter expression, so it has to be asked for
    // separately.
    m_fullDatabaseEnabled = filter.narrows || m_criteria.favouritesOnly;

    m_relation = xbase::Relation::newRelation(*table);
    if (!m_relation) return xbase::Status::refused("The joke list could not be built.");
    m_relationTable = table;
    m_filter = filter.expression;
    xbase::Status query = m_relation->setRelationQuery(filter.expression);
    if (!query.ok() && status.ok()) status = query;
    xbase::Status sort = m_relation->setRelationSort(sortKeyFor(m_sortMode), true);
    if (!sort.ok() && status.ok()) status = sort;
    return status;
}

// Rows count from 0. False means that there is no such row or that the relation could not move to
// it.
bool JokeList::jokeListRow(long n, std::string& out) {
    xbase::Table* table = m_database.jokeTable();
    if (table == nullptr) {
        m_fullDatabaseEnabled = false;
        if (n == 0) {
            out = texts::translated(kNoDatabaseRow);
            return true;
        }
        if (n == 1) {
            out = texts::translated(kOpenOrCreateRow);
            return true;
        }
        return false;
    }
    // A relation over a table that has since been closed is never used.
    if (m_relation && m_relationTable != table) discardRelation();
    if (!m_relation) rebuildListQuery();
    if (!m_relation || n < 0) {
        m_lastRow = n;
        return false;
    }

    int moved;
    if (const std::vector<long>* rows = narrowedRows(*table)) {
        // n is an index into the narrowed rows, whose entries are row numbers of the relation:
        // with rows 3, 8 and 20, n = 1 goes to row 8. An n past the end counts as a failed move.
        moved = static_cast<std::size_t>(n) < rows->size()
                    ? m_relation->relationGoRow((*rows)[static_cast<std::size_t>(n)])
                    : 1;
    } else if (n == m_lastRow + 1 && m_positioned) {
        // Rows asked for in order need just one step. That holds only while the relation really
        // stands on the row before, which m_positioned tells.
        moved = m_relation->relationSkip(1);
    } else {
        moved = m_relation->relationGoRow(n);
    }
    m_positioned = moved == 0;
    m_lastRow = n;
    if (moved != 0) return false;

    out = jokeRowText(*table, m_database.fields(), m_typeNames);
    return true;
}

void JokeList::rebuildListQuery() {
    // A refused search text was dropped from the criteria when it was reported.
    static_cast<void>(buildListQuery());
}

long JokeList::countListedJokes() {
    xbase::Table* table = m_database.jokeTable();
    if (table == nullptr) return 2;  // the two placeholder rows
    if (m_relation && m_relationTable != table) discardRelation();
    if (!m_relation) rebuildListQuery();
    if (!m_relation) return 0;
    if (const std::vector<long>* rows = narrowedRows(*table))
        return static_cast<long>(rows->size());
    return m_relation->relationRowCount();
}

// Null means that nothing narrows the list and the relation's own rows count. Otherwise it gives
// row numbers of the relation, from 0. m_relation must exist, which both callers check first.
const std::vector<long>* JokeList::narrowedRows(xbase::Table& table) {
    const bool favourites = m_criteria.favouritesOnly;
    if (!m_quick.active() && !favourites) return nullptr;
    if (!favourites) return &m_quick.rows(table, m_database.fields(), *m_relation);
    // First the relation: bringing it up to date writes the table's pending changes.
    const std::vector<std::uint32_t>& records = m_relation->relationRecords();
    // Usable again only while the table is unchanged and nothing has cleared m_narrowedValid, as a
    // new quick filter text or a change of the favourites does.
    if (m_narrowedValid && m_narrowedChange == table.changeCount()) return &m_narrowed;
    std::vector<long> candidates;
    if (m_quick.active()) {
        // The favourites are picked from the quick filter's rows, so a joke must pass both.
        candidates = m_quick.rows(table, m_database.fields(), *m_relation);
    } else {
        candidates.resize(records.size());
        for (std::size_t row = 0; row < records.size(); ++row)
            candidates[row] = static_cast<long>(row);
    }
    // Without a state, or without its keys, the list comes out empty and does not fall back to all
    // jokes.
    const JokeState* state = m_jokeState != nullptr ? m_jokeState->current() : nullptr;
    m_narrowed.clear();
    // The kept keys: after an edit only the jokes it changed are read again.
    const JokeKeyCache* keys = state != nullptr ? m_jokeState->jokeKeys() : nullptr;
    if (keys != nullptr) {
        for (const long row : candidates) {
            // Goes from the row to its record number and from there to the key; a record marked
            // deleted has none and drops out.
            const std::optional<JokeKey> key =
                keys->keyOf(static_cast<long>(records[static_cast<std::size_t>(row)]));
            if (key && state->favourites.contains(*key)) m_narrowed.push_back(row);
        }
    }
    m_narrowedValid = true;
    m_narrowedChange = table.changeCount();
    return &m_narrowed;
}

void JokeList::favouritesChanged() {
    // Cleared even while the favourites choice is off: otherwise turning it on later could bring
    // back the old rows, since the change count compared there is that of the table.
    m_narrowedValid = false;
    if (!m_criteria.favouritesOnly) return;
    m_positioned = false;
    // refreshJokeList() refills the list only when it is stale.
    markStale();
    refreshJokeList();
}

bool JokeList::warmQuickFilter(long records) {
    xbase::Table* table = m_database.jokeTable();
    return table == nullptr || m_quick.warm(*table, m_database.fields(), records);
}

void JokeList::setQuickFilter(std::string_view typed) {
    // A text that changes nothing leaves the list alone. Otherwise the relation stays as it is and
    // only the choice among its rows is made anew.
    if (!m_quick.setText(typed)) return;
    m_narrowedValid = false;
    m_positioned = false;  // rows n and n + 1 of the list are no longer neighbours
    if (m_sink != nullptr) fillJokeList(*m_sink);
    xbase::Table* table = m_database.jokeTable();
    if (table != nullptr && m_panes != nullptr) {
        m_panes->setPaneText(kPaneCounts, countsText(countListedJokes(), table->recordCount()));
    }
}

// Counting may build the relation first. The list is current once the sink has the count, so the
// stale mark goes last.
void JokeList::fillJokeList(JokeListSink& sink) {
    sink.jokeListReset(countListedJokes());
    m_stale = false;
}

void JokeList::refreshJokeList() {
    // Stale means the table or the criteria changed: a relation evaluates its
    // filter once, so it is built again before the rows are counted.
    if (m_stale && m_database.jokeTable() != nullptr) rebuildListQuery();
    // Must follow the rebuild above, because filling the list clears m_stale. Without a sink the
    // mark stays, and the next refresh builds the relation again.
    if (m_stale && m_sink != nullptr) fillJokeList(*m_sink);
    xbase::Table* table = m_database.jokeTable();
    if (table != nullptr && m_panes != nullptr) {
        m_panes->setPaneText(kPaneCounts, countsText(countListedJokes(), table->recordCount()));
    }
}

void JokeList::fullDatabase() {
    // Clears texts, types and the favourites choice, but not the quick filter, which is kept
    // outside the criteria.
    m_criteria.clearAll();
    // The refresh of a stale list builds the relation: building it here too
    // would filter and sort the whole table twice.
    markStale();
    refreshJokeList();
}

// Does not mark the list stale, so the rows shown stay until the relation is next built.
void JokeList::clearTextCriteria() {
    m_criteria.clearText();
}

// The next request for a row or a count builds the relation again from the current criteria.
void JokeList::discardListRelation() {
    discardRelation();
}

void JokeList::markStaleAndRefresh() {
    markStale();
    refreshJokeList();
}

}  // namespace data
