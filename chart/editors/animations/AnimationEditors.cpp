/*
 * Builds the forms that edit chart animations: one for the settings common to them and one each
 * for series, expand and transform animations. Each constructor creates its controls, attaches the
 * handlers and then calls SetAnimation, which copies the animation's values into the controls. The
 * handlers write straight back into the animation, and FFilling keeps them quiet while the form
 * itself changes the controls. Two of the forms also show a gallery of small charts moved by a
 * player; it is filled when its page is first opened, and the player has to be destroyed before
 * the charts.
 */
#include "chart/editors/animations/AnimationEditors.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/animations/PropertyAnimationEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesSource.h"
#include "chart/engine/Walls.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartAnimations.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace duz {

namespace {
// A number typed into an edit; nothing for text that is none. Whole-number values take
// whole numbers only: "2.5" or a number out of range leaves them as they are.
bool ReadNumber(const ::TEdit* Edit, int& Value)
{
    // Gives false for text that is no whole number, and handlers that must do more than store the
    // value depend on that result.
    return TryStrToInt(Edit->Text(), Value);
}

// The type of the variable passed in selects the overload, so a handler can hand over a field
// directly.
bool ReadNumber(const ::TEdit* Edit, double& Value)
{
    return TryStrToFloat(Edit->Text(), Value);
}
// Each accelerated caption moves the focus to the control it names.
void LinkLabels(::TForm* Form, std::initializer_list<std::pair<const char*, ::TWinControl*>> Links)
{
    // The captions are not kept in members, so they are looked up by the names given to MakeCtl. A
    // name that finds no label is passed over without a message, which makes a typing error here
    // show only as a dead shortcut key.
    for (const auto& [name, control] : Links)
        if (auto* label = dynamic_cast<::TLabel*>(Form->FindComponent(QString::fromLatin1(name))))
            label->SetFocusControl(control);
}
}  // namespace

// --- common form ------------------------------------------------------------------------------

TAnimationEditor::TAnimationEditor(::TComponent* AOwner, TDuzAnimation* AAnimation) : ::TForm(AOwner)
{
    SetName(QStringLiteral("AnimationEditor"));
    SetCaption(QStringLiteral("Animation"));
    SetBorderStyle(::bsNone);
    SetClientWidth(300);
    SetClientHeight(250);
    // Page control first, then its sheets, then the controls: each one needs its parent to exist
    // already.
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 300, 250);
    PageControl1->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabTiming = MakeSheet(this, PageControl1, "TabTiming", "Timing");
    // The page is chosen before OnChange is attached further down, so PageChange cannot run while
    // the gallery does not exist yet.
    PageControl1->SetActivePage(TabOptions);

    MakeCtl<::TLabel>(this, TabOptions, "LDuration", 8, 12, 70, 13, QStringLiteral("&Duration:"));
    EDuration = MakeCtl<::TEdit>(this, TabOptions, "EDuration", 84, 8, 60, 21);
    MakeCtl<::TLabel>(this, TabOptions, "LDurationUnit", 150, 12, 40, 13, QStringLiteral("msec."));
    MakeCtl<::TLabel>(this, TabOptions, "LStartTime", 8, 40, 70, 13, QStringLiteral("&Start Time:"));
    EStartTime = MakeCtl<::TEdit>(this, TabOptions, "EStartTime", 84, 36, 60, 21);
    MakeCtl<::TLabel>(this, TabOptions, "LStartUnit", 150, 40, 40, 13, QStringLiteral("msec."));
    MakeCtl<::TLabel>(this, TabOptions, "LTitle", 8, 68, 70, 13, QStringLiteral("&Title:"));
    ETitle = MakeCtl<::TEdit>(this, TabOptions, "ETitle", 84, 64, 196, 21);
    CBEnabled = MakeCtl<::TCheckBox>(this, TabOptions, "CBEnabled", 8, 96, 120, 17, QStringLiteral("&Enabled"));
    CBLoop = MakeCtl<::TCheckBox>(this, TabOptions, "CBLoop", 150, 96, 120, 17, QStringLiteral("&Loop"));
    CBTwoWay = MakeCtl<::TCheckBox>(this, TabOptions, "CBTwoWay", 8, 120, 120, 17, QStringLiteral("Two &Way"));
    CBInverted = MakeCtl<::TCheckBox>(this, TabOptions, "CBInverted", 150, 120, 120, 17, QStringLiteral("&Inverted"));

    MakeCtl<::TLabel>(this, TabTiming, "LTiming", 8, 12, 60, 13, QStringLiteral("&Timing:"));
    // The order of these rows is the order of TAnimationTiming. Row numbers are cast to the enum
    // and back, and the gallery's cells follow the same order, so a new timing has to take the
    // same place in all of them.
    CBTiming = MakeListCombo(this, TabTiming, "CBTiming", 72, 8, 120,
                             {"Linear", "Sine", "Square", "Exp", "Cubic", "Back", "Bounce", "Elastic"});
    MakeCtl<::TLabel>(this, TabTiming, "LEasing", 8, 40, 60, 13, QStringLiteral("&Easing:"));
    // Rows follow TAnimationTimingStyle in the same way.
    CBEasing = MakeListCombo(this, TabTiming, "CBEasing", 72, 36, 120, {"In", "Out", "In Out"});
    Gallery = MakeCtl<TChartGalleryPanel>(this, TabTiming, "Gallery", 0, 64, 292, 156);
    // Eight timings in four columns fill two rows.
    Gallery->SetNumCols(4);
    Gallery->SetView3D(false);
    Gallery->OnChangeChart = [this](::TObject*) { GallerySelect(); };
    PageControl1->OnChange = [this](::TObject*) { PageChange(); };
    LinkLabels(this, {{"LDuration", EDuration}, {"LStartTime", EStartTime}, {"LTitle", ETitle},
                      {"LTiming", CBTiming}, {"LEasing", CBEasing}});

    // Runs on every keystroke, so half-typed text is normal. With "12a" in the box nothing is
    // stored and Changed() is not called; the animation keeps its last valid duration.
    EDuration->OnChange = [this](::TObject*) {
        int v = 0;
        if (!FFilling && Animation && ReadNumber(EDuration, v)) {
            Animation->SetDuration(v);
            Changed();
        }
    };
    EStartTime->OnChange = [this](::TObject*) {
        int v = 0;
        if (!FFilling && Animation && ReadNumber(EStartTime, v)) {
            Animation->StartTime = v;
            Changed();
        }
    };
    ETitle->OnChange = [this](::TObject*) {
        if (!FFilling && Animation) {
            Animation->Title = ETitle->Text();
            Changed();
        }
    };
    // One handler serves the four check boxes, with a pointer to member naming the bool to write.
    // Box and Field are captured by value because they are gone when the constructor returns, long
    // before the first click.
    auto flag = [this](::TCheckBox* Box, bool TDuzAnimation::* Field) {
        Box->OnClick = [this, Box, Field](::TObject*) {
            if (!FFilling && Animation)
                Animation->*Field = Box->Checked();
        };
    };
    flag(CBEnabled, &TDuzAnimation::Enabled);
    flag(CBLoop, &TDuzAnimation::Loop);
    flag(CBTwoWay, &TDuzAnimation::TwoWay);
    flag(CBInverted, &TDuzAnimation::Inverted);
    CBTiming->OnChange = [this](::TObject*) {
        if (!FFilling && Animation && CBTiming->ItemIndex() >= 0) {
            // Timing is stored before the cell is selected. If the selection leads into
            // GallerySelect, that finds the value already equal and does not write it again.
            Animation->Timing = TAnimationTiming(CBTiming->ItemIndex());
            SelectTimingChart();
        }
    };
    CBEasing->OnChange = [this](::TObject*) {
        if (!FFilling && Animation && CBEasing->ItemIndex() >= 0) {
            Animation->TimingStyle = TAnimationTimingStyle(CBEasing->ItemIndex());
            // The curves depend on the easing, so a gallery already filled is drawn anew. An empty
            // one is left alone; PageChange fills it later with the easing chosen by then.
            if (Gallery->ChartCount() > 0)
                FillGallery();
        }
    };
    // Comes last, as it needs every control to exist.
    SetAnimation(AAnimation);
}

