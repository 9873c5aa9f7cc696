/*
 * Builds the option forms for seven chart tools and carries values between their controls and the
 * tool being edited. A constructor lays out the controls and installs the handlers before any tool
 * is known. FormShow then gets the tool through TagObject and copies its settings into the
 * controls, with CreatingForm raised where filling a control could look like user input. From then
 * on a handler writes its change straight to the tool, so there is no apply step here. Several
 * lists and radio groups hand their item index over as an enum value or a table row, so the order
 * of their captions is part of the logic.
 */
#include "chart/editors/tools/AnalysisToolEditors.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/pages/LegendPage.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/pages/TitlesPage.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/Titles.h"
#include "chart/series/Grid3D.h"
#include "chart/series/Palette3D.h"
#include "chart/series/Surface.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeTools.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// A panel under the series list that holds the form's pages.
::TPanel* analysisBody(::TForm* Form)
{
    // The bounds are taken from the form's client size, so callers set that size first. At 314
    // high, for example, the panel gets 285 below a 29 pixel strip. The alClient alignment then
    // makes it follow the form when the form is resized.
    auto* body = MakeCtl<::TPanel>(Form, Form, "PanelBody", 0, 29, Form->ClientWidth(), Form->ClientHeight() - 29);
    body->SetAlign(alClient);
    body->SetBevelOuter(::bvNone);
    return body;
}

// Shared by the region and Fibonacci editors, so that every double shown in their edit boxes is
// formatted the same way.
QString realText(double Value)
{
    return FloatToStr(Value);
}
}  // namespace

// --- transposes -----------------------------------------------------------------------------

TGridTransposeToolEdit::TGridTransposeToolEdit(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("GridTransposeToolEdit"));
    SetAlign(alClient);
    SetClientWidth(300);
    SetClientHeight(90);
    auto* label = MakeCtl<::TLabel>(this, this, "Label1", 8, 12, 100, 13, QStringLiteral("&Grid 3D Series:"));
    // The drop-down list style allows picking but not typing, so the selection is a listed entry
    // or nothing.
    CBSeries = MakeCtl<TComboFlat>(this, this, "CBSeries", 110, 8, 160, 21);
    CBSeries->SetStyle(csDropDownList);
    label->SetFocusControl(CBSeries);
    BTranspose = MakeCtl<::TButton>(this, this, "BTranspose", 110, 40, 120, 25, QStringLiteral("&Transpose now"));
    // Starts disabled because no tool or series is known yet. FormShow and the list's change
    // handler decide later whether there is something to transpose.
    BTranspose->SetEnabled(false);
    CBSeries->OnChange = [this](::TObject*) {
        if (!Editing())
            return;
        // The cast gives nullptr when nothing is selected or the object is not a 3D grid series.
        // The tool then loses its series, and the next line turns the button off to match.
        Tool->SetSeries(dynamic_cast<TCustom3DGridSeries*>(CBSeries->SelectedObject()));
        BTranspose->SetEnabled(Tool->Series() != nullptr);
    };
    BTranspose->OnClick = [this](::TObject*) {
        if (Tool)
            Tool->Transpose();
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Loads the tool and offers it the chart's 3D grid series. CreatingForm is raised around the
// filling so that the list's change handler does not write a half-filled selection back to the
// tool. Without a tool the early return leaves it raised.
void TGridTransposeToolEdit::FormShow()
{
    CreatingForm = true;
    Tool = TagObject<TGridTransposeTool>(this);
    if (!Tool)
        return;
    TSeriesToolEditor::FillSeriesOfClass(CBSeries, Tool->ParentChart(), &TCustom3DGridSeries::StaticClassInfo(), true,
                                         Tool->Series());
    // ItemIndex is -1 when no entry is selected, which keeps the button off until the user picks a
    // series.
    BTranspose->SetEnabled(CBSeries->ItemIndex() >= 0);
    CreatingForm = false;
}

TTransposeSeriesToolEdit::TTransposeSeriesToolEdit(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("TransposeSeriesToolEdit"));
    SetAlign(alClient);
    SetClientWidth(240);
    SetClientHeight(60);
    BTranspose = MakeCtl<::TButton>(this, this, "BTranspose", 8, 8, 120, 25, QStringLiteral("&Transpose now"));
    // There is no series list on this form, so the click works on whatever the tool is already set
    // to. A form without a tool ignores it.
    BTranspose->OnClick = [this](::TObject*) {
        if (Tool)
            Tool->Transpose();
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TTransposeSeriesToolEdit::FormShow()
{
    Tool = TagObject<TTransposeSeriesTool>(this);
}

// --- extra legend ---------------------------------------------------------------------------

TExtraLegendEditor::TExtraLegendEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("ExtraLegendEditor"));
}

