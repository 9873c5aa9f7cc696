/*
 * Builds and runs the option forms of several chart tools: light, custom legend, 3D text,
 * anti-aliasing, frame, banner, magnifier, fader and link. Each constructor creates the controls
 * and their handlers before the tool is known. Showing a form runs its FormShow, which finds the
 * tool through the form's tag and copies its settings into the controls. CreatingForm is true
 * during that copy and stays true when no tool is found, so that handlers waiting for it neither
 * write back nor use a null tool. The legend, banner and link forms extend the annotation editor
 * and run its FormShow first.
 */
#include "chart/editors/tools/DecorToolEditors.h"

#include "chart/engine/Titles.h"
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/Geometry.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/DuzPanel.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/Text3DTool.h"
#include "chart/canvas/DuzPath.h"
#include "platform/sys/ScopeExit.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <memory>

namespace duz {

// --- lighting -------------------------------------------------------------------------------

TLightToolEditor::TLightToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("LightToolEditor"));
    SetCaption(QStringLiteral("RadUvudo Lighting"));
    SetPosition(poScreenCenter);
    SetAlign(alClient);
    SetClientWidth(330);
    SetClientHeight(200);
    // Only the sliders wait for the form to be filled; the check box and the lists write
    // whenever there is a tool (what the filling writes is what the tool holds).
    CBFollowMouse = AddCheck(this, "CBFollowMouse", 8, 8, QStringLiteral("&Follow mouse"), nullptr);
    CBFollowMouse->OnClick = [this](::TObject*) {
        if (Light)
            Light->SetFollowMouse(CBFollowMouse->Checked());
    };
    LeftBar = AddSlider(this, "TBLeft", nullptr, 8, 32, QStringLiteral("&Left:"), 0, 1000, 100,
                        [this](int v) { Light->SetLeft(v); }, 60);
    TopBar = AddSlider(this, "TBTop", nullptr, 8, 62, QStringLiteral("&Top:"), 0, 1000, 100,
                       [this](int v) { Light->SetTop(v); }, 60);
    FactorBar = AddSlider(this, "TBFactor", nullptr, 8, 92, QStringLiteral("F&actor:"), 0, 100, 20,
                          [this](int v) { Light->SetFactor(v); }, 60);
    FactorBar.SetPosition(10);
    CBStyle = AddList(this, "CBStyle", 8, 126, QStringLiteral("&Style:"), {"Linear", "Spotlight"}, nullptr, 60, 110);
    CBStyle->OnChange = [this](::TObject*) {
        if (Light)
            Light->SetStyle(CBStyle->ItemIndex() == 0 ? lsLinear : lsSpotLight);
    };
    CBDrawStyle = AddList(this, "CBDrawStyle", 8, 154, QStringLiteral("&Draw:"),
                          {"After Chart", "Before Chart", "After Series", "Before Series", "Before Axes"}, nullptr, 60,
                          110);
    CBDrawStyle->OnChange = [this](::TObject*) {
        if (Light && CBDrawStyle->ItemIndex() >= 0)
            Light->SetDrawStyle(TLightDrawStyle(CBDrawStyle->ItemIndex()));
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TLightToolEditor::FormShow()
{
    // When no light is found the flag stays raised, because the slider handlers use Light without
    // testing it, while the check box and the lists test it themselves.
    CreatingForm = true;
    Light = TagObject<TLightTool>(this);
    if (!Light)
        return;
    CBFollowMouse->SetChecked(Light->FollowMouse());
    if (TCustomAxisPanel* chart = Light->ParentChart()) {
        // The bars get the chart's size as their upper end before they get a position, since a
        // position beyond the old maximum of 1000 would otherwise be cut off. Without a chart the
        // maximum from the constructor stays.
        LeftBar.Bar->SetMax(chart->Width());
        TopBar.Bar->SetMax(chart->Height());
    }
    const TCustomAxisPanel* chart = Light->ParentChart();
    // A stored -1 is treated as no choice, and the bar then shows the middle of the chart: with
    // Left 0 and Width 400 it stands at 200. The light itself keeps -1, because the flag holds
    // back the slider's handler. Without a chart the stored value is passed on as it is.
    LeftBar.SetPosition(Light->Left() != -1 || !chart ? Light->Left() : chart->Left() + chart->Width() / 2);
    TopBar.SetPosition(Light->Top() != -1 || !chart ? Light->Top() : chart->Top() + chart->Height() / 2);
    FactorBar.SetPosition(Light->Factor());
    CBStyle->SetItemIndex(Light->Style() == lsSpotLight ? 1 : 0);
    CBDrawStyle->SetItemIndex(int(Light->DrawStyle()));
    CreatingForm = false;
}

// --- custom legend --------------------------------------------------------------------------

TCustomLegendToolEditor::TCustomLegendToolEditor(::TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
    // The annotation editor's constructor has already run, so its page control and its shape page
    // exist; this one renames that page, puts a panel on top of it and adds a page for the grid.
    SetName(QStringLiteral("CustomLegendToolEditor"));
    SetClientWidth(300);
    SetClientHeight(246);
    TabShape->SetCaption(QStringLiteral("Options"));
    auto* top = MakeFlatPanel(this, TabShape, "PanelOptions", alTop, 0, 0, 300, 26);
    CBDrag1 = AddCheck(top, "CBDrag1", 8, 4, QStringLiteral("Allow &Drag"), [this](bool on) { Legend->SetAllowDrag(on); });
    CBResize1 = AddCheck(top, "CBResize1", 130, 4, QStringLiteral("Allow &Resize"),
                         [this](bool on) { Legend->SetAllowResize(on); });
    TabGrid = AddTab(PageControl1, "TabGrid", "Grid");
    // Counts below 0 are refused; fixed rows and columns stay below the counts.
    const auto gridBox = [this](const char* edit, const char* upDown, int top, const char* caption, int min,
                                std::function<void(::TStringGrid*, int)> set) {
        // One builder serves six boxes; each passes only the step that changes the grid. The tool
        // may have no grid, and then nothing is set. RefreshGrid runs in either case, so after -3
        // is typed as the column count the grid stays as it was and the box goes back to the real
        // count.
        return AddNumberBox(TabGrid, edit, upDown, 8, top, QString::fromUtf8(caption), min, 10000,
                            [this, set](int v) {
                                if (::TStringGrid* grid = Legend->Grid(); grid && v >= 0) {
                                    set(grid, v);
                                    Legend->Repaint();
                                }
                                RefreshGrid();
                            }, 80);
    };
    // The fixed columns are lowered before the count, so they do not exceed it in between. Going
    // from 5 columns with 3 fixed down to 2 first sets min(3, 1) = 1 fixed column and then 2
    // columns. A count of 0 or 1 leaves no fixed column.
    ColCount = gridBox("EColCount", "UDColCount", 8, "&Col count:", -10000, [](::TStringGrid* g, int v) {
        g->SetFixedCols(std::min(g->FixedCols(), std::max(v - 1, 0)));
        g->SetColCount(v);
    });
    RowCount = gridBox("ERowCount", "UDRowCount", 36, "&Row count:", -10000, [](::TStringGrid* g, int v) {
        g->SetFixedRows(std::min(g->FixedRows(), std::max(v - 1, 0)));
        g->SetRowCount(v);
    });
    // One column is kept free of the fixed ones: with 4 columns, entering 6 gives min(6, 3) = 3,
    // and RefreshGrid then puts 3 into the box. A grid with no columns gets 0.
    FixedCols = gridBox("EFixedCols", "UDFixedCols", 64, "Fixed &cols:", 0,
                        [](::TStringGrid* g, int v) { g->SetFixedCols(std::min(v, std::max(g->ColCount() - 1, 0))); });
    FixedRows = gridBox("EFixedRows", "UDFixedRows", 92, "Fixed &rows:", 0,
                        [](::TStringGrid* g, int v) { g->SetFixedRows(std::min(v, std::max(g->RowCount() - 1, 0))); });
    GridWidth = gridBox("EGridWidth", "UDGridWidth", 120, "&Width:", 0, [](::TStringGrid* g, int v) { g->SetWidth(v); });
    GridHeight = gridBox("EGridHeight", "UDGridHeight", 148, "&Height:", 0, [](::TStringGrid* g, int v) { g->SetHeight(v); });
}

void TCustomLegendToolEditor::FormShow()
{
    TAnnotationToolEdit::FormShow();
    Legend = TagObject<TCustomLegendTool>(this);
    if (!Legend) {
        CreatingForm = true;
        return;
    }
    // The base class has filled its own pages by now and may have left the flag either way, so it
    // is set again for the two boxes here.
    CreatingForm = true;
    CBDrag1->SetChecked(Legend->AllowDrag());
    CBResize1->SetChecked(Legend->AllowResize());
    CreatingForm = false;
    RefreshGrid();
}

void TCustomLegendToolEditor::RefreshGrid()
{
    ::TStringGrid* grid = Legend ? Legend->Grid() : nullptr;
    if (!grid)
        return;
    // The earlier value is put back at the end instead of plain false, so a call made while a form
    // is being filled does not end the filling too soon. Raised, the flag keeps the box changes
    // below from calling their setters, which would come back to this method.
    const bool old = std::exchange(CreatingForm, true);
    // Only a box the grid disagrees with is rewritten: a refused count, or fixed cells
    // held below the counts.
    const auto sync = [](const TNumberBox& Box, int Value) {
        if (Box.Position() != Value)
            Box.SetPosition(Value);
    };
    sync(ColCount, grid->ColCount());
    sync(RowCount, grid->RowCount());
    sync(FixedCols, grid->FixedCols());
    sync(FixedRows, grid->FixedRows());
    sync(GridWidth, grid->Width());
    sync(GridHeight, grid->Height());
    CreatingForm = old;
}

// --- 3D text --------------------------------------------------------------------------------

QString TText3DEditor::TextOfLines(const QStringList& Lines)
{
    // The tool keeps its text as one string with a carriage return between lines, so the lines A
    // and B become A, CR, B. FormShow does the reverse when it fills the memo, and the two must
    // use the same separator.
    return Lines.join(QLatin1Char('\r'));
}

TText3DEditor::TText3DEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("Text3DEditor"));
    SetAlign(alClient);
    SetClientWidth(371);
    SetClientHeight(319);
    PageControl1 = AddPages(this, "PageControl1");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    TabFont = AddTab(PageControl1, "TabFont", "Font");
    TabPosition = AddTab(PageControl1, "TabPosition", "Position");
    TabRotation = AddTab(PageControl1, "TabRotation", "Rotation");
    TabPattern = AddTab(PageControl1, "TabPattern", "Pattern");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    auto* label = MakeCtl<::TLabel>(this, TabFormat, "LabelText", 8, 8, 60, 13, QStringLiteral("&Text:"));
    MemoText = MakeCtl<::TMemo>(this, TabFormat, "MemoText", 8, 26, 250, 120);
    label->SetFocusControl(MemoText);
    MemoText->OnChange = [this](::TObject*) {
        if (Editing())
            Tool->SetText(TextOfLines(MemoText->Lines()->ToStringList()));
    };
    Button2 = MakeCtl<::TButton>(this, TabFormat, "Button2", 266, 26, 75, 25, QStringLiteral("&Edit..."));
    // The dialog works on the memo's lines, not on the tool; here the text reaches the tool only
    // through the memo's OnChange handler above.
    Button2->OnClick = [this](::TObject*) { DuzEditStrings(this, MemoText->Lines()); };
    const auto position = [this](const char* edit, const char* upDown, int top, const char* caption,
                                 void (TPointXYZFloat::*set)(float)) {
        return AddNumberBox(TabPosition, edit, upDown, 8, top, QString::fromUtf8(caption), -32000, 32000,
                            [this, set](int v) { (Tool->Position()->*set)(float(v)); }, 60, 5);
    };
    PosLeft = position("ECustLeft", "UDLeft", 8, "&Left:", &TPointXYZFloat::SetX);
    PosTop = position("ECustTop", "UDTop", 36, "&Top:", &TPointXYZFloat::SetY);
    PosZ = position("Edit1", "UDZ", 64, "&Z:", &TPointXYZFloat::SetZ);
    const auto rotation = [this](const char* bar, const char* value, int top, const char* caption,
                                 void (TPointXYZFloat::*set)(float)) {
        TSlider slider = AddSlider(TabRotation, bar, value, 8, top, QString::fromUtf8(caption), 0, 360, 10, nullptr, 80, 180);
        // The rotations act at any time once the tool is known; filling the form writes
        // nothing back, or opening it would round a 12.5 or clamp a 370 rotation.
        ::TTrackBar* b = slider.Bar;
        ::TLabel* l = slider.Value;
        // The handler copies the two control pointers, since slider is a local that ends with this
        // call. It updates the number beside the bar even while Tool is null, which is how the
        // labels get their values when FormShow fills the form.
        b->OnChange = [this, b, l, set](::TObject*) {
            l->SetCaption(QString::number(b->Position()));
            if (Tool)
                (Tool->Rotation()->*set)(float(b->Position()));
        };
        return slider;
    };
    Rotation = rotation("TBRotation", "LRotation", 8, "&Rotation:", &TPointXYZFloat::SetX);
    Elevation = rotation("TBElevation", "LElevation", 40, "&Elevation:", &TPointXYZFloat::SetY);
    Tilt = rotation("TBTilt", "LTilt", 72, "&Tilt:", &TPointXYZFloat::SetZ);
    // The font, brush and outline editors are built when their page is first shown, and Tool is
    // read then; during construction FormShow has not set it yet.
    OnFirstShow(TabFont, [this](::TTabSheet* tab) { InsertDuzFontEditor(tab)->RefreshControls(Tool->Font()); });
    OnFirstShow(TabPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Tool->Font()->Brush(), tab); });
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Font()->OutLine(), tab); });
    PageControl1->SetActivePage(TabFormat);
    OnShow = [this](::TObject*) { FormShow(); };
}

