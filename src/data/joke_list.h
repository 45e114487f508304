// The joke list: the search criteria and the sort mode turned into one
// relation over the joke table, the text of list row n, the record counts of
// status pane 2, and finding a joke by its number.
//
// The main window's list view does not hold the rows: it is told how many
// there are (JokeListSink) and asks row n through jokeListRow when it draws
// it, so that a collection of a million jokes lists at once. Counting and
// fetching row n out of turn go through the relation's own row index and
// cost nothing per row.
//
// Row text, read back by the main window and the listing print:
//   "<NUMB>\t<type name>\t<TITL blank-padded to its width>"
// Rows are UTF-8, the title converted from the table's code page.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/command_ids.h"
#include "data/open_database.h"
#include "data/quick_filter.h"
#include "platform/translation.h"
#include "xbase/xbase.h"

namespace platform {
class StatusPanes;
}

namespace data {

class TypeNames;
class OpenJokeState;

// Sort modes are the command ids of the three sort buttons.
inline constexpr int kSortByNumber = command::kSortByNumber;
inline constexpr int kSortByType = command::kSortByType;
inline constexpr int kSortByTitle = command::kSortByTitle;

// Search fields of a text criterion, as the search dialog lists them.
constexpr int kSearchJoke = 0;   // TEXT
constexpr int kSearchMemo = 1;   // MEMO
constexpr int kSearchTitle = 2;  // TITL

struct TextCriterion {
    int field = kSearchJoke;
    std::optional<std::string> text;  // none: takes no part in the filter
};

struct SearchCriteria {
    static constexpr int kTextCount = 5;
    static constexpr int kTypeCount = 2;
    std::array<TextCriterion, kTextCount> text{};
    std::array<int, kTypeCount> types{-1, -1};  // -1 = none
    // Only the user's favourites (JokeList::setJokeState tells them).
    bool favouritesOnly = false;

    // New and Open Database: every text criterion back to field 0, no text.
    void clearText();
    // Full Database and the search dialog's Clear: the texts, both types
    // and favourites only.
    void clearAll();
};

// The field name a search field stands for: "TEXT", "MEMO" or "TITL".
const char* searchFieldName(int field);

// Null when the text can be searched for; else the message to show. A search
// text is kept inside a literal whose delimiter it does not contain (' then "
// then [ ]), so a text holding ' and " and ] at once cannot be searched for.
std::optional<std::string> searchTextProblem(std::string_view text);

// The capitals the filter compares with, as UPPER gives them in the table
// the text (in its code page) is searched in: every letter the code page
// holds becomes its capital, in every script.
std::string capitalise(const xbase::Table& table, std::string_view text);

struct ListFilter {
    std::string expression;              // empty: every record passes
    bool narrows = false;                // a criterion was written: Full Database enabled
    std::optional<std::string> refused;  // a text that could not be searched for, with why
    int refusedIndex = -1;               // its criterion, 0..4
};

// The filter for criteria whose texts are already in capitals. When both text
// and type criteria are set, the text clauses form one group, so that the
// types restrict every text clause:
//   (('CAT' $ UPPER(TEXT)) .OR. ('DOG' $ UPPER(TITL))) .AND. ((TYPE = 4))
// A text that searchTextProblem refuses is left out and reported.
ListFilter buildListFilter(const SearchCriteria& criteria);

// The sort key of a sort mode; any value but 110 and 111 sorts by number.
const char* sortKeyFor(int sortMode);

// The list view: told the number of rows whenever the list is refilled; it
// then asks each row it shows through JokeList::jokeListRow.
class JokeListSink {
  public:
    virtual ~JokeListSink() = default;
    virtual void jokeListReset(long rowCount) = 0;
};

// The row text of the table's current record, in UTF-8:
// "<NUMB>\t<typeNameOf(TYPE)>\t<TITL as the engine returns it>". The type
// name is a setting and may hold characters the table's code page cannot.
std::string jokeRowText(const xbase::Table& table, const JokeFields& fields,
                        const TypeNames& typeNames);

// Positions table on the first record, in the table's own order, whose NUMB
// equals n. False when none has it (the table then stays where it was).
// Answered from the engine's NUMB index.
[[nodiscard]] bool findJokeByNumber(xbase::Table& table, long n);
// Whether a joke has number n, without moving the table.
bool jokeNumberExists(const xbase::Table& table, long n);

class JokeList : public ListHooks {
  public:
    // Shown through texts::translated.
    static constexpr const char* kNoDatabaseRow =
        JESTWELL_TRANSLATABLE("data::texts", "No Database Loaded");
    static constexpr const char* kOpenOrCreateRow =
        JESTWELL_TRANSLATABLE("data::texts", "Use the File Menu to Open or Create One");

