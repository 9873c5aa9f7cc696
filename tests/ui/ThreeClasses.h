// The small histogram the result-output tests write: three classes with the
// probabilities 1/4, 1/2 and 1/4.
#pragma once
#include "core/ProjectData.h"

namespace uitest {

struct ThreeClasses {
    tPoleP p{};
    ThreeClasses()
    {
        p[1] = 0.25;
        p[2] = 0.5;
        p[3] = 0.25;
    }
};

}  // namespace uitest
