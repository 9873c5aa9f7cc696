// The print preview panel (paper and image rectangles, hit test, drags, printing) and the
// print preview dialog driven headless.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamText.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartPreview.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/shell/DuzPreviewPanel.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/support/RecordingPrinter.h"
#include "chart/engine/Chart.h"
#include "chart/support/CountingChart.h"
#include "chart/engine/Draw3D.h"
#include "chart/series/BarSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"
#include "support/Pictures.h"
#include "platform/ui/qt/QtPrintDevice.h"

#include <QBuffer>
#include <QFile>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace previewtest {
using namespace duz;
using editortest::EditorsFixture;

// An A4 page at 300 dpi that turns with its orientation, among two printers.
class A4Printer : public charttest::RecordingPrinter {
public:
    // The base gets the portrait size, 210 x 297 mm in dots at 300 dpi. PageWidth and PageHeight
    // below swap the sides in landscape, so the page measured always follows the orientation last
    // set.
    A4Printer() : RecordingPrinter(2480, 3508) {}
    int PageWidth() const override { return orientation == poPortrait ? 2480 : 3508; }
    int PageHeight() const override { return orientation == poPortrait ? 3508 : 2480; }
    QStringList Printers() const override { return names; }
    // Clearing names is how a test plays a machine without printers: the index turns to -1
    // whatever current holds.
    int PrinterIndex() const override { return names.isEmpty() ? -1 : current; }
    void SetPrinterIndex(int Index) override { current = Index; }

    QStringList names{QStringLiteral("Office"), QStringLiteral("Lab")};
    int current = 0;
};

// Installs an A4Printer as the process-wide printer and offers a preview panel of 500 x 400 that
// needs no window on screen. Tests either call Layout and read the rectangles, or paint or print
// the preview and look at the pixels and at the printer's log.
class Preview : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        auto p = std::make_unique<A4Printer>();
        // The plain pointer is taken before ownership moves to the process-wide printer, so tests
        // can change the printer and read its log.
        printer_ = p.get();
        SetDuzPrinter(std::move(p));
        preview_.SetBounds(0, 0, 500, 400);
    }
    // The test printer is taken out before the base fixture ends, so later tests neither measure
    // nor print on it.
    void TearDown() override
    {
        SetDuzPrinter(nullptr);
        EditorsFixture::TearDown();
    }
    // A panel of one colour with fixed margins.
    std::unique_ptr<TDraw3D> Block(TColor Color, duz::TRect Margins)
    {
        auto panel = std::make_unique<TDraw3D>();
        panel->SetBounds(0, 0, 200, 150);
        panel->SetColor(Color);
        // Without a bevel the panel's colour reaches its edges, which the pixel checks depend on.
        panel->SetBevelOuter(duz::bvNone);
        // Proportional printing would work out margins of its own; with it off, the given ones
        // hold. They are percentages of the paper's sides in the order left, top, right, bottom.
        panel->PrintProportional = false;
        panel->PrintMargins = Margins;
        return panel;
    }
    // Works out the rectangles without painting. The paper has to come first, because the image is
    // placed inside PaperRect.
    void Layout()
    {
        preview_.CalcPaperRectangles();
        preview_.ImageRect = preview_.CalcImagePrintMargins(preview_.Panel());
    }

    // Borrowed from the process-wide printer. It must not be used once a test has installed
    // another printer.
    A4Printer* printer_ = nullptr;
    TDuzPreviewPanel preview_;
};

TEST_F(Preview, PaperKeepsThePageShapeInTheClient)
{
    // In 500 x 400 the portrait paper is 320 high (80 % of 400) and 320 * 2480 / 3508 = 226 wide,
    // centred from 137 to 363. In 300 x 500 it is 240 wide and 339 high. The landscape page would
    // be 452 wide at a height of 320, more than 80 % of 500, so it takes a width of 400 and a
    // height of 282.
    const struct {
        int w, h;
        TPrinterOrientation orientation;
        duz::TRect paper;
    } cases[] = {
        {500, 400, poPortrait, {137, 40, 363, 360}},   // wider client: 80 % of the height
        {300, 500, poPortrait, {30, 80, 270, 419}},    // taller client: 80 % of the width
        {500, 400, poLandscape, {50, 59, 450, 341}},   // a landscape page is limited by the width
    };
    for (const auto& c : cases) {
        // The orientation is set on the printer itself. The preview's own orientation is still at
        // its default, which leaves the printer's as it is.
        printer_->orientation = c.orientation;
        preview_.SetBounds(0, 0, c.w, c.h);
        preview_.CalcPaperRectangles();
        EXPECT_EQ(preview_.PaperRect, c.paper) << c.w << "x" << c.h;
    }
    // the preview's own orientation is applied to the printer before measuring
    preview_.SetBounds(0, 0, 500, 400);
    preview_.SetOrientation(ppoLandscape);
    preview_.CalcPaperRectangles();
    EXPECT_EQ(printer_->orientation, poLandscape);

    // A device that prints into a file where no printer is installed gives no page: the
    // paper takes the screen's shape.
    printer_->names.clear();
    preview_.SetBounds(0, 0, 500, 400);
    preview_.CalcPaperRectangles();
    const duz::TSize screen = DuzGetScreenSize();
    const duz::TRect& paper = preview_.PaperRect;
    const int w = paper.Right - paper.Left, h = paper.Bottom - paper.Top;
    // Equal shapes give equal cross products, w * screen height against h * screen width. Rounding
    // w or h by one pixel shifts a product by one screen side, so the larger side is the
    // tolerance.
    EXPECT_LE(std::abs(w * screen.Height - h * screen.Width), std::max(screen.Width, screen.Height))
        << w << "x" << h << " against the screen's " << screen.Width << "x" << screen.Height;
}