// Embeds a complete legend page for the tool's own legend below the series list. The page is
// created on the first show that finds a tool. Later shows find ILegend set and return, otherwise
// a second page would be stacked on the first.
void TExtraLegendEditor::FormShow()
{
    TSeriesToolEditor::FormShow();
    auto* tool = TagObject<TExtraLegendTool>(this);
    if (!tool || ILegend)
        return;
    ILegend = new TFormDuzLegend(this, tool->Legend());
    ILegend->SetAlign(alClient);
    AddFormTo(ILegend, this, tool->Legend());
}

// --- surface nearest ------------------------------------------------------------------------

TSurfaceNearest::TSurfaceNearest(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("SurfaceNearest"));
    SetPosition(poScreenCenter);
    static const char* const captions[] = {"&Cell...", "&Row...", "&Column..."};
    static const char* const colourNames[] = {"ButtonColor1", "ButtonColor2", "ButtonColor3"};
    static const char* const defaultNames[] = {"CheckBox1", "CheckBox2", "CheckBox3"};
    static const char* const noneNames[] = {"CheckBox4", "CheckBox5", "CheckBox6"};
    // Maps a row number to the matching colour of the tool: 0 is the cell, 1 the row and anything
    // else the column. The captions above and the property names in FormShow use the same order,
    // so the three must change together.
    const auto setColour = [this](int Row, TColor Value) {
        switch (Row) {
        case 0:
            SurfaceTool->SetCellColor(Value);
            break;
        case 1:
            SurfaceTool->SetRowColor(Value);
            break;
        default:
            SurfaceTool->SetColumnColor(Value);
        }
    };
    for (int row = 0; row < 3; ++row) {
        // Rows are 32 pixels apart, which puts the three lines of controls at 40, 72 and 104.
        const int top = 40 + row * 32;
        Colors[row] = MakeCtl<TButtonColor>(this, this, colourNames[row], 8, top, 100, 25,
                                            QString::fromLatin1(captions[row]));
        Colors[row]->OnClick = [this, row](::TObject*) {
            // The chosen colour replaces the default.
            const bool old = std::exchange(CreatingForm, true);
            // CreatingForm is raised so that clearing the box does not count as a user's click.
            // The box's handler writes clDuzColor, which would overwrite the colour just picked.
            DefaultBoxes[row]->SetChecked(false);
            CreatingForm = old;
        };
        DefaultBoxes[row] = AddCheck(this, defaultNames[row], 120, top + 4, QStringLiteral("Default"),
                                     [this, row, setColour](bool) {
                                         setColour(row, clDuzColor);
                                         // The colour was changed through the tool and not through
                                         // the button, so the button has to be told to redraw its
                                         // sample.
                                         Colors[row]->RefreshSymbol();
                                     });
        NoneBoxes[row] = AddCheck(this, noneNames[row], 200, top + 4, QStringLiteral("None"),
                                  [row, setColour](bool) { setColour(row, clNone); });
    }
}

// Restricts the series list to surfaces, ties the three colour buttons to the tool's properties
// and sets the boxes. The buttons are linked by property name, so a renamed property of the tool
// must be renamed here too. Without a tool it stops early and CreatingForm stays raised.
void TSurfaceNearest::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    SurfaceTool = TagObject<TSurfaceNearestTool>(this);
    Label1->SetCaption(DuzMsg_GallerySurface);
    if (!SurfaceTool)
        return;
    FillSeries(CBSeries, &TSurfaceSeries::StaticClassInfo(), true, SurfaceTool->Series());
    static const char* const properties[] = {"CellColor", "RowColor", "ColumnColor"};
    for (int row = 0; row < 3; ++row)
        Colors[row]->LinkProperty(SurfaceTool, QString::fromLatin1(properties[row]));
    RefreshBoxes();
    CreatingForm = false;
}

// Derives the boxes from the tool's colours: clDuzColor ticks Default, clNone ticks None, and an
// ordinary colour leaves both clear. SurfaceTool must be set. The former CreatingForm value is put
// back at the end, not simply false, because FormShow calls this while it is still filling the
// form.
void TSurfaceNearest::RefreshBoxes()
{
    const bool old = std::exchange(CreatingForm, true);
    const TColor colours[] = {SurfaceTool->CellColor(), SurfaceTool->RowColor(), SurfaceTool->ColumnColor()};
    for (int row = 0; row < 3; ++row) {
        DefaultBoxes[row]->SetChecked(colours[row] == clDuzColor);
        NoneBoxes[row]->SetChecked(colours[row] == clNone);
    }
    CreatingForm = old;
}

