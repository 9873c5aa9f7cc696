// B: the middle of the circle.
#pragma once
#include "core/C.h"

struct TB : public TC {
};