void TText3DEditor::FormShow()
{
    CreatingForm = true;
    // Tool stays null until the last step because the rotation handlers test Tool and not
    // CreatingForm. Were it set first, placing the bars would write rounded angles back to the
    // tool.
    Tool = nullptr;
    TText3DTool* tool = TagObject<TText3DTool>(this);
    if (!tool)
        return;
    MemoText->Lines()->SetText(tool->Text().split(QLatin1Char('\r')).join(QLatin1Char('\n')));
    // The boxes hold whole numbers, so a position of 10.4 shows as 10; the tool keeps 10.4 until
    // the user changes the box.
    PosLeft.SetPosition(DuzRound(tool->Position()->X()));
    PosTop.SetPosition(DuzRound(tool->Position()->Y()));
    PosZ.SetPosition(DuzRound(tool->Position()->Z()));
    Rotation.SetPosition(DuzRound(tool->Rotation()->X()));
    Elevation.SetPosition(DuzRound(tool->Rotation()->Y()));
    Tilt.SetPosition(DuzRound(tool->Rotation()->Z()));
    Tool = tool;
    CreatingForm = false;
}

// --- anti-alias -----------------------------------------------------------------------------

TAntiAliasEditor::TAntiAliasEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("AntiAliasEditor"));
    SetAlign(alClient);
    SetClientWidth(177);
    SetClientHeight(73);
    CBAnti = AddCheck(this, "CBAnti", 8, 10, QStringLiteral("&Anti-alias"), [this](bool on) {
        if (Tool)
            Tool->SetAntiAlias(on);
        else if (Canvas)
            Canvas->SetAntiAliasState(on ? aaYes : aaNo);
    });
    CBAnti->SetChecked(true);
    BFilters = MakeCtl<::TButton>(this, this, "BFilters", 8, 36, 90, 25, QStringLiteral("&Filters..."));
    BFilters->OnClick = [this](::TObject*) { FiltersClick(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TAntiAliasEditor::FormShow()
{
    CreatingForm = true;
    Tool = TagObject<TAntiAliasTool>(this);
    // The form serves either a tool or a canvas, and the tag is tried as a canvas only when it is
    // not a tool, so at most one of the two is set. The filters belong to the tool, so their
    // button is hidden for a canvas.
    Canvas = Tool ? nullptr : TagObject<TAntiAliasCanvas>(this);
    BFilters->SetVisible(Canvas == nullptr);
    if (Tool)
        CBAnti->SetChecked(Tool->AntiAlias());
    else if (Canvas)
        CBAnti->SetChecked(Canvas->AntiAliasState() == aaYes);
    CreatingForm = !Tool && !Canvas;
}

void TAntiAliasEditor::FiltersClick()
{
    // Takes a picture of the chart with the tool switched off, lets the user edit the tool's
    // filters against it, and asks for a redraw only if the dialog was accepted. A canvas, or a
    // tool without a chart, has nothing to show and ends here.
    TCustomAxisPanel* chart = Tool ? Tool->ParentChart() : nullptr;
    if (!chart)
        return;
    const bool oldRepaint = std::exchange(chart->AutoRepaint, false);
    // The preview is the chart without the tool's effect.
    const bool wasActive = Tool->Active();
    // Switching the tool on again switches its smoothing on: the user's choice is put back.
    const bool wasSmooth = Tool->AntiAlias();
    std::unique_ptr<TBitmap> picture;
    bool ok = false;
    {
        // Put back when the outer block is left, also by an exception. It spans both the picture
        // and the dialog, so switching the tool off and on below falls within the time AutoRepaint
        // is off.
        const ScopeExit repaintBack([chart, oldRepaint] { chart->AutoRepaint = oldRepaint; });
        {
            // This inner guard runs at the end of its own block, so the tool is active again, if
            // it was, before the dialog opens. Active goes back first, because setting it may
            // change the smoothing that is compared next.
            const ScopeExit activeBack([this, wasActive, wasSmooth] {
                Tool->SetActive(wasActive);
                if (Tool->AntiAlias() != wasSmooth)
                    Tool->SetAntiAlias(wasSmooth);
            });
            Tool->SetActive(false);
            picture.reset(chart->DuzCreateBitmap());
        }
        ok = ShowFiltersEditor(this, picture.get(), Tool->Filters());
        picture.reset();
    }
    if (ok)
        Tool->Repaint();
}

// --- frame ----------------------------------------------------------------------------------

TFrameToolEditor::TFrameToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("FrameToolEditor"));
    SetAlign(alClient);
    SetClientWidth(674);
    SetClientHeight(459);
    PageControl1 = AddPages(this, "PageControl1");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    TabPaspartou = AddTab(PageControl1, "TabPaspartou", "Paspartou");
    TabColor = AddTab(PageControl1, "TabColor", "Color");
    TabFilters = AddTab(PageControl1, "TabFilters", "Filters");
    SizeBar = AddScrollSlider(TabFormat, "SBSize", "LSize", 8, 8, QStringLiteral("&Size:"), 1, 300,
                              [this](int v) { Tool->SetSize(v); }, 60, 200);
    CBStyle = AddList(TabFormat, "CBStyle", 8, 44, QStringLiteral("Styl&e:"),
                      {"Custom", "Metal", "Gold", "Silver", "Wood", "Cherry", "Modern", "Pine"}, [this](int i) {
                          // No choice leaves the tool and the button as they are. Style 0, Custom,
                          // is the one that takes its picture from a file, so Browse is enabled
                          // for it alone.
                          if (i < 0)
                              return;
                          Tool->SetStyle(i);
                          BBrowse->SetEnabled(i == 0);
                      }, 60, 110);
    BBrowse = MakeCtl<::TButton>(this, TabFormat, "BBrowse", 184, 42, 90, 25, QStringLiteral("&Browse..."));
    BBrowse->OnClick = [this](::TObject*) {
        if (!Tool)
            return;
        // An empty name, as when the user cancels, leaves the frame untouched. Otherwise the
        // picture is loaded first and the style set to Custom after it, so the closing repaint
        // sees both.
        const QString file = DuzGetPictureFileName(this);
        if (file.isEmpty())
            return;
        Tool->Frame()->LoadFromFile(file);
        Tool->SetStyle(0);
        Tool->Repaint();
    };
    CBResize = AddCheck(TabFormat, "CBResize", 8, 76, QStringLiteral("&Resize Chart"),
                        [this](bool on) { Tool->SetResizeChart(on); });
    CBResize->SetChecked(true);
    auto* pasTop = MakeFlatPanel(this, TabPaspartou, "PanelPaspartou", alTop, 0, 0, 600, 40);
    PasSizeBar = AddScrollSlider(pasTop, "SBPasSize", "LPasSize", 8, 6, QStringLiteral("&Size:"), 0, 100,
                                 [this](int v) { Tool->SetPaspartou(v); }, 60, 200);
    PagePaspartou = AddPages(TabPaspartou, "PagePaspartou");
    TabPasBorder = AddTab(PagePaspartou, "TabPasBorder", "Border");
    TabPasPattern = AddTab(PagePaspartou, "TabPasPattern", "Pattern");
    OnFirstShow(TabPasBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Pen(), tab); });
    OnFirstShow(TabPasPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Tool->Brush(), tab); });
    CBChangeColor = AddCheck(TabColor, "CBChangeColor", 8, 8, QStringLiteral("Change color"), [this](bool on) {
        // A colour filter is added only when the box is switched on and there is none yet.
        // Switching it off keeps the filter but disables it, so a red shift of 40 shows as 0 while
        // off and comes back as 40 when switched on again.
        TColorFilter* filter = ColorFilter();
        if (!filter && on)
            filter = dynamic_cast<TColorFilter*>(Tool->Frame()->Filters()->Add(TColorFilter::StaticClassInfo()));
        if (filter)
            filter->SetEnabled(on);
        Tool->Frame()->Repaint();
        Tool->Repaint();
        RefreshColor();
    });
    static const char* const shiftNames[][2] = {{"SBRed", "LRed"}, {"SBGreen", "LGreen"}, {"SBBlue", "LBlue"}};
    static const char* const shiftCaptions[] = {"&Red:", "&Green:", "&Blue:"};
    for (int i = 0; i < 3; ++i)
        Shifts[i] = AddScrollSlider(TabColor, shiftNames[i][0], shiftNames[i][1], 8, 36 + i * 32,
                                    QString::fromLatin1(shiftCaptions[i]), -255, 255, [this, i](int v) {
                                  if (TColorFilter* filter = ColorFilter()) {
                                      // The table is in the order of the bars, so bar 0 changes
                                      // Red, 1 Green and 2 Blue; i is captured by value because
                                      // the loop variable is gone when the handler runs.
                                      int* shift[] = {&filter->Red, &filter->Green, &filter->Blue};
                                      *shift[i] = v;
                                      Tool->Frame()->Repaint();
                                      Tool->Repaint();
                                  }
                              }, 60, 255);
    OnFirstShow(TabFilters, [this](::TTabSheet* tab) {
        Filters = TFiltersEditor::InsertForm(Tool->Frame(), tab);
        // The frame picture has no one to tell: the tool repaints, the colour page follows.
        Filters->Changed = [this](::TObject*) {
            Tool->Repaint();
            RefreshColor();
        };
    });
    PageControl1->SetActivePage(TabFormat);
    PagePaspartou->SetActivePage(TabPasBorder);
    PageControl1->OnChange = [this](::TObject*) { PageChanged(PageControl1); };
    OnShow = [this](::TObject*) { FormShow(); };
}

