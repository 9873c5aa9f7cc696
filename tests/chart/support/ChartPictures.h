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

// A drawing of the chart against the case's kept picture (as testsupport::CompareWithKept:
// Written when there was none and the drawing is kept in its place).
struct CaseDrawing {
    QImage Drawn;
    bool Written = false;
    std::optional<testsupport::PictureDifference> Compared;
};

// The fixture gives the chart and draws it into a bitmap.
template <class ChartFixture>
class PictureCaseTest : public ChartFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    // The chart drawn as it stands, compared pixel by pixel (Beyond: a pixel out of tolerance).
    CaseDrawing DrawAndCompare(const std::function<bool(QRgb, QRgb)>& Beyond)
    {
        CaseDrawing d;
        d.Drawn = this->Draw()->Image().convertToFormat(QImage::Format_RGB32);
        d.Compared = testsupport::CompareWithKept(GetParam().Name, d.Drawn, Beyond, d.Written);
        return d;
    }
};

inline std::string PictureCaseName(const ::testing::TestParamInfo<PictureCase>& Info)
{
    return Info.param.Name;
}

}  // namespace duz::charttest
