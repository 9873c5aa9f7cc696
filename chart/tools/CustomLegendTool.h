// A movable, resizable box whose interior shows a string grid the program fills freely,
// so that any table of texts can serve as a legend anywhere on the chart.
#pragma once

#include "chart/tools/DuzTools.h"

#include <memory>

class TStringGrid;
namespace compref {
class TWatcher;
}

namespace duz {

class TCanvas3D;

// Paints the grid's cells, lines and texts into the canvas with the grid's top-left
// corner at (X, Y), within the grid's width and height.
void PaintStringGrid(const ::TStringGrid* Grid, TCanvas3D* Canvas, int X, int Y, TColor Color, TDuzFont* Font);

class TCustomLegendTool : public TRectangleTool {
    DUZ_CLASS(TCustomLegendTool)
    DUZ_PUBLISH
public:
    explicit TCustomLegendTool(TComponent* AOwner = nullptr);
    ~TCustomLegendTool() override;
    void DoDrawText(TCustomDuzPanel* AChart) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TCustomLegendToolEditor"); }

    ::TStringGrid* Grid() const { return FGrid; }
    // Takes another grid (nullptr: none); the tool's own grid is freed, and a grid that
    // another component owns is let go when it is destroyed.
    void SetGrid(::TStringGrid* Value);

private:
    ::TStringGrid* FGrid = nullptr;
    bool FOwnsGrid = false;
    std::unique_ptr<compref::TWatcher> FWatch;
};

}  // namespace duz