// Shows another animation in the form. With null the controls keep their old contents, but the
// handlers that edit the animation test the pointer and store nothing.
void TAnimationEditor::SetAnimation(TDuzAnimation* Value)
{
    Animation = Value;
    if (!Animation)
        return;
    // Setting text, checks and rows can raise the change handlers, which would write half-filled
    // controls back into the animation.
    FFilling = true;
    EDuration->SetText(QString::number(Animation->Duration()));
    EStartTime->SetText(QString::number(Animation->StartTime));
    // Within a sequence the parent places its children in time.
    EStartTime->SetEnabled(!(Animation->Parent() && Animation->Parent()->IsSequence()));
    CBEnabled->SetChecked(Animation->Enabled);
    CBLoop->SetChecked(Animation->Loop);
    CBTwoWay->SetChecked(Animation->TwoWay);
    CBInverted->SetChecked(Animation->Inverted);
    // The enum value serves directly as the row number.
    CBTiming->SetItemIndex(int(Animation->Timing));
    CBEasing->SetItemIndex(int(Animation->TimingStyle));
    FFilling = false;
}

TAnimationEditor::~TAnimationEditor()
{
    // The preview goes before the cells it draws on.
    FPreviewPlayer.reset();
    Gallery->FreeAllCharts();
}

::TTabSheet* TAnimationEditor::ActiveTab() const
{
    return PageControl1->ActivePage();
}

void TAnimationEditor::PageChange()
{
    // The gallery is built on the first visit to this page. Later visits just resume the player,
    // and leaving the page pauses it so that no frames are drawn for a hidden preview.
    if (PageControl1->ActivePage() == TabTiming) {
        if (Gallery->ChartCount() == 0)
            FillGallery();
        else if (FPreviewPlayer && FPreviewPlayer->Paused())
            FPreviewPlayer->Continue();
    } else if (FPreviewPlayer && FPreviewPlayer->Playing()) {
        FPreviewPlayer->Pause();
    }
}

