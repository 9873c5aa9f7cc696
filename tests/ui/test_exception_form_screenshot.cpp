// The chart library's error report dialog on screen (offscreen platform), in both of its
// steps: the apology with the error, then the optional address and comment.
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/DuzException.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/Pictures.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QIODevice>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Pixels that differ from the most common colour of the picture.
int InkPixels(const QImage& image)
{
    // The pixel two in from the bottom-right corner stands for the background colour, so the image
    // must be at least 2 pixels wide and high and that corner free of text and frame lines.
    const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != background;
    return ink;
}

TEST(ExceptionFormScreenshot, BothStepsShowTheirTexts)
{
    duz::DuzCanvasStartup();  // the library's texts, as the program starts them
    testsupport::TempHome home;
    // The registry file name is global, so the old one is kept here and put back at the end; in
    // between, the registry lives in the temporary home.
    const QString savedRegistry = RegistryFileName();
    SetRegistryFileName(home.file(QStringLiteral("Registry.ini")));
    InstallQtPeers();
    {
        // The inner block destroys the form before UninstallQtPeers runs, so its peers go while
        // their support is still installed.
        duz::TDuzExceptionForm form(nullptr);
        form.LabelError->SetCaption(QStringLiteral("Axis minimum (5) is greater than its maximum (1) on the "
                                                   "left axis of chart \u201cPravd\u011bpodobnost\u201d."));
        ShowWithPeers(&form);
        QApplication::processEvents();
        QWidget* window = WidgetOf(&form);
        ASSERT_NE(window, nullptr);
        const QImage first = window->grab().toImage();
        form.Email->SetText(QStringLiteral("engineer@example.org"));
        // The first click leaves the apology and brings up the address and comment step; the
        // second one sends.
        form.Button1->Click();
        QApplication::processEvents();
        const QImage second = window->grab().toImage();
        duz::DuzDownloadURLProc = [](const QString&, QIODevice& Stream, const duz::TDuzProgress&, bool) {
            Stream.write("OK");
            return 0;
        };
        form.MemoComments->SetText(QStringLiteral("Drawn while the axis was edited."));
        form.Button1->Click();
        duz::DuzDownloadURLProc = nullptr;
        QApplication::processEvents();
        const QImage third = window->grab().toImage();
        // The pictures are saved before the checks, so they can be looked at when a check fails.
        testsupport::savePicture(first, QStringLiteral("exception-form-1"));
        testsupport::savePicture(second, QStringLiteral("exception-form-2"));
        testsupport::savePicture(third, QStringLiteral("exception-form-3"));
        EXPECT_EQ(form.LabelServer->Caption(), QStringLiteral("Thanks for Your Help"));
        EXPECT_FALSE(form.Button1->Visible());
        // A blank window would give an ink count near 0, so 2000 differing pixels show that texts
        // and controls were drawn.
        EXPECT_GT(InkPixels(first), 2000);
        EXPECT_GT(InkPixels(second), 2000);
        EXPECT_NE(first, second);
        EXPECT_TRUE(WidgetOf(form.MemoComments)->isVisible());
        EXPECT_FALSE(WidgetOf(form.PanelMain)->isVisible());
        EXPECT_EQ(form.Button1->Caption(), QStringLiteral("&Send"));
        form.Hide();
    }
    UninstallQtPeers();
    SetRegistryFileName(savedRegistry);
}

}  // namespace
