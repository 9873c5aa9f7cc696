// The date and time chooser: its value as a date-time, the time of day kept apart from
// the date, and its Qt peer in both directions (offscreen).
#include "platform/ui/Controls.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace datetimepickertest {

TEST(DateTimePicker, TimeOfDayKeepsTheDateAndChangesFireOnce)
{
    TDateTimePicker picker;
    int changes = 0;
    picker.OnChange = [&](TObject*) { ++changes; };
    picker.SetDateTime(45000.25);
    EXPECT_DOUBLE_EQ(picker.Time(), 0.25);
    picker.SetTime(0.5);
    EXPECT_DOUBLE_EQ(picker.DateTime(), 45000.5);
    picker.SetTime(3.75);  // whole days of a time are dropped
    EXPECT_DOUBLE_EQ(picker.DateTime(), 45000.75);
    EXPECT_EQ(changes, 3);
    picker.SetTime(0.75);
    picker.SetDateTime(std::nan(""));
    EXPECT_EQ(changes, 3) << "no change, and no value that is not a number";

    // Before the base date the fraction still counts from the day's start.
    picker.SetDateTime(-2.25);
    EXPECT_DOUBLE_EQ(picker.Time(), 0.25);
    picker.SetTime(0.5);
    EXPECT_DOUBLE_EQ(picker.DateTime(), -2.5);
}

struct DateTimePickerPeer : ::testing::Test {
    TForm* form = nullptr;
    TDateTimePicker* picker = nullptr;
    void SetUp() override
    {
        InstallQtPeers();
        form = new TForm();
        form->SetBounds(10, 10, 240, 80);
        picker = new TDateTimePicker(form);
        picker->SetParent(form);
        picker->SetKind(dtkTime);
        picker->SetDateTime(2.0 + 13.5 / 24);  // 1 January 1900, 13:30
    }
    void TearDown() override
    {
        delete form;
        UninstallQtPeers();
    }
    QDateTimeEdit* Edit() const { return qobject_cast<QDateTimeEdit*>(WidgetOf(picker)); }
};

TEST_F(DateTimePickerPeer, ShowsTheTimeAndTakesTheUsersTime)
{
    ShowWithPeers(form);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->time(), QTime(13, 30));
    EXPECT_EQ(Edit()->date(), QDate(1900, 1, 1));
    EXPECT_EQ(Edit()->displayFormat(), QStringLiteral("HH:mm:ss"));

    double seen = 0;
    picker->OnChange = [&](TObject*) { seen = picker->Time(); };
    Edit()->setTime(QTime(6, 0, 30));
    EXPECT_NEAR(seen, (6 * 3600 + 30) / 86400.0, 1e-9);
    EXPECT_DOUBLE_EQ(std::trunc(picker->DateTime()), 2.0) << "the date stays";

    picker->SetTime(0.75);
    QApplication::processEvents();
    EXPECT_EQ(Edit()->time(), QTime(18, 0));
    picker->SetKind(dtkDate);
    EXPECT_EQ(Edit()->displayFormat(), QStringLiteral("dd.MM.yyyy"));
}

}  // namespace datetimepickertest
