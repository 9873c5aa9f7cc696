// Saves a drawn chart as "<name>.png" into the folder named by ORMETA_SCREENSHOTS, so that the
// pictures of a test run can be looked at; nothing is written without the variable.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>

namespace duz::toolstest {

inline void SaveShot(const QImage& Image, const char* Name)
{
    const QString dir = qEnvironmentVariable("ORMETA_SCREENSHOTS");
    if (!dir.isEmpty())
        Image.save(QDir(dir).filePath(QString::fromLatin1(Name) + QStringLiteral(".png")));
}

}  // namespace duz::toolstest
