// The axis limit and increment dialogs, driven headless, and the increment as the axis
// page shows it.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/pages/AxisRangeDialogs.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/LineSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace axisrangedialogstest {
using namespace duz;
using editortest::EditorsFixture;

// Gives each test a chart with one line series whose two points lie eight days apart. The tests
// reach the dialogs in two ways. Either a driver is queued and ChangeIncrement runs the dialog
// modally on an axis, or the dialog is built on the stack, given its value, shown and clicked by
// hand. Values must be set before Show, because showing fills the edit boxes from them. Messages
// raised on the way are answered from answers_, so an answer has to be queued before the click
// that asks.
class AxisDialogs : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        series_ = new TLineSeries(&chart_);
        series_->SetParentChart(&chart_);
        series_->AddXY(EncodeDate(2026, 1, 1), 1);
        series_->AddXY(EncodeDate(2026, 1, 9), 2);
    }
    // The dialog is given only the axis, so marking the series' X values as date-time is what puts
    // the bottom axis, and with it the dialog, into date-time mode. The left axis keeps plain
    // numbers.
    void DateTimeX() { series_->XValues()->SetDateTime(true); }
    // The increment dialog of the bottom axis, answered by the driver.
    bool Change(std::function<void(TAxisIncrement*)> driver)
    {
        // The driver is queued first because ChangeIncrement returns only after the dialog has
        // been answered. The driver therefore has to end by clicking OK or Cancel.
        DriveModal([driver](::TForm* f) { driver(dynamic_cast<TAxisIncrement*>(f)); });
        return TAxisIncrement::ChangeIncrement(nullptr, chart_.BottomAxis());
    }
    // With nothing asked yet this gives an empty text, so a comparison fails cleanly instead of
    // reading back() of an empty container.
    QString LastMessage() const { return answers_.asked.empty() ? QString() : answers_.asked.back().message.text; }

    TChart chart_;
    TLineSeries* series_ = nullptr;
};

TEST_F(AxisDialogs, IncrementTextOfDateTimeAndValueAxes)
{
    const QString sixHours = TimeToStr(0.25);
    // Date-time increments count in days: 1.5 is one day plus noon, 0.25 is six hours with no day
    // part. The exact flag gives a step name only when the value equals a standard step, and zero
    // falls back to the one-second step.
    const struct {
        bool dateTime, exact;
        const char* format;
        double increment;
        QString expected;
    } cases[] = {
        {true, false, "", 1.5, QStringLiteral("1 ") + TimeToStr(0.5)},
        {true, false, "", 1, QStringLiteral("1")},
        {true, true, "", 1, QStringLiteral("One Day")},
        {true, true, "", 1.5, QStringLiteral("1 ") + TimeToStr(0.5)},  // no standard step
        {true, true, "", 7, QStringLiteral("One Week")},
        {true, false, "", 0, TimeToStr(DateTimeStep[dtOneSecond])},
        {true, false, "", 0.25, sixHours},
        {false, false, "#,##0.###", 2.5, QStringLiteral("2.5")},
        {false, false, "#,##0.###", 12345, QStringLiteral("12345")},  // the separator would not read back
        {false, false, "0.0", 0.25, QStringLiteral("0.25")},           // rounded text would not read back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.increment);
        EXPECT_EQ(GetIncrementText(c.dateTime, c.exact, QString::fromLatin1(c.format), c.increment), c.expected);
    }
}

TEST_F(AxisDialogs, ADateTimeIncrementOfDaysAndATime)
{
    DateTimeX();
    // Without the exact flag the dialog opens on the custom entry, so the step list has no
    // selection and is disabled.
    chart_.BottomAxis()->ExactDateTime = false;
    chart_.BottomAxis()->SetIncrement(1.5);
    ASSERT_TRUE(Change([](TAxisIncrement* d) {
        EXPECT_EQ(d->Caption(), QString(DuzMsg_DesiredIncrement).replace(QLatin1String("%s"), DuzMsg_BottomAxis));
        EXPECT_EQ(d->RadioGroup1->ItemIndex(), 1);
        EXPECT_EQ(d->CBSteps->ItemIndex(), -1);
        EXPECT_FALSE(d->CBSteps->Enabled());
        EXPECT_FALSE(d->LIncrement->Visible());
        EXPECT_EQ(d->ECustom->Hint(), QStringLiteral("Enter [Number of Days] [hh:nn:ss]"));
        EXPECT_EQ(d->ECustom->Text(), QStringLiteral("1 ") + TimeToStr(0.5));
        // The number before the space counts days and the rest is a time of day: 2 + 6/24 = 2.25.
        d->ECustom->SetText(QStringLiteral("2 ") + TimeToStr(0.25));
        d->BOk->Click();
    }));
    EXPECT_DOUBLE_EQ(chart_.BottomAxis()->Increment(), 2.25);
    EXPECT_FALSE(chart_.BottomAxis()->ExactDateTime);
}

