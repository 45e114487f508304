#include "shell/joke_list_model.h"

#include <QPainter>
#include <QStringList>

#include "shell/text_codec.h"

namespace shell {
namespace {
constexpr int kCachedRows = 4096;
}

JokeListModel::JokeListModel(data::JokeList& list, const data::OpenDatabase& database,
                             QObject* parent)
    : QAbstractListModel(parent), m_list(list), m_database(database), m_cache(kCachedRows) {}

int JokeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

void JokeListModel::jokeListReset(long rowCount) {
    beginResetModel();
    m_cache.clear();
    m_rows = rowCount > INT_MAX ? INT_MAX : static_cast<int>(rowCount);
    endResetModel();
}

bool JokeListModel::rowText(int row, std::string& out) const {
    if (row < 0 || row >= m_rows) {
        return false;
    }
    // Asking a row moves the joke table; put it back where it stood, so a
    // repaint never changes which joke another window is looking at.
    xbase::Table* table = m_database.jokeTable();
    const long before = table ? table->currentRecord() : 0;
    const bool found = m_list.jokeListRow(row, out) == 1;
    if (table && before > 0 && table->currentRecord() != before) {
        table->goRecord(before);
    }
    return found;
}

QVariant JokeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    const int row = index.row();
    if (const QString* cached = m_cache.object(row)) {
        return *cached;
    }
    if (m_frozen) {
        return QString();
    }
    std::string text;
    if (!rowText(row, text)) {
        return QString();
    }
    QString shown = fromTableText(text);
    m_cache.insert(row, new QString(shown));
    return shown;
}

std::vector<int> tabColumnStarts(const std::vector<int>& columnWidths,
                                 const std::vector<int>& stops) {
    std::vector<int> starts;
    int x = 0;
    for (std::size_t i = 0; i < columnWidths.size(); ++i) {
        if (i > 0) {
            const int end = x;
            int next = -1;
            for (const int stop : stops) {
                if (stop > end) {
                    next = stop;
                    break;
                }
            }
            if (next < 0) {
                const int last = stops.empty() ? 0 : stops.back();
                const int step = stops.size() >= 2 ? stops.back() - stops[stops.size() - 2]
                                 : stops.empty()   ? 8
                                                   : stops.back();
                next = last + step;
                while (next <= end) {
                    next += qMax(1, step);
                }
            }
            x = next;
        }
        starts.push_back(x);
        x += columnWidths[i];
    }
    return starts;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    const QStringList columns = text.split(QLatin1Char('\t'));
    const QFontMetrics metrics(opt.font);
    std::vector<int> widths;
    for (const QString& column : columns) {
        widths.push_back(metrics.horizontalAdvance(column));
    }
    const std::vector<int> starts = tabColumnStarts(widths, m_stops);

    const int margin = 2;
    const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(
        opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                          selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(area);
    for (int i = 0; i < columns.size(); ++i) {
        QString column = columns[i];
        // Titles come padded with blanks to the field's width.
        while (column.endsWith(QLatin1Char(' '))) {
            column.chop(1);
        }
        const int left = area.left() + starts[static_cast<std::size_t>(i)];
        const int right = i + 1 < columns.size()
                              ? area.left() + starts[static_cast<std::size_t>(i) + 1] - 4
                              : area.right();
        const QRect cell(left, area.top(), qMax(0, right - left), area.height());
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(column, Qt::ElideRight, cell.width()));
    }
    painter->restore();
}

}  // namespace shell
