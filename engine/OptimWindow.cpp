/*
 * Keeps one shared window state and gives the optimisation access to it, its command switches and
 * its protocol.
 */
#include "engine/OptimWindow.h"

#include "core/WindowStates.h"

#include <algorithm>

namespace {
OptimWindowState& OptimWindowInstance() { return WindowState<OptimWindowState>(); }
}  // namespace

OptimWindowState& OptimWindow() { return OptimWindowInstance(); }
void ResetOptimWindow() { OptimWindowInstance() = OptimWindowState{}; }

void SetOptimEnabled(OptimCommand c, bool on) { OptimWindowInstance().enabled[int(c)] = on; }
bool OptimEnabled(OptimCommand c) { return OptimWindowInstance().enabled[int(c)]; }

void AddProtocol(const QString& text, int colour) { OptimWindowInstance().protocol.push_back({text, colour}); }

void ScrollProtocol(int lines)
{
    OptimWindowState& w = OptimWindowInstance();
    // Stays within the list: with 9 lines, a scroll of 12 from the top ends at index 8; an empty
    // list gives 0.
    w.topIndex = std::clamp(w.topIndex + lines, 0, std::max(0, int(w.protocol.size()) - 1));
}