void TAnimationEditor::FillGallery()
{
    // The order matters: the player is stopped and the preview pointer cleared before the cells
    // are freed, or a frame could draw on a chart that is gone.
    if (FPreviewPlayer)
        FPreviewPlayer->Stop();
    FPreviewChart = nullptr;
    Gallery->FreeAllCharts();
    // With no row selected, ItemIndex is negative and must not be cast; atIn stands in.
    const TAnimationTimingStyle style =
        CBEasing->ItemIndex() >= 0 ? TAnimationTimingStyle(CBEasing->ItemIndex()) : atIn;
    for (int t = 0; t < CBTiming->Items()->Count(); ++t) {
        auto cell = std::make_unique<TGalleryChart>(nullptr);
        const QString name = CBTiming->Items()->Strings(t);
        cell->Title()->SetText(name);
        cell->SetHint(name);
        cell->SetShowHint(true);
        cell->SetAxisVisible(false);
        cell->SetView3D(false);
        cell->BackWall()->SetVisible(true);
        // The curve must be added first and the circle second. GallerySelect and PreviewFrame
        // reach them as Series(0) and Series(1).
        auto* curve = new TFastLineSeries(cell.get());
        curve->SetParentChart(cell.get());
        curve->SetDrawStyle(flAll);  // one polyline: the curve's joins are smooth
        // Adds 101 points whose X equals their index. Point 25, for instance, holds the timing
        // function at 0.25, so PreviewFrame can use a whole percentage as an index into the curve.
        for (int i = 0; i <= 100; ++i)
            curve->AddXY(i, TimingFunction(TAnimationTiming(t), style, float(i * 0.01)));
        auto* circle = new TPointSeries(cell.get());
        circle->SetParentChart(cell.get());
        circle->Pointer()->SetStyle(psCircle);
        // The circle begins near the middle of the curve, at point 49, and stays hidden until its
        // cell is the chosen one.
        circle->AddXY(49, curve->YValues()->GetValue(49));
        circle->SetActive(false);
        // The gallery takes over the cell here and the local pointer is empty afterwards, so the
        // last setting goes through the pointer that FinishAdd returns.
        Gallery->FinishAdd(std::move(cell), false)->SetView3D(false);
    }
    Gallery->ResizeCharts();
    // Possible only now, as the cell is looked up by its index in the finished gallery.
    SelectTimingChart();
}

void TAnimationEditor::SelectTimingChart()
{
    // The animation's own value comes first; without an animation the combo's row is used. A
    // timing with no cell, as before the gallery is filled, selects nothing.
    const int timing = Animation ? int(Animation->Timing) : CBTiming->ItemIndex();
    if (timing >= 0 && timing < Gallery->ChartCount())
        Gallery->SelectChart(Gallery->GetChart(timing));
}

void TAnimationEditor::GallerySelect()
{
    TGalleryChart* chosen = Gallery->SelectedChart();
    // Selecting the cell already shown changes nothing. After FillGallery the preview pointer is
    // null, so the first selection in a new gallery gets past this test.
    if (!chosen || chosen == FPreviewChart)
        return;
    // One circle is visible at a time: the old cell's is hidden before the new cell's is shown.
    if (FPreviewChart && FPreviewChart->SeriesCount() > 1)
        FPreviewChart->Series(1)->SetActive(false);
    FPreviewChart = chosen;
    if (chosen->SeriesCount() > 1)
        chosen->Series(1)->SetActive(true);
    const int timing = Gallery->Charts().IndexOf(chosen);
    // The cell's index is the timing. Choosing the fourth cell gives index 3, the row "Exp", and
    // the value is written only if it differs.
    if (Animation && timing >= 0 && Animation->Timing != TAnimationTiming(timing)) {
        Animation->Timing = TAnimationTiming(timing);
        // Keeps the combo's handler from treating this as a choice by the user and selecting the
        // cell once more.
        FFilling = true;
        CBTiming->SetItemIndex(timing);
        FFilling = false;
    }
    // The player is created at the first selection and then kept. It has a single animation whose
    // frames go to PreviewFrame, which draws on whichever cell FPreviewChart points to, so
    // changing the cell needs no new player.
    if (!FPreviewPlayer) {
        FPreviewPlayer = std::make_unique<TDuzAnimate>();
        FPreviewPlayer->SetSpeed(25);
        FPreviewPlayer->Loop = true;
        auto* preview = new TDuzAnimation;
        preview->StartTime = 500;
        // The callback holds this, one more reason for the destructor to drop the player before
        // anything else.
        preview->OnFrame = [this](duz::TObject*, float Fraction) { PreviewFrame(Fraction); };
        preview->SetAnimate(FPreviewPlayer.get());
    }
    // FillGallery stops the player, so a selection after a refill has to start it again.
    if (!FPreviewPlayer->Playing())
        FPreviewPlayer->Play();
}

void TAnimationEditor::PreviewFrame(float Fraction)
{
    // The fraction becomes a whole step from 0 to 100: 0.254 gives 25.4 and so step 25. Frames
    // that fall on the step shown last are skipped, which saves repaints.
    const int x = int(std::nearbyint(Fraction * 100));
    if (x == FPreviewX || !FPreviewChart || FPreviewChart->SeriesCount() < 2 || x < 0 || x > 100)
        return;
    FPreviewX = x;
    TChartSeries* curve = FPreviewChart->Series(0);
    TChartSeries* circle = FPreviewChart->Series(1);
    circle->SetXValue(0, x);
    // The step is both the X value and the index of the curve's point, so the circle sits exactly
    // on the line.
    circle->SetYValue(0, curve->YValues()->GetValue(x));
    FPreviewChart->Invalidate();
}

void TAnimationEditor::Changed()
{
    // Reached after a new duration, start time or title. The callback is optional and may be
    // empty.
    if (OnChanged)
        OnChanged(Animation);
}

// --- series values --------------------------------------------------------------------------

