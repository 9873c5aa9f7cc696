// The box plot, renko, kagi and equi-volume series editors, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/BoxSeriesEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/EquiVolumeEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/series/RenkoKagiEditors.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/statistical/DuzBoxPlot.h"
#include "chart/financial/DuzEquiVolume.h"
#include "chart/financial/DuzRenkoSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace statisticalfinancialeditorstest {
using namespace duz;

using StatisticalFinancialEditors = editortest::SeriesEditorsFixture;

// Exercises four editors for statistical and financial series, and how they fill their pages with
// pen and symbol editors. A test changes a control and reads the series, and where a page holds a
// sub-editor it checks that this one is tied to the series' own pen or symbol. Some pages are
// filled when the editor is embedded and others on their first selection, so the order of
// selecting and checking matters. Answers for colour clicks are queued in answers_ beforehand.
TEST_F(StatisticalFinancialEditors, BoxPlotPositionLengthAndSymbolPages)
{
    answers_.defaultMessageAnswer = mrOk;
    auto* series = AddSeries<TBoxSeries>(12);
    series->SetPosition(2);
    auto* editor = host_.Embed<TBoxSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    // The position was set to 2 before embedding, so the edit must have read it from the series.
    // The length was not set by the test, so 1.5 is what the series brought with it.
    EXPECT_EQ(editor->EPos->Text(), QStringLiteral("2"));
    EXPECT_EQ(editor->ELength->Text(), QStringLiteral("1.5"));
    for (const char* caption : {"Box", "ExtrOut", "MildOut"}) {
        TTabSheet* page = host_.Page(QString::fromLatin1(caption));
        ASSERT_NE(page, nullptr) << caption;
        EXPECT_NE(dynamic_cast<TSeriesPointerEditor*>(page->Controls(0)), nullptr) << caption;
    }
    // The symbol editor keeps its target in the form's Tag, so comparing tags shows which pointer
    // of the series it edits.
    EXPECT_EQ(editor->BoxPointerForm.Form()->Tag(), ObjectToTag(series->Pointer()));
    EXPECT_EQ(editor->ExtrPointerForm.Form()->Tag(), ObjectToTag(series->ExtrOut()));

    editor->EPos->SetText(QStringLiteral("3.5"));
    EXPECT_EQ(series->Position(), 3.5);
    editor->ELength->SetText(QStringLiteral("2"));
    EXPECT_EQ(series->WhiskerLength(), 2.0);
    editor->ELength->SetText(QString());
    EXPECT_EQ(series->WhiskerLength(), 2.0) << "an empty edit is no error";
    EXPECT_TRUE(answers_.messages().empty());
    // The exception passes right through SetText to the caller, and the length stays at 2. The
    // renko editor below differs: there the bad text is swallowed.
    EXPECT_THROW(editor->ELength->SetText(QStringLiteral("long")), EConvertError) << "the toolkit's conversion error";
    EXPECT_EQ(series->WhiskerLength(), 2.0);
    EXPECT_TRUE(answers_.messages().empty()) << "the editor shows no message of its own";

    editor->PageControl1->SelectPageByUser(editor->TabWhisker);
    auto* whisker = dynamic_cast<TPenDialog*>(editor->TabWhisker->Controls(0));
    ASSERT_NE(whisker, nullptr);
    EXPECT_EQ(whisker->ThePen, series->WhiskerPen());
    // Counted after embedding has already added the symbol pages, so a second FormShow that added
    // them again would raise the number.
    const int pages = host_.Pages->PageCount();
    editor->FormShow();
    EXPECT_EQ(host_.Pages->PageCount(), pages) << "the symbol pages are added once";
}

