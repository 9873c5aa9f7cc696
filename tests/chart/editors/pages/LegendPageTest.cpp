// The Legend page and the symbol editor, driven headless.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/pages/LegendPage.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesDraw.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace legendpagetest {
using namespace duz;
using editortest::EditorsFixture;

// Opens the legend page on the legend of a real chart and checks both directions between them.
// Values a test expects in the controls are put on the legend before the page is opened, and edits
// then go through the controls and are read back from the legend itself. A control that updates
// just its own display therefore fails. The chart belongs to the fixture while the page is local
// to a test, so the page is gone before the legend it edits.
class LegendPage : public EditorsFixture {
protected:
    // The legend is handed over at construction and the page is already shown on return. The
    // caller owns it through the unique_ptr.
    std::unique_ptr<TFormDuzLegend> Open()
    {
        auto page = std::make_unique<TFormDuzLegend>(nullptr, legend());
        page->Show();
        return page;
    }
    TChartLegend* legend() { return chart_.Legend(); }
    TChart chart_;
};

TEST_F(LegendPage, TheStyleControlsShowAndWriteTheLegend)
{
    legend()->SetTextStyle(ltsRightPercent);
    legend()->SetGlobalTransparency(30);
    auto page = Open();
    // The index is compared with the enum value directly, so the combo has to list its entries in
    // the order of the enumerators. The same holds for the alignment radio group below.
    EXPECT_EQ(page->CBLegStyle->ItemIndex(), int(ltsRightPercent));
    EXPECT_EQ(page->TBTransp->Position(), 30);
    EXPECT_EQ(page->LTransp->Caption(), QStringLiteral("30"));
    EXPECT_EQ(page->RGPosition->ItemIndex(), int(legend()->Alignment()));

    page->CBLegendStyle->SelectByUser(lsLastValues);
    EXPECT_EQ(legend()->LegendStyle(), lsLastValues);
    page->CBInverted->SetChecked(true);
    EXPECT_TRUE(legend()->Inverted());
    page->TBTransp->SetPosition(55);
    EXPECT_EQ(legend()->GlobalTransparency(), 55);
    EXPECT_EQ(page->LTransp->Caption(), QStringLiteral("55"));
    // A negative spacing pulls lines together, so the up-down's range has to reach below zero; a
    // lower bound of 0 would turn -4 into 0 here.
    page->UDVertSpacing->SetPosition(-4);
    EXPECT_EQ(legend()->VertSpacing(), -4);
    page->TBTextGap->SetPosition(9);
    EXPECT_EQ(legend()->TextSymbolGap(), 9);
}

TEST_F(LegendPage, CheckBoxEntriesSetTheFlagAndTheStyle)
{
    auto page = Open();
    // Entry 0 switches the boxes off, 1 stands for cbsCheck and 2 for cbsRadio. Radio is picked
    // first so that going back to entry 0 can show the style surviving.
    page->CBCheckBoxes->SelectByUser(2);
    EXPECT_TRUE(legend()->CheckBoxes());
    EXPECT_EQ(legend()->CheckBoxesStyle(), cbsRadio);
    page->CBCheckBoxes->SelectByUser(0);
    EXPECT_FALSE(legend()->CheckBoxes());
    EXPECT_EQ(legend()->CheckBoxesStyle(), cbsRadio) << "no check boxes keeps the style";
    page->CBCheckBoxes->SelectByUser(1);
    EXPECT_EQ(legend()->CheckBoxesStyle(), cbsCheck);
}

TEST_F(LegendPage, ACustomPositionTurnsOffResizingMarginAndOffset)
{
    auto page = Open();
    EXPECT_TRUE(page->CBResizeChart->Enabled());
    EXPECT_FALSE(page->ECustLeft->Enabled());
    // One click changes two legend properties: the custom position goes on and ResizeChart goes
    // off, and the resize box has to follow without being touched.
    page->CBCustPos->SetChecked(true);
    EXPECT_TRUE(legend()->CustomPosition());
    EXPECT_FALSE(legend()->ResizeChart());
    EXPECT_FALSE(page->CBResizeChart->Checked());
    for (::TControl* c : std::initializer_list<::TControl*>{page->CBResizeChart, page->SEMargin, page->SETopPos})
        EXPECT_FALSE(c->Enabled()) << qPrintable(c->Name());
    EXPECT_TRUE(page->ECustLeft->Enabled());
    page->UDLeft->SetPosition(40);
    EXPECT_EQ(legend()->Left(), 40);
    // The unit decides which legend property the up-downs write. In pixels the 40 above went to
    // Left; in percent the 25 below goes to TopPercent.
    page->CBPosPercent->SetChecked(true);
    EXPECT_EQ(legend()->PositionUnits(), muPercent);
    page->UDTop->SetPosition(25);
    EXPECT_EQ(legend()->TopPercent(), 25);
}

