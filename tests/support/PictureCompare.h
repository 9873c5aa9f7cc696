// Drawn pictures against the ones kept in tests/data/pictures. ORMETA_WRITE_PICTURES=1
// writes the drawn ones in their place (after a deliberate change of the look; then check
// them by eye).
#pragma once

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace testsupport {

// The kept picture of the name, as RGB32; null after writing Drawn in its place, which
// sets Written.
inline QImage KeptPicture(const char* name, const QImage& drawn, bool& written)
{
    const QString path = dataPath(QStringLiteral("pictures/%1.png").arg(QString::fromLatin1(name)));
    written = qEnvironmentVariableIntValue("ORMETA_WRITE_PICTURES") == 1;
    if (written) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(drawn.save(path)) << path.toStdString();
        return {};
    }
    const QImage kept = QImage(path).convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(kept.isNull()) << path.toStdString();
    return kept;
}

struct PictureDifference {
    int differing = 0;
    int beyondTolerance = 0;
    QPoint first{-1, -1};  // the first pixel beyond the tolerance
};

// Pixel by pixel, both RGB32 of one size; Beyond tells whether two pixels differ by more
// than the caller's tolerance.
inline PictureDifference ComparePictures(const QImage& drawn, const QImage& kept,
                                         const std::function<bool(QRgb, QRgb)>& beyond)
{
    PictureDifference d;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            if (a[x] == b[x])
                continue;
            ++d.differing;
            if (beyond(a[x], b[x]) && d.beyondTolerance++ == 0)
                d.first = QPoint(x, y);
        }
    }
    return d;
}

// How many pixels of two pictures of one size and 32-bit format differ at all.
inline int DifferingPixels(const QImage& a, const QImage& b)
{
    return ComparePictures(a, b, [](QRgb, QRgb) { return false; }).differing;
}

// Drawn against the kept picture of the name; nullopt after writing Drawn in its place
// (Written set; the caller skips) or when the kept one is missing or of another size (the
// failure recorded).
inline std::optional<PictureDifference> CompareWithKept(const char* name, const QImage& drawn,
                                                        const std::function<bool(QRgb, QRgb)>& beyond,
                                                        bool& written)
{
    const QImage kept = KeptPicture(name, drawn, written);
    if (written || kept.isNull())
        return std::nullopt;
    EXPECT_EQ(drawn.size(), kept.size()) << name;
    if (drawn.size() != kept.size())
        return std::nullopt;
    return ComparePictures(drawn, kept, beyond);
}

}  // namespace testsupport
