/*
 * Lets the user type an axis limit or an axis increment in a small modal form, and words
 * increments as text. In both forms the fields are filled first, showing the form copies them into
 * the controls, and OK converts the text back into the fields; text that does not convert is
 * reported and the form stays open. The limit form touches no axis and leaves its result in
 * MaxMin, whereas ChangeIncrement runs its whole dialog and writes to the axis only after OK.
 * Increments of date-time axes are either one of a fixed list of steps, tied together by index, or
 * days and a time.
 */
#include "chart/editors/pages/AxisRangeDialogs.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <memory>

namespace duz {

namespace {
// Exclusive bounds for showing a limit as a date. At or beyond them TAxisMaxMin leaves the date
// box empty and shows the time alone.
const double kDTMinValue = -657435;
const double kDTMaxValue = 2958466;

// Days and a time: "1 12:00:00" for 1.5; the time alone below one day, one second at or
// below zero.
QString daysAndTimeText(double Increment)
{
    if (Increment <= 0)
        return TimeToStr(DateTimeStep[dtOneSecond]);
    if (Increment < 1)
        return TimeToStr(Increment);
    const double days = std::trunc(Increment);
    QString text = FloatToStr(days);
    const double fraction = Increment - days;
    // Whole days get no time part, so 2 gives "2". The blank written here is what BOkClick splits
    // on when it reads the text back.
    if (fraction != 0)
        text += QLatin1Char(' ') + TimeToStr(fraction);
    return text;
}

// Runs the reading; a conversion error is reported and keeps the dialog open.
template <class Read>
void readOrKeepOpen(::TForm* Form, Read read)
{
    // The fields are assigned inside the reading, after the conversion, so a failed one leaves the
    // old value in place. Exceptions of other types pass through.
    try {
        read();
        Form->SetModalResult(mrOk);
    } catch (const EConvertError& e) {
        // The OK button carries mrOk itself, so the result has to be reset here or the form would
        // close despite the error.
        Form->SetModalResult(mrNone);
        DuzShowIncorrect(e.Message());
    }
}

::TButton* dialogButton(::TForm* Form, const char* Name, const QString& Caption, int Left, int Top, int Result)
{
    auto* b = MakeCtl<::TButton>(Form, Form, Name, Left, Top, 75, 25, Caption);
    b->SetModalResult(Result);
    // Derived from the result: Enter triggers the mrOk button and Esc the mrCancel one.
    b->SetDefault(Result == mrOk);
    b->SetCancel(Result == mrCancel);
    return b;
}
}  // namespace

void DuzShowIncorrect(const QString& Reason)
{
    QString text = DuzMsg_IncorrectMaxMinValue;
    // Plain text replacement, not formatting, so percent signs within the reason do no harm.
    text.replace(QLatin1String("%s"), Reason);
    Dialogs::MessageDlg(QString(), text, Dialogs::mtCustom, Dialogs::mbOKOnly, mrOk);
}

// The position in this list is the step's number: it is indexed with a TDateTimeStep, fills the
// combo box in the same order, and the chosen row indexes DateTimeStep. Row 16, for example, is
// "One Day". Adding or moving a name means changing the enum and the value table alike.
const QStringList& DuzDateTimeStepNames()
{
    static const QStringList names = {
        QStringLiteral("One Microsecond"), QStringLiteral("One Millisecond"), QStringLiteral("One Second"),
        QStringLiteral("Five Seconds"),    QStringLiteral("Ten Seconds"),     QStringLiteral("Fifteen Seconds"),
        QStringLiteral("Thirty Seconds"),  QStringLiteral("One Minute"),      QStringLiteral("Five Minutes"),
        QStringLiteral("Ten Minutes"),     QStringLiteral("Fifteen Minutes"), QStringLiteral("Thirty Minutes"),
        QStringLiteral("One Hour"),        QStringLiteral("Two Hours"),       QStringLiteral("Six Hours"),
        QStringLiteral("Twelve Hours"),    QStringLiteral("One Day"),         QStringLiteral("Two Days"),
        QStringLiteral("Three Days"),      QStringLiteral("One Week"),        QStringLiteral("Half Month"),
        QStringLiteral("One Month"),       QStringLiteral("Two Months"),      QStringLiteral("Three Months"),
        QStringLiteral("Four Months"),     QStringLiteral("Six Months"),      QStringLiteral("One Year")};
    return names;
}

QString GetIncrementText(bool IsDateTime, bool IsExact, const QString& ValuesFormat, double Increment)
{
    if (IsDateTime) {
        const TDateTimeStep step = FindDateTimeStep(Increment);
        // A step that matches no entry comes back as dtNone, which must not reach the list; such
        // increments are worded as days and a time, as are those of axes that are not exact.
        if (IsExact && step != dtNone)
            return DuzDateTimeStepNames().at(step);
        return daysAndTimeText(Increment);
    }
    const QString text = FormatFloat(ValuesFormat, Increment);
    double back = 0;
    // The axis format is used only if its text reads back as the very same number. With a
    // two-decimal format 0.125 is rounded, the comparison fails, and the full "0.125" is shown
    // instead.
    if (TryStrToFloat(text, back) && back == Increment)
        return text;
    return FloatToStr(Increment);
}

// --- one limit ---------------------------------------------------------------------------

TAxisMaxMin::TAxisMaxMin(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("AxisMaxMin"));
    SetCaption(QStringLiteral("Axis Maximum and Minimum"));
    SetBorderStyle(::bsSizeable);
    SetClientWidth(250);
    SetClientHeight(110);
    Label1 = MakeCtl<::TLabel>(this, this, "Label1", 10, 14, 50, 13, QStringLiteral("&Date:"));
    // Despite the names, these boxes are not a maximum and a minimum: EMaximum takes the date, or
    // the plain number on other axes, and EMinimum takes the time.
    EMaximum = MakeCtl<::TEdit>(this, this, "EMaximum", 64, 10, 170, 21);
    EMaximum->SetHint(QStringLiteral("Enter Date"));
    Label2 = MakeCtl<::TLabel>(this, this, "Label2", 10, 44, 50, 13, QStringLiteral("&Time:"));
    EMinimum = MakeCtl<::TEdit>(this, this, "EMinimum", 64, 40, 170, 21);
    EMinimum->SetHint(QStringLiteral("Enter Time"));
    Label1->SetFocusControl(EMaximum);
    Label2->SetFocusControl(EMinimum);
    BitBtn1 = dialogButton(this, "BitBtn1", QStringLiteral("OK"), 78, 76, mrOk);
    BitBtn2 = dialogButton(this, "BitBtn2", QStringLiteral("Cancel"), 160, 76, mrCancel);
    BitBtn1->OnClick = [this](::TObject*) { BitBtn1Click(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// IsDateTime and MaxMin must be set before the form is shown. The numeric branch hides the time
// controls and nothing shows them again, so one instance should serve one kind of value.
// Translation comes last so that it also covers the caption replaced here.
void TAxisMaxMin::FormShow()
{
    if (IsDateTime) {
        EMaximum->SetText(MaxMin > kDTMinValue && MaxMin < kDTMaxValue ? DateToStr(MaxMin) : QString());
        EMinimum->SetText(TimeToStr(MaxMin));
    } else {
        EMaximum->SetHint(QString());
        EMinimum->SetHint(QString());
        Label1->SetCaption(QStringLiteral("Value:"));
        EMaximum->SetText(FloatToStr(MaxMin));
        Label2->SetVisible(false);
        EMinimum->SetVisible(false);
    }
    DuzTranslateControl(this);
}

void TAxisMaxMin::BitBtn1Click()
{
    // With a date present, both boxes are joined by a blank and read as one date and time; with an
    // empty date box the result is the time alone.
    readOrKeepOpen(this, [this] {
        if (!IsDateTime)
            MaxMin = StrToFloat(EMaximum->Text());
        else if (!EMaximum->Text().isEmpty())
            MaxMin = StrToDateTime(EMaximum->Text() + QLatin1Char(' ') + EMinimum->Text());
        else
            MaxMin = StrToTime(EMinimum->Text());
    });
}

// --- the increment ---------------------------------------------------------------------

TAxisIncrement::TAxisIncrement(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("AxisIncrement"));
    SetCaption(QStringLiteral("Axis Increment"));
    SetBorderStyle(::bsSizeable);
    SetClientWidth(300);
    SetClientHeight(150);
    RadioGroup1 = MakeCtl<::TRadioGroup>(this, this, "RadioGroup1", 8, 8, 110, 70, QStringLiteral("Increment:"));
    RadioGroup1->Items()->Add(QStringLiteral("&Standard:"));
    RadioGroup1->Items()->Add(QStringLiteral("&Custom:"));
    CBSteps = MakeCtl<::TComboBox>(this, this, "CBSteps", 126, 24, 166, 21);
    CBSteps->SetStyle(csDropDownList);
    CBSteps->SetDropDownCount(18);
    // Rows are added in step order, so ItemIndex can be used directly as a step number.
    for (const QString& name : DuzDateTimeStepNames())
        CBSteps->Items()->Add(name);
    // Shares its place with CBSteps, which spans 24 to 45 from the top while this label starts at
    // 34. FormShow hides one of the two, depending on the kind of axis.
    LIncrement = MakeCtl<::TLabel>(this, this, "LIncrement", 126, 34, 70, 13, QStringLiteral("&Increment:"));
    ECustom = MakeCtl<::TEdit>(this, this, "ECustom", 126, 50, 166, 21);
    LIncrement->SetFocusControl(ECustom);
    CBExact = MakeCtl<::TCheckBox>(this, this, "CBExact", 8, 86, 160, 17, QStringLiteral("&Exact Date Time"));
    BOk = dialogButton(this, "BOk", QStringLiteral("OK"), 128, 116, mrOk);
    BCancel = dialogButton(this, "BCancel", QStringLiteral("Cancel"), 210, 116, mrCancel);
    RadioGroup1->OnClick = [this](::TObject*) { RadioGroup1Click(); };
    CBSteps->OnChange = [this](::TObject*) { CBStepsChange(); };
    CBExact->OnClick = [this](::TObject*) { CBExactClick(); };
    BOk->OnClick = [this](::TObject*) { BOkClick(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Returns true only if OK was pressed and the axis was updated; on Cancel the axis is untouched.
// Axis must not be null. If its parent is not a TCustomChart, the caption is built with an empty
// name.
bool TAxisIncrement::ChangeIncrement(::TComponent* AOwner, TChartAxis* Axis)
{
    std::unique_ptr<TAxisIncrement> dialog(new TAxisIncrement(AOwner));
    QString name;
    if (auto* chart = dynamic_cast<TCustomChart*>(Axis->ParentChart()))
        name = chart->AxisTitleOrName(Axis);
    dialog->SetCaption(QString(DuzMsg_DesiredIncrement).replace(QLatin1String("%s"), name));
    // These fields have to be set before ShowModal, because FormShow picks the mode and fills the
    // controls from them.
    dialog->IsDateTime = Axis->IsDateTime();
    dialog->IsExact = Axis->ExactDateTime;
    dialog->Increment = Axis->Increment();
    dialog->IStep = FindDateTimeStep(Axis->Increment());
    PositionToCenter(dialog.get());
    DuzTranslateControl(dialog.get());
    if (dialog->ShowModal() != mrOk)
        return false;
    Axis->SetIncrement(dialog->Increment);
    Axis->ExactDateTime = dialog->IsExact;
    return true;
}

void TAxisIncrement::SetEditText()
{
    ECustom->SetText(daysAndTimeText(Increment));
}

void TAxisIncrement::FormShow()
{
    // Setting controls from code can fire their handlers, which would take the half-filled form
    // for user input; Filling makes them return at once.
    Filling = true;
    CBExact->SetVisible(IsDateTime);
    CBExact->SetChecked(IsExact);
    if (IsDateTime) {
        LIncrement->SetVisible(false);
        ECustom->SetHint(DuzMsg_EnterDateTime);
        SetEditText();
        // The standard list is preselected only for an exact axis whose increment matches a named
        // step. Otherwise the custom box opens with the increment as text.
        if (IsExact && IStep < dtNone) {
            RadioGroup1->SetItemIndex(0);
            CBSteps->SetItemIndex(IStep);
            ECustom->SetText(QString());
            ECustom->SetEnabled(false);
            // Focusing a control that is hidden or disabled raises an error, hence the CanFocus
            // test before each SetFocus.
            if (CBSteps->CanFocus())
                CBSteps->SetFocus();
        } else {
            RadioGroup1->SetItemIndex(1);
            CBSteps->SetItemIndex(-1);
        }
    } else {
        CBSteps->SetVisible(false);
        RadioGroup1->SetVisible(false);
        RadioGroup1->SetItemIndex(1);
        ECustom->SetHint(QString());
        ECustom->SetText(FloatToStr(Increment));
        ECustom->SelectAll();
        if (ECustom->CanFocus())
            ECustom->SetFocus();
    }
    CBExact->SetEnabled(RadioGroup1->ItemIndex() == 0);
    CBSteps->SetEnabled(RadioGroup1->ItemIndex() == 0);
    Filling = false;
}

// Keeps the radio choice, the exact check box and IsExact in agreement: standard means exact,
// custom means not. Filling is set meanwhile so that changing the check box does not call back
// into this method through CBExactClick.
void TAxisIncrement::RadioGroup1Click()
{
    if (Filling)
        return;
    const bool standard = RadioGroup1->ItemIndex() == 0;
    Filling = true;
    ECustom->SetEnabled(!standard);
    CBExact->SetChecked(standard);
    CBExact->SetEnabled(standard);
    IsExact = standard;
    CBSteps->SetEnabled(standard);
    if (standard) {
        // An increment without a named step falls back to the first row, so the list never opens
        // without a selection here.
        CBSteps->SetItemIndex(IStep < dtNone ? IStep : 0);
        if (CBSteps->CanFocus())
            CBSteps->SetFocus();
    } else {
        SetEditText();
        if (ECustom->CanFocus())
            ECustom->SetFocus();
    }
    Filling = false;
}

// Remembers the chosen row so that switching to custom and back selects it again; OK reads the
// combo box itself.
void TAxisIncrement::CBStepsChange()
{
    if (!Filling)
        IStep = CBSteps->ItemIndex();
}

void TAxisIncrement::CBExactClick()
{
    if (Filling)
        return;
    IsExact = CBExact->Checked();
    if (IsExact)
        return;
    // Filling is still false here, which is what lets the radio handler run; it then sets the flag
    // itself before touching the check box.
    RadioGroup1->SetItemIndex(1);  // its handler enables and refreshes the custom edit
    ECustom->SetEnabled(true);
}

void TAxisIncrement::BOkClick()
{
    readOrKeepOpen(this, [this] {
        if (!IsDateTime) {
            Increment = StrToFloat(ECustom->Text());
            return;
        }
        if (RadioGroup1->ItemIndex() == 0) {
            // No selection counts as the first step, which keeps the table index from going
            // negative.
            const int step = CBSteps->ItemIndex() < 0 ? 0 : CBSteps->ItemIndex();
            Increment = DateTimeStep[step];
            return;
        }
        const QString text = ECustom->Text();
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        // Splits at the first blank into days and time: "1 12:00:00" gives 1 + 0.5 = 1.5.
        if (blank >= 0) {
            Increment = StrToFloat(text.left(blank)) + StrToTime(text.mid(blank + 1));
            return;
        }
        // The number is tried before the time, so "2" means two days, while "12:00:00" is not a
        // number and becomes 0.5. If both fail, the last conversion is there to throw the error
        // that readOrKeepOpen reports.
        double value = 0;
        if (TryStrToFloat(text, value) || TryStrToTime(text, value))
            Increment = value;
        else
            Increment = StrToFloat(text);  // reports the error
    });
}

}  // namespace duz
