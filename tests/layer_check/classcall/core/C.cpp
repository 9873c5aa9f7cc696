/*
 * Defines both members of the class out of line, with bodies that call nothing else.
 */
#include "core/C.h"

void TC::Draw() {}
int TC::Count() { return 1; }