TSeriesAnimationEditor::TSeriesAnimationEditor(::TComponent* AOwner, TSeriesAnimation* AAnimation) : ::TForm(AOwner)
{
    SetName(QStringLiteral("SeriesAnimationEditor"));
    SetBorderStyle(::bsNone);
    SetClientWidth(300);
    SetClientHeight(160);
    CBStartMin = MakeCtl<::TCheckBox>(this, this, "CBStartMin", 8, 8, 180, 17, QStringLiteral("St&art at Min. value"));
    MakeCtl<::TLabel>(this, this, "LStart", 8, 38, 76, 13, QStringLiteral("Start &Value:"));
    EStart = MakeCtl<::TEdit>(this, this, "EStart", 92, 34, 80, 21);
    MakeCtl<::TLabel>(this, this, "LEvery", 8, 68, 76, 13, QStringLiteral("&Draw every:"));
    Edit1 = MakeCtl<::TEdit>(this, this, "Edit1", 92, 64, 44, 21);
    UDEvery = MakeCtl<::TUpDown>(this, this, "UDEvery", 136, 64, 17, 21);
    UDEvery->SetMin(0);
    UDEvery->SetMax(10000);
    // The arrows work on the edit's text, so a click reaches the animation through the handler of
    // Edit1.
    UDEvery->SetAssociate(Edit1);
    MakeCtl<::TLabel>(this, this, "LLoop", 8, 98, 76, 13, QStringLiteral("&Loop:"));
    CBLoop = MakeListCombo(this, this, "CBLoop", 92, 94, 120, {"No", "One way", "Circular"});
    MakeCtl<::TLabel>(this, this, "LSeries", 8, 128, 76, 13, QStringLiteral("&Series:"));
    // Created empty, because the rows depend on the chart; SetAnimation fills them.
    CBSeries = MakeListCombo(this, this, "CBSeries", 92, 124, 190, {});
    LinkLabels(this, {{"LStart", EStart}, {"LEvery", Edit1}, {"LLoop", CBLoop}, {"LSeries", CBSeries}});

    CBStartMin->OnClick = [this](::TObject*) {
        // Stands outside the FFilling test on purpose of the display: the start value can be typed
        // only while the box is unchecked, whoever changed it.
        EStart->SetEnabled(!CBStartMin->Checked());
        if (!FFilling && Animation)
            Animation->StartAtMin = CBStartMin->Checked();
    };
    EStart->OnChange = [this](::TObject*) {
        // The number goes directly into the field. Nothing else depends on it, so the result of
        // the conversion is not looked at.
        if (!FFilling && Animation)
            ReadNumber(EStart, Animation->StartValue);
    };
    Edit1->OnChange = [this](::TObject*) {
        if (!FFilling && Animation)
            ReadNumber(Edit1, Animation->DrawEvery);
    };
    CBLoop->OnChange = [this](::TObject*) {
        if (!FFilling && Animation && CBLoop->ItemIndex() >= 0)
            Animation->LoopStyle = TSeriesAnimationLoop(CBLoop->ItemIndex());
    };
    CBSeries->OnChange = [this](::TObject*) {
        TCustomAxisPanel* chart = Animation ? Animation->TargetChart() : nullptr;
        if (FFilling || !chart)
            return;
        // Row 0 is the entry for all series, so the list index is one less than the row. Row 3
        // gives the series at index 2; row 0 gives -1 and with it null, meaning no single series.
        const int i = CBSeries->ItemIndex() - 1;
        const auto& all = chart->SeriesList().Items();
        Animation->SetSeries(i >= 0 && i < int(all.size()) ? all[std::size_t(i)] : nullptr);
    };
    SetAnimation(AAnimation);
}

void TSeriesAnimationEditor::SetAnimation(TSeriesAnimation* Value)
{
    Animation = Value;
    if (!Animation)
        return;
    FFilling = true;
    CBStartMin->SetChecked(Animation->StartAtMin);
    // Set here as well, since a check box whose state does not change may not raise its click
    // handler.
    EStart->SetEnabled(!Animation->StartAtMin);
    EStart->SetText(FloatToStr(Animation->StartValue));
    Edit1->SetText(QString::number(Animation->DrawEvery));
    CBLoop->SetItemIndex(int(Animation->LoopStyle));
    CBSeries->Clear();
    CBSeries->Items()->Add(DuzMsg_All);
    // Row 0 stays selected when the animation has no series or one that its chart does not hold.
    int selected = 0;
    if (TCustomAxisPanel* chart = Animation->TargetChart())
        for (TChartSeries* s : chart->SeriesList().Items()) {
            CBSeries->Items()->Add(SeriesTitleOrName(s));
            // The row was added just above, so the last index is the row of this series.
            if (s == Animation->Series())
                selected = CBSeries->Items()->Count() - 1;
        }
    CBSeries->SetItemIndex(selected);
    FFilling = false;
}

// --- expand ---------------------------------------------------------------------------------

