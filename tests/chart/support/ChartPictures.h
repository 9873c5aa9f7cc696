// Charts compared with pictures kept in the test data: a case names its picture and builds
// its chart, and a suite runs over the cases on a chart fixture, named after the pictures.
#pragma once
#include "chart/engine/Chart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace duz::charttest {

struct PictureCase {
    const char* Name;
    std::function<void(TChart&)> Build;
};

template <class ChartFixture>
class PictureCaseTest : public ChartFixture, public ::testing::WithParamInterface<PictureCase> {};

inline std::string PictureCaseName(const ::testing::TestParamInfo<PictureCase>& Info)
{
    return Info.param.Name;
}

}  // namespace duz::charttest
