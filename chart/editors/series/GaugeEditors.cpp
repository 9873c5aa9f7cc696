/*
 * Builds the tabbed editor forms of the gauges as a chain of classes, numeric, linear, circular
 * and knob, each adding tabs to the one before, plus a list editor for markers. FormShow runs the
 * base version first, which takes the gauge from the form's tag, and then copies the gauge's state
 * into the controls. PageChange makes the embedded editors when their tab is opened. The chain
 * shares Filling: while it is set, Acting() is false and handlers ignore values written by code.
 * Ranges and hands each use one embedded pointer editor, replaced on selection and freed before
 * its item is deleted.
 */
#include "chart/editors/series/GaugeEditors.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/FramedBorderEditor.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzKnobGauge.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <utility>

namespace duz {

namespace {
// Halves to the even neighbour, as the values are rounded everywhere in the library.
int roundGaugeValue(double Value)
{
    return DuzRound(Value);
}

::TPanel* gaugePanel(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                     int Height)
{
    auto* panel = MakeCtl<::TPanel>(Owner, Parent, Name, Left, Top, Width, Height);
    // Without a bevel the panel shows no edge of its own and serves just to group, align, hide or
    // disable controls together.
    panel->SetBevelOuter(::bvNone);
    return panel;
}

// An up-down edit with its label; returns the up-down.
::TUpDown* labelledUpDown(::TComponent* Owner, ::TWinControl* Parent, const char* LabelName, const char* Caption,
                          int Left, int Top, int EditLeft, const char* EditName, const char* UpDownName, int Min,
                          int Max, ::TEdit*& Edit)
{
    ::TLabel* label = MakeLabelFor(Owner, Parent, LabelName, Left, Top + 4, Caption);
    ::TUpDown* ud = MakeUpDownEdit(Owner, Parent, EditName, UpDownName, EditLeft, Top, Min, Max, Edit, 50);
    // Edit is a reference that MakeUpDownEdit sets, so the link has to follow that call. The label
    // sits 4 pixels lower than the edit to line up with its text: Top 8 puts the label at 12.
    label->SetFocusControl(Edit);
    return ud;
}

::TEdit* labelledEdit(::TComponent* Owner, ::TWinControl* Parent, const char* LabelName, const char* Caption, int Left,
                      int Top, int EditLeft, const char* EditName, int Width = 80)
{
    ::TLabel* label = MakeLabelFor(Owner, Parent, LabelName, Left, Top + 4, Caption);
    auto* edit = MakeCtl<::TEdit>(Owner, Parent, EditName, EditLeft, Top, Width, 21);
    label->SetFocusControl(edit);
    return edit;
}

::TSpeedButton* smallButton(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top,
                            const char* Caption, const char* Hint = nullptr)
{
    auto* button = MakeCtl<::TSpeedButton>(Owner, Parent, Name, Left, Top, 24, 22, QString::fromLatin1(Caption));
    // Buttons made without a hint, such as the "+" ones, leave the hint settings untouched.
    if (Hint) {
        button->SetHint(QString::fromLatin1(Hint));
        button->SetShowHint(true);
    }
    return button;
}

// The hand the gauge draws: a dial draws its hands list, whose first hand is its Hand.
TSeriesPointer* drawnHand(TCustomGaugeMinMax* Gauge)
{
    if (auto* circular = dynamic_cast<TCircularGauge*>(Gauge))
        return circular->Hand();
    return Gauge->Hand();
}

// Selects Index after a removal: the same index, or the last item when the last was removed.
void selectAfterDelete(::TListBox* List, int Index)
{
    // Count is taken after the removal. Deleting item 3 of 0 to 3 leaves three items, so min(3, 2)
    // selects 2; deleting the sole item gives min(0, -1) = -1, which is no selection.
    List->SetItemIndex(std::min(Index, List->Items()->Count() - 1));
}
}  // namespace

// --- markers

TMarkersEditor::TMarkersEditor(::TComponent* AOwner) : TFormDuzTools(AOwner)
{
    // The buttons one under the other: a marker's text editor needs about 360 pixels.
    constexpr int listWidth = 86, buttonWidth = listWidth - 8;
    // The buttons are 86 - 8 = 78 pixels wide, which leaves 4 pixels free on either side when they
    // start at 4.
    PanelLeft->SetWidth(listWidth);
    BAdd->SetBounds(4, 4, buttonWidth, 25);
    BDelete->SetBounds(4, 32, buttonWidth, 25);
    BClone->SetBounds(4, 60, buttonWidth, 25);
    BMoveUp->SetBounds(4, 89, 24, 24);
    BMoveDown->SetBounds(30, 89, 24, 24);
    CBActive->SetBounds(6, 118, buttonWidth, 19);
    // Takes the same place as CBActive, so the layout works as long as at most one of the two is
    // visible.
    CBShowInEditor->SetBounds(6, 118, buttonWidth, 19);
    // The lowest control ends at 118 + 19 = 137, just inside this height.
    PanelButtons->SetHeight(140);
}

TDuzCustomTool* TMarkersEditor::CloneTool(TDuzCustomTool* Tool)
{
    auto* copy = dynamic_cast<TNumericMarker*>(CloneChartTool(Tool, nullptr));
    // With no marker list the copy is returned without a gauge or a parent; a result that is not a
    // numeric marker comes back as null.
    if (!copy || !Markers)
        return copy;
    // The copy takes the gauge and parent panel of the list it joins, and has both before
    // InternalAdd puts it there.
    copy->SetGauge(Markers->Gauge());
    if (Markers->Gauge())
        copy->InternalSetParent(Markers->Gauge()->ParentPanel());
    Markers->InternalAdd(copy);
    return copy;
}

TDuzCustomTool* TMarkersEditor::GetNewTool()
{
    // The marker comes from the list's own Add, so unlike a clone it needs no separate step to
    // join the list. Without a list the result is null.
    return Markers ? Markers->Add(QStringLiteral("Marker")) : nullptr;
}

// --- numeric gauge

TNumericGaugeEditor::TNumericGaugeEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    // The constructors of the chain run one after the other and each sets the name again, so a
    // knob editor passes through the numeric, linear and circular names before it gets its own.
    SetName(QStringLiteral("NumericGaugeEditor"));
    PageControl1 = MakeEditorPages(this, 440, 260, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    PageOptions = MakeCtl<::TPageControl>(this, TabOptions, "PageOptions", 0, 0, 432, 232);
    PageOptions->SetAlign(alClient);
    TabValue = MakeSheet(this, PageOptions, "TabValue", "Value");
    TabMarkers = MakeSheet(this, PageControl1, "TabMarkers", "Markers");
    TabFrame = MakeSheet(this, PageControl1, "TabFrame", "Frame");
    TabFace = MakeSheet(this, PageControl1, "TabFace", "Back");

    EValue = labelledEdit(this, TabValue, "LabelValue", "&Value:", 8, 8, 80, "EValue");
    SpeedButton1 = smallButton(this, TabValue, "SpeedButton1", 164, 7, "+");
    SpeedButton2 = smallButton(this, TabValue, "SpeedButton2", 190, 7, "-");
    LabelPalette = MakeLabelFor(this, TabValue, "LabelPalette", 8, 42, "&Palette:");
    // Left empty here, because the palette names are added on each FormShow.
    CBPalette = MakeListCombo(this, TabValue, "CBPalette", 80, 38, 130, {});
    LabelPalette->SetFocusControl(CBPalette);
    PanelDigitalFont = gaugePanel(this, TabValue, "PanelDigitalFont", 4, 68, 220, 64);
    RGFont = MakeCtl<::TRadioGroup>(this, PanelDigitalFont, "RGFont", 4, 0, 214, 60, QStringLiteral("Digital &font:"));
    RGFont->SetColumns(3);
    // The item order has to match the values of TDigitalFont, since the item index is cast to that
    // type and back without a table.
    for (const char* item : {"&Bar", "&Dot", "&Custom"})
        RGFont->Items()->Add(QString::fromLatin1(item));
    PageOptions->SetActivePage(TabValue);
    PageControl1->SetActivePage(TabOptions);

    EValue->OnChange = [this](::TObject*) {
        // Text that is not a number, as happens halfway through typing, falls back to the gauge's
        // present value and so changes nothing.
        if (Acting())
            Gauge->SetValue(TextToRealOr(EValue->Text(), Gauge->Value()));
    };
    // Makes the click handler for one button. The inner lambda copies Delta and this, so it stays
    // valid after the constructor has returned and step is gone.
    const auto step = [this](double Delta) {
        return [this, Delta](::TObject*) {
            // Acting() is not needed here, because filling the controls does not click a button; a
            // gauge is the sole condition.
            if (!Gauge)
                return;
            Gauge->SetValue(Gauge->Value() + Delta);
            // The edit is refreshed through ShowValue, whose Filling flag keeps the new text from
            // setting the value a second time.
            ShowValue();
            Gauge->Repaint();
        };
    };
    SpeedButton1->OnClick = step(1);
    SpeedButton2->OnClick = step(-1);
    CBPalette->OnChange = [this](::TObject*) {
        if (Acting())
            CBPaletteChange();
    };
    RGFont->OnClick = [this](::TObject*) {
        if (!Acting())
            return;
        // This editor is also the base for gauges that are not numeric, so the cast decides
        // whether there is a digital font to set.
        if (auto* numeric = dynamic_cast<TNumericGauge*>(Gauge))
            numeric->SetDigitalFont(TDigitalFont(RGFont->ItemIndex()));
    };
    PageControl1->OnChange = [this](::TObject*) { PageChange(); };
    // The inner page control reports its own tab switches, so it needs the same handler as the
    // outer one.
    PageOptions->OnChange = [this](::TObject*) { PageChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

bool TNumericGaugeEditor::Acting() const
{
    // A handler may write to the gauge when the change did not come from code filling the
    // controls, a gauge has been taken from the tag, and the form is showing.
    return !Filling && Gauge && FormShowing(this);
}

void TNumericGaugeEditor::ShowValue()
{
    // Puts the earlier flag back instead of clearing it, so the method can also be called during a
    // fill. Gauge is not tested here: callers must have one.
    const bool filling = std::exchange(Filling, true);
    EValue->SetText(FloatToStr(Gauge->Value()));
    Filling = filling;
}

void TNumericGaugeEditor::FormShow()
{
    // The tag has to be set before the form is shown. Without a gauge the controls keep their
    // state, and the handlers do nothing because Acting() stays false.
    Gauge = TagObject<TCustomGauge>(this);
    if (!Gauge)
        return;
    const bool filling = std::exchange(Filling, true);
    auto* numeric = dynamic_cast<TNumericGauge*>(Gauge);
    if (numeric)
        RGFont->SetItemIndex(int(numeric->DigitalFont()));
    // Markers and the digital font exist for numeric gauges alone. The linear editor later reads
    // the visibility of this font panel to place its own controls.
    TabMarkers->SetTabVisible(numeric != nullptr);
    PanelDigitalFont->SetVisible(numeric != nullptr);
    // Cleared first, because the form can be shown more than once and the names would pile up.
    CBPalette->Items()->Clear();
    // LCD and LED take items 0 and 1, so library palette i lands at item i + 2. CBPaletteChange
    // takes the 2 off again, and the two methods must agree on it.
    CBPalette->Items()->Add(QStringLiteral("LCD"));
    CBPalette->Items()->Add(QStringLiteral("LED"));
    for (int i = 0; i < ColorPalettes().Count(); ++i)
        CBPalette->Items()->Add(ColorPalettes().Name(i));
    Filling = filling;
    // Called after the flag is restored, since ShowValue sets and restores it itself.
    ShowValue();
    DuzTranslateControl(this);
    // The active tab may not have changed, so no switch would report it; the call fills the page
    // that is already open.
    PageChange();
}

void TNumericGaugeEditor::CBPaletteChange()
{
    // With nothing selected the index is -1, which matches none of the branches and leaves the
    // palette alone.
    const int index = CBPalette->ItemIndex();
    if (index == 0)
        Gauge->SetGaugePalette(LCDPalette);
    else if (index == 1)
        Gauge->SetGaugePalette(LEDPalette);
    else if (index >= 2) {
        // Item 4 gives library palette 2. A palette without colours is not applied, so the gauge
        // keeps the one it has.
        const TColorArray colors = ColorPalettes().GetPalette(index - 2);
        if (!colors.empty())
            Gauge->SetGaugePalette(colors);
    }
}

void TNumericGaugeEditor::PageChange()
{
    // Tabs can be switched before the form has been given a gauge.
    if (!Gauge)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // Tools doubles as the sign that the marker editor exists, so opening the tab again keeps the
    // first one.
    if (page == TabMarkers && !Tools) {
        auto* numeric = dynamic_cast<TNumericGauge*>(Gauge);
        if (!numeric)
            return;
        Tools = new TMarkersEditor(this);
        // Both fields get the same list. CloneTool and GetNewTool work through Markers, and
        // without it a new marker could not be made.
        Tools->Markers = numeric->Markers();
        Tools->Tools = numeric->Markers();
        Tools->SetAlign(alClient);
        AddFormTo(Tools, TabMarkers, Gauge);
    } else if (page == TabFrame)
        FillTabOnce(TabFrame, [this] { TFramedBorderEditor::InsertDialog(TabFrame, Gauge->Frame()); });
    else if (page == TabFace)
        FillTabOnce(TabFace, [this] {
            TFormDuzShape* face = TFormDuzShape::CreateForm(this, Gauge->Face(), TabFace);
            // The face is a single shape, so the tab for its children is hidden.
            face->TabChildren->SetTabVisible(false);
        });
}

// --- linear gauge (and every min/max gauge)

TLinearGaugeEditor::TLinearGaugeEditor(::TComponent* AOwner) : TNumericGaugeEditor(AOwner)
{
    SetName(QStringLiteral("LinearGaugeEditor"));
    // The place below the digital font panel, which ends at 68 + 64 = 132. FormShow moves this
    // panel and the check box up when that font panel is hidden.
    PanelAxisTitle = gaugePanel(this, TabValue, "PanelAxisTitle", 4, 136, 220, 28);
    EAxisTitle = labelledEdit(this, PanelAxisTitle, "LabelAxisTitle", "Axis &Title:", 4, 2, 76, "EAxisTitle", 130);
    CBUseColorPalette =
        MakeCtl<::TCheckBox>(this, TabValue, "CBUseColorPalette", 8, 170, 150, 17, QStringLiteral("Use Color Palette"));
    TabArea = MakeSheet(this, PageOptions, "TabArea", "Area");
    TabMax = MakeSheet(this, PageOptions, "TabMax", "Max. Indicator");
    TabHand = MakeSheet(this, PageOptions, "TabHand", "Hand");

    TabAxis = MakeSheet(this, PageControl1, "TabAxis", "Axis");
    PageAxis = MakeCtl<::TPageControl>(this, TabAxis, "PageAxis", 0, 0, 432, 232);
    PageAxis->SetAlign(alClient);
    TabScale = MakeSheet(this, PageAxis, "TabScale", "Scale");
    TabLabels = MakeSheet(this, PageAxis, "TabLabels", "Labels");
    TabTitle = MakeSheet(this, PageAxis, "TabTitle", "Title");
    TabAxisPen = MakeSheet(this, PageAxis, "TabAxisPen", "Axis");
    TabTicks = MakeSheet(this, PageAxis, "TabTicks", "Ticks");
    TabMinor = MakeSheet(this, PageAxis, "TabMinor", "Minor");
    TabRanges = MakeSheet(this, PageControl1, "TabRanges", "Ranges");
    // The tabs of the base editor that follow the options.
    for (::TTabSheet* sheet : {TabMarkers, TabFrame, TabFace}) {
        // A sheet that is detached and attached again goes to the end. Doing this in order leaves
        // Options, Axis, Ranges, Markers, Frame and Back.
        sheet->SetPageControl(nullptr);
        sheet->SetPageControl(PageControl1);
    }

    EMax = labelledEdit(this, TabScale, "LabelMax", "M&aximum:", 8, 8, 90, "EMax");
    EMin = labelledEdit(this, TabScale, "LabelMin", "M&inimum:", 8, 38, 90, "EMin");
    EIncr = labelledEdit(this, TabScale, "LabelIncr", "&Increment:", 8, 68, 90, "EIncr");

    auto* labelsTop = gaugePanel(this, TabLabels, "PanelLabelsTop", 0, 0, 432, 32);
    labelsTop->SetAlign(alTop);
    EFormat = labelledEdit(this, labelsTop, "LabelFormat", "&Format:", 8, 5, 70, "EFormat", 110);
    CBLabels = MakeCtl<::TCheckBox>(this, labelsTop, "CBLabels", 200, 7, 90, 17, QStringLiteral("&Visible"));
    // This panel, PanelTicks and PanelMinor stay empty here. PageChange puts an editor into each
    // when its tab is first opened, and takes a control count of 0 to mean that this is still to
    // be done, so add no controls to them here.
    PanelLabelsFont = gaugePanel(this, TabLabels, "PanelLabelsFont", 0, 32, 432, 180);
    PanelLabelsFont->SetAlign(alClient);

    auto* ticksTop = gaugePanel(this, TabTicks, "PanelTicksTop", 0, 0, 432, 32);
    ticksTop->SetAlign(alTop);
    UDTicks = labelledUpDown(this, ticksTop, "LabelTicks", "&Count:", 8, 5, 60, "ETicks", "UDTicks", 0, 1000, ETicks);
    UDTicksDist = labelledUpDown(this, ticksTop, "LabelTicksDist", "&Length:", 140, 5, 200, "ETicksDist",
                                 "UDTicksDist", -1000, 1000, ETicksDist);
    PanelTicks = gaugePanel(this, TabTicks, "PanelTicks", 0, 32, 432, 180);
    PanelTicks->SetAlign(alClient);

    auto* minorTop = gaugePanel(this, TabMinor, "PanelMinorTop", 0, 0, 432, 32);
    minorTop->SetAlign(alTop);
    UDMinorCount = labelledUpDown(this, minorTop, "LabelMinor", "&Count:", 8, 5, 60, "EMinor", "UDMinorCount", 0,
                                  1000, EMinor);
    UDMinorSize = labelledUpDown(this, minorTop, "LabelMinLength", "&Length:", 140, 5, 200, "EMinLength",
                                 "UDMinorSize", 0, 1000, EMinLength);
    PanelMinor = gaugePanel(this, TabMinor, "PanelMinor", 0, 32, 432, 180);
    PanelMinor->SetAlign(alClient);

    auto* rangesLeft = gaugePanel(this, TabRanges, "PanelRangesLeft", 0, 0, 64, 232);
    rangesLeft->SetAlign(alLeft);
    LBRanges = MakeCtl<::TListBox>(this, rangesLeft, "LBRanges", 4, 4, 56, 170);
    SBAddRange = smallButton(this, rangesLeft, "SBAddRange", 4, 178, "+");
    BDeleteRange = smallButton(this, rangesLeft, "BDeleteRange", 34, 178, "-", "Delete");
    PanelRangeValues = gaugePanel(this, TabRanges, "PanelRangeValues", 64, 0, 368, 60);
    PanelRangeValues->SetAlign(alTop);
    UDStartRange = labelledUpDown(this, PanelRangeValues, "LabelStartRange", "St&art value:", 4, 4, 84, "EStartRange",
                                  "UDStartRange", -32000, 32000, EStartRange);
    UDEndRange = labelledUpDown(this, PanelRangeValues, "LabelEndRange", "&End value:", 160, 4, 236, "EEndRange",
                                "UDEndRange", -32000, 32000, EEndRange);
    UDRangePos = labelledUpDown(this, PanelRangeValues, "LabelRangePos", "&Position:", 4, 32, 84, "ERangePos",
                                "UDRangePos", -32000, 32000, ERangePos);
    CBSpiralled = MakeCtl<::TCheckBox>(this, PanelRangeValues, "CBSpiralled", 160, 36, 100, 17,
                                       QStringLiteral("&Spiralled"));
    PanelRange = gaugePanel(this, TabRanges, "PanelRange", 64, 60, 368, 170);
    PanelRange->SetAlign(alClient);
    PageAxis->SetActivePage(TabScale);

    // Wraps an edit of the gauge: apply runs for a user's change and is handed the gauge already
    // cast, so the lambdas below need no null test.
    const auto acting = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (Acting() && MinMax())
                apply(MinMax());
        };
    };
    // Like acting, but for settings kept on the axis, which a gauge may lack. The change goes to
    // the axis and not through the gauge, so the gauge is told to repaint afterwards.
    const auto onAxis = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Acting() || !MinMax() || !MinMax()->Axis())
                return;
            apply(MinMax()->Axis());
            Gauge->Repaint();
        };
    };
    // Returns false for text that is not a complete number, such as an empty edit or a lone minus
    // sign. Callers then skip the setter, so the gauge keeps its last valid value during typing.
    const auto number = [](::TEdit* Edit, double& Value) { return TryStrToFloat(Edit->Text().trimmed(), Value); };
    EAxisTitle->OnChange = [this](::TObject*) {
        // The title belongs to the horizontal axis, and without that axis the typed text goes
        // nowhere.
        if (Acting() && Gauge->GetHorizAxis())
            Gauge->GetHorizAxis()->Title()->SetCaption(EAxisTitle->Text());
    };
    CBUseColorPalette->OnClick = [this](::TObject*) {
        if (auto* linear = dynamic_cast<TLinearGauge*>(Gauge); linear && Acting())
            linear->SetUseValueColorPalette(CBUseColorPalette->Checked());
    };
    EMax->OnChange = acting([this, number](TCustomGaugeMinMax* G) {
        if (double v = 0; number(EMax, v))
            G->SetMaximum(v);
    });
    EMin->OnChange = acting([this, number](TCustomGaugeMinMax* G) {
        if (double v = 0; number(EMin, v))
            G->SetMinimum(v);
    });
    EIncr->OnChange = onAxis([this, number](TChartAxis* A) {
        if (double v = 0; number(EIncr, v))
            A->SetIncrement(v);
    });
    EFormat->OnChange = acting([this](TCustomGaugeMinMax* G) { G->SetValueFormat(EFormat->Text()); });
    CBLabels->OnClick = onAxis([this](TChartAxis* A) { A->SetLabels(CBLabels->Checked()); });
    ETicks->OnChange = acting([this](TCustomGaugeMinMax* G) { G->Ticks()->SetVertSize(UDTicks->Position()); });
    ETicksDist->OnChange = acting([this](TCustomGaugeMinMax* G) { G->SetMinorTickDistance(UDTicksDist->Position()); });
    // The count is assigned directly, with no setter call, so the display relies on the repaint in
    // onAxis.
    EMinor->OnChange = onAxis([this](TChartAxis* A) { A->MinorTickCount = UDMinorCount->Position(); });
    EMinLength->OnChange =
        acting([this](TCustomGaugeMinMax* G) { G->MinorTicks()->SetVertSize(UDMinorSize->Position()); });

    // Looks up the selected range when the event fires, not when the handler is made, so one
    // handler serves whichever range is selected. The index is checked against the gauge's ranges,
    // and -1 for no selection is turned away.
    const auto onRange = [this](auto apply) {
        return [this, apply](::TObject*) {
            const int index = LBRanges->ItemIndex();
            if (Acting() && MinMax() && index >= 0 && index < MinMax()->Ranges()->Count())
                apply(MinMax()->Ranges()->Items(index));
        };
    };
    // Reads the edit's text and not the up-down, so a typed 2.7 reaches the range as 2.7 although
    // the up-down holds whole numbers.
    EStartRange->OnChange = onRange([this, number](TGaugeRange* R) {
        if (double v = 0; number(EStartRange, v))
            R->SetStartValue(v);
    });
    EEndRange->OnChange = onRange([this, number](TGaugeRange* R) {
        if (double v = 0; number(EEndRange, v))
            R->SetEndValue(v);
    });
    CBSpiralled->OnClick = onRange([this](TGaugeRange* R) { R->Format()->SetSpiralled(CBSpiralled->Checked()); });
    ERangePos->OnChange = onRange([this](TGaugeRange* R) { R->Format()->SetPosition(UDRangePos->Position()); });
    LBRanges->OnClick = [this](::TObject*) { LBRangesClick(); };
    SBAddRange->OnClick = [this](::TObject*) { SBAddRangeClick(); };
    BDeleteRange->OnClick = [this](::TObject*) { BDeleteRangeClick(); };
    // A third page control with its own switches, sent to the same PageChange, which works out
    // from the active tabs what to fill.
    PageAxis->OnChange = [this](::TObject*) { PageChange(); };
}

