/*
 * Feeds a list view with joke rows read on demand and paints them in columns. A request for any
 * supported role goes through row(), which answers from the cache or reads text and favourite mark
 * together, so one visit to the table serves them all. The delegate splits the text at its tabs,
 * places the pieces at the tab stops and moves the later columns right when a joke number needs
 * more room. Its number width and shift persist between paints, so rows line up; setNumberDigits()
 * starts them afresh.
 */
#include "shell/joke_list_model.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "data/joke_record.h"

namespace shell {
namespace {
// The cache counts each row as one, so this is a number of rows, not bytes.
constexpr int kCachedRows = 4096;
// Blank pixels between a column's cell and the next column.
constexpr int kColumnGap = 4;
}  // namespace

JokeListModel::JokeListModel(data::JokeList& list, const data::OpenDatabase& database,
                             QObject* parent)
    : QAbstractListModel(parent), m_list(list), m_database(database), m_cache(kCachedRows) {}

int JokeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

void JokeListModel::jokeListReset(long rowCount) {
    beginResetModel();
    // Cached rows are keyed by row number alone, so after a refill they could belong to other
    // jokes.
    m_cache.clear();
    m_rows = rowCount > INT_MAX ? INT_MAX : static_cast<int>(rowCount);
    endResetModel();
}

bool JokeListModel::rowText(int row, std::string& out) const {
    return readRow(row, out, nullptr);
}

bool JokeListModel::readRow(int row, std::string& out, bool* favourite) const {
    if (row < 0 || row >= m_rows) {
        return false;
    }
    // Asking a row moves the joke table; put it back where it stood, so a
    // repaint never changes which joke another window is looking at.
    xbase::Table* table = m_database.jokeTable();
    // Without a table there is no record to test, and *favourite keeps the caller's value.
    if (table == nullptr) return m_list.jokeListRow(row, out);
    const data::KeepRecord keep(*table);
    if (!m_list.jokeListRow(row, out)) return false;
    // The table stands on the row's joke.
    if (favourite != nullptr) *favourite = m_isFavourite && m_isFavourite(*table);
    return true;
}

void JokeListModel::favouritesChanged() {
    // The favourite mark is cached with the text, so redrawing alone would show the old one.
    m_cache.clear();
    if (m_rows > 0) emit dataChanged(index(0), index(m_rows - 1));
}

QVariant JokeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return row(index.row()).text;
        case Qt::AccessibleTextRole: {
            const Row shown = row(index.row());
            return accessibleRowText(shown.text) +
                   (shown.favourite ? QStringLiteral(", ") + tr("favourite") : QString());
        }
        case kFavouriteRole:
            return row(index.row()).favourite;
        default:
            return {};
    }
}

// Returns a copy, because a later insertion may evict and delete the cached row.
JokeListModel::Row JokeListModel::row(int row) const {
    if (const Row* cached = m_cache.object(row)) {
        return *cached;
    }
    // The blank answer is not cached, so the row is read properly when asked for after the freeze.
    if (m_frozen) {
        return {};
    }
    std::string text;
    Row shown;
    if (!readRow(row, text, &shown.favourite)) {
        return {};
    }
    shown.text = QString::fromStdString(text);
    m_cache.insert(row, new Row(shown));
    return shown;
}

// With maxColumns 3, "7\tPun\tA\tB" becomes "7", "Pun", "A B". Surplus pieces are joined from the
// right, which keeps their order. With a maximum of 0 no column would remain to join them to.
QStringList rowColumns(const QString& row, qsizetype maxColumns) {
    QStringList columns = row.split(QLatin1Char('\t'));
    while (columns.size() > maxColumns) {
        const QString last = columns.takeLast();
        columns.last() += QLatin1Char(' ') + last;
    }
    for (QString& column : columns) {
        while (column.endsWith(QLatin1Char(' '))) {
            column.chop(1);
        }
    }
    return columns;
}

QString accessibleRowText(const QString& row) {
    // Number, type and title.
    QStringList columns = rowColumns(row, 3);
    for (QString& column : columns) {
        column = column.trimmed();
    }
    return columns.join(QStringLiteral(", "));
}

