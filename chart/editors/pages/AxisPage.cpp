/*
 * Builds the controls of a chart axis editor form in code and connects each tab to the axis in
 * TheAxis. Data flows two ways: the SetAxis methods copy the axis into the controls of the visible
 * tab, and the controls' handlers write edits back. Three shared flags, CreatingForm,
 * IChangingAuto and IChangingItems, tell handlers that a value is being loaded and must not be
 * written back. Nested pen, title and format editors are made when first needed and later pointed
 * at the newly chosen axis. Before an axis is deleted, TheAxis must move to another one and the
 * item format editor must be released.
 */
#include "chart/editors/pages/AxisPage.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/pages/AxisRangeDialogs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FormatEditor.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>

namespace duz {

namespace {
// Exclusive bounds for SetAxisScales: a date-time limit strictly between these two values is shown
// as date and time, and one on or outside them as time alone.
constexpr double kAxisPageDTMin = -657435;
constexpr double kAxisPageDTMax = 2958466;



::TCheckBox* axisCheck(::TForm* Form, ::TWinControl* Parent, const char* Name, int Left, int Top, const char* Caption)
{
    // All check boxes made here share the size 160 by 17, so callers give just a position and a
    // caption.
    return MakeCtl<::TCheckBox>(Form, Parent, Name, Left, Top, 160, 17, QString::fromLatin1(Caption));
}

bool isDepth(const TChartAxis* Axis)
{
    // Goes by the run-time class, so it needs no list position. A null axis gives false, because
    // dynamic_cast of null is null.
    return dynamic_cast<const TChartDepthAxis*>(Axis) != nullptr;
}

QString numberText(double Value)
{
    return FloatToStr(Value);
}

// The base edit shows e with 15 digits, so the base read back from it is e within that precision.
bool isBaseE(double Base)
{
    // The tolerance is relative, about 2.7e-12 for e. The text 2.71828182845905 is off by roughly
    // 5e-15 and counts as e, while a typed 2.71828 is off by about 1.8e-6 and does not.
    return std::abs(Base - std::exp(1.0)) < 1e-12 * std::exp(1.0);
}

// Sets a control's value while its handler must not write back.
template <class F>
void quietly(bool& Flag, F&& Fill)
{
    // The previous value is kept and put back instead of plain false, so calls can nest. When
    // PageAxisChange has already raised CreatingForm, a quiet fill inside it leaves the flag
    // raised for the rest of the load.
    const bool old = std::exchange(Flag, true);
    Fill();
    Flag = old;
}
}  // namespace

void DuzAddAxes(TCustomAxisPanel* Panel, ::TStrings* Items, bool IncludeDepth)
{
    // The row order is a contract: left, right, top, bottom, depth, depth top. The builtIn arrays
    // in FormShow and LBAxesClick repeat it to turn a row into an axis, so a change here must be
    // made there too.
    Items->Clear();
    for (const QString* name : {&DuzMsg_LeftAxis, &DuzMsg_RightAxis, &DuzMsg_TopAxis, &DuzMsg_BottomAxis})
        Items->Add(*name);
    // Without the depth rows the list has four built-in entries, and the custom axis with index 6
    // lands on row 4. Code that treats the row as an index into Axes, as this page does, must pass
    // true.
    if (IncludeDepth) {
        Items->Add(DuzMsg_DepthAxis);
        Items->Add(DuzMsg_DepthTopAxis);
    }
    // Custom axes start at index 6 of the panel's Axes, and their captions count from 0, so index
    // 6 gets the number 0 and index 8 the number 2. A null Panel yields the built-in names alone.
    if (Panel)
        for (int i = 6; i < Panel->Axes().Count(); ++i)
            Items->Add(DuzMsg_CustomAxesEditor + QString::number(i - 6));
}

// Only builds and wires the controls; no axis value is read until FormShow runs. AAxis may be
// null, which is why the handlers test TheAxis before they use it.
TFormDuzAxis::TFormDuzAxis(::TComponent* AOwner, TChartAxis* AAxis) : ::TForm(AOwner), TheAxis(AAxis)
{
    SetName(QStringLiteral("FormDuzAxis"));
    SetAlign(alClient);
    SetClientWidth(560);
    SetClientHeight(340);
    MakeLeft();
    PageAxis = MakeCtl<::TPageControl>(this, this, "PageAxis", 130, 0, 430, 340);
    PageAxis->SetAlign(alClient);
    TabScales = MakeSheet(this, PageAxis, "TabScales", "Scales");
    TabTitle = MakeSheet(this, PageAxis, "TabTitle", "Title");
    TabLabels = MakeSheet(this, PageAxis, "TabLabels", "Labels");
    TabAxisPen = MakeSheet(this, PageAxis, "TabAxisPen", "Axis");
    TabTicks = MakeSheet(this, PageAxis, "TabTicks", "Ticks");
    TabGrid = MakeSheet(this, PageAxis, "TabGrid", "Grid");
    TabPosition = MakeSheet(this, PageAxis, "TabPosition", "Position");
    TabItems = MakeSheet(this, PageAxis, "TabItems", "Items");
    // Runs before the tab switches, so change events raised while the pages swap do not reach the
    // axis. PageAxisChange lowers the flag again once the new tab is loaded.
    PageAxis->OnChanging = [this](::TObject*, bool&) { CreatingForm = true; };
    PageAxis->OnChange = [this](::TObject*) { PageAxisChange(); };
    MakeScalesAndTitle();
    MakeLabels();
    MakeLinesAndPosition();
    MakeItems();
    // Connected last, when every control that FormShow touches exists.
    OnShow = [this](::TObject*) { FormShow(); };
}

TFormDuzAxis::~TFormDuzAxis()
{
    // Dropped first so that a show event during destruction cannot run FormShow on controls that
    // are going away.
    OnShow = nullptr;
    // A host may have taken the tab control into its own window; it goes with this form.
    if (PageAxis)
        PageAxis->SetParent(this);
}

void TFormDuzAxis::MakeLeft()
{
    PanelLeft = MakeFlatPanel(this, this, "PanelLeft", alLeft, 0, 0, 130, 340);
    LBAxes = MakeCtl<::TListBox>(this, PanelLeft, "LBAxes", 4, 20, 122, 130);
    MakeLabelFor(this, PanelLeft, "", 4, 4, "A&xes:", LBAxes);
    BAdd = MakeCtl<::TSpeedButton>(this, PanelLeft, "BAdd", 4, 154, 24, 24, QStringLiteral("+"));
    BDelete = MakeCtl<::TSpeedButton>(this, PanelLeft, "BDelete", 30, 154, 24, 24, QStringLiteral("-"));
    // Starts disabled because the first six rows are built-in axes; PageAxisChange enables it for
    // rows above 5.
    BDelete->SetEnabled(false);
    CBShow = MakeCtl<::TCheckBox>(this, PanelLeft, "CBShow", 4, 184, 120, 17, QStringLiteral("Visible"));
    CBAxisBeh = MakeCtl<::TCheckBox>(this, PanelLeft, "CBAxisBeh", 4, 204, 120, 17, QStringLiteral("&Behind"));
    LBSubAxis = MakeCtl<::TListBox>(this, PanelLeft, "LBSubAxis", 4, 228, 122, 76);
    BAddSub = MakeCtl<::TSpeedButton>(this, PanelLeft, "BAddSub", 4, 308, 24, 24, QStringLiteral("+"));
    BDeleteSub = MakeCtl<::TSpeedButton>(this, PanelLeft, "BDeleteSub", 30, 308, 24, 24, QStringLiteral("-"));
    // Enabled by LBSubAxisClick once a sub-axis row is chosen, and disabled again whenever
    // FillSubAxes rebuilds the list.
    BDeleteSub->SetEnabled(false);
    LBAxes->OnClick = [this](::TObject*) { LBAxesClick(); };
    BAdd->OnClick = [this](::TObject*) { BAddClick(); };
    BDelete->OnClick = [this](::TObject*) { BDeleteClick(); };
    LBSubAxis->OnClick = [this](::TObject*) { LBSubAxisClick(); };
    BAddSub->OnClick = [this](::TObject*) { BAddSubClick(); };
    BDeleteSub->OnClick = [this](::TObject*) { BDeleteSubClick(); };
    // This box and CBAxisBeh below act on the chart's whole set of axes, not on the selected one.
    // That is why FormShow loads them once and a change of axis does not reload them.
    CBShow->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->ParentChart()->Axes().SetVisible(CBShow->Checked());
    };
    CBAxisBeh->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->ParentChart()->Axes().SetBehind(CBAxisBeh->Checked());
    };
}

