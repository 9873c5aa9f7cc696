// The shadow and the font editors headless: the size bar that widens for big shadows,
// the lightness bar, smoothing, the font's controls, transparency in bytes and Cancel.
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QFontDatabase>

namespace shadowfonteditortest {
using namespace duz;
using editortest::EditorsFixture;

// Checks the shadow editor and the font editor through their controls. A shadow reaches its editor
// as a tag set before Show; a font goes through the modal EditDuzFontEx, or through
// RefreshControls for an embedded editor. The controls write to the object at once, so the tests
// read it right after an action, or after the modal call returned. Some tests set a control and
// then call the change handler themselves.
class ShadowEditor : public EditorsFixture {
protected:
    std::unique_ptr<TDuzShadowEditor> Open(TDuzShadow* shadow)
    {
        auto editor = std::make_unique<TDuzShadowEditor>();
        // The tag is the editor's sole way to the shadow here, so it has to be in place before
        // Show.
        editor->SetTag(ObjectToTag(shadow));
        editor->Show();
        return editor;
    }
};

TEST_F(ShadowEditor, TheTrackBarsHaveTheirDesignedRangesAndSteps)
{
    // No shadow is bound and nothing is shown, because binding a shadow with a big size changes
    // the size bar's range.
    auto editor = std::make_unique<TDuzShadowEditor>();
    const struct {
        const char* name;
        ::TTrackBar* bar;
        int min, max, frequency, lineSize, pageSize;
    } cases[] = {
        {"colour", editor->TBColor, 0, 240, 20, 5, 20},
        {"transparency", editor->TBTransp, 0, 100, 5, 1, 5},
        {"size", editor->TBSize, -30, 30, 5, 1, 10},
        {"blur", editor->TBBlur, -75, 75, 10, 1, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bar->Min(), c.min) << c.name;
        EXPECT_EQ(c.bar->Max(), c.max) << c.name;
        EXPECT_EQ(c.bar->Frequency(), c.frequency) << c.name;
        EXPECT_EQ(c.bar->LineSize(), c.lineSize) << c.name;
        EXPECT_EQ(c.bar->PageSize(), c.pageSize) << c.name;
    }
}

// The direction list: a flat drop-down list of the five directions in their value order,
// "Right Bottom" chosen until a shadow is bound.
TEST_F(ShadowEditor, TheDirectionListIsAFlatDropDownOfTheFiveDirections)
{
    auto editor = std::make_unique<TDuzShadowEditor>();
    ::TComboBox* list = editor->CBDirection;
    EXPECT_TRUE(list->Flat());
    EXPECT_EQ(list->Style(), csDropDownList);
    // The order matters as much as the words: the line's index is stored as the shadow's
    // direction.
    EXPECT_EQ(list->Items()->ToStringList(),
              QStringList({"Left Top", "Left Bottom", "Right Top", "Right Bottom", "Center"}));
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_GE(list->DropDownCount(), list->Items()->Count()) << "all five lines show at once";
}

TEST_F(ShadowEditor, ABigShadowWidensTheSizeBar)
{
    // For a big shadow the range is twice its size to either side: 50 gives -100 to 100, and -40
    // gives -80 to 80, the sign playing no part. The expected tick distances, 16 and 13, are a
    // third of the size rounded down.
    const struct {
        int size;
        int min, max, frequency;
    } cases[] = {{3, -20, 20, 1}, {50, -100, 100, 16}, {-40, -80, 80, 13}};
    for (const auto& c : cases) {
        TDuzShadow shadow;
        shadow.SetHorizSize(c.size);
        auto editor = Open(&shadow);
        if (c.size == 3) {
            // The designed range stays for small shadows.
            EXPECT_GE(editor->TBSize->Max(), 3);
            EXPECT_EQ(editor->TBSize->Position(), 3);
            continue;
        }
        EXPECT_EQ(editor->TBSize->Min(), c.min) << c.size;
        EXPECT_EQ(editor->TBSize->Max(), c.max) << c.size;
        EXPECT_EQ(editor->TBSize->Frequency(), c.frequency) << c.size;
        // The position has to come out unclipped; with the designed limit of 30, a shadow of 50
        // would be shown as 30.
        EXPECT_EQ(editor->TBSize->Position(), c.size);
    }
}

TEST_F(ShadowEditor, TheControlsWriteTheShadow)
{
    TDuzShadow shadow;
    shadow.SetColor(0x0000FF);
    auto editor = Open(&shadow);
    editor->UDShadowSize->SetPosition(7);
    // The edit's change handler is called directly after the up-down was set. It writes the shadow
    // and also moves the bar, which shows the same value.
    editor->Edit1Change();
    EXPECT_EQ(shadow.HorizSize(), 7);
    EXPECT_EQ(editor->TBSize->Position(), 7);
    editor->UDShaVert->SetPosition(5);
    editor->EVertSizeChange();
    EXPECT_EQ(shadow.VertSize(), 5);
    editor->TBTransp->SetPosition(30);
    EXPECT_EQ(shadow.Transparency(), 30);
    editor->CBDirection->SelectByUser(2);
    EXPECT_EQ(int(shadow.Direction()), 2);
    editor->CBVisible->Click();
    // Compared with the box and not with a fixed value, so the test does not depend on whether a
    // new shadow is visible.
    EXPECT_EQ(shadow.Visible(), editor->CBVisible->Checked());
}

// The bar is the luminance of the HLS conversion: white at the top; at 0 the conversion's
// rounding leaves this hue (24) a green of 2.
TEST_F(ShadowEditor, TheLightnessBarRunsTheConversionsLuminance)
{
    TDuzShadow shadow;
    // Red is 192, green 128 and blue 32, as the low byte is red. On a scale of 240 the hue is (128
    // - 32) / (192 - 32) * 40 = 24.
    shadow.SetColor(0x2080C0);
    auto editor = Open(&shadow);
    editor->TBColor->SetPosition(240);
    EXPECT_EQ(shadow.Color() & 0xFFFFFF, 0xFFFFFF);
    // White, shown just before, has no hue. That the result is still the one for hue 24 means the
    // editor keeps the hue of the bound colour instead of taking it from the colour last written.
    editor->TBColor->SetPosition(0);
    EXPECT_EQ(shadow.Color() & 0xFFFFFF, RGBColor(0, 2, 0));
}

TEST_F(ShadowEditor, WithoutSmoothingBlurAndClipAreDisabled)
{
    TDuzShadow shadow;
    // Switched off before Open, so the first two checks see the state made by binding and the
    // later ones the state made by the click.
    shadow.SetSmooth(false);
    auto editor = Open(&shadow);
    EXPECT_FALSE(editor->TBBlur->Enabled());
    EXPECT_FALSE(editor->CBClip->Enabled());
    // The click has to do both: store the new value in the shadow and enable the blur bar and the
    // clip box, which have no effect on an unsmoothed shadow.
    editor->CBSmooth->Click();
    EXPECT_TRUE(shadow.Smooth());
    EXPECT_TRUE(editor->TBBlur->Enabled());
    EXPECT_TRUE(editor->CBClip->Enabled());
    editor->TBBlur->SetPosition(4);
    EXPECT_EQ(shadow.SmoothBlur(), 4);
    EXPECT_EQ(editor->LBlur->Caption(), QStringLiteral("4"));
    editor->CBClip->Click();
    EXPECT_EQ(shadow.Clip(), editor->CBClip->Checked());
}

// Runs the font editor as a modal dialog. Edit returns true when it was accepted and false when it
// was cancelled, and the font can be checked after that.
class FontEditor : public EditorsFixture {
protected:
    // The modal editor; `drive` acts on it while it shows.
    bool Edit(TDuzFont* font, std::function<void(TDuzFontEditor*)> drive)
    {
        // Set up before EditDuzFontEx, which does not return until the dialog closes; so drive has
        // to end with a modal result or a button. Capturing by reference is fine because the
        // callback runs inside this call.
        DriveModal([&](::TForm* form) {
            auto* editor = dynamic_cast<TDuzFontEditor*>(form);
            ASSERT_NE(editor, nullptr);
            drive(editor);
        });
        return EditDuzFontEx(nullptr, font);
    }
};

TEST_F(FontEditor, TheControlsShowAndWriteTheFont)
{
    TDuzFont font;
    font.SetSize(12);
    // The style is a set. It starts with italic; the clicks below add bold and take italic away,
    // which leaves bold alone.
    font.SetStyle(FontStyle(duz::fsItalic));
    EXPECT_TRUE(Edit(&font, [](TDuzFontEditor* e) {
        EXPECT_EQ(e->TBSize->Position(), 12);
        EXPECT_EQ(e->LSize->Caption(), QStringLiteral("12"));
        EXPECT_TRUE(e->CBItalic->Checked());
        EXPECT_FALSE(e->CBBold->Checked());
        e->TBSize->SetPosition(18);
        e->CBBold->Click();
        e->CBItalic->Click();
        e->UDInter->SetPosition(3);
        // The up-down was set from code, so the edit's handler is run by hand to carry the 3 to
        // the font.
        e->EInterChange();
        e->CBQuality->SelectByUser(2);
        e->SetModalResult(mrOk);
    }));
    EXPECT_EQ(font.Size(), 18);
    EXPECT_EQ(font.Style(), FontStyle(duz::fsBold));
    EXPECT_EQ(font.InterCharSize(), 3);
    EXPECT_EQ(int(font.Quality()), 2);
}

// The buttons' panel is hidden outside modal use, and only modal use makes room for it:
// the pages keep their height either way.
TEST_F(FontEditor, OnlyModalUseMakesRoomForTheButtons)
{
    int embedded = 0;
    {
        // An editor that is not modal gives the height to compare with. It lives in a block of its
        // own, so it is gone before the modal one is made.
        TDuzFontEditor editor(nullptr);
        embedded = editor.ClientHeight();
    }
    TDuzFont font;
    Edit(&font, [embedded](TDuzFontEditor* e) {
        EXPECT_TRUE(e->PanelButtons->Visible());
        // With pages of 300 and a button panel of 40, the modal form must be 340 high and the
        // pages still 300. Hiding or showing the panel alone would take the room from the pages.
        EXPECT_EQ(e->ClientHeight(), embedded + e->PanelButtons->Height());
        EXPECT_EQ(e->PageControl1->Height(), embedded);
        e->SetModalResult(mrOk);
    });
}

TEST_F(FontEditor, AnUnknownFaceIsAddedToTheNames)
{
    TDuzFont font;
    font.SetName(QStringLiteral("No Such Face Anywhere"));
    Edit(&font, [](TDuzFontEditor* e) {
        // An index of -1 would mean that the font's face is missing from the list and the combo
        // shows no choice, although the font has a name.
        const int index = e->CBName->ItemIndex();
        ASSERT_GE(index, 0);
        EXPECT_EQ(e->CBName->Items()->Strings(index), QStringLiteral("No Such Face Anywhere"));
        e->SetModalResult(mrOk);
    });
}

// The names are the screen's faces and what the font-name hook adds: without the hook (and
// without the private digit faces it stands for) those faces are not offered.
TEST_F(FontEditor, TheNamesAreTheScreensFacesAndWhatTheHookAdds)
{
    // Makes a new editor for each question, so that its names reflect the hook as it is now and
    // not as it was for an earlier editor.
    const auto offered = [](const QString& face) {
        TDuzFontEditor editor(nullptr);
        TDuzFont font;
        editor.RefreshControls(&font);
        return editor.CBName->Items()->IndexOf(face) >= 0;
    };
    // Starts without custom fonts, whatever ran before.
    RemoveCustomFonts();
    const QString digits = QStringLiteral("DS-Digital");
    // Where the digit face is installed on the machine it is one of the screen's faces and rightly
    // offered, so its absence can be checked only elsewhere.
    if (!QFontDatabase::families().contains(digits))
        EXPECT_FALSE(offered(digits));
    DuzAddFontNames = [](QStringList& names) { names << QStringLiteral("Hook Face"); };
    EXPECT_TRUE(offered(QStringLiteral("Hook Face")));
    AddCustomFonts();
    EXPECT_TRUE(offered(digits));
}

TEST_F(FontEditor, TransparencyFiftyIsAlphaByteHundredTwentyEight)
{
    TDuzFont font;
    font.SetColor(0x204060);
    Edit(&font, [](TDuzFontEditor* e) {
        // 50 percent of 255 is 127.5, stored as 128. Back again, 128 * 100 / 255 is 50.2 and shows
        // as 50, which the second Edit checks: opening and accepting must not make the value
        // drift.
        e->TBTransp->SetPosition(50);
        e->SetModalResult(mrOk);
    });
    EXPECT_EQ(TDuzCanvas::ColorAlpha(font.Color()), 128u);
    EXPECT_EQ(font.Color() & 0xFFFFFF, 0x204060);
    Edit(&font, [](TDuzFontEditor* e) {
        EXPECT_EQ(e->TBTransp->Position(), 50);
        e->SetModalResult(mrOk);
    });
}

TEST_F(FontEditor, CancelRestoresTheFont)
{
    TDuzFont font;
    font.SetSize(9);
    font.SetColor(0x102030);
    EXPECT_FALSE(Edit(&font, [](TDuzFontEditor* e) {
        e->TBSize->SetPosition(30);
        e->CBStrike->Click();
        e->TBTransp->SetPosition(80);
        // The cancel button. All three changes had already reached the font, so size, style and
        // colour, with the transparency inside the colour, have to be put back.
        e->Button2->Click();
    }));
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.Style(), 0u);
    EXPECT_EQ(font.Color(), 0x102030);
}