// --- statistics -----------------------------------------------------------------------------

const TClassInfo* TSeriesStatsEditor::RowFunctionClass(int Row)
{
    // The position in this table is the row number, and the captions in the constructor follow the
    // same order. Row 1, for example, is the box "&Trend" and the class TTrendFunction. A row
    // outside 0 to 5 gives nullptr, as an unregistered class does.
    static const char16_t* const names[] = {u"TAverageDuzFunction", u"TTrendFunction", u"TLowDuzFunction",
                                            u"THighDuzFunction", u"TMedianDuzFunction", u"TCurveFittingFunction"};
    return Row >= 0 && Row < 6 ? FindClass(names[Row]) : nullptr;
}

// Lays out a page with six statistic rows and a read-only text page. Box, button and function of a
// row share one index, which the handlers capture by value.
TSeriesStatsEditor::TSeriesStatsEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("SeriesStatsEditor"));
    SetPosition(poScreenCenter);
    SetClientWidth(250);
    SetClientHeight(314);
    PageControl1 = AddPages(analysisBody(this), "PageControl1");
    TabStats = AddTab(PageControl1, "TabStats", "Stats");
    TabInfo = AddTab(PageControl1, "TabInfo", "Info");
    static const char* const captions[] = {"&Average", "&Trend", "&Low", "&High", "&Median", "&Curve fitting"};
    static const char* const boxNames[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"};
    static const char* const buttonNames[] = {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"};
    for (int row = 0; row < 6; ++row) {
        // Rows are 30 pixels apart, so the last one starts at 158 and its button ends at 183, just
        // above Remove All at 192.
        const int top = 8 + row * 30;
        Boxes[row] = AddCheck(TabStats, boxNames[row], 8, top + 4, QString::fromLatin1(captions[row]),
                              [this, row](bool) { BoxClicked(row); }, 120);
        Edits[row] = MakeCtl<::TButton>(this, TabStats, buttonNames[row], 136, top, 75, 25, QStringLiteral("Edit..."));
        Edits[row]->OnClick = [this, row](::TObject*) {
            // A statistic is drawn by a series of its own, so Edit opens the editor of the series
            // that owns the function. A row without a function does nothing.
            if (TDuzFunction* f = Functions[row]; f && f->ParentSeries())
                EditSeriesDialog(this, f->ParentSeries());
        };
    }
    BRemoveAll = MakeCtl<::TButton>(this, TabStats, "BRemoveAll", 8, 192, 100, 25, QStringLiteral("&Remove All"));
    BRemoveAll->OnClick = [this](::TObject*) {
        if (!StatsTool)
            return;
        // The tool drops its statistic series here, so the pointers kept in Functions can no
        // longer be relied on. RefreshStats must follow directly, as it reads them all again and
        // updates the boxes and buttons.
        StatsTool->FreeStatsSeries();
        RefreshStats();
    };
    Memo1 = MakeCtl<::TMemo>(this, TabInfo, "Memo1", 0, 0, 240, 240);
    Memo1->SetAlign(alClient);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(::ssBoth);
    ::TFont font = Memo1->Font();
    // A fixed-pitch font gives characters the same width, so text padded with spaces lines up from
    // one line to the next.
    font.Name = QStringLiteral("Courier New");
    font.Size = 8;
    Memo1->SetFont(font);
    // The text is computed when the Info page is opened, which spares the work while the user
    // stays on the first page.
    PageControl1->OnChange = [this](::TObject*) {
        if (PageControl1->ActivePage() == TabInfo)
            FillInfo();
    };
    PageControl1->SetActivePage(TabStats);
}

// StatsTool has to be set before RefreshStats, which reads the series and the existing functions
// from it.
void TSeriesStatsEditor::FormShow()
{
    TSeriesToolEditor::FormShow();
    StatsTool = TagObject<TSeriesStatsTool>(this);
    RefreshStats();
}

// The base class handles the new selection first, then both pages are rebuilt from it. The text is
// refilled here as well because the page control's handler runs on a page change only, and an open
// Info page would go on showing the former series.
void TSeriesStatsEditor::CBSeriesChange()
{
    TSeriesToolEditor::CBSeriesChange();
    RefreshStats();
    FillInfo();
}

// Rebuilds the six rows from the tool. A row is usable when there is a tool, a series and a
// registered function class, and it is ticked when the tool already has that function. With just
// Average and High present, boxes 0 and 3 are ticked, their Edit buttons are enabled and so is
// Remove All. CreatingForm is raised meanwhile so that ticking a box does not reach BoxClicked and
// create a series.
void TSeriesStatsEditor::RefreshStats()
{
    CreatingForm = true;
    bool anyButton = false;
    for (int row = 0; row < 6; ++row) {
        const TClassInfo* cls = RowFunctionClass(row);
        const bool withSeries = StatsTool && StatsTool->Series() && cls;
        Functions[row] = withSeries ? StatsTool->GetStatFunction(*cls) : nullptr;
        Boxes[row]->SetEnabled(withSeries);
        Boxes[row]->SetChecked(Functions[row] != nullptr);
        Edits[row]->SetEnabled(Boxes[row]->Checked());
        anyButton = anyButton || Edits[row]->Enabled();
    }
    BRemoveAll->SetEnabled(anyButton);
    // Without a tool the flag stays raised, since BoxClicked uses StatsTool without testing it.
    CreatingForm = StatsTool == nullptr;
}

// With no tool or no series the list stays empty, so the memo is cleared and does not keep the
// text of an earlier series.
void TSeriesStatsEditor::FillInfo()
{
    QStringList lines;
    if (StatsTool && StatsTool->Series())
        StatsTool->Statistics(lines);
    Memo1->Lines()->SetText(lines.join(QLatin1Char('\n')));
}

// Shows, hides or creates the series that draws one statistic. If the function exists, its series
// is switched active or inactive and is kept, so settings made through Edit survive clearing the
// box. Otherwise ticking the box creates a series, and clearing it has nothing to do.
void TSeriesStatsEditor::BoxClicked(int Row)
{
    TChartSeries* source = StatsTool->Series();
    const TClassInfo* cls = RowFunctionClass(Row);
    if (!source || !cls)
        return;
    const bool on = Boxes[Row]->Checked();
    Edits[Row]->SetEnabled(on);
    if (TDuzFunction* existing = StatsTool->GetStatFunction(*cls)) {
        Functions[Row] = existing;
        if (existing->ParentSeries())
            existing->ParentSeries()->SetActive(on);
    } else if (on) {
        // Out of the editor's lists before it joins the chart, so no list ever shows it.
        TChartSeries* stats = CreateNewSeries(StatsTool->Owner(), nullptr, source->ClassInfo(), nullptr);
        if (!stats)
            return;
        stats->ShowInEditor = false;
        stats->SetParentChart(StatsTool->ParentChart());
        // The source is attached before the function is created, so the series already has its
        // input when the function joins it.
        stats->SetDataSource(source);
        Functions[Row] = CreateNewDuzFunction(stats, *cls);
    }
}

// --- series region --------------------------------------------------------------------------

TSeriesRegionEditor::TSeriesRegionEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("SeriesRegionEditor"));
    SetClientWidth(269);
    SetClientHeight(244);
    PageControl1 = AddPages(analysisBody(this), "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabPattern = AddTab(PageControl1, "TabPattern", "Pattern");
    TabOrigin = AddTab(PageControl1, "TabOrigin", "Origin");
    auto* bounds = MakeCtl<::TGroupBox>(this, TabOptions, "GroupBounds", 8, 4, 236, 96, QStringLiteral("&Bounds:"));
    ELower = AddRealEdit(bounds, "ELower", 8, 18, QStringLiteral("&Lower:"), [this](double v) { Region->SetLowerBound(v); }, 60);
    EUpper = AddRealEdit(bounds, "EUpper", 8, 44, QStringLiteral("&Upper:"), [this](double v) { Region->SetUpperBound(v); }, 60);
    // The tool is updated first because EnableBounds reads the automatic setting back from it and
    // not from the box.
    CBAutoBounds = AddCheck(bounds, "CBAutoBounds", 8, 72, QStringLiteral("&Automatic"), [this](bool on) {
        Region->SetAutoBounds(on);
        EnableBounds();
    });
    auto* origin = MakeCtl<::TGroupBox>(this, TabOptions, "GroupOrigin", 8, 104, 236, 70, QStringLiteral("Origin:"));
    CBUseOrigin = AddCheck(origin, "CBUseOrigin", 8, 18, QStringLiteral("&Use origin"),
                           [this](bool on) { Region->SetUseOrigin(on); });
    EOrigin = AddRealEdit(origin, "EOrigin", 8, 40, QStringLiteral("&Origin:"), [this](double v) { Region->SetOrigin(v); }, 60);
    Transp = AddSlider(TabFormat, "TBTransp", "LTransp", 8, 8, QStringLiteral("&Transparency:"), 0, 100, 5,
                       [this](int v) { Region->SetTransparency(v); }, 90, 110);
    ButtonColor1 = MakeCtl<TButtonColor>(this, TabFormat, "ButtonColor1", 8, 44, 100, 25, QStringLiteral("&Color..."));
    CBBehind = AddCheck(TabFormat, "CBBehind", 8, 78, QStringLiteral("&Draw Behind"),
                        [this](bool on) { Region->SetDrawBehindSeries(on); });
    // The pen and brush pages need objects that belong to the tool, and Region is still null while
    // the constructor runs. They are therefore built by callbacks that must not run before
    // FormShow has set Region.
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Region->Pen(), tab); });
    OnFirstShow(TabPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Region->Brush(), tab); });
    OnFirstShow(TabOrigin, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Region->OriginPen(), tab); });
    PageControl1->SetActivePage(TabOptions);
}

