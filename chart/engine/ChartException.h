// The chart library's own exception class: every failure of the engine is raised as one
// of these, with a text from the message table; the engine never shows them itself.
#pragma once

#include "chart/canvas/DuzObject.h"

namespace duz {


class ChartException : public EDuzError {
public:
    using EDuzError::EDuzError;
};

}  // namespace duz
