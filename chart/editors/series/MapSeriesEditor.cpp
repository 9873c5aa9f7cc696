/*
 * Edits a map series on two levels: pages for the whole map, and a list of its shapes with pages
 * for the selected one. FormShow finds the series and loads the map-wide controls; FillShapes
 * builds the list, and ChartListBox1Click copies the selected shape into the edits, the grid and
 * the preview, so code that changes the selection calls it afterwards. Edits go straight to the
 * map or the shape. Filling, ChangingText and ChangingColor mark values set by code, so that
 * handlers testing them do not take these for user input.
 */
#include "chart/editors/series/MapSeriesEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/DuzPath.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DuzTools.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

namespace {
::TTrackBar* mapTrack(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top, int Min,
                      int Max, int Frequency)
{
    auto* bar = MakeCtl<::TTrackBar>(Owner, Parent, Name, Left, Top, 170, 28);
    bar->SetMin(Min);
    bar->SetMax(Max);
    // Frequency only spaces the tick marks; the step of an arrow key is set apart from it with
    // SetLineSize.
    bar->SetFrequency(Frequency);
    return bar;
}
}  // namespace

TMapSeriesEditor::TMapSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("MapSeriesEditor"));
    PageControl2 = MakeEditorPages(this, 440, 290, true, "PageControl2");
    TabGlobal = MakeSheet(this, PageControl2, "TabGlobal", "Global");
    TabShapes = MakeSheet(this, PageControl2, "TabShapes", "Shapes");
    TabShadow = MakeSheet(this, PageControl2, "TabShadow", "Shadow");
    TabEmboss = MakeSheet(this, PageControl2, "TabEmboss", "Emboss");
    // The builders put their controls on the sheets made above. BuildPointPages comes after
    // BuildShapePages because its pages go on TabData, which that method creates.
    BuildGlobalPages();
    BuildShapePages();
    BuildPointPages();
    PageControl2->SetActivePage(TabGlobal);
    PageOptions->SetActivePage(TabOptions);
    PageControl1->SetActivePage(TabValues);
    PageControl4->SetActivePage(TabChartPoints);
    // Attached after the first pages have been chosen, so the SetActivePage calls above cannot
    // reach these handlers.
    PageControl2->OnChange = [this](::TObject*) { PageControl2Change(); };
    PageOptions->OnChange = [this](::TObject*) { PageOptionsChange(); };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

TMapSeriesEditor::~TMapSeriesEditor()
{
    // Detached first, so that nothing during the teardown can start FormShow again.
    OnShow = nullptr;
    // The preview's control goes before the chart it shows.
    ::TCustomPaintControl* control = Chart1Host ? Chart1Host->Control() : nullptr;
    // The control was read beforehand because it can be reached only through the host. The chart
    // goes last, as the host was built on it; the preview series and the two tools have the chart
    // as their owner.
    Chart1Host.reset();
    delete control;
    Chart1.reset();
}