TColorFilter* TFrameToolEditor::ColorFilter() const
{
    // The first colour filter in the list wins, enabled or not; the colour page ignores a later
    // one. Without a tool or a frame picture the answer is null, as it is when the list has no
    // such filter, so callers have to test it.
    if (!Tool || !Tool->Frame())
        return nullptr;
    TFilterItems* filters = Tool->Frame()->Filters();
    for (int i = 0; i < filters->Count(); ++i)
        if (auto* filter = dynamic_cast<TColorFilter*>(filters->Item(i)))
            return filter;
    return nullptr;
}

void TFrameToolEditor::FormShow()
{
    CreatingForm = true;
    Tool = TagObject<TFrameTool>(this);
    if (!Tool)
        return;
    SizeBar.SetPosition(Tool->Size());
    CBStyle->SetItemIndex(Tool->Style());
    BBrowse->SetEnabled(Tool->Style() == 0);
    CBResize->SetChecked(Tool->ResizeChart());
    PasSizeBar.SetPosition(Tool->Paspartou());
    RefreshColor();
    CreatingForm = false;
}

void TFrameToolEditor::RefreshColor()
{
    // This runs both inside FormShow and after a change by the user, so the flag goes back to what
    // it was. Raising it matters: a disabled filter shows shifts of 0, and without the flag the
    // bar handlers would write those zeros into it, as ColorFilter also finds disabled filters.
    const bool old = std::exchange(CreatingForm, true);
    TColorFilter* filter = ColorFilter();
    const bool on = filter && filter->Enabled();
    CBChangeColor->SetChecked(on);
    // A filter switched off shows as none: unchecked, no shifts.
    const int values[] = {on ? filter->Red : 0, on ? filter->Green : 0, on ? filter->Blue : 0};
    for (int i = 0; i < 3; ++i) {
        Shifts[i].SetPosition(values[i]);
        Shifts[i].Bar->SetEnabled(on);
    }
    CreatingForm = old;
}

