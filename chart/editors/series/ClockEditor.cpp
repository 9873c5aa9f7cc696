/*
 * Adapts the polar series editor to clocks: it hides and moves inherited controls, then adds the
 * clock's own options and the tabs for its hands and centre. The series is the inherited Polar
 * pointer, seen through Clock(), which the methods test for null. One set of controls serves three
 * hands: the tab index picks the hand in CurrentHand, and RefreshHand reloads the controls when it
 * changes. Edits go straight to the clock or hand, while Filling is raised during loads so that
 * the handlers don't write values back.
 */
#include "chart/editors/series/ClockEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/engine/Axis.h"
#include "chart/polar/DuzRose.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

namespace {
// A 0..100 bar with its caption at the left and its value (" %") at the right.
::TTrackBar* clockHandBar(::TComponent* Owner, ::TWinControl* Parent, const char* Name, const char* Caption,
                          int Left, int Top, ::TLabel*& Caption_, ::TLabel*& Value)
{
    // The first two letters of the name are dropped to build the label names: "TBSize" leaves
    // "Size", giving "LSize" for the caption and "LabelSize" for the value. Name must therefore
    // have at least two characters.
    const QByteArray base(Name + 2);
    Caption_ = MakeLabelFor(Owner, Parent, ("L" + base).constData(), Left, Top + 6, Caption);
    auto* bar = MakeCtl<::TTrackBar>(Owner, Parent, Name, Left + 50, Top, 90, 28);
    bar->SetMax(100);
    bar->SetFrequency(10);
    Caption_->SetFocusControl(bar);
    Value = MakeCtl<::TLabel>(Owner, Parent, ("Label" + base).constData(), Left + 144, Top + 6, 40, 13,
                              QStringLiteral("0 %"));
    return bar;
}

// Shared by the bars' handlers and RefreshHand so that both write the same form: 40 becomes "40
// %".
QString percentText(int Value) { return QStringLiteral("%1 %").arg(Value); }
}  // namespace