TEST_F(AxisDialogs, CustomDateTimeTextsReadAsNumbersTimesOrDaysAndTimes)
{
    DateTimeX();
    // A text that is a number is taken as days. "6:00" is a time, 6/24 = 0.25, and "1 6:00" adds
    // the day in front, giving 1.25.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"3", 3}, {"0.5", 0.5}, {"6:00", 0.25}, {"1 6:00", 1.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one axis, so the flag is set again to open the dialog in custom mode
        // each time.
        chart_.BottomAxis()->ExactDateTime = false;
        ASSERT_TRUE(Change([&](TAxisIncrement* d) {
            d->ECustom->SetText(QString::fromLatin1(c.text));
            d->BOk->Click();
        }));
        EXPECT_DOUBLE_EQ(chart_.BottomAxis()->Increment(), c.expected);
    }
}

TEST_F(AxisDialogs, AnExactStandardStepIsChosenFromTheList)
{
    DateTimeX();
    chart_.BottomAxis()->ExactDateTime = true;
    chart_.BottomAxis()->SetIncrement(DateTimeStep[dtOneWeek]);
    ASSERT_TRUE(Change([](TAxisIncrement* d) {
        EXPECT_EQ(d->RadioGroup1->ItemIndex(), 0);
        // The list rows follow the order of the step enumeration, so an enumerator serves directly
        // as a row index, here and in SelectByUser below.
        EXPECT_EQ(d->CBSteps->ItemIndex(), int(dtOneWeek));
        EXPECT_EQ(d->CBSteps->Items()->Count(), 27);
        EXPECT_TRUE(d->ECustom->Text().isEmpty());
        EXPECT_FALSE(d->ECustom->Enabled());
        EXPECT_TRUE(d->CBExact->Checked());
        d->CBSteps->SelectByUser(dtOneMonth);
        d->BOk->Click();
    }));
    // The increment is a plain number of days, so one month is stored as 30. The exact flag that
    // stays set is what still marks it as a standard step.
    EXPECT_DOUBLE_EQ(chart_.BottomAxis()->Increment(), 30);
    EXPECT_TRUE(chart_.BottomAxis()->ExactDateTime);
}

TEST_F(AxisDialogs, StandardAndCustomSwitchTheControlsAndTheExactFlag)
{
    DateTimeX();
    chart_.BottomAxis()->ExactDateTime = false;
    chart_.BottomAxis()->SetIncrement(1.5);
    ASSERT_TRUE(Change([](TAxisIncrement* d) {
        // Changing the radio group from code runs the same handling as a user's choice: it
        // disables the custom edit and checks the exact box.
        d->RadioGroup1->SetItemIndex(0);
        EXPECT_FALSE(d->ECustom->Enabled());
        EXPECT_TRUE(d->CBExact->Checked());
        EXPECT_TRUE(d->CBExact->Enabled());
        EXPECT_TRUE(d->IsExact);
        EXPECT_TRUE(d->CBSteps->Enabled());
        EXPECT_EQ(d->CBSteps->ItemIndex(), 0) << "no standard step: the first";
        // Unchecking "Exact" goes back to a custom increment.
        d->CBExact->SetChecked(false);
        EXPECT_FALSE(d->IsExact);
        EXPECT_EQ(d->RadioGroup1->ItemIndex(), 1);
        EXPECT_TRUE(d->ECustom->Enabled());
        EXPECT_FALSE(d->CBSteps->Enabled());
        // Showing the first row of the list did not overwrite the increment, so 1.5 comes back as
        // one day and noon.
        EXPECT_EQ(d->ECustom->Text(), QStringLiteral("1 ") + TimeToStr(0.5));
        d->BOk->Click();
    }));
    EXPECT_DOUBLE_EQ(chart_.BottomAxis()->Increment(), 1.5);
    EXPECT_FALSE(chart_.BottomAxis()->ExactDateTime);
}

TEST_F(AxisDialogs, AValueAxisIncrementIsAPlainNumber)
{
    chart_.LeftAxis()->SetIncrement(0.5);
    // The driver is queued directly here because Change is tied to the bottom axis.
    DriveModal([](::TForm* f) {
        auto* d = dynamic_cast<TAxisIncrement*>(f);
        EXPECT_FALSE(d->RadioGroup1->Visible());
        EXPECT_FALSE(d->CBSteps->Visible());
        EXPECT_FALSE(d->CBExact->Visible());
        EXPECT_TRUE(d->ECustom->Hint().isEmpty());
        EXPECT_EQ(d->ECustom->Text(), QStringLiteral("0.5"));
        d->ECustom->SetText(QStringLiteral("2.5"));
        d->BOk->Click();
    });
    ASSERT_TRUE(TAxisIncrement::ChangeIncrement(nullptr, chart_.LeftAxis()));
    EXPECT_DOUBLE_EQ(chart_.LeftAxis()->Increment(), 2.5);
}