TLinearGaugeEditor::~TLinearGaugeEditor() = default;

TCustomGaugeMinMax* TLinearGaugeEditor::MinMax() const
{
    // Null when there is no gauge or when it has no minimum and maximum, so callers test the
    // result before use.
    return dynamic_cast<TCustomGaugeMinMax*>(Gauge);
}

void TLinearGaugeEditor::FormShow()
{
    // Has to come first: it sets Gauge, which MinMax() reads.
    TNumericGaugeEditor::FormShow();
    TCustomGaugeMinMax* gauge = MinMax();
    if (!gauge)
        return;
    const bool filling = std::exchange(Filling, true);
    EMax->SetText(FloatToStr(gauge->Maximum()));
    EMin->SetText(FloatToStr(gauge->Minimum()));
    EFormat->SetText(gauge->ValueFormat());
    // A gauge without an axis leaves the increment, label, title and minor count controls as they
    // were.
    if (TChartAxis* axis = gauge->Axis()) {
        EIncr->SetText(FloatToStr(axis->Increment()));
        CBLabels->SetChecked(axis->Labels());
        if (!IAxisEditor) {
            // The axis editor's title pages, shown in this form's Title tab.
            IAxisEditor = new TFormDuzAxis(this, axis);
            // Just the title pages move into this form's tab; the axis form that made them is
            // never shown itself. It still holds their handlers, so it is kept in IAxisEditor,
            // owned by this form, and is not made again on later shows.
            IAxisEditor->PageTitle->SetParent(TabTitle);
            IAxisEditor->PageAxis->SetActivePage(IAxisEditor->TabTitle);
            // Called directly so that the title page is filled for the tab chosen in the line
            // above.
            IAxisEditor->PageAxisChange();
            DuzTranslateControl(IAxisEditor);
        }
        UDMinorCount->SetPosition(axis->MinorTickCount);
    }
    UDMinorSize->SetPosition(gauge->MinorTicks()->VertSize());
    UDTicks->SetPosition(gauge->Ticks()->VertSize());
    UDTicksDist->SetPosition(gauge->MinorTickDistance());
    // The list mirrors the gauge's ranges by position: item i stands for range i, and the handlers
    // use the item index as the range index.
    LBRanges->Items()->Clear();
    for (int i = 0; i < gauge->Ranges()->Count(); ++i)
        LBRanges->Items()->Add(QString::number(i));
    auto* linear = dynamic_cast<TLinearGauge*>(gauge);
    if (linear && gauge->GetHorizAxis())
        EAxisTitle->SetText(gauge->GetHorizAxis()->Title()->Caption());
    else {
        // Reached for gauges that are not linear and also for a linear gauge without a horizontal
        // axis.
        TabArea->SetTabVisible(false);
        TabMax->SetTabVisible(false);
    }
    CBUseColorPalette->SetVisible(linear != nullptr);
    // Without the digital font the title and the palette box move up into its place.
    const int top = PanelDigitalFont->Visible() ? 136 : 68;
    // With the digital font visible the title panel goes to 136 and the check box to 170, as in
    // the constructor; without it they go to 68 and 102.
    PanelAxisTitle->SetTop(top);
    CBUseColorPalette->SetTop(top + 34);
    if (linear)
        CBUseColorPalette->SetChecked(linear->UseValueColorPalette());
    // Restored before the first range is selected, because LBRangesClick handles the flag on its
    // own.
    Filling = filling;
    if (gauge->Ranges()->Count() > 0) {
        // The selection is followed by a direct call to the click method, which creates the
        // range's pointer editor and fills the value controls.
        LBRanges->SetItemIndex(0);
        LBRangesClick();
    } else
        PanelRangeValues->SetEnabled(IRangeEditor != nullptr);
}