// Copies the tool's settings into the controls with CreatingForm raised, so that filling them is
// not taken for editing. The border, pattern and origin pages are not touched here, as they are
// built separately from the tool's pens and brush.
void TSeriesRegionEditor::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    Region = TagObject<TSeriesRegionTool>(this);
    if (!Region)
        return;
    ELower->SetText(realText(Region->LowerBound()));
    EUpper->SetText(realText(Region->UpperBound()));
    CBAutoBounds->SetChecked(Region->AutoBounds());
    CBUseOrigin->SetChecked(Region->UseOrigin());
    EOrigin->SetText(realText(Region->Origin()));
    Transp.SetPosition(Region->Transparency());
    ButtonColor1->LinkProperty(Region, QStringLiteral("Color"));
    CBBehind->SetChecked(Region->DrawBehindSeries());
    EnableBounds();
    CreatingForm = false;
}

// The two bounds can be typed only while they are not automatic. Region must be set. It is called
// after loading and again whenever the Automatic box changes.
void TSeriesRegionEditor::EnableBounds()
{
    ELower->SetEnabled(!Region->AutoBounds());
    EUpper->SetEnabled(!Region->AutoBounds());
}

// --- legend palette -------------------------------------------------------------------------

TLegendPaletteEditor::TLegendPaletteEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("LegendPaletteEditor"));
    SetClientWidth(436);
    SetClientHeight(357);
    PageControl1 = AddPages(analysisBody(this), "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabPosition = AddTab(PageControl1, "TabPosition", "Position");
    TabSize = AddTab(PageControl1, "TabSize", "Size");
    TabPanel = AddTab(PageControl1, "TabPanel", "Panel");
    TabAxes = AddTab(PageControl1, "TabAxes", "Axes");
    TabLines = AddTab(PageControl1, "TabLines", "Lines");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabPointer = AddTab(PageControl1, "TabPointer", "Pointer");
    TabTitles = AddTab(PageControl1, "TabTitles", "Titles");
    RGAxis = AddRadios(TabOptions, "RGAxis", 8, 8, 120, 80, QStringLiteral("Axis:"), {"&Default", "Oth&er", "Bo&th"},
                       [this](int i) {
                           // An index of -1 means that no button is chosen and must not be cast.
                           // The others become TLegendPaletteAxis directly, so the captions have
                           // to stay in the order of that enum.
                           if (i >= 0)
                               Palette->SetAxis(TLegendPaletteAxis(i));
                       });
    CBTransp = AddCheck(TabOptions, "CBTransp", 140, 12, QStringLiteral("&Transparent"),
                        [this](bool on) { Palette->SetTransparent(on); });
    CBSmooth = AddCheck(TabOptions, "CBSmooth", 140, 34, QStringLiteral("Sm&ooth"), [this](bool on) { Palette->SetSmooth(on); });
    CBVertical = AddCheck(TabOptions, "CBVertical", 140, 56, QStringLiteral("&Vertical"),
                          [this](bool on) { Palette->SetVertical(on); });
    CBInverted = AddCheck(TabOptions, "CBInverted", 140, 78, QStringLiteral("&Inverted"),
                          [this](bool on) { Palette->SetInverted(on); });
    // Left and top accept negative values, while width and height further down start at 0.
    Left = AddNumberBox(TabPosition, "ECustLeft", "UDLeft", 8, 10, QStringLiteral("L&eft:"), -32000, 32000,
                        [this](int v) { Palette->SetLeft(v); }, 60, 5);
    Top = AddNumberBox(TabPosition, "ECustTop", "UDTop", 8, 38, QStringLiteral("T&op:"), -32000, 32000,
                       [this](int v) { Palette->SetTop(v); }, 60, 5);
    CBUnits = AddList(TabPosition, "CBUnits", 8, 68, QStringLiteral("&Units:"), {"Percent", "Pixels"}, [this](int i) {
        if (i < 0)
            return;
        // The index is cast to TDuzUnits, so Percent and Pixels must stand in the order of that
        // enum. LimitPosition comes second because it asks the tool for the units just set.
        Palette->SetPositionUnits(TDuzUnits(i));
        LimitPosition();
    }, 60, 90);
    Width = AddNumberBox(TabSize, "ECustWidth", "UDWidth", 8, 10, QStringLiteral("&Width:"), 0, 32000,
                         [this](int v) { Palette->SetWidth(v); }, 60);
    Height = AddNumberBox(TabSize, "ECustHeight", "UDHeight", 8, 38, QStringLiteral("&Height:"), 0, 32000,
                          [this](int v) { Palette->SetHeight(v); }, 60);
    // The remaining pages are ready-made editors for parts of the palette and of the chart inside
    // it. They are built by callbacks because Palette, and with it that chart, is unknown until
    // FormShow.
    OnFirstShow(TabPanel, [this](::TTabSheet* tab) { TFormDuzPanel::InsertAt(this, tab, Palette->Chart()); });
    OnFirstShow(TabAxes, [this](::TTabSheet* tab) {
        // The axis page is opened on the left axis of the palette's inner chart, not on an axis of
        // the chart that holds the tool.
        auto* page = new TFormDuzAxis(this, Palette->Chart()->LeftAxis());
        page->SetAlign(alClient);
        AddFormTo(page, tab, Palette->Chart()->LeftAxis());
    });
    OnFirstShow(TabLines, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Palette->Pen(), tab); });
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Palette->Border(), tab); });
    OnFirstShow(TabPointer, [this](::TTabSheet* tab) { TSeriesPointerEditor::InsertForm(Palette->Pointer(), tab); });
    OnFirstShow(TabTitles, [this](::TTabSheet* tab) {
        auto* page = new TFormDuzTitle(this, Palette->Chart()->Title(), Palette->Chart());
        page->SetAlign(alClient);
        AddFormTo(page, tab, Palette->Chart()->Title());
    });
    PageControl1->SetActivePage(TabOptions);
}

