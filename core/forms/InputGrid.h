// The input grid of the combination and summation windows: in-place editing is on, but
// only the cells the window allows (the multiplier, note and weight of a filled row) take
// it, whichever cell is current when an edit is finished.
#pragma once
#include "platform/ui/Grid.h"

#include <functional>

class TInputGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;

    // Whether cell (col, row) may be edited; unset, the grid's own rule alone.
    std::function<bool(int col, int row)> EditableCell;

    bool CanEditCell(int col, int row) const override
    {
        return TStringGrid::CanEditCell(col, row) && (!EditableCell || EditableCell(col, row));
    }
};