void TFormDuzAxis::MakeScalesAndTitle()
{
    PageScales = MakeCtl<::TPageControl>(this, TabScales, "PageScales", 0, 0, 420, 300);
    PageScales->SetAlign(alClient);
    ::TTabSheet* o = MakeSheet(this, PageScales, "TabScalesOptions", "Options");
    ::TTabSheet* mn = MakeSheet(this, PageScales, "TabMinimum", "Minimum");
    ::TTabSheet* mx = MakeSheet(this, PageScales, "TabMaximum", "Maximum");
    ::TTabSheet* inc = MakeSheet(this, PageScales, "TabIncrement", "Increment");
    PageScales->SetActivePage(o);
    CBAutomatic = axisCheck(this, o, "CBAutomatic", 8, 8, "&Automatic");
    CBVisible = axisCheck(this, o, "CBVisible", 8, 30, "&Visible");
    CBInverted = axisCheck(this, o, "CBInverted", 8, 52, "&Inverted");
    CBLogarithmic = axisCheck(this, o, "CBLogarithmic", 8, 74, "&Logarithmic");
    ELogBase = MakeCtl<::TEdit>(this, o, "ELogBase", 90, 96, 70, 21);
    ELogBase->SetText(QStringLiteral("10"));
    MakeLabelFor(this, o, "", 8, 100, "L&og Base:", ELogBase);
    LogE = MakeCtl<::TCheckBox>(this, o, "LogE", 170, 98, 40, 17, QStringLiteral("&e"));

    // Builds the Minimum and Maximum tabs from one recipe. IsMax picks the control names and the
    // axis fields, and the reference parameters store the new controls in the form's members so
    // that SetAxisScales can fill them later.
    auto limit = [this](::TTabSheet* Sheet, bool IsMax, ::TCheckBox*& Auto, ::TEdit*& Value, ::TButton*& Change,
                        ::TEdit*& Offset, ::TUpDown*& OffsetUD, ::TCheckBox*& Round) {
        Auto = axisCheck(this, Sheet, IsMax ? "CBAutoMax" : "CBAutoMin", 8, 8, "A&uto");
        Value = MakeCtl<::TEdit>(this, Sheet, IsMax ? "EAxisMax" : "EAxisMin", 8, 32, 130, 21);
        Change = MakeCtl<::TButton>(this, Sheet, IsMax ? "BAxisMax" : "BAxisMin", 146, 30, 80, 25,
                                    QStringLiteral("&Change..."));
        OffsetUD = MakeNumberEdit(this, Sheet, IsMax ? "EMaxOff" : "EMinOff", IsMax ? "UDMaxOff" : "UDMinOff", 70, 64,
                                  -10000, 10000, Offset, 50);
        MakeLabelFor(this, Sheet, "", 8, 68, "&Offset:", Offset);
        Round = axisCheck(this, Sheet, IsMax ? "CBMaxRound" : "CBMinRound", 8, 96, "Round");
        Auto->OnClick = [this, IsMax](::TObject*) { AutoMinMaxClick(IsMax); };
        Value->OnChange = [this, IsMax](::TObject*) { MinMaxChange(IsMax); };
        Change->OnClick = [this, IsMax](::TObject*) { ChangeMinMaxClick(IsMax); };
        // Capturing OffsetUD copies the pointer held by the reference parameter at this moment, so
        // the up-down must have been created before this handler is assigned. The same goes for
        // Round below.
        Offset->OnChange = [this, IsMax, OffsetUD](::TObject*) {
            // IChangingAuto is tested as well as CreatingForm because SetAxisScales fills the
            // limit controls with both raised, and MinMaxChange ticks boxes with IChangingAuto
            // alone.
            if (!TheAxis || CreatingForm || IChangingAuto)
                return;
            (IsMax ? TheAxis->MaximumOffset : TheAxis->MinimumOffset) = OffsetUD->Position();
            TheAxis->ParentChart()->Invalidate();
        };
        Round->OnClick = [this, IsMax, Round](::TObject*) {
            if (TheAxis && !CreatingForm && !IChangingAuto)
                (IsMax ? TheAxis->MaximumRound : TheAxis->MinimumRound) = Round->Checked();
        };
    };
    limit(mn, false, CBAutoMin, EAxisMin, BAxisMin, EMinOff, UDMinOff, CBMinRound);
    limit(mx, true, CBAutoMax, EAxisMax, BAxisMax, EMaxOff, UDMaxOff, CBMaxRound);
    EIncrement = MakeCtl<::TEdit>(this, inc, "EIncrement", 8, 26, 130, 21);
    MakeLabelFor(this, inc, "", 8, 8, "Desired Increment:", EIncrement);
    BIncre = MakeCtl<::TButton>(this, inc, "BIncre", 146, 24, 80, 25, QStringLiteral("&Change..."));
    CBAutoInc = axisCheck(this, inc, "CBAutoInc", 8, 56, "&Automatic");
    CBShowAll = axisCheck(this, inc, "CBShowAll", 8, 78, "Show &all labels");

    CBAutomatic->OnClick = [this](::TObject*) { CBAutomaticClick(); };
    CBVisible->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->SetVisible(CBVisible->Checked());
    };
    CBInverted->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->SetInverted(CBInverted->Checked());
    };
    CBLogarithmic->OnClick = [this](::TObject*) { CBLogarithmicClick(); };
    ELogBase->OnChange = [this](::TObject*) { ELogBaseChange(); };
    // Reacts to ticking alone. Ticking writes e into the base edit, and that edit's change
    // handler, ELogBaseChange, passes it to the axis. The box is then disabled; the way to leave e
    // is to type another base, which enables the box again.
    LogE->OnClick = [this](::TObject*) {
        if (!CreatingForm && LogE->Checked()) {
            ELogBase->SetText(numberText(std::exp(1.0)));
            LogE->SetEnabled(false);
        }
    };
    EIncrement->OnChange = [this](::TObject*) { EIncrementChange(); };
    // The dialog edits the axis itself, so a true result just calls for a reload of the scale
    // controls.
    BIncre->OnClick = [this](::TObject*) {
        if (TheAxis && TAxisIncrement::ChangeIncrement(Owner(), TheAxis))
            SetAxisScales();
    };
    // An increment of 0 stands for automatic. Ticking stores 0 and reloads, which disables the
    // ticked box; typing a nonzero increment clears and enables it again in EIncrementChange. The
    // test for 0 avoids a needless write.
    CBAutoInc->OnClick = [this](::TObject*) {
        if (!TheAxis || CreatingForm || !CBAutoInc->Checked() || TheAxis->Increment() == 0)
            return;
        TheAxis->SetIncrement(0);
        SetAxisScales();
    };
    CBShowAll->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm) {
            // A separation of 0 means that all labels are shown. Clearing the box sets 10, not the
            // value from before the tick: a separation of 25 becomes 0 when ticked and 10 when
            // cleared.
            TheAxis->SetLabelsSeparation(CBShowAll->Checked() ? 0 : 10);
        }
    };

    PageTitle = MakeCtl<::TPageControl>(this, TabTitle, "PageTitle", 0, 0, 420, 300);
    PageTitle->SetAlign(alClient);
    ::TTabSheet* ts = TabTitleStyle = MakeSheet(this, PageTitle, "TabTitleStyle", "Style");
    TabTitleFormat = MakeSheet(this, PageTitle, "TabTitleFormat", "Format");
    PageTitle->SetActivePage(ts);
    ETitle = MakeCtl<::TEdit>(this, ts, "ETitle", 70, 8, 200, 21);
    MakeLabelFor(this, ts, "", 8, 12, "T&itle:", ETitle);
    UDTitleAngle = MakeNumberEdit(this, ts, "SETitleAngle", "UDTitleAngle", 70, 36, 0, 360, SETitleAngle, 50, 90);
    MakeLabelFor(this, ts, "", 8, 40, "&Angle:", SETitleAngle);
    UDTitleSize = MakeNumberEdit(this, ts, "SETitleSize", "UDTitleSize", 70, 64, 0, 1000, SETitleSize, 50);
    MakeLabelFor(this, ts, "", 8, 68, "Si&ze:", SETitleSize);
    CBTitleVisible = axisCheck(this, ts, "CBTitleVisible", 8, 96, "&Visible");
    RGTitlePos = MakeCtl<::TRadioGroup>(this, ts, "RGTitlePos", 180, 36, 110, 86, QStringLiteral("&Position:"));
    // RGTitlePos casts its item index straight to TAxisTitlePosition and SetAxisTitle casts back,
    // so the order of these captions must match the order of that enumeration.
    for (const char* item : {"&Start", "&Center", "&End"})
        RGTitlePos->Items()->Add(QString::fromLatin1(item));
    CBTitleFormat = MakeListCombo(this, ts, "CBTitleFormat", 70, 124, 90, {"Normal", "HTML"});
    MakeLabelFor(this, ts, "", 8, 128, "&Format:", CBTitleFormat);
    ETitle->OnChange = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->Title()->SetCaption(ETitle->Text());
    };
    SETitleAngle->OnChange = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->Title()->SetAngle(UDTitleAngle->Position());
    };
    SETitleSize->OnChange = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->TitleSize = UDTitleSize->Position();
    };
    CBTitleVisible->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->Title()->SetVisible(CBTitleVisible->Checked());
    };
    RGTitlePos->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm && RGTitlePos->ItemIndex() >= 0)
            TheAxis->Title()->Position = TAxisTitlePosition(RGTitlePos->ItemIndex());
    };
    CBTitleFormat->OnChange = [this](::TObject*) {
        // Index 1 selects HTML; any other index, including -1 for no choice, gives normal text.
        if (TheAxis && !CreatingForm)
            TheAxis->Title()->SetTextFormat(CBTitleFormat->ItemIndex() == 1 ? ttfHtml : ttfNormal);
    };
    // Opening the Format tab for the first time makes SubTabChange build the title editor, so its
    // cost is not paid while the tab stays unopened.
    PageTitle->OnChange = [this](::TObject*) { SubTabChange(PageTitle); };
}