TExpandAnimationEdit::TExpandAnimationEdit(::TComponent* AOwner, TCustomExpandAnimation* AAnimation) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ExpandAnimationEdit"));
    SetBorderStyle(::bsNone);
    SetClientWidth(300);
    SetClientHeight(100);
    MakeCtl<::TLabel>(this, this, "LTarget", 8, 12, 60, 13, QStringLiteral("&Target:"));
    // The rows follow TChartClickedPartStyle from its first value, as the handler casts the row
    // number straight to the enum. The transform editor offers fewer parts in another order and
    // needs a table for that.
    CBTarget = MakeListCombo(this, this, "CBTarget", 76, 8, 140,
                             {"None", "Legend", "Axis", "Series", "Title", "Foot", "Chart Rect", "Series Marks",
                              "Series Pointer", "Sub Title", "Sub Foot", "Axis Title"});
    MakeCtl<::TLabel>(this, this, "LTrigger", 8, 42, 60, 13, QStringLiteral("T&rigger:"));
    CBTrigger = MakeListCombo(this, this, "CBTrigger", 76, 38, 140, {"Mouse Click", "Mouse Over"});
    MakeCtl<::TLabel>(this, this, "LSizeBy", 8, 72, 60, 13, QStringLiteral("&Size by:"));
    ESizeBy = MakeCtl<::TEdit>(this, this, "ESizeBy", 76, 68, 44, 21);
    UDSizeBy = MakeCtl<::TUpDown>(this, this, "UDSizeBy", 120, 68, 17, 21);
    UDSizeBy->SetMin(1);
    UDSizeBy->SetMax(1000);
    UDSizeBy->SetAssociate(ESizeBy);
    LinkLabels(this, {{"LTarget", CBTarget}, {"LTrigger", CBTrigger}, {"LSizeBy", ESizeBy}});
    CBTarget->OnChange = [this](::TObject*) {
        if (!FFilling && Animation && CBTarget->ItemIndex() >= 0)
            Animation->Target = TChartClickedPartStyle(CBTarget->ItemIndex());
    };
    CBTrigger->OnChange = [this](::TObject*) {
        if (!FFilling && Animation && CBTrigger->ItemIndex() >= 0)
            Animation->Trigger = TAnimationTrigger(CBTrigger->ItemIndex());
    };
    ESizeBy->OnChange = [this](::TObject*) {
        int v = 0;
        // The arrows stop at 1, but typing does not. A typed 0 or a negative number is ignored and
        // the animation keeps its size.
        if (!FFilling && Animation && ReadNumber(ESizeBy, v) && v >= 1)
            Animation->SizeBy = v;
    };
    SetAnimation(AAnimation);
}

void TExpandAnimationEdit::SetAnimation(TCustomExpandAnimation* Value)
{
    Animation = Value;
    if (!Animation)
        return;
    // The filling flag matters for ESizeBy too: its handler would otherwise store the value just
    // read.
    FFilling = true;
    CBTarget->SetItemIndex(int(Animation->Target));
    CBTrigger->SetItemIndex(int(Animation->Trigger));
    ESizeBy->SetText(QString::number(Animation->SizeBy));
    FFilling = false;
}

// --- transform ------------------------------------------------------------------------------

namespace {
// Translates the rows of CBTarget into chart parts. Both lists must keep the same order: row 3 is
// "Title" in the combo and cpTitle here.
const TChartClickedPartStyle TransformTargets[] = {cpLegend, cpSeries,  cpSeriesMarks, cpTitle,    cpFoot,
                                                   cpSubTitle, cpSubFoot, cpAxis,        cpAxisTitle};
}  // namespace

// The reverse of the table: cpLegend gives row 0 and cpAxis row 7. A part that is not in the table
// gives 8, the last row. The loop's limit and this result both depend on the table having nine
// entries.
int TTransformEditor::TargetItem(int PartStyle)
{
    for (int i = 0; i < 9; ++i)
        if (TransformTargets[i] == PartStyle)
            return i;
    return 8;
}

