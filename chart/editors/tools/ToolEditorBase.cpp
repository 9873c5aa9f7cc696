/*
 * Supplies the building blocks of the tool editor forms: each Add function creates a control with
 * its caption and wires a change handler that passes the new value to a callback. Those handlers
 * first ask Editing(), so nothing is written without an object in the Tag or while the form is
 * being filled. Sub-editors are registered in FPending by OnFirstShow and built by PageChanged
 * when their tab becomes active, once per registration. ActivateLater reaches the same path
 * through a one-shot timer.
 */
#include "chart/editors/tools/ToolEditorBase.h"

#include "chart/canvas/DuzObject.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/MouseCursor.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/text/Format.h"
#include "platform/ui/StdControls.h"

namespace duz {

// A box that was never built has no up-down and reads as 0; the setters below likewise do nothing
// for it.
int TNumberBox::Position() const
{
    return UpDown ? UpDown->Position() : 0;
}

void TNumberBox::SetPosition(int Value) const
{
    if (UpDown)
        UpDown->SetPosition(Value);
}

void TNumberBox::SetEnabled(bool Value) const
{
    // The captions around the box stay as they are.
    for (::TControl* c : std::initializer_list<::TControl*>{Edit, UpDown})
        if (c)
            c->SetEnabled(Value);
}

// The label is filled from the bar's own position, not from the argument, so it shows what the bar
// really holds if the bar limits the value to its range.
template <class B>
void TValueBar<B>::SetPosition(int Position) const
{
    Bar->SetPosition(Position);
    if (Value)
        Value->SetCaption(QString::number(Bar->Position()));
}

// The template's body is in this source file, so the bar types in use must be instantiated here; a
// TValueBar of another type would compile elsewhere but fail to link when its SetPosition is
// called.
template struct TValueBar<::TTrackBar>;
template struct TValueBar<::TScrollBar>;

// The timer is made disabled and ticks only after ActivateLater.
TToolEditorForm::TToolEditorForm(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetBorderStyle(::bsNone);
    Timer1 = new ::TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetEnabled(false);
    Timer1->SetInterval(1);
    Timer1->OnTimer = [this](::TObject*) {
        // Stopped before anything else, so one request gives one tick even if building the page
        // takes longer than the interval.
        Timer1->SetEnabled(false);
        // The tab is taken out of the member before it is used, so a request made while the page
        // is being built is kept for a later tick. A tab that has left its page control meanwhile
        // is skipped.
        if (::TTabSheet* tab = std::exchange(FLaterTab, nullptr); tab && tab->PageControl()) {
            tab->PageControl()->SetActivePage(tab);
            // Called directly because setting the active page from code does not raise the page
            // control's OnChange. If the page was already built this does no harm, as its pending
            // entry is gone.
            PageChanged(tab->PageControl());
        }
    };
}

// Lays the parts out from Left: with Left 8 and LabelWidth 70 the edit is at 78, the up-down at
// 130 and the units, if given, at 152. The label is 4 pixels narrower than LabelWidth to leave a
// gap.
TNumberBox TToolEditorForm::AddNumberBox(::TWinControl* Parent, const char* EditName, const char* UpDownName,
                                         int Left, int Top, const QString& Caption, int Min, int Max,
                                         std::function<void(int)> OnValue, int LabelWidth, int Step,
                                         const QString& Units)
{
    TNumberBox box;
    box.Label = MakeCtl<::TLabel>(this, Parent, "", Left, Top + 4, LabelWidth - 4, 13, Caption);
    box.Edit = MakeCtl<::TEdit>(this, Parent, EditName, Left + LabelWidth, Top, 52, 21);
    box.UpDown = MakeCtl<::TUpDown>(this, Parent, UpDownName, Left + LabelWidth + 52, Top, 17, 21);
    box.UpDown->SetMin(Min);
    box.UpDown->SetMax(Max);
    box.UpDown->SetIncrement(Step);
    box.UpDown->SetAssociate(box.Edit);
    box.Label->SetFocusControl(box.Edit);
    if (!Units.isEmpty())
        box.Units = MakeCtl<::TLabel>(this, Parent, "", Left + LabelWidth + 74, Top + 4, 60, 13, Units);
    ::TUpDown* upDown = box.UpDown;
    // Set after the up-down is tied to the edit, so text written while they are being joined does
    // not reach OnValue. The up-down pointer is captured because the box itself is a local that is
    // returned by value.
    box.Edit->OnChange = [this, upDown, OnValue = std::move(OnValue)](::TObject*) {
        if (Editing() && OnValue)
            OnValue(upDown->Position());
    };
    return box;
}

::TCheckBox* TToolEditorForm::AddCheck(::TWinControl* Parent, const char* Name, int Left, int Top,
                                       const QString& Caption, std::function<void(bool)> OnValue, int Width)
{
    // Without a width, estimates one from the caption at 7 pixels a character plus 28, leaving out
    // the "&" that marks the access key: "Tr&ansparent" counts 11 characters and gives 28 + 77 =
    // 105.
    if (Width <= 0)
        Width = 28 + 7 * int(QString(Caption).remove(QLatin1Char('&')).size());
    auto* box = MakeCtl<::TCheckBox>(this, Parent, Name, Left, Top, Width, 17, Caption);
    box->OnClick = [this, box, OnValue = std::move(OnValue)](::TObject*) {
        if (Editing() && OnValue)
            OnValue(box->Checked());
    };
    return box;
}

::TComboBox* TToolEditorForm::AddList(::TWinControl* Parent, const char* Name, int Left, int Top,
                                      const QString& Caption, std::initializer_list<const char*> Items,
                                      std::function<void(int)> OnIndex, int LabelWidth, int Width)
{
    ::TLabel* label = nullptr;
    // With an empty caption there is no label and the list moves to Left itself instead of Left +
    // LabelWidth.
    if (!Caption.isEmpty())
        label = MakeCtl<::TLabel>(this, Parent, "", Left, Top + 4, LabelWidth - 4, 13, Caption);
    auto* combo = MakeListCombo(this, Parent, Name, Left + (label ? LabelWidth : 0), Top, Width, Items);
    if (label)
        label->SetFocusControl(combo);
    combo->OnChange = [this, combo, OnIndex = std::move(OnIndex)](::TObject*) {
        if (Editing() && OnIndex)
            OnIndex(combo->ItemIndex());
    };
    return combo;
}

namespace {

// A bar Min..Max of Height pixels after a caption, with its position shown after it when
// LabelName is given; OnValue gets the position while the form edits a tool.
template <class Bar>
Bar* AddValueBar(TToolEditorForm* Form, ::TWinControl* Parent, const char* Name, const char* LabelName, int Left,
            int Top, int Height, int CaptionTop, const QString& Caption, int Min, int Max,
            std::function<void(int)> OnValue, int LabelWidth, int Width, ::TLabel*& Value)
{
    auto* caption = MakeCtl<::TLabel>(Form, Parent, "", Left, Top + CaptionTop, LabelWidth - 4, 13, Caption);
    auto* bar = MakeCtl<Bar>(Form, Parent, Name, Left + LabelWidth, Top, Width, Height);
    bar->SetMin(Min);
    bar->SetMax(Max);
    caption->SetFocusControl(bar);
    ::TLabel* value = nullptr;
    if (LabelName)
        value = MakeCtl<::TLabel>(Form, Parent, LabelName, Left + LabelWidth + Width + 4, Top + CaptionTop, 40, 13,
                                  QString::number(bar->Position()));
    // The label is updated before the Editing test, so it also follows the bar while the form is
    // being filled; only the callback is held back.
    bar->OnChange = [Form, bar, value, OnValue = std::move(OnValue)](::TObject*) {
        if (value)
            value->SetCaption(QString::number(bar->Position()));
        if (Form->Editing() && OnValue)
            OnValue(bar->Position());
    };
    // Null when no LabelName was given, which TValueBar::SetPosition allows for.
    Value = value;
    return bar;
}

} // namespace

TSlider TToolEditorForm::AddSlider(::TWinControl* Parent, const char* Name, const char* LabelName, int Left, int Top,
                                   const QString& Caption, int Min, int Max, int Frequency,
                                   std::function<void(int)> OnValue, int LabelWidth, int Width)
{
    TSlider slider;
    // The offset 6 centres the 13 pixel caption on a bar 26 high, (26 - 13) / 2; the scroll bar
    // below is 17 high and takes 2.
    slider.Bar = AddValueBar<::TTrackBar>(this, Parent, Name, LabelName, Left, Top, 26, 6, Caption, Min, Max,
                                     std::move(OnValue), LabelWidth, Width, slider.Value);
    slider.Bar->SetFrequency(Frequency);
    return slider;
}

TScrollSlider TToolEditorForm::AddScrollSlider(::TWinControl* Parent, const char* Name, const char* LabelName, int Left,
                                               int Top, const QString& Caption, int Min, int Max,
                                               std::function<void(int)> OnValue, int LabelWidth, int Width)
{
    TScrollSlider slider;
    slider.Bar = AddValueBar<::TScrollBar>(this, Parent, Name, LabelName, Left, Top, 17, 2, Caption, Min, Max,
                                      std::move(OnValue), LabelWidth, Width, slider.Value);
    return slider;
}

::TEdit* TToolEditorForm::AddRealEdit(::TWinControl* Parent, const char* Name, int Left, int Top,
                                      const QString& Caption, std::function<void(double)> OnValue, int LabelWidth,
                                      int Width)
{
    ::TLabel* label = nullptr;
    if (!Caption.isEmpty())
        label = MakeCtl<::TLabel>(this, Parent, "", Left, Top + 4, LabelWidth - 4, 13, Caption);
    auto* edit = MakeCtl<::TEdit>(this, Parent, Name, Left + (label ? LabelWidth : 0), Top, Width, 21);
    if (label)
        label->SetFocusControl(edit);
    edit->OnChange = [this, edit, OnValue = std::move(OnValue)](::TObject*) {
        // Read as the number was shown: with the format settings' decimal separator only.
        QString text = edit->Text().trimmed();
        const QChar decimal = FormatSettings().DecimalSeparator;
        if (decimal != QLatin1Char('.')) {
            // With a comma as the separator, "1,5" becomes "1.5" and gives 1.5, while a typed
            // "1.5" is ignored instead of being read as a number in another notation.
            if (text.contains(QLatin1Char('.')))
                return;
            text.replace(decimal, QLatin1Char('.'));
        }
        double v = 0;
        // Runs at each keystroke, so an empty or half-typed text that does not parse is passed
        // over and the tool keeps its last good value.
        if (Editing() && OnValue && TryStrToFloat(text, v))
            OnValue(v);
    };
    return edit;
}

::TRadioGroup* TToolEditorForm::AddRadios(::TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                                          int Height, const QString& Caption, std::initializer_list<const char*> Items,
                                          std::function<void(int)> OnIndex)
{
    auto* group = MakeCtl<::TRadioGroup>(this, Parent, Name, Left, Top, Width, Height, Caption);
    for (const char* item : Items)
        group->Items()->Add(QString::fromUtf8(item));
    // Assigned after the items are added, so filling the group cannot reach OnIndex.
    group->OnClick = [this, group, OnIndex = std::move(OnIndex)](::TObject*) {
        if (Editing() && OnIndex)
            OnIndex(group->ItemIndex());
    };
    return group;
}

::TPageControl* TToolEditorForm::AddPages(::TWinControl* Parent, const char* Name)
{
    auto* pages = MakeCtl<::TPageControl>(this, Parent, Name, 0, 0, Parent->ClientWidth(), Parent->ClientHeight());
    pages->SetAlign(alClient);
    // PageChanged is virtual, so a derived form sees page changes by overriding it and should call
    // the base version to keep sub-editors being built.
    pages->OnChange = [this, pages](::TObject*) { PageChanged(pages); };
    return pages;
}

::TTabSheet* TToolEditorForm::AddTab(::TPageControl* Pages, const char* Name, const char* Caption)
{
    return MakeSheet(this, Pages, Name, Caption);
}

// Tab must already be on a page control. The other pages leave and rejoin one by one, which puts
// them behind Tab in their old order: A, B, C with Tab = C becomes B, C, A and then C, A, B.
void TToolEditorForm::MoveTabFirst(::TTabSheet* Tab)
{
    ::TPageControl* pages = Tab->PageControl();
    std::vector<::TTabSheet*> others;
    // Collected first, because removing and adding pages changes what Pages(i) returns.
    for (int i = 0; i < pages->PageCount(); ++i)
        if (pages->Pages(i) != Tab)
            others.push_back(pages->Pages(i));
    // The page control keeps its pages in the order they joined it.
    for (::TTabSheet* other : others) {
        // Saved and put back so that a hidden tab does not reappear by joining the control again.
        const bool visible = other->TabVisible();
        other->SetPageControl(nullptr);
        other->SetPageControl(pages);
        other->SetTabVisible(visible);
    }
}

// Only records the maker, even if Tab is active now; the next PageChanged builds it. A second call
// for the same tab replaces the first.
void TToolEditorForm::OnFirstShow(::TTabSheet* Tab, std::function<void(::TTabSheet*)> Make, bool WhenEmpty)
{
    FPending[Tab] = {std::move(Make), WhenEmpty};
}

void TToolEditorForm::PageChanged(::TPageControl* Pages)
{
    // Without an edited object nothing is built and the pending entries stay, so the page can
    // still be built once the Tag is set.
    if (!Pages || Tag() == 0)
        return;
    ::TTabSheet* tab = Pages->ActivePage();
    if (!tab)
        return;
    if (const auto it = FPending.find(tab); it != FPending.end()) {
        // Moved out and erased before Make runs: if Make causes another page change, the entry is
        // no longer found and the sub-editor is not made twice. The entry is also used up when a
        // tab that already holds controls skips its Make.
        const TPendingEditor pending = std::move(it->second);
        FPending.erase(it);
        if ((tab->ControlCount() == 0 || !pending.WhenEmpty) && pending.Make)
            pending.Make(tab);
    }
    // A page that holds pages of its own builds the active one of those too.
    for (int i = 0; i < tab->ControlCount(); ++i)
        if (auto* inner = dynamic_cast<::TPageControl*>(tab->Controls(i)))
            PageChanged(inner);
}

// Holds one tab at a time: a later call replaces the earlier request, and null cancels it. The tab
// must stay alive until the tick.
void TToolEditorForm::ActivateLater(::TTabSheet* Tab)
{
    FLaterTab = Tab;
    Timer1->SetEnabled(Tab != nullptr);
}

::TComboBox* TToolEditorForm::AddCursorChoice(::TWinControl* Parent, const char* Name, const char* ButtonName,
                                              int Left, int Top, const QString& Caption, std::function<int()> Get,
                                              std::function<void(int)> Set, ::TSpeedButton** Button,
                                              int LabelWidth)
{
    auto* label = MakeCtl<::TLabel>(this, Parent, "", Left, Top + 4, LabelWidth - 4, 13, Caption);
    auto* combo = MakeCtl<::TComboBox>(this, Parent, Name, Left + LabelWidth, Top, 120, 21);
    combo->SetStyle(csDropDownList);
    combo->SetDropDownCount(20);
    label->SetFocusControl(combo);
    auto* dots = MakeCtl<::TSpeedButton>(this, Parent, ButtonName, Left + LabelWidth + 124, Top, 23, 22,
                                         QStringLiteral("..."));
    if (Button)
        *Button = dots;
    // Get and Set are called without a test for being empty, so both must be given. The current
    // cursor is passed along with the chosen text.
    combo->OnChange = [this, combo, Get, Set](::TObject*) {
        if (Editing())
            Set(DuzSetCursor(Get(), combo->Text()));
    };
    dots->OnClick = [this, combo, Get, Set](::TObject*) {
        // Looks at the Tag alone, not at CreatingForm, since filling the lists does not press this
        // button.
        if (Tag() == 0)
            return;
        Set(TMouseCursorEdit::Choose(this, Get()));
        // Refilled from Get, so the list shows the cursor that was actually stored.
        DuzFillCursors(combo, Get());
    };
    // Get is moved last, since the two handlers above took copies of it; moved earlier, they would
    // hold an empty function. The list has no items until RefreshCursors fills it.
    FCursors.push_back({combo, std::move(Get)});
    return combo;
}

// Calls the stored Get functions, so whatever they read must be set before this runs.
void TToolEditorForm::RefreshCursors()
{
    for (const TCursorChoice& c : FCursors)
        DuzFillCursors(c.Combo, c.Get());
}

// A null object counts as having no such property, so callers need not test it first.
bool HasPublishedProperty(const TObject* Instance, const QString& Name)
{
    return Instance && Instance->ClassInfo().FindProperty(Name) != nullptr;
}

}  // namespace duz
