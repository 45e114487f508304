// The timed joke's notification against a small notification service of
// our own on a private session bus (dbus-daemon --session), as the desktop's
// would receive it, and its actions coming back.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <vector>

#include "shell/joke_notifier.h"

namespace {

// Stands in for the desktop's notification service: it records each Notify call and hands back an
// id that the test can predict. The fixture starts a private bus, connects to it once as the
// service and once as the program, and publishes this object only when startService is called. A
// notification then travels from the notifier through the daemon into calls, and invoke sends an
// action back the other way as a signal. Both ends live in this one thread, so nothing arrives
// unless the event loop runs, which is why the test waits instead of reading results directly.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    struct Call {
        QString app;
        uint replaces;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        int timeout;
    };
    std::vector<Call> calls;

  public slots:
    Q_SCRIPTABLE uint Notify(const QString& app, uint replaces, const QString& icon,
                             const QString& summary, const QString& body,
                             const QStringList& actions, const QVariantMap& /*hints*/,
                             int timeout) {
        calls.push_back({app, replaces, icon, summary, body, actions, timeout});
        // The size is taken after the push, so the first call gets 41 and the second 42, the ids
        // the test uses below.
        return 40 + static_cast<uint>(calls.size());
    }
    Q_SCRIPTABLE QStringList GetCapabilities() { return {QStringLiteral("actions")}; }
};

class NotificationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
        // With --nofork the daemon stays the process that QProcess started, so terminate() in
        // TearDown reaches it. The address goes to descriptor 1, the output read below.
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForReadyRead(10000)) << "dbus-daemon printed no address";
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Two connection names give two separate peers on the bus, so calls and signals really
        // pass through the daemon.
        m_server = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("fake-notifications")));
        m_client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("jestwell")));
        ASSERT_TRUE(m_server->isConnected() && m_client->isConnected());
    }
    void TearDown() override {
        m_server.reset();
        m_client.reset();
        // Qt keeps connections by name for the whole process. A name left behind would hand the
        // next test's connectToBus the old connection to a daemon that has ended.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("jestwell"));
        // TearDown also runs after a skipped SetUp, when no daemon was started.
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }
    void startService() {
        // The object is registered before the name is claimed, so whoever sees the name on the bus
        // also finds the object behind it.
        ASSERT_TRUE(m_server->registerObject(QString::fromLatin1(shell::JokeNotifier::kPath),
                                             &m_service, QDBusConnection::ExportScriptableSlots));
        ASSERT_TRUE(m_server->registerService(QString::fromLatin1(shell::JokeNotifier::kService)));
    }
    // Waits until the notifier has the service's answer to its last Notify,
    // the id that its actions come back with: the call's watcher is gone.
    static bool answered(shell::JokeNotifier& notifier) {
        return QTest::qWaitFor(
            [&] { return notifier.findChildren<QDBusPendingCallWatcher*>().isEmpty(); }, 10000);
    }
    void invoke(uint id, const QString& action) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromLatin1(shell::JokeNotifier::kPath),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        // The id must go in as a uint, since its type becomes part of the signal's signature.
        signal << id << action;
        ASSERT_TRUE(m_server->send(signal));
    }

    QProcess m_daemon;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_server;
    std::unique_ptr<QDBusConnection> m_client;
    FakeNotifications m_service;
};

TEST_F(NotificationTest, TheServiceGetsTheJokeAndItsActionsComeBack) {
    shell::JokeNotifier notifier(nullptr, *m_client);
    EXPECT_FALSE(notifier.available());  // nothing on the bus answers for notifications yet
    startService();
    EXPECT_TRUE(notifier.available());

    notifier.notify(QStringLiteral("Joke #3: Omelette"),
                    QStringLiteral("Knock, knock.\nWho's there?"));
    QTRY_COMPARE_WITH_TIMEOUT(m_service.calls.size(), std::size_t{1}, 5000);
    const FakeNotifications::Call call = m_service.calls[0];  // a copy: calls grows below
    EXPECT_EQ(call.app, QStringLiteral("Jestwell"));
    // Zero means that no earlier notification is replaced.
    EXPECT_EQ(call.replaces, 0u);
    EXPECT_EQ(call.icon, QStringLiteral("org.jestwell.Jestwell"));
    EXPECT_EQ(call.summary, QStringLiteral("Joke #3: Omelette"));
    EXPECT_EQ(call.body, QStringLiteral("Knock, knock.\nWho's there?"));
    // Actions come as pairs, a key and then its label; ActionInvoked carries the key.
    EXPECT_EQ(call.actions, (QStringList{"show", "Show", "another", "Another"}));
    EXPECT_EQ(call.timeout, -1);

    QSignalSpy show(&notifier, &shell::JokeNotifier::showRequested);
    QSignalSpy another(&notifier, &shell::JokeNotifier::anotherRequested);
    // Until the reply is in, the notifier cannot know that 41 is its own id.
    ASSERT_TRUE(answered(notifier));
    invoke(99, QStringLiteral("show"));  // another program's notification
    invoke(41, QStringLiteral("another"));
    // Signals from one sender arrive in order, so once 41 has come through, 99 has been handled
    // too and the zero count for show means something.
    QTRY_COMPARE_WITH_TIMEOUT(another.count(), 1, 5000);
    EXPECT_EQ(show.count(), 0);

    // The next joke takes the place of the one still up.
    notifier.notify(QStringLiteral("Joke #9: Avery"), QStringLiteral("Avery who?"));
    QTRY_COMPARE_WITH_TIMEOUT(m_service.calls.size(), std::size_t{2}, 5000);
    EXPECT_EQ(m_service.calls[1].replaces, 41u);
    ASSERT_TRUE(answered(notifier));
    invoke(42, QStringLiteral("show"));
    QTRY_COMPARE_WITH_TIMEOUT(show.count(), 1, 5000);

    // What the service received, as a picture to look at.
    if (const QByteArray picture = qgetenv("JESTWELL_NOTIFICATION_PICTURE"); !picture.isEmpty()) {
        // The last arg() call fills its four places in one pass, so a percent sign in a joke is
        // not taken for a marker. The body is escaped before its line breaks become tags, or the
        // tags would be escaped as well.
        QLabel label(QStringLiteral("<b>org.freedesktop.Notifications.Notify</b> received:<br>"
                                    "app: %1, replaces: %2, icon: %3<br><b>%4</b><br>%5<br>"
                                    "actions: %6")
                         .arg(call.app)
                         .arg(call.replaces)
                         .arg(call.icon, call.summary.toHtmlEscaped(),
                              call.body.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")),
                              call.actions.join(QStringLiteral(", "))));
        label.setMargin(12);
        label.adjustSize();
        label.grab().save(QString::fromLocal8Bit(picture));
    }
}

}  // namespace

#include "test_notifications.moc"
