// Test entry point for layers with windows: the programs' application object on the
// offscreen platform.
#include "platform/ui/qt/GuardedApplication.h"

#include <QApplication>
#include "support/TestMain.h"

int main(int argc, char** argv)
{
    // Fixtures under tests/data, whether CTest or a person starts the binary.
    if (qEnvironmentVariableIsEmpty("ORMETA_TEST_DATA"))
        qputenv("ORMETA_TEST_DATA", ORMETA_SOURCE_DIR "/tests/data");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::InstallGlobalStateReset();
    return RUN_ALL_TESTS();
}
