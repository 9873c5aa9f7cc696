// Test entry point for headless layers: a QCoreApplication, no display.
#include <QCoreApplication>
#include "support/TestMain.h"

int main(int argc, char** argv)
{
    // Fixtures under tests/data, whether CTest or a person starts the binary.
    if (qEnvironmentVariableIsEmpty("ORMETA_TEST_DATA"))
        qputenv("ORMETA_TEST_DATA", ORMETA_SOURCE_DIR "/tests/data");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::InstallGlobalStateReset();
    return RUN_ALL_TESTS();
}
