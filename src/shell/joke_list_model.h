// The main window's joke list: a model that knows only how many rows the
// list layer has and asks for row n when the view draws it, so that a
// collection of a million jokes shows at once. A small cache keeps the rows
// just drawn, and while a long operation works on the table the model is
// frozen: it then answers from the cache and never moves the table.
#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

#include "data/joke_list.h"

namespace shell {

class JokeListModel : public QAbstractListModel, public data::JokeListSink {
    Q_OBJECT

  public:
    // REQUIRES: list outlives the model.
    JokeListModel(data::JokeList& list, const data::OpenDatabase& database,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Whether the row's joke is one of the user's favourites (a bool).
    static constexpr int kFavouriteRole = Qt::UserRole + 1;
    // The row as drawn (DisplayRole), as a screen reader says it
    // (AccessibleTextRole: the columns without their padding, separated by
    // commas, and "favourite" for a favourite), and kFavouriteRole.
    QVariant data(const QModelIndex& index, int role) const override;

    // Tells a favourite by the joke on the table's current record; none: no
    // row is a favourite.
    using FavouriteTest = std::function<bool(const xbase::Table& table)>;
    void setFavouriteTest(FavouriteTest test) { m_isFavourite = std::move(test); }
    // The user's favourites changed: the rows are drawn again.
    void favouritesChanged();

    // data::JokeListSink: the list was refilled with rowCount rows.
    void jokeListReset(long rowCount) override;

    // The row's text as the list layer formats it (Windows-1252 bytes);
    // false when there is no such row.
    bool rowText(int row, std::string& out) const;

    void setFrozen(bool frozen) { m_frozen = frozen; }
    bool isFrozen() const { return m_frozen; }

  private:
    struct Row {
        QString text;
        bool favourite = false;
    };
    // The row as read, or from the cache; an empty text when it cannot be read.
    Row row(int row) const;
    bool readRow(int row, std::string& out, bool* favourite) const;

    data::JokeList& m_list;
    const data::OpenDatabase& m_database;
    int m_rows = 0;
    bool m_frozen = false;
    FavouriteTest m_isFavourite;
    mutable QCache<int, Row> m_cache;
};

// Draws a row's tab-separated columns at the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    explicit TabStopDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // Tab stops in pixels from the row's left edge, ascending.
    void setTabStops(std::vector<int> stops) { m_stops = std::move(stops); }

    // The number column fits the widest number: one of `digits` digits to
    // start with (the list was refilled), and any wider one drawn since.
    void setNumberDigits(int digits, const QFontMetrics& metrics);
    // How far every column after the number has moved right for it.
    int numberShift() const { return m_shift; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  signals:
    // A number wider than the column was drawn: the columns moved right.
    void numberShiftChanged(int shift);

  private:
    // Widens the number column for a number this wide; true when it grew.
    bool fitNumber(int width) const;

    std::vector<int> m_stops;
    mutable int m_widestNumber = 0;
    mutable int m_shift = 0;
};

// How far the columns after the number move right so that a number
// numberWidth pixels wide ends gap pixels before the first stop.
int numberColumnShift(int numberWidth, int firstStop, int gap);

// The tab-separated columns of a row, at most maxColumns of them (a tab
// inside the last column, a title holding one, becomes a blank), each without
// the blanks that pad it to its field's width.
// REQUIRES: maxColumns >= 1.
QStringList rowColumns(const QString& row, qsizetype maxColumns);

// A row as assistive technology reads it: "1, Knock Knock, Avery".
QString accessibleRowText(const QString& row);

// The horizontal span a column of a row is drawn in, from the row's left
// edge; right is exclusive.
struct TabCell {
    int left = 0;
    int right = 0;
    bool operator==(const TabCell&) const = default;
};

// The cells of a row's tab-separated columns (as many as there are stops,
// plus one): column k >= 1 starts at stop k, so every column stays under its
// heading however wide the text beside it (a list box's tab would jump to the
// next stop, and rows of six-digit numbers would zigzag). The first column,
// the joke number, is never cut: when it is wider than its cell, the later
// columns start gap pixels after it. Every other cell ends gap pixels before
// the next column; the last one at rowWidth.
// REQUIRES: stops ascending, columnWidths.size() <= stops.size() + 1.
std::vector<TabCell> tabColumnCells(const std::vector<int>& columnWidths,
                                    const std::vector<int>& stops, int rowWidth, int gap);

}  // namespace shell