void TMapSeriesEditor::BuildGlobalPages()
{
    PageOptions = MakeCtl<::TPageControl>(this, TabGlobal, "PageOptions", 0, 0, 432, 262);
    PageOptions->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageOptions, "TabOptions", "Options");
    TabBorder = MakeSheet(this, PageOptions, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageOptions, "TabPattern", "Pattern");
    TabPointer = MakeSheet(this, PageOptions, "TabPointer", "Pointer");
    TabMapMarks = MakeSheet(this, PageOptions, "TabMapMarks", "Map Marks");
    TabLegend = MakeSheet(this, PageOptions, "TabLegend", "Legend");

    // Wraps a handler so that it runs only when no fill is in progress, a map is present and the
    // form is showing. Code passed to it can therefore use Map without testing it.
    const auto bound = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Map && FormShowing(this))
                apply();
        };
    };

    // Options
    LTransp = MakeLabelFor(this, TabOptions, "LTransp", 8, 10, "&Transparency:");
    TBTransp = mapTrack(this, TabOptions, "TBTransp", 8, 26, 0, 100, 5);
    LTransp->SetFocusControl(TBTransp);
    CBTransp = MakeCtl<::TCheckBox>(this, TabOptions, "CBTransp", 200, 30, 140, 17, QStringLiteral("Tr&ansparent"));
    LRenderMode = MakeLabelFor(this, TabOptions, "LRenderMode", 8, 72, "&Render:");
    CBRenderMode = MakeListCombo(this, TabOptions, "CBRenderMode", 96, 68, 90, {"Default", "2D", "3D"});
    CBRenderMode->SetItemIndex(0);
    LRenderMode->SetFocusControl(CBRenderMode);
    LPointSize = MakeLabelFor(this, TabOptions, "LPointSize", 8, 104, "&Point size:");
    EPointSize = MakeCtl<::TEdit>(this, TabOptions, "EPointSize", 96, 100, 60, 21);
    EPointSize->SetText(QStringLiteral("1"));
    LPointSize->SetFocusControl(EPointSize);
    CBPointUnits = MakeListCombo(this, TabOptions, "CBPointUnits", 164, 100, 80, {"Pixels", "Axis"});
    CBPointUnits->SetItemIndex(0);

    TBTransp->OnChange = bound([this] { Map->SetTransparency(TBTransp->Position()); });
    CBTransp->OnClick = bound([this] { Map->SetTransparent(CBTransp->Checked()); });
    // The row number is cast straight to the enum, so the order of the items must match the order
    // of TMapRenderMode. The same holds for the other combos and the sort group on these pages: an
    // item inserted in the middle would shift the meaning of those after it.
    CBRenderMode->OnChange = bound([this] { Map->SetRenderMode(TMapRenderMode(CBRenderMode->ItemIndex())); });
    // Text that gives no number falls back on the present size, so a half-typed entry changes
    // nothing.
    EPointSize->OnChange = bound([this] {
        if (!ChangingText)
            Map->SetPointSize(float(TextToRealOr(EPointSize->Text(), Map->PointSize())));
    });
    // The size is set on the map, but its units are held by the map's pointer.
    CBPointUnits->OnChange =
        bound([this] { Map->Pointer()->SetSizeUnits(TPointerSizeUnits(CBPointUnits->ItemIndex())); });

    // Map marks
    CBMarksVisible = MakeCtl<::TCheckBox>(this, TabMapMarks, "CBMarksVisible", 8, 10, 120, 17, QStringLiteral("&Visible"));
    CBMarksStyle = MakeListCombo(this, TabMapMarks, "CBMarksStyle", 8, 36, 110, {"Labels", "Codes", "Both"});
    CBMarksStyle->SetItemIndex(0);
    CBMarksAutoSize = MakeCtl<::TCheckBox>(this, TabMapMarks, "CBMarksAutoSize", 8, 70, 140, 17, QStringLiteral("AutoSize"));
    CBMarksAutoSize->SetChecked(true);
    CBMarksUpper = MakeCtl<::TCheckBox>(this, TabMapMarks, "CBMarksUpper", 8, 94, 140, 17, QStringLiteral("UpperCase"));
    CBMarksCentroid = MakeCtl<::TCheckBox>(this, TabMapMarks, "CBMarksCentroid", 8, 118, 140, 17, QStringLiteral("Centroids"));
    CBMarksCentroid->SetChecked(true);
    CBAutoTextColor = MakeCtl<::TCheckBox>(this, TabMapMarks, "CBAutoTextColor", 8, 142, 160, 17, QStringLiteral("Auto &Text Color"));

    // Visibility belongs to the series' general marks, while the other boxes of this page set
    // options of MapMarks.
    CBMarksVisible->OnClick = bound([this] { Map->Marks()->SetVisible(CBMarksVisible->Checked()); });
    CBMarksStyle->OnChange =
        bound([this] { Map->MapMarks()->SetTextStyle(TMapMarksText(CBMarksStyle->ItemIndex())); });
    CBMarksAutoSize->OnClick = bound([this] { Map->MapMarks()->SetAutoSize(CBMarksAutoSize->Checked()); });
    // This handler and the one for centroids ask for a repaint themselves; the other mark handlers
    // just call the setter.
    CBMarksUpper->OnClick = bound([this] {
        Map->MapMarks()->SetUppercase(CBMarksUpper->Checked());
        Map->Repaint();
    });
    CBMarksCentroid->OnClick = bound([this] {
        Map->MapMarks()->SetCentroid(CBMarksCentroid->Checked());
        Map->Repaint();
    });
    CBAutoTextColor->OnClick = bound([this] { Map->MapMarks()->SetAutoTextColor(CBAutoTextColor->Checked()); });

    // Legend
    LLegendStyle = MakeLabelFor(this, TabLegend, "LLegendStyle", 8, 12, "&Style:");
    CBLegendStyle =
        MakeListCombo(this, TabLegend, "CBLegendStyle", 64, 8, 120, {"Color Palette", "Texts", "Groups"});
    CBLegendStyle->SetItemIndex(0);
    LLegendStyle->SetFocusControl(CBLegendStyle);
    CBIncludeZero = MakeCtl<::TCheckBox>(this, TabLegend, "CBIncludeZero", 8, 40, 150, 17, QStringLiteral("Include &Zero"));
    CBIncludeUnnamed = MakeCtl<::TCheckBox>(this, TabLegend, "CBIncludeUnnamed", 8, 64, 150, 17, QStringLiteral("Include &Unnamed"));
    GroupSort = MakeCtl<::TGroupBox>(this, TabLegend, "GroupSort", 200, 8, 180, 130, QStringLiteral("Sort:"));
    RGLegendSort = MakeCtl<::TRadioGroup>(this, GroupSort, "RGLegendSort", 8, 18, 100, 84, QStringLiteral("&By:"));
    for (const char* item : {"&Text", "&Value", "&None"})
        RGLegendSort->Items()->Add(QString::fromLatin1(item));
    RGLegendSort->SetItemIndex(0);
    // Off to match the palette style selected above. FormShow and CBLegendStyleChange turn it on
    // for any other style.
    RGLegendSort->SetEnabled(false);
    CBLegendSort = MakeCtl<::TCheckBox>(this, GroupSort, "CBLegendSort", 8, 106, 110, 17, QStringLiteral("&Inverted"));

    CBLegendStyle->OnChange = bound([this] { CBLegendStyleChange(); });
    CBIncludeZero->OnClick = bound([this] { Map->MapLegend()->SetIncludeZero(CBIncludeZero->Checked()); });
    CBIncludeUnnamed->OnClick =
        bound([this] { Map->MapLegend()->SetIncludeUnNamed(CBIncludeUnnamed->Checked()); });
    RGLegendSort->OnClick =
        bound([this] { Map->MapLegend()->Sort()->SetBy(TMapLegendSortBy(RGLegendSort->ItemIndex())); });
    CBLegendSort->OnClick = bound([this] { Map->MapLegend()->Sort()->SetInverted(CBLegendSort->Checked()); });
}

