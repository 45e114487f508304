#include "shell/termination_watcher.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace shell {

namespace {
// How soon a request is tried again after a box was closed: once the code
// that opened it has returned to the event loop.
constexpr std::chrono::milliseconds kRetry{20};
}  // namespace

#ifdef Q_OS_UNIX
namespace {

// The one pair of sockets the handler writes to; the handler may touch
// nothing else.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    // write may be called in a signal handler. When the socket is full the byte is lost, but the
    // unread ones still wake the loop.
    const auto written = ::write(g_signalPipe[0], &byte, 1);
    (void)written;
}

}  // namespace
#endif

TerminationWatcher::TerminationWatcher(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), m_onRequest(std::move(onRequest)) {
#ifdef Q_OS_UNIX
    if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return;
    }
    for (const int fd : g_signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(g_signalPipe[1], buffer, sizeof buffer) > 0) {
        }
        request();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(sig, &action, nullptr);
    }
#endif
}

void TerminationWatcher::request() {
    // A box runs its own event loop under the code that opened it: Exit from
    // inside that loop would end the program under that code's feet, or
    // never (a box of the start-up, before the program's own loop runs).
    if (QWidget* box = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(box)) {
            dialog->reject();
        } else {
            box->close();
        }
        QTimer::singleShot(kRetry, this, &TerminationWatcher::request);
        return;
    }
    if (m_onRequest) {
        m_onRequest();
    }
}

TerminationWatcher::~TerminationWatcher() {
#ifdef Q_OS_UNIX
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(sig, &action, nullptr);
    }
#endif
}

}  // namespace shell
