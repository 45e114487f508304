#include "shell/filter_warmup.h"

#include <chrono>

#include "data/joke_list.h"

namespace shell {

namespace {

// Work a step may take, and the jokes read between looks at the clock.
constexpr std::chrono::milliseconds kStep{15};
constexpr long kJokesBetweenLooks = 500;
// How often a built index is checked for a table that changed.
constexpr int kIdleCheckMs = 500;

}  // namespace

FilterWarmup::FilterWarmup(data::JokeList& list, QObject* parent) : QObject(parent), m_list(list) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
    m_timer.start();
}

void FilterWarmup::setPaused(bool paused) {
    m_paused = paused;
}

void FilterWarmup::step() {
    if (m_paused) return;
    const auto until = std::chrono::steady_clock::now() + kStep;
    bool built = false;
    while (!built && std::chrono::steady_clock::now() < until) {
        built = m_list.warmQuickFilter(kJokesBetweenLooks);
    }
    m_timer.setInterval(built ? kIdleCheckMs : 0);
}

}  // namespace shell