void TMapSeriesEditor::BuildShapePages()
{
    PanelShapes = MakeFlatPanel(this, TabShapes, "PanelShapes", alLeft, 0, 0, 140, 262);
    PanelShapesTop = MakeFlatPanel(this, PanelShapes, "PanelShapesTop", alTop, 0, 0, 140, 22);
    LCount = MakeLabelFor(this, PanelShapesTop, "LCount", 4, 4, "Count:");
    LShapeCount = MakeCtl<::TLabel>(this, PanelShapesTop, "LShapeCount", 52, 4, 80, 13, QStringLiteral("0"));
    PanelShapesButtons = MakeFlatPanel(this, PanelShapes, "PanelShapesButtons", alBottom, 0, 234, 140, 28);
    SBAdd = MakeCtl<::TSpeedButton>(this, PanelShapesButtons, "SBAdd", 4, 3, 24, 22, QStringLiteral("+"));
    SBDelete = MakeCtl<::TSpeedButton>(this, PanelShapesButtons, "SBDelete", 30, 3, 24, 22, QStringLiteral("-"));
    SBDelete->SetEnabled(false);
    CBSort = MakeCtl<::TCheckBox>(this, PanelShapesButtons, "CBSort", 62, 6, 70, 17, QStringLiteral("Sort"));
    ChartListBox1 = MakeCtl<TChartListBox>(this, PanelShapes, "ChartListBox1", 0, 50, 140, 212);
    ChartListBox1->SetAlign(alClient);
    // Shapes are no chart's series: no icons, no type change, no gallery, no reordering.
    ChartListBox1->SetShowSeriesIcon(false);
    ChartListBox1->EnableChangeType = false;
    ChartListBox1->AllowAddSeries = false;
    ChartListBox1->AllowDeleteSeries = false;
    ChartListBox1->EnableDragSeries = false;

    PageControl1 = MakeCtl<::TPageControl>(this, TabShapes, "PageControl1", 140, 0, 292, 262);
    PageControl1->SetAlign(alClient);
    TabValues = MakeSheet(this, PageControl1, "TabValues", "Values");
    TabFormat = MakeSheet(this, PageControl1, "TabFormat", "Format");
    TabData = MakeSheet(this, PageControl1, "TabData", "Points");
    TabShapeBorder = MakeSheet(this, PageControl1, "TabShapeBorder", "Border");
    TabShapePattern = MakeSheet(this, PageControl1, "TabShapePattern", "Pattern");

    // Values
    LText = MakeLabelFor(this, TabValues, "LText", 8, 12, "&Text:");
    EText = MakeCtl<::TEdit>(this, TabValues, "EText", 64, 8, 150, 21);
    LText->SetFocusControl(EText);
    LCode = MakeLabelFor(this, TabValues, "LCode", 8, 42, "&Code:");
    ECode = MakeCtl<::TEdit>(this, TabValues, "ECode", 64, 38, 150, 21);
    ECode->SetText(QStringLiteral("0"));
    LCode->SetFocusControl(ECode);
    LZ = MakeLabelFor(this, TabValues, "LZ", 8, 72, "&Z:");
    EditZ = MakeCtl<::TEdit>(this, TabValues, "EditZ", 64, 68, 90, 21);
    EditZ->SetText(QStringLiteral("0"));
    LZ->SetFocusControl(EditZ);
    LShapeIndex = MakeLabelFor(this, TabValues, "LShapeIndex", 8, 104, "Shape Index: ");
    ShapeIndex = MakeCtl<::TLabel>(this, TabValues, "ShapeIndex", 100, 104, 60, 13, QStringLiteral("0"));
    LParent = MakeLabelFor(this, TabValues, "LParent", 8, 126, "Parent Shape:");
    LParentShape = MakeCtl<::TLabel>(this, TabValues, "LParentShape", 100, 126, 60, 13);
    // Underline and hand cursor make the label look like a link: a click on it selects the parent
    // shape.
    LParentShape->SetFontStyle(::fsUnderline);
    LParentShape->SetCursor(crHandPoint);

    // Format
    CBVisible = MakeCtl<::TCheckBox>(this, TabFormat, "CBVisible", 8, 8, 140, 17, QStringLiteral("&Visible"));
    CBClosed = MakeCtl<::TCheckBox>(this, TabFormat, "CBClosed", 8, 30, 140, 17, QStringLiteral("Closed"));
    CBGlobalPen = MakeCtl<::TCheckBox>(this, TabFormat, "CBGlobalPen", 8, 52, 140, 17, QStringLiteral("&Global Border"));
    CBGlobalBrush = MakeCtl<::TCheckBox>(this, TabFormat, "CBGlobalBrush", 8, 74, 140, 17, QStringLiteral("Gl&obal Pattern"));
    ButtonColor1 = MakeCtl<TButtonColor>(this, TabFormat, "ButtonColor1", 8, 100, 90, 25, QStringLiteral("&Color..."));
    CBDefaultColor = MakeCtl<::TCheckBox>(this, TabFormat, "CBDefaultColor", 108, 104, 100, 17, QStringLiteral("&Default"));
    LShapeTransp = MakeLabelFor(this, TabFormat, "LShapeTransp", 8, 136, "&Transparency:");
    TBShapeTransp = mapTrack(this, TabFormat, "TBShapeTransp", 8, 152, 0, 100, 5);
    LShapeTransp->SetFocusControl(TBShapeTransp);

    // The counterpart of bound for one shape. The selected shape is looked up when the event
    // arrives and passed to the handler, so no handler keeps a pointer to a shape that may since
    // have been deleted, and with no selection nothing happens.
    const auto onShape = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (Filling || !Map || !FormShowing(this))
                return;
            if (TDuzPolygon* shape = SelectedShape())
                apply(shape);
        };
    };
    ChartListBox1->OnClick = [this](::TObject*) { ChartListBox1Click(); };
    // The colour was changed through the list, so the button that shows the same colour has to be
    // redrawn as well.
    ChartListBox1->OnChangeColor = [this](TChartListBox*, TChartSeries*) {
        ButtonColor1->RefreshSymbol();
        ChartListBox1->Repaint();
    };
    ChartListBox1->OnChangeActive = [this](TChartListBox*, TChartSeries* Series) {
        // The list has already changed the series. Filling keeps the tick from passing through
        // CBVisible's own handler and setting the same state again.
        const bool filling = std::exchange(Filling, true);
        CBVisible->SetChecked(Series->Active());
        Filling = filling;
    };
    SBAdd->OnClick = [this](::TObject*) { SBAddClick(); };
    SBDelete->OnClick = [this](::TObject*) { SBDeleteClick(); };
    CBSort->OnClick = [this](::TObject*) {
        if (!Filling)
            CBSortClick();
    };
    LParentShape->OnClick = [this](::TObject*) { LParentShapeClick(); };
    // These three are not wrapped in onShape: each method tests ChangingText and finds the
    // selected shape itself.
    EText->OnChange = [this](::TObject*) { ETextChange(); };
    ECode->OnChange = [this](::TObject*) { ECodeChange(); };
    EditZ->OnChange = [this](::TObject*) { EditZChange(); };
    CBClosed->OnClick = onShape([this](TDuzPolygon* s) { s->SetClosed(CBClosed->Checked()); });
    // A shape is shown or hidden through the active state of its points series, the same state
    // that the list reports in OnChangeActive.
    CBVisible->OnClick = onShape([this](TDuzPolygon* s) {
        s->Points()->SetActive(CBVisible->Checked());
        ChartListBox1->Repaint();
    });
    CBGlobalPen->OnClick = onShape([this](TDuzPolygon* s) { s->SetParentPen(CBGlobalPen->Checked()); });
    CBGlobalBrush->OnClick = onShape([this](TDuzPolygon* s) { s->SetParentBrush(CBGlobalBrush->Checked()); });
    // The button is linked to the shape's Color property, so no colour is set here; only the
    // default box and the list have to follow.
    ButtonColor1->OnClick = [this](::TObject*) {
        CheckDefaultColor();
        ChartListBox1->Repaint();
    };
    // ChangingColor is set while CheckDefaultColor updates this box. Without the test, choosing a
    // colour with the button could clear the box, and the click raised by that would set the shape
    // back to clDuzColor at once.
    CBDefaultColor->OnClick = onShape([this](TDuzPolygon* s) {
        if (ChangingColor)
            return;
        s->SetColor(clDuzColor);
        ButtonColor1->RefreshSymbol();
        ChartListBox1->Repaint();
    });
    TBShapeTransp->OnChange = onShape([this](TDuzPolygon* s) { s->SetTransparency(TBShapeTransp->Position()); });
}