// A printer that raises its error when asked for its page: the paper takes the screen's
// shape, as without a printer.
TEST_F(Preview, APrinterFailingToTellItsPageCountsAsNone)
{
    // The height alone fails while the width still answers, so the preview may not go on with half
    // a page size.
    class SilentPrinter : public A4Printer {
    public:
        int PageHeight() const override { throw EDuzError(QStringLiteral("The printer does not answer.")); }
    };
    SetDuzPrinter(std::make_unique<SilentPrinter>());
    preview_.SetBounds(0, 0, 500, 400);
    // An ASSERT, because after an exception the paper rectangle would tell nothing.
    ASSERT_NO_THROW(preview_.CalcPaperRectangles());
    const duz::TSize screen = DuzGetScreenSize();
    const duz::TRect& paper = preview_.PaperRect;
    const int w = paper.Right - paper.Left, h = paper.Bottom - paper.Top;
    EXPECT_LE(std::abs(w * screen.Height - h * screen.Width), std::max(screen.Width, screen.Height))
        << w << "x" << h << " against the screen's " << screen.Width << "x" << screen.Height;
}

// The preview's settings as the component stream writes them.
std::string StreamText(TDuzPreviewPanel& Panel)
{
    QBuffer binary;
    binary.open(QIODevice::ReadWrite);
    TWriter writer(binary);
    writer.WriteRootComponent(&Panel);
    // Writing leaves the buffer's position at its end; without going back the conversion would
    // find nothing to read.
    binary.seek(0);
    QBuffer text;
    text.open(QIODevice::ReadWrite);
    ObjectBinaryToText(binary, text);
    return text.data().toStdString();
}

TEST_F(Preview, PublishesItsSettingsAndStoresOnlyChangedOnes)
{
    for (const char* name : {"AllowMove", "AllowResize", "AsBitmap", "DragImage", "Margins", "Orientation", "Panel",
                             "PaperColor", "PaperShadow", "ShowImage", "SmoothBitmap", "Title"})
        EXPECT_NE(TDuzPreviewPanel::StaticClassInfo().FindProperty(QString::fromLatin1(name)), nullptr) << name;

    TDuzPreviewPanel fresh;
    const std::string plain = StreamText(fresh);
    // The trailing dot matches the lines of a sub-object, such as "Margins.Style = ...". A fresh
    // panel must write none of them.
    for (const char* name : {"AllowMove", "AllowResize", "AsBitmap", "DragImage", "Margins.", "Orientation",
                             "PaperColor", "PaperShadow.", "ShowImage", "SmoothBitmap", "Title"})
        EXPECT_EQ(plain.find(name), std::string::npos) << name << " is at its default:\n" << plain;
    // The margin pen's starting values. As the fresh panel wrote no Margins line, these are also
    // the values the stream takes as defaults.
    EXPECT_EQ(fresh.Margins()->Style(), psDot);
    EXPECT_TRUE(fresh.Margins()->SmallDots());
    EXPECT_EQ(fresh.Margins()->EndStyle(), esFlat);

    // Each case makes one change and gives a piece of the text it must lead to. The shadow case
    // asks just for the PaperShadow prefix and leaves open which of its properties is written.
    const struct {
        const char* name;
        std::function<void(TDuzPreviewPanel&)> change;
        const char* line;
    } cases[] = {
        {"move", [](TDuzPreviewPanel& p) { p.AllowMove = false; }, "AllowMove = False"},
        {"resize", [](TDuzPreviewPanel& p) { p.AllowResize = false; }, "AllowResize = False"},
        {"bitmap", [](TDuzPreviewPanel& p) { p.SetAsBitmap(true); }, "AsBitmap = True"},
        {"drag", [](TDuzPreviewPanel& p) { p.DragImage = true; }, "DragImage = True"},
        {"orientation", [](TDuzPreviewPanel& p) { p.SetOrientation(ppoLandscape); }, "Orientation = ppoLandscape"},
        {"paper", [](TDuzPreviewPanel& p) { p.SetPaperColor(clYellow); }, "PaperColor = clYellow"},
        {"smooth", [](TDuzPreviewPanel& p) { p.SetSmoothBitmap(false); }, "SmoothBitmap = False"},
        {"image", [](TDuzPreviewPanel& p) { p.SetShowImage(false); }, "ShowImage = False"},
        {"title", [](TDuzPreviewPanel& p) { p.Title = QStringLiteral("Loads"); }, "Title = 'Loads'"},
        {"solid margins", [](TDuzPreviewPanel& p) { p.Margins()->SetStyle(psSolid); }, "Margins.Style = psSolid"},
        {"shadow", [](TDuzPreviewPanel& p) { p.PaperShadow()->SetSize(7); }, "PaperShadow."},
    };
    for (const auto& c : cases) {
        // A new panel for each case, so the text cannot show a setting changed by an earlier one.
        TDuzPreviewPanel changed;
        c.change(changed);
        EXPECT_NE(StreamText(changed).find(c.line), std::string::npos) << c.name << ":\n" << StreamText(changed);
    }
}

// The paper shadow's colour and size are properties of the panel too: views of the shadow,
// so a file holds them once, under PaperShadow.
TEST_F(Preview, ShadowColourAndSizeAreThePaperShadows)
{
    TDuzPreviewPanel panel;
    EXPECT_EQ(panel.ShadowColor(), TColor(0x808080));
    EXPECT_EQ(panel.ShadowSize(), 4);
    // The two values are set through their property records, the way code that knows a property by
    // name reaches it.
    const TPropInfo* color = TDuzPreviewPanel::StaticClassInfo().FindProperty(QStringLiteral("ShadowColor"));
    const TPropInfo* size = TDuzPreviewPanel::StaticClassInfo().FindProperty(QStringLiteral("ShadowSize"));
    ASSERT_NE(color, nullptr);
    ASSERT_NE(size, nullptr);
    color->SetOrd(panel, clRed);
    size->SetOrd(panel, 9);
    EXPECT_EQ(panel.PaperShadow()->Color(), clRed);
    // One size goes to both directions of the shadow and is read back as a single value.
    EXPECT_EQ(panel.PaperShadow()->HorizSize(), 9);
    EXPECT_EQ(panel.PaperShadow()->VertSize(), 9);
    EXPECT_EQ(size->GetOrd(panel), 9);
    const std::string text = StreamText(panel);
    // Both values were changed, so their absence shows that they are left out of the stream on
    // purpose and not just because they are at their defaults.
    EXPECT_EQ(text.find("ShadowColor"), std::string::npos) << text;
    EXPECT_EQ(text.find("ShadowSize"), std::string::npos) << text;
    EXPECT_NE(text.find("PaperShadow."), std::string::npos) << text;
}

