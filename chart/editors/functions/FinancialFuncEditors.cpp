/*
 * Lets the user edit the options of the financial functions, with one form per function or family
 * of functions. SetFunction loads the controls from IFunction and ApplyFormChanges writes them
 * back, mostly through a cast that skips options the function does not have. The common Period is
 * reached through IFunction itself, so many of these methods need it to be set before they run.
 * Pens and colours take another path: buttons and tabs are linked to the function's own objects,
 * and ApplyFormChanges does not write them. Two bases are shared, one for pen tabs filled on first
 * view and one for choosing a volume series.
 */
#include "chart/editors/functions/FinancialFuncEditors.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Geometry.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/functions/FunctionOptionEditors.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/BandFunctions.h"
#include "chart/series/CompressFunction.h"
#include "chart/series/CustomLineSeries.h"
#include "chart/series/FinancialFunctions.h"
#include "chart/series/MedianPriceFunctions.h"
#include "chart/series/MoneyFlowFunctions.h"
#include "chart/series/Oscillators.h"
#include "chart/series/PriceIndicators.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>

namespace duz {

namespace {
// These 13 names must match those in RegisterFinancialFuncEditors, since unregistration works from
// this table alone.
const char* const kFinancialEditors[] = {"TADXFuncEditor",       "TCompressFuncEditor", "TMACDFuncEditor",
                                         "TCLVFuncEditor",       "TMoneyFlowFuncEditor", "TRVIFuncEditor",
                                         "TAlligatorFuncEditor", "TBollingerFuncEditor", "TExpAveFuncEditor",
                                         "TOBVFuncEditor",       "TCCIFuncEditor",       "TPVOFuncEditor",
                                         "TSARFuncEditor"};

// The number fields hold whole positions, so a period is rounded before it is shown. Function must
// not be null.
int roundedPeriod(const TDuzFunction* Function)
{
    return DuzRound(Function->Period());
}

// The button has no pen yet when it is made; the SetFunction of each editor links it once the
// function is known.
TButtonPen* penButton(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top,
                      const char* Caption)
{
    return MakeCtl<TButtonPen>(Owner, Parent, Name, Left, Top, 110, 25, QString::fromLatin1(Caption));
}
}  // namespace

// --- pen tabs ----------------------------------------------------------------------------

TPenTabsFuncEditor::TPenTabsFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    // Made in the base constructor so that derived constructors can add their sheets to it at
    // once.
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 300, 180);
    PageControl1->SetAlign(alClient);
    PageControl1->OnChange = [this](::TObject*) { ShowActivePen(); };
}

::TTabSheet* TPenTabsFuncEditor::AddPenTab(const char* Name, const char* Caption, std::function<TDuzPen*()> Pen)
{
    ::TTabSheet* tab = MakeSheet(this, PageControl1, Name, Caption);
    // What is kept is a way to find the pen, not the pen itself, so the lookup waits until the tab
    // is shown and uses the IFunction of that moment.
    FPens.emplace_back(tab, std::move(Pen));
    return tab;
}

// Puts a pen form into the active tab the first time it is seen with a function set. Sheets that
// were not made by AddPenTab, such as the period page, are not in FPens and pass through
// untouched.
void TPenTabsFuncEditor::ShowActivePen()
{
    ::TTabSheet* active = PageControl1->ActivePage();
    for (auto& entry : FPens) {
        ::TTabSheet* tab = entry.first;
        const auto& pen = entry.second;
        // The test for IFunction comes before FillTabOnce, so a tab looked at too early does not
        // use up its one fill.
        if (tab == active && IFunction)
            FillTabOnce(tab, [&] {
                // A getter returns null when the function or series is of another class; the tab
                // then stays empty.
                if (TDuzPen* p = pen())
                    TPenDialog::InsertForm(p, tab);
            });
    }
}

// --- ADX ---------------------------------------------------------------------------------

