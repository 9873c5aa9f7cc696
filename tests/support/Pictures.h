// The pictures that tests keep for a person to look at: all in one place in the build,
// <build>/tests/pictures/<suite>/<name>.png (the test programs live in <build>/tests),
// <suite> being the running test's suite.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// The path of the picture `name` of the running test's suite, its folder made.
inline QString picturePath(const QString& name)
{
    QString suite = QStringLiteral("other");
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        // A parameterised suite's name carries its instance's prefix ("Charts/Pictures").
        suite = QString::fromLatin1(test->test_suite_name()).section(QLatin1Char('/'), -1);
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/") + suite;
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Saves the picture there, whole or not at all (one test may run in several processes at
// once); false when it could not be written.
inline bool savePicture(const QImage& image, const QString& name)
{
    QSaveFile file(picturePath(name));
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

}  // namespace testsupport
