#include "engine/OptimWindow.h"

#include <algorithm>

namespace {
OptimWindowState& Instance()
{
    static OptimWindowState state;
    return state;
}
}  // namespace

OptimWindowState& OptimWindow() { return Instance(); }
void ResetOptimWindow() { Instance() = OptimWindowState{}; }

void SetOptimEnabled(OptimCommand c, bool on) { Instance().enabled[int(c)] = on; }
bool OptimEnabled(OptimCommand c) { return Instance().enabled[int(c)]; }

void AddProtocol(const QString& text, int colour) { Instance().protocol.push_back({text, colour}); }

void ScrollProtocol(int lines)
{
    OptimWindowState& w = Instance();
    w.topIndex = std::clamp(w.topIndex + lines, 0, std::max(0, int(w.protocol.size()) - 1));
}
