// The brush editor headless: the page it opens on, the controls writing the brush, the
// pattern bitmaps read as hatches, pictures from files, the texture picker and Cancel.
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Metafile.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <QFile>
#include <QImage>

namespace brusheditortest {
using namespace duz;
using editortest::EditorsFixture;

// Opens the brush dialog on a brush and checks which page it chooses, what its controls write and
// what Cancel puts back. Edits go straight to the brush while the dialog is open, so most tests
// read the brush after each step. File and colour dialogs are answered from lists filled before
// the click, and modal forms by a function set up beforehand. The texture picker uses the same
// dialog with other tabs, and the embedded form leaves out the button row.
class BrushEditor : public EditorsFixture {
protected:
    std::unique_ptr<TBrushDialog> Open(TDuzBrush* brush)
    {
        auto dialog = std::make_unique<TBrushDialog>();
        // The brush is assigned before Show, which picks the page to open from it.
        dialog->TheBrush = brush;
        dialog->Show();
        return dialog;
    }
    // Static so that the lambdas without captures in the table below can call it. A failed
    // assertion leaves this helper and not the calling test.
    static void SetPattern(TDuzBrush* brush, int number)
    {
        std::unique_ptr<TBitmap> pattern = DuzPatternBitmap(number);
        ASSERT_NE(pattern, nullptr) << number;
        // The bitmap is freed when the helper returns, so the picture must not go on using this
        // pointer.
        brush->Image()->SetGraphic(pattern.get());
    }
    TDuzBrush brush_;
};

TEST_F(BrushEditor, ThePatternBitmapsAreSixteenPixelsSquare)
{
    for (int n = 1; n <= 12; ++n) {
        std::unique_ptr<TBitmap> pattern = DuzPatternBitmap(n);
        ASSERT_NE(pattern, nullptr) << n;
        EXPECT_EQ(pattern->Width(), 16) << n;
        EXPECT_EQ(pattern->Height(), 16) << n;
    }
    // Numbers run from 1 to 12, and the first one past the end gives null instead of an error.
    EXPECT_EQ(DuzPatternBitmap(13), nullptr);
}

TEST_F(BrushEditor, ItOpensOnThePageOfWhatTheBrushIs)
{
    // The pairs mark the borders: a gradient counts just when visible, and a bitmap opens the
    // hatch page if it is one of the patterns but the picture page if it is a texture.
    const struct {
        const char* what;
        std::function<void(TDuzBrush*)> prepare;
        const char* page;
    } cases[] = {
        {"plain", [](TDuzBrush*) {}, "TabSolid"},
        {"cross hatch", [](TDuzBrush* b) { b->SetStyle(bsCross); }, "TabSolid"},
        {"visible gradient", [](TDuzBrush* b) { b->Gradient()->SetVisible(true); }, "TabGradient"},
        {"hidden gradient", [](TDuzBrush* b) { b->Gradient()->SetVisible(false); }, "TabSolid"},
        {"pattern 3", [](TDuzBrush* b) { SetPattern(b, 3); }, "TabHatch"},
        {"pattern 12", [](TDuzBrush* b) { SetPattern(b, 12); }, "TabHatch"},
        {"texture", [](TDuzBrush* b) { GetInternalTexture(2, b->Image()); }, "TabCustom"},
    };
    for (const auto& c : cases) {
        // A new brush for every case, so no image or gradient is left from the one before.
        TDuzBrush brush;
        c.prepare(&brush);
        auto dialog = Open(&brush);
        ASSERT_NE(dialog->PageControl1->ActivePage(), nullptr) << c.what;
        EXPECT_EQ(dialog->PageControl1->ActivePage()->Name(), QString::fromLatin1(c.page)) << c.what;
    }
}

TEST_F(BrushEditor, PatternTwelveIsAHatchThoughTheGalleryShowsOnlyElevenPatterns)
{
    SetPattern(&brush_, 12);
    EXPECT_TRUE(TBrushDialog::IsHatch(&brush_));
    // An image that is not one of the patterns makes the brush no hatch. It is removed again
    // below, so that the hatch style alone decides the next answer.
    GetInternalTexture(0, brush_.Image());
    EXPECT_FALSE(TBrushDialog::IsHatch(&brush_));
    brush_.SetImage(nullptr);
    brush_.SetStyle(bsFDiagonal);
    EXPECT_TRUE(TBrushDialog::IsHatch(&brush_));
    EXPECT_FALSE(TBrushDialog::IsHatch(nullptr));

    auto dialog = Open(&brush_);
    dialog->PageControl1->SetActivePage(dialog->TabHatch);
    // The handler is called directly after the page is set, and the gallery is looked at after
    // that.
    dialog->PageControl1Change();
    // 5 + 11 = 16, so cells 0 to 4 are the hatch styles and 5 to 15 the patterns. Pattern 12 is
    // recognised but has no cell.
    EXPECT_EQ(dialog->HatchGallery->ChartCount(), 16) << "five hatches and eleven patterns";
}

TEST_F(BrushEditor, TheDefaultColourShowsNoTransparencyAndACheckedDisabledBox)
{
    brush_.SetColor(clDuzColor);
    auto dialog = Open(&brush_);
    EXPECT_EQ(dialog->TBTransp->Position(), 0);
    EXPECT_TRUE(dialog->CBDefColor->Checked());
    EXPECT_FALSE(dialog->CBDefColor->Enabled());

    // The answer is queued before the click: true stands for an accepted dialog and the number is
    // the colour chosen.
    answers_.colorAnswers = {{true, 0x336699}};
    dialog->BColor->Click();
    EXPECT_EQ(brush_.Color(), 0x336699);
    EXPECT_FALSE(dialog->CBDefColor->Checked());
    EXPECT_TRUE(dialog->CBDefColor->Enabled());
    // Clicking the box restores the default colour, and the box then disables itself because
    // nothing is left to reset.
    dialog->CBDefColor->Click();
    EXPECT_EQ(brush_.Color(), clDuzColor);
    EXPECT_FALSE(dialog->CBDefColor->Enabled());
}

TEST_F(BrushEditor, TheSolidPageWritesTransparencyAndClearStyle)
{
    brush_.SetColor(0x102030);
    auto dialog = Open(&brush_);
    dialog->TBTransp->SetPosition(128);
    // The bar's 128 goes into the colour's alpha unchanged, while the caption gives it as a share
    // of 255, about 50%. The mask below drops the alpha to show that the colour kept its 0x102030.
    EXPECT_EQ(TDuzCanvas::ColorAlpha(brush_.Color()), 128u);
    EXPECT_EQ(brush_.Color() & 0xFFFFFF, 0x102030);
    EXPECT_EQ(dialog->LTransp->Caption(), QStringLiteral("50%"));
    dialog->CBClear->Click();
    EXPECT_EQ(brush_.Style(), bsClear);
    EXPECT_TRUE(dialog->BColor->Enabled()) << "the box sets the style only; the states follow at the next refresh";
    // The box itself changed just the style. The refresh reads it back from the brush and then
    // disables the colour button.
    dialog->RefreshBrush(&brush_);
    EXPECT_FALSE(dialog->BColor->Enabled());
    EXPECT_TRUE(dialog->CBClear->Checked());
    dialog->CBClear->Click();
    EXPECT_EQ(brush_.Style(), bsSolid);
}

TEST_F(BrushEditor, TheHatchPageSetsStylesPatternsSwapAndTransparentBack)
{
    brush_.SetColor(0x0000FF);
    brush_.SetBackColor(0x00FF00);
    auto dialog = Open(&brush_);
    dialog->PageControl1->SetActivePage(dialog->TabHatch);
    dialog->PageControl1Change();
    TChartGalleryPanel* gallery = dialog->HatchGallery;
    // Cell 4 is the last hatch style, which sets the style and no image. Cell 5 is the first
    // pattern, which sets an image and no style.
    gallery->SelectChart(gallery->GetChart(4));
    EXPECT_EQ(brush_.Style(), bsCross);
    EXPECT_FALSE(brush_.HasGraphic());
    gallery->SelectChart(gallery->GetChart(5));
    EXPECT_EQ(brush_.Style(), bsCross) << "a pattern bitmap leaves the style as it was";
    ASSERT_TRUE(brush_.HasGraphic());
    EXPECT_TRUE(TBrushDialog::IsHatch(&brush_));

    TColor linked = 0;
    dialog->FLinkedColor = [&](TColor c) { linked = c; };
    // Swaps the two colours: 0x0000FF moves to the back and 0x00FF00 to the front. The callback
    // receives 0x0000FF, the colour that is now at the back.
    dialog->Button4->Click();
    EXPECT_EQ(brush_.Color(), 0x00FF00);
    EXPECT_EQ(brush_.BackColor(), 0x0000FF);
    EXPECT_EQ(linked, 0x0000FF);
    EXPECT_EQ(gallery->GetChart(0)->BackWall()->Brush()->Color(), 0x00FF00) << "the cells take the new colours";

    // A transparent back is stored as clNone, and the box goes off since there is nothing more for
    // it to do.
    dialog->CBTransp->Click();
    EXPECT_EQ(brush_.BackColor(), clNone);
    EXPECT_FALSE(dialog->CBTransp->Enabled());
}

TEST_F(BrushEditor, APictureFileOfAnotherKindIsKeptAsABitmapOfItsSize)
{
    // Unequal sides, so a swapped width and height would be noticed.
    QImage jpeg(37, 21, QImage::Format_RGB32);
    jpeg.fill(QColor(200, 40, 10));
    const QString file = home_.file(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(jpeg.save(file, "JPG"));
    auto dialog = Open(&brush_);
    EXPECT_EQ(dialog->Button1->Caption(), DuzMsg_BrowseImage);
    int linked = 0;
    dialog->FLinkedColor = [&](TColor) { ++linked; };
    answers_.fileAnswers = {{true, file}};
    // One button does two jobs: without an image it browses for a file, with one it clears it. Its
    // caption says which comes next, and the second click below relies on that.
    dialog->Button1->Click();
    EXPECT_EQ(linked, 0) << "the image button refreshes itself, not the colour states";
    ASSERT_TRUE(brush_.HasGraphic());
    auto* bitmap = dynamic_cast<TBitmap*>(brush_.Image()->Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 37);
    EXPECT_EQ(bitmap->Height(), 21);
    EXPECT_EQ(dialog->LImage->Caption(), QStringLiteral("37x21"));
    EXPECT_EQ(dialog->Button1->Caption(), DuzMsg_ClearImage);
    dialog->Button1->Click();
    EXPECT_FALSE(brush_.HasGraphic());
    EXPECT_EQ(dialog->Button1->Caption(), DuzMsg_BrowseImage);

    answers_.fileAnswers = {{false, QString()}};
    dialog->Button1->Click();
    EXPECT_FALSE(brush_.HasGraphic()) << "a cancelled file dialog loads nothing";
}

// The open dialog lists every kind of picture a picture can load, metafiles among them,
// and a metafile chosen there is kept as a bitmap of its size.
TEST_F(BrushEditor, TheOpenDialogOffersMetafilesAndOneIsKeptAsABitmap)
{
    // Makes sure that the extension leads to the metafile class, without which the rest would not
    // be testing a metafile.
    ASSERT_EQ(GraphicClassForExtension(QStringLiteral("wmf")), &TMetafile::StaticClassInfo());
    QByteArray bytes = testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/huge_frame.wmf")));
    // The numbers are stored in two bytes, low byte first, so 230 followed by 0 reads as 230 and
    // 115 followed by 0 as 115.
    bytes[10] = char(230);  // right and bottom of the frame, in the file's units
    bytes[11] = 0;
    bytes[12] = char(115);
    bytes[13] = 0;
    const QString file = home_.file(QStringLiteral("frame.wmf"));
    {
        // The inner scope closes the file, so its bytes are on disk before it is loaded.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // The expected size comes from loading the same file as a picture, not from a fixed number. It
    // must be above zero, or two empty results would compare equal.
    TPicture expected;
    expected.LoadFromFile(file);
    ASSERT_GT(expected.Graphic()->Width(), 0);

    auto dialog = Open(&brush_);
    answers_.fileAnswers = {{true, file}};
    dialog->Button1->Click();
    ASSERT_EQ(answers_.asked.size(), 1u);
    // The prepared answers also record what was asked, which lets the filter of the dialog be read
    // afterwards.
    const QString filter = answers_.asked[0].file.filter;
    for (const char* mask : {"*.bmp", "*.jpg", "*.png", "*.ico", "*.emf", "*.wmf"})
        EXPECT_TRUE(filter.contains(QLatin1String(mask))) << mask << " in " << filter.toStdString();

    auto* bitmap = dynamic_cast<TBitmap*>(brush_.Image()->Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), expected.Graphic()->Width());
    EXPECT_EQ(bitmap->Height(), expected.Graphic()->Height());
}

TEST_F(BrushEditor, CancelRestoresTheBrushExactly)
{
    brush_.SetColor(0x445566);
    brush_.SetBackColor(0x778899);
    auto dialog = Open(&brush_);
    // These steps touch transparency, style, image and both colours, and the gradient is then
    // changed directly on the brush. Cancel therefore has to restore the state from before the
    // dialog and cannot just undo its own clicks.
    dialog->TBTransp->SetPosition(90);
    dialog->CBClear->Click();
    dialog->PageControl1->SetActivePage(dialog->TabHatch);
    dialog->PageControl1Change();
    dialog->HatchGallery->SelectChart(dialog->HatchGallery->GetChart(7));
    dialog->Button4->Click();
    brush_.Gradient()->SetVisible(true);
    brush_.Gradient()->SetStartColor(0x010203);
    dialog->Button3->Click();
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
    EXPECT_EQ(brush_.Color(), 0x445566);
    EXPECT_EQ(brush_.BackColor(), 0x778899);
    EXPECT_EQ(brush_.Style(), bsSolid);
    EXPECT_FALSE(brush_.HasGraphic());
    // The brush had no gradient when the dialog opened, so hiding the new one would not be enough;
    // it has to be gone.
    EXPECT_FALSE(brush_.HasGradient());
}

TEST_F(BrushEditor, TheTexturePickerAssignsOnlyOnOk)
{
    // One picture serves both passes. Cancel comes first, while it is still empty, so an
    // assignment made in spite of the cancel would show.
    TDuzPicture picture;
    const struct {
        int result;
        bool assigned;
    } cases[] = {{mrCancel, false}, {mrOk, true}};
    for (const auto& c : cases) {
        // Set up before ImageGallery is called, because that call does not return until the form
        // has a modal result.
        DriveModal([&](::TForm* form) {
            auto* dialog = dynamic_cast<TBrushDialog*>(form);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->TabSolid->TabVisible());
            EXPECT_EQ(dialog->PageControl1->ActivePage(), dialog->TabTexture);
            // Cell 1 is selected in both passes, so the result alone decides whether the picture
            // changes.
            dialog->TextureGallery->SelectChart(dialog->TextureGallery->GetChart(1));
            form->SetModalResult(c.result);
        });
        EXPECT_EQ(TBrushDialog::ImageGallery(nullptr, &picture), c.assigned);
        EXPECT_EQ(picture.Graphic() != nullptr, c.assigned);
    }
    TDuzPicture wood;
    GetInternalTexture(1, &wood);
    // Gallery cell 1 is internal texture 1, and comparing the images pixel by pixel shows that
    // this very texture was assigned.
    EXPECT_EQ(picture.Graphic()->ToImage(), wood.Graphic()->ToImage());
}

TEST_F(BrushEditor, AnEmbeddedEditorHasNoButtons)
{
    ::TForm host;
    auto* sheet = new ::TPanel(&host);
    sheet->SetParent(&host);
    host.Show();
    // The dialog is placed on the sheet but owned by the form around it, which frees it. The brush
    // is a member of the fixture and outlives both.
    TBrushDialog* dialog = TBrushDialog::AddDialog(&brush_, sheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Owner(), &host);
    EXPECT_FALSE(dialog->PanelOk->Visible());
    EXPECT_EQ(dialog->TheBrush, &brush_);
    // There is no OK to wait for, so an edit has to reach the brush at once.
    dialog->TBTransp->SetPosition(10);
    EXPECT_EQ(TDuzCanvas::ColorAlpha(brush_.Color()), 10u);
}

}  // namespace brusheditortest