TEST_F(Preview, ImageSitsAtThePanelsMarginsOrFifteenPercent)
{
    Layout();
    const duz::TRect paper = preview_.PaperRect;  // 226 x 320
    // With no panel set, the margin is 15 % of each side, rounded down: 226 gives 33 and 320 gives
    // 48.
    EXPECT_EQ(preview_.ImageRect, (duz::TRect{paper.Left + 33, paper.Top + 48, paper.Right - 33, paper.Bottom - 48}));
    auto panel = Block(clRed, {10, 20, 30, 40});
    preview_.SetPanel(panel.get());
    Layout();
    // The panel's margins are percentages too: 10 % and 30 % of 226 are 22 and 67, 20 % and 40 %
    // of 320 are 64 and 128.
    EXPECT_EQ(preview_.ImageRect, (duz::TRect{paper.Left + 22, paper.Top + 64, paper.Right - 67, paper.Bottom - 128}));
}

TEST_F(Preview, HitTestFindsEdgesCornersAndTheInside)
{
    // The rectangle is set by hand and no layout is run, which keeps the coordinates below easy to
    // check.
    preview_.ImageRect = {100, 100, 300, 250};
    // A side is hit up to 4 pixels away on either side of it: x = 304 still finds the right edge
    // at 300, while x = 105 is already inside. A point near two sides is a corner, as (103, 103)
    // is, and corners go before edges. (50, 50) is near no side and outside the image.
    const struct {
        int x, y;
        TPreviewDrag resize, noResize;
    } cases[] = {
        {103, 103, pdTopLeft, pdNone},      {97, 248, pdBottomLeft, pdNone}, {304, 96, pdTopRight, pdNone},
        {296, 254, pdBottomRight, pdNone},  {100, 180, pdLeft, pdNone},      {302, 180, pdRight, pdNone},
        {200, 96, pdTop, pdNone},           {200, 253, pdBottom, pdNone},    {200, 180, pdMove, pdMove},
        {105, 180, pdMove, pdMove},         {50, 50, pdNone, pdNone},
        {100, 20, pdLeft, pdNone},  // near a line counts anywhere along it
    };
    for (const auto& c : cases) {
        preview_.AllowResize = true;
        EXPECT_EQ(preview_.WhereIsCursor(c.x, c.y), c.resize) << c.x << "," << c.y;
        // Without resizing, a point near a side finds nothing, even one that lies inside the image
        // such as (103, 103); it does not turn into a move.
        preview_.AllowResize = false;
        EXPECT_EQ(preview_.WhereIsCursor(c.x, c.y), c.noResize) << c.x << "," << c.y;
    }
    preview_.AllowResize = true;
    preview_.AllowMove = false;
    EXPECT_EQ(preview_.WhereIsCursor(200, 180), pdNone);
    EXPECT_EQ(DuzPreviewCursors[pdMove], 2020);
}

TEST_F(Preview, DragsMoveTheSidesWithinThePaper)
{
    auto panel = Block(clRed, {15, 15, 15, 15});
    preview_.SetPanel(panel.get());
    int changes = 0;
    duz::TRect reported;
    // The flag comes as true with these drags; the dialog's ChangeMargins takes the same pair of
    // values and unchecks its proportional box.
    preview_.OnChangeMargins = [&](duz::TObject*, bool Disable, const duz::TRect& R) {
        ++changes;
        EXPECT_TRUE(Disable);
        reported = R;
    };
    // Plays a whole drag. The layout at its start places the image by the panel's current margins,
    // so a drag begins where the previous one left them unless the test sets them anew.
    auto drag = [this](int x0, int y0, int x1, int y1) {
        Layout();
        preview_.MouseDown(dmbLeft, 0, x0, y0);
        preview_.MouseMove(0, x1, y1);
        preview_.MouseUp(dmbLeft, 0, x1, y1);
        return preview_.ImageRect;
    };
    Layout();
    // The paper spans 137 to 363 and the image, at 15 %, 170 to 330. A y of 200 is half-way down,
    // away from the corners.
    const duz::TRect P = preview_.PaperRect, start = preview_.ImageRect;

    // the left edge past the right edge stays where it was
    EXPECT_EQ(drag(start.Left, 200, start.Right + 5, 200).Left, start.Left);
    // a left edge dragged inward sets whole-percent margins and ends proportional printing
    panel->PrintProportional = true;
    const duz::TRect moved = drag(start.Left, 200, start.Left + 20, 200);
    EXPECT_EQ(moved.Left, start.Left + 20);
    const int w = P.Right - P.Left;
    // The left side goes from 170 to 190, which is 53 of 226 pixels and is stored as 23 %. The
    // image keeps the exact 190 until the next layout, where 23 % would place it at 188.
    EXPECT_EQ(panel->PrintMargins.Left, (start.Left + 20 - P.Left) * 100 / w);
    EXPECT_FALSE(panel->PrintProportional);
    EXPECT_EQ(reported, panel->PrintMargins);
    EXPECT_GE(changes, 1);

    // moving past the left edge stops there at full size
    panel->PrintMargins = {15, 15, 15, 15};
    Layout();
    const duz::TRect before = preview_.ImageRect;
    const int cx = (before.Left + before.Right) / 2, cy = (before.Top + before.Bottom) / 2;
    // The mouse travels 111 pixels to the left, from 250 to 139, while the image has 33 pixels of
    // room on that side.
    duz::TRect r = drag(cx, cy, P.Left + 2, cy);
    EXPECT_EQ(r.Left, P.Left);
    EXPECT_EQ(r.Right - r.Left, before.Right - before.Left);
    // past the right edge the right side stays at the paper and the image narrows
    panel->PrintMargins = {15, 15, 15, 15};
    // The same 111 pixels to the right would bring the right side from 330 to 441, beyond the
    // paper's 363.
    r = drag(cx, cy, P.Right - 2, cy);
    EXPECT_EQ(r.Right, P.Right);
    EXPECT_LT(r.Right - r.Left, before.Right - before.Left);
    // the mouse outside the paper moves nothing
    const duz::TRect kept = drag(cx, cy, cx, cy);
    // Played step by step and not through the helper, so the rectangle can be read while the
    // button is still down.
    preview_.MouseDown(dmbLeft, 0, cx, cy);
    preview_.MouseMove(0, P.Right + 30, cy);
    EXPECT_EQ(preview_.ImageRect, kept);
    // A release outside the paper must still end the drag.
    preview_.MouseUp(dmbLeft, 0, 0, 0);
    EXPECT_EQ(preview_.Dragging(), pdNone);
}