void TFormDuzAxis::MakeLabels()
{
    PageLabels = MakeCtl<::TPageControl>(this, TabLabels, "PageLabels", 0, 0, 420, 300);
    PageLabels->SetAlign(alClient);
    ::TTabSheet* st = TabLabelsStyle = MakeSheet(this, PageLabels, "TabLabelsStyle", "Style");
    ::TTabSheet* op = MakeSheet(this, PageLabels, "TabLabelsOptions", "Options");
    TabLabelsFormat = MakeSheet(this, PageLabels, "TabLabelsFormat", "Format");
    TabLabelsMargins = MakeSheet(this, PageLabels, "TabLabelsMargins", "Margins");
    TabLabelsBack = MakeSheet(this, PageLabels, "TabLabelsBack", "Back");
    PageLabels->SetActivePage(st);
    PageLabels->OnChange = [this](::TObject*) { SubTabChange(PageLabels); };
    CBLabels = axisCheck(this, st, "CBLabels", 8, 8, "V&isible");
    CBMultiline = axisCheck(this, st, "CBMultiline", 8, 30, "Multi-lin&e");
    CBOnAxis = axisCheck(this, st, "CBOnAxis", 8, 52, "Label on A&xis");
    CBRoundFirst = axisCheck(this, st, "CBRoundFirst", 8, 74, "Ro&und First");
    CBAlternate = axisCheck(this, st, "CBAlternate", 8, 96, "&Alternate");
    CBLabelsBehind = axisCheck(this, st, "CBLabelsBehind", 8, 118, "Behind Grid");
    // The item index is cast directly to TAxisLabelStyle, so the captions must stay in the order
    // of its values. CBLabelsPos below has the same tie to TAxisLabelsPosition.
    CBLabelStyle = MakeListCombo(this, st, "CBLabelStyle", 70, 146, 100, {"Auto", "None", "Value", "Mark", "Text", "Point Value"});
    MakeLabelFor(this, st, "", 8, 150, "&Style:", CBLabelStyle);
    UDLabelsSize = MakeNumberEdit(this, st, "SELabelsSize", "UDLabelsSize", 320, 6, 0, 1000, SELabelsSize, 50);
    MakeLabelFor(this, st, "", 190, 10, "Si&ze:", SELabelsSize);
    UDLabelsAngle = MakeNumberEdit(this, st, "SELabelsAngle", "UDLabelsAngle", 320, 34, 0, 360, SELabelsAngle, 50, 15);
    MakeLabelFor(this, st, "", 190, 38, "An&gle:", SELabelsAngle);
    UDSepar = MakeNumberEdit(this, st, "SESepar", "UDSepar", 320, 62, 0, 100, SESepar, 50, 10);
    MakeLabelFor(this, st, "", 190, 66, "Min. Se&paration %:", SESepar);
    UDMargin = MakeNumberEdit(this, st, "EMargin", "UDMargin", 320, 90, 0, 100, EMargin, 50, 10);
    MakeLabelFor(this, st, "", 190, 94, "Margin to axis %:", EMargin);

    // Gives a check box a handler that applies its state to the axis and repaints. Box and Apply
    // are stored in the handler, but TheAxis is read at click time, so one wiring serves whichever
    // axis is selected later.
    auto flag = [this](::TCheckBox* Box, auto Apply) {
        Box->OnClick = [this, Box, Apply](::TObject*) {
            if (TheAxis && !CreatingForm) {
                Apply(TheAxis, Box->Checked());
                TheAxis->ParentChart()->Invalidate();
            }
        };
    };
    flag(CBLabels, [](TChartAxis* a, bool v) { a->SetLabels(v); });
    flag(CBMultiline, [](TChartAxis* a, bool v) { a->LabelsMultiLine = v; });
    flag(CBOnAxis, [](TChartAxis* a, bool v) { a->LabelsOnAxis = v; });
    flag(CBRoundFirst, [](TChartAxis* a, bool v) { a->RoundFirstLabel = v; });
    flag(CBAlternate, [](TChartAxis* a, bool v) { a->LabelsAlternate = v; });
    flag(CBLabelsBehind, [](TChartAxis* a, bool v) { a->LabelsBehind = v; });
    CBLabelStyle->OnChange = [this](::TObject*) {
        if (TheAxis && !CreatingForm && CBLabelStyle->ItemIndex() >= 0)
            TheAxis->LabelStyle = TAxisLabelStyle(CBLabelStyle->ItemIndex());
    };
    // The numeric counterpart of flag. The value is taken from the up-down and not parsed from the
    // edit's text, so Apply receives an integer position.
    auto number = [this](::TEdit* Edit, ::TUpDown* UD, auto Apply) {
        Edit->OnChange = [this, UD, Apply](::TObject*) {
            if (TheAxis && !CreatingForm) {
                Apply(TheAxis, UD->Position());
                TheAxis->ParentChart()->Invalidate();
            }
        };
    };
    number(SELabelsSize, UDLabelsSize, [](TChartAxis* a, int v) { a->LabelsSize = v; });
    number(SELabelsAngle, UDLabelsAngle, [](TChartAxis* a, int v) { a->SetLabelsAngle(v); });
    number(EMargin, UDMargin, [](TChartAxis* a, int v) { a->LabelsMargin = v; });
    // Keeps CBShowAll on the Increment tab in step with the number: entering 0 ticks it and
    // entering 25 clears it.
    number(SESepar, UDSepar, [this](TChartAxis* a, int v) {
        a->SetLabelsSeparation(v);
        // Only shown: the box's own click would write its default separation over the typed one.
        quietly(CreatingForm, [this, v] { CBShowAll->SetChecked(v == 0); });
    });

    CBFormat = MakeCtl<::TComboBox>(this, op, "CBFormat", 120, 8, 150, 21);
    LabelFormat = MakeLabelFor(this, op, "", 8, 12, "Labels For&mat:", CBFormat);
    Button1 = MakeCtl<::TButton>(this, op, "Button1", 274, 7, 24, 23, QStringLiteral("..."));
    CBExpo = axisCheck(this, op, "CBExpo", 8, 40, "&Exponential");
    CBLabelAlign = axisCheck(this, op, "CBLabelAlign", 8, 62, "&Default Alignment");
    CBLabelsPos = MakeListCombo(this, op, "CBLabelsPos", 120, 86, 110, {"At Tick", "Before Tick", "After Tick", "Center"});
    MakeLabelFor(this, op, "", 8, 90, "&Position:", CBLabelsPos);
    CBImages = axisCheck(this, op, "CBImages", 8, 116, "Use &Images");
    CBFormat->OnChange = [this](::TObject*) { CBFormatChange(); };
    // IsDateTime tells the format editor which kind of format is being edited. CBFormatChange is
    // called by hand so that storing the result does not depend on whether setting the combo's
    // text raises a change event.
    Button1->OnClick = [this](::TObject*) {
        QString result;
        TFormatEditor::Change(this, CBFormat->Text(), result, IsDateTime());
        CBFormat->SetText(result);
        CBFormatChange();
    };
    flag(CBExpo, [](TChartAxis* a, bool v) { a->LabelsExponent = v; });
    // The box covers two alignments: ticked stores alDefault and cleared stores alOpposite.
    // PageAxisChange reads it back by comparing with alDefault.
    flag(CBLabelAlign, [](TChartAxis* a, bool v) { a->LabelsAlign = v ? alDefault : alOpposite; });
    flag(CBImages, [](TChartAxis* a, bool v) { a->LabelsUseImages = v; });
    CBLabelsPos->OnChange = [this](::TObject*) {
        if (TheAxis && !CreatingForm && CBLabelsPos->ItemIndex() >= 0)
            TheAxis->LabelsPosition = TAxisLabelsPosition(CBLabelsPos->ItemIndex());
    };
}

