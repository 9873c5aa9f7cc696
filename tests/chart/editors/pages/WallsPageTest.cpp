// The Walls page, driven headless: the wall tabs, the options, the common size and the
// format tabs that depend on the wall.
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/pages/WallsPage.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Walls.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace wallspagetest {
using namespace duz;
using editortest::EditorsFixture;

// Opens the walls page on one wall, moves between walls through the tabs and checks that edits
// reach the selected wall, the whole set or the chart, depending on the control. The embedded
// shape editor has to follow the selected wall, both in the shape it edits and in the tabs it
// offers. The last test uses real Qt widgets instead, because the scrolling of a tab row can be
// measured just on a laid-out window.
class WallsPage : public EditorsFixture {
protected:
    std::unique_ptr<TFormDuzWall> Open(TCustomChartWall* wall)
    {
        auto page = std::make_unique<TFormDuzWall>(nullptr, wall);
        page->Show();
        return page;
    }
    TChart chart_;
};

TEST_F(WallsPage, EachWallHasItsTabAndOptions)
{
    // Given to the bottom wall while the page opens on the left one, so 7 and 10 can appear in the
    // controls after the tab is changed and not before.
    chart_.Walls()->Bottom()->SetSize(7);
    chart_.Walls()->Bottom()->SetStartPosition(10);
    auto page = Open(chart_.LeftWall());
    EXPECT_EQ(page->TabSubWalls->TabIndex(), 0);
    EXPECT_TRUE(page->CBAutoHide->Visible());
    EXPECT_FALSE(page->BVisual->Visible());

    // Tab 0 is the left wall, 2 the bottom and 3 the back.
    page->TabSubWalls->SelectTabByUser(2);
    EXPECT_EQ(page->TheWall, chart_.Walls()->Bottom());
    EXPECT_EQ(page->UDWallSize->Position(), 7);
    EXPECT_EQ(page->UDStart->Position(), 10);
    EXPECT_FALSE(page->CBAutoHide->Visible()) << "the floor never hides itself";

    page->CBVisible->SetChecked(false);
    EXPECT_FALSE(chart_.Walls()->Bottom()->Visible());
    page->UDEnd->SetPosition(80);
    EXPECT_EQ(chart_.Walls()->Bottom()->EndPosition(), 80);
    page->CBDark3D->SetChecked(false);
    EXPECT_FALSE(chart_.Walls()->Bottom()->Dark3D());
    EXPECT_EQ(chart_.LeftWall()->EndPosition(), 100) << "the other walls stay";

    // The other way round: the page is given a wall and has to move the tab to match.
    page->RefreshControls(chart_.BackWall());
    EXPECT_EQ(page->TabSubWalls->TabIndex(), 3);
}

TEST_F(WallsPage, SizeZeroDisablesDarkening)
{
    // The size starts at 4 so that the darkening box is enabled first and the change to 0 can be
    // seen switching it off.
    chart_.LeftWall()->SetSize(4);
    auto page = Open(chart_.LeftWall());
    EXPECT_TRUE(page->CBDark3D->Enabled());
    page->UDWallSize->SetPosition(0);
    EXPECT_EQ(chart_.LeftWall()->Size(), 0);
    EXPECT_FALSE(page->CBDark3D->Enabled());
}

TEST_F(WallsPage, TheCommonSizeChangesEveryWall)
{
    auto page = Open(chart_.LeftWall());
    page->UDAllSize->SetPosition(12);
    for (TCustomChartWall* wall : std::initializer_list<TCustomChartWall*>{
             chart_.LeftWall(), chart_.RightWall(), chart_.Walls()->Bottom(), chart_.BackWall()})
        EXPECT_EQ(wall->Size(), 12);
    // The selected wall's own size control has to follow, or it would go on showing a size the
    // wall no longer has.
    EXPECT_EQ(page->UDWallSize->Position(), 12);
}

TEST_F(WallsPage, OnlyTheBackWallShowsShadowAndEmboss)
{
    auto page = Open(chart_.LeftWall());
    EXPECT_FALSE(page->ShapeForm->TabShadow->TabVisible());
    EXPECT_FALSE(page->ShapeForm->TabEmboss->TabVisible());
    EXPECT_FALSE(page->ShapeForm->TabText->TabVisible());
    // The tabs' visibility and the edited shape are checked together, since both have to change
    // when another wall is chosen.
    EXPECT_EQ(page->ShapeForm->TheShape, chart_.LeftWall());
    page->TabSubWalls->SelectTabByUser(3);
    EXPECT_TRUE(page->ShapeForm->TabShadow->TabVisible());
    EXPECT_TRUE(page->ShapeForm->TabEmboss->TabVisible());
    EXPECT_EQ(page->ShapeForm->TheShape, chart_.BackWall());
}

TEST_F(WallsPage, VisibleWallsIsTheCharts)
{
    auto page = Open(chart_.LeftWall());
    EXPECT_TRUE(page->CBView3dWalls->Checked());
    page->CBView3dWalls->SetChecked(false);
    // The flag lies on the chart and not on the wall being edited.
    EXPECT_FALSE(chart_.View3DWalls);
}

// In a narrow editor (621 pixels with its tree) the back wall's row of format tabs is cut
// off: its right scroll arrow brings the last tab, "Picture", into view.
using WallsPageOnScreen = editortest::PeersFixture;

TEST_F(WallsPageOnScreen, TheScrollArrowsReachEveryFormatTabOfANarrowPage)
{
    // Declared before the form, so the form and the page on it are destroyed while the wall still
    // exists.
    TChart chart;
    ::TForm host;
    host.SetBounds(0, 0, 463, 390);
    // The host owns the page, so it is not deleted here.
    auto* page = new TFormDuzWall(&host, chart.BackWall());
    page->SetParent(&host);
    ShowWithPeers(&host);
    page->RefreshControls(chart.BackWall());
    // Lets Qt work through its pending layout events before the tab row is measured.
    QApplication::processEvents();
    auto* tabs = qobject_cast<QTabWidget*>(WidgetOf(page->PageControl1));
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    int picture = -1;
    // The tab is found by its caption, because its position in the bar depends on which tabs are
    // shown.
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == QStringLiteral("Picture"))
            picture = i;
    ASSERT_GE(picture, 0);
    ASSERT_GT(bar->tabRect(picture).right(), bar->width()) << "the row is cut off at this width";
    QToolButton* right = nullptr;
    // QTabBar keeps its scroll buttons as QToolButton children, and the arrow type tells the right
    // one from the left.
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->arrowType() == Qt::RightArrow)
            right = b;
    ASSERT_NE(right, nullptr);
    // The bar disables the arrow once the end is reached. The limit of ten clicks keeps the test
    // from looping without end if that never happens.
    for (int i = 0; i < 10 && right->isEnabled(); ++i)
        right->click();
    // tabRect is given in the bar's own coordinates and moves with the scrolling, so the same
    // comparison that failed above holds once the tab fits.
    EXPECT_LE(bar->tabRect(picture).right(), bar->width()) << "Picture came into view";
}

}  // namespace wallspagetest