// Fills the series list with two unrelated families of series and then loads the tool's settings.
// Without a tool it returns early with CreatingForm still raised.
void TLegendPaletteEditor::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    Palette = TagObject<TLegendPaletteTool>(this);
    if (!Palette)
        return;
    // The 3D palette series and the polar grid series.
    FillSeries(CBSeries, &TCustom3DPaletteSeries::StaticClassInfo(), true, Palette->Series());
    // The polar class is looked up by name, which avoids a compile-time dependency on it. If it is
    // not registered, the list holds the palette series alone.
    if (const TClassInfo* polarGrid = FindClass(u"TPolarGridSeries"))
        FillSeries(CBSeries, polarGrid, false, Palette->Series());
    RGAxis->SetItemIndex(int(Palette->Axis()));
    CBTransp->SetChecked(Palette->Transparent());
    CBSmooth->SetChecked(Palette->Smooth());
    CBVertical->SetChecked(Palette->Vertical());
    CBInverted->SetChecked(Palette->Inverted());
    Left.SetPosition(Palette->Left());
    Top.SetPosition(Palette->Top());
    CBUnits->SetItemIndex(int(Palette->PositionUnits()));
    Width.SetPosition(Palette->Width());
    Height.SetPosition(Palette->Height());
    CreatingForm = false;
}

