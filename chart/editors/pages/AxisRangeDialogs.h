// The two small dialogs of the axis page: one axis limit as a number or a date and a
// time, and the axis increment as a number or, on date-time axes, as a standard step or
// a number of days and a time. Also the increment as the axis page shows it.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <QString>

namespace duz {

class TChartAxis;

// "Incorrect value. Reason: <reason>" in a plain message box.
void DuzShowIncorrect(const QString& Reason);

// The increment as text: the standard step's name for exact date-time steps, days and a
// time for other date-time increments, else the number in the axis' values format.
QString GetIncrementText(bool IsDateTime, bool IsExact, const QString& ValuesFormat, double Increment);

// The names of the 27 standard date-time steps, in step order.
const QStringList& DuzDateTimeStepNames();

class TAxisMaxMin : public ::TForm {
public:
    explicit TAxisMaxMin(::TComponent* AOwner = nullptr);
    void FormShow();
    void BitBtn1Click();

    bool IsDateTime = false;
    double MaxMin = 0;
    ::TLabel* Label1 = nullptr;
    ::TEdit* EMaximum = nullptr;  // the date (or the number)
    ::TLabel* Label2 = nullptr;
    ::TEdit* EMinimum = nullptr;  // the time
    ::TButton* BitBtn1 = nullptr;
    ::TButton* BitBtn2 = nullptr;
};

class TAxisIncrement : public ::TForm {
public:
    explicit TAxisIncrement(::TComponent* AOwner = nullptr);
    // Asks for the axis' increment; on OK sets Increment and then ExactDateTime.
    static bool ChangeIncrement(::TComponent* AOwner, TChartAxis* Axis);

    void FormShow();
    void RadioGroup1Click();
    void CBStepsChange();
    void CBExactClick();
    void BOkClick();
    void SetEditText();

    bool IsDateTime = false;
    bool IsExact = false;
    double Increment = 0;
    int IStep = 27;
    ::TRadioGroup* RadioGroup1 = nullptr;
    ::TComboBox* CBSteps = nullptr;
    ::TLabel* LIncrement = nullptr;
    ::TEdit* ECustom = nullptr;
    ::TCheckBox* CBExact = nullptr;
    ::TButton* BOk = nullptr;
    ::TButton* BCancel = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