// Builds the Ticks, Grid and Position tabs. The pen editors are not made here; SetAxisTicks and
// SetAxisGrid insert them when their tabs are loaded.
void TFormDuzAxis::MakeLinesAndPosition()
{
    PageTicks = MakeCtl<::TPageControl>(this, TabTicks, "PageTicks", 0, 0, 420, 300);
    PageTicks->SetAlign(alClient);
    TabOuter = MakeSheet(this, PageTicks, "TabOuter", "Outer");
    TabInner = MakeSheet(this, PageTicks, "TabInner", "Inner");
    TabMinor = MakeSheet(this, PageTicks, "TabMinor", "Minor");
    PageTicks->SetActivePage(TabOuter);
    // Each tick tab has its own pen editor, and SetAxisTicks serves the active tab alone, so it
    // must run on every switch between them.
    PageTicks->OnChange = [this](::TObject*) { SetAxisTicks(); };
    // The numbers sit in a bar at the top of each tab; the pen editor fills the rest.
    auto bar = [this](::TTabSheet* Sheet, const char* Name) {
        auto* p = MakeFlatPanel(this, Sheet, Name, alTop, 0, 0, 420, 34);
        return p;
    };
    ::TPanel* outer = bar(TabOuter, "PanelOuter");
    UDAxisTickLength = MakeNumberEdit(this, outer, "SEAxisTickLength", "UDAxisTickLength", 70, 6, -1000, 1000, SEAxisTickLength, 50);
    MakeLabelFor(this, outer, "", 8, 10, "&Length:", SEAxisTickLength);
    CBTickOnLabels = axisCheck(this, outer, "CBTickOnLabels", 160, 8, "At Labels Onl&y");
    ::TPanel* inner = bar(TabInner, "PanelInner");
    UDInnerTicksLength = MakeNumberEdit(this, inner, "Edit4", "UDInnerTicksLength", 70, 6, -1000, 1000, Edit4, 50);
    MakeLabelFor(this, inner, "", 8, 10, "&Length:", Edit4);
    ::TPanel* minor = bar(TabMinor, "PanelMinor");
    UDAxisMinorTickLen = MakeNumberEdit(this, minor, "SEAxisMinorTickLen", "UDAxisMinorTickLen", 70, 6, -1000, 1000, SEAxisMinorTickLen, 50);
    MakeLabelFor(this, minor, "", 8, 10, "&Length:", SEAxisMinorTickLen);
    UDMinorC = MakeNumberEdit(this, minor, "Edit3", "UDMinorC", 220, 6, 0, 1000, Edit3, 50);
    MakeLabelFor(this, minor, "", 160, 10, "&Count:", Edit3);

    PageGrid = MakeCtl<::TPageControl>(this, TabGrid, "PageGrid", 0, 0, 420, 300);
    PageGrid->SetAlign(alClient);
    TabGridBorder = MakeSheet(this, PageGrid, "TabGridBorder", "Border");
    TabGridMinor = MakeSheet(this, PageGrid, "TabGridMinor", "Minor");
    PageGrid->SetActivePage(TabGridBorder);
    PageGrid->OnChange = [this](::TObject*) { SetAxisGrid(); };
    auto* gridBar = MakeFlatPanel(this, TabGridBorder, "PanelGrid", alTop, 0, 0, 420, 56);
    UDGridZ = MakeNumberEdit(this, gridBar, "Edit2", "UDGridZ", 40, 4, 0, 100, Edit2, 50);
    MakeLabelFor(this, gridBar, "", 8, 8, "&Z:", Edit2);
    CBGridCentered = axisCheck(this, gridBar, "CBGridCentered", 130, 6, "C&entered");
    UDEvery = MakeNumberEdit(this, gridBar, "EMarksEvery", "UDEvery", 90, 30, 1, 5000, EMarksEvery, 50);
    // Set before the handler for EMarksEvery is attached below, so this starting value is not
    // written to an axis.
    UDEvery->SetPosition(1);
    MakeLabelFor(this, gridBar, "", 8, 34, "Draw &every:", EMarksEvery);
    CBGridAlways = axisCheck(this, gridBar, "CBGridAlways", 180, 32, "Draw &Always");
    auto* minorBar = MakeFlatPanel(this, TabGridMinor, "PanelGridMinor", alTop, 0, 0, 420, 34);
    UDMinorCount = MakeNumberEdit(this, minorBar, "SEMinorCount", "UDMinorCount", 70, 6, 0, 1000, SEMinorCount, 50);
    MakeLabelFor(this, minorBar, "", 8, 10, "&Count:", SEMinorCount);

    auto number = [this](::TEdit* Edit, ::TUpDown* UD, auto Apply) {
        Edit->OnChange = [this, UD, Apply](::TObject*) {
            if (TheAxis && !CreatingForm) {
                Apply(TheAxis, UD->Position());
                TheAxis->ParentChart()->Invalidate();
            }
        };
    };
    number(SEAxisTickLength, UDAxisTickLength, [](TChartAxis* a, int v) { a->TickLength = v; });
    number(Edit4, UDInnerTicksLength, [](TChartAxis* a, int v) { a->TickInnerLength = v; });
    number(SEAxisMinorTickLen, UDAxisMinorTickLen, [](TChartAxis* a, int v) { a->MinorTickLength = v; });
    // This edit and SEMinorCount on the Grid tab both write MinorTickCount. They do not update
    // each other directly; each shows the current count when SetAxisTicks or SetAxisGrid loads its
    // tab.
    number(Edit3, UDMinorC, [](TChartAxis* a, int v) { a->MinorTickCount = v; });
    number(SEMinorCount, UDMinorCount, [](TChartAxis* a, int v) { a->MinorTickCount = v; });
    number(Edit2, UDGridZ, [](TChartAxis* a, int v) { a->Grid()->SetZPosition(v); });
    number(EMarksEvery, UDEvery, [](TChartAxis* a, int v) { a->Grid()->SetDrawEvery(v); });
    CBTickOnLabels->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->TickOnLabelsOnly = CBTickOnLabels->Checked();
    };
    CBGridCentered->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->Grid()->SetCentered(CBGridCentered->Checked());
    };
    CBGridAlways->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm)
            TheAxis->Grid()->SetDrawAlways(CBGridAlways->Checked());
    };

    ::TTabSheet* p = TabPosition;
    UDPos = MakeNumberEdit(this, p, "EPos", "UDPos", 100, 8, -1000, 1000, EPos, 50);
    MakeLabelFor(this, p, "", 8, 12, "&Position %:", EPos);
    UDStart = MakeNumberEdit(this, p, "EStart", "UDStart", 100, 36, 0, 100, EStart, 50);
    MakeLabelFor(this, p, "", 8, 40, "St&art %:", EStart);
    UDEnd = MakeNumberEdit(this, p, "EEnd", "UDEnd", 100, 64, 0, 100, EEnd, 50);
    MakeLabelFor(this, p, "", 8, 68, "&End %:", EEnd);
    UDZ = MakeNumberEdit(this, p, "Edit1", "UDZ", 100, 92, 0, 100, Edit1, 50);
    MakeLabelFor(this, p, "", 8, 96, "&Z %:", Edit1);
    CBPosUnits = MakeListCombo(this, p, "CBPosUnits", 260, 8, 90, {"Percent", "Pixels"});
    MakeLabelFor(this, p, "", 200, 12, "&Units:", CBPosUnits);
    CBOtherSide = axisCheck(this, p, "CBOtherSide", 200, 40, "&Other side");
    CBHorizAxis = axisCheck(this, p, "CBHorizAxis", 200, 62, "&Horizontal");
    number(EPos, UDPos, [](TChartAxis* a, int v) { a->PositionPercent = v; });
    number(Edit1, UDZ, [](TChartAxis* a, int v) { a->SetZPosition(v); });
    // Start and end have handlers of their own instead of the number helper, because each must be
    // checked against the other before it is stored.
    EStart->OnChange = [this](::TObject*) { StartChange(); };
    EEnd->OnChange = [this](::TObject*) { EndChange(); };
    CBPosUnits->OnChange = [this](::TObject*) {
        // The index is cast to TDuzUnits, so Percent and Pixels must stay in the order of that
        // enumeration.
        if (TheAxis && !CreatingForm && CBPosUnits->ItemIndex() >= 0)
            TheAxis->PositionUnits = TDuzUnits(CBPosUnits->ItemIndex());
    };
    CBOtherSide->OnClick = [this](::TObject*) {
        if (TheAxis && !CreatingForm) {
            TheAxis->OtherSide = CBOtherSide->Checked();
            TheAxis->ParentChart()->Invalidate();
        }
    };
    CBHorizAxis->OnClick = [this](::TObject*) {
        // The direction can be changed for custom axes alone, which have index 6 or higher. An
        // axis that Axes does not contain gives a negative index and is turned away by the same
        // test.
        if (!TheAxis || CreatingForm || TheAxis->ParentChart()->Axes().IndexOf(TheAxis) < 6)
            return;
        TheAxis->SetHorizontal(CBHorizAxis->Checked());
        // The callback is optional. It lets the host react after the axis has taken its new
        // direction.
        if (NotifyCustom)
            NotifyCustom(TheAxis);
    };
}

