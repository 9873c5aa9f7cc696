// The chart data grid: the points of a chart's series (or of one series) as a table that
// edits them in place, and the navigator bar that steps through its rows.
//
// The grid keeps no copy of the points: every cell text is read from the series when it
// is shown, so a series of any size opens at once.
#pragma once

#include "chart/editors/shell/DuzNavigator.h"
#include "chart/editors/shell/PanelLink.h"
#include "chart/engine/DuzPanel.h"
#include "platform/ui/Grid.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TPopupMenu;

namespace duz {

class TChartGridNavigator;
class TChartSeries;
class TChartValueList;
class TCustomAxisPanel;
class TDuzGradient;

enum TChartGridShow { cgsAuto, cgsNo, cgsYes };

class TCustomChartGrid : public ::TStringGrid, public IDuzEventListener {
public:
    explicit TCustomChartGrid(::TComponent* AOwner = nullptr);
    ~TCustomChartGrid() override;

    TCustomAxisPanel* Chart() const;
    void SetChart(TCustomAxisPanel* Value);
    TChartSeries* Series() const { return FSeries; }
    // Shows only this series (its chart becomes the grid's chart); none: the whole chart.
    void SetSeries(TChartSeries* Value);

    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool Value);
    bool ShowColors() const { return FShowColors; }
    void SetShowColors(bool Value);
    bool ShowFields() const { return FShowFields; }
    void SetShowFields(bool Value);
    TChartGridShow ShowXValues() const { return FShowXValues; }
    void SetShowXValues(TChartGridShow Value);
    TChartGridShow ShowVisuals() const { return FShowVisuals; }
    void SetShowVisuals(TChartGridShow Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool Grid3DMode() const { return FGrid3DMode; }
    void SetGrid3DMode(bool Value);
    TDuzGradient* GradientCell() const { return FGradientCell.get(); }

    bool SymbolClickable = true;
    bool AllowAppend = true;
    bool AllowInsertSeries = false;
    // Editing allowed even when a series takes its points from a data source.
    bool AllowChanges = false;

    std::function<void(::TObject* Sender, int ACol, int ARow, bool& Allow)> OnEditingCell;
    ::TNotifyEvent OnChangeColor;

    // --- rows and points
    void AppendRow();
    void Insert();
    void Delete();
    void StartEditing();
    // Leaves the in-place editor; Cancel puts the text back that the cell had.
    void StopEditing(bool Cancel = true);
    // The colour of the current point: chosen in the colour dialog, or given.
    void ChangeColor();
    void ChangeColor(TColor AColor);
    void ChangeColor(TChartSeries* ASeries, TColor AColor);

    int ColorsColumn() const { return FColorsColumn; }
    int LabelsColumn() const { return FLabelsColumn; }
    // The first data row: 2 with the field row (and in 3D mode), else 1.
    int FirstRowNum() const;
    // The series of a column and its value list (none for the number, label and colour columns).
    TChartSeries* GetSeries(int ACol, TChartValueList*& AList) const;
    TChartSeries* GetSeries(int ACol) const;
    // The series whose point a cell shows: the colour column's too.
    TChartSeries* CellSeries(int ACol) const;
    // The series of the 3D table: the grid's series, or the chart's first with Z values.
    TChartSeries* GetXYZSeries() const;
    // The point of the 3D series at X and Z (-1 when there is none).
    int FindXYZIndex(double X, double Z) const;
    // Rows and columns again from the series.
    void RecalcDimensions();
    bool IsVisualsColumn(int ACol) const;
    // The pop-up of a visuals cell (made on first use).
    ::TPopupMenu* VisualsMenu();
    // The visuals menu's commands on the current point: edit its block in a form of its
    // own, choose a new block, remove it. A point without a block gets one chosen first.
    void EditVisual();
    void ChangeVisual();
    void DeleteVisual();
    // A hand over the cells a double click edits: colours and series symbols.
    ::TCursor CellCursor(int col, int row) const override;

    void DuzEvent(TDuzEvent* Event) override;
    bool CanEditCell(int col, int row) const override;
    bool ClickCell(int col, int row) override;
    void DblClickCell(int col, int row) override;
    void AttachNavigator(TChartGridNavigator* ANavigator) { FNavigator = ANavigator; }
    void DetachNavigator(TChartGridNavigator* ANavigator);

protected:
    QString CellText(int col, int row) const override;
    void StoreEditText(int col, int row, const QString& text) override;
    void DrawCellContents(::TControlCanvas* canvas, int col, int row, const ::TRect& rect,
                          TGridDrawState state) override;
    void CurrentChanged() override;
    void EditorModeChanged() override;
    void DoKeyDown(::TKey& Key, ::TShiftState Shift) override;

private:
    enum class ColumnKind { Number, Labels, Colors, Value, Visuals };
    struct Column {
        ColumnKind Kind = ColumnKind::Number;
        TChartSeries* Series = nullptr;
        TChartValueList* List = nullptr;  // none for a value column without list ("...")
        bool FirstOfSeries = false;
    };
    std::vector<TChartSeries*> ShownSeries() const;
    bool XColumnShown(TChartSeries* S) const;
    bool HasXColumn(TChartSeries* S) const;
    bool VisualsShown(TChartSeries* S) const;
    const Column* ColumnAt(int ACol) const;
    // Whether the header cell shows its series' symbol.
    bool ShowsSymbol(int ACol, int ARow) const;
    // The series and point of the current visuals cell (none: false).
    bool CurrentVisual(TChartSeries*& S, int& Index) const;
    bool ChooseVisual(TChartSeries* S, int Index);
    int PointIndex(int ARow) const { return ARow - FirstRowNum(); }
    // The series and point a value cell shows (false past the points or elsewhere).
    bool CellPoint(int ACol, int ARow, TChartSeries*& S, int& Index) const;
    QString ValueText(TChartSeries* S, TChartValueList* List, int Index) const;
    QString HeaderText(int col) const;
    QString PointLabel(int Index) const;
    TChartSeries* ColorSeries() const;
    bool CanInsertSeries() const;
    TChartSeries* AddFirstSeries();
    void StoreValue(TChartSeries* S, TChartValueList* List, int Index, const QString& Text);
    void Store3DValue(int col, int row, const QString& Text);
    void RemoveEmptyLastRow();
    void AddSeriesAtRight();
    void RemoveEmptyLastSeries();
    void SetRowCountKeep(int Rows);
    void Regenerate();
    // Columns as wide as their header texts.
    void FitHeaders();
    void Changed();

    TPanelLink FLink;
    TChartSeries* FSeries = nullptr;
    bool FShowLabels = true;
    bool FShowColors = false;
    bool FShowFields = true;
    TChartGridShow FShowXValues = cgsAuto;
    TChartGridShow FShowVisuals = cgsAuto;
    bool FReadOnly = false;
    bool FGrid3DMode = false;
    std::unique_ptr<TDuzGradient> FGradientCell;
    std::vector<Column> FColumns;
    int FColorsColumn = -1;
    int FLabelsColumn = -1;
    // The cell's text when its editor opened, and whether its point was null.
    QString FOldText;
    bool FOldNull = false;
    // The 3D table: X and Z of the first column and row, and the point of each (X, Z).
    double FMinX = 0, FMinZ = 0;
    std::unordered_map<long long, int> FXYZIndex;
    bool FColumnSelected = false;
    ::TPopupMenu* FVisualsMenu = nullptr;
    TChartGridNavigator* FNavigator = nullptr;
    bool FRegenerating = false;
};

class TChartGrid : public TCustomChartGrid {
public:
    using TCustomChartGrid::TCustomChartGrid;
};

// The navigator of a chart grid: its buttons step through the grid's rows, insert and
// delete points and start, post or cancel the in-place editor.
class TChartGridNavigator : public TCustomDuzNavigator {
public:
    explicit TChartGridNavigator(::TComponent* AOwner = nullptr);
    ~TChartGridNavigator() override;
    TCustomChartGrid* Grid() const { return FGrid; }
    void SetGrid(TCustomChartGrid* Value);
    // Shows the editing buttons too (insert to cancel), which start hidden.
    void ShowAllButtons();
    void EnableButtons() override;
    // The grid is going away.
    void GridRemoved();

protected:
    void DoBtnClick(TDuzNavigateBtn Index) override;

private:
    TCustomChartGrid* FGrid = nullptr;
};

}  // namespace duz
