// The secondary windows: created in the program's order, each with the controls the rest
// of the program refers to by name, and destroyed without leaving dangling pointers.
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm31.h"
#include "core/forms/TForm32.h"
#include "platform/ui/Controls.h"

#include <gtest/gtest.h>

namespace {

// Creates the numbered secondary windows, looks them up again through FormByNumber, and checks
// their order, their named controls and what is left of the pointers after destruction.
// CreateForms makes windows 2 to 34 except 31, which CreateSplashForm adds separately. Each test
// starts with an empty application, and teardown destroys the windows before resetting it, so a
// test may leave them alive or already gone.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetApplication(); }
    void TearDown() override
    {
        DestroyForms();
        ResetApplication();
    }
};

TEST_F(FormsTest, CreatesEveryWindowOnceInTheProgramOrder)
{
    std::vector<int> seen;
    CreateForms(Application, [&](int n) {
        // A failed ASSERT returns from this lambda only, not from the test. The number is then not
        // recorded, so the comparison of the whole order below fails as well.
        ASSERT_NE(FormByNumber(n), nullptr) << "window " << n << " reported before it exists";
        seen.push_back(n);
    });
    // The order is not purely numerical: 8 and 9 come before 6 and 7. With 31 absent, 32 numbers
    // remain.
    const std::vector<int> expected = {2,  3,  4,  5,  8,  9,  6,  7,  10, 11, 12,
                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                       24, 25, 26, 27, 28, 29, 30, 32, 33, 34};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(FormByNumber(31), nullptr) << "the splash window belongs to the main window";

    // A second call creates nothing new and reports nothing.
    TForm* before = FormByNumber(2);
    // Without emptying the list, the numbers from the first call would hide whether the second one
    // reported anything.
    seen.clear();
    CreateForms(Application, [&](int n) { seen.push_back(n); });
    EXPECT_TRUE(seen.empty());
    // The same address shows that the existing window was kept and not replaced by a new one.
    EXPECT_EQ(FormByNumber(2), before);
}

TEST_F(FormsTest, DestroyingClearsEveryPointer)
{
    CreateForms(Application);
    CreateSplashForm(Application);
    ASSERT_NE(FormByNumber(31), nullptr);
    DestroyForms();
    // The range takes in 31, so the splash window created above must be cleared together with the
    // others.
    for (int n = 2; n <= 34; ++n)
        EXPECT_EQ(FormByNumber(n), nullptr) << "window " << n;
    EXPECT_EQ(Application->CreatedFormCount(), 0);
}

// Here the windows go without a call to DestroyForms, so their pointers must be cleared by another
// route than that function. Teardown calls DestroyForms afterwards, which therefore has to cope
// with pointers that are already null.
TEST_F(FormsTest, WindowsDestroyedByTheApplicationClearTheirPointers)
{
    CreateForms(Application);
    ResetApplication();
    for (int n = 2; n <= 34; ++n)
        EXPECT_EQ(FormByNumber(n), nullptr) << "window " << n;
}

// Controls that other parts of the program reach by name, one or two per window, with
// the grid shapes the caption tables and the calculations write into.
TEST_F(FormsTest, WindowsHoldTheirNamedControls)
{
    CreateForms(Application);
    // The table below has a row for window 31, which CreateForms leaves out.
    CreateSplashForm(Application);
    struct Case {
        int n;
        const char* name;
    };
    const Case cases[] = {
        {2, "ChB_TypHist"},    {2, "Graf3D"},          {2, "Detail"},        {2, "Schranka"},
        {3, "KontTisk"},       {4, "Label10"},         {5, "ButonDelphi"},   {6, "StrGrProf"},
        {7, "MaxIntPro"},      {8, "CBTypPromGrupy"},  {9, "Button21"},      {10, "StrGrKombProm"},
        {11, "StrGrOdhad"},    {12, "Gauge1"},         {13, "ListBox1"},     {14, "ValueListEditor1"},
        {15, "TabOptimalizace"}, {16, "Edit1"},        {17, "Chart2"},       {18, "CheBoGraf_FS"},
        {19, "StrGrSumaProm"}, {20, "SpeedButton2"},   {21, "StringGrid1"},  {22, "LBDobaVyp"},
        {23, "Chart1L"},       {24, "Panel3"},         {25, "EdPosudekP"},   {26, "CBTypRozdeleni"},
        {27, "StringGrid1"},   {28, "ProgressBar1"},   {29, "LBOdDo"},       {30, "CheckBox1"},
        {31, "Timer1"},        {32, "Zprava"},         {33, "SGChar"},       {34, "CBZavPar"},
    };
    for (const Case& c : cases) {
        TForm* form = FormByNumber(c.n);
        // This must stop the test, since the next statement dereferences the form.
        ASSERT_NE(form, nullptr) << "window " << c.n;
        EXPECT_NE(form->FindComponent(QString::fromLatin1(c.name)), nullptr)
            << "window " << c.n << " lacks " << c.name;
    }

    // These checks cover what finding a name cannot show: grid sizes, list lengths, the parent of
    // a chart, the attached popup menu and an exact caption.
    EXPECT_EQ(Form2->StringGrid1->RowCount(), 5);
    EXPECT_EQ(Form12->StringGrid1->ColCount(), 4);
    EXPECT_EQ(Form12->StringGrid1->FixedRows(), 0);
    EXPECT_EQ(Form12->StringGrid1->ColWidths(0), 139);
    EXPECT_EQ(Form2->CBValInd->Items()->Count(), 3);
    EXPECT_EQ(Form2->Chart1->Parent(), Form2->Panel1);
    EXPECT_EQ(Form2->UlozGraf->PopupMenu(), Form2->PopupMenu2);
    EXPECT_EQ(Form32->Zprava->Caption(), QStringLiteral("W E I T I N G    !    (Parametr input - Raw Data)"));
}

}  // namespace