TTransformEditor::TTransformEditor(::TComponent* AOwner, TTransformAnimation* AAnimation) : ::TForm(AOwner)
{
    SetName(QStringLiteral("TransformEditor"));
    SetCaption(QStringLiteral("TransformEditor"));
    SetBorderStyle(::bsNone);
    SetClientWidth(300);
    SetClientHeight(250);
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 300, 250);
    PageControl1->SetAlign(alClient);
    TabGallery = MakeSheet(this, PageControl1, "TabGallery", "Gallery");
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabTarget = MakeSheet(this, PageControl1, "TabTarget", "Target");
    // Options is opened although Gallery is the first page, so the demo charts are not built
    // unless someone looks at them. The handler is attached after this line, at a point where the
    // gallery is still to be created.
    PageControl1->SetActivePage(TabOptions);
    PageControl1->OnChange = [this](::TObject*) { PageChange(); };
    Gallery = MakeCtl<TChartGalleryPanel>(this, TabGallery, "Gallery", 0, 0, 292, 220);
    Gallery->SetAlign(alClient);
    Gallery->SetNumCols(3);
    Gallery->SetView3D(false);
    Gallery->OnChangeChart = [this](::TObject*) { GallerySelect(); };

    MakeCtl<::TLabel>(this, TabOptions, "LTranslate", 8, 12, 70, 13, QStringLiteral("&Translate:"));
    // The rows match TTransformTranslate by number. FillGallery also walks them and takes the
    // titles of its demos from here.
    CBTranslate = MakeListCombo(this, TabOptions, "CBTranslate", 84, 8, 140,
                                {"From Left", "From Right", "From Top", "From Bottom", "From Top Left",
                                 "From Top Right", "From Bottom Left", "From Bottom Right", "None"});
    MakeCtl<::TLabel>(this, TabOptions, "LZoom", 8, 40, 70, 13, QStringLiteral("&Zoom:"));
    CBZoom = MakeListCombo(this, TabOptions, "CBZoom", 84, 36, 80, {"None", "In", "Out"});
    SBMaxZoom = MakeCtl<::TScrollBar>(this, TabOptions, "SBMaxZoom", 172, 38, 110, 17);
    // The limits are set before the position, so that 300 lies inside the range when it is
    // assigned.
    SBMaxZoom->SetMin(100);
    SBMaxZoom->SetMax(1000);
    SBMaxZoom->SetPosition(300);
    MakeCtl<::TLabel>(this, TabOptions, "LScale", 8, 68, 70, 13, QStringLiteral("&Scale:"));
    CBScale = MakeListCombo(this, TabOptions, "CBScale", 84, 64, 110, {"None", "Horizontal", "Vertical", "Both"});
    MakeCtl<::TLabel>(this, TabOptions, "LFade", 8, 96, 70, 13, QStringLiteral("&Fade:"));
    CBFade = MakeListCombo(this, TabOptions, "CBFade", 84, 92, 80, {"None", "In", "Out"});
    CBRotate = MakeCtl<::TCheckBox>(this, TabOptions, "CBRotate", 8, 124, 100, 17, QStringLiteral("&Rotate"));
    CBUseBounds = MakeCtl<::TCheckBox>(this, TabOptions, "CBUseBounds", 8, 148, 120, 17, QStringLiteral("&Use Bounds"));
    CBClip = MakeCtl<::TCheckBox>(this, TabOptions, "CBClip", 150, 148, 100, 17, QStringLiteral("&Clip"));

    MakeCtl<::TLabel>(this, TabTarget, "LTarget", 8, 12, 60, 13, QStringLiteral("Target:"));
    CBTarget = MakeListCombo(this, TabTarget, "CBTarget", 76, 8, 140,
                             {"Legend", "Series", "Series Marks", "Title", "Footer", "SubTitle", "SubFooter", "Axis",
                              "Axis Title"});
    MakeCtl<::TLabel>(this, TabTarget, "LSeries", 8, 40, 60, 13, QStringLiteral("S&eries:"));
    CBSeries = MakeListCombo(this, TabTarget, "CBSeries", 76, 36, 200, {});
    MakeCtl<::TLabel>(this, TabTarget, "LAxes", 8, 68, 60, 13, QStringLiteral("&Axis:"));
    CBAxes = MakeListCombo(this, TabTarget, "CBAxes", 76, 64, 200, {});
    LinkLabels(this, {{"LTranslate", CBTranslate}, {"LZoom", CBZoom}, {"LScale", CBScale}, {"LFade", CBFade},
                      {"LSeries", CBSeries}, {"LAxes", CBAxes}});

    // Wraps the common test around the combo handlers: not while filling, an animation present and
    // a row selected. Set is copied into the handler, so the small lambdas passed below may be
    // temporaries, and they can rely on a valid animation and a row of at least 0.
    auto combo = [this](::TComboBox* Box, auto Set) {
        Box->OnChange = [this, Box, Set](::TObject*) {
            if (!FFilling && Animation && Box->ItemIndex() >= 0)
                Set(*Animation, Box->ItemIndex());
        };
    };
    combo(CBTranslate, [](TTransformAnimation& a, int i) { a.TranslateStyle = TTransformTranslate(i); });
    combo(CBZoom, [this](TTransformAnimation& a, int i) {
        a.ZoomStyle = TTransformZoom(i);
        // The maximum matters for zooming out, so the bar is shown for that style alone.
        // SetAnimation repeats the rule.
        SBMaxZoom->SetVisible(a.ZoomStyle == tzOut);
    });
    combo(CBScale, [](TTransformAnimation& a, int i) { a.Scale = TTransformScale(i); });
    combo(CBFade, [](TTransformAnimation& a, int i) { a.Fade = TTransformFade(i); });
    combo(CBTarget, [this](TTransformAnimation& a, int i) {
        // The row goes through the table, not through a cast, because the combo lists the parts in
        // its own order.
        a.Target = TransformTargets[i];
        EnableTargets();
    });
    combo(CBSeries, [](TTransformAnimation& a, int i) {
        TCustomAxisPanel* chart = a.TargetChart();
        // The conditional yields a temporary vector, which the reference keeps alive until the
        // handler ends. Without a chart it is empty, and every row then leads to null.
        const auto& all = chart ? chart->SeriesList().Items() : std::vector<TChartSeries*>{};
        // Row 0 means all series and gives null; row 2 gives the series at index 1.
        a.SetSeries(i >= 1 && i <= int(all.size()) ? all[std::size_t(i - 1)] : nullptr);
    });
    combo(CBAxes, [this](TTransformAnimation& a, int i) {
        // FAxes holds the axes in the order of the rows after the first, as SetAnimation filled
        // both together. Row 0 clears the axis.
        a.SetAxis(i >= 1 && i <= int(FAxes.size()) ? FAxes[std::size_t(i - 1)] : nullptr);
    });
    SBMaxZoom->OnChange = [this](::TObject*) {
        if (!FFilling && Animation)
            Animation->MaxZoom = SBMaxZoom->Position();
    };
    CBRotate->OnClick = [this](::TObject*) {
        if (FFilling || !Animation)
            return;
        // The check box stands for a whole turn: checked gives 0 to 360, unchecked 0 to 0.
        // SetAnimation reads it back by comparing the two ends.
        Animation->RotateMin = 0;
        Animation->RotateMax = CBRotate->Checked() ? 360 : 0;
    };
    CBUseBounds->OnClick = [this](::TObject*) {
        if (!FFilling && Animation)
            Animation->UseBounds = CBUseBounds->Checked();
    };
    CBClip->OnClick = [this](::TObject*) {
        if (!FFilling && Animation)
            Animation->Clip = CBClip->Checked();
    };
    SetAnimation(AAnimation);
}

