// HTML-subset chart texts, measured and drawn with the bundled font.
#include "chart/canvas/DuzHtml.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace html_text_test {
using namespace duz;

using charttest::RenderFixture;

namespace {
// The picture of a plain text drawn at (5, 5) with the canvas's current font.
QImage plain(const QString& text, TFontStyles style = 0)
{
    RenderFixture f(160, 40);
    f->Font()->SetStyle(style);
    f->TextOut(5, 5, text);
    return f.Image().copy();
}

QImage html(const QString& text)
{
    RenderFixture f(160, 40);
    HtmlTextOut(&f.Canvas(), 5, 5, text);
    return f.Image().copy();
}
}  // namespace

TEST(HtmlText, EntitiesAreReplacedOnceInOrder)
{
    EXPECT_EQ(html(QStringLiteral("a&lt;b")), plain(QStringLiteral("a<b")));
    EXPECT_EQ(html(QStringLiteral("&amp;lt;")), plain(QStringLiteral("&lt;")));
    EXPECT_EQ(html(QStringLiteral("&quot;x&gt;")), plain(QStringLiteral("\"x>")));
}

TEST(HtmlText, MeasuringLinesAndStyles)
{
    RenderFixture f(160, 80);
    const int fh = f->FontHeight();
    EXPECT_EQ(HtmlTextExtent(&f.Canvas(), QStringLiteral("a<BR>b")).Height, 2 * fh + 2);

    const int boldX = [&] {
        f->Font()->SetStyle(FontStyle(fsBold));
        const int w = f->TextWidth(QStringLiteral("x"));
        f->Font()->SetStyle(0);
        return w;
    }();
    const int plainY = f->TextWidth(QStringLiteral("y"));
    // "</>" closes the last opened style.
    EXPECT_EQ(HtmlTextExtent(&f.Canvas(), QStringLiteral("<B>x</>y")).Width, boldX + plainY);
    EXPECT_EQ(f->Font()->Style(), 0u);
}

TEST(HtmlText, FontTagsChangeAndRestoreTheFont)
{
    RenderFixture f(160, 40);
    f->Font()->SetSize(10);
    f->Font()->SetStyle(FontStyle(fsBold) | FontStyle(fsItalic));
    HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT SIZE=+2>x</>"));
    EXPECT_EQ(f->Font()->Size(), 10);
    HtmlTextExtent(&f.Canvas(), QStringLiteral("<BIG>x</BIG>"));
    EXPECT_EQ(f->Font()->Style(), FontStyle(fsBold) | FontStyle(fsItalic));
    EXPECT_EQ(f->Font()->Size(), 10);
    HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT SIZE=\"12\" COLOR=\"LIME\">x"));
    EXPECT_EQ(f->Font()->Size(), 12);
    EXPECT_EQ(f->Font()->Color(), 0x00FF00);
    HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT COLOR=#FF0000 NAME=Courier New WEIGHT=BOLD, ITALIC>x"));
    EXPECT_EQ(f->Font()->Color(), 0x0000FF);
    EXPECT_EQ(f->Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(f->Font()->Style(), FontStyle(fsBold) | FontStyle(fsItalic));
}

// Only a sign written first changes the size; the weight's words are read as written.
TEST(HtmlText, FontFieldsAreReadAsWritten)
{
    RenderFixture f(160, 40);
    const struct {
        const char* text;
        int size;
    } sizes[] = {{"<FONT SIZE=+2>x", 12}, {"<FONT SIZE=-2>x", 8}, {"<FONT SIZE=\"+2\">x", 2}, {"<FONT SIZE='+3'>x", 3}};
    for (const auto& c : sizes) {
        f->Font()->SetSize(10);
        HtmlTextExtent(&f.Canvas(), QString::fromLatin1(c.text));
        EXPECT_EQ(f->Font()->Size(), c.size) << c.text;
    }
    f->Font()->SetStyle(0);
    HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT WEIGHT=bold, strike>x"));
    EXPECT_EQ(f->Font()->Style(), FontStyle(fsBold) | FontStyle(fsStrikeOut));
    try {
        HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT WEIGHT=\"BOLD\">x"));
        ADD_FAILURE() << "a quoted weight is no weight word";
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown field in FONT WEIGHT=\"BOLD\""));
    }
}

