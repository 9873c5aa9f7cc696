// The Axis page, driven headless: the axes list with custom and sub-axes, the scales,
// the label formats, the position limits and the custom label items.
#include "chart/canvas/DuzConst.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/series/LineSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <functional>

namespace axispagetest {
using namespace duz;
using editortest::EditorsFixture;

// Works the Axis page on a chart and compares its controls with the axis behind them, in both
// directions. Open shows a page on one axis; Activate then changes tabs as a user would, because
// several tabs load their values or make their editors only when shown. Most controls write to the
// axis at once, so the tests need no apply step. In the axes list row 0 is the left axis, row 1
// the right, row 5 the top depth axis, and custom axes follow from row 6.
class AxisPage : public EditorsFixture {
protected:
    std::unique_ptr<TFormDuzAxis> Open(TChartAxis* axis)
    {
        // The page has no owner, so the unique_ptr frees it. As a local of the test it goes before
        // chart_, whose axes it points to.
        auto page = std::make_unique<TFormDuzAxis>(nullptr, axis);
        page->Show();
        return page;
    }
    static void Activate(TPageControl* pages, TTabSheet* sheet)
    {
        // A sheet already active is left alone. A failed ASSERT_TRUE returns from this helper
        // only, and the test itself runs on.
        if (pages->ActivePage() != sheet)
            ASSERT_TRUE(pages->SelectPageByUser(sheet));
    }
    // Whether the item format editor, when there is one, edits an item of the axis shown
    // (and not one of an axis that went, nor an automatic item the next draw frees).
    static bool ItemEditorOnShownAxis(const TFormDuzAxis& page)
    {
        // Without an editor nothing can be bound to a freed item.
        if (!page.IItemsFormat)
            return true;
        // The shape being edited is compared by address and never read, so the check also works
        // when its item is gone. With automatic items no row can match, and an editor that still
        // exists makes the result false.
        const TAxisItems& items = page.TheAxis->Items();
        for (int i = 0; i < items.Count(); ++i)
            if (!items.Auto() && items.Get(i)->HasFormat() &&
                static_cast<TDuzCustomShape*>(items.Get(i)->Format()) == page.IItemsFormat->TheShape)
                return true;
        return false;
    }
    // Made anew for each test, but shared by the pages a single test opens one after another.
    TChart chart_;
};

TEST_F(AxisPage, TheAxesListHoldsBuiltInAndCustomAxes)
{
    TStringList names;
    // Without the depth axes the list has the four sides only. The second call below fills the
    // same list and ends at 7, six built-in axes and one custom, so it replaces the old names;
    // appending would give 11.
    DuzAddAxes(&chart_, &names, false);
    EXPECT_EQ(names.Count(), 4);
    chart_.CustomAxes()->Add();
    DuzAddAxes(&chart_, &names, true);
    ASSERT_EQ(names.Count(), 7);
    EXPECT_EQ(names.Strings(5), QStringLiteral("Depth Top"));
    // Custom axes are named by their index, counted from 0.
    EXPECT_EQ(names.Strings(6), DuzMsg_CustomAxesEditor + QStringLiteral("0"));

    auto page = Open(chart_.RightAxis());
    EXPECT_EQ(page->LBAxes->ItemIndex(), 1);
    EXPECT_FALSE(page->BDelete->Enabled());
    Activate(page->PageAxis, page->TabPosition);
    EXPECT_FALSE(page->CBOtherSide->Enabled()) << "built-in axes keep their side";
    EXPECT_FALSE(page->CBHorizAxis->Enabled());

    // Row 6 is the first custom axis. It can be deleted and turned, which the right axis before it
    // could not.
    page->LBAxes->ClickItem(6);
    EXPECT_EQ(page->TheAxis, chart_.CustomAxes()->Get(0));
    EXPECT_TRUE(page->BDelete->Enabled());
    EXPECT_TRUE(page->CBHorizAxis->Enabled());
    page->CBHorizAxis->SetChecked(true);
    EXPECT_TRUE(chart_.CustomAxes()->Get(0)->Horizontal());
}

TEST_F(AxisPage, ShowingAgainStartsOnScalesAndTheStyleSubTabs)
{
    auto page = Open(chart_.LeftAxis());
    // The outer tab is opened before the inner one, here and for the title, until all three page
    // controls stand away from the tabs expected after the next Show.
    Activate(page->PageAxis, page->TabLabels);
    Activate(page->PageLabels, page->TabLabelsFormat);
    Activate(page->PageAxis, page->TabTitle);
    Activate(page->PageTitle, page->TabTitleFormat);
    page->Hide();
    page->Show();
    EXPECT_EQ(page->PageAxis->ActivePage(), page->TabScales);
    EXPECT_EQ(page->PageLabels->ActivePage(), page->TabLabelsStyle);
    EXPECT_EQ(page->PageTitle->ActivePage(), page->TabTitleStyle);
}

TEST_F(AxisPage, TheTitleFormatTabHoldsTheShapePagesOfTheTitle)
{
    auto page = Open(chart_.LeftAxis());
    Activate(page->PageAxis, page->TabTitle);
    EXPECT_EQ(page->PageTitleFormat, nullptr) << "made when the tab is first shown";
    Activate(page->PageTitle, page->TabTitleFormat);
    ASSERT_NE(page->PageTitleFormat, nullptr);
    ASSERT_NE(page->ITitleEditor, nullptr);
    EXPECT_EQ(page->PageTitleFormat->Parent(), page->TabTitleFormat);
    // The tab belongs to the shape editor but sits in a page control of the Axis page. Changes of
    // that page control must therefore be passed on to the shape editor, which makes its brush
    // editor only then.
    EXPECT_EQ(page->ITitleEditor->TabPattern->PageControl(), page->PageTitleFormat) << "the shape's own pages";
    EXPECT_EQ(page->ITitleEditor->TheShape, chart_.LeftAxis()->Title());
    // A change of the inner tab reaches the shape editor, which builds that page.
    EXPECT_EQ(page->ITitleEditor->FBrushEditor, nullptr);
    Activate(page->PageTitleFormat, page->ITitleEditor->TabPattern);
    EXPECT_NE(page->ITitleEditor->FBrushEditor, nullptr);
}

TEST_F(AxisPage, AddingAndDeletingCustomAxes)
{
    auto page = Open(chart_.LeftAxis());
    page->BAdd->Click();
    ASSERT_EQ(chart_.CustomAxes()->Count(), 1);
    // Adding selects the new axis, both as the edited one and in the list.
    EXPECT_EQ(page->TheAxis, chart_.CustomAxes()->Get(0));
    EXPECT_EQ(page->LBAxes->ItemIndex(), 6);
    page->BDelete->Click();
    EXPECT_EQ(chart_.CustomAxes()->Count(), 0);
    // Deleting row 6 moves the selection to the row before it, and the page must edit that axis
    // from then on.
    EXPECT_EQ(page->LBAxes->ItemIndex(), 5);
    EXPECT_EQ(page->LBAxes->Items()->Strings(5), QStringLiteral("Depth Top"));
    EXPECT_EQ(page->TheAxis, chart_.DepthTopAxis());
}

// An axis deleted while the Items tab showed one of its custom items: the item's editor
// goes with it, and the Items tab shown afterwards works on the axis selected then.
TEST_F(AxisPage, DeletingAnAxisTakesTheEditorOfItsItemAlong)
{
    // Both passes use the same chart, so each has to end with no custom axis and no sub-axis; the
    // two asserts after the deletion see to that.
    for (const bool subAxis : {false, true}) {
        SCOPED_TRACE(subAxis ? "sub-axis" : "custom axis");
        auto page = Open(chart_.LeftAxis());
        (subAxis ? page->BAddSub : page->BAdd)->Click();
        Activate(page->PageAxis, page->TabItems);
        // Items can be added only while they are not automatic, and adding one makes the editor
        // this test is about.
        page->CBItemsAuto->SetChecked(false);
        page->SBAddItem->Click();
        ASSERT_NE(page->IItemsFormat, nullptr);
        ASSERT_TRUE(ItemEditorOnShownAxis(*page));
        // The Items tab is left before the deletion, so the editor has to go although its tab is
        // not the one shown.
        Activate(page->PageAxis, page->TabScales);
        (subAxis ? page->BDeleteSub : page->BDelete)->Click();
        ASSERT_EQ(chart_.CustomAxes()->Count(), 0);
        ASSERT_FALSE(chart_.LeftAxis()->HasSubAxes() && chart_.LeftAxis()->SubAxes()->Count() > 0);
        EXPECT_TRUE(ItemEditorOnShownAxis(*page));
        // The resize lays out the page while the Items tab is still hidden; only then is the tab
        // opened on the axis now selected.
        page->SetBounds(0, 0, 700, 520);
        Activate(page->PageAxis, page->TabItems);
        EXPECT_TRUE(ItemEditorOnShownAxis(*page));
    }
}

TEST_F(AxisPage, SubAxesAreAddedSelectedAndDeleted)
{
    auto page = Open(chart_.LeftAxis());
    page->BAddSub->Click();
    // Asked before SubAxes() is used, so that a click that added nothing ends the test here.
    ASSERT_TRUE(chart_.LeftAxis()->HasSubAxes());
    ASSERT_EQ(chart_.LeftAxis()->SubAxes()->Count(), 1);
    EXPECT_EQ(page->TheAxis, chart_.LeftAxis()->SubAxes()->Get(0));
    EXPECT_TRUE(page->BDeleteSub->Enabled());
    page->BDeleteSub->Click();
    EXPECT_EQ(chart_.LeftAxis()->SubAxes()->Count(), 0);
    EXPECT_EQ(page->TheAxis, chart_.LeftAxis()) << "back to the main axis";
}

// Shown on a sub-axis, the page chooses no row of the axes list: a sub-axis is none of
// the chart's axes.
TEST_F(AxisPage, ShownOnASubAxisNoAxisRowIsChosen)
{
    // A sub-axis of a custom axis: its parent has row 6, but the sub-axis has none. The list keeps
    // its 7 rows, none chosen, and Delete stays off so that it cannot take the parent.
    TChartAxis* sub = chart_.CustomAxes()->Add()->SubAxes()->Add();
    auto page = Open(sub);
    EXPECT_EQ(page->TheAxis, sub);
    EXPECT_EQ(page->LBAxes->Items()->Count(), 7);
    EXPECT_EQ(page->LBAxes->ItemIndex(), -1);
    EXPECT_FALSE(page->BDelete->Enabled()) << "nothing to delete without a custom axis row";
}

TEST_F(AxisPage, ScalesAutomaticAndLimits)
{
    TChartAxis* left = chart_.LeftAxis();
    // Setting the limits in code leaves the automatic flags on, as the checked box below shows.
    // Typing a new limit on the page is what turns them off.
    left->SetMinimum(0);
    left->SetMaximum(50);
    auto page = Open(left);
    EXPECT_TRUE(page->CBAutoMin->Checked());
    // Loading an edit can fire the same change as typing, so a text equal to the current minimum
    // must not end the automatic scale. A text that is no number is passed over as well.
    page->EAxisMin->SetText(FloatToStr(left->Minimum()));
    EXPECT_TRUE(page->CBAutoMin->Checked()) << "the same value changes nothing";
    page->EAxisMin->SetText(QStringLiteral("abc"));
    EXPECT_TRUE(page->CBAutoMin->Checked());
    page->EAxisMin->SetText(QStringLiteral("-5"));
    EXPECT_FALSE(page->CBAutoMin->Checked());
    EXPECT_FALSE(left->AutomaticMinimum());
    EXPECT_EQ(left->Minimum(), -5);

    page->CBAutoMax->SetChecked(true);
    // The one box governs both ends: switching it on makes the whole axis automatic, and switching
    // it off clears the minimum and the maximum together.
    page->CBAutomatic->SetChecked(true);
    EXPECT_TRUE(left->Automatic());
    page->CBAutomatic->SetChecked(false);
    EXPECT_FALSE(left->AutomaticMaximum());
    EXPECT_FALSE(left->AutomaticMinimum());
    EXPECT_FALSE(page->CBAutoMax->Checked());
    EXPECT_FALSE(page->CBAutoMin->Checked());

    page->EIncrement->SetText(QStringLiteral("2.5"));
    EXPECT_EQ(left->Increment(), 2.5);
    EXPECT_FALSE(page->CBAutoInc->Checked());
    // An increment of 0 means automatic. The box then disables itself, and typing an increment is
    // what unchecks it.
    page->CBAutoInc->SetChecked(true);
    EXPECT_EQ(left->Increment(), 0);
    EXPECT_FALSE(page->CBAutoInc->Enabled());
}

TEST_F(AxisPage, LogBaseIgnoresZeroAndOneAndKnowsE)
{
    auto page = Open(chart_.LeftAxis());
    page->CBLogarithmic->SetChecked(true);
    EXPECT_TRUE(page->ELogBase->Enabled());
    // A logarithm to base b divides by ln b: 0 has no logarithm, and ln 1 is 0. Both are ignored
    // like a text that is no number, and the base stays 10.
    for (const char* ignored : {"0", "1", "x"}) {
        page->ELogBase->SetText(QString::fromLatin1(ignored));
        EXPECT_EQ(chart_.LeftAxis()->LogarithmicBase(), 10) << ignored;
    }
    page->ELogBase->SetText(QStringLiteral("2"));
    EXPECT_EQ(chart_.LeftAxis()->LogarithmicBase(), 2);
    page->LogE->SetChecked(true);
    // Compared with a tolerance, since the base may come back through the edit's text with fewer
    // digits than a double holds.
    EXPECT_NEAR(chart_.LeftAxis()->LogarithmicBase(), std::exp(1.0), 1e-12);
    EXPECT_TRUE(page->LogE->Checked());
    EXPECT_FALSE(page->LogE->Enabled());

    // The base read back from the edit's text of e is still shown as e after a refresh.
    Activate(page->PageAxis, page->TabTitle);
    // Coming back to the tab loads the scales again. The page must recognise e from a rounded
    // value, where an exact comparison could fail and offer the box once more.
    Activate(page->PageAxis, page->TabScales);
    EXPECT_TRUE(page->LogE->Checked());
    EXPECT_FALSE(page->LogE->Enabled());
    // Switching the logarithmic scale off and on enables its controls anew, but the box for e must
    // stay disabled while the base is e.
    page->CBLogarithmic->SetChecked(false);
    page->CBLogarithmic->SetChecked(true);
    EXPECT_FALSE(page->LogE->Enabled());
}

TEST_F(AxisPage, StartAndEndCannotCross)
{
    auto page = Open(chart_.BottomAxis());
    Activate(page->PageAxis, page->TabPosition);
    // The end moves to 60 first, to have a limit below the default to run into.
    page->UDEnd->SetPosition(60);
    EXPECT_EQ(chart_.BottomAxis()->EndPosition, 60);
    // The start must stay strictly below the end, so 60 against 60 is refused already. Axis and
    // up-down are both checked, because a refused position must not remain on the page.
    page->UDStart->SetPosition(60);
    EXPECT_EQ(chart_.BottomAxis()->StartPosition, 0) << "at the end: refused";
    EXPECT_EQ(page->UDStart->Position(), 0) << "the up-down jumps back";
    page->UDStart->SetPosition(20);
    EXPECT_EQ(chart_.BottomAxis()->StartPosition, 20);
    // The same rule from the other side: 10 lies under the start of 20, so the end stays at 60.
    page->UDEnd->SetPosition(10);
    EXPECT_EQ(chart_.BottomAxis()->EndPosition, 60);
    EXPECT_EQ(page->UDEnd->Position(), 60);
}

TEST_F(AxisPage, LabelFormatsFollowTheAxisKind)
{
    auto* line = new TLineSeries(&chart_);
    line->SetParentChart(&chart_);
    line->XValues()->SetDateTime(true);
    // The fractions are parts of a day: .25 is 06:00 and .75 is 18:00 of the same day. The axis
    // spans half a day, so the page has to offer time formats.
    line->AddXY(45000.25, 1);
    line->AddXY(45000.75, 2);
    TChartAxis* bottom = chart_.BottomAxis();
    bottom->SetMinMax(45000.25, 45000.75);
    ASSERT_TRUE(bottom->IsDateTime());
    // A locale whose short time format is one of the fixed ones: the list offers it twice.
    FormatSettings().ShortTimeFormat = QStringLiteral("hh:nn");
    auto page = Open(bottom);
    EXPECT_EQ(page->LabelFormat->Caption(), QStringLiteral("Labels For&mat:")) << "before the Labels tab is shown";
    Activate(page->PageAxis, page->TabLabels);
    Activate(page->PageLabels, page->PageLabels->Pages(1));
    EXPECT_EQ(page->LabelFormat->Caption(), QStringLiteral("DateTime For&mat:"));
    // The first two entries are the locale's short and long time formats, the other three are
    // fixed. With the short one set to "hh:nn" the text stands in rows 0 and 2, and the list does
    // not merge them.
    const QStringList timeFormats = {QStringLiteral("hh:nn"), FormatSettings().LongTimeFormat, QStringLiteral("hh:nn"),
                                     QStringLiteral("hh:nn:ss"), QStringLiteral("hh:nn:ss.zzz")};
    ASSERT_GE(page->CBFormat->Items()->Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page->CBFormat->Items()->Strings(i), timeFormats.at(i)) << i;
    // A range within one day leaves no use for year or day, so no entry of the list may contain
    // either.
    for (int i = 0; i < page->CBFormat->Items()->Count(); ++i) {
        const QString f = page->CBFormat->Items()->Strings(i);
        EXPECT_FALSE(f.contains(QLatin1Char('y')) || f.contains(QLatin1Char('d'))) << qPrintable(f);
    }
    // Typed into the combo as the user would, with no row chosen; the format goes to the axis at
    // once.
    page->CBFormat->TextEditedByPeer(QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(bottom->DateTimeFormat, QStringLiteral("hh:nn:ss"));

    page->LBAxes->ClickItem(0);
    Activate(page->PageAxis, page->TabLabels);
    // Called directly, so the check does not depend on whether the tab change above loads the
    // labels again.
    page->SetAxisLabels();
    EXPECT_EQ(page->LabelFormat->Caption(), QStringLiteral("Values For&mat:"));
    // The format of the axis must itself be one of the entries offered.
    EXPECT_GE(page->CBFormat->Items()->IndexOf(page->CBFormat->Text()), 0);
}

// The separation typed is the one stored, and "Show all" follows it (checked at 0) without
// putting its own default over it.
TEST_F(AxisPage, TheSeparationTypedIsKeptAndShowAllFollowsIt)
{
    TChartAxis* left = chart_.LeftAxis();
    const struct {
        int start;
        const char* typed;
        int stored;
        bool showAll;
    } cases[] = {
        {0, "5", 5, false},
        {10, "0", 0, true},
        {0, "25", 25, false},
        {30, "7", 7, false},
    };
    // Take the first case: the separation is 0 and the box is checked. Typing 5 unchecks the box,
    // whose own click handling writes 10, as the end of this test shows. The axis must still hold
    // 5, so following the text must not count as a click. The last case goes from 30 to 7 without
    // the box changing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the page opens, so that the edit and the box are loaded from it.
        left->SetLabelsSeparation(c.start);
        auto page = Open(left);
        Activate(page->PageAxis, page->TabLabels);
        EXPECT_EQ(page->CBShowAll->Checked(), c.start == 0);
        page->SESepar->SetText(QString::fromLatin1(c.typed));
        EXPECT_EQ(left->LabelsSeparation(), c.stored);
        EXPECT_EQ(page->SESepar->Text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(page->CBShowAll->Checked(), c.showAll);
    }
    // Clicking the box still sets its own values.
    auto page = Open(left);
    Activate(page->PageAxis, page->TabLabels);
    // The last case left a separation of 7. Checking the box writes 0, and unchecking it writes
    // the default 10 and not the earlier 7.
    page->CBShowAll->SetChecked(true);
    EXPECT_EQ(left->LabelsSeparation(), 0);
    page->CBShowAll->SetChecked(false);
    EXPECT_EQ(left->LabelsSeparation(), 10);
}

TEST_F(AxisPage, UseImagesBoxOnTheLabelOptionsFollowsAndSetsTheAxis)
{
    TChartAxis* bottom = chart_.BottomAxis();
    // Set explicitly, so the single click below is known to switch the option on.
    bottom->LabelsUseImages = false;
    auto page = Open(bottom);
    Activate(page->PageAxis, page->TabLabels);
    Activate(page->PageLabels, page->PageLabels->Pages(1));
    ASSERT_NE(page->CBImages, nullptr);
    EXPECT_EQ(page->CBImages->Caption(), QStringLiteral("Use &Images"));
    EXPECT_EQ(page->CBImages->Parent(), page->PageLabels->Pages(1)) << "on Labels/Options";
    EXPECT_FALSE(page->CBImages->Checked());
    page->CBImages->Click();
    EXPECT_TRUE(bottom->LabelsUseImages);

    // Another axis shows its own setting.
    chart_.LeftAxis()->LabelsUseImages = true;
    // The left axis was changed while the page showed the bottom one; its setting is read when its
    // row is selected.
    page->LBAxes->ClickItem(0);
    EXPECT_TRUE(page->CBImages->Checked());
}

TEST_F(AxisPage, CustomLabelItems)
{
    auto page = Open(chart_.LeftAxis());
    Activate(page->PageAxis, page->TabItems);
    EXPECT_TRUE(page->CBItemsAuto->Checked());
    EXPECT_FALSE(page->SBAddItem->Enabled());
    page->CBItemsAuto->SetChecked(false);
    EXPECT_TRUE(page->SBAddItem->Enabled());
    page->SBAddItem->Click();
    ASSERT_EQ(chart_.LeftAxis()->Items().Count(), 1);
    // A bad text shows the warning and leaves the item at its value of 0. The next valid text
    // hides the warning and is written at once.
    page->EItemValue->SetText(QStringLiteral("oops"));
    EXPECT_TRUE(page->LInvalidValue->Visible());
    EXPECT_EQ(chart_.LeftAxis()->Items().Get(0)->Value(), 0);
    page->EItemValue->SetText(QStringLiteral("7"));
    EXPECT_FALSE(page->LInvalidValue->Visible());
    EXPECT_EQ(chart_.LeftAxis()->Items().Get(0)->Value(), 7);
    page->AxisItemText->SetText(QStringLiteral("seven"));
    EXPECT_EQ(chart_.LeftAxis()->Items().Get(0)->Text(), QStringLiteral("seven"));
    page->SBDeleteItem->Click();
    EXPECT_EQ(chart_.LeftAxis()->Items().Count(), 0);
}

// Each draw of the chart makes the automatic label items anew. Shown automatic items, and
// custom items turned automatic again, leave nothing on the items panel bound to an item
// that a redraw freed: every tab there is then opened, and the page resized, after a draw.
TEST_F(AxisPage, ItemsMadeAnewByADrawLeaveNoEditorOnTheOldOnes)
{
    // The series gives the left axis a range of values, so that a draw has automatic labels to
    // make.
    auto* series = new TLineSeries(&chart_);
    series->SetParentChart(&chart_);
    for (int i = 0; i < 5; ++i)
        series->Add(i * 2.0);
    // Opens every tab under a control, at any depth. It is a std::function because a lambda needs
    // a name to call itself by.
    std::function<void(TWinControl*)> openAll = [&](TWinControl* parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            // Controls that are not windowed give null here. The second cast then gives null as
            // well, and they are skipped.
            auto* child = dynamic_cast<TWinControl*>(parent->Controls(i));
            if (auto* pages = dynamic_cast<TPageControl*>(child)) {
                for (int p = 0; p < pages->PageCount(); ++p) {
                    if (pages->ActivePage() != pages->Pages(p))
                        pages->SelectPageByUser(pages->Pages(p));
                    // The draw comes after the tab is opened and before its contents are visited,
                    // so the items are replaced while the editors just made exist. One still
                    // holding an old item would then be used after the item was freed.
                    chart_.Draw();
                    openAll(pages->Pages(p));
                }
            } else if (child) {
                openAll(child);
            }
        }
    };
    for (const bool customFirst : {false, true}) {
        SCOPED_TRACE(customFirst ? "custom items turned automatic" : "automatic items");
        auto page = Open(chart_.LeftAxis());
        Activate(page->PageAxis, page->TabItems);
        // In this pass an editor exists for the custom item before the items turn automatic, and
        // it has to be gone afterwards.
        if (customFirst) {
            page->CBItemsAuto->SetChecked(false);
            page->SBAddItem->Click();
            page->CBItemsAuto->SetChecked(true);
        }
        ASSERT_TRUE(chart_.LeftAxis()->Items().Auto());
        ASSERT_GT(page->ListItems->Items()->Count(), 0);
        EXPECT_EQ(page->EItemValue->Text(), FloatToStr(chart_.LeftAxis()->Items().Get(0)->Value()))
            << "the first item is shown";
        // From here on the items seen at the assertions above are freed, and the page must hold
        // none of them.
        chart_.Draw();
        EXPECT_TRUE(ItemEditorOnShownAxis(*page));
        page->SetBounds(0, 0, 700, 520);
        openAll(page->PanelItems);
        page->SetBounds(0, 0, 520, 400);
    }
}

}  // namespace axispagetest

namespace axispagetest {
// The increment dialog belongs to the page's owner (the editor dialog), not to the page: an
// embedded page without an owner hands on none.
TEST_F(AxisPage, TheIncrementDialogBelongsToThePagesOwner)
{
    ::TForm host(nullptr);
    // The casts give both entries one type, as the braced list requires.
    for (::TComponent* pageOwner : {static_cast<::TComponent*>(&host), static_cast<::TComponent*>(nullptr)}) {
        auto* page = new TFormDuzAxis(pageOwner, chart_.LeftAxis());
        // A page with an owner is freed by host. Only the page without one is given to the
        // unique_ptr, as deleting the other here would free it twice.
        std::unique_ptr<TFormDuzAxis> unowned(pageOwner ? nullptr : page);
        page->Show();
        ::TComponent* owner = page;
        // The variable starts as the page itself, which is neither expected answer, so the check
        // also fails if no dialog was run.
        const TModalDriver old = SetModalDriver([&owner](::TForm* form) { owner = form->Owner(); });
        page->BIncre->Click();
        // The driver refers to a local variable of this pass, so the old one is put back before
        // that variable goes.
        SetModalDriver(old);
        EXPECT_EQ(owner, pageOwner);
    }
}
}  // namespace axispagetest