void TLinearGaugeEditor::PageChange()
{
    // The base version fills Markers, Frame and Back; what follows deals with the tabs added by
    // this class.
    TNumericGaugeEditor::PageChange();
    TCustomGaugeMinMax* gauge = MinMax();
    if (!gauge)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    ::TTabSheet* option = PageOptions->ActivePage();
    TChartAxis* axis = gauge->Axis();
    // The outer page is tested before the inner one, because an inner page control keeps its
    // active tab while its outer page is hidden and would otherwise be filled too early.
    if (page == TabOptions) {
        auto* linear = dynamic_cast<TLinearGauge*>(gauge);
        if (option == TabArea && linear)
            FillTabOnce(TabArea, [&] {
                // The lambda holds linear by reference, as the others here hold gauge and axis, so
                // it must run before PageChange returns and must not be stored.
                TFormDuzShape* area = TFormDuzShape::CreateForm(this, linear->ValueArea(), TabArea);
                area->TabChildren->SetTabVisible(false);
            });
        else if (option == TabMax && linear)
            FillTabOnce(TabMax, [&] { TSeriesPointerEditor::InsertForm(linear->MaxValueIndicator(), TabMax); });
        else if (option == TabHand)
            FillTabOnce(TabHand, [&] { TSeriesPointerEditor::InsertForm(drawnHand(gauge), TabHand); });
    } else if (page == TabAxis) {
        ::TTabSheet* sub = PageAxis->ActivePage();
        // The Labels, Ticks and Minor tabs already hold a top panel with controls, so the test for
        // a first visit looks at the empty panel below it and not at the tab.
        if (sub == TabLabels && axis && PanelLabelsFont->ControlCount() == 0)
            InsertDuzFontEditor(PanelLabelsFont)->RefreshControls(axis->LabelsFont());
        else if (sub == TabAxisPen && axis)
            FillTabOnce(TabAxisPen, [&] { TPenDialog::InsertForm(axis->AxisPen(), TabAxisPen); });
        else if (sub == TabTicks && PanelTicks->ControlCount() == 0)
            TSeriesPointerEditor::InsertForm(gauge->Ticks(), PanelTicks);
        else if (sub == TabMinor && PanelMinor->ControlCount() == 0)
            TSeriesPointerEditor::InsertForm(gauge->MinorTicks(), PanelMinor);
    }
}

