/*
 * Gives TA::Run an empty body and, through core/B.h, takes in core/C.h as well.
 */
#include "core/A.h"
#include "core/B.h"

void TA::Run() {}
