/*
 * Shows a chart's or one series' points in a grid, with a navigator and switches for the grid's
 * columns. Activate binds the grid to a chart and ActivateSeries to a single series; both then go
 * through ShowGrid, which sets the colour column, measures the grid again and lets ShowState copy
 * the grid's state to the switches. In the other direction a click on a switch writes to the grid.
 */
#include "chart/editors/shell/ChartDataPage.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesSource.h"
#include "chart/io/SeriesExport.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// Gives the series that decides what the switches offer: the one the grid is bound to, otherwise
// the chart's first, or null when there is no chart or it is empty.
TChartSeries* firstSeries(TChartGrid* Grid)
{
    if (TChartSeries* shown = Grid->Series())
        return shown;
    TCustomAxisPanel* chart = Grid->Chart();
    return chart && chart->SeriesCount() > 0 ? chart->Series(0) : nullptr;
}
}  // namespace

TChartDataPage::TChartDataPage(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ChartDataPage"));
    SetBounds(0, 0, 460, 300);
    SetClientWidth(460);
    SetClientHeight(300);

    PanelBottom = MakeFlatPanel(this, this, "PanelBottom", alBottom, 0, 270, 460, 30);
    ChartGrid1 = MakeCtl<TChartGrid>(this, this, "ChartGrid1", 0, 0, 460, 270);
    ChartGrid1->SetAlign(alClient);
    ChartGrid1->SetShowColors(true);
    Navigator = MakeCtl<TChartGridNavigator>(this, PanelBottom, "Navigator", 4, 3, 216, 24);
    Navigator->SetGrid(ChartGrid1);
    Navigator->ShowAllButtons();

    auto toggle = [this](const char* Name, int Left, int Width, const QString& Caption, const QString& Hint) {
        auto* b = MakeCtl<::TSpeedButton>(this, PanelBottom, Name, Left, 3, Width, 24, Caption);
        b->SetHint(Hint);
        b->SetShowHint(true);
        // Left serves as the group number because no two switches share a position (228, 270, 320,
        // 356, 382). A switch added at a position already used would release its neighbour when
        // pressed.
        b->SetGroupIndex(Left);  // each its own group: a switch that stays down
        b->SetAllowAllUp(true);
        return b;
    };
    SBGridText = toggle("SBGridText", 228, 40, DuzMsg_Text, QStringLiteral("Show labels"));
    SBGridCol = toggle("SBGridCol", 270, 48, DuzMsg_Colors, QStringLiteral("Show colors"));
    SBGrid3D = toggle("SBGrid3D", 320, 34, QStringLiteral("XYZ"), QStringLiteral("XYZ series"));
    SBGridX = toggle("SBGridX", 356, 24, QStringLiteral("X"), QStringLiteral("Show X values"));
    SBGridVisuals = toggle("SBGridVisuals", 382, 24, QStringLiteral("V"), QStringLiteral("Show Visuals"));
    ::TFont bold = SBGridVisuals->Font();
    bold.Style |= ::fsBold;
    SBGridVisuals->SetFont(bold);
    SBCopyData = MakeCtl<::TSpeedButton>(this, PanelBottom, "SBCopyData", 410, 3, 46, 24, DuzCommanMsg_Copy);
    SBCopyData->SetHint(DuzCommanMsg_Copy);

    SBGridText->OnClick = [this](::TObject*) { ChartGrid1->SetShowLabels(SBGridText->Down()); };
    SBGridCol->OnClick = [this](::TObject*) { ChartGrid1->SetShowColors(SBGridCol->Down()); };
    SBGrid3D->OnClick = [this](::TObject*) {
        ChartGrid1->SetGrid3DMode(SBGrid3D->Down());
        // The other table: labels and colours as the switches show them.
        ChartGrid1->SetShowLabels(SBGridText->Down());
        ChartGrid1->SetShowColors(SBGridCol->Down());
    };
    SBGridX->OnClick = [this](::TObject*) { ChartGrid1->SetShowXValues(SBGridX->Down() ? cgsYes : cgsNo); };
    SBGridVisuals->OnClick = [this](::TObject*) {
        ChartGrid1->SetShowVisuals(SBGridVisuals->Down() ? cgsYes : cgsNo);
    };
    // The text follows what the grid shows: its chart or single series, with labels and colours
    // only if those columns are on. The header and the index are put in regardless.
    SBCopyData->OnClick = [this](::TObject*) {
        TSeriesDataText data(ChartGrid1->Chart(), ChartGrid1->Series());
        data.IncludeLabels = ChartGrid1->ShowLabels();
        data.IncludeColors = ChartGrid1->ShowColors();
        data.IncludeHeader = true;
        data.IncludeIndex = true;
        data.CopyToClipboard();
    };
    // Alt and the right button switch the XYZ table, when the first series can show one.
    ChartGrid1->OnMouseDown = [this](::TObject*, ::TMouseButton Button, ::TShiftState Shift, int X, int Y) {
        // The data menu acts on the cell clicked.
        if (Button == ::mbRight && !(Shift & ::ssAlt)) {
            // The current cell is moved on the mouse press because the menu's commands work on the
            // grid's current column and row. A click on a fixed row or column, or outside the
            // cells, leaves the current cell where it was.
            int col = 0, row = 0;
            if (ChartGrid1->MouseToCell(X, Y, col, row) && col >= ChartGrid1->FixedCols() &&
                row >= ChartGrid1->FixedRows()) {
                ChartGrid1->SetCol(col);
                ChartGrid1->SetRow(row);
            }
        }
        // The enabled state of the switch doubles as the test: ShowState disables it when the
        // first series has no Z values. SetDown is followed by the call to the grid, so that
        // switch and table change together.
        if (Button == ::mbRight && (Shift & ::ssAlt) && SBGrid3D->Enabled()) {
            SBGrid3D->SetDown(!SBGrid3D->Down());
            ChartGrid1->SetGrid3DMode(SBGrid3D->Down());
        }
    };
    DuzTranslateControl(this);
}