void TFormDuzAxis::MakeItems()
{
    auto* top = MakeFlatPanel(this, TabItems, "PanelItemsTop", alTop, 0, 0, 420, 30);
    CBItemsAuto = axisCheck(this, top, "CBItemsAuto", 8, 6, "Automatic");
    SBAddItem = MakeCtl<::TSpeedButton>(this, top, "SBAddItem", 130, 3, 24, 24, QStringLiteral("+"));
    SBDeleteItem = MakeCtl<::TSpeedButton>(this, top, "SBDeleteItem", 156, 3, 24, 24, QStringLiteral("-"));
    ListItems = MakeCtl<::TListBox>(this, TabItems, "ListItems", 0, 30, 120, 260);
    ListItems->SetAlign(alLeft);
    // Several rows may be selected so that SBDeleteItem can remove them in one go. ItemIndex still
    // names the single row that the value and text fields edit.
    ListItems->SetMultiSelect(true);
    PanelItems = MakeFlatPanel(this, TabItems, "PanelItems", alClient, 120, 30, 300, 260);
    EItemValue = MakeCtl<::TEdit>(this, PanelItems, "EItemValue", 60, 6, 100, 21);
    MakeLabelFor(this, PanelItems, "", 8, 10, "&Value:", EItemValue);
    LInvalidValue = MakeCtl<::TLabel>(this, PanelItems, "LInvalidValue", 168, 10, 60, 13, QStringLiteral("Invalid"));
    LInvalidValue->Hide();
    AxisItemText = MakeCtl<::TMemo>(this, PanelItems, "AxisItemText", 60, 34, 200, 44);
    MakeLabelFor(this, PanelItems, "", 8, 36, "&Text:", AxisItemText);
    CBItemsAuto->OnClick = [this](::TObject*) { CBItemsAutoClick(); };
    ListItems->OnClick = [this](::TObject*) { ListItemsClick(); };
    SBAddItem->OnClick = [this](::TObject*) {
        if (!TheAxis)
            return;
        // Under IChangingItems a click raised by this change may update the controls but does not
        // call SetAuto; the next line does that explicitly.
        quietly(IChangingItems, [this] { CBItemsAuto->SetChecked(false); });
        TheAxis->Items().SetAuto(false);
        // The new item has value 0 and no text, so FillItems lists it by its number. It goes to
        // the end of the items, which is why the last row is selected next.
        TheAxis->Items().Add(0, QString());
        FillItems();
        // Old selections are dropped first; otherwise a following delete would take them along
        // with the new item.
        ListItems->ClearSelection();
        ListItems->SetItemIndex(ListItems->Items()->Count() - 1);
        ListItems->SetSelected(ListItems->ItemIndex(), true);
        ListItemsClick();
    };
    SBDeleteItem->OnClick = [this](::TObject*) {
        if (!TheAxis || ListItems->ItemIndex() < 0)
            return;
        const int row = ListItems->ItemIndex();
        // Walks backwards so that a deletion does not shift the rows still to be visited: with
        // rows 1 and 3 selected, item 3 goes first and item 1 keeps its index. With at most one
        // row selected, the row at ItemIndex is deleted as well. The list itself stays unchanged
        // during the loop, so its selection can still be read.
        for (int i = ListItems->Items()->Count() - 1; i >= 0; --i)
            if (ListItems->Selected(i) || (ListItems->SelCount() <= 1 && i == row))
                TheAxis->Items().Delete(i);
        FillItems();
        const int count = ListItems->Items()->Count();
        // Stays on the same row when one is left there, else moves to the last. Deleting row 4 of
        // five items leaves four and selects row 3; deleting the sole item gives 0 - 1 = -1, no
        // row.
        ListItems->SetItemIndex(row < count ? row : count - 1);
        if (ListItems->ItemIndex() >= 0)
            ListItems->SetSelected(ListItems->ItemIndex(), true);
        // Loads the fields from the item now at that row, or empties them and releases the format
        // editor when the list has run empty.
        ListItemsClick();
    };
    EItemValue->OnChange = [this](::TObject*) {
        const int row = ListItems->ItemIndex();
        if (!TheAxis || IChangingItems || row < 0)
            return;
        double value = 0;
        // Unreadable text leaves the item's value as it was and shows the LInvalidValue label; the
        // label goes away with the next readable number.
        const bool ok = TryStrToFloat(EItemValue->Text(), value);
        LInvalidValue->SetVisible(!ok);
        // The row serves as the item index, because FillItems adds one row per item in the same
        // order.
        if (ok)
            TheAxis->Items().Get(row)->SetValue(value);
    };
    AxisItemText->OnChange = [this](::TObject*) {
        const int row = ListItems->ItemIndex();
        if (TheAxis && !IChangingItems && row >= 0)
            TheAxis->Items().Get(row)->SetText(AxisItemText->Text());
    };
}

// --- filling ----------------------------------------------------------------------------

TChartAxis* TFormDuzAxis::MainAxis() const
{
    if (!TheAxis)
        return nullptr;
    // A sub-axis answers with its master and any other axis with itself. The sub-axis list and its
    // buttons therefore keep working on the same main axis while one of its sub-axes is being
    // edited.
    return TheAxis->Master() ? TheAxis->Master() : TheAxis;
}

bool TFormDuzAxis::IsDateTime() const
{
    return TheAxis && TheAxis->IsDateTime();
}

// Synchronises the whole form with TheAxis: the axis list, the sub-axis list, the chart-wide boxes
// and the first tab. Without an axis the controls stay as they were built.
void TFormDuzAxis::FormShow()
{
    if (!TheAxis)
        return;
    TCustomAxisPanel* chart = TheAxis->ParentChart();
    DuzAddAxes(chart, LBAxes->Items(), true);
    // A sub-axis is in no list of the chart's axes: no row is chosen for it.
    const TChartAxis* builtIn[] = {chart->LeftAxis(), chart->RightAxis(), chart->TopAxis(),
                                   chart->BottomAxis(), chart->DepthAxis(), chart->DepthTopAxis()};
    int row = chart->Axes().IndexOf(TheAxis);
    // Built-in axes are matched by pointer, so their row follows the order of DuzAddAxes and not
    // their index in the chart's Axes. For a custom axis no entry matches and the index found
    // above stands.
    for (int i = 0; i < 6; ++i)
        if (builtIn[i] == TheAxis)
            row = i;
    LBAxes->SetItemIndex(row);
    FillSubAxes();
    quietly(CreatingForm, [this, chart] {
        CBShow->SetChecked(chart->Axes().Visible());
        CBAxisBeh->SetChecked(chart->Axes().Behind());
    });
    // The tabs go back to their first pages before the load, so that the load below fills the
    // pages the user will see.
    PageAxis->SetActivePage(TabScales);
    PageLabels->SetActivePage(TabLabelsStyle);
    PageTitle->SetActivePage(TabTitleStyle);
    PageAxisChange();
}

// Loads the active tab from TheAxis; the other tabs wait until they are shown. Called after a tab
// change and after each change of axis, so it also points existing pen editors at the new axis.
void TFormDuzAxis::PageAxisChange()
{
    if (!TheAxis)
        return;
    // Raised for the whole load, since SetAxisTitle, SetAxisLabels and SetAxisPosition raise no
    // guard of their own. Without it, filling a control would write its value straight back.
    CreatingForm = true;
    ::TTabSheet* active = PageAxis->ActivePage();
    if (active == TabScales)
        SetAxisScales();
    else if (active == TabTitle)
        SetAxisTitle();
    else if (active == TabLabels)
        SetAxisLabels();
    else if (active == TabTicks)
        SetAxisTicks();
    else if (active == TabGrid)
        SetAxisGrid();
    else if (active == TabPosition)
        SetAxisPosition();
    else if (active == TabItems)
        SetAxisItems();
    else if (active == TabAxisPen) {
        // One pen editor serves all axes: the first visit inserts it and later visits hand it the
        // pen of the axis now selected.
        if (!IAxisEditor)
            IAxisEditor = TPenDialog::InsertForm(TheAxis->AxisPen(), TabAxisPen);
        else
            IAxisEditor->RefreshPen(TheAxis->AxisPen());
    }
    // Raised again so that the boxes below are filled under the guard whatever the branch above
    // left in the flag.
    CreatingForm = true;
    BDelete->SetEnabled(LBAxes->ItemIndex() > 5);
    CBVisible->SetChecked(TheAxis->Visible());
    CBLabelAlign->SetChecked(TheAxis->LabelsAlign == alDefault);
    // The alignment choice is offered for vertical axes that are not depth axes.
    CBLabelAlign->SetEnabled(!TheAxis->Horizontal() && !isDepth(TheAxis));
    CBImages->SetChecked(TheAxis->LabelsUseImages);
    // The point where the handlers become live again. It clears the flag outright, because
    // OnChanging, LBAxesClick and LBSubAxisClick raise it and rely on this line to lower it.
    CreatingForm = false;
}

// Reloads every control of the Scales tab. Needs a non-null TheAxis; callers check that first.
void TFormDuzAxis::SetAxisScales()
{
    TChartAxis* a = TheAxis;
    const bool dateTime = IsDateTime();
    // The old state is kept because this runs both inside PageAxisChange, where the flag must stay
    // raised, and straight from click handlers, where it must end up lowered.
    const bool creating = std::exchange(CreatingForm, true);
    EIncrement->SetText(GetIncrementText(dateTime, a->ExactDateTime, a->AxisValuesFormat, a->Increment()));
    // For date-time values the increment cannot be typed here and is changed through the BIncre
    // dialog. The limit edits below follow the same rule with their own buttons.
    EIncrement->SetEnabled(!dateTime);
    CBAutoInc->SetChecked(a->Increment() == 0);
    // A ticked box is disabled, since clearing it would not say which increment to use instead.
    CBAutoInc->SetEnabled(!CBAutoInc->Checked());
    quietly(IChangingAuto, [this, a, dateTime] {
        // Numbers take the plain conversion. Date-time values go through the two range constants:
        // inside them the text has a date and a time, otherwise just the time.
        auto scaleText = [dateTime](double Value) {
            if (!dateTime)
                return numberText(Value);
            if (Value > kAxisPageDTMin && Value < kAxisPageDTMax)
                return DateTimeToStr(Value);
            return TimeToStr(Value);
        };
        EAxisMin->SetText(scaleText(a->Minimum()));
        EAxisMax->SetText(scaleText(a->Maximum()));
        EAxisMin->SetEnabled(!dateTime);
        EAxisMax->SetEnabled(!dateTime);
        CBAutomatic->SetChecked(a->Automatic());
        CBAutoMin->SetChecked(a->AutomaticMinimum());
        CBAutoMax->SetChecked(a->AutomaticMaximum());
        UDMinOff->SetPosition(a->MinimumOffset);
        UDMaxOff->SetPosition(a->MaximumOffset);
        CBMinRound->SetChecked(a->MinimumRound);
        CBMaxRound->SetChecked(a->MaximumRound);
        // Rounding is offered for an automatic limit alone, so each box follows the automatic
        // state of its own side.
        CBMinRound->SetEnabled(a->AutomaticMinimum());
        CBMaxRound->SetEnabled(a->AutomaticMaximum());
    });
    CBLogarithmic->SetChecked(a->Logarithmic());
    CBLogarithmic->SetEnabled(!isDepth(a));
    const bool isE = isBaseE(a->LogarithmicBase());
    LogE->SetChecked(isE);
    ELogBase->SetText(numberText(a->LogarithmicBase()));
    ELogBase->SetEnabled(a->Logarithmic());
    // LogE can be ticked when the axis is logarithmic and its base is not e yet. Base 10 on a
    // logarithmic axis gives an enabled, clear box; base e gives a ticked, disabled one.
    LogE->SetEnabled(a->Logarithmic() && !isE);
    CBInverted->SetChecked(a->Inverted());
    CBVisible->SetChecked(a->Visible());
    CBShowAll->SetChecked(a->LabelsSeparation() == 0);
    CreatingForm = creating;
}