void TMapSeriesEditor::BuildPointPages()
{
    PageControl4 = MakeCtl<::TPageControl>(this, TabData, "PageControl4", 0, 0, 284, 234);
    PageControl4->SetAlign(alClient);
    TabChartPoints = MakeSheet(this, PageControl4, "TabChartPoints", "Polygon");
    TabPoints = MakeSheet(this, PageControl4, "TabPoints", "Points");
    TabSheet1 = MakeSheet(this, PageControl4, "TabSheet1", "Position");

    // The preview: the shape's vertices as a line with small round pointers, each one
    // tipped with its index and draggable.
    Chart1 = std::make_unique<TChart>();
    // The chart is created without an owner and held by a unique_ptr, which lets the destructor
    // choose the moment it is freed.
    Chart1->SetName(QStringLiteral("Chart1"));
    Chart1->SetColor(clWhite);
    Chart1->SetView3D(false);
    Chart1->Legend()->SetVisible(false);
    Chart1->Title()->SetVisible(false);
    Series1 = new TLineSeries(Chart1.get());
    Series1->SetName(QStringLiteral("Series1"));
    Series1->SetParentChart(Chart1.get());
    // The vertices in their own order, not sorted by X.
    Series1->XValues()->SetOrder(loNone);
    Series1->Pointer()->SetVisible(true);
    Series1->Pointer()->SetStyle(psCircle);
    Series1->Pointer()->SetHorizSize(2);
    Series1->Pointer()->SetVertSize(2);
    ChartTool1 = new TMarksTipTool(Chart1.get());
    ChartTool1->SetParentChart(Chart1.get());
    ChartTool1->SetSeries(Series1);
    ChartTool1->Style = smsPointIndex;
    ChartTool1->SetMouseDelay(200);
    ChartTool2 = new TDragPointTool(Chart1.get());
    ChartTool2->SetParentChart(Chart1.get());
    ChartTool2->SetSeries(Series1);
    // The tool moves a point of Series1, which is only a copy of the vertices. ChartTool2DragPoint
    // carries the new position over to the shape.
    ChartTool2->OnDragPoint = [this](TDragPointTool*, int Index) { ChartTool2DragPoint(Index); };
    Chart1Host = std::make_unique<TDuzPanelHost>(Chart1.get(), TabChartPoints);
    Chart1Host->Control()->SetAlign(alClient);

    auto* navPanel = MakeFlatPanel(this, TabPoints, "PanelNavigator", alTop, 0, 0, 276, 28);
    ChartGrid1 = MakeCtl<TChartGrid>(this, TabPoints, "ChartGrid1", 0, 28, 276, 178);
    ChartGrid1->SetAlign(alClient);
    ChartGrid1->SetShowXValues(cgsYes);
    ChartGrid1->SetShowLabels(false);
    ChartGridNavigator1 = MakeCtl<TChartGridNavigator>(this, navPanel, "ChartGridNavigator1", 2, 2, 216, 24);
    ChartGridNavigator1->SetGrid(ChartGrid1);
    // The cell and its text are not needed here: the handler only has the map drawn again after an
    // edit in the grid.
    ChartGrid1->OnSetEditText = [this](::TObject*, int, int, const QString&) {
        if (Map)
            Map->Repaint();
    };

    GroupOffset =
        MakeCtl<::TGroupBox>(this, TabSheet1, "GroupOffset", 8, 8, 260, 130, QStringLiteral("Offset:"));
    LHorizOffset = MakeLabelFor(this, GroupOffset, "LHorizOffset", 8, 20, "Horizontal:");
    TBHorizOffset = mapTrack(this, GroupOffset, "TBHorizOffset", 8, 36, -300, 300, 20);
    LVertOffset = MakeLabelFor(this, GroupOffset, "LVertOffset", 8, 72, "Vertical:");
    TBVertOffset = mapTrack(this, GroupOffset, "TBVertOffset", 8, 88, -300, 300, 20);
    LHorizOffset->SetFocusControl(TBHorizOffset);
    LVertOffset->SetFocusControl(TBVertOffset);
    // An arrow key moves a shape by ten pixels, a usable step over the 600 of the range.
    TBHorizOffset->SetLineSize(10);
    TBVertOffset->SetLineSize(10);
    // Filling is tested before the shape is looked up, so positions set while a shape is loaded
    // are not written back. An offset of 12.4 stands at 12 on the bar, and writing that back would
    // lose the fraction.
    TBHorizOffset->OnChange = [this](::TObject*) {
        if (TDuzPolygon* s = Filling ? nullptr : SelectedShape())
            s->Offset()->SetX(float(TBHorizOffset->Position()));
    };
    TBVertOffset->OnChange = [this](::TObject*) {
        if (TDuzPolygon* s = Filling ? nullptr : SelectedShape())
            s->Offset()->SetY(float(TBVertOffset->Position()));
    };
}

