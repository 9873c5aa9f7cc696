// The symbol buttons and the flat combo box: where the swatch lies, what a colour button
// shows and edits bound or unbound, when its click fires, and the combo's defaults.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/EditorButtons.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"

#include <QImage>
#include <QLocale>
#include <QWidget>

namespace editorbuttonstest {
using namespace duz;
using editortest::EditorsFixture;

class EditorButtons : public EditorsFixture {
protected:
    // Takes button coordinates and turns them into glyph coordinates, because the image covers the
    // symbol rectangle alone. With the rectangle starting at (9, 7), the button's (37, 13) is
    // pixel (28, 6) of the image. Without a glyph the result is 0, a fully transparent black.
    static QRgb PixelAt(const TButtonColor& b, int x, int y)
    {
        const auto image = b.GlyphImage();
        if (!image)
            return 0;
        const duz::TRect r = b.SymbolRectangle();
        return image->pixel(x - r.Left, y - r.Top);
    }
    // Looks for a single pixel that is not fully transparent. An empty image counts as no swatch,
    // just like a missing one, so the tests do not depend on which of the two the button uses.
    static bool HasSwatch(const TButtonColor& b)
    {
        const auto image = b.GlyphImage();
        if (!image)
            return false;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                if (qAlpha(image->pixel(x, y)) != 0)
                    return true;
        return false;
    }
};

TEST_F(EditorButtons, SymbolRectangleFollowsSizeCaptionAndSymbolWidth)
{
    // The rectangles exclude their right and bottom edges. In all rows the vertical place follows
    // from a quarter of the height, rounded down: for 25 that is 6, giving top 6 + 1 = 7 and
    // bottom 25 - 6 = 19; for 33 it is 8, giving 9 and 25. With a caption the left edge is the
    // width less 19, so 75 gives 56 and 90 gives 71.
    const struct {
        int width, height;
        const char* caption;
        int symbolWidth;
        duz::TRect expected;
    } cases[] = {
        {75, 25, "", 0, {9, 7, 66, 19}},              // across the button
        {75, 25, "&Color...", 0, {56, 7, 69, 19}},    // 19 wide beside the caption
        {100, 25, "", 30, {70, 7, 94, 19}},           // a width of its own
        {20, 25, "", 0, {4, 7, 16, 19}},              // the margin is at least 4
        {90, 33, "&Color...", 0, {71, 9, 84, 25}},    // a quarter of the height
    };
    for (const auto& c : cases) {
        // A new button for each row, so that no caption or symbol width is carried over from the
        // row before.
        TButtonColor b;
        b.SetBounds(0, 0, c.width, c.height);
        b.SetCaption(QString::fromLatin1(c.caption));
        b.SetSymbolWidth(c.symbolWidth);
        const duz::TRect r = b.SymbolRectangle();
        EXPECT_EQ(r.Left, c.expected.Left) << c.width << " " << c.caption;
        EXPECT_EQ(r.Top, c.expected.Top) << c.width << " " << c.caption;
        EXPECT_EQ(r.Right, c.expected.Right) << c.width << " " << c.caption;
        EXPECT_EQ(r.Bottom, c.expected.Bottom) << c.width << " " << c.caption;
    }
}

TEST_F(EditorButtons, DefaultsOfTheButtons)
{
    TButtonColor b;
    EXPECT_EQ(b.Width(), 75);
    EXPECT_EQ(b.Height(), 25);
    EXPECT_TRUE(b.SymbolVisible());
    EXPECT_EQ(b.SymbolWidth(), 0);
    EXPECT_TRUE(b.FullOpen);
    // No colour at first, so a new button shows no swatch until one is set or linked.
    EXPECT_EQ(b.SymbolColor(), clNone);
}

TEST_F(EditorButtons, UnboundButtonKeepsAndShowsItsOwnColour)
{
    TButtonColor b;
    b.SetSymbolColor(clRed);
    EXPECT_EQ(b.SymbolColor(), clRed);
    ASSERT_TRUE(b.GlyphImage());
    // The glyph has exactly the size of the symbol rectangle for a button of 75 by 25 without a
    // caption: 66 - 9 = 57 wide and 19 - 7 = 12 high.
    EXPECT_EQ(b.GlyphImage()->width(), 57);
    EXPECT_EQ(b.GlyphImage()->height(), 12);
    // The centre of the rectangle, (9 + 66) / 2 = 37 and (7 + 19) / 2 = 13. The mask drops the
    // alpha byte of the QRgb value, leaving red, green and blue.
    EXPECT_EQ(PixelAt(b, 37, 13) & 0xFFFFFF, 0xFF0000u) << "the swatch is red (RGB)";
    EXPECT_EQ(PixelAt(b, 9, 7) & 0xFFFFFF, 0u) << "outlined in black";

    // A click edits the button's own colour and then runs OnClick.
    int clicks = 0;
    b.OnClick = [&clicks](::TObject*) { ++clicks; };
    // The scripted answer must be waiting before the click, since Click opens the colour dialog
    // and takes its result at once.
    answers_.colorAnswers.push_back({true, clBlue});
    b.Click();
    EXPECT_EQ(b.SymbolColor(), clBlue);
    EXPECT_EQ(clicks, 1);
}

// On the screen the swatch lies where the symbol rectangle says, over the button face: at
// the right of a caption, not in front of it.
class EditorButtonsOnScreen : public editortest::PeersFixture {};

TEST_F(EditorButtonsOnScreen, TheSwatchShowsAtTheSymbolRectangle)
{
    ::TForm form;
    form.SetBounds(0, 0, 200, 100);
    auto* b = new TButtonColor(&form);
    b->SetParent(&form);
    b->SetBounds(10, 10, 110, 25);
    b->SetCaption(QStringLiteral("&Color..."));
    b->SetSymbolColor(clRed);
    form.Show();
    QWidget* widget = WidgetOf(b);
    ASSERT_TRUE(widget);
    const QImage face = widget->grab().toImage();
    // From the width of 110: left is 110 - 19 = 91, right is 110 - 6 = 104. The centre tested next
    // is therefore (97, 13).
    const duz::TRect r = b->SymbolRectangle();  // (91, 7, 104, 19)
    EXPECT_EQ(face.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) & 0xFFFFFF, 0xFF0000u);
    int redLeftOfTheSwatch = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = 0; x < r.Left - 1; ++x)
            if ((face.pixel(x, y) & 0xFFFFFF) == 0xFF0000u)
                ++redLeftOfTheSwatch;
    EXPECT_EQ(redLeftOfTheSwatch, 0) << "no swatch beside the caption's start";
}

