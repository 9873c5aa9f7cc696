// The Panel page and the margins editor (margins that must leave room in percent, units,
// the default colour, bevels) and the number format editor's round trips.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/properties/FormatEditor.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/TextShape.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>
#include <QPainter>

namespace panelformateditortest {
using namespace duz;
using editortest::EditorsFixture;

// The tests share one chart that the fixture owns, and each page edits that chart directly. A page
// lives in the test body, so it is destroyed before chart_, which it points to.
class PanelPage : public EditorsFixture {
protected:
    // Chart settings a test wants the page to start from must be written before this call, because
    // the controls are filled from the chart by the time it returns.
    std::unique_ptr<TFormDuzPanel> Open()
    {
        auto page = std::make_unique<TFormDuzPanel>(nullptr, &chart_);
        page->Show();
        return page;
    }
    TChart chart_;
};

TEST_F(PanelPage, InPercentTwoOppositeMarginsMustLeaveRoom)
{
    chart_.SetMarginUnits(muPercent);
    chart_.SetMarginLeft(60);
    chart_.SetMarginRight(10);
    auto page = Open();
    EXPECT_EQ(page->UDLeftMa->Position(), 60);
    // With left at 60, a right margin of 40 makes exactly 100 and leaves no room, so the chart
    // keeps 10 and the control is put back to match it.
    page->UDRightMa->SetPosition(40);
    EXPECT_EQ(chart_.MarginRight(), 10);
    EXPECT_EQ(page->UDRightMa->Position(), 10) << "the up-down jumps back";
    // 60 + 39 = 99 is the largest sum that still fits, which pins the limit as strictly below 100.
    page->UDRightMa->SetPosition(39);
    EXPECT_EQ(chart_.MarginRight(), 39);
    // The bottom margin was never set here, so its starting value is remembered instead of being
    // written into the test as a number.
    const int bottom = chart_.MarginBottom();
    page->UDTopMa->SetPosition(70);
    EXPECT_EQ(chart_.MarginTop(), 70);
    page->UDBotMa->SetPosition(30);
    EXPECT_EQ(chart_.MarginBottom(), bottom) << "70 + 30 leaves nothing";
}

TEST_F(PanelPage, InPixelsLargeMarginsAreAccepted)
{
    auto page = Open();
    // Entry 1 of the units box is pixels and entry 0 is percent. Switching also moves the upper
    // limit of the up-downs, 2000 for pixels and 100 for percent.
    page->CBMarUnits->SelectByUser(1);
    EXPECT_EQ(chart_.MarginUnits(), muPixels);
    EXPECT_EQ(page->UDLeftMa->Max(), 2000);
    page->UDLeftMa->SetPosition(1500);
    // The sum of 3000 would be refused in percent. In pixels the opposite margins are not weighed
    // against each other like that, so both values reach the chart.
    page->UDRightMa->SetPosition(1500);
    EXPECT_EQ(chart_.MarginLeft(), 1500);
    EXPECT_EQ(chart_.MarginRight(), 1500);
    page->CBMarUnits->SelectByUser(0);
    EXPECT_EQ(chart_.MarginUnits(), muPercent);
    EXPECT_EQ(page->UDLeftMa->Max(), 100);
}

TEST_F(PanelPage, DefaultRestoresTheButtonFaceColour)
{
    chart_.SetColor(0x00FFFF);
    auto page = Open();
    EXPECT_FALSE(page->CBColorDef->Checked());
    EXPECT_TRUE(page->CBColorDef->Enabled());
    // Once the default colour is back there is nothing left to restore, so the box disables
    // itself. Picking another colour below unchecks and enables it again.
    page->CBColorDef->Click();
    EXPECT_EQ(chart_.Color(), clBtnFace);
    EXPECT_FALSE(page->CBColorDef->Enabled());

    // The colour dialog's answer has to be queued before the button is clicked, since the click
    // consumes it: accepted, with this colour.
    answers_.colorAnswers = {{true, 0x0000FF}};
    page->BPanelColor->Click();
    EXPECT_EQ(chart_.Color(), 0x0000FF);
    EXPECT_FALSE(page->CBColorDef->Checked());
    EXPECT_TRUE(page->CBColorDef->Enabled());
}

TEST_F(PanelPage, BordersAndBevelsWriteThePanel)
{
    auto page = Open();
    // The enum value doubles as the item index, so the order of entries in the box must follow the
    // bevel enum.
    page->CBOuter->SelectByUser(int(duz::bvRaised));
    EXPECT_EQ(int(chart_.BevelOuter()), int(duz::bvRaised));
    page->UDPanelWi->SetPosition(5);
    EXPECT_EQ(chart_.BevelWidth(), 5);
    EXPECT_EQ(page->TBRound->LineSize(), 5) << "the arrow keys step the rounding by five";
    page->TBRound->SetPosition(12);
    EXPECT_EQ(chart_.BorderRound(), 12);
    EXPECT_EQ(page->LRound->Caption(), QStringLiteral("12"));

    // A hidden page writes nothing, and the label keeps telling the panel's rounding.
    page->Hide();
    page->TBRound->SetPosition(30);
    EXPECT_EQ(chart_.BorderRound(), 12);
    EXPECT_EQ(page->LRound->Caption(), QStringLiteral("12"));
}

TEST_F(PanelPage, TheMarginsStartAtThreeBeforeAPanelFillsThem)
{
    // Without a chart, and without being shown, the page has nothing to read, so these positions
    // come from its construction alone.
    TFormDuzPanel page(nullptr, nullptr);
    for (::TUpDown* ud : {page.UDTopMa, page.UDLeftMa, page.UDBotMa, page.UDRightMa})
        EXPECT_EQ(ud->Position(), 3) << qPrintable(ud->Name());
}

// The filters button previews the chart's own picture also on the default (antialiasing)
// canvas: the filters editor shows it and hands it to the gallery as its sample.
TEST_F(PanelPage, TheFiltersEditorAndItsGalleryShowTheChartsPicture)
{
    chart_.SetInternalCanvas(new TGDIPlusCanvas);  // the canvas a chart starts with
    chart_.SetBounds(0, 0, 160, 120);
    chart_.SetColor(0x00C0FF);
    {
        // The picture drawn here is thrown away; the painting is done for the chart's sake, at its
        // full 160 by 120 size. The inner block ends the painter before its image goes, as Qt
        // requires.
        QImage screen(160, 120, QImage::Format_RGB32);
        QPainter p(&screen);
        chart_.Paint(&p);
    }
    chart_.Filters()->Add(TGrayScaleFilter::StaticClassInfo());
    auto page = Open();
    TGraphic* picture = nullptr;
    TGraphic* sample = nullptr;
    int inked = 0;
    // One handler serves both dialogs. It runs first for the filters editor, then again, nested,
    // for the gallery which that editor opens.
    DriveModal([&](::TForm* form) {
        // The gallery has to be recognised first, because the assertion further down accepts
        // nothing but a filters editor.
        if (auto* gallery = dynamic_cast<TFilterGallery*>(form)) {
            sample = gallery->Sample;
            gallery->SetModalResult(mrCancel);
            return;
        }
        auto* editor = dynamic_cast<TFiltersEditor*>(form);
        ASSERT_NE(editor, nullptr);
        picture = editor->Picture;
        QImage shown(editor->Image->Width(), editor->Image->Height(), QImage::Format_RGB32);
        {
            QPainter p(&shown);
            editor->Image->Paint(&p);
        }
        // The mask drops the alpha byte, so an opaque white pixel 0xFFFFFFFF compares as 0xFFFFFF
        // and is not counted. Any other colour adds one.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                inked += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        // This click returns only after the gallery has closed, so sample is already set when the
        // next line cancels the editor.
        editor->BAdd->Click();
        editor->SetModalResult(mrCancel);
    });
    page->Button1->Click();
    // A failed assertion inside the handler leaves only the handler, so the test checks again here
    // before using the pointer.
    ASSERT_NE(picture, nullptr) << "the chart's picture previewed";
    EXPECT_EQ(picture->Width(), 160);
    EXPECT_GT(inked, 1000) << "the preview shows the (greyed) chart, not a blank panel";
    // The pointers are compared, not the pixels: the gallery must receive the very object the
    // editor previews, not a copy.
    EXPECT_EQ(sample, picture) << "the gallery's sample";
}

class MarginsEditor : public EditorsFixture {};

TEST_F(MarginsEditor, TheBarsAndUnitsWriteTheMargins)
{
    TMargins margins;
    margins.SetLeft(7);
    margins.SetUnits(maPixels);
    TMarginsEditor editor;
    // The editor finds the margins it edits through its tag, so the tag must be set before Show.
    // The margins are declared first and therefore outlive the editor.
    editor.SetTag(ObjectToTag(&margins));
    editor.Show();
    EXPECT_EQ(editor.TBLeft->Position(), 7);
    EXPECT_EQ(editor.LLeft->Caption(), QStringLiteral("7"));
    // Index 2 stands for maPixels and index 1, chosen below, for maPercentSize, so the order of
    // the radio items matters.
    EXPECT_EQ(editor.RGUnits->ItemIndex(), 2);
    editor.TBBottom->SetPosition(12);
    EXPECT_EQ(margins.Bottom(), 12);
    EXPECT_EQ(editor.LBottom->Caption(), QStringLiteral("12"));
    editor.RGUnits->SetItemIndex(1);
    // The handler is called directly, so the check does not rely on the index change raising a
    // click by itself.
    editor.RGUnitsClick();
    EXPECT_EQ(margins.Units(), maPercentSize);
}

class FormatEditor : public EditorsFixture {
protected:
    // Opens the editor on a format; `drive` acts while it shows and closes it.
    QString Change(const QString& format, std::function<void(TFormatEditor*)> drive, bool dates = true,
                   ::TComponent* owner = nullptr)
    {
        // The handler must be in place before the editor opens, because the static Change call
        // below does not return until the dialog has closed.
        DriveModal([&](::TForm* form) {
            auto* editor = dynamic_cast<TFormatEditor*>(form);
            ASSERT_NE(editor, nullptr);
            drive(editor);
        });
        QString result;
        // Only the text handed back through result is passed on, so tests judge an accepted or
        // cancelled dialog by that text.
        TFormatEditor::Change(owner, format, result, dates);
        return result;
    }
};

TEST_F(FormatEditor, NumberFormatsOpenAsTheirPartsAndComposeBack)
{
    // The last field counts the zeros before the decimal point: one in "#,##0.00", none in "#.##",
    // three in "000". Decimals count as fixed when written with 0 and not with #, so "#.##" has
    // two that are not fixed.
    const struct {
        const char* format;
        bool thousands, percent;
        int decimals;
        bool fixedDecimals;
        int fixed;
    } cases[] = {
        {"#,##0.00", true, false, 2, true, 1},
        {"0.0%", false, true, 1, true, 1},
        {"#.##", false, false, 2, false, 0},
        {"000", false, false, 0, false, 3},
    };
    for (const auto& c : cases) {
        const QString result = Change(QString::fromLatin1(c.format), [&](TFormatEditor* e) {
            EXPECT_TRUE(e->RBInteger->Checked()) << c.format;
            EXPECT_EQ(e->CBThousands->Checked(), c.thousands) << c.format;
            EXPECT_EQ(e->CBPercent->Checked(), c.percent) << c.format;
            EXPECT_EQ(e->UpDown1->Position(), c.decimals) << c.format;
            EXPECT_EQ(e->CBFixedDecimals->Checked(), c.fixedDecimals) << c.format;
            EXPECT_EQ(e->UpDown2->Position(), c.fixed) << c.format;
            // A percent format locks out the thousands and currency choices while it is on.
            if (c.percent) {
                EXPECT_FALSE(e->CBThousands->Enabled());
                EXPECT_FALSE(e->CBCurrency->Enabled());
            }
            e->SetModalResult(mrOk);
        });
        // Nothing was edited, so taking the format apart and composing it again must give the same
        // text, character for character.
        EXPECT_EQ(result, QString::fromLatin1(c.format));
    }
}

TEST_F(FormatEditor, FixedDigitsWithThousandsCompose)
{
    // Zeros replace the # signs from the right: two give "#,#00" and four give "0,000". Beyond
    // four digits the pattern grows to the left, so six give "000,000".
    const struct {
        int fixed;
        const char* expected;
    } cases[] = {{0, "#,###"}, {2, "#,#00"}, {4, "0,000"}, {6, "000,000"}};
    for (const auto& c : cases) {
        const QString result = Change(QStringLiteral("#,###"), [&](TFormatEditor* e) {
            e->UpDown2->SetPosition(c.fixed);
            e->SetModalResult(mrOk);
        });
        EXPECT_EQ(result, QString::fromLatin1(c.expected)) << c.fixed;
    }
}

// Showing switches no handler: "Percent" keeps what the analysis left, checked or not,
// and stays enabled.
TEST_F(FormatEditor, AFormatThatIsNoPlainNumberOpensAsCustom)
{
    // The second format carries a percent sign, which the analysis picks up, but the trailing x
    // still makes it custom.
    const struct {
        const char* format;
        bool percent;
    } cases[] = {{"#.# x10E-#", false}, {"0.0% x", true}};
    for (const auto& c : cases) {
        const QString format = QString::fromLatin1(c.format);
        const QString result = Change(format, [&](TFormatEditor* e) {
            EXPECT_TRUE(e->RBCustom->Checked());
            EXPECT_TRUE(e->CBCustom->Enabled());
            EXPECT_EQ(e->CBCustom->Text(), format);
            EXPECT_GE(e->CBCustom->Items()->IndexOf(format), 0);
            EXPECT_EQ(e->CBPercent->Checked(), c.percent) << c.format;
            EXPECT_TRUE(e->CBPercent->Enabled()) << c.format;
            e->SetModalResult(mrOk);
        });
        EXPECT_EQ(result, format);
    }
}

TEST_F(FormatEditor, TheDialogBelongsToTheOwnerItWasOpenedFor)
{
    ::TComponent owner(nullptr);
    ::TComponent* seen = nullptr;
    // The dates argument is spelled out with its default value only to reach the owner behind it.
    Change(QStringLiteral("0.0"), [&](TFormatEditor* e) { seen = e->Owner(); }, true, &owner);
    EXPECT_EQ(seen, &owner);
    EXPECT_EQ(owner.ComponentCount(), 0) << "freed with the dialog";
}

TEST_F(FormatEditor, DatesOpenAsDateTimeEvenHiddenAndCancelReturnsTheInput)
{
    const QString result = Change(
        QStringLiteral("dd-mm-yyyy"),
        [](TFormatEditor* e) {
            EXPECT_TRUE(e->RBDate->Checked());
            EXPECT_FALSE(e->RBDate->Visible());
            EXPECT_EQ(e->CBDate->Text(), QStringLiteral("dd-mm-yyyy"));
            // Thousands is clicked first so that there is an edit to discard; the input must come
            // back untouched after Button2 closes the dialog.
            e->CBThousands->Click();
            e->Button2->Click();
        },
        false);
    EXPECT_EQ(result, QStringLiteral("dd-mm-yyyy"));
}

TEST_F(FormatEditor, ChoosingAnotherKindComposesItsText)
{
    const QString result = Change(QStringLiteral("0.00"), [](TFormatEditor* e) {
        // Checking one kind must uncheck the others, and RadioClick then enables only the controls
        // of the chosen kind.
        e->RBGeo->SetChecked(true);
        e->RadioClick();
        EXPECT_FALSE(e->RBInteger->Checked());
        EXPECT_TRUE(e->CBGeo->Enabled());
        EXPECT_FALSE(e->CBDate->Enabled());
        e->SetModalResult(mrOk);
    });
    EXPECT_FALSE(result.isEmpty());
    // The exact composed text is left open; it just has to exist and differ from the input.
    EXPECT_NE(result, QStringLiteral("0.00"));
}

TEST_F(FormatEditor, TheDefaultFormatsStartWithTheLibrarysOwn)
{
    ::TStringList items;
    TFormatEditor::AddDefaultFormats(&items);
    // This stops the test before the indexed reads below if the list is too short. The first two
    // entries and the last are fixed, while those between may change freely.
    ASSERT_GE(items.Count(), 4);
    EXPECT_EQ(items.Strings(0), DuzMsg_DefValueFormat);
    EXPECT_EQ(items.Strings(1), DuzMsg_DefPercentFormat);
    EXPECT_EQ(items.Strings(items.Count() - 1), QStringLiteral("#.# x10E-#"));
}

}  // namespace panelformateditortest
