// The double horizontal bar series editor, embedded as on the series page: split,
// inversion, the horizontal axis of both sides with their titles, the two bar editors and
// the chart editor of the left side's chart.
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/series/DoubleHorizBarEditor.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/series/StackBarEditor.h"
#include "chart/engine/Axis.h"
#include "chart/diagrams/DuzDoubleHorizBar.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

namespace doublehorizbareditortest {
using namespace duz;

using DoubleHorizBarEditor = editortest::SeriesEditorsFixture;

// Checks both directions: first each control is changed and the series must follow, then the
// series is changed directly and FormShow must load the controls again.
TEST_F(DoubleHorizBarEditor, SplitInversionAndTitles)
{
    auto* bar = AddSeries<TDoubleHorizBarSeries>();
    auto* editor = host_.Embed<TDoubleHorizBarEditor>(bar);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->TBSplit->Position(), bar->SplitSize());
    EXPECT_EQ(editor->CBHorizAxis->ItemIndex(), 1) << "bottom";
    editor->TBSplit->SetPosition(30);
    EXPECT_EQ(bar->SplitSize(), 30);
    EXPECT_EQ(editor->LSplit->Caption(), QStringLiteral("30 %"));
    // Set to the opposite of the series' value, so that the comparison sees a change whatever the
    // default is.
    editor->CBHoriz->SetChecked(!bar->InvertedHoriz());
    EXPECT_EQ(bar->InvertedHoriz(), editor->CBHoriz->Checked());
    editor->CBVert->SetChecked(!bar->InvertedVert());
    EXPECT_EQ(bar->InvertedVert(), editor->CBVert->Checked());

    editor->ELeft->SetText(QStringLiteral("Men"));
    editor->ERight->SetText(QStringLiteral("Women"));
    // The series itself is the right side and its LeftSeries the left one, so the two titles sit
    // on the axes of two different series.
    EXPECT_EQ(bar->LeftSeries()->GetHorizAxis()->Title()->Caption(), QStringLiteral("Men"));
    EXPECT_EQ(bar->GetHorizAxis()->Title()->Caption(), QStringLiteral("Women"));

    // These changes go past the editor, which learns of them only through the FormShow call below.
    // The left title is not touched and must come back as it was.
    bar->SetSplitSize(70);
    bar->GetHorizAxis()->Title()->SetCaption(QStringLiteral("Right"));
    editor->FormShow();
    EXPECT_EQ(editor->TBSplit->Position(), 70);
    EXPECT_EQ(editor->LSplit->Caption(), QStringLiteral("70 %"));
    EXPECT_EQ(editor->ERight->Text(), QStringLiteral("Right"));
    EXPECT_EQ(editor->ELeft->Text(), QStringLiteral("Men"));
}

TEST_F(DoubleHorizBarEditor, BothSidesTakeTheChosenAxisRunningOpposite)
{
    auto* bar = AddSeries<TDoubleHorizBarSeries>();
    auto* editor = host_.Embed<TDoubleHorizBarEditor>(bar);
    ASSERT_NE(editor, nullptr);
    // Typed while both sides still use the bottom axis, so that the checks after the switch show
    // the titles moving to the top axis.
    editor->ELeft->SetText(QStringLiteral("L"));
    editor->ERight->SetText(QStringLiteral("R"));
    THorizBarSeries* left = bar->LeftSeries();

    // Item 0 is the top axis, 1 the bottom one and 2 both.
    editor->CBHorizAxis->SelectByUser(0);
    EXPECT_EQ(bar->HorizAxis(), aTopAxis);
    EXPECT_EQ(left->HorizAxis(), aTopAxis);
    // The two sides are compared with each other and not with a fixed value, so the check holds
    // whichever of them is the inverted one.
    EXPECT_NE(left->GetHorizAxis()->Inverted(), bar->GetHorizAxis()->Inverted());
    EXPECT_EQ(left->GetHorizAxis()->Title()->Caption(), QStringLiteral("L")) << "the titles follow the axes";
    EXPECT_EQ(bar->GetHorizAxis()->Title()->Caption(), QStringLiteral("R"));

    editor->CBHorizAxis->SelectByUser(2);
    EXPECT_EQ(bar->HorizAxis(), aBothHorizAxis);
    EXPECT_EQ(left->HorizAxis(), aBothHorizAxis);
    // GetHorizAxis gives a single axis, so with both in use the left chart's top axis is checked
    // by name as well.
    EXPECT_NE(bar->LeftChart()->TopAxis()->Inverted(), bar->GetHorizAxis()->Inverted());
    EXPECT_NE(left->GetHorizAxis()->Inverted(), bar->GetHorizAxis()->Inverted());

    bar->SetHorizAxis(aTopAxis);
    editor->FormShow();
    EXPECT_EQ(editor->CBHorizAxis->ItemIndex(), 0);
}

