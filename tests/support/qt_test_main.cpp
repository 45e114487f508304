// The entry of every test program that needs Qt: one application object for
// the whole run, made after GoogleTest has taken its own options. Runs use
// the offscreen platform (CTest asks for it, and a run by hand without a
// platform chosen gets it too), so no test opens a window on a desktop.
// Neither does a timed joke reach the desktop's notifications: the session
// bus is out of reach (a test of them brings a bus of its own). Listing the
// tests, as the build does to register them, makes no application and needs
// no display.
#include <gtest/gtest.h>

#include <memory>

#ifdef JESTWELL_TEST_CORE_ONLY
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/jestwell-tests-have-no-bus");
    std::unique_ptr<TestApplication> app;
    if (!::testing::GTEST_FLAG(list_tests)) app = std::make_unique<TestApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