TEST_F(StatisticalFinancialEditors, RenkoOptions)
{
    auto* series = AddSeries<TRenkoSeries>(20);
    series->SetBoxSize(2.5);
    auto* editor = host_.Embed<TRenkoSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EBoxSize->Text(), QStringLiteral("2.5"));
    editor->EBoxSize->SetText(QStringLiteral("4"));
    EXPECT_EQ(series->BoxSize(), 4.0);
    // Neither an exception nor a message is expected here, and the box size keeps the 4 entered
    // just before.
    editor->EBoxSize->SetText(QStringLiteral("four"));
    EXPECT_EQ(series->BoxSize(), 4.0) << "kept silently";
    EXPECT_TRUE(answers_.messages().empty());
    // The opposite of the current value is used so that the box really changes, whatever the
    // series starts with.
    editor->CBDraw3D->SetChecked(!series->Draw3D());
    EXPECT_EQ(series->Draw3D(), editor->CBDraw3D->Checked());
    answers_.colorAnswers.push_back({true, 0x00C000});
    editor->BUp->Click();
    EXPECT_EQ(series->UpSwingColor(), 0x00C000);
    editor->TBTransp->SetPosition(30);
    EXPECT_EQ(series->Transparency(), 30);
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("30"));
    editor->PageControl1->SelectPageByUser(editor->TabPattern);
    EXPECT_EQ(editor->TabPattern->ControlCount(), 1);
}

TEST_F(StatisticalFinancialEditors, KagiPensAndSymbols)
{
    auto* series = AddSeries<TKagiSeries>(20);
    auto* editor = host_.Embed<TKagiSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    auto* up = dynamic_cast<TPenDialog*>(editor->TabUp->Controls(0));
    ASSERT_NE(up, nullptr) << "the page in front is filled at once";
    EXPECT_EQ(up->ThePen, series->UpSwing());
    // The down page is still empty because it has not been selected. Its pen editor is made on the
    // selection that follows, while the up page was filled without one.
    EXPECT_EQ(editor->TabDown->ControlCount(), 0);
    editor->PageControl1->SelectPageByUser(editor->TabDown);
    auto* down = dynamic_cast<TPenDialog*>(editor->TabDown->Controls(0));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->ThePen, series->DownSwing());
    // Both symbol pages are filled although the test never selected them. This is an ASSERT
    // because the first control of the sell page is dereferenced next.
    for (TTabSheet* tab : {editor->TabBuy, editor->TabSell})
        ASSERT_EQ(tab->ControlCount(), 1) << tab->Caption().toStdString();
    EXPECT_EQ(dynamic_cast<TSeriesPointerEditor*>(editor->TabSell->Controls(0))->Tag(),
              ObjectToTag(series->SellSymbol()));
    // Shown again (its page left and entered): no second symbol editor under the first.
    editor->SetVisible(false);
    editor->SetVisible(true);
    for (TTabSheet* tab : {editor->TabBuy, editor->TabSell})
        EXPECT_EQ(tab->ControlCount(), 1) << tab->Caption().toStdString();
}

TEST_F(StatisticalFinancialEditors, EquiVolumeStyleGapAndVolumePage)
{
    auto* series = AddSeries<TEquiVolumeSeries>(10);
    auto* editor = host_.Embed<TEquiVolumeEditor>(series);
    ASSERT_NE(editor, nullptr);
    // Index 0 means bfsFillToClose, and another style shows as index 1. The two selections below
    // go through the same mapping in the other direction, 1 giving bfsOutline and 0 giving
    // bfsFillToClose.
    EXPECT_EQ(editor->CBColorStyle->ItemIndex(), series->BoxFillStyle() == bfsFillToClose ? 0 : 1);
    // The pointer page goes by the caption "Volume" here, so a lookup for "Point" has to find
    // nothing.
    EXPECT_NE(host_.Page(QStringLiteral("Volume")), nullptr);
    EXPECT_EQ(host_.Page(QStringLiteral("Point")), nullptr);
    EXPECT_TRUE(series->HasVolumePointer());
    editor->CBColorStyle->SelectByUser(1);
    EXPECT_EQ(series->BoxFillStyle(), bfsOutline);
    editor->CBColorStyle->SelectByUser(0);
    EXPECT_EQ(series->BoxFillStyle(), bfsFillToClose);
    editor->UDPGap->SetPosition(300);
    EXPECT_EQ(series->PointGap(), 300);
    answers_.colorAnswers.push_back({true, 0x0000C0});
    editor->BDownColor->Click();
    EXPECT_EQ(series->DownCloseColor(), 0x0000C0);
}

}  // namespace statisticalfinancialeditorstest
