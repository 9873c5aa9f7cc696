// The divided-run window: the split shows it with the run's name, files and part ranges,
// and it follows the part count.
#include "ui/DividedRunWindow.h"

#include "core/forms/TForm29.h"
#include "engine/DividedRun.h"
#include "engine/DividedRunFixture.h"
#include "platform/sys/Seam.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "ui/RunWindows.h"

namespace {

using dividedruntest::DividedRunTest;

TEST_F(DividedRunTest, TheWindowShowsThePartsAndFollowsThePartCount)
{
    MakeProject();
    TForm29 form;
    Form29 = &form;
    WireForm29(form);
    // The split shows its window as in the program.
    ProgressWindowsForRun windows;
    const SeamGuard<IRunProgressWindows> seam(&windows);
    ASSERT_TRUE(ProcRunRozdeleni());
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.StringGrid1->Cells(1, 0), QStringLiteral("Beam"));
    EXPECT_EQ(form.StringGrid1->Cells(1, 1), QStringLiteral("Beam.run"));
    EXPECT_EQ(form.StringGrid1->Cells(1, 2), QStringLiteral("7"));
    EXPECT_EQ(form.LBOdDo->Items()->Count(), 2);
    EXPECT_EQ(form.LBOdDo->Items()->Strings(1), QStringLiteral("   4  -     7"));

    form.PocetDeleni->SetValue(3);
    ASSERT_EQ(form.LBVysledky->Items()->Count(), 3);
    EXPECT_EQ(form.LBVysledky->Items()->Strings(2), QStringLiteral("D03Beam.out"));
    EXPECT_EQ(form.LBOdDo->Items()->Strings(2), QStringLiteral("   5  -     7"));

    form.Close();
    EXPECT_FALSE(DividedRunWindow().visible);
    Form29 = nullptr;
}

}  // namespace