void TMapSeriesEditor::FormShow()
{
    ChangingText = false;
    if (Parent())
        SetAlign(alClient);
    Map = TagObject<TMapSeries>(this);
    if (Map) {
        const bool filling = std::exchange(Filling, true);
        TBTransp->SetPosition(Map->Transparency());
        CBTransp->SetChecked(Map->Transparent());
        ChangingText = true;
        // At most two decimals are shown, so a size of 1.256 reads 1.26. The flags keep this
        // shortened text from becoming the size of the map.
        EPointSize->SetText(FormatFloat(QStringLiteral("0.##"), Map->PointSize()));
        ChangingText = false;
        CBPointUnits->SetItemIndex(int(Map->Pointer()->SizeUnits()));
        // Inserted once, and only when there is a parent to place it in.
        if (!Grid3DForm && Parent())
            Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), Map));
        // The shadow and emboss pages are filled here and not when they are opened, since
        // PageControl2Change deals only with the shape list. One editor class serves both.
        FillTabOnce(TabShadow, [this] { TDuzShadowEditor::InsertForm(Map->Shadow(), TabShadow); });
        FillTabOnce(TabEmboss, [this] { TDuzShadowEditor::InsertForm(Map->Emboss(), TabEmboss); });
        LShapeCount->SetCaption(QString::number(Map->Shapes()->Count()));
        CBRenderMode->SetItemIndex(int(Map->RenderMode()));
        TMapMarks* marks = Map->MapMarks();
        CBMarksStyle->SetItemIndex(int(marks->TextStyle()));
        CBMarksAutoSize->SetChecked(marks->AutoSize());
        CBMarksUpper->SetChecked(marks->Uppercase());
        CBMarksCentroid->SetChecked(marks->Centroid());
        CBAutoTextColor->SetChecked(marks->AutoTextColor());
        CBMarksVisible->SetChecked(Map->Marks()->Visible());
        TMapLegend* legend = Map->MapLegend();
        CBLegendStyle->SetItemIndex(int(legend->Style()));
        CBIncludeZero->SetChecked(legend->IncludeZero());
        CBIncludeUnnamed->SetChecked(legend->IncludeUnNamed());
        CBLegendSort->SetChecked(legend->Sort()->Inverted());
        RGLegendSort->SetItemIndex(int(legend->Sort()->By()));
        // Repeats the rule of CBLegendStyleChange, because that handler is held back while Filling
        // is set.
        RGLegendSort->SetEnabled(legend->Style() != lsPalette);
        Filling = filling;
    }
    PageControl2->SetActivePage(TabGlobal);
    ChartGrid1->SetShowFields(false);
    ChartGridNavigator1->ShowAllButtons();
    EnableShapeTabs();
    // An empty map has no row to select, so the list is left alone and EnableShapeTabs has already
    // turned the value, format and point controls off.
    if (Map && Map->Shapes()->Count() > 0)
        InitShapeList();
    PageControl2->SetActivePage(TabGlobal);
    PageControl1->SetActivePage(TabValues);
    PageOptions->SetActivePage(TabOptions);
}

