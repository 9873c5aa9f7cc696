// The paint control's widget hands double clicks and the mouse leaving to the control,
// and the Qt print device prints pages (into a PDF file here, as no printer exists).
#include "platform/gdi/FrameControl.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/qt/QtPeers.h"
#include "platform/ui/qt/QtPrintDevice.h"

#include <QCoreApplication>
#include <QWidget>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct PaintPeerTest : ::testing::Test {
    TForm* form = nullptr;
    TCustomPaintControl* chart = nullptr;
    void SetUp() override
    {
        InstallQtPeers();
        form = new TForm();
        form->SetBounds(10, 10, 300, 200);
        chart = new TCustomPaintControl(form);
        chart->SetParent(form);
        chart->SetBounds(0, 0, 120, 80);
    }
    void TearDown() override
    {
        delete form;
        UninstallQtPeers();
    }
    void send(QEvent::Type type, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent e(type, QPointF(7, 8), QPointF(7, 8), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(WidgetOf(chart), &e);
    }
};

TEST_F(PaintPeerTest, DoubleClickAndLeaveReachTheControlOnce)
{
    int clicks = 0, doubleClicks = 0, leaves = 0;
    chart->OnClick = [&](TObject*) { ++clicks; };
    chart->OnDblClick = [&](TObject*) { ++doubleClicks; };
    chart->OnMouseLeave = [&](TObject*) { ++leaves; };
    ShowWithPeers(form);

    // The sequence a double click produces on screen.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(doubleClicks, 1);
    // The chart decides itself what a click means: no generic click from the widget.
    EXPECT_EQ(clicks, 0);

    // A right double click is not the chart's double click.
    send(QEvent::MouseButtonDblClick, Qt::RightButton);
    EXPECT_EQ(doubleClicks, 1);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(WidgetOf(chart), &leave);
    EXPECT_EQ(leaves, 1);
}

TEST(QtPrintDeviceTest, PrintsAPageIntoAFileAndReportsItsGeometry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    qtpeers::QtPrintDevice device;
    device.Printer()->setOutputFileName(path);
    ASSERT_TRUE(device.Available());
    EXPECT_GT(device.LogPixelsX(), 0);
    EXPECT_EQ(device.LogPixelsX(), device.LogPixelsY());

    // Turning the page swaps its sides.
    const int w = device.PageWidth(), h = device.PageHeight();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    EXPECT_FALSE(device.Landscape());
    device.SetLandscape(true);
    EXPECT_TRUE(device.Landscape());
    EXPECT_NEAR(device.PageWidth(), h, 2);
    EXPECT_NEAR(device.PageHeight(), w, 2);
    device.SetLandscape(false);

    device.SetTitle(QStringLiteral("Chart1"));
    EXPECT_EQ(device.Printer()->docName(), QStringLiteral("Chart1"));
    QPaintDevice* page = device.BeginDoc();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(device.Printing());
    {
        QPainter p(page);
        p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    }
    device.EndDoc();
    EXPECT_FALSE(device.Printing());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

// Pages of a PDF file: its page objects.
int PdfPageCount(const QString& Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

TEST(QtPrintDeviceTest, ANewPageContinuesTheJobInTheSameFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    qtpeers::QtPrintDevice device;
    device.Printer()->setOutputFileName(path);
    EXPECT_FALSE(device.NewPage()) << "no job yet";
    QPaintDevice* page = device.BeginDoc();
    ASSERT_NE(page, nullptr);
    {
        QPainter p(page);
        p.fillRect(0, 0, 100, 100, Qt::red);
        EXPECT_TRUE(device.NewPage());
        p.fillRect(0, 0, 100, 100, Qt::blue);
        EXPECT_TRUE(device.NewPage());
        p.fillRect(0, 0, 100, 100, Qt::green);
    }
    device.EndDoc();
    EXPECT_EQ(PdfPageCount(path), 3);
}

TEST(QtPrintDeviceTest, AnAbortedJobStopsPrinting)
{
    QTemporaryDir dir;
    qtpeers::QtPrintDevice device;
    device.Printer()->setOutputFileName(dir.filePath(QStringLiteral("aborted.pdf")));
    QPaintDevice* page = device.BeginDoc();
    ASSERT_NE(page, nullptr);
    QPainter p(page);
    p.drawLine(0, 0, 100, 100);
    device.Abort();
    EXPECT_FALSE(device.Printing());
    p.end();
    // The device takes the next job.
    QPaintDevice* next = device.BeginDoc();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(device.Printing());
    device.EndDoc();
}

}  // namespace

namespace {

// With the Qt peers, check boxes and radio buttons drawn on a device context take the
// style's look; without them nothing is drawn and the caller draws its own.
TEST(FrameControls, TheStyleDrawsCheckBoxesAndRadioButtonsWhileThePeersAreInstalled)
{
    auto draw = [](unsigned state, bool* drawn = nullptr) {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            gdi::DC dc(&image);
            const bool done = gdi::DrawFrameControl(dc, gdi::Rect{3, 3, 16, 16}, gdi::DFC_BUTTON, state);
            if (drawn)
                *drawn = done;
        }
        return image;
    };
    QImage blank(20, 20, QImage::Format_ARGB32);
    blank.fill(Qt::white);

    InstallQtPeers();
    bool drawn = false;
    const QImage check = draw(gdi::DFCS_BUTTONCHECK, &drawn);
    EXPECT_TRUE(drawn);
    EXPECT_NE(check, blank);
    EXPECT_EQ(check.pixel(1, 1), blank.pixel(1, 1)) << "nothing outside the box";
    EXPECT_NE(draw(gdi::DFCS_BUTTONCHECK | gdi::DFCS_CHECKED), check);
    const QImage radio = draw(gdi::DFCS_BUTTONRADIO);
    EXPECT_NE(radio, check);
    EXPECT_NE(draw(gdi::DFCS_BUTTONRADIO | gdi::DFCS_CHECKED), radio);

    UninstallQtPeers();
    EXPECT_EQ(draw(gdi::DFCS_BUTTONCHECK, &drawn), blank);
    EXPECT_FALSE(drawn);
}

}  // namespace
