// Builds the index of the filter as you type in idle moments, a few
// milliseconds at a time, so that the first key typed into the filter of a
// large database answers as fast as the later ones. Paused while a long
// operation works on the table.
#pragma once

#include <QObject>
#include <QTimer>

namespace data {
class JokeList;
}

namespace shell {

class FilterWarmup : public QObject {
    Q_OBJECT

  public:
    FilterWarmup(data::JokeList& list, QObject* parent);
    void setPaused(bool paused);

  private:
    void step();

    data::JokeList& m_list;
    QTimer m_timer;
    bool m_paused = false;
};

}  // namespace shell