TEST_F(DoubleHorizBarEditor, SideEditorsAndTheLeftChartsEditor)
{
    auto* bar = AddSeries<TDoubleHorizBarSeries>();
    auto* editor = host_.Embed<TDoubleHorizBarEditor>(bar);
    ASSERT_NE(editor, nullptr);
    // Lists only the tabs that can be seen, so a page that exists but is hidden counts as absent.
    const auto captions = [](TPageControl* Pages) {
        QStringList list;
        for (int i = 0; i < Pages->PageCount(); ++i)
            if (Pages->Pages(i)->TabVisible())
                list << Pages->Pages(i)->Caption();
        return list;
    };
    // Each side's bar editor sits on the side's tab itself, made on the first visit only.
    for (auto [tab, series] : {std::pair<TTabSheet*, TChartSeries*>{editor->TabLeft, bar->LeftSeries()},
                               std::pair<TTabSheet*, TChartSeries*>{editor->TabRight, bar}}) {
        editor->PageControl1->SelectPageByUser(tab);
        ASSERT_EQ(tab->ControlCount(), 1);
        auto* barEditor = dynamic_cast<TBarSeriesEditor*>(tab->Controls(0));
        ASSERT_NE(barEditor, nullptr);
        // The left tab edits the inner left series, the right tab the double bar series itself.
        EXPECT_EQ(barEditor->Bar, series);
        // Its stack editor is made but shown nowhere: this tab is no series page.
        ::TForm* stack = barEditor->FStackEditor.Form();
        ASSERT_NE(stack, nullptr);
        // Without a parent the form is not displayed, while the tab as its owner still frees it in
        // the end.
        EXPECT_EQ(stack->Parent(), nullptr);
        EXPECT_EQ(stack->Owner(), tab);
        EXPECT_EQ(stack->Caption(), QStringLiteral("Stack"));
        // Leaving the tab and coming back makes a second visit. The same pointer on the tab
        // afterwards shows that the bar editor was kept and not built again.
        editor->PageControl1->SelectPageByUser(editor->TabOptions);
        editor->PageControl1->SelectPageByUser(tab);
        EXPECT_EQ(tab->ControlCount(), 1) << "made on the first visit only";
        EXPECT_EQ(tab->Controls(0), barEditor);
    }
    // The full list in its order also shows that neither side's stack editor added a tab here; the
    // next check says the same for the series page.
    EXPECT_EQ(captions(editor->PageControl1), (QStringList{QStringLiteral("Options"), QStringLiteral("Left"),
                                                           QStringLiteral("Right"), QStringLiteral("Left Chart")}));
    EXPECT_EQ(host_.Page(QStringLiteral("Stack")), nullptr);

    editor->PageControl1->SelectPageByUser(editor->TabLeftChart);
    // Checked after the visit to its tab, because the lines below go through the panel to the
    // chart editor inside it.
    ASSERT_NE(editor->ChartEditorPanel1, nullptr);
    EXPECT_EQ(editor->ChartEditorPanel1->Chart(), bar->LeftChart());
    TChartEditForm* chartEditor = editor->ChartEditorPanel1->Editor();
    // With the main page and the tree hidden, the editor must open on another page, here the
    // general one, and that page must already have its content.
    EXPECT_TRUE(chartEditor->IsHidden(cetMain));
    EXPECT_FALSE(chartEditor->Tree->Visible());
    EXPECT_FALSE(chartEditor->SubTab(cetMain)->TabVisible());
    EXPECT_EQ(chartEditor->SubPage->ActivePage(), chartEditor->SubTab(cetGeneral));
    EXPECT_EQ(chartEditor->SubTab(cetGeneral)->ControlCount(), 1) << "the general page is there";
}

}  // namespace doublehorizbareditortest
