/*
 * Builds three borderless forms in code, each editing one kind of animation: the common timing
 * settings, series values and expansion. Each constructor creates the controls, wires their
 * handlers and then calls SetAnimation, which stores the animation and copies its values into
 * controls. From then on an edit is written to the animation at once; there is no apply step.
 * FFilling marks the time when SetAnimation itself changes the controls, so that the handlers do
 * not write those values back. The registry functions at the end make the forms available by name.
 */
#include "chart/editors/AnimationEditors.h"

#include "chart/canvas/DuzConst.h"
#include "chart/editors/EditorForms.h"
#include "chart/editors/EditorRegistry.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesSource.h"
#include "chart/tools/ChartAnimations.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// A number typed into an edit; nothing for text that is none.
template <class T>
bool ReadNumber(const ::TEdit* Edit, T& Value)
{
    // On text that is no number, such as "" or "12x", Value keeps what it had, so a half-typed
    // entry does no harm to the caller's variable. The text is read as a double and then
    // converted, so an int gets "2.7" as 2 and "1e3" as 1000.
    bool ok = false;
    const double v = Edit->Text().trimmed().toDouble(&ok);
    if (ok)
        Value = T(v);
    return ok;
}
}  // namespace

// --- common form ------------------------------------------------------------------------------

TAnimationEditor::TAnimationEditor(::TComponent* AOwner, TDuzAnimation* AAnimation) : ::TForm(AOwner)
{
    SetName(QStringLiteral("AnimationEditor"));
    SetCaption(QStringLiteral("Animation"));
    SetBorderStyle(::bsNone);
    SetClientWidth(300);
    SetClientHeight(190);
    // Created at the client size and then aligned to fill the form, so it follows when the form is
    // resized.
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 300, 190);
    PageControl1->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabTiming = MakeSheet(this, PageControl1, "TabTiming", "Timing");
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
    // The item index is cast straight to TAnimationTiming, and back in SetAnimation, so the items
    // must keep the order of that enum.
    CBTiming = MakeListCombo(this, TabTiming, "CBTiming", 72, 8, 120,
                             {"Linear", "Sine", "Square", "Exp", "Cubic", "Back", "Bounce", "Elastic"});
    MakeCtl<::TLabel>(this, TabTiming, "LEasing", 8, 40, 60, 13, QStringLiteral("&Easing:"));
    // As with the timing list, the position of an item is its TAnimationTimingStyle value.
    CBEasing = MakeListCombo(this, TabTiming, "CBEasing", 72, 36, 120, {"In", "Out", "In Out"});

    // Runs on each change of the text. The number goes through a local because Duration is set by
    // a method, and Changed is called only when a number was read.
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
            // StartTime is a plain field, unlike the duration, so Changed is the only notice given
            // that it moved.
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
    // Wires one check box to one bool field through a pointer to member, so the four flags share a
    // handler. The inner lambda must copy Box and Field: it runs on later clicks, when the
    // parameters of this call no longer exist.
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
        // An index of -1 means that nothing is selected, and it must not be cast to the enum.
        if (!FFilling && Animation && CBTiming->ItemIndex() >= 0)
            Animation->Timing = TAnimationTiming(CBTiming->ItemIndex());
    };
    CBEasing->OnChange = [this](::TObject*) {
        if (!FFilling && Animation && CBEasing->ItemIndex() >= 0)
            Animation->TimingStyle = TAnimationTimingStyle(CBEasing->ItemIndex());
    };
    // Comes last because it writes to controls that have to exist by then.
    SetAnimation(AAnimation);
}

void TAnimationEditor::SetAnimation(TDuzAnimation* Value)
{
    // Null is accepted: the controls keep what they show, and the handlers do nothing because each
    // of them tests Animation first.
    Animation = Value;
    if (!Animation)
        return;
    // Setting a text, check or index can fire the handlers wired in the constructor. Without this
    // flag, filling the duration would set it again and call OnChanged though the user had edited
    // nothing.
    FFilling = true;
    EDuration->SetText(QString::number(Animation->Duration()));
    EStartTime->SetText(QString::number(Animation->StartTime));
    // Within a sequence the parent places its children in time.
    EStartTime->SetEnabled(!Animation->Parent());
    CBEnabled->SetChecked(Animation->Enabled);
    CBLoop->SetChecked(Animation->Loop);
    CBTwoWay->SetChecked(Animation->TwoWay);
    CBInverted->SetChecked(Animation->Inverted);
    // The enum value serves as the item index, the reverse of the cast in the CBTiming handler.
    CBTiming->SetItemIndex(int(Animation->Timing));
    CBEasing->SetItemIndex(int(Animation->TimingStyle));
    FFilling = false;
}

