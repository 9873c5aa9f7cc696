// The hand-over folder: where the files for the office applications are written.
#include "platform/office/Office.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The folder set here outlives the test, so the last step, an empty text, also puts the default
// back for whatever runs later in the same program.
TEST(Office, HandOverFolderIsTheTemporaryOneUnlessSet)
{
    const QString byDefault =
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(u"Ormeta-office"_s);
    EXPECT_EQ(office::HandOverFolder(), byDefault);
    office::SetHandOverFolder(u"/srv/hand-over"_s);
    EXPECT_EQ(office::HandOverFolder(), u"/srv/hand-over"_s);
    office::SetHandOverFolder(QString());
    EXPECT_EQ(office::HandOverFolder(), byDefault) << "an empty text goes back to the default";
}