// --- banner ---------------------------------------------------------------------------------

TBannerEditor::TBannerEditor(::TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
    SetName(QStringLiteral("BannerEditor"));
    TabBanner = AddTab(PageControl1, "TabBanner", "Banner");
    CBScroll = AddCheck(TabBanner, "CBScroll", 8, 8, QStringLiteral("&Scroll"), [this](bool on) { Banner->SetScroll(on); });
    Delay = AddNumberBox(TabBanner, "Edit2", "UDDelay", 8, 32, QStringLiteral("Scroll &delay:"), 1, 32000,
                         [this](int v) { Banner->SetScrollDelay(v); }, 110);
    Step = AddNumberBox(TabBanner, "EStep", "UDStep", 8, 60, QStringLiteral("Scroll st&ep:"), 1, 1000,
                        [this](int v) { Banner->SetScrollStep(v); }, 110);
    CBDirection = AddList(TabBanner, "CBDirection", 8, 88, QStringLiteral("Scroll d&irection:"),
                          {"Right to Left", "Left to Right"}, [this](int i) {
                              if (i >= 0)
                                  Banner->SetScrollDirection(TScrollDirection(i));
                          }, 110, 110);
    CBBlink = AddCheck(TabBanner, "CBBlink", 8, 120, QStringLiteral("&Blink"), [this](bool on) { Banner->SetBlink(on); });
    BlinkOn = AddNumberBox(TabBanner, "Edit3", "UDBlinkOn", 8, 144, QStringLiteral("Blink de&lay on:"), 1, 32000,
                           [this](int v) { Banner->SetBlinkDelayOn(v); }, 110);
    BlinkOff = AddNumberBox(TabBanner, "Edit4", "UDBlinkOff", 8, 172, QStringLiteral("Blink delay &off:"), 1, 32000,
                            [this](int v) { Banner->SetBlinkDelayOff(v); }, 110);
}