// Has no guard of its own and counts on PageAxisChange having raised CreatingForm; otherwise the
// title would be written back while it is loaded.
void TFormDuzAxis::SetAxisTitle()
{
    TChartAxisTitle* title = TheAxis->Title();
    ETitle->SetText(title->Caption());
    UDTitleAngle->SetPosition(title->Angle());
    UDTitleSize->SetPosition(TheAxis->TitleSize);
    CBTitleVisible->SetChecked(title->Visible());
    RGTitlePos->SetItemIndex(int(title->Position));
    CBTitleFormat->SetItemIndex(title->TextFormat() == ttfHtml ? 1 : 0);
    // The nested editor exists once its tab has been opened. From then on it must be given each
    // newly selected axis's title, or it would go on editing the previous one.
    if (ITitleEditor)
        ITitleEditor->RefreshControls(title);
}

// Fills the Labels tab. Callers raise CreatingForm first, as PageAxisChange and SubTabChange do,
// because almost every control set here has a handler that writes to the axis.
void TFormDuzAxis::SetAxisLabels()
{
    TChartAxis* a = TheAxis;
    CBLabels->SetChecked(a->Labels());
    CBLabelStyle->SetItemIndex(int(a->LabelStyle));
    CBOnAxis->SetChecked(a->LabelsOnAxis);
    CBRoundFirst->SetChecked(a->RoundFirstLabel);
    UDLabelsAngle->SetPosition(a->LabelsAngle());
    UDMargin->SetPosition(a->LabelsMargin);
    UDSepar->SetPosition(a->LabelsSeparation());
    UDLabelsSize->SetPosition(a->LabelsSize);
    CBMultiline->SetChecked(a->LabelsMultiLine);
    CBExpo->SetChecked(a->LabelsExponent);
    CBAlternate->SetChecked(a->LabelsAlternate);
    CBLabelsBehind->SetChecked(a->LabelsBehind);
    CBLabelsPos->SetItemIndex(int(a->LabelsPosition));
    if (ILabelsFormat)
        ILabelsFormat->RefreshControls(a->LabelsFormat());
    if (ILabelsMargins)
        ILabelsMargins->RefreshControls(a->LabelsFormat()->Margins());
    if (IBack)
        IBack->RefreshControls(a->Shape());

    CBFormat->Items()->Clear();
    QString current;
    if (IsDateTime()) {
        const TFormatSettings& fs = FormatSettings();
        // The span of the axis picks the suggestions: a range of 0.5 lists time formats, a range
        // of 30 lists date formats, and exactly 1 still counts as time.
        if (a->Maximum() - a->Minimum() <= 1) {
            for (const QString& f : {fs.ShortTimeFormat, fs.LongTimeFormat, QStringLiteral("hh:nn"),
                                     QStringLiteral("hh:nn:ss"), QStringLiteral("hh:nn:ss.zzz")})
                CBFormat->Items()->Add(f);
        } else {
            for (const QString& f : {fs.ShortDateFormat, fs.LongDateFormat, QStringLiteral("yyyy-mm-dd"),
                                     QStringLiteral("mm-dd-yyyy"), QStringLiteral("dd-mm-yyyy"), QStringLiteral("ddd"),
                                     QStringLiteral("dddd"), QStringLiteral("mmm"), QStringLiteral("mmmm")})
                CBFormat->Items()->Add(f);
        }
        LabelFormat->SetCaption(DuzMsg_DateTimeFormat);
        // With no format stored, the combo shows the default that fits the current span, so the
        // field is informative without the axis being changed.
        current = a->DateTimeFormat.isEmpty() ? DateTimeDefaultFormat(a->Maximum() - a->Minimum()) : a->DateTimeFormat;
    } else {
        TFormatEditor::AddDefaultFormats(CBFormat->Items());
        LabelFormat->SetCaption(DuzMsg_ValuesFormat);
        // The axis keeps its number format in toolkit notation and the combo shows the local one.
        // CBFormatChange converts in the opposite direction, so the two calls must stay a pair.
        current = ToolkitToLocalFormat(a->AxisValuesFormat.isEmpty() ? DuzMsg_DefValueFormat : a->AxisValuesFormat);
    }
    // A custom format missing from the suggestions is added as an entry; the lookup keeps a listed
    // one from appearing twice.
    if (CBFormat->Items()->IndexOf(current) < 0)
        CBFormat->Items()->Add(current);
    CBFormat->SetText(current);
}

void TFormDuzAxis::SetAxisTicks()
{
    if (!TheAxis)
        return;
    // Raises its own guard because PageTicks also calls this method directly, at a time when
    // CreatingForm is normally lowered.
    quietly(CreatingForm, [this] {
        UDAxisTickLength->SetPosition(TheAxis->TickLength);
        UDInnerTicksLength->SetPosition(TheAxis->TickInnerLength);
        CBTickOnLabels->SetChecked(TheAxis->TickOnLabelsOnly);
        UDAxisMinorTickLen->SetPosition(TheAxis->MinorTickLength);
        UDMinorC->SetPosition(TheAxis->MinorTickCount);
    });
    // Takes the editor member by reference, so a newly inserted editor is remembered in the form
    // and refreshed on later calls instead of being inserted again.
    auto pen = [](TPenDialog*& Editor, TPen* Pen, ::TTabSheet* Sheet) {
        if (!Editor) {
            Editor = TPenDialog::InsertForm(Pen, Sheet);
        } else {
            Editor->RefreshPen(Pen);
        }
    };
    ::TTabSheet* active = PageTicks->ActivePage();
    // Serves the visible tab alone. After a change of axis the other two editors still hold the
    // previous axis's pens until PageTicks switches to them and this runs again.
    if (active == TabOuter)
        pen(IOuterEditor, TheAxis->Ticks(), TabOuter);
    else if (active == TabInner)
        pen(IInnerEditor, TheAxis->TicksInner(), TabInner);
    else if (active == TabMinor)
        pen(IMinorEditor, TheAxis->MinorTicks(), TabMinor);
}

void TFormDuzAxis::SetAxisGrid()
{
    if (!TheAxis)
        return;
    // Unlike the tick pens, both grid editors are made or refreshed together, whichever grid tab
    // is showing.
    if (!IGridEditor)
        IGridEditor = TPenDialog::InsertForm(TheAxis->Grid(), TabGridBorder);
    else
        IGridEditor->RefreshPen(TheAxis->Grid());
    if (!IMinorGridEditor)
        IMinorGridEditor = TPenDialog::InsertForm(TheAxis->MinorGrid(), TabGridMinor);
    else
        IMinorGridEditor->RefreshPen(TheAxis->MinorGrid());
    quietly(CreatingForm, [this] {
        CBGridCentered->SetChecked(TheAxis->Grid()->Centered());
        CBGridAlways->SetChecked(TheAxis->Grid()->DrawAlways());
        // The up-down takes whole numbers, so a fraction is rounded for display. The guard keeps
        // the rounded value from replacing the exact one in the axis.
        UDGridZ->SetPosition(int(std::lround(TheAxis->Grid()->ZPosition())));
        UDEvery->SetPosition(TheAxis->Grid()->DrawEvery());
        UDMinorCount->SetPosition(TheAxis->MinorTickCount);
    });
}

// Relies on the caller's CreatingForm. Positions are rounded to whole numbers for the up-downs, so
// 12.5 would show as 13 while the axis keeps 12.5 until the user edits the field.
void TFormDuzAxis::SetAxisPosition()
{
    TChartAxis* a = TheAxis;
    UDPos->SetPosition(int(std::lround(a->PositionPercent)));
    UDStart->SetPosition(int(std::lround(a->StartPosition)));
    UDEnd->SetPosition(int(std::lround(a->EndPosition)));
    UDZ->SetPosition(int(std::lround(a->ZPosition())));
    CBPosUnits->SetItemIndex(int(a->PositionUnits));
    CBOtherSide->SetChecked(a->OtherSide);
    CBHorizAxis->SetChecked(a->Horizontal());
    // Rows above 5 are custom axes, the ones that may change side and direction. The test looks at
    // the main list, so while a sub-axis is edited it reflects the row chosen there.
    const bool custom = LBAxes->ItemIndex() > 5;
    CBOtherSide->SetEnabled(custom);
    CBHorizAxis->SetEnabled(custom);
    Edit1->SetEnabled(!isDepth(a));
    UDZ->SetEnabled(!isDepth(a));
}

void TFormDuzAxis::SetAxisItems()
{
    // Emptied first because CBItemsAutoClick refills a custom list just when it has no rows; rows
    // of the previous axis would otherwise stay.
    ListItems->Items()->Clear();
    quietly(IChangingItems, [this] { CBItemsAuto->SetChecked(TheAxis->Items().Auto()); });
    // Called directly because setting the box to the state it already has need not raise a click,
    // yet the list and buttons still have to be set up for this axis.
    CBItemsAutoClick();
}