TADXFuncEditor::TADXFuncEditor(::TComponent* AOwner) : TPenTabsFuncEditor(AOwner)
{
    SetName(QStringLiteral("ADXFuncEditor"));
    ::TTabSheet* period = MakeSheet(this, PageControl1, "TabPeriod", "Period");
    UDPeriod = MakeNumberEdit(this, period, "EPeriod", "UDPeriod", 80, 10, 2, 32767, EPeriod, 50);
    MakeLabelFor(this, period, "", 8, 14, "&Period:", EPeriod);
    EnableApplyOnChange(this, EPeriod);
    // Each getter casts IFunction again when it is called, because the function is not fixed at
    // construction.
    AddPenTab("TabUp", "Up", [this] {
        auto* f = dynamic_cast<TADXFunction*>(IFunction);
        return f ? f->UpLinePen() : nullptr;
    });
    AddPenTab("TabDown", "Down", [this] {
        auto* f = dynamic_cast<TADXFunction*>(IFunction);
        return f ? f->DownLinePen() : nullptr;
    });
    // Opening on the period page means the pen forms are not built until the user turns to their
    // tabs.
    PageControl1->SetActivePage(period);
}

// Period belongs to the common function class, so no cast is needed, but IFunction must be set.
void TADXFuncEditor::SetFunction()
{
    UDPeriod->SetPosition(roundedPeriod(IFunction));
}

void TADXFuncEditor::ApplyFormChanges()
{
    IFunction->SetPeriod(UDPeriod->Position());
}

// --- OHLC compression --------------------------------------------------------------------

TCompressFuncEditor::TCompressFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("CompressFuncEditor"));
    RadioDate = MakeCtl<::TRadioButton>(this, this, "RadioDate", 8, 10, 130, 19, QStringLiteral("&Date period:"));
    // A row number here is the TCompressionPeriod value itself: row 2, "Monthly", is applied as
    // value 2. The captions must keep the order of the enumeration.
    CBDatePeriod = MakeListCombo(this, this, "CBDatePeriod", 150, 8, 130,
                                 {"Daily (none)", "Weekly", "Monthly", "Bi-Monthly", "Quarterly", "Yearly"});
    RadioTime = MakeCtl<::TRadioButton>(this, this, "RadioTime", 8, 40, 130, 19, QStringLiteral("&Time period:"));
    // These rows count from ocSecond: row 0 is ocSecond and row 2, "Minute", is ocSecond + 2. New
    // entries have to follow the enumeration here too.
    CBTimePeriod = MakeListCombo(this, this, "CBTimePeriod", 150, 38, 130,
                                 {"Second", "TenSecond", "Minute", "TwoMinutes", "FiveMinutes", "TenMinutes",
                                  "FifteenMinutes", "TwentyMinutes", "HalfHour", "Hour", "TwoHours", "ThreeHour",
                                  "SixHour", "TwelveHour"});
    RadioPoints =
        MakeCtl<::TRadioButton>(this, this, "RadioPoints", 8, 70, 140, 19, QStringLiteral("&Number of points:"));
    // A position of 0 means that the points are not used and one of the period lists decides.
    UpDown1 = MakeNumberEdit(this, this, "ENum", "UpDown1", 150, 68, 0, 32767, ENum, 50);

    // Picking a date or time period clears the number of points, because a period other than 0
    // would take precedence when the function is loaded again.
    auto choose = [this](::TComboBox* Combo) {
        if (CreatingForm)
            return;
        UpDown1->SetPosition(0);
        if (Combo->CanFocus())
            Combo->SetFocus();
        EnableApply();
    };
    RadioDate->OnClick = [this, choose](::TObject*) { choose(CBDatePeriod); };
    RadioTime->OnClick = [this, choose](::TObject*) { choose(CBTimePeriod); };
    // Changing a period list, or only clicking it, picks that kind of period.
    auto pick = [this](::TRadioButton* Radio) {
        return [this, Radio](::TObject*) {
            if (CreatingForm)
                return;
            Radio->SetChecked(true);
            EnableApply();
        };
    };
    CBDatePeriod->OnChange = pick(RadioDate);
    CBDatePeriod->OnClick = pick(RadioDate);
    CBTimePeriod->OnChange = pick(RadioTime);
    CBTimePeriod->OnClick = pick(RadioTime);
    // Clicking into the number chooses the points option, while typing in it, handled below,
    // enables Apply.
    ENum->OnClick = [this](::TObject*) {
        if (!CreatingForm)
            RadioPoints->SetChecked(true);
    };
    ENum->OnChange = [this](::TObject*) {
        if (!CreatingForm)
            EnableApply();
    };
    RadioPoints->OnClick = [this](::TObject*) {
        if (!CreatingForm)
            EnableApply();
    };
}