void TBannerEditor::FormShow()
{
    // The base class fills its pages first. The flag is raised again after it, whatever state it
    // was left in, so that the banner's own controls are filled under it.
    TAnnotationToolEdit::FormShow();
    Banner = TagObject<TBannerTool>(this);
    CreatingForm = true;
    if (!Banner)
        return;
    CBScroll->SetChecked(Banner->Scroll());
    Delay.SetPosition(Banner->ScrollDelay());
    Step.SetPosition(Banner->ScrollStep());
    CBDirection->SetItemIndex(int(Banner->ScrollDirection()));
    CBBlink->SetChecked(Banner->Blink());
    BlinkOn.SetPosition(Banner->BlinkDelayOn());
    BlinkOff.SetPosition(Banner->BlinkDelayOff());
    CreatingForm = false;
    // This comes after the base class's show, so that the page chosen here replaces the one chosen
    // there.
    MoveTabFirst(TabBanner);
    PageControl1->SetActivePage(TabBanner);
    // The delayed tick still embeds the text page, but the banner's page stays in front.
    IMainTab = TabBanner;
    ActivateLater(IMainTab);
}

// --- magnify --------------------------------------------------------------------------------

TMagnifyToolEditor::TMagnifyToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("MagnifyToolEditor"));
    SetAlign(alClient);
    SetClientWidth(326);
    SetClientHeight(269);
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    CBFollow = AddCheck(TabOptions, "CBFollow", 8, 8, QStringLiteral("&Follow mouse"),
                        [this](bool on) { Tool->SetFollowMouse(on); });
    // The zoom bar sits in its own group, with its scale marked below it.
    GroupFactor = MakeCtl<::TGroupBox>(this, TabOptions, "GroupFactor", 8, 28, 290, 62, QStringLiteral("&Zoom %:"));
    TBFactor = MakeCtl<::TTrackBar>(this, GroupFactor, "TBFactor", 6, 14, 270, 26);
    TBFactor->SetMin(1);
    TBFactor->SetMax(100);
    TBFactor->SetFrequency(25);
    TBFactor->SetPosition(50);
    // This bar is made without one of the Add helpers, so its handler must test Editing itself
    // before it uses Tool.
    TBFactor->OnChange = [this](::TObject*) {
        if (Editing())
            Tool->SetPercent(TBFactor->Position());
    };
    const std::pair<const char*, int> marks[] = {{"0", 14}, {"25", 70}, {"50", 132}, {"100%", 248}};
    // The loop runs to the size of FactorMarks and reads marks by the same index, so the two must
    // keep the same length. The second number of each pair is the label's x position inside the
    // group.
    for (std::size_t i = 0; i < FactorMarks.size(); ++i)
        FactorMarks[i] = MakeCtl<::TLabel>(this, GroupFactor, "", marks[i].second, 42, 26, 13,
                                           QString::fromLatin1(marks[i].first));
    CBCircled = AddCheck(TabOptions, "CBCircled", 8, 96, QStringLiteral("C&ircled"), [this](bool on) { Tool->SetCircled(on); });
    CBDrag = AddCheck(TabOptions, "CBDrag", 8, 118, QStringLiteral("Allow &Drag"), [this](bool on) { Tool->SetAllowDrag(on); });
    CBResize = AddCheck(TabOptions, "CBResize", 8, 140, QStringLiteral("Allow &Resize"),
                        [this](bool on) { Tool->SetAllowResize(on); });
    Wheel = AddNumberBox(TabOptions, "Edit1", "UDWheel", 8, 166, QStringLiteral("Mouse &Wheel zoom:"), -100, 100,
                         [this](int v) { Tool->SetWheelZoom(v); }, 120, 1, QStringLiteral("%"));
    CBCursor = AddCursorChoice(TabOptions, "CBCursor", "SpeedButton2", 8, 196, QStringLiteral("&Cursor:"),
                               [this]() -> int { return Tool ? Tool->Cursor() : ::crDefault; },
                               [this](int v) { Tool->SetCursor(v); }, nullptr, 70);
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Pen(), tab); });
    PageControl1->SetActivePage(TabOptions);
    OnShow = [this](::TObject*) { FormShow(); };
}

