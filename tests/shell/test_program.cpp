// The real program, started as a user starts it: with a settings folder of
// its own whose OptDefDB names the sample database. It must come up with
// the sample list and end cleanly on Exit, leaving no working copy behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "platform/profile.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

bool waitForOutput(QProcess& process, const QString& line, QString& seen, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        process.waitForReadyRead(100);
        seen += QString::fromUtf8(process.readAllStandardError());
        if (seen.contains(line)) {
            return true;
        }
        if (process.state() == QProcess::NotRunning) {
            return false;
        }
    }
    return false;
}

// The program's settings and temporary files in dir, on the offscreen
// platform, with its trace on standard error.
QProcessEnvironment programEnvironment(const QTemporaryDir& dir, const QString& temp) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TEMP"), temp);
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("JESTWELL_TRACE"), QStringLiteral("1"));
    return env;
}

// The program with a settings folder and a TEMP of its own.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_temp);
    }

    std::string file(const char* name) const {
        return m_dir.filePath(QString::fromUtf8(name)).toStdString();
    }

    // Starts the program with defaultDatabase as its OptDefDB.
    void start(const std::string& defaultDatabase, const QStringList& arguments = {}) {
        ASSERT_TRUE(m_profile.writeString("OptDefDB", defaultDatabase));
        m_program.setProcessEnvironment(programEnvironment(m_dir, m_temp));
        m_program.start(QStringLiteral(JESTWELL_BINARY), arguments);
        ASSERT_TRUE(m_program.waitForStarted(10000));
    }

    // The session asks the program to end: it exits as Exit does, its
    // working copy gone. seen is what it wrote so far.
    void expectSigtermEndsItAsExitDoes(QString seen) {
        ::kill(static_cast<pid_t>(m_program.processId()), SIGTERM);
        ASSERT_TRUE(m_program.waitForFinished(20000));
        seen += QString::fromUtf8(m_program.readAllStandardError());
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_program.exitCode(), 0);
        EXPECT_TRUE(seen.contains(QStringLiteral("*** Ending ***"))) << seen.toStdString();
        EXPECT_TRUE(workingCopies().isEmpty());
    }
    QStringList workingCopies() const {
        return QDir(m_temp).entryList({QStringLiteral("jwl*")}, QDir::Files);
    }

    QTemporaryDir m_dir;
    const QString m_temp = m_dir.filePath(QStringLiteral("tmp"));
    platform::Profile m_profile{file("config/jestwell/vireve.ini")};
    QProcess m_program;
};

TEST_F(ProgramTest, ComesUpWithTheSampleListAndEndsCleanlyOnExit) {
    const std::string database = file("jokes.dbf");
    ASSERT_EQ(makeSampleDatabase(database), 40);
    start(database);
    if (HasFatalFailure()) return;

    QString seen;
    ASSERT_TRUE(waitForOutput(m_program, QStringLiteral("List: 40 rows"), seen, 20000))
        << seen.toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("Database: ") + QString::fromStdString(database)));
    EXPECT_EQ(workingCopies().size(), 2);
    // The first start wrote the type names and, once shown, the placement.
    EXPECT_EQ(m_profile.getString("NumTypes", "", 16), "25");
    EXPECT_EQ(m_profile.getString("APPLEFT", "", 16), "10");

    expectSigtermEndsItAsExitDoes(seen);
}

// A box open when the session asks the program to end (here the error box of
// a default database that is gone, shown while the program starts): the box
// is closed as Escape closes it and the program ends as Exit does.
TEST_F(ProgramTest, EndsOnSigtermWhileABoxIsOpen) {
    start(file("gone.dbf"));
    if (HasFatalFailure()) return;
    QString seen;
    ASSERT_TRUE(waitForOutput(m_program, QStringLiteral("*** Starting ***"), seen, 20000))
        << seen.toStdString();
    QElapsedTimer clock;
    clock.start();
    while (workingCopies().isEmpty() && clock.elapsed() < 10000) m_program.waitForFinished(50);
    m_program.waitForFinished(500);  // the box is up by now

    expectSigtermEndsItAsExitDoes(seen);
}

// "jestwell FILE.dbf", as the desktop starts it for a database opened
// from the file manager: that database instead of the default one.
TEST_F(ProgramTest, OpensTheDatabaseNamedOnItsCommandLine) {
    const std::string fallback = file("default.dbf");
    const std::string named = file("named jokes.dbf");
    ASSERT_EQ(makeSampleDatabase(fallback), 40);
    ASSERT_EQ(makeSampleDatabase(named), 40);
    start(fallback, {QString::fromStdString(named)});
    if (HasFatalFailure()) return;

    QString seen;
    ASSERT_TRUE(waitForOutput(m_program, QStringLiteral("List: 40 rows"), seen, 20000))
        << seen.toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("Database: ") + QString::fromStdString(named)))
        << seen.toStdString();
    ::kill(static_cast<pid_t>(m_program.processId()), SIGTERM);
    ASSERT_TRUE(m_program.waitForFinished(20000));
    EXPECT_EQ(m_program.exitCode(), 0);
    EXPECT_EQ(m_profile.getString("RecentDB1", "", 600), named);
}

// A German desktop session starts the program in German.
TEST(Program, LoadsTheTranslationOfTheSystemLanguage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess program;
    QProcessEnvironment env = programEnvironment(dir, dir.path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    env.remove(QStringLiteral("LANGUAGE"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(JESTWELL_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QString seen;
    EXPECT_TRUE(waitForOutput(program, QStringLiteral("List: "), seen, 20000))
        << seen.toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("Translation: de_DE"))) << seen.toStdString();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(20000));
}

// --help and --version are answered on a terminal without any display, where
// Qt would abort before reading them.
TEST(Program, AnswersHelpAndVersionWithoutADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    const struct {
        QStringList arguments;
        QString expected;  // the start of standard output
    } cases[] = {
        {{QStringLiteral("--version")}, QStringLiteral("jestwell " JESTWELL_PROJECT_VERSION "\n")},
        {{QStringLiteral("--help")}, QStringLiteral("Usage: jestwell")},
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")},
         QStringLiteral("Usage: jestwell")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(JESTWELL_BINARY), c.arguments);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(c.expected)) << out.toStdString();
    }
}

}  // namespace
}  // namespace shell_test
