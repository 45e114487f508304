/*
 * Talks to the desktop's notification service over D-Bus and turns its button presses into Qt
 * signals. notify() sends the request and returns; the id that arrives later is stored, and it
 * decides which incoming signals concern this program and which notification the next call
 * replaces.
 */
#include "shell/joke_notifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QVariantMap>

namespace shell {

namespace {

constexpr const char* kInterface = "org.freedesktop.Notifications";

}  // namespace

JokeNotifier::JokeNotifier(QObject* parent, const QDBusConnection& bus)
    : QObject(parent), m_bus(bus) {
    // The slot is matched by its signature text, so its parameter types must stay in step with the
    // signal's.
    m_bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                  QString::fromLatin1(kInterface), QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                  QString::fromLatin1(kInterface), QStringLiteral("NotificationClosed"), this,
                  SLOT(closed(uint, uint)));
}

bool JokeNotifier::available() const {
    if (!m_bus.isConnected() || m_bus.interface() == nullptr) return false;
    const QString service = QString::fromLatin1(kService);
    // A service that is not running still counts if the bus can start it on demand.
    if (m_bus.interface()->isServiceRegistered(service).value()) return true;
    const QDBusReply<QStringList> activatable = m_bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(service);
}

void JokeNotifier::notify(const QString& summary, const QString& body) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Notify"));
    const QStringList actions{QString::fromLatin1(kActionShow), tr("Show"),
                              QString::fromLatin1(kActionAnother), tr("Another")};
    // The order and types are fixed by the Notify call. An m_shown of 0 asks for a new
    // notification, and -1 leaves the display time to the service.
    call << QStringLiteral("Jestwell") << m_shown << QStringLiteral("org.jestwell.Jestwell")
         << summary << body << actions << QVariantMap{} << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        // A failed call leaves the earlier id in place.
        if (reply.isValid()) m_shown = reply.value();
        w->deleteLater();
    });
}

void JokeNotifier::actionInvoked(uint id, const QString& action) {
    // These signals reach every listener on the bus. Zero is tested apart, as it would equal
    // m_shown while nothing is up.
    if (id == 0 || id != m_shown) return;  // another program's notification
    if (action == QLatin1String(kActionShow)) {
        emit showRequested();
    } else if (action == QLatin1String(kActionAnother)) {
        emit anotherRequested();
    }
}

void JokeNotifier::closed(uint id, uint /*reason*/) {
    // Forgetting the id makes the next notify() open a new notification instead of replacing a
    // closed one.
    if (id == m_shown) m_shown = 0;
}

}  // namespace shell
