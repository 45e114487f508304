// The main window's one minutes timer, as the start-up options dialog sees
// it: confirming the dialog with "Tell me a new joke every" ticked restarts
// it. The main window implements this.
#pragma once

namespace options {

class RestartableTimer {
  public:
    virtual ~RestartableTimer() = default;
    // Stops the timer and starts it again with its period of one minute.
    // Calling it while the timer runs must leave exactly one timer running;
    // the count of minutes is not reset.
    virtual void restart() = 0;
};

}  // namespace options