// Widths 50, 30, 80 with stops 40, 120, a row of 300 and a gap of 4 give the cells 0-50, 54-116
// and 120-300: the number pushes the second column from 40 to 54, while the third stays at its
// stop.
std::vector<TabCell> tabColumnCells(const std::vector<int>& columnWidths,
                                    const std::vector<int>& stops, int rowWidth, int gap) {
    const std::size_t count = columnWidths.size();
    std::vector<int> lefts(count, 0);
    for (std::size_t k = 1; k < count; ++k) {
        lefts[k] = std::max(stops[k - 1], columnWidths[0] + gap);
    }
    std::vector<TabCell> cells;
    for (std::size_t k = 0; k < count; ++k) {
        const int right = k + 1 < count ? lefts[k + 1] - gap : rowWidth;
        // When stops lie close together or the row is narrow, the cell becomes empty instead of
        // getting a negative width.
        cells.push_back({lefts[k], std::max(lefts[k], right)});
    }
    return cells;
}

// A number 50 wide with the first stop at 40 and a gap of 4 gives 14; one 30 wide fits and gives
// 0.
int numberColumnShift(int numberWidth, int firstStop, int gap) {
    return std::max(0, numberWidth + gap - firstStop);
}

// The width only grows here, so columns do not jump back when narrower numbers are painted. The
// result tells whether the shift changed: going from 30 to 34 before a stop at 40 returns false.
bool TabStopDelegate::fitNumber(int width) const {
    if (width <= m_widestNumber) {
        return false;
    }
    m_widestNumber = width;
    const int shift = m_stops.empty() ? 0 : numberColumnShift(width, m_stops[0], kColumnGap);
    if (shift == m_shift) {
        return false;
    }
    m_shift = shift;
    return true;
}

// Set the tab stops first, since the shift is worked out from the first one. The width is an
// estimate made of zeros; paint() widens it if a real number needs more.
void TabStopDelegate::setNumberDigits(int digits, const QFontMetrics& metrics) {
    m_widestNumber = 0;
    m_shift = 0;
    fitNumber(metrics.horizontalAdvance(QString(std::max(digits, 1), QLatin1Char('0'))));
    emit numberShiftChanged(m_shift);
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // With the text removed, the style draws just the background, selection and the like; the
    // columns are drawn below.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    // One column more than there are stops is the most that tabColumnCells() can place.
    const QStringList columns = rowColumns(text, static_cast<qsizetype>(m_stops.size()) + 1);
    const QFontMetrics metrics(opt.font);
    std::vector<int> widths;
    for (const QString& column : columns) {
        widths.push_back(metrics.horizontalAdvance(column));
    }

    const int margin = 2;
    QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
    // A favourite's star at the right end; the title gives way to it.
    const QString star = QStringLiteral("\u2605");
    const bool favourite = index.data(JokeListModel::kFavouriteRole).toBool();
    // QRect::right() is the last pixel inside, hence the + 1: with right 199 and a star 12 wide,
    // the cell covers 188 to 199.
    const QRect starCell(area.right() - metrics.horizontalAdvance(star) + 1, area.top(),
                         metrics.horizontalAdvance(star), area.height());
    if (favourite) area.setRight(starCell.left() - kColumnGap);
    if (!widths.empty() && fitNumber(widths[0])) {
        // Drawn after this paint: every row, the buttons above them too.
        auto* self = const_cast<TabStopDelegate*>(this);
        // Queued, because a listener that changes the layout must not run in the middle of
        // painting. The shift is read on delivery, so the latest value is sent, and the call is
        // dropped if the delegate is gone by then.
        QMetaObject::invokeMethod(
            self, [self] { emit self->numberShiftChanged(self->m_shift); }, Qt::QueuedConnection);
    }
    std::vector<int> stops = m_stops;
    for (int& stop : stops) {
        stop += m_shift;
    }
    const std::vector<TabCell> cells = tabColumnCells(widths, stops, area.width(), kColumnGap);
    painter->save();
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(
        opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                          selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(area);
    for (int i = 0; i < columns.size(); ++i) {
        const TabCell& span = cells[static_cast<std::size_t>(i)];
        const QRect cell(area.left() + span.left, area.top(), span.right - span.left,
                         area.height());
        // The number's cell is as wide as the number; the others cut with "...".
        painter->drawText(
            cell, Qt::AlignLeft | Qt::AlignVCenter,
            i == 0 ? columns[i] : metrics.elidedText(columns[i], Qt::ElideRight, cell.width()));
    }
    if (favourite) {
        // The clip set for the columns leaves the star's cell out, so it has to be replaced before
        // drawing there.
        painter->setClipRect(starCell);
        painter->drawText(starCell, Qt::AlignRight | Qt::AlignVCenter, star);
    }
    painter->restore();
}

}  // namespace shell