// Works out which of the three choices the function is using. A period other than 0 means points,
// then a compression above ocYear means a time period, and the rest are date periods. A function
// of another class with period 0 shows as "Daily (none)".
void TCompressFuncEditor::SetFunction()
{
    // Both lists start on their first row, so the one that is not in use still has a valid choice
    // when the user switches to it.
    CBDatePeriod->SetItemIndex(0);
    CBTimePeriod->SetItemIndex(0);
    auto* f = dynamic_cast<TCompressFunction*>(IFunction);
    if (IFunction->Period() != 0) {
        UpDown1->SetPosition(roundedPeriod(IFunction));
        RadioPoints->SetChecked(true);
    } else if (f && f->Compress() > ocYear) {
        // Takes off the offset that ApplyFormChanges adds: ocSecond + 4 selects row 4,
        // "FiveMinutes".
        CBTimePeriod->SetItemIndex(int(f->Compress()) - int(ocSecond));
        RadioTime->SetChecked(true);
    } else {
        CBDatePeriod->SetItemIndex(f ? int(f->Compress()) : 0);
        RadioDate->SetChecked(true);
    }
}

// The date row is written as it is and the time row with ocSecond added. With the points option
// chosen the time row is written as well, but the period set last is what SetFunction looks at
// first.
void TCompressFuncEditor::ApplyFormChanges()
{
    if (auto* f = dynamic_cast<TCompressFunction*>(IFunction)) {
        // An index of -1, with no row chosen, becomes 0 so that the cast yields the first entry of
        // the list.
        const int compress = RadioDate->Checked() ? std::max(0, CBDatePeriod->ItemIndex())
                                                  : std::max(0, CBTimePeriod->ItemIndex()) + int(ocSecond);
        f->SetCompress(TCompressionPeriod(compress));
    }
    // For a date or time period this is the 0 that the radio handler put there.
    IFunction->SetPeriod(UpDown1->Position());
}

// --- MACD --------------------------------------------------------------------------------

TMACDFuncEditor::TMACDFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("MACDFuncEditor"));
    UpDown1 = MakeNumberEdit(this, this, "ENum", "UpDown1", 90, 8, 0, 30000, ENum, 50);
    MakeLabelFor(this, this, "", 8, 12, "Period &1:", ENum);
    UpDown2 = MakeNumberEdit(this, this, "Edit1", "UpDown2", 90, 36, 0, 30000, Edit1, 50);
    MakeLabelFor(this, this, "", 8, 40, "Period &2:", Edit1);
    UpDown3 = MakeNumberEdit(this, this, "Edit2", "UpDown3", 90, 64, 0, 30000, Edit2, 50);
    MakeLabelFor(this, this, "", 8, 68, "Period &3:", Edit2);
    BHistogram = penButton(this, this, "BHistogram", 170, 6, "&Histogram...");
    BMACD = penButton(this, this, "BMACD", 170, 34, "&MACD...");
    BMACDExp = penButton(this, this, "BMACDExp", 170, 62, "&Exp. Line...");
    for (::TEdit* e : {ENum, Edit1, Edit2})
        EnableApplyOnChange(this, e);
}

// The first period is the common one and is shown for any function. The other two and the pens
// need a TMACDFunction; without it their controls stay as the constructor left them.
void TMACDFuncEditor::SetFunction()
{
    UpDown1->SetPosition(roundedPeriod(IFunction));
    auto* f = dynamic_cast<TMACDFunction*>(IFunction);
    if (!f)
        return;
    UpDown2->SetPosition(DuzRound(f->Period2()));
    UpDown3->SetPosition(f->Period3());
    // The buttons work on the function's own pens, which is why ApplyFormChanges deals with the
    // three periods alone.
    BHistogram->LinkPen(f->HistogramPen());
    BMACD->LinkPen(f->MACDPen());
    BMACDExp->LinkPen(f->MACDExpPen());
}

void TMACDFuncEditor::ApplyFormChanges()
{
    IFunction->SetPeriod(UpDown1->Position());
    if (auto* f = dynamic_cast<TMACDFunction*>(IFunction)) {
        f->SetPeriod2(UpDown2->Position());
        f->SetPeriod3(UpDown3->Position());
    }
}

// --- volume series -----------------------------------------------------------------------