TEST_F(Preview, PanelsShareOnePageAtTheirOwnMargins)
{
    // Red covers 10 % to 40 % of the page in both directions and blue 60 % to 90 %, so the two do
    // not touch and the other two quarters stay empty.
    auto red = Block(clRed, {10, 10, 60, 60});
    auto blue = Block(clBlue, {60, 60, 10, 10});
    preview_.SetPanel(red.get());
    preview_.AddPanel(blue.get());
    preview_.Title = QStringLiteral("Two charts");
    int afterDraw = 0;
    preview_.OnAfterDraw = [&](duz::TObject*) { ++afterDraw; };
    // The page starts out white, so a spot that nothing is printed on has a known colour.
    printer_->page.Image().fill(Qt::white);
    preview_.Print();
    // One begin and one end with nothing between them: both panels went onto the same sheet in one
    // job.
    EXPECT_EQ(printer_->log, (QStringList{QStringLiteral("begin"), QStringLiteral("end")}));
    EXPECT_EQ(printer_->title, QStringLiteral("Two charts"));
    // The event comes once for the whole print, not once for each panel.
    EXPECT_EQ(afterDraw, 1);
    const QImage& page = printer_->page.Image();
    // Takes the position as fractions of the page, which makes it independent of the resolution.
    // The mask removes the alpha byte before colours are compared.
    auto colourAt = [&page](double fx, double fy) {
        return QColor(page.pixel(int(fx * page.width()), int(fy * page.height()))).rgb() & 0xFFFFFF;
    };
    EXPECT_EQ(colourAt(0.25, 0.25), 0xFF0000u);  // red in the top-left quarter
    EXPECT_EQ(colourAt(0.75, 0.75), 0x0000FFu);  // blue in the bottom-right one
    EXPECT_EQ(colourAt(0.75, 0.25), 0xFFFFFFu);

    // freeing a listed panel drops it; freeing the first makes the next one first
    red.reset();
    EXPECT_EQ(preview_.Panel(), blue.get());
    EXPECT_EQ(preview_.Panels().size(), 1u);
}

TEST_F(Preview, APrintingErrorAbortsTheJobAndRestoresTheCursor)
{
    auto panel = Block(clRed, {15, 15, 15, 15});
    // The error comes from the panel's own event, at a time when the job has already begun.
    panel->OnBeforePrint = [](TCustomDuzPanel*, TCanvas*, const duz::TRect&) { throw std::runtime_error("jam"); };
    preview_.SetPanel(panel.get());
    EXPECT_THROW(preview_.Print(), std::runtime_error);
    // The job is aborted and then ended as well, and the error still reaches the caller.
    EXPECT_EQ(printer_->log, (QStringList{QStringLiteral("begin"), QStringLiteral("abort"), QStringLiteral("end")}));
    // The cursor can be looked at only where a Screen object exists.
    if (::Screen)
        EXPECT_EQ(::Screen->Cursor(), ::crDefault);
}

TEST_F(Preview, PrintsIntoAPdfThroughQtPrintSupport)
{
    auto device = std::make_unique<qtpeers::QtPrintDevice>();
    const QString file = home_.file(QStringLiteral("preview.pdf"));
    // Format and file name are set before the device is moved into the printer, after which it is
    // out of reach here.
    device->Printer()->setOutputFormat(QPrinter::PdfFormat);
    device->Printer()->setOutputFileName(file);
    SetDuzPrinter(std::make_unique<TDuzDevicePrinter>(std::move(device)));
    TChart chart;
    chart.SetBounds(0, 0, 300, 200);
    auto* s = new TBarSeries(&chart);
    s->SetParentChart(&chart);
    s->Add(4);
    s->Add(2);
    preview_.SetPanel(&chart);
    preview_.Print();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with "%PDF". The size is checked too, as a bare header would pass this
    // line.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);
    // The preview lives longer than the local chart, so the chart is taken out while it still
    // exists.
    preview_.SetPanel(nullptr);
}

TEST_F(Preview, PaintingShowsPaperAndImage)
{
    auto panel = Block(clRed, {15, 15, 15, 15});
    preview_.SetPanel(panel.get());
    for (bool asBitmap : {false, true}) {
        preview_.SetAsBitmap(asBitmap);
        // Creating the bitmap paints the preview, and painting sets both rectangles. They are
        // therefore read after this line and not before it.
        std::unique_ptr<TBitmap> picture(preview_.DuzCreateBitmap());
        const duz::TRect I = preview_.ImageRect, P = preview_.PaperRect;
        const QImage& image = picture->Image();
        EXPECT_EQ(QColor(image.pixel((I.Left + I.Right) / 2, (I.Top + I.Bottom) / 2)).rgb() & 0xFFFFFF, 0xFF0000u)
            << asBitmap;
        // Three pixels in from the paper's corner is margin, so the paper's white shows and not
        // the panel's red.
        EXPECT_EQ(QColor(image.pixel(P.Left + 3, P.Top + 3)).rgb() & 0xFFFFFF, 0xFFFFFFu) << asBitmap;
        // the paper's shadow along its right and bottom edges, none along the others
        const QRgb outside = image.pixel(P.Left - 3, P.Top + 20);
        // A lower grey value is darker. The sample taken to the left of the paper stands for the
        // plain background, and the strip just beyond the right edge has to be darker than it.
        EXPECT_LT(qGray(image.pixel(P.Right + 1, (P.Top + P.Bottom) / 2)), qGray(outside)) << asBitmap;
        EXPECT_LT(qGray(image.pixel((P.Left + P.Right) / 2, P.Bottom + 1)), qGray(outside)) << asBitmap;
    }
}