// Replaces the embedded editor by one for Pointer and reopens the page the user had open, so going
// through ranges or hands does not jump back to the first page. Editor and KeptPage are the
// caller's fields, passed by reference and updated here.
TSeriesPointerEditor* TLinearGaugeEditor::SwapPointerEditor(TSeriesPointerEditor*& Editor, int& KeptPage,
                                                             TSeriesPointer* Pointer, ::TPanel* Panel)
{
    FreePointerEditor(Editor, KeptPage);
    Editor = TSeriesPointerEditor::InsertForm(Pointer, Panel);
    // The kept index is used only if the new editor has such a page: a kept 4 with three pages
    // leaves the editor on its default page.
    if (Editor && KeptPage >= 0 && KeptPage < Editor->PageControl1->PageCount()) {
        Editor->PageControl1->SetActivePageIndex(KeptPage);
        // Fills the reopened page without relying on a change event.
        Editor->PageChange();
    }
    return Editor;
}

void TLinearGaugeEditor::FreePointerEditor(TSeriesPointerEditor*& Editor, int& KeptPage)
{
    if (!Editor)
        return;
    // The page has to be read while the editor still exists. With no editor the method returns
    // earlier, and KeptPage holds its last value.
    KeptPage = Editor->PageControl1->ActivePageIndex();
    delete Editor;
    // Clears the caller's field, which the selection methods test to decide whether the value
    // panel is enabled.
    Editor = nullptr;
}

