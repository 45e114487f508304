// The small window "Collection Statistics": what the open database holds,
// counted as jestwell-cli stats counts it.
#pragma once

#include <QDialog>

#include "data/collection_stats.h"

namespace data {
class OpenDatabase;
class OpenJokeState;
class TypeNames;
}  // namespace data

namespace joke_windows {

class StatisticsWindow : public QDialog {
    Q_OBJECT

  public:
    StatisticsWindow(const data::CollectionStats& stats, const data::TypeNames& types,
                     QWidget* owner);

    // Counts the open database's jokes (under the wait cursor) and shows the
    // window until the user closes it. Nothing with no database open.
    static void showFor(data::OpenDatabase& database, data::OpenJokeState& state,
                        const data::TypeNames& types, QWidget* owner);

    // The rows as shown, "label\tvalue", for tests and screen readers.
    QStringList rows() const;
};

}  // namespace joke_windows