// The image is the panel's metafile played into place, its bitmap only with AsBitmap.
TEST_F(Preview, TheImageIsThePanelsMetafileUnlessAsBitmap)
{
    auto panel = Block(clRed, {15, 15, 15, 15});
    std::vector<bool> metafiling;
    // Notes at each paint whether the panel's canvas is recording a metafile at that moment.
    panel->OnPaint = [&](duz::TObject*, const duz::TRect&) { metafiling.push_back(panel->Canvas()->Metafiling); };
    preview_.SetPanel(panel.get());
    for (bool asBitmap : {false, true}) {
        preview_.SetAsBitmap(asBitmap);
        metafiling.clear();
        std::unique_ptr<TBitmap> picture(preview_.DuzCreateBitmap());
        // Comparing the whole list checks two things at once: the panel is painted exactly once,
        // and into a metafile just when AsBitmap is off.
        EXPECT_EQ(metafiling, std::vector<bool>{!asBitmap}) << asBitmap;
    }
    // Margins that leave the image no width still have the panel draw its image.
    panel->PrintMargins = {50, 15, 50, 15};
    for (bool asBitmap : {false, true}) {
        preview_.SetAsBitmap(asBitmap);
        metafiling.clear();
        std::unique_ptr<TBitmap> picture(preview_.DuzCreateBitmap());
        EXPECT_EQ(metafiling.size(), 1u) << asBitmap;
    }
    // A chart both ways, for a person to compare.
    TChart chart;
    chart.SetBounds(0, 0, 400, 250);
    auto* bars = new TBarSeries(&chart);
    bars->SetParentChart(&chart);
    for (double v : {3.0, 5.0, 2.0, 4.0})
        bars->Add(v);
    chart.PrintProportional = false;
    chart.PrintMargins = {10, 10, 10, 10};
    preview_.SetPanel(&chart);
    for (bool asBitmap : {false, true}) {
        preview_.SetAsBitmap(asBitmap);
        std::unique_ptr<TBitmap> picture(preview_.DuzCreateBitmap());
        // These pictures are saved without a check, one for each way of drawing.
        testsupport::savePicture(picture->Image(), asBitmap ? QStringLiteral("chart-as-bitmap")
                                                            : QStringLiteral("chart-as-metafile"));
    }
    preview_.SetPanel(nullptr);
}

// --- the dialog -------------------------------------------------------------------------------

class PreviewDialog : public Preview {
protected:
    void SetUp() override
    {
        // The base goes first, so the test printer is in place before the dialog is made.
        Preview::SetUp();
        chart_.SetBounds(0, 0, 400, 250);
        auto* s = new TBarSeries(&chart_);
        s->SetParentChart(&chart_);
        s->Add(3);
        // With proportional printing off the margin edits start from the 10 % set here; otherwise
        // the margins would be worked out.
        chart_.PrintProportional = false;
        chart_.PrintMargins = {10, 10, 10, 10};
        form_ = std::make_unique<TChartPreview>();
        form_->PreviewPanel()->SetPanel(&chart_);
    }
    void TearDown() override
    {
        // The dialog goes first, while the printer and the chart it refers to still exist.
        form_.reset();
        Preview::TearDown();
    }
    TChart chart_;
    std::unique_ptr<TChartPreview> form_;
};

TEST_F(PreviewDialog, OpensOnThePanelsSettings)
{
    form_->Show();
    EXPECT_EQ(form_->CBPrinters->Items()->Count(), 2);
    EXPECT_EQ(form_->CBPrinters->ItemIndex(), 0);
    EXPECT_EQ(form_->Label1->FocusControl(), form_->CBPrinters) << "\"P&rinter:\" leads to the list";
    // The printer starts in portrait; showing the dialog turns it to landscape, which is item 1 of
    // the orientation group.
    EXPECT_EQ(printer_->orientation, poLandscape);  // the dialog turns the paper
    EXPECT_EQ(form_->Orientation->ItemIndex(), 1);
    EXPECT_FALSE(form_->CBProp->Checked());
    EXPECT_EQ(form_->UDLeftMa->Position(), 10);
    // The slider's 100 stands for a print resolution of 0; the detail test below goes through
    // other positions.
    EXPECT_EQ(form_->Resolution->Position(), 100);
    // Nothing has been changed yet, so there is nothing to reset.
    EXPECT_FALSE(form_->BReset->Enabled());
    EXPECT_FALSE(form_->MarginsExpanded());
    EXPECT_EQ(form_->LabelMargins->Font().Style, ::fsBold) << "the margins' heading is bold";
    EXPECT_TRUE(form_->BPrint->Enabled());
    EXPECT_EQ(form_->Resolution->LineSize(), 2) << "the arrow keys move the detail by two";
    EXPECT_EQ(form_->Resolution->Frequency(), 10);
    const TDuzGradient* back = form_->PreviewPanel()->Gradient();
    EXPECT_TRUE(back->Visible());
    EXPECT_EQ(back->Direction(), gdFromTopLeft);
    EXPECT_EQ(back->StartColor(), clWhite);
    EXPECT_EQ(back->EndColor(), clGray) << "white at the top-left corner, grey towards the other";
}