void TLinearGaugeEditor::LBRangesClick()
{
    TCustomGaugeMinMax* gauge = MinMax();
    const int index = LBRanges->ItemIndex();
    // With no valid selection no new editor is made, and just the buttons and the panel below are
    // brought up to date.
    if (gauge && index >= 0 && index < gauge->Ranges()->Count()) {
        TGaugeRange* range = gauge->Ranges()->Items(index);
        // The new editor works on the range's format directly, while the start, end, position and
        // spiral controls above it are filled by the lines that follow.
        SwapPointerEditor(IRangeEditor, KeptRangePage, range->Format(), PanelRange);
        // The values shown are rounded, so the flag matters: a start of 2.7 is shown as 3, and
        // without the flag that 3 would be written into the range just by selecting it.
        const bool filling = std::exchange(Filling, true);
        UDStartRange->SetPosition(roundGaugeValue(range->StartValue()));
        // Written after the position, so the edit ends up with the rounded value whatever text the
        // up-down has put there.
        EStartRange->SetText(QString::number(roundGaugeValue(range->StartValue())));
        UDEndRange->SetPosition(roundGaugeValue(range->EndValue()));
        EEndRange->SetText(QString::number(roundGaugeValue(range->EndValue())));
        CBSpiralled->SetChecked(range->Format()->Spiralled());
        UDRangePos->SetPosition(range->Format()->Position());
        Filling = filling;
    }
    // The green and red lines (ranges 0 and 1) stay.
    BDeleteRange->SetEnabled(index > 1);
    // Without an editor there is no range to edit, as after the last selectable one is gone.
    PanelRangeValues->SetEnabled(IRangeEditor != nullptr);
}

