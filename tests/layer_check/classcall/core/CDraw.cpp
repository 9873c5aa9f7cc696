#include "core/C.h"
#include "core/A.h"

// Only calls the class's members: it is not the class's file.
int drawAll()
{
    TA().Run();
    return TC::Count();
}