TClockEditor::TClockEditor(::TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
    SetName(QStringLiteral("ClockEditor"));
    // A clock has no radius increment, closing, colour per point or nulls to edit.
    CBColorEach->SetVisible(false);
    // These controls are hidden, not deleted, so inherited code that uses their pointers still
    // finds them.
    ShowControls(false, {Label2, SERadiusInc, CBClose, Label4, CBNulls});
    Label3->SetTop(72);
    LTransp->SetTop(72);
    TBTransp->SetTop(88);
    LDrawStyle->SetTop(132);
    CBDrawStyle->SetTop(128);
    CBEachLine->SetLeft(210);
    CBEachLine->SetTop(38);
    CBPointerBehind->SetTop(60);

    BRadius = MakeCtl<TButtonPen>(this, TabOptions, "BRadius", 8, 36, 90, 25, QStringLiteral("R&adius..."));
    CBCustom = MakeCtl<::TCheckBox>(this, TabOptions, "CBCustom", 210, 88, 120, 17, QStringLiteral("&Custom Time:"));
    // The picker is placed from the check box's own bounds: with top 88 and height 17 it lands at
    // 88 + 17 + 10 = 115, and it follows if the box is moved.
    DateTimePicker1 = MakeCtl<::TDateTimePicker>(this, TabOptions, "DateTimePicker1", CBCustom->Left(),
                                                 CBCustom->Top() + CBCustom->Height() + 10, 110, 21);
    DateTimePicker1->SetKind(dtkTime);
    CBRoman = MakeCtl<::TCheckBox>(this, TabLabelsOptions, "CBRoman", 180, 10, 100, 17, QStringLiteral("&Roman"));

    TabHands = MakeSheet(this, PageControl1, "TabHands", "Hands");
    TabControl1 = MakeCtl<::TTabControl>(this, TabHands, "TabControl1", 0, 0, 412, 200);
    TabControl1->SetAlign(alClient);
    // The order of these tabs must match the switch in CurrentHand, which goes by index alone.
    for (const char* tab : {"Hours", "Minutes", "Seconds"})
        TabControl1->Tabs()->Add(QString::fromLatin1(tab));
    TabControl1->SetTabIndex(0);
    // The tab control has no pages of its own; this one page control lies inside it and stays in
    // place while the chosen hand changes.
    PageHand = MakeCtl<::TPageControl>(this, TabControl1, "PageHand", 4, 26, 404, 170);
    PageHand->SetAlign(alClient);
    TabHandOptions = MakeSheet(this, PageHand, "TabHandOptions", "Options");
    TabHandBorder = MakeSheet(this, PageHand, "TabHandBorder", "Border");
    TabHandBrush = MakeSheet(this, PageHand, "TabHandBrush", "Brush");
    CBHandVisible =
        MakeCtl<::TCheckBox>(this, TabHandOptions, "CBHandVisible", 8, 6, 100, 17, QStringLiteral("&Visible"));
    TBSize = clockHandBar(this, TabHandOptions, "TBSize", "&Size:", 8, 30, LSize, LabelSize);
    TBWidth = clockHandBar(this, TabHandOptions, "TBWidth", "&Width:", 8, 66, LWidth, LabelWidth);
    TBHeight = clockHandBar(this, TabHandOptions, "TBHeight", "&Height:", 196, 30, LHeight, LabelHeight);
    TBArrow = clockHandBar(this, TabHandOptions, "TBArrow", "&Arrow:", 196, 66, LArrow, LabelArrow);
    PageHand->SetActivePage(TabHandOptions);
    TabCenter = MakeSheet(this, PageControl1, "TabCenter", "Center");
    PageControl1->SetActivePage(TabOptions);

    // CheckCustomTime runs after the set because it reads the new state back to enable or disable
    // the picker and reload its time.
    CBCustom->OnClick = [this](::TObject*) {
        if (Filling || !Clock())
            return;
        Clock()->SetCustomTime(CBCustom->Checked());
        CheckCustomTime();
    };
    DateTimePicker1->OnChange = [this](::TObject*) {
        if (!Filling && Clock())
            Clock()->SetTime(DateTimePicker1->Time());
    };
    CBRoman->OnClick = [this](::TObject*) {
        if (!Filling && Clock())
            Clock()->SetStyle(CBRoman->Checked() ? cssRoman : cssDecimal);
    };
    TabControl1->OnChange = [this](::TObject*) { RefreshHand(); };
    CBHandVisible->OnClick = [this](::TObject*) {
        if (TClockHand* hand = CurrentHand(); hand && !Filling)
            hand->SetVisible(CBHandVisible->Checked());
    };
    // The inner handler holds copies of the bar, label and setter, as it outlives this helper and
    // its parameters. The caption follows the bar even during a load; only the write to the hand
    // is held back by Filling.
    const auto handBar = [this](::TTrackBar* Bar, ::TLabel* Value, void (TClockHand::*Set)(int)) {
        Bar->OnChange = [this, Bar, Value, Set](::TObject*) {
            Value->SetCaption(percentText(Bar->Position()));
            if (TClockHand* hand = CurrentHand(); hand && !Filling)
                (hand->*Set)(Bar->Position());
        };
    };
    handBar(TBSize, LabelSize, &TClockHand::SetSize);
    handBar(TBWidth, LabelWidth, &TClockHand::SetWidth);
    handBar(TBHeight, LabelHeight, &TClockHand::SetHeight);
    handBar(TBArrow, LabelArrow, &TClockHand::SetArrow);
    // This replaces any handler the base class put here, so ClockPageChange has to call the
    // inherited PageControl1Change itself. OnShow below works the same way with FormShow.
    PageControl1->OnChange = [this](::TObject*) { ClockPageChange(); };
    PageHand->OnChange = [this](::TObject*) { ClockPageChange(); };
    OnShow = [this](::TObject*) { ClockShow(); };
}