void TLinearGaugeEditor::SBAddRangeClick()
{
    TCustomGaugeMinMax* gauge = MinMax();
    if (!gauge)
        return;
    gauge->Ranges()->Add(0, 0, TColor(0x00FFFF));
    // The count already includes the new range, so its index is the count less one: with two
    // ranges before, the new item reads 2.
    LBRanges->Items()->Add(QString::number(gauge->Ranges()->Count() - 1));
    LBRanges->SetItemIndex(LBRanges->Items()->Count() - 1);
    // Selecting in code is followed by the click method, so the new range gets its editor and its
    // values at once.
    LBRangesClick();
}

void TLinearGaugeEditor::BDeleteRangeClick()
{
    TCustomGaugeMinMax* gauge = MinMax();
    const int index = LBRanges->ItemIndex();
    // The button can be pressed with nothing selected or with an index the gauge does not have.
    if (!gauge || index < 0 || index >= gauge->Ranges()->Count())
        return;
    // The editor goes before its range; the page it had open is kept for the next one.
    FreePointerEditor(IRangeEditor, KeptRangePage);
    gauge->Ranges()->Delete(index);
    // Gauge and list lose the same position, which keeps item indexes equal to range indexes for
    // the next lookup.
    LBRanges->Items()->Delete(index);
    selectAfterDelete(LBRanges, index);
    // Builds the editor for the range now selected, on the page kept above, and sets the delete
    // button again.
    LBRangesClick();
}

// --- circular gauge

TCircularGaugeEditor::TCircularGaugeEditor(::TComponent* AOwner) : TLinearGaugeEditor(AOwner)
{
    SetName(QStringLiteral("CircularGaugeEditor"));
    // Starts at 226, to the right of the title and font panels, which end at 4 + 220 = 224.
    PanelCircular = gaugePanel(this, TabValue, "PanelCircular", 226, 0, 200, 200);
    UDRotAngle = labelledUpDown(this, PanelCircular, "LabelRotation", "Rotation:", 4, 4, 90, "Edit4", "UDRotAngle", 0,
                                360, Edit4);
    UDTotalAngle = labelledUpDown(this, PanelCircular, "LabelTotalAngle", "&Total Angle:", 4, 32, 90, "ETotalAngle",
                                  "UDTotalAngle", 0, 360, ETotalAngle);
    CBCircled = MakeCtl<::TCheckBox>(this, PanelCircular, "CBCircled", 4, 62, 150, 17, QStringLiteral("Circled"));
    CBRotateLabels =
        MakeCtl<::TCheckBox>(this, PanelCircular, "CBRotateLabels", 4, 84, 150, 17, QStringLiteral("&Rotate Labels"));
    CBLabelsInside =
        MakeCtl<::TCheckBox>(this, PanelCircular, "CBLabelsInside", 4, 106, 150, 17, QStringLiteral("Labels &Inside"));
    // Lies inside PanelCircular, so it disappears along with it; FormShow shows it for clocks
    // alone.
    PanelClock = gaugePanel(this, PanelCircular, "PanelClock", 0, 128, 200, 60);
    auto* clockLabel = MakeLabelFor(this, PanelClock, "LabelClockStyle", 4, 6, "&Style:");
    // The item order has to follow TClockGaugeStyle, because the index is cast to it and back.
    ComboClock = MakeListCombo(this, PanelClock, "ComboClock", 60, 2, 100, {"Decimal", "Roman"});
    clockLabel->SetFocusControl(ComboClock);
    CBSnap = MakeCtl<::TCheckBox>(this, PanelClock, "CBSnap", 4, 32, 150, 17, QStringLiteral("Snap to Seconds"));

    TabCenter = MakeSheet(this, PageOptions, "TabCenter", "Center");
    TabEndPoint = MakeSheet(this, PageOptions, "TabEndPoint", "End Point");
    TabFace2 = MakeSheet(this, PageOptions, "TabFace2", "Face");
    TabCircularFrame = MakeSheet(this, PageOptions, "TabCircularFrame", "Circular Frame");
    UDDisplayRotationAngle =
        labelledUpDown(this, TabCircularFrame, "LabelDisplayRotation", "Display &rotation angle:", 8, 8, 170,
                       "EDisplayRotationAngle", "UDDisplayRotationAngle", -360, 360, EDisplayRotationAngle);
    UDDisplayTotalAngle =
        labelledUpDown(this, TabCircularFrame, "LabelDisplayTotal", "Display &total angle:", 8, 38, 170,
                       "EDisplayTotalAngle", "UDDisplayTotalAngle", -360, 360, EDisplayTotalAngle);

    TabHands = MakeSheet(this, PageControl1, "TabHands", "Hands");
    // The Hands sheet was added last, so the four that belong behind it are moved to the end in
    // turn. The order becomes Options, Axis, Hands, Ranges, Markers, Frame and Back.
    for (::TTabSheet* sheet : {TabRanges, TabMarkers, TabFrame, TabFace}) {
        sheet->SetPageControl(nullptr);
        sheet->SetPageControl(PageControl1);
    }
    auto* handsLeft = gaugePanel(this, TabHands, "PanelHandsLeft", 0, 0, 64, 232);
    handsLeft->SetAlign(alLeft);
    LBHands = MakeCtl<::TListBox>(this, handsLeft, "LBHands", 4, 4, 56, 170);
    BAddHand = smallButton(this, handsLeft, "BAddHand", 4, 178, "+");
    BDeleteHand = smallButton(this, handsLeft, "BDeleteHand", 34, 178, "-", "Delete");
    PanelHandValues = gaugePanel(this, TabHands, "PanelHandValues", 64, 0, 368, 60);
    PanelHandValues->SetAlign(alTop);
    EHandValue = labelledEdit(this, PanelHandValues, "LabelHandValue", "&Value:", 4, 4, 64, "EHandValue", 70);
    CBHandStyle = MakeListCombo(this, PanelHandValues, "CBHandStyle", 150, 4, 90, {"Hand", "Needle", "Arrow"});
    UDHandDistance = labelledUpDown(this, PanelHandValues, "LabelHandDistance", "&Distance:", 4, 32, 64,
                                    "EHandDistance", "UDHandDistance", -32000, 32000, EHandDistance);
    UDHandOffset = labelledUpDown(this, PanelHandValues, "LabelHandOffset", "&Offset:", 150, 32, 210, "EHandOffset",
                                  "UDHandOffset", -32000, 32000, EHandOffset);
    PanelHands = gaugePanel(this, TabHands, "PanelHands", 64, 60, 368, 170);
    PanelHands->SetAlign(alClient);
    PageOptions->SetActivePage(TabValue);

    // Same pattern as acting in the linear editor, with the cast to a circular gauge.
    const auto circular = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (Acting() && Circular())
                apply(Circular());
        };
    };
    Edit4->OnChange = circular([this](TCircularGauge* G) { G->SetRotationAngle(UDRotAngle->Position()); });
    ETotalAngle->OnChange = circular([this](TCircularGauge* G) { G->SetTotalAngle(UDTotalAngle->Position()); });
    CBCircled->OnClick = circular([this](TCircularGauge* G) { G->SetCircled(CBCircled->Checked()); });
    CBRotateLabels->OnClick = circular([this](TCircularGauge* G) { G->SetRotateLabels(CBRotateLabels->Checked()); });
    CBLabelsInside->OnClick = circular([this](TCircularGauge* G) { G->SetLabelsInside(CBLabelsInside->Checked()); });
    EDisplayRotationAngle->OnChange =
        circular([this](TCircularGauge* G) { G->SetDisplayRotationAngle(UDDisplayRotationAngle->Position()); });
    EDisplayTotalAngle->OnChange =
        circular([this](TCircularGauge* G) { G->SetDisplayTotalAngle(UDDisplayTotalAngle->Position()); });
    ComboClock->OnChange = circular([this](TCircularGauge* G) {
        if (auto* clock = dynamic_cast<TClockGauge*>(G))
            clock->SetStyle(TClockGaugeStyle(ComboClock->ItemIndex()));
    });
    CBSnap->OnClick = circular([this](TCircularGauge* G) {
        if (auto* clock = dynamic_cast<TClockGauge*>(G))
            clock->SetSnapToSeconds(CBSnap->Checked());
    });

    // Passes the index along with the hand, because the first hand needs extra treatment when its
    // value changes.
    const auto onHand = [this](auto apply) {
        return [this, apply](::TObject*) {
            const int index = LBHands->ItemIndex();
            if (Acting() && Circular() && index >= 0 && index < Circular()->Hands()->Count())
                apply(index, Circular()->Hands()->Items(index)->Format());
        };
    };
    EHandValue->OnChange = onHand([this](int Index, TGaugeHand* H) {
        // Text that is not a number gives back the hand's own value, so half-typed input leaves
        // the hand where it is.
        const double value = TextToRealOr(EHandValue->Text(), H->Value());
        H->SetValue(value);
        // Hand 0 shows the gauge's value, so both are set together; the other hands have values of
        // their own.
        if (Index == 0)
            Gauge->SetValue(value);
    });
    EHandDistance->OnChange = onHand([this](int, TGaugeHand* H) { H->SetDistance(UDHandDistance->Position()); });
    EHandOffset->OnChange = onHand([this](int, TGaugeHand* H) { H->SetOffset(UDHandOffset->Position()); });
    CBHandStyle->OnChange = onHand([this](int, TGaugeHand* H) {
        const int item = CBHandStyle->ItemIndex();
        // Items 0, 1 and 2 stand for rectangle, triangle and arrow. LBHandsClick holds the reverse
        // mapping, and the two have to be changed together.
        H->SetStyle(item == 0 ? psRectangle : item == 1 ? psTriangle : psArrow);
    });
    LBHands->OnClick = [this](::TObject*) { LBHandsClick(); };
    BAddHand->OnClick = [this](::TObject*) { BAddHandClick(); };
    BDeleteHand->OnClick = [this](::TObject*) { BDeleteHandClick(); };
}