TEST_F(AxisDialogs, BadIncrementsAreReportedAndCancelChangesNothing)
{
    chart_.LeftAxis()->SetIncrement(0.5);
    // Shown without ChangeIncrement, the dialog has no axis to read, so the test supplies the
    // increment itself.
    TAxisIncrement dialog;
    dialog.Increment = 0.5;
    dialog.Show();
    dialog.ECustom->SetText(QStringLiteral("abc"));
    answers_.messageAnswers.push_back(mrOk);
    dialog.BOk->Click();
    EXPECT_EQ(dialog.ModalResult(), mrNone) << "the dialog stays open";
    EXPECT_EQ(LastMessage(), QStringLiteral("Incorrect value. Reason: 'abc' is not a valid floating point value"));

    EXPECT_FALSE(Change([](TAxisIncrement* d) {
        d->ECustom->SetText(QStringLiteral("9"));
        d->BCancel->Click();
    }));
    EXPECT_DOUBLE_EQ(chart_.LeftAxis()->Increment(), 0.5);
}

TEST_F(AxisDialogs, ALimitAsANumber)
{
    TAxisMaxMin dialog;
    dialog.MaxMin = 12.5;
    dialog.Show();
    EXPECT_EQ(dialog.Label1->Caption(), QStringLiteral("Value:"));
    EXPECT_EQ(dialog.EMaximum->Text(), QStringLiteral("12.5"));
    EXPECT_FALSE(dialog.EMinimum->Visible());
    EXPECT_FALSE(dialog.Label2->Visible());
    EXPECT_TRUE(dialog.EMaximum->Hint().isEmpty());
    dialog.EMaximum->SetText(QStringLiteral("-3"));
    // BitBtn1 acts as OK: it parses the text into MaxMin and sets the modal result. The caller
    // reads the new limit from MaxMin.
    dialog.BitBtn1->Click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_DOUBLE_EQ(dialog.MaxMin, -3);
}

TEST_F(AxisDialogs, LettersAsALimitAreRefusedAndTheDialogStaysOpen)
{
    TAxisMaxMin dialog;
    dialog.MaxMin = 1;
    dialog.Show();
    dialog.EMaximum->SetText(QStringLiteral("abc"));
    answers_.messageAnswers.push_back(mrOk);
    dialog.BitBtn1->Click();
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    // A text that fails to parse leaves the earlier limit in place.
    EXPECT_DOUBLE_EQ(dialog.MaxMin, 1);
    ASSERT_EQ(answers_.asked.size(), 1u);
    EXPECT_EQ(LastMessage(), QStringLiteral("Incorrect value. Reason: 'abc' is not a valid floating point value"));
}

TEST_F(AxisDialogs, ADateTimeLimitAsADateAndATime)
{
    // The whole part of the value is the day and 18:00 is the fraction 0.75. The dialog splits
    // them, with the date in EMaximum and the time in EMinimum.
    const double christmasEve = EncodeDate(2026, 12, 24) + EncodeTime(18, 0, 0, 0);
    TAxisMaxMin dialog;
    dialog.IsDateTime = true;
    dialog.MaxMin = christmasEve;
    dialog.Show();
    EXPECT_EQ(dialog.EMaximum->Text(), DateToStr(christmasEve));
    EXPECT_EQ(dialog.EMinimum->Text(), TimeToStr(christmasEve));
    EXPECT_EQ(dialog.EMaximum->Hint(), QStringLiteral("Enter Date"));
    // 0.75 + 1/24 is 19:00. Only the time is edited, so the date has to come back unchanged from
    // the other box and the limit moves by exactly one hour.
    dialog.EMinimum->SetText(TimeToStr(0.75 + 1.0 / 24));
    dialog.BitBtn1->Click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    // 1/24 has no exact binary form and the value has passed through text, hence a tolerance,
    // which is less than a tenth of a millisecond.
    EXPECT_NEAR(dialog.MaxMin, christmasEve + 1.0 / 24, 1e-9);
}

TEST_F(AxisDialogs, ALimitOutsideTheDateRangeIsReadAsATimeAlone)
{
    TAxisMaxMin dialog;
    dialog.IsDateTime = true;
    // In a negative date-time the fraction still counts forward as the time of day, so .25 means 6
    // a.m. and not 18:00.
    dialog.MaxMin = -657435.25;  // the first representable day, 6 a.m.
    dialog.Show();
    EXPECT_TRUE(dialog.EMaximum->Text().isEmpty());
    EXPECT_EQ(dialog.EMinimum->Text(), TimeToStr(0.25));
    // With the date box empty only the time is read, so OK gives 0.25 and the day of the old limit
    // is dropped.
    dialog.BitBtn1->Click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_DOUBLE_EQ(dialog.MaxMin, 0.25);
}

}  // namespace axisrangedialogstest