// Looks at the number of shapes in the map, not at the selection. It has to be called again when a
// shape is added or deleted.
void TMapSeriesEditor::EnableShapeTabs()
{
    const bool any = Map && Map->Shapes()->Count() > 0;
    // The controls on the sheets are switched and not the sheets, so the tabs themselves are left
    // as they are. The border and pattern sheets are not in the list; PageControl1Change fills
    // those only for a selected shape.
    for (::TTabSheet* tab : {TabValues, TabFormat, TabData})
        for (int i = 0; i < tab->ControlCount(); ++i)
            tab->Controls(i)->SetEnabled(any);
}

void TMapSeriesEditor::PageOptionsChange()
{
    if (!Map)
        return;
    ::TTabSheet* page = PageOptions->ActivePage();
    // The pointer editor is made on the first visit. Any other page goes to FillPenOrPatternTab
    // together with the two tabs and the pen and brush that belong to them.
    if (page == TabPointer)
        FillTabOnce(TabPointer, [this] { TSeriesPointerEditor::InsertForm(Map->Pointer(), TabPointer); });
    else
        FillPenOrPatternTab(page, TabBorder, Map->Pen(), TabPattern, Map->Brush());
}

// The border and pattern editors are made for the first shape that needs them and then reused: a
// later visit points them at the pen or brush of the shape selected by then. Filling the tab only
// once, as the map's own pages do, would leave them editing the first shape.
void TMapSeriesEditor::PageControl1Change()
{
    TDuzPolygon* shape = SelectedShape();
    if (!shape)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabShapeBorder) {
        if (!IShapeBorder)
            IShapeBorder = TPenDialog::InsertForm(shape->Pen(), TabShapeBorder);
        else
            IShapeBorder->RefreshPen(shape->Pen());
    } else if (page == TabShapePattern) {
        if (!IShapePattern)
            IShapePattern = TBrushDialog::AddDialog(shape->Brush(), TabShapePattern);
        else
            IShapePattern->RefreshBrush(shape->Brush());
    }
}

void TMapSeriesEditor::PageControl2Change()
{
    if (!Map)
        return;
    // A differing row count shows that shapes were added or removed elsewhere. A change that
    // leaves the count alone, such as a new label, is noticed only if DirtyList is set.
    if (ChartListBox1->Items()->Count() != Map->Shapes()->Count() || DirtyList) {
        // The button may still be linked to a shape that is gone, so the link is cut before the
        // list is rebuilt. ChartListBox1Click makes a new one if a shape is selected.
        ButtonColor1->LinkProperty(nullptr, QString());
        FillShapes();
        ChartListBox1Click();
    }
}

// Rebuilds the rows from the map in index order and clears DirtyList. The controls of the selected
// shape are not touched, so ChartListBox1Click has to follow.
void TMapSeriesEditor::FillShapes()
{
    ::TStrings* items = ChartListBox1->Items();
    items->BeginUpdate();
    items->Clear();
    if (Map)
        for (int i = 0; i < Map->Shapes()->Count(); ++i) {
            const QString label = Map->GetXLabel(i);
            // A shape without a label is listed by its index, so an unnamed one at index 2 appears
            // as "2".
            const int row = items->Add(label.isEmpty() ? QString::number(i) : label);
            // Each row carries the points series of its shape. SelectedShape finds the polygon
            // through it, so the lookup does not depend on the order of the rows.
            items->SetObjectValue(row, ObjectToTag(Map->Polygon(i)->Points()));
        }
    items->EndUpdate();
    LShapeCount->SetCaption(QString::number(Map ? Map->Shapes()->Count() : 0));
    DirtyList = false;
}