void TTransformEditor::EnableTargets()
{
    // Without an animation the part counts as cpNone, which disables both lists. Otherwise the
    // series list is open for a series or its marks, and the axis list for an axis or its title.
    const TChartClickedPartStyle t = Animation ? Animation->Target : cpNone;
    CBSeries->SetEnabled(t == cpSeries || t == cpSeriesMarks);
    CBAxes->SetEnabled(t == cpAxis || t == cpAxisTitle);
}

TTransformEditor::~TTransformEditor()
{
    // The player and its demos go before the cells they play on.
    FPlayer.reset();
    Gallery->FreeAllCharts();
}

void TTransformEditor::PageChange()
{
    if (PageControl1->ActivePage() == TabGallery) {
        // Charts and player are created together on the first visit. After that the player is just
        // paused and resumed as the page is left and opened.
        if (Gallery->ChartCount() == 0)
            FillGallery();
        else if (FPlayer && FPlayer->Paused())
            FPlayer->Continue();
    } else if (FPlayer && FPlayer->Playing()) {
        FPlayer->Pause();
    }
}

TTransformAnimation* TTransformEditor::Demo(int Index) const
{
    // An index outside the list gives null, which covers a chart the gallery does not know and an
    // empty demo list.
    return Index >= 0 && Index < int(FDemos.size()) ? FDemos[std::size_t(Index)] : nullptr;
}

// Copies the seven settings that describe the movement. Target, series, start time and timing keep
// the destination's values, because a demo has its own for its small chart: "Scale Horiz." runs
// with atSquare, and choosing it does not change the timing of the edited animation.
void TTransformEditor::AssignTransform(TTransformAnimation* Dest, const TTransformAnimation* Source)
{
    Dest->Fade = Source->Fade;
    Dest->MaxZoom = Source->MaxZoom;
    Dest->RotateMin = Source->RotateMin;
    Dest->RotateMax = Source->RotateMax;
    Dest->Scale = Source->Scale;
    Dest->TranslateStyle = Source->TranslateStyle;
    Dest->ZoomStyle = Source->ZoomStyle;
}

void TTransformEditor::FillGallery()
{
    // A former player is destroyed by this assignment, before the demo pointers are cleared and
    // the charts freed. The destructor keeps the same order.
    FPlayer = std::make_unique<TDuzAnimate>();
    FPlayer->SetSpeed(20);
    FPlayer->Loop = true;
    FDemos.clear();
    Gallery->FreeAllCharts();
    // A title and a function that changes a new animation; the loop below turns every entry into a
    // chart.
    struct TDemo {
        QString Title;
        std::function<void(TTransformAnimation*)> Setup;
    };
    std::vector<TDemo> demos;
    // The row without a movement is left out. Of the nine translations eight remain, and with the
    // five demos added below the gallery gets thirteen cells. The lambda captures t by value,
    // since it runs after this loop has ended.
    for (int t = 0; t < CBTranslate->Items()->Count(); ++t)
        if (TTransformTranslate(t) != ttNone)
            demos.push_back({CBTranslate->Items()->Strings(t),
                             [t](TTransformAnimation* a) { a->TranslateStyle = TTransformTranslate(t); }});
    // The other demos change one setting each; the rest keep a new animation's values.
    demos.push_back({QStringLiteral("Zoom In"), [](TTransformAnimation* a) { a->ZoomStyle = tzIn; }});
    demos.push_back({QStringLiteral("Zoom Out"), [](TTransformAnimation* a) {
                         a->ZoomStyle = tzOut;
                         // Set explicitly so that the demo does not depend on the value a new
                         // animation has; 600 is within the range of SBMaxZoom.
                         a->MaxZoom = 600;
                     }});
    demos.push_back({QStringLiteral("Rotate"), [](TTransformAnimation* a) { a->RotateMax = 360; }});
    demos.push_back({QStringLiteral("Scale Horiz."), [](TTransformAnimation* a) {
                         a->Scale = tsHorizontal;
                         a->Timing = atSquare;
                     }});
    demos.push_back({QStringLiteral("Scale Vert."), [](TTransformAnimation* a) {
                         a->Scale = tsVertical;
                         a->Timing = atSquare;
                     }});
    TChartSeries* first = nullptr;
    for (const TDemo& demo : demos) {
        auto cell = std::make_unique<TGalleryChart>(nullptr);
        cell->Title()->SetText(demo.Title);
        cell->SetHint(demo.Title);
        cell->SetShowHint(true);
        cell->SetView3D(false);
        cell->ClipPoints = true;
        cell->LeftAxis()->SetLabels(false);
        cell->BottomAxis()->SetLabels(false);
        auto* line = new TLineSeries(cell.get());
        line->SetParentChart(cell.get());
        // Sample values are made once and copied to the other lines, so the cells show the same
        // line and differ in their movement alone. The first line stays valid because its chart is
        // kept by the gallery.
        if (!first) {
            line->FillSampleValues();
            first = line;
        } else {
            line->AssignValues(first);
        }
        auto* a = new TTransformAnimation;
        a->SetSeries(line);
        a->Target = cpSeries;
        a->StartTime = 300;
        // Runs after the common settings, so a demo can override them, and before the animation is
        // attached to the player.
        demo.Setup(a);
        a->SetAnimate(FPlayer.get());
        // The demo's index in this list must equal its cell's index in the gallery, as
        // GallerySelect goes from one to the other. One push and one FinishAdd per round keep them
        // in step.
        FDemos.push_back(a);
        Gallery->FinishAdd(std::move(cell), false)->SetView3D(false);
    }
    Gallery->ResizeCharts();
    // Started once all demos are attached.
    FPlayer->Play();
}