// Choosing percent units stops the steppers at 100, pixels give their range back; the
// position itself stays as it is until the user moves it.
void TLegendPaletteEditor::LimitPosition()
{
    const int limit = Palette && Palette->PositionUnits() == muPercent ? 100 : 32000;
    // Only the upper end moves. The lower end keeps the -32000 given in the constructor, in either
    // unit.
    for (const TNumberBox* box : {&Left, &Top})
        box->UpDown->SetMax(limit);
}

// --- Fibonacci ------------------------------------------------------------------------------

TFibonacciEditor::TFibonacciEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("FibonacciEditor"));
    SetClientWidth(276);
    SetClientHeight(269);
    ::TPanel* body = analysisBody(this);
    auto* top = MakeFlatPanel(this, body, "PanelStyle", alTop, 0, 0, 276, 32);
    CBStyle = AddList(top, "CBStyle", 8, 5, QStringLiteral("Fibonacci &style:"), {"Arcs", "Fans", "Retracement"},
                      [this](int i) {
                          // The index becomes TFibonacciStyle directly, so Arcs, Fans and
                          // Retracement must follow the order of that enum. An index of -1 is
                          // skipped.
                          if (i >= 0)
                              Fibonacci->SetDrawStyle(TFibonacciStyle(i));
                      }, 100, 120);
    PageControl1 = AddPages(body, "PageControl1");
    TabTrend = AddTab(PageControl1, "TabTrend", "Trendline");
    TabLevels = AddTab(PageControl1, "TabLevels", "Levels");
    TabLabels = AddTab(PageControl1, "TabLabels", "Labels");
    BTrendPen = MakeCtl<TButtonPen>(this, TabTrend, "BTrendPen", 8, 8, 90, 25, QStringLiteral("&Trend..."));
    auto* start = MakeCtl<::TGroupBox>(this, TabTrend, "GroupStart", 8, 40, 120, 76, QStringLiteral("Start:"));
    EXStart = AddRealEdit(start, "EXStart", 8, 18, QStringLiteral("X:"), [this](double v) { Fibonacci->SetStartX(v); }, 24);
    EYStart = AddRealEdit(start, "EYStart", 8, 44, QStringLiteral("Y:"), [this](double v) { Fibonacci->SetStartY(v); }, 24);
    auto* end = MakeCtl<::TGroupBox>(this, TabTrend, "GroupEnd", 136, 40, 120, 76, QStringLiteral("End:"));
    EXEnd = AddRealEdit(end, "EXEnd", 8, 18, QStringLiteral("X:"), [this](double v) { Fibonacci->SetEndX(v); }, 24);
    EYEnd = AddRealEdit(end, "EYEnd", 8, 44, QStringLiteral("Y:"), [this](double v) { Fibonacci->SetEndY(v); }, 24);

    Button1 = MakeCtl<::TButton>(this, TabLevels, "Button1", 8, 8, 75, 25, QStringLiteral("Add"));
    BRemoveLevel = MakeCtl<::TButton>(this, TabLevels, "BRemoveLevel", 88, 8, 75, 25, QStringLiteral("Remove"));
    Button3 = MakeCtl<::TButton>(this, TabLevels, "Button3", 168, 8, 75, 25, QStringLiteral("Reset"));
    GroupLevel = MakeCtl<::TGroupBox>(this, TabLevels, "GroupLevel", 8, 40, 240, 110, QStringLiteral("&Level:"));
    // The box starts with the empty range 0 to 0 and no callback. EnableLevels sets the real
    // maximum, and the edit's own change handler below makes the number select a level instead of
    // setting a value.
    Level = AddNumberBox(GroupLevel, "ELevel", "UDLevel", 8, 18, QString(), 0, 0, nullptr, 8);
    Level.Edit->OnChange = [this](::TObject*) {
        if (Editing())
            SelectLevel(Level.Position());
    };
    ELevelValue = MakeCtl<::TEdit>(this, GroupLevel, "ELevelValue", 8, 48, 100, 21);
    ELevelValue->OnChange = [this](::TObject*) {
        // This runs while the user types, so the text may be unfinished. Text that is no number
        // falls back to the level's present value: with 0.5 stored, an emptied box leaves 0.5 in
        // place.
        if (TFibonacciItem* level = SelectedLevel(); level && Editing())
            level->SetValue(StrToFloatDef(ELevelValue->Text().trimmed(), level->Value()));
    };
    BLevelPen = MakeCtl<TButtonPen>(this, GroupLevel, "BLevelPen", 8, 76, 90, 25, QStringLiteral("&Pen..."));
    Button1->OnClick = [this](::TObject*) {
        if (!Fibonacci)
            return;
        // The new level goes in with value 0 and is then selected for editing. EnableLevels must
        // come before SelectLevel, because it raises the stepper's maximum. With three levels the
        // count becomes 4, the maximum 3, and index 3 is selected.
        Fibonacci->Levels()->AddLevel(0);
        Fibonacci->Repaint();
        EnableLevels();
        SelectLevel(Fibonacci->Levels()->Count() - 1);
    };
    BRemoveLevel->OnClick = [this](::TObject*) {
        if (!Fibonacci || !SelectedLevel())
            return;
        // The index is read before the deletion, and the selection then stays at that place or
        // moves to the new last level. Removing index 3 of four levels selects 2. Removing the
        // only level gives -1, which SelectLevel turns into 0 with an empty value box.
        const int index = Level.Position();
        Fibonacci->Levels()->Delete(index);
        Fibonacci->Repaint();
        EnableLevels();
        SelectLevel(std::min(index, Fibonacci->Levels()->Count() - 1));
    };
    Button3->OnClick = [this](::TObject*) {
        if (!Fibonacci)
            return;
        // The number of levels may differ afterwards, so the stepper's limit is computed again
        // before the first level is selected.
        Fibonacci->CreateDefaultLevels();
        Fibonacci->Repaint();
        EnableLevels();
        SelectLevel(0);
    };

    CBLabels = AddCheck(TabLabels, "CBLabels", 8, 10, QStringLiteral("&Draw Labels"),
                        [this](bool on) { Fibonacci->SetShowLabels(on); });
    Button2 = MakeCtl<::TButton>(this, TabLabels, "Button2", 8, 36, 90, 25, QStringLiteral("&Font..."));
    Button2->OnClick = [this](::TObject*) {
        // The font is edited in place, so a repaint is needed only when the dialog reports a
        // change.
        if (Fibonacci && EditDuzFontEx(this, Fibonacci->LabelsFont()))
            Fibonacci->Repaint();
    };
    Angle = AddNumberBox(TabLabels, "EAngle", "UDAngle", 8, 70, QStringLiteral("A&ngle:"), 0, 360,
                         [this](int v) { Fibonacci->SetLabelsAngle(v); }, 60, 5);
    // With wrapping on, stepping up from 360 goes round to 0 and stepping down from 0 goes to 360.
    Angle.UpDown->SetWrap(true);
    PageControl1->SetActivePage(TabTrend);
}

