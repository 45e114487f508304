// The wait cursor over the whole application while a scope runs.
#pragma once

#include "platform/wait_indicator.h"

namespace platform {

class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The wait indicator of the data layer, shown as the wait cursor.
class QtWaitIndicator : public WaitIndicator {
  public:
    void beginWait() override;
    void endWait() override;
};

}  // namespace platform
