// Charts compared with pictures kept in the test data: a case names its picture and builds
// its chart, and a suite runs over the cases on a chart fixture, named after the pictures.
#pragma once
#include "chart/engine/Chart.h"
#include "support/PictureCompare.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace duz::charttest {

struct PictureCase {
    const char* Name;
    std::function<void(TChart&)> Build;
};

// The fixture gives the chart and draws it into a bitmap.
template <class ChartFixture>
class PictureCaseTest : public ChartFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    // The chart drawn as it stands, in the format of the kept pictures.
    QImage Drawing() { return this->Draw()->Image().convertToFormat(QImage::Format_RGB32); }
    // The case's chart built, then drawn.
    QImage BuildAndDraw()
    {
        GetParam().Build(*this->chart);
        return Drawing();
    }
    // The drawing against the case's kept picture (as testsupport::CompareWithKept).
    std::optional<testsupport::PictureDifference> CompareWithCasePicture(
        const QImage& Drawn, const std::function<bool(QRgb, QRgb)>& Beyond, bool& Written) const
    {
        return testsupport::CompareWithKept(GetParam().Name, Drawn, Beyond, Written);
    }
};

inline std::string PictureCaseName(const ::testing::TestParamInfo<PictureCase>& Info)
{
    return Info.param.Name;
}

}  // namespace duz::charttest
