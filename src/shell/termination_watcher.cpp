/*
 * Carries a termination signal out of its handler into the Qt event loop: the handler writes one
 * byte to a socket, and a notifier on the other end runs the callback. On systems other than Unix
 * the watcher only keeps the callback.
 */
#include "shell/termination_watcher.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace shell {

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
    // The pair is made once and stays open for a later watcher; without it no handler is
    // installed.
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
        // Empties the socket, so several signals can end in one call; the last read returns
        // because the socket is non-blocking.
        while (::read(g_signalPipe[1], buffer, sizeof buffer) > 0) {
        }
        if (m_onRequest) {
            m_onRequest();
        }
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