TEST_F(LegendPage, TheMarginFollowsTheLegendsSide)
{
    // One up-down serves both margins, and 7 against 3 tells which of them it is showing: the
    // horizontal one for a legend at the left, the vertical one for a legend at the top.
    legend()->SetHorizMargin(7);
    legend()->SetVertMargin(3);
    legend()->SetAlignment(laLeft);
    auto page = Open();
    EXPECT_EQ(page->UDMargin->Position(), 7);
    page->UDMargin->SetPosition(9);
    EXPECT_EQ(legend()->HorizMargin(), 9);
    // Changing the side has to refill the up-down with 3 without carrying the 9 over. The 11
    // written next lands in VertMargin, and HorizMargin is read once more to show that it kept its
    // 9.
    page->RGPosition->SetItemIndex(laTop);
    EXPECT_EQ(legend()->Alignment(), laTop);
    EXPECT_EQ(page->UDMargin->Position(), 3);
    page->UDMargin->SetPosition(11);
    EXPECT_EQ(legend()->VertMargin(), 11);
    EXPECT_EQ(legend()->HorizMargin(), 9);
}

TEST_F(LegendPage, CustomColumnWidthsEnableThePartsOfTheTextStyle)
{
    auto page = Open();
    page->CBCusWid->SetChecked(true);
    EXPECT_FALSE(legend()->ColumnWidthAuto);
    // The number of parts in the text style decides how many width boxes are enabled: one for
    // ltsPlain and ltsValue, two for ltsLeftValue, three for ltsXAndValueAndText. ltsValue comes
    // last so that the boxes are also seen going off again.
    const struct {
        TLegendTextStyle style;
        bool item1, item2;
    } cases[] = {{ltsPlain, false, false}, {ltsLeftValue, true, false}, {ltsXAndValueAndText, true, true},
                 {ltsValue, false, false}};
    for (const auto& c : cases) {
        page->CBLegStyle->SelectByUser(c.style);
        EXPECT_TRUE(page->EItem0->Enabled()) << c.style;
        EXPECT_EQ(page->EItem1->Enabled(), c.item1) << c.style;
        EXPECT_EQ(page->EItem2->Enabled(), c.item2) << c.style;
    }
    page->UDItem0->SetPosition(35);
    // An assertion that stops the test, because the next line indexes the vector and would read
    // past its end if the edit had not made an entry.
    ASSERT_GE(legend()->ColumnWidths.size(), 1u);
    EXPECT_EQ(legend()->ColumnWidths[0], 35);
}

TEST_F(LegendPage, AddedItemsContinueTheSpacing)
{
    auto page = Open();
    page->PageControl1->SelectPageByUser(page->TabItems);
    page->CBCustom->SetChecked(true);
    EXPECT_TRUE(legend()->Items().Custom());
    EXPECT_TRUE(page->SBAddItem->Enabled());
    page->SBAddItem->Click();
    // The up-down edits the selected item, and a newly added item becomes the selected one, so
    // this 10 belongs to the first item and the 30 below to the second.
    page->UDItemTop->SetPosition(10);
    page->SBAddItem->Click();
    page->UDItemTop->SetPosition(30);
    page->SBAddItem->Click();
    ASSERT_EQ(legend()->Items().Count(), 3);
    // The new item repeats the last step: 30 + (30 - 10) = 50.
    EXPECT_EQ(legend()->Items()[2]->Top(), 50);
    EXPECT_EQ(page->LBItems->ItemIndex(), 2);
    // A list entry is made of the index, a space and the item's text, so an item added without
    // text reads "2 " with a trailing space.
    page->EItemText->SetText(QStringLiteral("third"));
    EXPECT_EQ(legend()->Items()[2]->Text(), QStringLiteral("third"));
    EXPECT_EQ(page->LBItems->Items()->Strings(2), QStringLiteral("2 ")) << "the list is not rewritten while typing";
    page->PageControl1->SelectPageByUser(page->TabStyle);
    page->PageControl1->SelectPageByUser(page->TabItems);
    EXPECT_EQ(page->LBItems->Items()->Strings(2), QStringLiteral("2 third")) << "showing the tab refills it";

    // Deleting entry 0 moves the others down by one. The item at 30 becomes entry 0, "third"
    // becomes entry 1, and the selection stays at index 0, which now means another item.
    page->LBItems->SetItemIndex(0);
    page->SBDeleteItem->Click();
    ASSERT_EQ(legend()->Items().Count(), 2);
    EXPECT_EQ(legend()->Items()[0]->Top(), 30);
    EXPECT_EQ(legend()->Items()[1]->Text(), QStringLiteral("third"));
    EXPECT_EQ(page->LBItems->ItemIndex(), 0);
}