TVolumeFuncEditor::TVolumeFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    // The list stays empty until SetFunction, which knows the function and the series it has to
    // leave out.
    CBVolume = MakeListCombo(this, this, "CBVolume", 110, 8, 150, {});
    MakeLabelFor(this, this, "", 8, 12, "&Volume series:", CBVolume);
    EnableApplyOnChange(this, CBVolume);
}

// Lists the series with a "none" row on top, takes out the function's own series and selects the
// current volume source. For none, A, own, B the result is none, A, B, and a source of B selects
// row 2.
void TVolumeFuncEditor::SetFunction()
{
    CBVolume->Items()->Clear();
    FillSeries(CBVolume->Items());
    // Inserted after the fill so that it is row 0, the row that ApplyFormChanges turns into a null
    // source.
    CBVolume->Items()->Insert(0, DuzMsg_None);
    TChartSeries* own = IFunction->ParentSeries();
    // Runs from the end so that a deletion does not shift rows still to be checked, and stops
    // before row 0 to keep the "none" entry.
    for (int i = CBVolume->Items()->Count() - 1; i > 0; --i)
        if (reinterpret_cast<duz::TObject*>(CBVolume->Items()->ObjectValue(i)) == own)
            CBVolume->Items()->Delete(i);
    auto* f = dynamic_cast<TVolumeSourceFunction*>(IFunction);
    int row = 0;
    // Without a source, or with one that is not in the list, row stays 0 and "none" is selected.
    for (int i = 1; f && f->Volume() && i < CBVolume->Items()->Count(); ++i)
        if (reinterpret_cast<duz::TObject*>(CBVolume->Items()->ObjectValue(i)) == f->Volume())
            row = i;
    CBVolume->SetItemIndex(row);
}

void TVolumeFuncEditor::ApplyFormChanges()
{
    auto* f = dynamic_cast<TVolumeSourceFunction*>(IFunction);
    if (!f)
        return;
    const int row = CBVolume->ItemIndex();
    // The row value is read back as a TObject address, the same type used for the comparisons in
    // SetFunction, and only then cast to a series. Row 0 and -1 both clear the source.
    f->SetVolume(row > 0 ? dynamic_cast<TChartSeries*>(
                               reinterpret_cast<duz::TObject*>(CBVolume->Items()->ObjectValue(row)))
                         : nullptr);
}

TCLVFuncEditor::TCLVFuncEditor(::TComponent* AOwner) : TVolumeFuncEditor(AOwner)
{
    SetName(QStringLiteral("CLVFuncEditor"));
    CBAccumulate = MakeCtl<::TCheckBox>(this, this, "CBAccumulate", 8, 40, 150, 19, QStringLiteral("&Accumulate"));
    EnableApplyOnChange(this, CBAccumulate);
}

// The base fills the volume list first; the check box is added on top and keeps its state for a
// function of another class.
void TCLVFuncEditor::SetFunction()
{
    TVolumeFuncEditor::SetFunction();
    if (auto* f = dynamic_cast<TCLVFunction*>(IFunction))
        CBAccumulate->SetChecked(f->Accumulate());
}

void TCLVFuncEditor::ApplyFormChanges()
{
    TVolumeFuncEditor::ApplyFormChanges();
    // TMoneyFlowFuncEditor inherits this method but hides the box. The visibility test keeps it
    // from writing an Accumulate value that the user could not see or change.
    if (auto* f = dynamic_cast<TCLVFunction*>(IFunction); f && CBAccumulate->Visible())
        f->SetAccumulate(CBAccumulate->Checked());
}

// --- money flow --------------------------------------------------------------------------