TEST_F(EditorButtons, NoSwatchForNoColourOrHiddenSymbol)
{
    TButtonColor none;
    none.SetSymbolColor(clRed);
    // Red is set first, so the test also shows that going back to clNone removes a swatch that was
    // there.
    none.SetSymbolColor(clNone);
    EXPECT_FALSE(HasSwatch(none)) << "clNone shows no swatch";

    TButtonColor hidden;
    hidden.SetSymbolColor(clRed);
    // Proves that the swatch was there, so its absence below can be put down to SetSymbolVisible.
    ASSERT_TRUE(HasSwatch(hidden));
    hidden.SetSymbolVisible(false);
    EXPECT_FALSE(HasSwatch(hidden));

    TButtonColor disabled;
    disabled.SetSymbolColor(clRed);
    disabled.SetEnabled(false);
    EXPECT_FALSE(HasSwatch(disabled));
}

// Follows a binding through its life: the button reads the linked object's colour, a click writes
// the chosen one back to the object, and unlinking leaves the button with a colour of its own. The
// pen is declared before the button and so outlives it.
TEST_F(EditorButtons, BoundButtonShowsAndEditsTheObjectsColour)
{
    TDuzPen pen;
    pen.SetColor(clGreen);
    TButtonColor b;
    b.LinkProperty(&pen, QStringLiteral("Color"));
    EXPECT_EQ(b.SymbolColor(), clGreen);

    answers_.colorAnswers.push_back({true, clYellow});
    b.Click();
    EXPECT_EQ(pen.Color(), clYellow);
    EXPECT_EQ(b.SymbolColor(), clYellow);

    // A name the object does not publish leaves the button unbound, without an error.
    TButtonColor unknown;
    EXPECT_NO_THROW(unknown.LinkProperty(&pen, QStringLiteral("NoSuchColour")));
    // An empty PropName marks the button as unbound. The colour set next must then stay in the
    // button and leave the pen yellow.
    EXPECT_TRUE(unknown.PropName().isEmpty());
    unknown.SetSymbolColor(clMaroon);
    EXPECT_EQ(pen.Color(), clYellow);
    EXPECT_EQ(unknown.SymbolColor(), clMaroon);

    // Unlinked again, the button keeps the colour it last showed.
    b.LinkProperty(nullptr, QString());
    EXPECT_EQ(b.SymbolColor(), clYellow);
    EXPECT_TRUE(HasSwatch(b));
}

TEST_F(EditorButtons, ClickFiresOnlyWhenAnotherColourIsChosen)
{
    const struct {
        const char* what;
        Dialogs::ColorAnswer answer;
        int clicks;
        TColor colour;
    } cases[] = {
        {"same colour", {true, clRed}, 0, clRed},
        {"cancelled", {false, clBlue}, 0, clRed},
        {"other colour", {true, clBlue}, 1, clBlue},
    };
    for (const auto& c : cases) {
        TButtonColor b;
        b.SetSymbolColor(clRed);
        int clicks = 0;
        b.OnClick = [&clicks](::TObject*) { ++clicks; };
        answers_.colorAnswers.push_back(c.answer);
        b.Click();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(b.SymbolColor(), c.colour) << c.what;
    }
}

