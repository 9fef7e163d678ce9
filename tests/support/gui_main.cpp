#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a QApplication, so window tests and logic tests
// share one entry point; QT_QPA_PLATFORM=offscreen keeps it headless.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
