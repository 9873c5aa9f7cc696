/*
 * Keeps one state object for the whole process, built on first use.
 */
#include "engine/RunState.h"

RunState& RunGlobals()
{
    static RunState state;
    return state;
}

void ResetRunState() { RunGlobals() = RunState{}; }