// Builds the nested editor of a title or label tab on its first opening. Later openings of a label
// tab fall through to the last branch, where SetAxisLabels refreshes all controls and existing
// label editors.
void TFormDuzAxis::SubTabChange(::TPageControl* Pages)
{
    if (!TheAxis)
        return;
    ::TTabSheet* active = Pages->ActivePage();
    if (active == TabTitleFormat && !ITitleEditor) {
        PageTitleFormat = MakeCtl<::TPageControl>(this, TabTitleFormat, "PageTitleFormat", 0, 0, 420, 280);
        PageTitleFormat->SetAlign(alClient);
        ITitleEditor = InsertDuzObjectForm(PageTitleFormat, TheAxis->Title());
        ITitleEditor->RefreshControls(TheAxis->Title());
        PageTitleFormat->OnChange = [this](::TObject*) { ITitleEditor->PC1Change(PageTitleFormat); };
        // OnChange reports later page switches; the page that is active from the start has to be
        // announced by hand.
        ITitleEditor->PC1Change(PageTitleFormat);
    } else if (active == TabLabelsFormat && !ILabelsFormat) {
        ILabelsFormat = TFormDuzShape::CreateForm(this, TheAxis->LabelsFormat(), TabLabelsFormat);
    } else if (active == TabLabelsMargins && !ILabelsMargins) {
        ILabelsMargins = new TMarginsEditor(this);
        ILabelsMargins->Margins = TheAxis->LabelsFormat()->Margins();
        AddFormTo(ILabelsMargins, TabLabelsMargins, TheAxis->LabelsFormat()->Margins());
        ILabelsMargins->RefreshControls(TheAxis->LabelsFormat()->Margins());
    } else if (active == TabLabelsBack && !IBack) {
        IBack = TFormDuzShape::CreateForm(this, TheAxis->Shape(), TabLabelsBack);
        // CreateForm's result is tested before use, so a missing editor leaves the tab empty, and
        // the next opening tries again.
        if (IBack)
            IBack->TabText->SetTabVisible(false);
    } else if (Pages == PageLabels) {
        // Switching label tabs happens with the handlers live, so the guard is raised for the
        // reload and then put back as it was.
        const bool creating = std::exchange(CreatingForm, true);
        SetAxisLabels();
        CreatingForm = creating;
    }
}

// --- axes --------------------------------------------------------------------------------

void TFormDuzAxis::FillSubAxes()
{
    LBSubAxis->Items()->Clear();
    // Lists the sub-axes of the main axis even while TheAxis is one of them. Row i stands for
    // sub-axis i, which LBSubAxisClick and BDeleteSubClick use to find it.
    TChartAxis* main = MainAxis();
    if (main && main->HasSubAxes())
        for (int i = 0; i < main->SubAxes()->Count(); ++i)
            LBSubAxis->Items()->Add(QString::number(i));
    BDeleteSub->SetEnabled(false);
}

void TFormDuzAxis::LBAxesClick()
{
    const int row = LBAxes->ItemIndex();
    if (!TheAxis || row < 0)
        return;
    TCustomAxisPanel* chart = TheAxis->ParentChart();
    TChartAxis* const builtIn[] = {chart->LeftAxis(), chart->RightAxis(), chart->TopAxis(),
                                   chart->BottomAxis(), chart->DepthAxis(), chart->DepthTopAxis()};
    // Rows 0 to 5 go through the array, whose order matches DuzAddAxes. From row 6 on, the row is
    // also the index in Axes, since the custom rows were added in that order.
    TheAxis = row < 6 ? builtIn[row] : chart->Axes().Items(row);
    FillSubAxes();
    // Raised ahead of the reload, which lowers it when done.
    CreatingForm = true;
    PageAxisChange();
}

void TFormDuzAxis::BAddClick()
{
    if (!TheAxis)
        return;
    TCustomAxisPanel* chart = TheAxis->ParentChart();
    // The new axis becomes the edited one at once. The list is then rebuilt and the row looked up
    // by pointer, which works however many custom axes there already are.
    TheAxis = chart->CustomAxes()->Add();
    DuzAddAxes(chart, LBAxes->Items(), true);
    LBAxes->SetItemIndex(chart->Axes().IndexOf(TheAxis));
    FillSubAxes();
    PageAxisChange();
}

void TFormDuzAxis::BDeleteClick()
{
    const int row = LBAxes->ItemIndex();
    if (!TheAxis || row < 6)
        return;
    TCustomAxisPanel* chart = TheAxis->ParentChart();
    TChartAxis* custom = chart->Axes().Items(row);
    // The order matters: TheAxis moves to an axis that stays, then the item format editor lets go
    // of an item of the doomed axis, and then the axis is deleted. Deleting first would leave both
    // pointing at freed memory.
    TheAxis = chart->LeftAxis();
    ReleaseItemsFormat();
    delete custom;
    LBAxes->Items()->Delete(row);
    // Since row is at least 6, the new row is at least 5 and exists. Deleting row 6 selects row 5,
    // the depth top axis, and LBAxesClick replaces the temporary left axis with it.
    LBAxes->SetItemIndex(row - 1);
    LBAxesClick();
}

void TFormDuzAxis::LBSubAxisClick()
{
    TChartAxis* main = MainAxis();
    const int row = LBSubAxis->ItemIndex();
    if (!main)
        return;
    BDeleteSub->SetEnabled(row >= 0);
    // With no row, or a row beyond the sub-axes that exist, editing returns to the main axis.
    TheAxis = row >= 0 && main->HasSubAxes() && row < main->SubAxes()->Count() ? main->SubAxes()->Get(row) : main;
    CreatingForm = true;
    PageAxisChange();
}

void TFormDuzAxis::BAddSubClick()
{
    TChartAxis* main = MainAxis();
    if (!main)
        return;
    TChartAxis* sub = main->SubAxes()->Add();
    LBSubAxis->Items()->Add(QString::number(sub->Index()));
    // The new sub-axis is the last row; the click handler then makes it TheAxis and reloads the
    // active tab.
    LBSubAxis->SetItemIndex(LBSubAxis->Items()->Count() - 1);
    LBSubAxisClick();
}

void TFormDuzAxis::BDeleteSubClick()
{
    TChartAxis* main = MainAxis();
    const int row = LBSubAxis->ItemIndex();
    if (!main || row < 0 || !main->HasSubAxes() || row >= main->SubAxes()->Count())
        return;
    TChartAxis* sub = main->SubAxes()->Get(row);
    // Same order as in BDeleteClick: leave the sub-axis, release the item editor, then delete.
    // LBSubAxisClick also needs a live TheAxis to find the main axis.
    TheAxis = main;
    ReleaseItemsFormat();
    delete sub;
    LBSubAxis->Items()->Delete(row);
    // Deleting row 0 gives -1, which LBSubAxisClick reads as a return to the main axis; deleting
    // row 2 selects row 1.
    LBSubAxis->SetItemIndex(row - 1);
    LBSubAxisClick();
}

// --- scales ------------------------------------------------------------------------------

void TFormDuzAxis::CBAutomaticClick()
{
    if (!TheAxis || CreatingForm || IChangingAuto)
        return;
    TheAxis->SetAutomatic(CBAutomatic->Checked());
    // Asks the axis for its state after the change. Automatic limits are recalculated from the
    // axis; otherwise both sides are switched to fixed. The reload then brings every dependent box
    // and edit into line.
    if (TheAxis->Automatic()) {
        TheAxis->AdjustMaxMin();
    } else {
        TheAxis->SetAutomaticMaximum(false);
        TheAxis->SetAutomaticMinimum(false);
    }
    SetAxisScales();
}

void TFormDuzAxis::AutoMinMaxClick(bool IsMax)
{
    if (!TheAxis || CreatingForm || IChangingAuto)
        return;
    if (IsMax) {
        TheAxis->SetAutomaticMaximum(CBAutoMax->Checked());
        CBMaxRound->SetEnabled(CBAutoMax->Checked());
    } else {
        TheAxis->SetAutomaticMinimum(CBAutoMin->Checked());
        CBMinRound->SetEnabled(CBAutoMin->Checked());
    }
    // The limits are worked out anew under the changed setting before SetAxisScales shows them.
    TheAxis->AdjustMaxMin();
    SetAxisScales();
}

// Runs as the user types, so half-finished text arrives here. Text that is no number, such as a
// lone minus sign, falls back to the current limit and changes nothing.
void TFormDuzAxis::MinMaxChange(bool IsMax)
{
    if (!TheAxis || IChangingAuto || CreatingForm)
        return;
    const double current = IsMax ? TheAxis->Maximum() : TheAxis->Minimum();
    double value = current;
    if (!TryStrToFloat((IsMax ? EAxisMax : EAxisMin)->Text(), value))
        value = current;
    // Retyping the number already in force must not switch the automatic limit off.
    if (value == current && !std::isnan(current))
        return;
    // The guard keeps the box's click from reaching AutoMinMaxClick, which would reload the tab
    // through SetAxisScales and replace the text under the user's cursor. CBAutomatic is brought
    // up to date here for that reason.
    quietly(IChangingAuto, [&] {
        if (IsMax) {
            CBAutoMax->SetChecked(false);
            TheAxis->SetAutomaticMaximum(false);
            TheAxis->SetMaximum(value);
        } else {
            CBAutoMin->SetChecked(false);
            TheAxis->SetAutomaticMinimum(false);
            TheAxis->SetMinimum(value);
        }
        CBAutomatic->SetChecked(TheAxis->Automatic());
    });
}