TEST(HtmlText, UnknownFontFieldsAreErrors)
{
    RenderFixture f(160, 40);
    EXPECT_THROW(HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT FACE=x>y")), EDuzError);
    EXPECT_THROW(HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT WEIGHT=HEAVY>y")), EDuzError);
    EXPECT_THROW(HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT COLOR=#GG0000>y")), EConvertErrorObj);
    EXPECT_EQ(HtmlStateDepth(), 0);
    // The fields before the wrong one are applied.
    f->Font()->SetSize(10);
    EXPECT_THROW(HtmlTextExtent(&f.Canvas(), QStringLiteral("<FONT SIZE=20 FACE=x>y")), EDuzError);
    EXPECT_EQ(f->Font()->Size(), 20);
}

// A text from a file may nest thousands of tags, laid out again at every repaint: beyond
// what one layout may take (tokens, and fonts the toolkit must make) the rest is left out.
TEST(HtmlText, TextsNestedThousandsDeepAreLaidOutOnlyInPart)
{
    RenderFixture f(160, 40);
    const struct {
        const char* open;
        const char* close;
    } cases[] = {{"<B>a", "</B>"}, {"<B>a", "</>"}, {"<BIG>a", "</BIG>"}, {"<FONT SIZE=+1>a", "</FONT>"}};
    for (const auto& c : cases) {
        const auto nested = [&](int Depth) {
            f->Font()->SetSize(8);
            const TSize size = HtmlTextExtent(&f.Canvas(), QString::fromLatin1(c.open).repeated(Depth) +
                                                               QString::fromLatin1(c.close).repeated(Depth));
            return std::pair(size.Width, size.Height);
        };
        EXPECT_LT(nested(2).first, nested(4).first) << c.open;
        EXPECT_EQ(nested(8000), nested(16000)) << c.open;
        EXPECT_EQ(HtmlStateDepth(), 0);
    }
}

TEST(HtmlText, OpenTagsDoNotPileUpAcrossTexts)
{
    RenderFixture f(160, 40);
    for (int i = 0; i < 50; ++i)
        HtmlTextExtent(&f.Canvas(), QStringLiteral("<B><I><FONT SIZE=9>x"));
    EXPECT_EQ(HtmlStateDepth(), 0);
}

// A named closing tag removes its own style and leaves the open tags as they are; "</>"
// takes the last open tag off and closes its style.
TEST(HtmlText, OnlyTheEmptyClosingTagTakesAnOpenTagOff)
{
    const TFontStyles bold = FontStyle(fsBold), italic = FontStyle(fsItalic);
    const struct {
        const char* text;
        TFontStyles style;  // the canvas font's style after the text
    } cases[] = {
        {"<B>a</B>b", 0},
        {"<B>a</STRONG>b", 0},
        {"<B>a</B>b</>c", 0},
        {"<B>a<I>b</I>c</>d", bold},  // "</>" closes the italic still open, not the bold
        {"<B>a<I>b</I>c</></>d", 0},
        {"<I>a<B>b</I>c</>d", 0},
        {"<U>a</U><B>b</></>c", 0},
        {"<U>a<B>b</></>c", 0},
        {"<B><I><U>x</U></>y", bold | italic},  // "</>" takes the <U> still open
        {"<I><B>x</B>y", italic},
    };
    RenderFixture f(160, 40);
    for (const auto& c : cases) {
        f->Font()->SetStyle(0);
        HtmlTextExtent(&f.Canvas(), QString::fromLatin1(c.text));
        EXPECT_EQ(f->Font()->Style(), c.style) << c.text;
        EXPECT_EQ(HtmlStateDepth(), 0) << c.text;
    }
}

TEST(HtmlText, ColourNames)
{
    struct Case {
        const char* value;
        TColor colour;
    } cases[] = {
        {"RED", 0x0000FF},  {"\"blue\"", 0xFF0000}, {"#00FF00", 0x00FF00}, {"clTeal", 0x808000},
        {"255", 0x0000FF},  {"nonsense", 0},        {" white ", 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlToColor(QString::fromLatin1(c.value)), c.colour) << c.value;
}

TEST(HtmlText, FieldsOfATagBody)
{
    const QString body = QStringLiteral("NAME=COURIER NEW SIZE=12 COLOR=\"RED\"");
    EXPECT_EQ(HtmlNumFields(body), 3);
    QString name, value;
    HtmlField(body, 1, name, value);
    EXPECT_EQ(name, QStringLiteral("NAME"));
    EXPECT_EQ(value, QStringLiteral("COURIER NEW"));
    HtmlField(body, 3, name, value);
    EXPECT_EQ(name, QStringLiteral("COLOR"));
    EXPECT_EQ(value, QStringLiteral("\"RED\""));
    EXPECT_EQ(HTMLStrToInt(QStringLiteral(" '40' "), 0), 40);
    EXPECT_EQ(HTMLStrToInt(QStringLiteral("x"), 7), 7);
    EXPECT_DOUBLE_EQ(HTMLStrToFloat(QStringLiteral("\"1.5\"")), 1.5);
}

TEST(HtmlText, MissingPicturesShowABoxWithACross)
{
    RenderFixture f(100, 100);
    HtmlTextOut(&f.Canvas(), 10, 10, QStringLiteral("<IMG SRC=\"chart.png\">"));
    EXPECT_EQ(f.Pixel(10, 10), clRed);
    EXPECT_EQ(f.Pixel(49, 49), clRed);  // the box is 40 × 40
    EXPECT_EQ(f.Pixel(29, 29), clRed);  // on the diagonal
    EXPECT_EQ(f.Pixel(40, 20), clWhite);
    EXPECT_EQ(f.Pixel(51, 20), clWhite);
}

TEST(HtmlText, CentredAlignmentCentresTheMeasuredWidth)
{
    RenderFixture f(160, 40);
    f->SetTextAlign(6);
    HtmlTextOut(&f.Canvas(), 80, 5, QStringLiteral("<B>abc</B>"));
    EXPECT_EQ(f->TextAlign(), 6);
    int left = 160, right = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x)
            if (f.Pixel(x, y) != clWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right) / 2.0, 80, 2);
}

// A zoomed canvas font is measured and drawn at the same size, and left as it was.
TEST(HtmlText, CentredTextKeepsAZoomedFont)
{
    for (const int align : {2, 6}) {
        RenderFixture f(160, 40);
        f->FontZoom = 200;
        TDuzFont font;
        font.SetSize(10);
        f->AssignFont(&font);
        ASSERT_EQ(f->Font()->Size(), 20);
        f->SetTextAlign(align);
        HtmlTextOut(&f.Canvas(), 80, 5, QStringLiteral("<B>abc</B>"));
        EXPECT_EQ(f->Font()->Size(), 20) << align;
        EXPECT_EQ(f->Font()->Style(), 0u) << align;
    }
}

TEST(HtmlText, LineBreaksMoveDown)
{
    RenderFixture f(160, 60);
    HtmlTextOut(&f.Canvas(), 5, 5, QStringLiteral("A<BR>A"));
    const int fh = f->FontHeight();
    // The second line starts one font height lower.
    QImage line1 = f.Image().copy(0, 5, 40, fh);
    QImage line2 = f.Image().copy(0, 5 + fh, 40, fh);
    EXPECT_EQ(line1, line2);
}

}  // namespace html_text_test
