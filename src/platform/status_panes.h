// Where the data layer writes the main window's status texts: pane 0 the
// database path, pane 1 the modified mark, pane 2 the record counts.
#pragma once

#include <string>

namespace platform {

class StatusPanes {
  public:
    virtual ~StatusPanes() = default;
    virtual void setPaneText(int pane, const std::string& text) = 0;
};

}  // namespace platform
