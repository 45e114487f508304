#include <algorithm>
#include <climits>

#include "xbase/filter_scan.h"
#include "xbase/relation_impl.h"

namespace xbase {

Relation::Impl::Impl(Table::Impl& table) : m_table(table.m_closed ? nullptr : &table) {
    if (m_table != nullptr) {
        m_table->m_relations.push_back(this);
    }
}

Relation::Impl::~Impl() {
    if (m_table != nullptr) {
        auto& list = m_table->m_relations;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

Status Relation::Impl::setQuery(std::string_view filter) {
    m_evaluated = false;
    m_row = -1;
    m_filter.reset();
    m_filterStatus = Status();
    if (m_table == nullptr) {
        return m_filterStatus = Status::refused("The table of this relation is closed");
    }
    if (filter.find_first_not_of(" \t") == std::string_view::npos) {
        return m_filterStatus;
    }
    m_filterStatus = detail::Expression::compile(filter, m_table->m_header.fields, m_filter,
                                                 m_table->textCase());
    if (m_filterStatus.ok() && m_filter->type() != detail::ValueType::Logical) {
        m_filter.reset();
        m_filterStatus =
            Status::malformed("The filter \"" + std::string(filter) + "\" is not a condition");
    }
    return m_filterStatus;
}

Status Relation::Impl::setSort(std::string_view key, bool ascending) {
    m_evaluated = false;
    m_row = -1;
    m_key.reset();
    m_ascending = ascending;
    m_keyStatus = Status();
    if (m_table == nullptr) {
        return m_keyStatus = Status::refused("The table of this relation is closed");
    }
    if (key.find_first_not_of(" \t") == std::string_view::npos) {
        return m_keyStatus;
    }
    m_keyStatus =
        detail::Expression::compile(key, m_table->m_header.fields, m_key, m_table->textCase());
    return m_keyStatus;
}

void Relation::Impl::evaluate() {
    m_rows.clear();
    Table::Impl& table = *m_table;
    // The scan reads the files: the current record's changes go there first.
    table.flushBeforeReading();
    m_version = table.version();
    m_recordsSeen = table.recordCount();
    m_evaluated = true;
    if (!m_filterStatus.ok() || !m_keyStatus.ok()) {
        return;
    }
    int field = -1;
    double value = 0;
    if (m_filter && m_filter->fieldEqualsConstant(field, value)) {
        table.recordsWithNumber(field, value, m_rows);
    } else {
        detail::scanMatching(table, m_filter.get(), m_rows);
    }
    if (m_key && m_rows.size() > 1) {
        detail::sortByKey(table, *m_key, m_ascending, m_rows);
    }
}

bool Relation::Impl::matches(std::uint32_t record) {
    detail::ReadBuffer buffer;
    const std::string_view bytes = m_table->recordBytes(record, buffer);
    if (bytes.size() != m_table->m_header.recordLength || bytes[0] == detail::kDeletedFlag) {
        return false;
    }
    if (!m_filter) {
        return true;
    }
    detail::EvalContext context;
    context.memo = &m_table->m_memo;
    context.record = bytes.data();
    return m_filter->logical(context);
}

bool Relation::Impl::update(const std::vector<std::uint32_t>& changed) {
    // Beyond a few records a new evaluation is as quick; an index answers anew at once.
    constexpr std::size_t kMostChanges = 64;
    int field = -1;
    double value = 0;
    if (!m_filterStatus.ok() || !m_keyStatus.ok() || changed.size() > kMostChanges ||
        (m_filter && m_filter->fieldEqualsConstant(field, value))) {
        return false;
    }
    for (std::uint32_t record : changed) {
        if (record > m_table->recordCount()) {
            return false;
        }
        if (record <= m_recordsSeen) {  // an added record is in no list yet
            auto at = std::find(m_rows.begin(), m_rows.end(), record);
            if (at != m_rows.end()) {
                m_rows.erase(at);
            }
        }
    }
    detail::KeyOrder order(*m_table, m_key.get(), m_ascending);
    for (std::uint32_t record : changed) {
        if (matches(record)) {
            auto at = std::lower_bound(
                m_rows.begin(), m_rows.end(), record,
                [&](std::uint32_t row, std::uint32_t r) { return order.before(row, r); });
            m_rows.insert(at, record);
        }
    }
    m_recordsSeen = m_table->recordCount();
    m_version = m_table->version();
    return true;
}

void Relation::Impl::refresh() {
    if (m_table == nullptr) {
        m_rows.clear();
        m_row = -1;
        return;
    }
    // The rows are read from the files: the current record's changes go there first.
    m_table->flushBeforeReading();
    if (m_evaluated && m_version == m_table->version()) {
        return;
    }
    const std::uint32_t current = m_betweenRows ? m_gapRecord
                                  : m_row >= 0 && static_cast<std::size_t>(m_row) < m_rows.size()
                                      ? m_rows[m_row]
                                      : 0;
    const bool pastEnd =
        !m_betweenRows && m_row >= 0 && static_cast<std::size_t>(m_row) >= m_rows.size();
    std::vector<std::uint32_t> changed;
    if (!m_evaluated || !m_table->changedSince(m_version, changed) || !update(changed)) {
        evaluate();
    }
    if (pastEnd) {
        m_row = static_cast<long>(m_rows.size());  // past the end stays past the end
    } else if (m_row >= 0) {
        // Continue from the same record when it still matches; when it no
        // longer does, from between the rows around the place its key has.
        auto at = current == 0 ? m_rows.end() : std::find(m_rows.begin(), m_rows.end(), current);
        if (at != m_rows.end()) {
            m_row = static_cast<long>(at - m_rows.begin());
            m_betweenRows = false;
        } else if (current != 0 && current <= m_table->recordCount()) {
            detail::KeyOrder order(*m_table, m_key.get(), m_ascending);
            at = std::lower_bound(
                m_rows.begin(), m_rows.end(), current,
                [&](std::uint32_t row, std::uint32_t r) { return order.before(row, r); });
            m_row = static_cast<long>(at - m_rows.begin());
            m_betweenRows = true;
            m_gapRecord = current;
        } else {
            m_row = std::min<long>(m_row, static_cast<long>(m_rows.size()));
        }
    }
}

void Relation::Impl::renumber(const std::vector<std::uint32_t>& newNumber) {
    // The order stays: numbers only move down, and tying rows are in record order.
    const bool onRow =
        !m_betweenRows && m_row >= 0 && static_cast<std::size_t>(m_row) < m_rows.size();
    long row = m_row;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const std::uint32_t now = m_rows[i] < newNumber.size() ? newNumber[m_rows[i]] : 0;
        if (now != 0) {
            m_rows[kept++] = now;
        } else if (static_cast<long>(i) < m_row) {
            --row;
        } else if (onRow && static_cast<long>(i) == m_row) {
            m_betweenRows = true;  // its own record went: before the row that followed it
            m_gapRecord = 0;
        }
    }
    m_rows.resize(kept);
    m_row = row;
    if (m_betweenRows && m_gapRecord != 0) {
        m_gapRecord = m_gapRecord < newNumber.size() ? newNumber[m_gapRecord] : 0;
    }
}

int Relation::Impl::position(long row) {
    m_betweenRows = false;
    if (row < 0) {
        // Before the first row: stop on the first, as a table's skip does.
        if (!m_rows.empty()) {
            position(0);
        }
        m_row = 0;
        return 1;
    }
    if (static_cast<std::size_t>(row) >= m_rows.size()) {
        m_row = static_cast<long>(m_rows.size());  // past the end
        return 1;
    }
    const long step = row - m_row;
    m_row = row;
    if (step == 1 || step == -1) {
        // A walk row by row: the records a few rows on are asked for now, so
        // that they are not waited for one at a time.
        constexpr long kAhead = 16;
        const long ahead = row + step * kAhead;
        if (ahead >= 0 && static_cast<std::size_t>(ahead) < m_rows.size()) {
            m_table->prefetchRecord(m_rows[static_cast<std::size_t>(ahead)]);
        }
    }
    return m_table->goRecord(m_rows[static_cast<std::size_t>(row)]) == 0 ? 0 : 1;
}

int Relation::Impl::top() {
    refresh();
    if (m_table == nullptr) {
        return 1;
    }
    return position(0);  // with no rows this leaves the relation past the end
}

int Relation::Impl::skip(long n) {
    if (m_row < 0 || m_table == nullptr) {
        return 1;  // not positioned yet: relationTop first
    }
    refresh();
    if (m_table == nullptr) {
        return 1;
    }
    if (m_betweenRows && n > 0) {
        --n;  // the row after the gap is the first one forwards
    }
    return position(n > LONG_MAX - m_row ? LONG_MAX : m_row + n);
}

int Relation::Impl::goRow(long row) {
    refresh();
    if (m_table == nullptr) {
        return 1;
    }
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) {
        return 1;
    }
    return position(row);
}

long Relation::Impl::rowCount() {
    refresh();
    return static_cast<long>(m_rows.size());
}

// The public face.

std::unique_ptr<Relation> Relation::newRelation(Table& table) {
    // Over a closed table the relation exists but has no rows.
    return std::unique_ptr<Relation>(new Relation(std::make_unique<Impl>(*table.m_impl)));
}

Relation::Relation(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Relation::~Relation() = default;

Status Relation::setRelationQuery(std::string_view filter) {
    return m_impl->setQuery(filter);
}
Status Relation::setRelationSort(std::string_view keyExpression, bool ascending) {
    return m_impl->setSort(keyExpression, ascending);
}
int Relation::relationTop() {
    return m_impl->top();
}
int Relation::relationSkip(long n) {
    return m_impl->skip(n);
}
int Relation::relationGoRow(long row) {
    return m_impl->goRow(row);
}
long Relation::relationRowCount() {
    return m_impl->rowCount();
}
const std::vector<std::uint32_t>& Relation::relationRecords() {
    return m_impl->records();
}
long Relation::relationRow() const {
    return m_impl->row();
}

}  // namespace xbase