// Fills the list and makes a first selection: InitialShape if one was given, otherwise the top
// row. It is meant for a map with at least one shape, which FormShow checks before the call.
void TMapSeriesEditor::InitShapeList()
{
    FillShapes();
    if (InitialShape) {
        PageControl2->SetActivePage(TabShapes);
        // Called directly, so the work of the page change is done whether or not SetActivePage
        // raises OnChange.
        PageControl2Change();
        ChartListBox1->SetSelectedSeries(InitialShape);
    } else {
        ChartListBox1->SetItemIndex(0);
    }
    ChartListBox1Click();
}

// Gives null when no row is selected or the row's series is no TPolygonSeries, as a dynamic_cast
// of null is null too. Callers have to test the result.
TDuzPolygon* TMapSeriesEditor::SelectedShape() const
{
    auto* series = dynamic_cast<TPolygonSeries*>(ChartListBox1->SelectedSeries());
    return series ? series->Polygon() : nullptr;
}

void TMapSeriesEditor::ChartListBox1Click()
{
    EnableShapeTabs();
    TDuzPolygon* shape = SelectedShape();
    // Set for the whole copy, because nearly every control below has a handler that would write to
    // the shape. Both ways out of the method put the old value back.
    const bool filling = std::exchange(Filling, true);
    if (!shape) {
        // With no shape selected, the grid and the colour button must let go of the last one, or
        // they would go on editing a shape that is no longer selected or no longer exists.
        ChartGrid1->SetSeries(nullptr);
        Series1->Clear();
        ShapeIndex->SetCaption(QString());
        ButtonColor1->LinkProperty(nullptr, QString());
        ChangingText = true;
        EText->SetText(QString());
        EditZ->SetText(QStringLiteral("0"));
        ChangingText = false;
        Filling = filling;
        return;
    }
    ShapeIndex->SetCaption(QString::number(shape->Index()));
    // A shape without a parent gets an empty caption, and a click on the label then does nothing.
    LParentShape->SetCaption(shape->ParentShape ? QString::number(shape->ParentShape->Index()) : QString());
    ButtonColor1->LinkProperty(shape, QStringLiteral("Color"));
    ButtonColor1->Repaint();
    CBGlobalPen->SetChecked(shape->ParentPen());
    CheckDefaultColor();
    CBGlobalBrush->SetChecked(shape->ParentBrush());
    // The text handlers do not look at Filling, so they need this flag of their own while the
    // three edits are loaded.
    ChangingText = true;
    EText->SetText(shape->Text());
    ECode->SetText(shape->Code());
    EditZ->SetText(FloatToStr(shape->Z()));
    ChangingText = false;
    CBClosed->SetChecked(shape->Closed());
    CBVisible->SetChecked(shape->Points()->Active());
    TBShapeTransp->SetPosition(shape->Transparency());
    ChartGrid1->SetSeries(shape->Points());
    Series1->Clear();
    TPolygonSeries* points = shape->Points();
    // The vertices are copied in index order, so point i of the preview is vertex i of the shape.
    // ChartTool2DragPoint relies on this match.
    for (int i = 0; i < points->Count(); ++i)
        Series1->AddXY(points->GetxValue(i), points->GetyValue(i));
    TBHorizOffset->SetPosition(DuzRound(shape->Offset()->X()));
    TBVertOffset->SetPosition(DuzRound(shape->Offset()->Y()));
    // The two editors exist only after their tabs have been opened once. From then on they follow
    // the selection even while their page is in front.
    if (IShapeBorder)
        IShapeBorder->RefreshPen(shape->Pen());
    if (IShapePattern)
        IShapePattern->RefreshBrush(shape->Brush());
    SBDelete->SetEnabled(true);
    Filling = filling;
}

// Shows whether the shape has the automatic colour clDuzColor. If so, the box is ticked and
// disabled, as there is nothing to reset; with a colour of its own, the box is cleared and
// enabled, so that a click can bring the automatic one back.
void TMapSeriesEditor::CheckDefaultColor()
{
    TDuzPolygon* shape = SelectedShape();
    if (!shape)
        return;
    // Needed besides Filling, because the colour button calls this method when no fill is in
    // progress.
    const bool changing = std::exchange(ChangingColor, true);
    const bool automatic = shape->Color() == clDuzColor;
    CBDefaultColor->SetChecked(automatic);
    CBDefaultColor->SetEnabled(!automatic);
    ChangingColor = changing;
}