TMoneyFlowFuncEditor::TMoneyFlowFuncEditor(::TComponent* AOwner) : TCLVFuncEditor(AOwner)
{
    SetName(QStringLiteral("MoneyFlowFuncEditor"));
    // Hidden and not removed, because the inherited methods still use it;
    // TCLVFuncEditor::ApplyFormChanges tests for this.
    CBAccumulate->Hide();
    // Row numbers are cast to and from TCMFStyle, so the order must follow that enumeration.
    CBSeriesStyle = MakeListCombo(this, this, "CBSeriesStyle", 110, 38, 110, {"line", "area", "volume", "histogram"});
    MakeLabelFor(this, this, "", 8, 42, "&Function style:", CBSeriesStyle);
    GroupColors = MakeCtl<::TGroupBox>(this, this, "GroupColors", 8, 68, 200, 50, QStringLiteral("Colors:"));
    BUpColor = MakeCtl<TButtonColor>(this, GroupColors, "BUpColor", 8, 18, 85, 25, QStringLiteral("&Up"));
    BDownColor = MakeCtl<TButtonColor>(this, GroupColors, "BDownColor", 100, 18, 90, 25, QStringLiteral("&Down"));
    ButtonPen1 = penButton(this, this, "ButtonPen1", 220, 36, "&Pen");
    ButtonPen1->SetWidth(80);
    CBSeriesStyle->OnChange = [this](::TObject*) { CBSeriesStyleChange(); };
}

void TMoneyFlowFuncEditor::SetFunction()
{
    TCLVFuncEditor::SetFunction();
    auto* f = dynamic_cast<TMoneyFlowFunction*>(IFunction);
    if (!f)
        return;
    CBSeriesStyle->SetItemIndex(int(f->CMFStyle()));
    // The colour buttons find their property by name in the function, so these texts must match
    // the property names there.
    BUpColor->LinkProperty(f, QStringLiteral("UpColor"));
    BDownColor->LinkProperty(f, QStringLiteral("DownColor"));
    // Comes after the cast has been checked, and reads the style from the function, not from the
    // list.
    EnableStyleButtons();
}

// Writes the style to the function at once, without waiting for Apply, because EnableStyleButtons
// reads it from there. The CreatingForm test keeps the filling of the form from doing the same.
void TMoneyFlowFuncEditor::CBSeriesStyleChange()
{
    auto* f = dynamic_cast<TMoneyFlowFunction*>(IFunction);
    if (!f || CreatingForm)
        return;
    f->SetCMFStyle(TCMFStyle(std::max(0, CBSeriesStyle->ItemIndex())));
    EnableStyleButtons();
    EnableApply();
}

// Makes the buttons fit the style: line uses the two colours, area and histogram each use their
// own pen, and volume uses neither, so all three buttons are disabled.
void TMoneyFlowFuncEditor::EnableStyleButtons()
{
    auto* f = dynamic_cast<TMoneyFlowFunction*>(IFunction);
    if (!f)
        return;
    const TCMFStyle style = f->CMFStyle();
    BUpColor->SetEnabled(style == cmfLine);
    BDownColor->SetEnabled(style == cmfLine);
    TDuzPen* pen = style == cmfArea ? f->AreaPen() : style == cmfHistogram ? f->HistogramPen() : nullptr;
    ButtonPen1->SetEnabled(pen != nullptr);
    // A null pen is not linked; the disabled button keeps its earlier link until a style with a
    // pen is chosen.
    if (pen)
        ButtonPen1->LinkPen(pen);
}

// --- RVI ---------------------------------------------------------------------------------

TRVIFuncEditor::TRVIFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("RVIFuncEditor"));
    UDPeriod = MakeNumberEdit(this, this, "EPeriod", "UDPeriod", 80, 8, 2, 32767, EPeriod, 50);
    MakeLabelFor(this, this, "", 8, 12, "&Period:", EPeriod);
    BSignal = penButton(this, this, "BSignal", 8, 40, "&Signal...");
    EnableApplyOnChange(this, EPeriod);
}

// The period is shown for any function, but the signal pen needs a TRVIFunction.
void TRVIFuncEditor::SetFunction()
{
    UDPeriod->SetPosition(roundedPeriod(IFunction));
    if (auto* f = dynamic_cast<TRVIFunction*>(IFunction))
        BSignal->LinkPen(f->SignalPen());
}

// The signal pen is missing here because its button is linked to the pen itself.
void TRVIFuncEditor::ApplyFormChanges()
{
    IFunction->SetPeriod(UDPeriod->Position());
}

// --- alligator ---------------------------------------------------------------------------

