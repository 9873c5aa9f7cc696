// The Titles page, driven headless: the title chosen, its position and the text pages
// that follow it.
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/pages/TitlesPage.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Titles.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace titlespagetest {
using namespace duz;
using editortest::EditorsFixture;

// Opens the titles page on one of the chart's four titles and checks that the controls and text
// pages work on the title chosen in the combo. Choosing another entry changes which title the page
// edits, so the tests read the other titles as well to catch a write that goes astray. The last
// test looks at construction alone, where the order of translating and of adding the text pages
// matters.
class TitlesPage : public EditorsFixture {
protected:
    // The page takes the chart as well as the title, because its combo can move on to the chart's
    // other titles.
    std::unique_ptr<TFormDuzTitle> Open(TChartTitle* title)
    {
        auto page = std::make_unique<TFormDuzTitle>(nullptr, title, &chart_);
        page->Show();
        return page;
    }
    TChart chart_;
};

TEST_F(TitlesPage, TheComboShowsTheEditedTitle)
{
    // The combo runs from top to bottom of the chart, so the sub-foot comes before the foot:
    // SubFoot is entry 2 and Foot entry 3.
    const struct {
        TChartTitle* title;
        int index;
    } cases[] = {{chart_.Title(), 0}, {chart_.SubTitle(), 1}, {chart_.SubFoot(), 2}, {chart_.Foot(), 3}};
    for (const auto& c : cases) {
        auto page = Open(c.title);
        EXPECT_EQ(page->CBTitles->ItemIndex(), c.index);
        EXPECT_EQ(page->CBTitles->Text(), page->CBTitles->Items()->Strings(c.index));
    }
}

TEST_F(TitlesPage, TheTextPagesFollowTheChosenTitle)
{
    chart_.Title()->SetCaption(QStringLiteral("Main"));
    chart_.Foot()->SetCaption(QStringLiteral("Footnote"));
    auto page = Open(chart_.Title());
    EXPECT_EQ(page->PageControl1->PageCount(), 5) << "Position and the text-shape pages";
    EXPECT_EQ(page->PageControl1->ActivePage(), page->IDuzObject->TabText) << "it opens on the text";
    EXPECT_EQ(page->MemoText()->Text(), QStringLiteral("Main"));
    // Entry 3 is the foot. The page now edits another title, and the memo has to be filled from it
    // before anything is typed.
    page->CBTitles->SelectByUser(3);
    EXPECT_EQ(page->TheTitle, chart_.Foot());
    EXPECT_EQ(page->MemoText()->Text(), QStringLiteral("Footnote"));
    page->MemoText()->SetText(QStringLiteral("New foot"));
    EXPECT_EQ(chart_.Foot()->Caption(), QStringLiteral("New foot"));
    // The earlier title is read again, because a memo still tied to it would have overwritten
    // "Main".
    EXPECT_EQ(chart_.Title()->Caption(), QStringLiteral("Main"));
}

TEST_F(TitlesPage, ACustomPositionSwapsTheMarginForLeftAndTop)
{
    chart_.Title()->SetVertMargin(8);
    auto page = Open(chart_.Title());
    EXPECT_FALSE(page->ECustLeft->Enabled());
    EXPECT_FALSE(page->UDTop->Enabled());
    EXPECT_TRUE(page->LabelLeft->Enabled() && page->LabelTop->Enabled()) << "captions are not switched";
    EXPECT_TRUE(page->EMargin->Enabled());
    EXPECT_EQ(page->UDMargin->Position(), 8);
    page->UDMargin->SetPosition(12);
    EXPECT_EQ(chart_.Title()->VertMargin(), 12);

    // Left and Top are set while the page is open and its boxes are off. Checking the box must
    // then show 30 and 14.
    chart_.Title()->SetLeft(30);
    chart_.Title()->SetTop(14);
    page->CBCustPos->SetChecked(true);
    EXPECT_TRUE(chart_.Title()->CustomPosition());
    EXPECT_TRUE(page->ECustLeft->Enabled());
    EXPECT_FALSE(page->EMargin->Enabled());
    EXPECT_FALSE(page->UDMargin->Enabled());
    EXPECT_EQ(page->UDLeft->Position(), 30);
    EXPECT_EQ(page->UDTop->Position(), 14);
    EXPECT_TRUE(page->LabelMargin->Enabled()) << "captions are not switched";
    page->UDLeft->SetPosition(55);
    EXPECT_EQ(chart_.Title()->Left(), 55);
    // A title may start above the chart's edge, so the up-down has to let a negative top through.
    page->UDTop->SetPosition(-5);
    EXPECT_EQ(chart_.Title()->Top(), -5);

    page->CBAdjust->SetChecked(!chart_.Title()->AdjustFrame());
    EXPECT_EQ(chart_.Title()->AdjustFrame(), page->CBAdjust->Checked());
}

// The page translates its own controls; the text pages it takes in hold the title's text,
// which a translation must not touch.
TEST_F(TitlesPage, TheTranslationComesBeforeTheTextPages)
{
    int calls = 0;
    bool textPagesThere = false;
    DuzTranslateFormHook = [&](::TControl* Control, const std::vector<::TControl*>&) {
        // The hook can be called for other controls too, so just the titles page is counted. One
        // page, Position, is its own; a second page or an existing IDuzObject would mean that the
        // text pages came before the translation.
        if (auto* page = dynamic_cast<TFormDuzTitle*>(Control)) {
            ++calls;
            textPagesThere = page->IDuzObject != nullptr || page->PageControl1->PageCount() > 1;
        }
    };
    // The hook is global and refers to locals of this test. Declared after them, this guard is
    // destroyed before them and clears the hook even when the test ends early.
    struct Unhook {
        ~Unhook() { DuzTranslateFormHook = nullptr; }
    } unhook;
    // The page is not shown, so the one call counted below comes from its construction.
    TFormDuzTitle page(nullptr, chart_.Title(), &chart_);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(textPagesThere);
}

}  // namespace titlespagetest
