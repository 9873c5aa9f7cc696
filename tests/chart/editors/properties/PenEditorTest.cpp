// The pen editor, driven headless: controls to pen, pen to controls, Cancel, the plain
// pen, small dots and the pen button.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <algorithm>
#include <stdexcept>

namespace peneditortest {
using namespace duz;
using editortest::EditorsFixture;

// Drives the pen dialog without a screen and compares both directions: what the controls do to the
// pen and what a pen does to the controls. Open shows a dialog on a pen; the tests act through
// SetPosition, SelectByUser or Click and read the pen at once, because changes reach it live.
// Cancel therefore has to undo work already done, and ModifiedPen tells whether it will. Further
// tests call the style combo's draw handler on a recording canvas, and check the pen button, which
// paints its pen as a symbol and opens the same dialog modally.
class PenEditor : public EditorsFixture {
protected:
    // A dialog shown (headless) on a chart pen that counts its change events.
    std::unique_ptr<TPenDialog> Open(TPen* pen)
    {
        // The raw pointer goes straight into the unique_ptr, so the test owns the dialog and
        // destroys it when it goes out of scope.
        auto dialog = std::unique_ptr<TPenDialog>(CreatePenDialog(nullptr, pen));
        dialog->Show();
        return dialog;
    }
    int changes_ = 0;
    // Declared after changes_, so the counter is set up before the callback exists and is still
    // there when the pen is destroyed.
    TDuzPen pen_{[this](duz::TObject*) { ++changes_; }};
};

TEST_F(PenEditor, TheDialogIsASizeableBorderEditorOnTheScreenCentre)
{
    auto dialog = Open(&pen_);
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Border Editor"));
    EXPECT_EQ(dialog->BorderStyle(), ::bsSizeable);
    EXPECT_EQ(dialog->Position(), poScreenCenter);
}

TEST_F(PenEditor, TheControlsWriteThePen)
{
    pen_.SetColor(0x112233);
    auto dialog = Open(&pen_);
    dialog->TBSize->SetPosition(4);
    EXPECT_EQ(pen_.Width(), 4);
    EXPECT_EQ(dialog->LSize->Caption(), QStringLiteral("4"));
    // The bar's position is stored as the colour's alpha unchanged: 100 gives ColorAlpha 100. The
    // font editor differs, its bar counts in percent. The colour part below the top byte has to
    // survive, hence the masked comparison.
    dialog->TBTransp->SetPosition(100);
    EXPECT_EQ(TDuzCanvas::ColorAlpha(pen_.Color()), 100u);
    EXPECT_EQ(pen_.Color() & 0xFFFFFF, 0x112233);
    dialog->CBStyle->SelectByUser(2);
    EXPECT_EQ(pen_.Style(), psDot);
    dialog->CBEndStyle->SelectByUser(2);
    dialog->CBJoinStyle->SelectByUser(1);
    EXPECT_EQ(pen_.EndStyle(), esFlat);
    EXPECT_EQ(pen_.JoinStyle(), jsBevel);
    // A click toggles the box, and a new pen is visible, so one click hides it.
    dialog->CBVisible->Click();
    EXPECT_FALSE(pen_.Visible());
    EXPECT_TRUE(dialog->ModifiedPen);
}

TEST_F(PenEditor, RefreshShowsAnotherPen)
{
    auto dialog = Open(&pen_);
    TDuzPen other;
    other.SetWidth(7);
    other.SetStyle(psDashDot);
    // Packs the transparency 50 into the colour, from which RefreshPen has to take it apart again
    // for the bar.
    other.SetColor(TDuzCanvas::ColorFrom(0x00FF00, 50));
    other.SetEndStyle(esSquare);
    dialog->RefreshPen(&other);
    EXPECT_EQ(dialog->ThePen, &other);
    EXPECT_EQ(dialog->TBSize->Position(), 7);
    EXPECT_EQ(dialog->LSize->Caption(), QStringLiteral("7"));
    EXPECT_EQ(dialog->CBStyle->ItemIndex(), int(psDashDot));
    EXPECT_EQ(dialog->TBTransp->Position(), 50);
    EXPECT_EQ(dialog->CBEndStyle->ItemIndex(), int(esSquare));
    // A colour of the pen's own leaves the default-colour box free to be clicked; compare the next
    // test, where the default is already set and the box is disabled.
    EXPECT_FALSE(dialog->CBDefColor->Checked());
    EXPECT_TRUE(dialog->CBDefColor->Enabled());
    EXPECT_EQ(other.Width(), 7) << "refreshing writes nothing back";
}

TEST_F(PenEditor, TheDefaultColourShowsNoTransparencyAndADisabledBox)
{
    pen_.SetColor(clDuzColor);
    auto dialog = Open(&pen_);
    EXPECT_EQ(dialog->TBTransp->Position(), 0);
    EXPECT_TRUE(dialog->CBDefColor->Checked());
    EXPECT_FALSE(dialog->CBDefColor->Enabled());
}

// Cancel restores the pen after a marked change; the transparency, the default-colour box
// and the gradient are live changes that Cancel alone keeps.
TEST_F(PenEditor, CancelRestoresMarkedChangesOnly)
{
    // One row for each kind of change: the action, whether ModifiedPen must be set after it, and
    // the colour the pen must have once Cancel was clicked. An unmarked colour change is expected
    // to outlive Cancel, so its row holds the changed colour instead of 0x4080C0.
    const struct {
        const char* what;
        std::function<void(TPenDialog*)> change;
        bool marked;
        TColor colourAfterCancel;
    } cases[] = {
        {"transparency", [](TPenDialog* d) { d->TBTransp->SetPosition(200); }, false,
         TDuzCanvas::ColorFrom(0x4080C0, 200)},
        {"default colour", [](TPenDialog* d) { d->CBDefColor->Click(); }, false, clDuzColor},
        {"gradient", [](TPenDialog* d) {
             // The gradient editor is reached through its page, so the page has to be chosen
             // before IGradient is used. The ASSERT leaves this lambda alone, not the test around
             // it.
             d->PageControl1->SelectPageByUser(d->TabGradient);
             ASSERT_NE(d->IGradient, nullptr);
             d->IGradient->CBVisible->Click();
         }, false, 0x4080C0},
        {"width", [](TPenDialog* d) { d->TBSize->SetPosition(9); }, true, 0x4080C0},
        {"style", [](TPenDialog* d) { d->CBStyle->SelectByUser(1); }, true, 0x4080C0},
        {"visibility", [](TPenDialog* d) { d->CBVisible->Click(); }, true, 0x4080C0},
        {"small dots", [](TPenDialog* d) { d->CBStyle->SelectByUser(5); }, true, 0x4080C0},
        {"transparency, then width", [](TPenDialog* d) {
             // The width marks the pen, and Cancel then restores the pen as a whole. The
             // transparency of 200, which would stay if changed alone, goes with it and the colour
             // is 0x4080C0 again.
             d->TBTransp->SetPosition(200);
             d->TBSize->SetPosition(9);
         }, true, 0x4080C0},
    };
    for (const auto& c : cases) {
        // A new pen and dialog for each row keep one change from leaking into the next. Colour and
        // width are set here; the solid style, visibility and missing small dots checked below are
        // what a new pen starts with.
        TDuzPen pen;
        pen.SetColor(0x4080C0);
        pen.SetWidth(2);
        auto dialog = Open(&pen);
        c.change(dialog.get());
        // Read before Cancel is clicked, while the flag still reflects nothing but the row's
        // change.
        EXPECT_EQ(dialog->ModifiedPen, c.marked) << c.what;
        dialog->BCancel->Click();
        EXPECT_EQ(dialog->ModalResult(), mrCancel);
        EXPECT_EQ(pen.Color(), c.colourAfterCancel) << c.what;
        EXPECT_EQ(pen.Width(), 2) << c.what;
        EXPECT_EQ(pen.Style(), psSolid) << c.what;
        EXPECT_TRUE(pen.Visible()) << c.what;
        EXPECT_FALSE(pen.SmallDots()) << c.what;
    }
}

TEST_F(PenEditor, CancelWithoutChangesLeavesThePenAlone)
{
    auto dialog = Open(&pen_);
    // Zeroed after Open, so events raised while the dialog was being shown do not count. What
    // remains is what Cancel itself does to an unmarked pen: it must not even assign the old
    // values back, since that would raise a change event.
    changes_ = 0;
    dialog->BCancel->Click();
    EXPECT_EQ(changes_, 0);
}

TEST_F(PenEditor, SmallDotsSwapTheWidthForTheSpace)
{
    auto dialog = Open(&pen_);
    ASSERT_EQ(dialog->CBStyle->Items()->Count(), 6);
    EXPECT_EQ(dialog->CBStyle->Items()->Strings(5), QStringLiteral("Small Dots"));
    dialog->CBStyle->SelectByUser(5);
    EXPECT_TRUE(pen_.SmallDots());
    EXPECT_FALSE(dialog->TBSize->Enabled());
    EXPECT_TRUE(dialog->ESpace->Enabled());
    dialog->ESpace->SetText(QStringLiteral("3"));
    EXPECT_EQ(pen_.SmallSpace(), 3);
    dialog->CBStyle->SelectByUser(1);
    EXPECT_FALSE(pen_.SmallDots());
    EXPECT_EQ(pen_.Style(), psDash);
    EXPECT_TRUE(dialog->TBSize->Enabled());
    EXPECT_FALSE(dialog->ESpace->Enabled());

    // An embedded editor moved to a pen with small dots swaps the controls; moved on to a
    // pen without them it leaves them as they are until a style is chosen.
    TDuzPen dots, plain;
    dots.SetSmallDots(true);
    dialog->RefreshPen(&dots);
    EXPECT_FALSE(dialog->TBSize->Enabled());
    EXPECT_TRUE(dialog->ESpace->Enabled());
    EXPECT_TRUE(dialog->UDSpace->Enabled());
    // The pen shown now has no small dots, yet the width controls stay disabled: RefreshPen
    // switches towards small dots and not back.
    dialog->RefreshPen(&plain);
    EXPECT_FALSE(dialog->TBSize->Enabled());
    EXPECT_FALSE(dialog->LSize->Enabled());
    EXPECT_TRUE(dialog->ESpace->Enabled());
    EXPECT_TRUE(dialog->UDSpace->Enabled());
    // Solid is the style the plain pen already has. Choosing it still runs the combo's handler,
    // and that is what hands the width bar back.
    dialog->CBStyle->SelectByUser(0);
    EXPECT_TRUE(dialog->TBSize->Enabled());
    EXPECT_FALSE(dialog->ESpace->Enabled());
}

// A canvas layer without geometric pens: no small dots, no end and join styles, and a dash
// style only for a one-pixel line.
TEST_F(PenEditor, WithoutGeometricPensOnlyThinLinesTakeAStyle)
{
    // The flag is global and has to be cleared before Open, because the dialog decides on its list
    // of styles and on the end and join combos while it is set up.
    IsWindowsNT = false;
    // Puts the flag back on any way out of the test, so the following tests see geometric pens
    // again.
    const ScopeExit restore([] { IsWindowsNT = true; });
    // Three pixels are too wide for a dash style here, so the style combo must already be disabled
    // when the dialog opens, not just after the bar moves.
    pen_.SetWidth(3);
    auto dialog = Open(&pen_);
    EXPECT_EQ(dialog->CBStyle->Items()->Count(), 5);
    EXPECT_FALSE(dialog->CBEndStyle->Visible());
    EXPECT_FALSE(dialog->CBJoinStyle->Visible());
    EXPECT_FALSE(dialog->CBStyle->Enabled());
    dialog->TBSize->SetPosition(1);
    EXPECT_TRUE(dialog->CBStyle->Enabled());
    dialog->CBStyle->SelectByUser(4);
    EXPECT_EQ(pen_.Style(), psDashDotDot);
    EXPECT_FALSE(pen_.SmallDots());
    // Crossing from one pixel to two has to disable the combo again; the rule is checked at each
    // width change and not once at opening.
    dialog->TBSize->SetPosition(2);
    EXPECT_FALSE(dialog->CBStyle->Enabled());
}

TEST_F(PenEditor, APlainPenHasNoVisibleBoxAndNoGradient)
{
    // Open takes a TPen, the type without visibility and gradient, so the dialog has to detect
    // what it was given and hide what such a pen cannot store.
    TPen plain;
    plain.SetWidth(3);
    auto dialog = Open(&plain);
    EXPECT_FALSE(dialog->CBVisible->Visible());
    EXPECT_FALSE(dialog->TabGradient->TabVisible());
    dialog->TBSize->SetPosition(5);
    EXPECT_EQ(plain.Width(), 5);
    // The saved copy works for the plain type too: the width goes from 3 to 5 and back to 3.
    dialog->BCancel->Click();
    EXPECT_EQ(plain.Width(), 3);
}

TEST_F(PenEditor, NoPenDisablesTheInnerPanel)
{
    auto dialog = Open(&pen_);
    dialog->RefreshPen(nullptr);
    EXPECT_FALSE(dialog->Panel1->Enabled());
    // The colour button has to let go of the earlier pen as well; otherwise it would go on
    // pointing at a pen the dialog no longer edits.
    EXPECT_EQ(dialog->BColor->Instance(), nullptr);
}

TEST_F(PenEditor, TheStyleGalleryFollowsTheComboBothWays)
{
    auto dialog = Open(&pen_);
    dialog->PageControl1->SelectPageByUser(dialog->TabStyle);
    ASSERT_EQ(dialog->Styles->ChartCount(), 6);
    EXPECT_EQ(dialog->Styles->SelectedChart(), dialog->Styles->GetChart(0));
    dialog->Styles->SelectChart(dialog->Styles->GetChart(3));
    EXPECT_EQ(pen_.Style(), psDashDot);
    EXPECT_EQ(dialog->CBStyle->ItemIndex(), 3);
    dialog->CBStyle->SelectByUser(1);
    EXPECT_EQ(dialog->Styles->SelectedChart(), dialog->Styles->GetChart(1));
}

// Each style's mini chart draws its line across the middle half of the cell, at the height
// of the chart rectangle's centre.
TEST_F(PenEditor, AStyleCellDrawsItsLineAcrossTheMiddleHalfOfTheCell)
{
    auto dialog = Open(&pen_);
    dialog->PageControl1->SelectPageByUser(dialog->TabStyle);
    // Wide cells, where the chart's margins move the chart rectangle well inside the cell.
    dialog->Styles->SetBounds(0, 0, 1210, 700);
    // New bounds alone are not relied on: the cells are laid out again here, before their widths
    // are read.
    dialog->Styles->ResizeCharts();
    TGalleryChart* solid = dialog->Styles->GetChart(0);
    ASSERT_NE(solid, nullptr);
    std::unique_ptr<TBitmap> drawn(solid->DuzCreateBitmap(0xFFFFFF, solid->GetRectangle()));
    ASSERT_TRUE(drawn);
    const QImage image = drawn->Image();
    const int w = solid->Width();
    const int y = (solid->ChartRect.Top + solid->ChartRect.Bottom) / 2;
    // The two conditions make the comparison meaningful. Take a cell of 400 with margins of 12: a
    // quarter of the cell puts the line's start at 100, while a quarter of the chart rectangle
    // puts it at 12 + 94 = 106. With narrow margins both would fall within the tolerance of 2.
    ASSERT_GT(w, 300);
    ASSERT_GT(solid->ChartRect.Left, 10);
    const auto dark = [&](int x) { return qGray(image.pixel(x, y)) < 80; };
    // The search below starts in the middle and walks along dark pixels, so the middle has to lie
    // on the line.
    ASSERT_TRUE(dark(w / 2));
    int left = w / 2, right = w / 2;
    // Walks outwards until the next pixel is light or the image ends; left and right then hold the
    // line's outermost dark pixels.
    while (left > 0 && dark(left - 1))
        --left;
    while (right + 1 < image.width() && dark(right + 1))
        ++right;
    EXPECT_NEAR(left, w / 4, 2);
    EXPECT_NEAR(right, w - w / 4, 2);
}

// A line of the row's own colour is drawn white (black on white), so that it shows: the
// highlight colour on the selected row, the combo's colour on the others.
TEST_F(PenEditor, AStyleItemOfTheRowsColourStillShows)
{
    // The colour to compare with depends on the row's state: in the third case the combo is white,
    // but the row is selected, so the highlight colour counts and the line turns white. In the
    // last case nothing collides and the pen keeps its green.
    struct Case {
        TColor pen, combo;
        ::TOwnerDrawState state;
        unsigned line;
    };
    const Case cases[] = {
        {0x00C000, 0x00C000, 0, 0xFFFFFF},
        {0xFFFFFF, 0xFFFFFF, 0, 0x000000},
        {::ColorToRGB(clHighlight), 0xFFFFFF, odSelected, 0xFFFFFF},
        {0x00C000, 0xFFFFFF, 0, 0x00C000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        pen_.SetColor(c.pen);
        auto dialog = Open(&pen_);
        dialog->CBStyle->SetColor(c.combo);
        ::TRecordingCanvas canvas;
        // Item 0 is the solid style, so the middle of the picture is on the line and not in a gap
        // between dashes.
        dialog->CBStyle->OnDrawItem(dialog->CBStyle, &canvas, 0, ::Rect(0, 0, 160, 15), c.state);
        bool line = false;
        for (const auto& op : canvas.ops)
            if (op.kind == ::TRecordingCanvas::Op::Picture && op.image) {
                const QRgb middle = op.image->pixel(op.image->width() / 2, op.image->height() / 2);
                // QRgb holds red in its high colour byte, TColor in its low one, so the channels
                // are put together anew. Green 0xC0 alone becomes 0xC0 shifted by 8, which is
                // 0x00C000.
                EXPECT_EQ(unsigned(qRed(middle) | (qGreen(middle) << 8) | (qBlue(middle) << 16)), c.line);
                line = true;
            }
        // Without this a handler that draws no picture would pass, as the loop would have compared
        // nothing.
        EXPECT_TRUE(line);
    }
}

TEST_F(PenEditor, EmbeddedEditorsReportEachChange)
{
    ::TForm host;
    // Given to host as its owner, so the panel needs no delete here.
    auto* sheet = new ::TPanel(&host);
    sheet->SetParent(&host);
    TPenDialog* embedded = TPenDialog::InsertForm(&pen_, sheet);
    int reported = 0;
    embedded->OnChangedPen = [&](::TObject*) { ++reported; };
    host.Show();
    EXPECT_FALSE(embedded->PanelButtons->Visible());
    embedded->TBSize->SetPosition(3);
    EXPECT_EQ(pen_.Width(), 3);
    // The counter was attached before host.Show(), so exactly one report also means that showing
    // the editor reported nothing.
    EXPECT_EQ(reported, 1);
}

TEST_F(PenEditor, TheButtonDrawsWidePensSixPixelsWideAndKeepsTheirWidth)
{
    TButtonPen button;
    TDuzPen pen;
    pen.SetWidth(9);
    pen.SetColor(clBlack);
    button.LinkPen(&pen);
    ASSERT_TRUE(button.GlyphImage());
    const QImage& symbol = *button.GlyphImage();
    int dark = 0;
    // Counts the opaque dark pixels down the middle column; the comparison adds 1 or 0. The pen of
    // width 9 must give 6, and the pen itself must still say 9, so the limit may not be applied by
    // changing the linked pen.
    for (int y = 0; y < symbol.height(); ++y)
        dark += qAlpha(symbol.pixel(symbol.width() / 2, y)) == 255 && qGray(symbol.pixel(symbol.width() / 2, y)) < 60;
    EXPECT_EQ(dark, 6);
    EXPECT_EQ(pen.Width(), 9);
}

// The symbol is the pen as a chart draws it, not only its colour, style and width.
TEST_F(PenEditor, TheButtonDrawsTheWholePen)
{
    // Returns a copy of the symbol's pixels along the line, since the button and its image end
    // with the call. An empty row means that there was no symbol; the callers assert on it,
    // because ASSERT cannot be used in a lambda that returns a value.
    const auto middleRow = [](TDuzPen& pen) {
        TButtonPen button;
        button.SetBounds(0, 0, 75, 25);
        button.LinkPen(&pen);
        std::vector<QRgb> row;
        if (!button.GlyphImage())
            return row;
        const QImage& symbol = *button.GlyphImage();
        // The line is at y = 25 / 2 = 12 of the button, while the symbol has its own origin.
        // Subtracting the top of its place converts: with a top of 4, row 8 of the symbol is read.
        for (int x = 0; x < symbol.width(); ++x)
            row.push_back(symbol.pixel(x, 25 / 2 - button.GlyphPlace().top()));
        return row;
    };
    {
        SCOPED_TRACE("half transparent");
        TDuzPen pen;
        pen.SetColor(TDuzCanvas::ColorFrom(clBlack, 128));
        const std::vector<QRgb> row = middleRow(pen);
        ASSERT_FALSE(row.empty());
        // The button's face is already mixed into the symbol: its pixels are opaque, and the half
        // transparent black has become lighter than black.
        EXPECT_EQ(std::count_if(row.begin(), row.end(), [](QRgb p) { return qAlpha(p) != 255; }), 0);
        EXPECT_EQ(std::count_if(row.begin(), row.end(), [](QRgb p) { return (p & 0xFFFFFF) == 0; }), 0)
            << "the line lets the face through";
    }
    {
        SCOPED_TRACE("wide dashes");
        TDuzPen pen;
        pen.SetColor(clBlack);
        pen.SetWidth(3);
        pen.SetStyle(psDash);
        const std::vector<QRgb> row = middleRow(pen);
        ASSERT_FALSE(row.empty());
        // Between dashes the symbol stays fully transparent, so alpha 0 marks a gap.
        const auto gaps = std::count_if(row.begin(), row.end(), [](QRgb p) { return qAlpha(p) == 0; });
        EXPECT_GT(gaps, 0) << "a wide dashed pen keeps its dashes";
    }
    {
        SCOPED_TRACE("mode");
        TDuzPen pen;
        pen.SetColor(clBlack);
        // This mode draws the inverse of the pen's colour, so a black pen must leave no black in
        // the row.
        pen.SetMode(pmNotCopy);
        const std::vector<QRgb> row = middleRow(pen);
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(std::count_if(row.begin(), row.end(), [](QRgb p) { return qGray(p) == 0; }), 0)
            << "the line is drawn in the pen's mode";
    }
}

TEST_F(PenEditor, TheButtonDrawsItsLineAtHalfItsHeight)
{
    // Odd and even heights, because the division rounds down: the line belongs at row 12, 15 and
    // 20 of the button.
    for (const int height : {25, 30, 41}) {
        SCOPED_TRACE(height);
        TButtonPen button;
        button.SetBounds(0, 0, 75, height);
        TDuzPen pen;
        pen.SetColor(clBlack);
        button.LinkPen(&pen);
        ASSERT_TRUE(button.GlyphImage());
        const QImage& symbol = *button.GlyphImage();
        const QRect place = button.GlyphPlace();
        std::vector<int> rows;
        for (int y = 0; y < symbol.height(); ++y)
            if (qAlpha(symbol.pixel(symbol.width() / 2, y)) == 255 && qGray(symbol.pixel(symbol.width() / 2, y)) < 60)
                rows.push_back(place.top() + y);
        // Comparing the whole list checks two things at once: the place of the line and that it is
        // a single row thick.
        EXPECT_EQ(rows, std::vector<int>{height / 2});
    }
}

TEST_F(PenEditor, TheButtonOpensTheEditorAndKeepsTheChangesOnOk)
{
    TButtonPen button;
    TDuzPen pen;
    button.LinkPen(&pen);
    int clicks = 0;
    button.OnClick = [&](::TObject*) { ++clicks; };
    // Has to be set up before Click, which returns only after the modal dialog was closed; the
    // callback does what the user would do meanwhile, and must close the dialog.
    DriveModal([](TForm* form) {
        auto* dialog = dynamic_cast<TPenDialog*>(form);
        ASSERT_NE(dialog, nullptr);
        dialog->TBSize->SetPosition(5);
        dialog->BOk->Click();
    });
    button.Click();
    EXPECT_EQ(pen.Width(), 5);
    EXPECT_EQ(clicks, 1);
    DriveModal([](TForm* form) {
        auto* dialog = static_cast<TPenDialog*>(form);
        dialog->TBSize->SetPosition(8);
        dialog->BCancel->Click();
    });
    button.Click();
    // Cancel goes back to the pen as this dialog found it, with the 5 accepted before, not to the
    // width the pen was made with.
    EXPECT_EQ(pen.Width(), 5);
    EXPECT_EQ(clicks, 1) << "a cancelled editor does not run the button's OnClick";
}

// The button's editor goes also when showing it fails.
TEST_F(PenEditor, TheButtonFreesItsEditorWhenTheDialogFails)
{
    TButtonPen button;
    TDuzPen pen;
    button.LinkPen(&pen);
    // Counted before the click: the same number afterwards shows that the exception passed through
    // Click without leaving the dialog behind.
    const int forms = Screen->FormCount();
    DriveModal([](TForm*) { throw std::runtime_error("dialog failed"); });
    EXPECT_THROW(button.Click(), std::runtime_error);
    EXPECT_EQ(Screen->FormCount(), forms);
}

TEST_F(PenEditor, AStyleItemShowsItsLineThenItsName)
{
    auto dialog = Open(&pen_);
    // The top is 30 and not 0, so a handler that forgets to add the rectangle's offset is noticed.
    // Expected are a picture at x 2 centred on y 38, and the text at (34, 32).
    const ::TRect item = ::Rect(0, 30, 160, 45);
    for (int index = 0; index < dialog->CBStyle->Items()->Count(); ++index) {
        SCOPED_TRACE(index);
        ::TRecordingCanvas canvas;
        dialog->CBStyle->OnDrawItem(dialog->CBStyle, &canvas, index, item, 0);
        bool picture = false, text = false;
        for (const auto& op : canvas.ops) {
            if (op.kind == ::TRecordingCanvas::Op::Picture) {
                picture = true;
                ASSERT_TRUE(op.image);
                // A line from (left + 2, top + 8) to (left + 30, top + 8).
                EXPECT_EQ(op.x, item.Left + 2);
                EXPECT_EQ(op.image->width(), 28);
                EXPECT_EQ(op.y + op.image->height() / 2, item.Top + 8);
            } else if (op.kind == ::TRecordingCanvas::Op::Text) {
                text = true;
                EXPECT_EQ(op.x, item.Left + 34);
                EXPECT_EQ(op.y, item.Top + 2);
                EXPECT_EQ(op.text, dialog->CBStyle->Items()->Strings(index));
            }
        }
        EXPECT_TRUE(picture);
        EXPECT_TRUE(text);
    }
}

}  // namespace peneditortest
