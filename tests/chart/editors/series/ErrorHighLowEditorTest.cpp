// The error, error bar and high-low series editors, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/ErrorSeriesEditor.h"
#include "chart/editors/series/HighLowEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/statistical/ErrorBar.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace errorhighloweditortest {
using namespace duz;

using ErrorHighLowEditor = editortest::SeriesEditorsFixture;

// The style is set before the editor opens, so the selected item comes from loading. After that
// each control is changed and read back from the series.
TEST_F(ErrorHighLowEditor, ErrorSeriesListsAllSixStyles)
{
    auto* series = AddSeries<TErrorSeries>();
    series->SetErrorStyle(essLeft);
    auto* editor = host_.Embed<TErrorSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->RGStyle->Items()->Count(), 6);
    EXPECT_EQ(editor->RGStyle->ItemIndex(), 0);
    // The ampersand marks the letter that works as the keyboard shortcut and is part of the stored
    // text.
    EXPECT_EQ(editor->RGStyle->Items()->Strings(0), QStringLiteral("&Left"));
    EXPECT_EQ(host_.Page(QStringLiteral("Bar")), nullptr) << "no bars to edit";
    editor->RGStyle->SetItemIndex(2);
    EXPECT_EQ(series->ErrorStyle(), essLeftRight);

    editor->UDBarWidth->SetPosition(35);
    EXPECT_EQ(series->ErrorWidth(), 35);
    editor->RGWidthUnit->SetItemIndex(1);
    EXPECT_EQ(series->ErrorWidthUnits(), ewuPixels);
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(series->ColorEachPoint());

    // The whiskers' pen: without bars the series takes its colour.
    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    ASSERT_NE(editor->IPenEditor, nullptr);
    EXPECT_EQ(editor->IPenEditor->ThePen, series->ErrorPen());
    answers_.colorAnswers.push_back({true, 0x4080C0});
    // One click must change two colours: the pen's, and the series' own as well because there are
    // no bars to carry it.
    editor->IPenEditor->BColor->Click();
    EXPECT_EQ(series->ErrorPen()->Color(), 0x4080C0);
    EXPECT_EQ(series->SeriesColor(), 0x4080C0);
}

TEST_F(ErrorHighLowEditor, ErrorBarSeriesListsTheVerticalStylesAndAddsTheBarPage)
{
    auto* series = AddSeries<TErrorBarSeries>();
    series->SetErrorStyle(essTopBottom);
    auto* editor = host_.Embed<TErrorSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    // The same index means another style than in the list of six: item 2 is essTopBottom here and
    // essLeftRight there, so an index has to be read against the list in use.
    ASSERT_EQ(editor->RGStyle->Items()->Count(), 3);
    EXPECT_EQ(editor->RGStyle->Items()->Strings(2), QStringLiteral("T&op and Bottom"));
    EXPECT_EQ(editor->RGStyle->ItemIndex(), 2);
    editor->RGStyle->SetItemIndex(0);
    EXPECT_EQ(series->ErrorStyle(), essTop);

    TTabSheet* bar = host_.Page(QStringLiteral("Bar"));
    ASSERT_NE(bar, nullptr);
    auto* barEditor = dynamic_cast<TBarSeriesEditor*>(bar->Controls(0));
    ASSERT_NE(barEditor, nullptr);
    // The bar editor gets its series through the tag, which holds the object as a number.
    EXPECT_EQ(barEditor->Tag(), ObjectToTag(series));
    // Shown again, the page is not added twice.
    const int pages = host_.Pages->PageCount();
    // Runs the show code a second time without hiding the editor first.
    editor->FormShow();
    EXPECT_EQ(host_.Pages->PageCount(), pages);
}

TEST_F(ErrorHighLowEditor, HighLowTransparencyAndSides)
{
    auto* series = AddSeries<THighLowSeries>();
    auto* editor = host_.Embed<THighLowEditor>(series);
    ASSERT_NE(editor, nullptr);
    editor->TBTransp->SetPosition(40);
    EXPECT_EQ(series->Transparency(), 40);
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("40"));
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(series->ColorEachPoint());
    // The colour must be queued before the click, which takes it from there in place of a dialog.
    answers_.colorAnswers.push_back({true, 0x102030});
    editor->BColor->Click();
    EXPECT_EQ(series->SeriesColor(), 0x102030);

    // A visit in two steps: the outer tab, then a page of the page control inside it.
    struct Case {
        TTabSheet* tab;
        TPageControl* inner;
        TTabSheet* page;
    };
    // The high side is visited twice, for its pattern and for its border. The last visit is what
    // puts the pen editor on TabHighBorder that is looked up after the loop.
    for (const Case& c : {Case{editor->TabHigh, editor->PageHigh, editor->TabHighPattern},
                          Case{editor->TabLow, editor->PageLow, editor->TabLowPattern},
                          Case{editor->TabHigh, editor->PageHigh, editor->TabHighBorder}}) {
        editor->PageControl1->SelectPageByUser(c.tab);
        c.inner->SelectPageByUser(c.page);
        EXPECT_EQ(c.page->ControlCount(), 1) << c.page->Name().toStdString();
    }
    auto* high = dynamic_cast<TPenDialog*>(editor->TabHighBorder->Controls(0));
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->ThePen, series->HighPen());
    editor->PageControl1->SelectPageByUser(editor->TabLines);
    auto* lines = dynamic_cast<TPenDialog*>(editor->TabLines->Controls(0));
    ASSERT_NE(lines, nullptr);
    // The lines tab edits the series' general pen, while the border page of the high side edits
    // HighPen, so the two must not be mixed up.
    EXPECT_EQ(lines->ThePen, series->Pen());
}

}  // namespace errorhighloweditortest