void TTransformEditor::GallerySelect()
{
    TGalleryChart* chosen = Gallery->SelectedChart();
    // Finds the demo by the position of the chosen cell; no selection leaves it null.
    const TTransformAnimation* demo = chosen ? Demo(Gallery->Charts().IndexOf(chosen)) : nullptr;
    if (!demo || !Animation)
        return;
    AssignTransform(Animation, demo);
    // Called with the same animation to show the copied settings in the controls of the other
    // pages.
    SetAnimation(Animation);
}

void TTransformEditor::SetAnimation(TTransformAnimation* Value)
{
    Animation = Value;
    if (!Animation)
        return;
    // Stays raised through the whole refill. Clearing a list or selecting a row could otherwise
    // reset the animation's series or axis before it has been read below.
    FFilling = true;
    TTransformAnimation& a = *Animation;
    CBTranslate->SetItemIndex(int(a.TranslateStyle));
    CBZoom->SetItemIndex(int(a.ZoomStyle));
    SBMaxZoom->SetPosition(a.MaxZoom);
    SBMaxZoom->SetVisible(a.ZoomStyle == tzOut);
    CBScale->SetItemIndex(int(a.Scale));
    CBFade->SetItemIndex(int(a.Fade));
    // A turn exists when the two ends differ: 0 to 360 shows a check, 90 to 90 does not.
    CBRotate->SetChecked(a.RotateMin != a.RotateMax);
    CBUseBounds->SetChecked(a.UseBounds);
    CBClip->SetChecked(a.Clip);
    CBTarget->SetItemIndex(TargetItem(a.Target));
    CBSeries->Clear();
    CBSeries->Items()->Add(DuzMsg_All);
    CBAxes->Clear();
    CBAxes->Items()->Add(DuzMsg_All);
    // Has to be emptied together with CBAxes, whose rows it mirrors one place lower.
    FAxes.clear();
    // Both begin at the row for all, which also remains when there is no chart or the animation's
    // series or axis is not found in it.
    int series = 0, axis = 0;
    if (TCustomAxisPanel* chart = a.TargetChart()) {
        for (TChartSeries* s : chart->SeriesList().Items()) {
            CBSeries->Items()->Add(SeriesTitleOrName(s));
            if (s == a.Series())
                series = CBSeries->Items()->Count() - 1;
        }
        // The six built-in axes take rows 1 to 6 in this order, so the left axis is row 1 and the
        // bottom axis row 4.
        const std::pair<TChartAxis*, QString> fixed[] = {
            {chart->LeftAxis(), DuzMsg_LeftAxis},         {chart->RightAxis(), DuzMsg_RightAxis},
            {chart->TopAxis(), DuzMsg_TopAxis},           {chart->BottomAxis(), DuzMsg_BottomAxis},
            {chart->DepthTopAxis(), DuzMsg_DepthTopAxis}, {chart->DepthAxis(), DuzMsg_DepthAxis}};
        for (const auto& [ax, text] : fixed) {
            FAxes.push_back(ax);
            CBAxes->Items()->Add(text);
        }
        const QString custom = DuzTranslateString(QStringLiteral("Custom axis")) + QLatin1Char(' ');
        // Custom axes follow from row 7 and are numbered from 0 in their captions.
        for (int i = 0; i < chart->CustomAxes()->Count(); ++i) {
            FAxes.push_back(chart->CustomAxes()->Get(i));
            CBAxes->Items()->Add(custom + QString::number(i));
        }
        for (std::size_t i = 0; i < FAxes.size(); ++i)
            if (FAxes[i] == a.Axis())
                axis = int(i) + 1;
    }
    CBSeries->SetItemIndex(series);
    CBAxes->SetItemIndex(axis);
    // Needed here because the target's handler, which does this for the user, is held back by
    // FFilling.
    EnableTargets();
    FFilling = false;
}

// --- registry -------------------------------------------------------------------------------

void RegisterAnimationEditors()
{
    // An object of another type becomes null in the cast; the form then opens without an animation
    // and its edits are not stored. The three factories below do the same.
    RegisterEditorForm(QStringLiteral("TAnimationEditor"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TAnimationEditor(Owner, dynamic_cast<TDuzAnimation*>(Edited));
    });
    RegisterEditorForm(QStringLiteral("TSeriesAnimationEditor"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TSeriesAnimationEditor(Owner, dynamic_cast<TSeriesAnimation*>(Edited));
    });
    RegisterEditorForm(QStringLiteral("TTransformEditor"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TTransformEditor(Owner, dynamic_cast<TTransformAnimation*>(Edited));
    });
    RegisterEditorForm(QStringLiteral("TExpandAnimationEdit"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TExpandAnimationEdit(Owner, dynamic_cast<TCustomExpandAnimation*>(Edited));
    });
    // This editor keeps its registration in its own unit, so it is missing from the name list in
    // UnRegisterAnimationEditors and removed there by a call.
    RegisterPropertyAnimationEditor();
}

void UnRegisterAnimationEditors()
{
    // The names have to match those registered above; their order does not matter.
    for (const char* name : {"TAnimationEditor", "TSeriesAnimationEditor", "TExpandAnimationEdit", "TTransformEditor"})
        UnRegisterEditorForm(QString::fromLatin1(name));
    UnRegisterPropertyAnimationEditor();
}

}  // namespace duz