TCircularGauge* TCircularGaugeEditor::Circular() const
{
    return dynamic_cast<TCircularGauge*>(Gauge);
}

void TCircularGaugeEditor::FormShow()
{
    TLinearGaugeEditor::FormShow();
    TCircularGauge* gauge = Circular();
    // For a gauge that is not circular the panel is hidden and the form works as the linear
    // editor.
    PanelCircular->SetVisible(gauge != nullptr);
    if (!gauge)
        return;
    const bool filling = std::exchange(Filling, true);
    // The up-downs hold whole numbers, so an angle of 90.4 is shown as 90. Filling keeps that
    // rounded figure from being written back to the gauge.
    UDTotalAngle->SetPosition(roundGaugeValue(gauge->TotalAngle()));
    UDRotAngle->SetPosition(roundGaugeValue(gauge->RotationAngle()));
    CBCircled->SetChecked(gauge->Circled());
    CBRotateLabels->SetChecked(gauge->RotateLabels());
    CBLabelsInside->SetChecked(gauge->LabelsInside());
    UDDisplayRotationAngle->SetPosition(gauge->DisplayRotationAngle());
    UDDisplayTotalAngle->SetPosition(gauge->DisplayTotalAngle());
    LBHands->Items()->Clear();
    for (int i = 0; i < gauge->Hands()->Count(); ++i)
        LBHands->Items()->Add(QString::number(i));
    auto* clock = dynamic_cast<TClockGauge*>(gauge);
    PanelClock->SetVisible(clock != nullptr);
    if (clock) {
        ComboClock->SetItemIndex(int(clock->Style()));
        CBSnap->SetChecked(clock->SnapToSeconds());
        // This panel belongs to the linear editor and was placed by its FormShow, so it is hidden
        // after that call.
        PanelAxisTitle->SetVisible(false);
    }
    Filling = filling;
    if (gauge->Hands()->Count() > 0) {
        // Runs after the flag is restored. The call creates the first hand's editor and fills its
        // values.
        LBHands->SetItemIndex(0);
        LBHandsClick();
    }
}