// A chart being designed has no custom legend items: the Items tab shows only at run time.
TEST_F(LegendPage, TheItemsTabIsHiddenWhileTheChartIsDesigned)
{
    for (const bool designing : {false, true}) {
        chart_.SetDesigning(designing);
        // The flag is set before this pass's page is made. TabLines is checked next to TabItems to
        // show that just the one tab depends on it.
        auto page = Open();
        EXPECT_EQ(page->TabItems->TabVisible(), !designing) << (designing ? "designing" : "running");
        EXPECT_TRUE(page->TabLines->TabVisible());
    }
    // The last pass leaves the flag on, so it is put back before the fixture and its chart are
    // torn down.
    chart_.SetDesigning(false);
}

TEST_F(LegendPage, CancellingTheItemFontLeavesNoFont)
{
    legend()->Items()[0]->SetText(QStringLiteral("one"));
    auto page = Open();
    page->PageControl1->SelectPageByUser(page->TabItems);
    TLegendItem* item = legend()->Items()[0];
    ASSERT_FALSE(item->HasFont());
    // The answer has to be prepared before the click, because the click runs the font dialog
    // modally and does not return until something closes it.
    DriveModal([](::TForm* f) { f->SetModalResult(mrCancel); });
    page->Button2->Click();
    // A font made just to give the dialog something to edit would be caught here if it outlived
    // the cancel. With no font of its own the item counts as using the default, so the box is
    // checked and has nothing to reset.
    EXPECT_FALSE(item->HasFont());
    EXPECT_TRUE(page->CBDefItemFont->Checked());
    EXPECT_FALSE(page->CBDefItemFont->Enabled());
}

TEST_F(LegendPage, TheSymbolEditorWritesTheSymbol)
{
    auto page = Open();
    page->PageControl1->SelectPageByUser(page->TabSymbols);
    ASSERT_NE(page->ISymbolEditor, nullptr);
    TSymbolEditor* editor = page->ISymbolEditor;
    EXPECT_EQ(editor->UDColWi->Position(), legend()->Symbol()->Width());
    editor->UDColWi->SetPosition(35);
    EXPECT_EQ(legend()->Symbol()->Width(), 35);
    editor->CBColHUnits->SelectByUser(1);
    EXPECT_EQ(legend()->Symbol()->HeightUnits(), lcsPixels);
    editor->CBSymbolPos->SelectByUser(1);
    EXPECT_EQ(legend()->Symbol()->Position(), spRight);
    // The box is flipped from whatever the symbol holds, so the check does not depend on the
    // default.
    editor->CBContinuous->SetChecked(!legend()->Symbol()->Continuous());
    EXPECT_EQ(legend()->Symbol()->Continuous(), editor->CBContinuous->Checked());
    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    EXPECT_NE(editor->IBorderEditor, nullptr);
}

// Each showing of the page puts a new symbol editor over the earlier one, filled from the
// symbol as it is then.
TEST_F(LegendPage, EachShowingInsertsASymbolEditorOfItsOwn)
{
    auto page = Open();
    TSymbolEditor* first = page->ISymbolEditor;
    ASSERT_NE(first, nullptr);
    page->Hide();
    legend()->Symbol()->SetWidth(45);
    page->Show();
    TSymbolEditor* second = page->ISymbolEditor;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Reading the first editor's parent relies on the second showing leaving that editor alive, so
    // its pointer must stay valid after the page is hidden and shown again.
    EXPECT_EQ(second->Parent(), first->Parent());
    EXPECT_EQ(second->UDColWi->Position(), 45);
    page->PageControl1->SelectPageByUser(page->TabSymbols);
    // Being filled with 45 is not enough: the second editor must also write to the symbol, which
    // this edit shows.
    second->UDColWi->SetPosition(20);
    EXPECT_EQ(legend()->Symbol()->Width(), 20);
}

}  // namespace legendpagetest