void TAnimationEditor::Changed()
{
    // Runs after an edit of the duration, start time or title; the check boxes and the two lists
    // write their fields without it. OnChanged is optional.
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
    // The arrows work through Edit1, so its OnChange handler is the one place where DrawEvery is
    // written, for typing and arrows alike.
    UDEvery->SetAssociate(Edit1);
    MakeCtl<::TLabel>(this, this, "LLoop", 8, 98, 76, 13, QStringLiteral("&Loop:"));
    // The item index is cast to TSeriesAnimationLoop, so the order must follow that enum.
    CBLoop = MakeListCombo(this, this, "CBLoop", 92, 94, 120, {"No", "One way", "Circular"});
    MakeCtl<::TLabel>(this, this, "LSeries", 8, 128, 76, 13, QStringLiteral("&Series:"));
    // Left empty here because the series depend on the animation's chart; SetAnimation fills it.
    CBSeries = MakeListCombo(this, this, "CBSeries", 92, 124, 190, {});

    CBStartMin->OnClick = [this](::TObject*) {
        // Done before the FFilling test, so the start value is greyed or enabled to match the box
        // even while the form is being filled or has no animation.
        EStart->SetEnabled(!CBStartMin->Checked());
        if (!FFilling && Animation)
            Animation->StartAtMin = CBStartMin->Checked();
    };
    EStart->OnChange = [this](::TObject*) {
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
        // Item 0 stands for all series, so series items are shifted by one: item 2 is all[1]. Item
        // 0 gives -1 and an empty selection -2, and both set a null series. The upper bound covers
        // a chart that has lost series since the list was filled.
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
    // Set explicitly, since the check box handler cannot be relied on to run when its state does
    // not change.
    EStart->SetEnabled(!Animation->StartAtMin);
    EStart->SetText(QString::number(Animation->StartValue));
    Edit1->SetText(QString::number(Animation->DrawEvery));
    CBLoop->SetItemIndex(int(Animation->LoopStyle));
    // Rebuilt on each call, as another animation may belong to another chart.
    CBSeries->Clear();
    CBSeries->Items()->Add(DuzMsg_All);
    // Stays on the first item when the animation has no series, when its series is not in the
    // chart, or when there is no chart at all.
    int selected = 0;
    if (TCustomAxisPanel* chart = Animation->TargetChart())
        for (TChartSeries* s : chart->SeriesList().Items()) {
            CBSeries->Items()->Add(SeriesTitleOrName(s));
            // The item just added is the last one: with the first item and two series the count is
            // 3, so the second series gets index 2, which the CBSeries handler turns back into 1.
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
    // Items are in the order of TChartClickedPartStyle, since the index is cast to it; a new item
    // must go where its enum value is.
    CBTarget = MakeListCombo(this, this, "CBTarget", 76, 8, 140,
                             {"None", "Legend", "Axis", "Series", "Title", "Foot", "Chart Rect", "Series Marks",
                              "Series Pointer", "Sub Title", "Sub Foot", "Axis Title"});
    MakeCtl<::TLabel>(this, this, "LTrigger", 8, 42, 60, 13, QStringLiteral("T&rigger:"));
    // The same holds for TAnimationTrigger: the first item is its value 0, the second its value 1.
    CBTrigger = MakeListCombo(this, this, "CBTrigger", 76, 38, 140, {"Mouse Click", "Mouse Over"});
    MakeCtl<::TLabel>(this, this, "LSizeBy", 8, 72, 60, 13, QStringLiteral("&Size by:"));
    ESizeBy = MakeCtl<::TEdit>(this, this, "ESizeBy", 76, 68, 44, 21);
    UDSizeBy = MakeCtl<::TUpDown>(this, this, "UDSizeBy", 120, 68, 17, 21);
    UDSizeBy->SetMin(1);
    UDSizeBy->SetMax(1000);
    UDSizeBy->SetAssociate(ESizeBy);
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
        // Sizes below 1 are ignored and the last good size stays. As the text is cut to an int,
        // "0.5" becomes 0 and is ignored too.
        if (!FFilling && Animation && ReadNumber(ESizeBy, v) && v >= 1)
            Animation->SizeBy = v;
    };
    SetAnimation(AAnimation);
}

void TExpandAnimationEdit::SetAnimation(TCustomExpandAnimation* Value)
{
    // A null animation leaves the controls as they are and turns the handlers off, as in the other
    // two forms.
    Animation = Value;
    if (!Animation)
        return;
    FFilling = true;
    CBTarget->SetItemIndex(int(Animation->Target));
    CBTrigger->SetItemIndex(int(Animation->Trigger));
    ESizeBy->SetText(QString::number(Animation->SizeBy));
    FFilling = false;
}

// --- registry -------------------------------------------------------------------------------

void RegisterAnimationEditors()
{
    // The casts here give null when the edited object is of another type or is null itself. The
    // form still opens, but its edits go nowhere until SetAnimation is given an animation.
    RegisterEditorForm(QStringLiteral("TAnimationEditor"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TAnimationEditor(Owner, dynamic_cast<TDuzAnimation*>(Edited));
    });
    RegisterEditorForm(QStringLiteral("TSeriesAnimationEditor"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TSeriesAnimationEditor(Owner, dynamic_cast<TSeriesAnimation*>(Edited));
    });
    RegisterEditorForm(QStringLiteral("TExpandAnimationEdit"), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        return new TExpandAnimationEdit(Owner, dynamic_cast<TCustomExpandAnimation*>(Edited));
    });
}

void UnRegisterAnimationEditors()
{
    // These names must match the ones registered above; an editor added there needs its name added
    // here as well.
    for (const char* name : {"TAnimationEditor", "TSeriesAnimationEditor", "TExpandAnimationEdit"})
        UnRegisterEditorForm(QString::fromLatin1(name));
}

}  // namespace duz