void TCircularGaugeEditor::PageChange()
{
    TLinearGaugeEditor::PageChange();
    TCircularGauge* gauge = Circular();
    if (!gauge || PageControl1->ActivePage() != TabOptions)
        return;
    ::TTabSheet* option = PageOptions->ActivePage();
    // Center, End Point and Face get an embedded editor on their first visit. The Circular Frame
    // tab needs no branch, as its controls are made in the constructor.
    if (option == TabCenter)
        FillTabOnce(TabCenter, [&] { TSeriesPointerEditor::InsertForm(gauge->Center(), TabCenter); });
    else if (option == TabEndPoint)
        FillTabOnce(TabEndPoint, [&] { TSeriesPointerEditor::InsertForm(gauge->EndPoint(), TabEndPoint); });
    else if (option == TabFace2)
        FillTabOnce(TabFace2, [&] { TBrushDialog::AddDialog(gauge->Face()->Brush(), TabFace2); });
}

void TCircularGaugeEditor::LBHandsClick()
{
    TCircularGauge* gauge = Circular();
    const int index = LBHands->ItemIndex();
    if (gauge && index >= 0 && index < gauge->Hands()->Count()) {
        TGaugeHand* hand = gauge->Hands()->Items(index)->Format();
        // Each selection makes a new editor, so its style tab has to be hidden every time; the
        // style is chosen in CBHandStyle instead.
        if (SwapPointerEditor(IHandEditor, KeptHandPage, hand, PanelHands))
            IHandEditor->TabStyle->SetTabVisible(false);
        const bool filling = std::exchange(Filling, true);
        // Shows up to four decimals and no trailing zeros: 12.34567 appears as 12.3457 and 5 as 5.
        // Because of Filling the shortened text does not change the hand.
        EHandValue->SetText(FormatFloat(QStringLiteral("0.####"), hand->Value()));
        UDHandDistance->SetPosition(hand->Distance());
        UDHandOffset->SetPosition(hand->Offset());
        const TSeriesPointerStyle style = hand->Style();
        // A style other than rectangle or triangle is shown as Arrow, and selecting the hand does
        // not change its style.
        CBHandStyle->SetItemIndex(style == psRectangle ? 0 : style == psTriangle ? 1 : 2);
        Filling = filling;
    }
    // Hand 0 carries the gauge's value, so the button is off for it as well as for no selection.
    BDeleteHand->SetEnabled(index > 0);
    PanelHandValues->SetEnabled(IHandEditor != nullptr);
}

void TCircularGaugeEditor::BAddHandClick()
{
    TCircularGauge* gauge = Circular();
    if (!gauge)
        return;
    gauge->Hands()->Add(0);
    // Numbered by its index, the new count less one, in step with the positions the handlers use.
    LBHands->Items()->Add(QString::number(gauge->Hands()->Count() - 1));
    LBHands->SetItemIndex(LBHands->Items()->Count() - 1);
    LBHandsClick();
}

void TCircularGaugeEditor::BDeleteHandClick()
{
    TCircularGauge* gauge = Circular();
    const int index = LBHands->ItemIndex();
    if (!gauge || index < 0 || index >= gauge->Hands()->Count())
        return;
    // The embedded editor works on the hand's format, so it has to go before the hand does. Its
    // open page is kept for the hand selected next.
    FreePointerEditor(IHandEditor, KeptHandPage);
    gauge->Hands()->Delete(index);
    LBHands->Items()->Delete(index);
    selectAfterDelete(LBHands, index);
    LBHandsClick();
}

// --- knob gauge

TKnobGaugeEditor::TKnobGaugeEditor(::TComponent* AOwner) : TCircularGaugeEditor(AOwner)
{
    SetName(QStringLiteral("KnobGaugeEditor"));
    TabKnob = MakeSheet(this, PageControl1, "TabKnob", "Knob Options");
    // The knob's tab comes first: the others move behind it.
    std::vector<::TTabSheet*> others;
    // The sheets are collected before they are moved, because detaching one changes the page
    // numbers this loop runs over.
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        if (PageControl1->Pages(i) != TabKnob)
            others.push_back(PageControl1->Pages(i));
    // Each sheet goes to the end in its old order, which leaves Knob Options first and the rest
    // unchanged among themselves.
    for (::TTabSheet* sheet : others) {
        sheet->SetPageControl(nullptr);
        sheet->SetPageControl(PageControl1);
    }
    PageKnob = MakeCtl<::TPageControl>(this, TabKnob, "PageKnob", 0, 0, 432, 232);
    PageKnob->SetAlign(alClient);
    TabGeneral = MakeSheet(this, PageKnob, "TabGeneral", "General");
    TabHighlight = MakeSheet(this, PageKnob, "TabHighlight", "Highlight");
    CBAxisInside =
        MakeCtl<::TCheckBox>(this, TabGeneral, "CBAxisInside", 8, 10, 150, 17, QStringLiteral("Axis &Inside"));
    CBActiveCenter =
        MakeCtl<::TCheckBox>(this, TabGeneral, "CBActiveCenter", 8, 34, 150, 17, QStringLiteral("&Active Center"));
    PageKnob->SetActivePage(TabGeneral);
    // Chosen after the moves, since detaching and attaching sheets can change which one is active.
    PageControl1->SetActivePage(TabKnob);
    CBAxisInside->OnClick = [this](::TObject*) {
        if (Acting() && Knob())
            Knob()->SetAxisInside(CBAxisInside->Checked());
    };
    CBActiveCenter->OnClick = [this](::TObject*) {
        if (Acting() && Knob())
            Knob()->SetActiveCenter(CBActiveCenter->Checked());
    };
    // The knob's inner tabs have a page control of their own, so its switches are sent to
    // PageChange too.
    PageKnob->OnChange = [this](::TObject*) { PageChange(); };
}

TKnobGauge* TKnobGaugeEditor::Knob() const
{
    return dynamic_cast<TKnobGauge*>(Gauge);
}

void TKnobGaugeEditor::FormShow()
{
    TCircularGaugeEditor::FormShow();
    TKnobGauge* knob = Knob();
    if (!knob)
        return;
    // The check box comes from the circular editor and is not offered for knobs.
    CBCircled->SetVisible(false);
    const bool filling = std::exchange(Filling, true);
    CBAxisInside->SetChecked(knob->AxisInside());
    CBActiveCenter->SetChecked(knob->ActiveCenter());
    Filling = filling;
    // Puts the form on the knob's tab at each show, after the base versions have filled the other
    // controls.
    PageControl1->SetActivePage(TabKnob);
    // Fills the page just selected, in case Highlight is the inner tab left open from an earlier
    // show.
    PageChange();
}

void TKnobGaugeEditor::PageChange()
{
    TCircularGaugeEditor::PageChange();
    // The General tab has its controls from the constructor, so just Highlight needs an editor
    // made on its first visit.
    if (Knob() && PageControl1->ActivePage() == TabKnob && PageKnob->ActivePage() == TabHighlight)
        FillTabOnce(TabHighlight, [this] { TDuzGradientEditor::InsertForm(Knob()->HighLight(), TabHighlight); });
}

}  // namespace duz
