// The widgets need an application object; CTest picks the offscreen platform.
// Listing the tests (as test discovery does at build time, without that
// environment) needs no application, so none is made then.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
