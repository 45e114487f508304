// Ends the program as Exit does when the session or a terminal asks it to
// (SIGTERM, SIGINT, SIGHUP): the main window gets command 120, so the
// working copy is removed and nothing is left behind. With unsaved changes
// Exit asks first, as it always does. A box open at that moment (a message,
// a file dialog, a progress dialog) is closed first as Escape closes it:
// the code that opened it goes on as after a Cancel, and Exit follows once
// it has returned.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace shell {

class TerminationWatcher : public QObject {
    Q_OBJECT

  public:
    // onRequest runs in the event loop, never inside the signal handler.
    explicit TerminationWatcher(std::function<void()> onRequest, QObject* parent = nullptr);
    ~TerminationWatcher() override;

    // What a signal does: closes the box open, if any, and runs onRequest
    // once none is.
    void request();

  private:
    std::function<void()> m_onRequest;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace shell