TEST_F(FontEditor, EmbeddedItHasNoCancelAndChangesStay)
{
    ::TForm host;
    auto* sheet = new ::TPanel(&host);
    sheet->SetParent(&host);
    host.Show();
    // The editor comes without a font; RefreshControls binds one. With the button panel hidden
    // there is no Cancel, so what the bar writes is final.
    TDuzFontEditor* editor = InsertDuzFontEditor(sheet);
    TDuzFont font;
    editor->RefreshControls(&font);
    EXPECT_FALSE(editor->PanelButtons->Visible());
    editor->TBSize->SetPosition(21);
    EXPECT_EQ(font.Size(), 21);
}

TEST_F(FontEditor, ThePicturePageHasNoStyleAndNoPosition)
{
    TDuzFont font;
    Edit(&font, [](TDuzFontEditor* e) {
        e->PageControl1->SetActivePage(e->TabPicture);
        // Called by hand after the page was set. The editor for the page must exist after the
        // handler has run, and the parts that make no sense for a font's picture must be hidden.
        e->PageControl1Change();
        ASSERT_NE(e->FPicEditor, nullptr);
        EXPECT_FALSE(e->FPicEditor->RGBitmap->Visible());
        EXPECT_FALSE(e->FPicEditor->GBPosition->Visible());
        e->PageControl1->SetActivePage(e->TabShadow);
        e->PageControl1Change();
        ASSERT_NE(e->FShadowEditor, nullptr);
        // The same shadow object, not a copy, so changes on this page go directly to the font
        // being edited.
        EXPECT_EQ(e->FShadowEditor->Shadow, e->TheFont->Shadow());
        e->SetModalResult(mrOk);
    });
}

}  // namespace shadowfonteditortest