void TMagnifyToolEditor::FormShow()
{
    CreatingForm = true;
    Tool = TagObject<TMagnifyTool>(this);
    if (!Tool)
        return;
    // Done once, on the first show with a tool; later shows find the editor there and only refresh
    // it. The form owns the editor, which stays hidden itself because only two of its pages are
    // wanted.
    if (!IAnnotation) {
        // The annotation editor's position and size pages, lent to this form.
        IAnnotation = new TAnnotationToolEdit(this);
        IAnnotation->SetVisible(false);
        IAnnotation->SetTag(ObjectToTag(Tool));
        // The two pages move into this form's page control while their controls and handlers
        // remain those of IAnnotation, so IAnnotation has to live as long as they are in use.
        for (::TTabSheet* tab : {IAnnotation->TabPosition, IAnnotation->TabSize})
            tab->SetPageControl(PageControl1);
        IAnnotation->CBAutoSize->SetVisible(false);
    }
    IAnnotation->RefreshControls(Tool);
    CBFollow->SetChecked(Tool->FollowMouse());
    TBFactor->SetPosition(DuzRound(Tool->Percent()));
    CBCircled->SetChecked(Tool->Circled());
    CBDrag->SetChecked(Tool->AllowDrag());
    CBResize->SetChecked(Tool->AllowResize());
    Wheel.SetPosition(Tool->WheelZoom());
    RefreshCursors();
    CreatingForm = false;
}

