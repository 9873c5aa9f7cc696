// The series gallery's templates with two more: financial stocks (candles, volume and a
// moving average on axes of their own) and XYZ data (a contour under a surface).
#pragma once

#include "chart/editors/shell/Gallery.h"

namespace duz {

class TDuzProTemplate : public TDuzTemplate {
public:
    using TDuzTemplate::TDuzTemplate;
    void Add() override;
};

}  // namespace duz