TAlligatorFuncEditor::TAlligatorFuncEditor(::TComponent* AOwner) : TPenTabsFuncEditor(AOwner)
{
    SetName(QStringLiteral("AlligatorFuncEditor"));
    // The jaw is drawn by the series that holds the function, so its pen comes from that series;
    // the pens of teeth and lips belong to the function.
    TabJaw = AddPenTab("TabJaw", "Jaw", [this]() -> TDuzPen* {
        auto* series = IFunction ? dynamic_cast<TCustomLineSeries*>(IFunction->ParentSeries()) : nullptr;
        return series ? series->LinePen() : nullptr;
    });
    TabTeeth = AddPenTab("TabTeeth", "Teeth", [this]() -> TDuzPen* {
        auto* f = dynamic_cast<TAlligatorFunction*>(IFunction);
        return f ? f->TeethPen() : nullptr;
    });
    TabLips = AddPenTab("TabLips", "Lips", [this]() -> TDuzPen* {
        auto* f = dynamic_cast<TAlligatorFunction*>(IFunction);
        return f ? f->LipsPen() : nullptr;
    });
}

// The jaw tab makes sense only for a line series, whose pen it edits, and is hidden otherwise.
// IFunction must be set, since its series is asked for without a test.
void TAlligatorFuncEditor::SetFunction()
{
    const bool line = dynamic_cast<TCustomLineSeries*>(IFunction->ParentSeries()) != nullptr;
    TabJaw->SetTabVisible(line);
    // Keeps the page the user is on if it is still visible. If it is not, the first usable tab is
    // chosen: jaw for a line series, else teeth.
    if (!PageControl1->ActivePage() || !PageControl1->ActivePage()->TabVisible())
        PageControl1->SetActivePage(line ? TabJaw : TabTeeth);
    // Called directly because the page may have been active before there was a function, in which
    // case no page change would come to fill it.
    ShowActivePen();
}

// --- Bollinger bands ---------------------------------------------------------------------

TBollingerFuncEditor::TBollingerFuncEditor(::TComponent* AOwner) : TPenTabsFuncEditor(AOwner)
{
    SetName(QStringLiteral("BollingerFuncEditor"));
    ::TTabSheet* options = MakeSheet(this, PageControl1, "TabOptions", "Options");
    UpDown1 = MakeNumberEdit(this, options, "ENum", "UpDown1", 90, 8, 0, 30000, ENum, 50);
    MakeLabelFor(this, options, "", 8, 12, "&Period:", ENum);
    CheckBox1 = MakeCtl<::TCheckBox>(this, options, "CheckBox1", 8, 38, 150, 19, QStringLiteral("&Exponential"));
    // A plain edit, not an up-down, since the deviation may have a fraction.
    Edit1 = MakeCtl<::TEdit>(this, options, "Edit1", 90, 64, 70, 21);
    MakeLabelFor(this, options, "", 8, 68, "&Deviation:", Edit1);
    EnableApplyOnChange(this, ENum);
    EnableApplyOnChange(this, CheckBox1);
    EnableApplyOnChange(this, Edit1);
    AddPenTab("TabUpper", "Upper", [this]() -> TDuzPen* {
        auto* f = dynamic_cast<TBollingerFunction*>(IFunction);
        return f ? f->UpperBandPen() : nullptr;
    });
    AddPenTab("TabLower", "Lower", [this]() -> TDuzPen* {
        auto* f = dynamic_cast<TBollingerFunction*>(IFunction);
        return f ? f->LowBandPen() : nullptr;
    });
    PageControl1->SetActivePage(options);
}

// The period is common to all functions; the other two options are filled for a TBollingerFunction
// and left alone for others.
void TBollingerFuncEditor::SetFunction()
{
    UpDown1->SetPosition(roundedPeriod(IFunction));
    if (auto* f = dynamic_cast<TBollingerFunction*>(IFunction)) {
        CheckBox1->SetChecked(f->Exponential());
        Edit1->SetText(FloatToStr(f->Deviation()));
    }
}

void TBollingerFuncEditor::ApplyFormChanges()
{
    IFunction->SetPeriod(UpDown1->Position());
    auto* f = dynamic_cast<TBollingerFunction*>(IFunction);
    if (!f)
        return;
    f->SetExponential(CheckBox1->Checked());
    // Parsed last, so a text that is no number throws after the period and the exponential option
    // have already been written.
    f->SetDeviation(StrToFloat(Edit1->Text().trimmed()));
}

// --- exponential average -----------------------------------------------------------------