// --- fader ----------------------------------------------------------------------------------

TFaderEditor::TFaderEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("FaderEditor"));
    SetAlign(alClient);
    SetClientWidth(235);
    SetClientHeight(208);
    auto* label = MakeCtl<::TLabel>(this, this, "Label1", 8, 12, 50, 13, QStringLiteral("&Speed:"));
    SBSpeed = MakeCtl<::TScrollBar>(this, this, "SBSpeed", 60, 10, 120, 17);
    SBSpeed->SetMin(1);
    SBSpeed->SetMax(100);
    label->SetFocusControl(SBSpeed);
    Label2 = MakeCtl<::TLabel>(this, this, "Label2", 188, 12, 40, 13);
    SBSpeed->OnChange = [this](::TObject*) {
        if (!Editing())
            return;
        // The bar counts tenths: position 25 sets a speed of 2.5, and the range 1 to 100 covers
        // 0.1 to 10. The caption reads the speed back from the tool, so it shows what the tool
        // took.
        Tool->SetSpeed(SBSpeed->Position() * 0.1);
        Label2->SetCaption(FormatFloat(QStringLiteral("#.0"), Tool->Speed()));
    };
    ButtonColor1 = MakeCtl<TButtonColor>(this, this, "ButtonColor1", 8, 36, 90, 25, QStringLiteral("&Color..."));
    // The style group is tall enough for its two buttons one below the other.
    RGStyle = AddRadios(this, "RGStyle", 108, 28, 120, 80, QStringLiteral("Style:"), {"Fade &In", "Fade &Out"},
                        [this](int i) {
                            if (i >= 0)
                                Tool->SetStyle(TFaderStyle(i));
                        });
    Delay = AddNumberBox(this, "Edit1", "UDDelay", 8, 116, QStringLiteral("Initial &delay:"), 0, 32767,
                         [this](int v) { Tool->SetInitialDelay(v); }, 80);
    CBParent = AddCheck(this, "CBParent", 8, 146, QStringLiteral("&Parent Color"), [this](bool on) { Tool->SetParentColor(on); });
    BStart = MakeCtl<::TButton>(this, this, "BStart", 8, 176, 75, 25, QStringLiteral("&Fade"));
    BReset = MakeCtl<::TButton>(this, this, "BReset", 90, 176, 75, 25, QStringLiteral("&Reset"));
    BStart->OnClick = [this](::TObject*) { StartClick(); };
    BReset->OnClick = [this](::TObject*) {
        if (Tool && Tool->ParentChart())
            Tool->ParentChart()->Invalidate();
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TFaderEditor::FormShow()
{
    CreatingForm = true;
    TFaderTool* tool = TagObject<TFaderTool>(this);
    // The old tool gets its own handler back before Tool is replaced, since RestoreStop writes
    // through Tool. Showing the form again for the same tool leaves the hook in place.
    if (tool != Tool)
        RestoreStop();
    Tool = tool;
    if (!Tool)
        return;
    // While the form is open the end of a fade gives the buttons back, and only that; the
    // tool's own handler returns with the form's end.
    if (!FHooked) {
        // FHooked keeps a second show from saving this form's handler as the old one, which would
        // lose the tool's own.
        FHooked = true;
        FOldStop = Tool->OnStop;
        Tool->OnStop = [this](duz::TObject*) {
            BStart->SetEnabled(true);
            BReset->SetEnabled(true);
        };
    }
    // A speed of 2.5 puts the bar at 25. The caption is set separately, because the bar's handler
    // returns at once while the form is being filled.
    SBSpeed->SetPosition(DuzRound(Tool->Speed() * 10));
    Label2->SetCaption(FormatFloat(QStringLiteral("#.0"), Tool->Speed()));
    ButtonColor1->LinkProperty(Tool, QStringLiteral("Color"));
    RGStyle->SetItemIndex(int(Tool->Style()));
    Delay.SetPosition(Tool->InitialDelay());
    CBParent->SetChecked(Tool->ParentColor());
    CreatingForm = false;
}

TFaderEditor::~TFaderEditor()
{
    // The handler placed on the tool captures this form, so it has to be taken off before the form
    // is gone.
    RestoreStop();
}

void TFaderEditor::RestoreStop()
{
    // Clearing FHooked makes a second call do nothing and lets the next FormShow hook again.
    if (FHooked && Tool)
        Tool->OnStop = FOldStop;
    FHooked = false;
}

void TFaderEditor::StartClick()
{
    if (!Tool)
        return;
    // The buttons are disabled before Start, not after: if the fade ended within that call, the
    // stop handler would enable them first and a later disabling would leave them stuck.
    BStart->SetEnabled(false);
    BReset->SetEnabled(false);
    Tool->Start();
}

// --- link -----------------------------------------------------------------------------------

TLinkToolEditor::TLinkToolEditor(::TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
    SetName(QStringLiteral("LinkToolEditor"));
    TabLink = AddTab(PageControl1, "TabLink", "Link");
    // Builds a labelled edit for one property. The setter runs only while Editing allows it, so
    // filling the edits in FormShow does not write back to the link. The setter is moved into the
    // handler, which keeps it after this call has returned.
    const auto linkEdit = [this](const char* name, int top, const char* caption, std::function<void(const QString&)> set) {
        auto* label = MakeCtl<::TLabel>(this, TabLink, "", 8, top + 4, 50, 13, QString::fromUtf8(caption));
        auto* edit = MakeCtl<::TEdit>(this, TabLink, name, 60, top, 250, 21);
        label->SetFocusControl(edit);
        edit->OnChange = [this, edit, set = std::move(set)](::TObject*) {
            if (Editing())
                set(edit->Text());
        };
        return edit;
    };
    EURL = linkEdit("EURL", 8, "&URL:", [this](const QString& t) { Link->SetURL(t); });
    EHint = linkEdit("EHint", 36, "&Hint:", [this](const QString& t) { Link->SetHint(t); });
    EText = linkEdit("EText", 64, "&Text:", [this](const QString& t) { Link->SetText(t); });
    // Once the form is up (after the show has made the text page active), the link page
    // comes to the front.
    Timer2 = new ::TTimer(this);
    Timer2->SetName(QStringLiteral("Timer2"));
    Timer2->SetInterval(100);
    Timer2->OnTimer = [this](::TObject*) {
        // The timer switches itself off first, so it fires once. The page is changed in code, and
        // PageChanged is called by hand so that the page handling runs for it too.
        Timer2->SetEnabled(false);
        PageControl1->SetActivePage(TabLink);
        PageChanged(PageControl1);
    };
    Timer2->SetEnabled(true);
}

void TLinkToolEditor::FormShow()
{
    // The base class fills the annotation pages first. The flag is then raised for the three
    // edits, and it stays raised when the tag holds no link, because their setters use Link
    // without testing it.
    TAnnotationToolEdit::FormShow();
    Link = TagObject<TLinkTool>(this);
    CreatingForm = true;
    if (!Link)
        return;
    EURL->SetText(Link->URL());
    EHint->SetText(Link->Hint());
    EText->SetText(Link->Text());
    CreatingForm = false;
}

}  // namespace duz