// The preview draws with the smoothing canvas also when charts default to another.
TEST_F(PreviewDialog, ThePreviewDrawsWithTheSmoothingCanvas)
{
    for (const QString& chartsDefault : {QString(), QStringLiteral("TGDIPlusCanvas")}) {
        SCOPED_TRACE(qPrintable(chartsDefault));
        const QString saved = DuzDefaultCanvas;
        // The default is changed just while the dialog is constructed and put back before the
        // check, so a failure cannot carry it into other tests.
        DuzDefaultCanvas = chartsDefault;
        TChartPreview form;
        DuzDefaultCanvas = saved;
        EXPECT_EQ(form.PreviewPanel()->Canvas()->ClassName(), QStringLiteral("TGDIPlusCanvas"));
    }
}

TEST_F(PreviewDialog, MarginsCannotOverlapAndResetBringsThemBack)
{
    form_->Show();
    // The edit writes straight to the chart, and this first change is what enables the reset
    // button.
    form_->UDLeftMa->SetPosition(60);
    EXPECT_EQ(chart_.PrintMargins.Left, 60);
    EXPECT_TRUE(form_->BReset->Enabled());
    form_->UDRightMa->SetPosition(45);  // 60 + 45 > 99: snaps back
    EXPECT_EQ(form_->UDRightMa->Position(), 10);
    EXPECT_EQ(chart_.PrintMargins.Right, 10);
    // 60 + 39 is exactly 99, the largest sum that is accepted.
    form_->UDRightMa->SetPosition(39);
    EXPECT_EQ(chart_.PrintMargins.Right, 39);

    // Reset goes back to the margins the chart had when the dialog was shown, updates the edits
    // and disables its own button again.
    form_->ResetClick();
    EXPECT_EQ(chart_.PrintMargins, (duz::TRect{10, 10, 10, 10}));
    EXPECT_EQ(form_->UDLeftMa->Position(), 10);
    EXPECT_FALSE(form_->BReset->Enabled());
}

TEST_F(PreviewDialog, DraggingInThePreviewFillsTheEdits)
{
    chart_.PrintProportional = true;
    form_->Show();
    form_->CBProp->SetChecked(true);
    // Stands in for a mouse drag by passing the values the preview reports. The rectangle is in
    // the order left, top, right, bottom, so 20 goes to the left edit and 35 to the bottom one.
    // The flag ends proportional printing, which would otherwise set margins of its own.
    form_->ChangeMargins(true, {20, 25, 30, 35});
    EXPECT_EQ(form_->UDLeftMa->Position(), 20);
    EXPECT_EQ(form_->UDBotMa->Position(), 35);
    EXPECT_FALSE(form_->CBProp->Checked());
    EXPECT_FALSE(chart_.PrintProportional);
}

TEST_F(PreviewDialog, DetailAndProportionalBoxes)
{
    form_->Show();
    // The resolution is the slider's position less 100. The first case is 99 and not 100 because
    // the slider opens at 100, where setting the same position would be no change.
    const struct {
        int position, resolution;
    } detail[] = {{99, -1}, {100, 0}, {40, -60}};
    for (const auto& d : detail) {
        form_->Resolution->SetPosition(d.position);
        EXPECT_EQ(chart_.PrintResolution, d.resolution);
    }
    form_->CBProp->SetChecked(true);
    EXPECT_TRUE(chart_.PrintProportional);
    // While the box is checked the chart's margins are the calculated ones and no longer the 10 %
    // it began with.
    EXPECT_EQ(chart_.PrintMargins, chart_.CalcProportionalMargins());
    form_->CBProp->SetChecked(false);
    EXPECT_FALSE(chart_.PrintProportional);
    EXPECT_TRUE(form_->BReset->Enabled());
}

TEST_F(PreviewDialog, WithoutPrintersItStillPreviewsButCannotPrint)
{
    // The names go before the dialog is shown, as it fills its printer list from them.
    printer_->names.clear();
    form_->Show();
    EXPECT_EQ(form_->CBPrinters->Items()->Count(), 0);
    EXPECT_FALSE(form_->BPrint->Enabled());
    EXPECT_FALSE(form_->BSetupPrinter->Enabled());
    EXPECT_FALSE(form_->Orientation->Enabled());
    // The margins stay editable because the preview does not need a printer: the paper then takes
    // the screen's shape.
    EXPECT_TRUE(form_->GBMargins->Enabled());
}

// A navigator that counts what the dialog asks of it.
class TCountingNavigator : public TPreviewPageNavigator {
public:
    // Stands in for a real navigator with a plain panel of 130 x 24. The panel is owned by the
    // parent window, so this class keeps a pointer to it and does not free it.
    explicit TCountingNavigator(::TWinControl* Parent) : FControl(new ::TPanel(Parent))
    {
        FControl->SetParent(Parent);
        FControl->SetBounds(0, 0, 130, 24);
    }
    ::TControl* Control() override { return FControl; }
    void SetPanel(TCustomDuzPanel* Panel) override { panel = Panel; }
    int PageCount() const override { return pages; }
    void Print() override { ++printed; }
    TCustomDuzPanel* panel = nullptr;
    // Set by the tests to choose whether the dialog sees one page or several.
    int pages = 1;
    int printed = 0;

private:
    ::TPanel* FControl;
};

TEST_F(PreviewDialog, ThePageNavigatorSitsAtTheBottomOfTheLeftColumnAndPrintsSeveralPages)
{
    TCountingNavigator* nav = nullptr;
    // The factory hands ownership to the dialog and leaves a plain pointer in nav for the checks.
    // It has to be set before Show, which is when the navigator is made.
    form_->NavigatorClass = [&nav](::TWinControl* Parent) {
        auto made = std::make_unique<TCountingNavigator>(Parent);
        nav = made.get();
        return std::unique_ptr<TPreviewPageNavigator>(std::move(made));
    };
    form_->Show();
    ASSERT_NE(nav, nullptr);
    ::TControl* control = nav->Control();
    EXPECT_EQ(control->Parent(), form_->PanelLeft);
    EXPECT_EQ(control->Top() + control->Height(), form_->PanelLeft->Height() - 8) << "at the bottom";
    EXPECT_EQ(HelpContexts::Of(control), 1488);
    EXPECT_EQ(nav->panel, &chart_) << "it pages through the same panel";

    for (const int pages : {1, 3}) {
        nav->pages = pages;
        nav->printed = 0;
        printer_->log.clear();
        form_->PrintClick();
        // With one page the dialog prints through its preview, so the printer's log fills. With
        // more it hands the job to the navigator, which merely counts here, so the log stays
        // empty. Both paths must never run for one click.
        EXPECT_EQ(nav->printed, pages > 1 ? 1 : 0) << pages;
        EXPECT_EQ(printer_->log.isEmpty(), pages > 1) << pages << ": else the preview prints";
    }
}