TExpAveFuncEditor::TExpAveFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("ExpAveFuncEditor"));
    Edit1 = MakeCtl<::TEdit>(this, this, "Edit1", 90, 8, 70, 21);
    MakeLabelFor(this, this, "", 8, 12, "&Weight:", Edit1);
    // The rows stand for the values of TFunctionPeriodAlign in order, and the index is cast both
    // ways.
    CBAlign = MakeListCombo(this, this, "CBAlign", 90, 36, 100, {"First", "Center", "Last"});
    MakeLabelFor(this, this, "", 8, 40, "Alig&nment:", CBAlign);
    EnableApplyOnChange(this, Edit1);
    EnableApplyOnChange(this, CBAlign);
}

void TExpAveFuncEditor::SetFunction()
{
    if (auto* f = dynamic_cast<TExpAverageFunction*>(IFunction))
        Edit1->SetText(FloatToStr(f->Weight()));
    CBAlign->SetItemIndex(int(IFunction->PeriodAlign()));
}

void TExpAveFuncEditor::ApplyFormChanges()
{
    // Read before anything is written, so a text that is no number leaves both the weight and the
    // alignment unchanged. It is parsed even when the function turns out to be of another class.
    const double weight = StrToFloat(Edit1->Text().trimmed());
    if (auto* f = dynamic_cast<TExpAverageFunction*>(IFunction))
        f->SetWeight(weight);
    // With no row chosen, -1 is raised to 0, the first alignment.
    IFunction->SetPeriodAlign(TFunctionPeriodAlign(std::max(0, CBAlign->ItemIndex())));
}

// --- OBV, CCI, PVO, SAR ------------------------------------------------------------------

TOBVFuncEditor::TOBVFuncEditor(::TComponent* AOwner) : TVolumeFuncEditor(AOwner)
{
    // Adds nothing but its name; the volume list and its handling come from TVolumeFuncEditor.
    SetName(QStringLiteral("OBVFuncEditor"));
}

TCCIFuncEditor::TCCIFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("CCIFuncEditor"));
    EConst = MakeCtl<::TEdit>(this, this, "EConst", 90, 8, 70, 21);
    // A starting value that SetFunction replaces when the function is a TCCIFunction. Like the
    // period of 20 below, it is set before the change handlers are attached, so it does not enable
    // Apply.
    EConst->SetText(FloatToStr(0.015));
    MakeLabelFor(this, this, "", 8, 12, "&Constant:", EConst);
    UDPeriod = MakeNumberEdit(this, this, "EPeriod", "UDPeriod", 90, 36, 1, 10000, EPeriod, 50);
    UDPeriod->SetPosition(20);
    MakeLabelFor(this, this, "", 8, 40, "&Period:", EPeriod);
    EnableApplyOnChange(this, EConst);
    EnableApplyOnChange(this, EPeriod);
}

void TCCIFuncEditor::SetFunction()
{
    if (auto* f = dynamic_cast<TCCIFunction*>(IFunction))
        EConst->SetText(FloatToStr(f->Constant()));
    UDPeriod->SetPosition(roundedPeriod(IFunction));
}

void TCCIFuncEditor::ApplyFormChanges()
{
    // A text that cannot be read as a number falls back to the constant the function already has,
    // so the period after it is still applied.
    if (auto* f = dynamic_cast<TCCIFunction*>(IFunction))
        f->SetConstant(TextToRealOr(EConst->Text(), f->Constant()));
    IFunction->SetPeriod(UDPeriod->Position());
}

TPVOFuncEditor::TPVOFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("PVOFuncEditor"));
    UDPeriod = MakeNumberEdit(this, this, "EPeriod", "UDPeriod", 90, 8, 1, 10000, EPeriod, 50);
    // The starting values 12, 26 and checked are set before the handlers are attached further
    // down, so they do not count as edits.
    UDPeriod->SetPosition(12);
    MakeLabelFor(this, this, "", 8, 12, "&Period 1:", EPeriod);
    UDPeriod2 = MakeNumberEdit(this, this, "Edit1", "UDPeriod2", 90, 36, 1, 10000, Edit1, 50);
    UDPeriod2->SetPosition(26);
    MakeLabelFor(this, this, "", 8, 40, "P&eriod 2:", Edit1);
    CBPercent = MakeCtl<::TCheckBox>(this, this, "CBPercent", 8, 66, 150, 19, QStringLiteral("Pe&rcentage"));
    CBPercent->SetChecked(true);
    EnableApplyOnChange(this, EPeriod);
    EnableApplyOnChange(this, Edit1);
    EnableApplyOnChange(this, CBPercent);
}

