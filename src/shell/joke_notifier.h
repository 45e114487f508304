// The timed joke as a desktop notification, through the desktop's
// notification service (org.freedesktop.Notifications on the session bus):
// the joke's heading as its summary, the start of its text as its body, and
// the actions Show and Another. Calls never wait for the service.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace shell {

class JokeNotifier : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kActionShow = "show";
    static constexpr const char* kActionAnother = "another";

    // Over the user's session bus unless a test gives another connection.
    explicit JokeNotifier(QObject* parent = nullptr,
                          const QDBusConnection& bus = QDBusConnection::sessionBus());

    // Whether a notification service runs, or the bus would start one.
    bool available() const;
    // Shows a notification, in place of the last one while it is up.
    void notify(const QString& summary, const QString& body);

  signals:
    void showRequested();
    void anotherRequested();

  private slots:
    void actionInvoked(uint id, const QString& action);
    void closed(uint id, uint reason);

  private:
    QDBusConnection m_bus;
    uint m_shown = 0;  // the id the service gave the last notification; 0 for none
};

}  // namespace shell