void TMapSeriesEditor::ETextChange()
{
    TDuzPolygon* shape = ChangingText ? nullptr : SelectedShape();
    // Equal text is left alone, so an event without a real change touches neither the shape nor
    // the list.
    if (!shape || EText->Text() == shape->Text())
        return;
    shape->SetText(EText->Text());
    // Only the selected row gets the new text. A full rebuild on each key stroke would clear the
    // list and with it the selection.
    const int row = ChartListBox1->ItemIndex();
    if (row >= 0)
        ChartListBox1->Items()->SetStrings(row, shape->Text());
}

void TMapSeriesEditor::ECodeChange()
{
    if (TDuzPolygon* shape = ChangingText ? nullptr : SelectedShape())
        shape->SetCode(ECode->Text());
}

void TMapSeriesEditor::EditZChange()
{
    TDuzPolygon* shape = ChangingText ? nullptr : SelectedShape();
    double z = 0;
    // A half-typed number is ignored and the shape keeps its last Z, so the user can type freely.
    if (!shape || !StrictTextToReal(EditZ->Text(), z))
        return;
    // Typing that leaves the value the same, such as 1 becoming 1.0, costs no repaint.
    if (z != shape->Z()) {
        shape->SetZ(z);
        Map->Repaint();
    }
}

void TMapSeriesEditor::SBAddClick()
{
    if (!Map)
        return;
    TDuzPolygon* shape = Map->Shapes()->Add();
    // The count is read after the shape has been added. The text is set before FillShapes runs, so
    // the new row is built with it.
    shape->SetText(QString::number(Map->Count()));
    FillShapes();
    ChartListBox1->SetItemIndex(ChartListBox1->Items()->Count() - 1);
    if (ChartListBox1->CanFocus())
        ChartListBox1->SetFocus();
    // The row was chosen by code, so the shape is loaded into the controls by a direct call.
    ChartListBox1Click();
    EnableShapeTabs();
}

void TMapSeriesEditor::SBDeleteClick()
{
    TDuzPolygon* shape = SelectedShape();
    if (!Map || !shape)
        return;
    // Both are read before the delete, because the choice of the next row depends on the list as
    // it was.
    const int row = ChartListBox1->ItemIndex();
    const int count = ChartListBox1->Items()->Count();
    // The grid lets go of the shape's vertices before they are freed.
    ChartGrid1->SetSeries(nullptr);
    // The shape's own value: in a sorted list the row is not the value index.
    Map->Delete(shape->Index());
    // Set here because ChartListBox1Click leaves this button alone when no shape is selected.
    SBDelete->SetEnabled(Map->Shapes()->Count() > 0);
    // The button was linked to the shape just deleted; the call at the end links it to the next
    // one.
    ButtonColor1->LinkProperty(nullptr, QString());
    FillShapes();
    // The selection stays near the deleted row. Of five rows, deleting row 4 selects the new last
    // row 3, and deleting row 2 keeps row 2, which now holds the shape that followed. When no
    // shape is left, -1 clears the selection.
    if (Map->Shapes()->Count() == 0)
        ChartListBox1->SetItemIndex(-1);
    else if (row == count - 1)
        ChartListBox1->SetItemIndex(ChartListBox1->Items()->Count() - 1);
    else
        ChartListBox1->SetItemIndex(row);
    ChartListBox1Click();
    EnableShapeTabs();
}

void TMapSeriesEditor::CBSortClick()
{
    // Remembered as a series and not as a row number, since both sorting and refilling move the
    // rows.
    TChartSeries* selected = ChartListBox1->SelectedSeries();
    if (CBSort->Checked()) {
        ChartListBox1->SetSorted(true);
    } else {
        ChartListBox1->SetSorted(false);
        // Turning sorting off does not restore the former order, so the list is filled again in
        // map order. InitShapeList makes a selection of its own, which the lines below replace
        // with the remembered one.
        InitShapeList();
    }
    ChartListBox1->SetSelectedSeries(selected);
    ChartListBox1Click();
}

void TMapSeriesEditor::LParentShapeClick()
{
    TDuzPolygon* shape = SelectedShape();
    if (!shape || !shape->ParentShape)
        return;
    // The parent is found by its points series, the object the rows carry, so its place in the
    // list does not matter.
    ChartListBox1->SetSelectedSeries(shape->ParentShape->Points());
    ChartListBox1Click();
}

void TMapSeriesEditor::CBLegendStyleChange()
{
    // Map is used without a test because this method is attached through bound, which has made it.
    const auto style = TMapLegendStyle(CBLegendStyle->ItemIndex());
    Map->MapLegend()->SetStyle(style);
    RGLegendSort->SetEnabled(style != lsPalette);
}

void TMapSeriesEditor::ChartTool2DragPoint(int Index)
{
    // The grid shows the points series of the selected shape, so this is the shape whose vertices
    // the preview copies. It is null when no shape is selected.
    TChartSeries* points = ChartGrid1->Series();
    // The index has to be valid in both series, as it is used to read from the preview and to
    // write to the shape.
    if (!points || Index < 0 || Index >= points->Count() || Index >= Series1->Count())
        return;
    // The update pair encloses both coordinates, so that they are handled as one change of the
    // point.
    points->BeginUpdate();
    points->SetXValue(Index, Series1->GetxValue(Index));
    points->SetYValue(Index, Series1->GetyValue(Index));
    points->EndUpdate();
}

}  // namespace duz