// Loads the trend line, label and level settings with CreatingForm raised. EnableLevels runs
// before SelectLevel so that the stepper's range and the enabled state already fit the number of
// levels.
void TFibonacciEditor::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    Fibonacci = TagObject<TFibonacciTool>(this);
    if (!Fibonacci)
        return;
    CBStyle->SetItemIndex(int(Fibonacci->DrawStyle()));
    BTrendPen->LinkPen(Fibonacci->TrendPen());
    EXStart->SetText(realText(Fibonacci->StartX()));
    EYStart->SetText(realText(Fibonacci->StartY()));
    EXEnd->SetText(realText(Fibonacci->EndX()));
    EYEnd->SetText(realText(Fibonacci->EndY()));
    CBLabels->SetChecked(Fibonacci->ShowLabels());
    Angle.SetPosition(Fibonacci->LabelsAngle());
    EnableLevels();
    SelectLevel(0);
    CreatingForm = false;
}

// Turns the stepper's position into a level. The bounds test matters for an empty list, where the
// position is still 0 although no level exists. Callers must expect nullptr.
TFibonacciItem* TFibonacciEditor::SelectedLevel() const
{
    if (!Fibonacci)
        return nullptr;
    const int index = Level.Position();
    return index >= 0 && index < Fibonacci->Levels()->Count() ? Fibonacci->Levels()->Get(index) : nullptr;
}