// In a short column (the dialog made lower, or the editor's print page, smaller than the
// dialog) the detail group and the navigator stay. The editor's page keeps the dialog's
// own size and scrolls.
TEST_F(PreviewDialog, TheDetailGroupAndTheNavigatorShowAlsoInLessRoom)
{
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "in the editor's page" : "the dialog made lower");
        ::TForm host;
        // Smaller in both directions than the dialog's own client size of 511 x 454.
        host.SetBounds(0, 0, 414, 280);
        auto* page = new ::TPanel(&host);
        page->SetParent(&host);
        page->SetAlign(alClient);
        // Each round makes its own dialog and leaves the fixture's alone, since one is resized and
        // the other is placed in a host window.
        auto form = std::make_unique<TChartPreview>();
        form->PreviewPanel()->SetPanel(&chart_);
        TCountingNavigator* nav = nullptr;
        form->NavigatorClass = [&nav](::TWinControl* Parent) {
            auto made = std::make_unique<TCountingNavigator>(Parent);
            nav = made.get();
            return std::unique_ptr<TPreviewPageNavigator>(std::move(made));
        };
        EXPECT_EQ(form->ClientWidth(), 511);
        EXPECT_EQ(form->ClientHeight(), 454);
        if (embedded) {
            // Alignment and scrolling are set before the dialog is inserted, so it takes the size
            // of the page and scrolls what does not fit.
            form->SetAlign(alClient);
            form->SetAutoScroll(true);
            AddFormTo(form.get(), page);
            host.Show();
        } else {
            form->SetClientHeight(300);
            form->Show();
        }
        ASSERT_NE(nav, nullptr);
        // Opened margins take the most height in the left column, which makes this the hardest
        // case for the controls below them.
        if (!form->MarginsExpanded())
            form->ToggleMargins();
        EXPECT_TRUE(form->GBDetail->Visible());
        EXPECT_TRUE(nav->Control()->Visible());
        EXPECT_EQ(nav->Control()->Top() + nav->Control()->Height(), form->PanelLeft->Height() - 8) << "at the bottom";
        EXPECT_EQ(form->CBBitmap->Top(), form->PanelMargins->Top() + form->PanelMargins->Height() + 4);
        if (embedded) {
            EXPECT_LT(form->Height(), 454) << "less room than the dialog's";
            // The left column is 421 high inside a shorter form, so it keeps the full dialog's
            // height and is reached by scrolling.
            EXPECT_EQ(form->PanelLeft->Height(), 454 - 33) << "the column as in the dialog";
            EXPECT_GE(nav->Control()->Top(), form->Button1->Top() + form->Button1->Height()) << "below the last row";
        }
        // The dialog is freed before the host window whose page it may sit in.
        form.reset();
    }
}

TEST_F(PreviewDialog, TheSetupDialogChoosesThePrinterAndOrientation)
{
    form_->Show();
    // The answer is queued before the click because the setup dialog takes it from there. It names
    // "Lab", the second printer, so the index becomes 1.
    answers_.printerAnswers.push_back({true, QStringLiteral("Lab"), false, 1});
    form_->SetupPrinterClick();
    EXPECT_EQ(printer_->current, 1);
    EXPECT_EQ(printer_->orientation, poPortrait);
    // The dialog's own list and orientation group have to follow what was chosen; the orientation
    // was landscape since the dialog opened.
    EXPECT_EQ(form_->CBPrinters->ItemIndex(), 1);
    EXPECT_EQ(form_->Orientation->ItemIndex(), 0);
}

// "&Panel..." edits the preview panel: its options, then on their first visit the chart
// panel page for the preview itself and the pen page for its margin lines.
TEST_F(PreviewDialog, ThePanelEditorHasOptionsPanelAndMarginsPages)
{
    form_->Show();
    bool shown = false;
    // The callback runs while the editor is open. A failing ASSERT leaves the callback alone and
    // not the test, so the shown flag tells afterwards whether the expected form really came up.
    DriveModal([&](::TForm* form) {
        auto* editor = dynamic_cast<TFormPreviewPanelEditor*>(form);
        ASSERT_NE(editor, nullptr);
        shown = true;
        ASSERT_EQ(editor->PageControl1->PageCount(), 3);
        EXPECT_EQ(editor->PageControl1->Pages(0)->Caption(), QStringLiteral("Options"));
        EXPECT_EQ(editor->PageControl1->Pages(1)->Caption(), QStringLiteral("Panel"));
        EXPECT_EQ(editor->PageControl1->Pages(2)->Caption(), QStringLiteral("Margins"));
        EXPECT_EQ(editor->PageControl1->ActivePage(), editor->TabOptions);
        EXPECT_EQ(editor->PanelPage, nullptr) << "built on the first visit";

        // The paper colour button shows the colour it edits.
        EXPECT_EQ(editor->BPaperColor->SymbolColor(), TColor(0xFFFFFF));
        // The colour answer has to be waiting before the click that opens the colour dialog.
        answers_.colorAnswers.push_back({true, 0xCCEEFF});
        editor->BPaperColor->Click();
        EXPECT_EQ(form_->PreviewPanel()->PaperColor(), TColor(0xCCEEFF));
        EXPECT_EQ(editor->BPaperColor->SymbolColor(), TColor(0xCCEEFF));

        editor->PageControl1->SelectPageByUser(editor->TabPanel);
        ASSERT_NE(editor->PanelPage, nullptr);
        EXPECT_EQ(editor->PanelPage->ThePanel, form_->PreviewPanel()) << "the preview's own panel, not the chart";
        // Kept to compare after leaving the tab and coming back: a second visit must find the same
        // page and not build another.
        TFormDuzPanel* first = editor->PanelPage;
        editor->PageControl1->SelectPageByUser(editor->TabOptions);
        editor->PageControl1->SelectPageByUser(editor->TabPanel);
        EXPECT_EQ(editor->PanelPage, first) << "inserted once";

        editor->PageControl1->SelectPageByUser(editor->TabMargins);
        ASSERT_NE(editor->MarginsPage, nullptr);
        // The page edits the preview's margin pen itself and not a copy. The cast brings both
        // pointers to the same base type for the comparison.
        EXPECT_EQ(editor->MarginsPage->ThePen, static_cast<TPen*>(form_->PreviewPanel()->Margins()));
        // "Close" only closes, as a cancel would: the changes are already in the panel; it
        // is neither the default nor the cancel button.
        EXPECT_EQ(editor->Button1->Caption(), QStringLiteral("Close"));
        EXPECT_EQ(editor->Button1->ModalResult(), mrCancel);
        EXPECT_FALSE(editor->Button1->Cancel());
        EXPECT_FALSE(editor->Button1->Default());
        editor->Button1->Click();
        EXPECT_EQ(form->ModalResult(), mrCancel);
    });
    form_->PanelEditorClick();
    EXPECT_TRUE(shown);
}