TEST_F(EditorButtons, CustomColoursOfOneDialogAppearInTheNext)
{
    TButtonColor b;
    b.SetSymbolColor(clRed);
    // The third value is the list of custom colours the dialog is left with. It is separate from
    // the chosen colour, so the two values differ here to tell them apart.
    answers_.colorAnswers.push_back({true, TColor(0x123456), std::vector<TColor>{TColor(0x654321)}});
    b.Click();
    // The second dialog is cancelled, which does not matter: its request is recorded when it
    // opens, and that request must already hold the custom colour of the first.
    answers_.colorAnswers.push_back({false, 0});
    b.Click();
    ASSERT_GE(answers_.asked.size(), 2u);
    EXPECT_EQ(answers_.asked.back().color.customColors, std::vector<TColor>{TColor(0x654321)});
}

// An automatic colour shows black and any colour chosen for it is a change, white too.
TEST_F(EditorButtons, TheAutomaticColourShowsBlackAndTakesWhite)
{
    TDuzPen pen;
    pen.SetColor(clDuzColor);
    TButtonColor b;
    b.LinkProperty(&pen, QStringLiteral("Color"));
    int clicks = 0;
    b.OnClick = [&clicks](::TObject*) { ++clicks; };
    answers_.colorAnswers.push_back({true, clWhite});
    b.Click();
    // The request must hold the automatic value itself, not the black it is shown as.
    EXPECT_EQ(answers_.asked.back().color.color, clDuzColor) << "the dialog starts from the colour as it is";
    EXPECT_EQ(pen.Color(), clWhite);
    EXPECT_EQ(clicks, 1);

    TButtonColor automatic;
    automatic.SetSymbolColor(clDuzColor);
    const duz::TRect r = automatic.SymbolRectangle();
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(PixelAt(automatic, x, y) & 0xFFFFFF, 0u) << "black inside the outline";
}

TEST_F(EditorButtons, FlatComboDefaultsAndDropDownWidth)
{
    TComboFlat combo;
    EXPECT_EQ(combo.Height(), 21);
    EXPECT_EQ(combo.ItemHeight(), 13);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Style(), csDropDownList);
    EXPECT_TRUE(combo.CurrentItem().isEmpty());
    EXPECT_EQ(combo.SelectedObject(), nullptr);

    EXPECT_EQ(combo.Add(QStringLiteral("First")), 0);
    TDuzPen pen;
    combo.AddItem(QStringLiteral("Second"), &pen);
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.CurrentItem(), QStringLiteral("Second"));
    // The object comes back by identity: the combo returns the very pointer given to AddItem, with
    // the item it was added to.
    EXPECT_EQ(combo.SelectedObject(), &pen);

    combo.SetWidth(120);
    EXPECT_EQ(combo.DropDownWidth(), 120) << "the list is as wide as the control until set";
    EXPECT_FALSE(combo.DropDownWidthStored());
    combo.SetDropDownWidth(200);
    EXPECT_EQ(combo.DropDownWidth(), 200);
    EXPECT_TRUE(combo.DropDownWidthStored());
    // The width counts as stored only while it differs from the control's own. 200 against 120 is
    // stored; setting it back to 120 makes it the default again.
    combo.SetDropDownWidth(120);
    EXPECT_FALSE(combo.DropDownWidthStored());
}

TEST_F(EditorButtons, FlatComboTakesTheDefaultFontUnderJapanese)
{
    const QLocale saved;
    // Puts back the former locale and calls DuzDefaultFont afterwards, in the same order as the
    // test does. As a destructor it also runs when the test ends early, so the Japanese setting
    // does not reach later tests.
    struct Restore {
        QLocale locale;
        ~Restore()
        {
            QLocale::setDefault(locale);
            DuzDefaultFont();
        }
    } restore{saved};
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Must follow the change of locale and come before the combo is made, so that the font is
    // settled for the new language when the combo takes it.
    DuzDefaultFont();
    TComboFlat japanese;
    EXPECT_EQ(japanese.Font().Name, GetDefaultFontName());
    EXPECT_EQ(japanese.Font().Size, GetDefaultFontSize());

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DuzDefaultFont();
    // A new combo is made after the switch to English, and a plain toolkit combo beside it
    // supplies the expected font, whatever that is on the platform.
    TComboFlat english;
    ::TComboBox plain;
    EXPECT_EQ(english.Font().Name, plain.Font().Name) << "other languages keep the toolkit's font";
    EXPECT_EQ(english.Font().Size, plain.Font().Size);
}

}  // namespace editorbuttonstest