// Moves the stepper and shows the value and pen of that level. Setting the position changes the
// edit, whose handler calls this method again, so CreatingForm is raised to break the circle. It
// also keeps the value box from writing back to the level. A negative index counts as 0.
void TFibonacciEditor::SelectLevel(int Index)
{
    const bool old = std::exchange(CreatingForm, true);
    Level.SetPosition(std::max(Index, 0));
    if (TFibonacciItem* level = SelectedLevel()) {
        ELevelValue->SetText(realText(level->Value()));
        BLevelPen->LinkPen(level->Pen());
    } else {
        ELevelValue->SetText(QString());
    }
    CreatingForm = old;
}

// Fits the level controls to the number of levels; Fibonacci must be set. Five levels give a
// maximum of 4, and none gives 0 rather than -1. The children are disabled along with the group,
// and Remove is listed because it lies outside it. Add and Reset stay enabled, so an empty list
// can be filled again.
void TFibonacciEditor::EnableLevels()
{
    const int count = Fibonacci->Levels()->Count();
    Level.UpDown->SetMax(std::max(count - 1, 0));
    const bool any = count > 0;
    GroupLevel->SetEnabled(any);
    for (::TControl* c : std::initializer_list<::TControl*>{Level.Edit, Level.UpDown, ELevelValue, BLevelPen, BRemoveLevel})
        c->SetEnabled(any);
}

}  // namespace duz
