// A movable, resizable box whose interior shows a string grid the program fills freely,
// so that any table of texts can serve as a legend anywhere on the chart.
#pragma once

#include "chart/tools/DuzTools.h"

#include <functional>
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
    // The tool's own grid, when it holds anything, is stored as the tool's child.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TCustomLegendToolEditor"); }

    ::TStringGrid* Grid() const { return FGrid; }
    // Takes another grid (nullptr: none); the tool's own grid is freed, and a grid that
    // another component owns is let go when it is destroyed.
    void SetGrid(::TStringGrid* Value);

private:
    friend class TStoredStringGrid;
    // A grid read from a stream becomes the tool's own.
    void AdoptGrid(::TStringGrid* Value);
    void ReplaceGrid(::TStringGrid* Value, bool Owned);

    ::TStringGrid* FGrid = nullptr;
    bool FOwnsGrid = false;
    std::unique_ptr<compref::TWatcher> FWatch;
};

// The stream form of a string grid (class name "TStringGrid"): its shape, column widths,
// row heights, cell texts and cell colours. Read under a custom legend tool, the grid
// becomes that tool's own.
class TStoredStringGrid : public TComponent {
    DUZ_CLASS(TStoredStringGrid)
    DUZ_PUBLISH
public:
    // A new grid as a custom legend tool makes its own.
    explicit TStoredStringGrid(TComponent* AOwner = nullptr);
    // Writes Grid (not owned) as it is.
    TStoredStringGrid(TComponent* AOwner, ::TStringGrid* Grid);
    ~TStoredStringGrid() override;

    ::TStringGrid* Grid() const { return FGrid; }
    void SetParentComponent(TComponent* Value) override;
    void DefineProperties(TFiler& Filer) override;

    // Counts of columns and rows a stream may ask for.
    static constexpr int MaxCount = 10000;

private:
    void Watch();
    ::TStringGrid& Checked() const;

    ::TStringGrid* FGrid = nullptr;
    bool FOwnsGrid = false;
    std::unique_ptr<compref::TWatcher> FWatch;
};

// A string grid made as the tool makes its own: no columns or rows to speak of, no
// editing, no focus highlight, no selection.
::TStringGrid* NewLegendGrid();

}  // namespace duz