// Period2 and the percentage option keep their starting values if the function is not a
// TPVOFunction, while the first period is loaded in any case.
void TPVOFuncEditor::SetFunction()
{
    UDPeriod->SetPosition(roundedPeriod(IFunction));
    if (auto* f = dynamic_cast<TPVOFunction*>(IFunction)) {
        UDPeriod2->SetPosition(f->Period2());
        CBPercent->SetChecked(f->Percentage());
    }
}

// The first period goes through the common function class and the rest through the cast, as in
// SetFunction.
void TPVOFuncEditor::ApplyFormChanges()
{
    IFunction->SetPeriod(UDPeriod->Position());
    if (auto* f = dynamic_cast<TPVOFunction*>(IFunction)) {
        f->SetPeriod2(UDPeriod2->Position());
        f->SetPercentage(CBPercent->Checked());
    }
}

TSARFuncEditor::TSARFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("SARFuncEditor"));
    EAccel = MakeCtl<::TEdit>(this, this, "EAccel", 100, 8, 70, 21);
    MakeLabelFor(this, this, "", 8, 12, "&Acceleration:", EAccel);
    EMaxStep = MakeCtl<::TEdit>(this, this, "EMaxStep", 100, 36, 70, 21);
    MakeLabelFor(this, this, "", 8, 40, "&Max. Step:", EMaxStep);
    EnableApplyOnChange(this, EAccel);
    EnableApplyOnChange(this, EMaxStep);
}

// Both values are real numbers shown in plain edits, so no rounding takes place on the way in.
void TSARFuncEditor::SetFunction()
{
    if (auto* f = dynamic_cast<TSARFunction*>(IFunction)) {
        EAccel->SetText(FloatToStr(f->AccelerationFactor()));
        EMaxStep->SetText(FloatToStr(f->MaxStep()));
    }
}

// Each field falls back on its own: with an unreadable acceleration and a maximum step of "0.3",
// the old acceleration stays and the step becomes 0.3.
void TSARFuncEditor::ApplyFormChanges()
{
    if (auto* f = dynamic_cast<TSARFunction*>(IFunction)) {
        f->SetAccelerationFactor(TextToRealOr(EAccel->Text(), f->AccelerationFactor()));
        f->SetMaxStep(TextToRealOr(EMaxStep->Text(), f->MaxStep()));
    }
}

// --- registration ------------------------------------------------------------------------

void RegisterFinancialFuncEditors()
{
    // Each text is the name by which a function asks for its editor, and must also appear in
    // kFinancialEditors so that it can be taken away again.
    RegisterFunctionOptionEditor<TADXFuncEditor>("TADXFuncEditor");
    RegisterFunctionOptionEditor<TCompressFuncEditor>("TCompressFuncEditor");
    RegisterFunctionOptionEditor<TMACDFuncEditor>("TMACDFuncEditor");
    RegisterFunctionOptionEditor<TCLVFuncEditor>("TCLVFuncEditor");
    RegisterFunctionOptionEditor<TMoneyFlowFuncEditor>("TMoneyFlowFuncEditor");
    RegisterFunctionOptionEditor<TRVIFuncEditor>("TRVIFuncEditor");
    RegisterFunctionOptionEditor<TAlligatorFuncEditor>("TAlligatorFuncEditor");
    RegisterFunctionOptionEditor<TBollingerFuncEditor>("TBollingerFuncEditor");
    RegisterFunctionOptionEditor<TExpAveFuncEditor>("TExpAveFuncEditor");
    RegisterFunctionOptionEditor<TOBVFuncEditor>("TOBVFuncEditor");
    RegisterFunctionOptionEditor<TCCIFuncEditor>("TCCIFuncEditor");
    RegisterFunctionOptionEditor<TPVOFuncEditor>("TPVOFuncEditor");
    RegisterFunctionOptionEditor<TSARFuncEditor>("TSARFuncEditor");
}

// Removes the forms by name alone, so the editor types are not needed here.
void UnRegisterFinancialFuncEditors()
{
    for (const char* name : kFinancialEditors)
        UnRegisterEditorForm(QString::fromLatin1(name));
}

}  // namespace duz
