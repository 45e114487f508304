// Telling the user that the program is busy (the wait cursor), for layers
// that must not touch widgets. The Qt form is in platform/qt/wait_cursor.h.
#pragma once

namespace platform {

class WaitIndicator {
  public:
    virtual ~WaitIndicator() = default;
    // Calls nest: the indicator shows until every begin has its end.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
};

// Shows `indicator` (when there is one) for the life of the scope.
class WaitScope {
  public:
    explicit WaitScope(WaitIndicator* indicator) : m_indicator(indicator) {
        if (m_indicator != nullptr) m_indicator->beginWait();
    }
    ~WaitScope() {
        if (m_indicator != nullptr) m_indicator->endWait();
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

  private:
    WaitIndicator* m_indicator;
};

}  // namespace platform