    // REQUIRES: database and typeNames outlive the list.
    JokeList(OpenDatabase& database, const TypeNames& typeNames);
    ~JokeList() override;

    // Where the user's favourites are known, for SearchCriteria::favouritesOnly;
    // null: no joke is a favourite. REQUIRES: state outlives the list.
    void setJokeState(OpenJokeState* state) { m_jokeState = state; }
    // The user's favourites changed: a list of favourites is refilled.
    void favouritesChanged();

    // Where refreshJokeList writes pane 2 and which list it refills; either may be null.
    void setStatusPanes(platform::StatusPanes* panes) { m_panes = panes; }
    void setSink(JokeListSink* sink) { m_sink = sink; }

    // The database listed; its joke table is the code page of the criteria's texts.
    const OpenDatabase& database() const { return m_database; }

    SearchCriteria& criteria() { return m_criteria; }
    const SearchCriteria& criteria() const { return m_criteria; }
    int sortMode() const { return m_sortMode; }
    // Only stores it; the caller rebuilds with buildListQuery.
    void setSortMode(int sortMode) { m_sortMode = sortMode; }

    // Replaces the list relation by one built from the criteria and the sort
    // mode, capitalising the stored texts. Nothing happens with no joke table
    // open. A refused search text is dropped from the criteria and its message
    // returned; the rest of the criteria still apply.
    [[nodiscard]] xbase::Status buildListQuery();
    // The same for criteria that were checked when they were set (a new sort
    // mode, a changed table): a refused text was reported then.
    void rebuildListQuery();

    // The text of row n (n >= 0) into out; false when there is no such row.
    // With no database open, rows 0 and 1 are the placeholder rows. The joke
    // table is left on the row's record, so the caller can read its fields.
    [[nodiscard]] bool jokeListRow(long n, std::string& out);
    // The number of rows jokeListRow can produce.
    long countListedJokes() override;
    // Tells sink the rows anew and clears the stale flag.
    void fillJokeList(JokeListSink& sink);
    // When stale, refills the sink; then, with a joke table open, status pane
    // 2 = "<listed> of <records> recs".
    void refreshJokeList();

    void markStale() { m_stale = true; }
    bool isStale() const { return m_stale; }
    bool fullDatabaseEnabled() const { return m_fullDatabaseEnabled; }
    long lastRowIndex() const { return m_lastRow; }
    // The filter of the current relation, empty for none (for tests and tracing).
    const std::string& currentFilter() const { return m_filter; }

    // Frees the list relation; the next row request builds a new one.
    void discardRelation();

    // The filter as you type (quick_filter.h), over the rows the criteria
    // list: when its words change, the list is refilled and the counts
    // written, without the criteria's relation built again.
    void setQuickFilter(std::string_view typed);
    // Builds up to `records` more of the filter's index, for idle moments;
    // true when it is built (or no database is open).
    bool warmQuickFilter(long records);
    // The words the list is narrowed by; empty when it is not.
    const std::vector<std::string>& quickFilterWords() const { return m_quick.words(); }

    // Full Database (command 116): drops every criterion, rebuilds, refreshes.
    void fullDatabase();

    // ListHooks: New and Open Database, and every close of the joke table.
    void clearTextCriteria() override;
    void discardListRelation() override;
    void markStaleAndRefresh() override;

    // The "%ld of %ld recs" text of pane 2.
    static std::string countsText(long listed, long records);

  private:
    OpenDatabase& m_database;
    const TypeNames& m_typeNames;
    platform::StatusPanes* m_panes = nullptr;
    JokeListSink* m_sink = nullptr;
    SearchCriteria m_criteria;
    int m_sortMode = kSortByNumber;
    std::unique_ptr<xbase::Relation> m_relation;
    const xbase::Table* m_relationTable = nullptr;  // the table the relation was built over
    bool m_positioned = false;  // the relation has been positioned since it was built
    QuickFilter m_quick;
    // The rows listed when the quick filter or favourites only narrow the
    // relation's rows, and the table's change count they were found at.
    const std::vector<long>* narrowedRows(xbase::Table& table);
    OpenJokeState* m_jokeState = nullptr;
    std::vector<long> m_narrowed;
    bool m_narrowedValid = false;
    std::uint64_t m_narrowedChange = 0;
    long m_lastRow = -2;
    bool m_stale = false;
    bool m_fullDatabaseEnabled = true;  // every menu item starts enabled
    std::string m_filter;
};

}  // namespace data
