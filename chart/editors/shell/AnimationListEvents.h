// What a page that adds and deletes a chart's animation groups tells the chart editor
// around it, so that the editor's tree follows. The page itself lives in a layer above the
// editor: the editor knows it only by these events.
#pragma once

#include <functional>

namespace duz {

class TDuzCustomAnimation;

struct TAnimationListEvents {
    std::function<void(TDuzCustomAnimation*)> OnAdded;
    std::function<void(TDuzCustomAnimation*)> OnDeleted;
    // Set by the page: shown again, it catches up with the chart and shows the group given
    // (none: the one it shows).
    std::function<void(TDuzCustomAnimation*)> Reshow;

protected:
    ~TAnimationListEvents() = default;
};

}  // namespace duz
