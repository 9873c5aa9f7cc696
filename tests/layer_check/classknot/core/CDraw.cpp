#include "core/C.h"
#include "core/A.h"

// A member defined out of line, with a qualified return type.
void TC::Draw()
{
    TA().Run();
}

int TC::Count() { return 1; }