void TFormDuzAxis::ChangeMinMaxClick(bool IsMax)
{
    if (!TheAxis)
        return;
    // The dialog works on a copy of the limit in MaxMin, so closing it with anything but OK leaves
    // the axis untouched.
    TAxisMaxMin dialog(this);
    // The axis name is available from a TCustomChart alone; for another kind of panel the caption
    // holds just the word for the limit.
    auto* chart = dynamic_cast<TCustomChart*>(TheAxis->ParentChart());
    dialog.SetCaption((IsMax ? DuzMsg_Maximum : DuzMsg_Minimum) + QLatin1Char(' ') +
                      (chart ? chart->AxisTitleOrName(TheAxis) : QString()));
    dialog.IsDateTime = IsDateTime();
    dialog.MaxMin = IsMax ? TheAxis->Maximum() : TheAxis->Minimum();
    DuzTranslateControl(&dialog);
    if (dialog.ShowModal() != mrOk)
        return;
    if (IsMax) {
        TheAxis->SetMaximum(dialog.MaxMin);
        TheAxis->SetAutomaticMaximum(false);
    } else {
        TheAxis->SetMinimum(dialog.MaxMin);
        TheAxis->SetAutomaticMinimum(false);
    }
    SetAxisScales();
}

void TFormDuzAxis::EIncrementChange()
{
    if (!TheAxis || CreatingForm)
        return;
    double value = TheAxis->Increment();
    // Unreadable text keeps the present increment, so deleting the number before typing a new one
    // does no harm.
    if (!TryStrToFloat(EIncrement->Text(), value))
        value = TheAxis->Increment();
    TheAxis->SetIncrement(value);
    // Updates just the box and not the whole tab, because SetAxisScales would rewrite the text
    // being typed. Entering 0 ticks and disables the box; entering 5 clears and enables it.
    quietly(CreatingForm, [this] {
        CBAutoInc->SetChecked(TheAxis->Increment() == 0);
        CBAutoInc->SetEnabled(!CBAutoInc->Checked());
    });
}

void TFormDuzAxis::CBLogarithmicClick()
{
    if (!TheAxis || CreatingForm)
        return;
    // The destructor sets the enabled state of the base controls on every way out, also when the
    // handler below throws again. By then CBLogarithmic shows the final state, so after a refusal
    // both controls end up disabled.
    struct Enable {
        TFormDuzAxis* Page;
        ~Enable()
        {
            Page->ELogBase->SetEnabled(Page->CBLogarithmic->Checked());
            Page->LogE->SetEnabled(Page->CBLogarithmic->Checked() && !isBaseE(Page->TheAxis->LogarithmicBase()));
        }
    } enable{this};
    try {
        TheAxis->SetLogarithmic(CBLogarithmic->Checked());
    } catch (const AxisException&) {
        // When the axis refuses the logarithmic scale, it is put back to linear and the box is
        // cleared without another click. The exception then goes on to the caller, so the refusal
        // is not hidden.
        TheAxis->SetLogarithmic(false);
        quietly(CreatingForm, [this] { CBLogarithmic->SetChecked(false); });
        throw;
    }
}

void TFormDuzAxis::ELogBaseChange()
{
    if (!TheAxis || CreatingForm)
        return;
    double value = TheAxis->LogarithmicBase();
    if (!TryStrToFloat(ELogBase->Text(), value))
        value = TheAxis->LogarithmicBase();
    // No logarithm exists for base 0 or 1. Skipping them also lets the user type 10: the first
    // keystroke gives 1 and is ignored, the second gives 10 and is stored.
    if (value == 0 || value == 1)
        return;
    TheAxis->SetLogarithmicBase(value);
    const bool isE = isBaseE(value);
    // LogE follows the typed base: e ticks and disables it, another base clears and enables it.
    // The guard stops its click handler from writing e back into the edit.
    quietly(CreatingForm, [this, isE] {
        LogE->SetChecked(isE);
        LogE->SetEnabled(!isE);
    });
}

void TFormDuzAxis::CBFormatChange()
{
    if (!TheAxis || CreatingForm)
        return;
    // The axis holds separate formats for dates and for numbers, and the kind of axis decides
    // which one the combo edits. Number formats are turned back into toolkit notation first, the
    // reverse of what SetAxisLabels does.
    if (IsDateTime())
        TheAxis->DateTimeFormat = CBFormat->Text();
    else
        TheAxis->AxisValuesFormat = LocalToToolkitFormat(CBFormat->Text());
    TheAxis->ParentChart()->Invalidate();
}

void TFormDuzAxis::StartChange()
{
    if (!TheAxis || CreatingForm)
        return;
    // The start must stay below the end. With an end of 50, entering 50 or 60 is refused and the
    // up-down returns quietly to the stored start, so the axis is not touched.
    if (UDStart->Position() >= TheAxis->EndPosition) {
        quietly(CreatingForm, [this] { UDStart->SetPosition(int(std::lround(TheAxis->StartPosition))); });
        return;
    }
    TheAxis->StartPosition = UDStart->Position();
    TheAxis->ParentChart()->Invalidate();
}

void TFormDuzAxis::EndChange()
{
    if (!TheAxis || CreatingForm)
        return;
    // The mirror of StartChange: an end at or below the start is refused. With a start of 20,
    // entering 20 puts the old end back and 21 is accepted.
    if (UDEnd->Position() <= TheAxis->StartPosition) {
        quietly(CreatingForm, [this] { UDEnd->SetPosition(int(std::lround(TheAxis->EndPosition))); });
        return;
    }
    TheAxis->EndPosition = UDEnd->Position();
    TheAxis->ParentChart()->Invalidate();
}

// --- items ---------------------------------------------------------------------------------

void TFormDuzAxis::FillItems()
{
    ListItems->Items()->Clear();
    TAxisItems& items = TheAxis->Items();
    for (int i = 0; i < items.Count(); ++i) {
        // Trimming affects the caption alone: an item whose text is blank is listed by its value,
        // and its stored text stays as it is.
        const QString text = items.Get(i)->Text().trimmed();
        ListItems->Items()->Add(text.isEmpty() ? numberText(items.Get(i)->Value()) : text);
    }
}

void TFormDuzAxis::CBItemsAutoClick()
{
    if (!TheAxis)
        return;
    const bool automatic = CBItemsAuto->Checked();
    // During a load the box merely shows the axis's state, so SetAuto is skipped, but the controls
    // below are still set up to match.
    if (!IChangingItems)
        TheAxis->Items().SetAuto(automatic);
    PanelItems->SetEnabled(!automatic);
    ListItems->SetEnabled(!automatic);
    SBAddItem->SetEnabled(!automatic);
    // Off until ListItemsClick, at the end of this method, finds a selected item in custom mode.
    SBDeleteItem->SetEnabled(false);
    if (automatic) {
        // The automatic items exist once the chart has drawn, and every draw makes them
        // anew: the item format editor must let go of the old ones first.
        ReleaseItemsFormat();
        // Drawing now brings the automatic items into being, so FillItems has something to list.
        if (auto* chart = TheAxis->ParentChart())
            chart->Draw();
        FillItems();
        ListItems->SetItemIndex(ListItems->Items()->Count() > 0 ? 0 : -1);
    } else if (ListItems->Items()->Count() == 0) {
        FillItems();
    }
    ListItemsClick();
}

// May be called at any time, since deleting null does nothing. Clearing the pointer makes
// ListItemsClick build a new editor when a custom item is next selected.
void TFormDuzAxis::ReleaseItemsFormat()
{
    delete IItemsFormat;
    IItemsFormat = nullptr;
}

void TFormDuzAxis::ListItemsClick()
{
    const int row = ListItems->ItemIndex();
    // The row is checked against the axis's items as well, because the list holds captions of its
    // own and is not tied to their number.
    const bool selected = TheAxis && row >= 0 && row < TheAxis->Items().Count();
    // An automatic item lives until the chart's next draw: its format gets no editor.
    const bool custom = TheAxis && !TheAxis->Items().Auto();
    // Loads the value and text fields under the guard, so their change handlers do not write the
    // text back into the item or judge an emptied field as invalid.
    quietly(IChangingItems, [&] {
        if (!selected || !custom)
            ReleaseItemsFormat();
        if (!selected) {
            EItemValue->SetText(QString());
            AxisItemText->SetText(QString());
        } else {
            TAxisItem* item = TheAxis->Items().Get(row);
            EItemValue->SetText(numberText(item->Value()));
            AxisItemText->SetText(item->Text());
            if (custom && !IItemsFormat) {
                IItemsFormat = TFormDuzShape::CreateForm(this, item->Format(), PanelItems);
                if (IItemsFormat) {
                    // The format editor sits below the value and text fields, from 84 down to the
                    // panel's bottom edge. A panel 260 high leaves it 176; one lower than 84
                    // leaves 0 and not a negative height.
                    IItemsFormat->SetAlign(alNone);
                    IItemsFormat->SetBounds(0, 84, PanelItems->Width(), std::max(0, PanelItems->Height() - 84));
                }
            } else if (custom) {
                IItemsFormat->RefreshControls(item->Format());
            }
        }
    });
    // The fields now show a stored value or nothing, so a warning left by earlier typing no longer
    // applies.
    LInvalidValue->Hide();
    EItemValue->SetEnabled(selected);
    AxisItemText->SetEnabled(selected);
    // SBAddItem is enabled in custom mode alone, so its state tells here whether items may be
    // removed.
    SBDeleteItem->SetEnabled(selected && SBAddItem->Enabled());
}

}  // namespace duz
