#include "core/C.h"
#include "core/A.h"