// Gives null both when there is no series and when the series is not a clock.
TClockSeries* TClockEditor::Clock() const
{
    return dynamic_cast<TClockSeries*>(Polar);
}

void TClockEditor::ClockShow()
{
    // The inherited load goes first, since Clock() depends on Polar.
    FormShow();
    TClockSeries* clock = Clock();
    if (!clock)
        return;
    // The former value is saved and put back instead of simply clearing the flag, so a load
    // started inside another one does not end the outer one's protection.
    const bool filling = std::exchange(Filling, true);
    CBRoman->SetChecked(clock->Style() == cssRoman);
    CBCustom->SetChecked(clock->CustomTime());
    Filling = filling;
    CheckCustomTime();
    RefreshHand();
    // The radius button edits the grid pen of the clock's horizontal axis; without that axis the
    // button is left unlinked.
    if (TChartAxis* axis = clock->GetHorizAxis())
        BRadius->LinkPen(axis->Grid());
}

void TClockEditor::CheckCustomTime()
{
    TClockSeries* clock = Clock();
    if (!clock)
        return;
    DateTimePicker1->SetEnabled(clock->CustomTime());
    // The picker is loaded under Filling; otherwise showing the clock's current time could store
    // it through SetTime as if the user had chosen it.
    const bool filling = std::exchange(Filling, true);
    DateTimePicker1->SetTime(clock->ClockTime());
    Filling = filling;
}

TClockHand* TClockEditor::CurrentHand() const
{
    TClockSeries* clock = Clock();
    if (!clock)
        return nullptr;
    switch (TabControl1->TabIndex()) {
    case 0:
        return clock->Hours();
    case 1:
        return clock->Minutes();
    // Besides index 2, this also catches having no tab selected, so a clock gives one of its hands
    // for any index.
    default:
        return clock->Seconds();
    }
}

void TClockEditor::RefreshHand()
{
    TClockHand* hand = CurrentHand();
    if (!hand)
        return;
    // A pen or brush editor that is already open must be pointed at the new hand, or it would go
    // on editing the previous one. Where none exists yet, ClockPageChange creates it with the
    // current hand's pen or brush.
    if (auto* pen = FormOn<TPenDialog>(TabHandBorder))
        pen->RefreshPen(hand->Pen());
    if (auto* brush = FormOn<TBrushDialog>(TabHandBrush))
        brush->RefreshBrush(hand->Brush());
    const bool filling = std::exchange(Filling, true);
    CBHandVisible->SetChecked(hand->Visible());
    TBSize->SetPosition(hand->Size());
    TBWidth->SetPosition(hand->Width());
    TBHeight->SetPosition(hand->Height());
    TBArrow->SetPosition(hand->Arrow());
    Filling = filling;
    // The captions are set here as well because a bar whose position did not change may raise no
    // OnChange.
    for (auto [bar, label] : {std::pair{TBSize, LabelSize}, std::pair{TBWidth, LabelWidth},
                              std::pair{TBHeight, LabelHeight}, std::pair{TBArrow, LabelArrow}})
        label->SetCaption(percentText(bar->Position()));
}

// Handles both the outer pages and the hand's inner pages. Opening the Hands tab while Border or
// Brush is already the inner page thus fills that page too, with no inner page change needed.
void TClockEditor::ClockPageChange()
{
    PageControl1Change();
    TClockSeries* clock = Clock();
    if (!clock)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabCenter) {
        FillTabOnce(TabCenter, [this, clock] { TSeriesPointerEditor::InsertForm(clock->Center(), TabCenter); });
    } else if (page == TabHands) {
        TClockHand* hand = CurrentHand();
        FillPenOrPatternTab(PageHand->ActivePage(), TabHandBorder, hand->Pen(), TabHandBrush, hand->Brush());
    }
}

}  // namespace duz