TEST_F(PreviewDialog, TheRegisteredDialogHidesItsCloseButtonOnlyInsideTheChartEditor)
{
    RegisterDuzEditors();
    const QString name = QString::fromLatin1(editorpages::Print);
    // Made without an owner, so it is held here. The one made below has the chart editor as its
    // owner.
    std::unique_ptr<::TForm> alone(DuzCreateEditorForm(name, nullptr, &chart_));
    TChartEditForm editor;
    auto* own = dynamic_cast<TChartPreview*>(alone.get());
    auto* inside = dynamic_cast<TChartPreview*>(DuzCreateEditorForm(name, &editor, &chart_));
    // The editors are unregistered before the ASSERTs, so a failing one cannot leave them
    // registered for later tests.
    UnRegisterDuzEditors();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(own->PanelClose->Visible());
    EXPECT_FALSE(inside->PanelClose->Visible()) << "the editor's own buttons close it";
    EXPECT_EQ(inside->PreviewPanel()->Panel(), &chart_);
}

using charttest::CountingChart;

TEST_F(Preview, ThePreviewRepaintsItsPanelWhenItCloses)
{
    RegisterDuzEditors();
    CountingChart chart;
    struct Case {
        const char* name;
        bool fails;
    };
    ::TForm opener(nullptr);
    // The repaint has to come both when the dialog closes normally and when an error passes
    // through it.
    for (const Case c : {Case{"closed", false}, Case{"an error passed", true}}) {
        ::TComponent* owner = nullptr;
        // The driver takes the place of the modal loop. The count is set to zero in here, so
        // repaints from before the dialog ran do not count.
        const TModalDriver old = SetModalDriver([&chart, &owner, c](::TForm* form) {
            chart.invalidated = 0;
            owner = form->Owner();
            if (c.fails)
                throw std::runtime_error("printer gone");
        });
        if (c.fails)
            EXPECT_THROW(ChartPreview(&opener, &chart), std::runtime_error);
        else
            ChartPreview(&opener, &chart);
        // Put back in each round before the checks; the driver refers to locals of this round.
        SetModalDriver(old);
        EXPECT_GE(chart.invalidated, 1) << c.name;
        EXPECT_EQ(owner, &opener) << c.name << ": the dialog belongs to its opener";
        // No component is left on the opener, so the dialog is freed after the error too.
        EXPECT_EQ(opener.ComponentCount(), 0) << c.name << ": and is freed";
    }
    UnRegisterDuzEditors();
}

// Only the command bar's preview pages through the chart: the chart editor's print page
// and the previewer component show no page navigator, whatever navigator the library has.
TEST_F(Preview, OnlyTheCommandBarsPreviewHasAPageNavigator)
{
    RegisterDuzEditors();
    int made = 0;
    // Kept in order to put the library's factory back at the end. The counting one is installed
    // after the registration, which supplies a factory itself.
    const TPreviewNavigatorClass library = ChartPreviewNavigatorClass();
    ChartPreviewNavigatorClass() = [&made](::TWinControl* Parent) {
        ++made;
        return std::unique_ptr<TPreviewPageNavigator>(std::make_unique<TCountingNavigator>(Parent));
    };
    // A driver that does nothing makes the modal dialogs return at once.
    const TModalDriver driver = SetModalDriver([](::TForm*) {});
    TChart chart;
    chart.SetBounds(0, 0, 400, 250);

    ::TForm opener(nullptr);
    ChartPreview(&opener, &chart);
    EXPECT_EQ(made, 1) << "the command bar's preview";

    made = 0;
    {
        TChartEditForm editor;
        editor.RememberPosition = editor.RememberSize = false;
        editor.SetChart(&chart);
        editor.Show();
        editor.MainPage->SetActivePage(editor.TabPrint);
        // Called by hand after the tab is made active, so that the content of the print tab is
        // built.
        editor.MainPageChange();
        // Without this check a print page that was never built would pass too, since it makes no
        // navigator either.
        EXPECT_TRUE(editor.TabPrint->ControlCount() > 0
                    && dynamic_cast<TChartPreview*>(editor.TabPrint->Controls(0)))
            << "the print page is made";
        EXPECT_EQ(made, 0) << "the chart editor's print page";
    }
    TChartPreviewer previewer;
    previewer.SetChart(&chart);
    previewer.Execute();
    EXPECT_EQ(made, 0) << "the previewer component";

    // Driver, factory and registration are process-wide, so all three are put back for the tests
    // that follow.
    SetModalDriver(driver);
    ChartPreviewNavigatorClass() = library;
    UnRegisterDuzEditors();
}

}  // namespace previewtest