TChartDataPage::~TChartDataPage() = default;

void TChartDataPage::Activate(TCustomAxisPanel* AChart, bool TakeFocus)
{
    // Binds again when the chart differs, and also when the grid is tied to one series: that
    // series may belong to this very chart, yet the whole chart is wanted here.
    if (ChartGrid1->Chart() != AChart || ChartGrid1->Series())
        ChartGrid1->SetChart(AChart);
    ShowGrid(TakeFocus);
}

void TChartDataPage::ActivateSeries(TChartSeries* ASeries)
{
    if (ChartGrid1->Series() != ASeries)
        ChartGrid1->SetSeries(ASeries);
    ShowGrid(true);
}

// Sets the colour column afresh from the first series at each showing, so a choice made with the
// switch lasts only until then. The column has to be set before the grid is measured, and
// ShowState comes after both as it reads the result.
void TChartDataPage::ShowGrid(bool TakeFocus)
{
    TChartSeries* first = firstSeries(ChartGrid1);
    ChartGrid1->SetShowColors(first && HasColors(first));
    ChartGrid1->RecalcDimensions();
    ShowState();
    if (TakeFocus && ChartGrid1->CanFocus())
        ChartGrid1->SetFocus();
}

// Copies state from the grid to the switches and changes nothing in the grid. The X switch is the
// exception in its source: it is set from whether the series has X values worth showing, not from
// the grid's own setting.
void TChartDataPage::ShowState()
{
    TChartSeries* first = firstSeries(ChartGrid1);
    SBGridCol->SetDown(ChartGrid1->ShowColors());
    SBGridText->SetDown(ChartGrid1->ShowLabels());
    SBGrid3D->SetEnabled(first && first->HasZValues);
    SBGrid3D->SetDown(ChartGrid1->Grid3DMode());
    SBGridX->SetDown(first && HasNoMandatoryValues(first));
    SBGridVisuals->SetDown(ChartGrid1->ShowVisuals() == cgsYes);
}

}  // namespace duz
