// Metafiles written by the panel, read back by our reader and, when it is installed,
// converted by LibreOffice.
#include "chart/engine/Draw3D.h"
#include "chart/support/RenderFixture.h"
#include "platform/metafile/MetafileReader.h"
#include "support/OfficeConversion.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace duz {
namespace {

// Yellow background, a red block in the middle and a title.
class TSamplePanel : public TDraw3D {
public:
    TSamplePanel()
    {
        // Clear the bevel so that nothing frames the yellow: the test below samples the background
        // only a few pixels from the left edge.
        SetColor(clYellow);
        SetBevelOuter(bvNone);
        SetBounds(0, 0, 240, 160);
        OnPaint = [this](TObject*, const TRect&) {
            Canvas()->Pen()->SetColor(clRed);
            Canvas()->Brush()->SetColor(clRed);
            // The block is placed from the chart rectangle's centre, 20 pixels each way, so a test
            // can hit it at ChartXCenter, ChartYCenter without knowing the margins.
            Canvas()->Rectangle(ChartXCenter - 20, ChartYCenter - 20, ChartXCenter + 20, ChartYCenter + 20);
            Canvas()->Font()->SetColor(clBlack);
            Canvas()->TextOut(20, 20, QStringLiteral("Histogram"));
        };
    }
};

class PanelMetafiles : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { charttest::EnsureChartEnvironment(); }
};

TEST_P(PanelMetafiles, SavedFileReadsBackAsTheChart)
{
    // The parameter picks the format for the whole suite: true is the enhanced metafile, false the
    // placeable WMF.
    const bool enhanced = GetParam();
    QTemporaryDir dir;
    TSamplePanel panel;
    const QString path = dir.filePath(enhanced ? QStringLiteral("chart.emf") : QStringLiteral("chart.wmf"));
    if (enhanced)
        panel.SaveToMetafileEnh(path);
    else
        panel.SaveToMetafile(path);
    // The format is recognised from the first 64 bytes of the content, so a WMF body under an .emf
    // name would fail here.
    EXPECT_EQ(Metafile::DetectFormat(testsupport::readFile(path).left(64)),
              enhanced ? Metafile::Format::Emf : Metafile::Format::PlaceableWmf);
    QSize size;
    QString error;
    const QImage img = Metafile::RenderMetafile(path, &size, &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    EXPECT_EQ(size, QSize(240, 160));
    // The mask drops QImage's alpha byte; what remains is red, green, blue from high to low.
    EXPECT_EQ(img.pixel(panel.ChartXCenter, panel.ChartYCenter) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(5, 150) & 0xFFFFFF, 0xFFFF00u);
    // Counts dark pixels in the 80 x 20 strip that begins where the title is written. The yellow
    // ground has a grey value of 215 and stays out, black text counts. Pure red has 87 and would
    // count too, so the strip must keep clear of the block.
    int dark = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 100; ++x)
            dark += qGray(img.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "the title is drawn";
    EXPECT_FALSE(panel.Canvas()->Metafiling);
}

TEST_P(PanelMetafiles, EmptyPanelStillGivesAOnePixelPicture)
{
    TSamplePanel panel;
    panel.SetBounds(0, 0, 0, 0);
    // The rectangle is empty here, and the picture's size has to be raised to 1 x 1 rather than
    // written as 0 x 0.
    const QByteArray data = panel.DuzCreateMetafile(GetParam(), panel.GetRectangle());
    QSize size;
    ASSERT_TRUE(Metafile::NaturalSize(data, &size));
    EXPECT_EQ(size, QSize(1, 1));
}

TEST_P(PanelMetafiles, LibreOfficeRendersThePanelsFile)
{
    const QString type = GetParam() ? QStringLiteral("emf") : QStringLiteral("wmf");
    // A text that is not empty is the reason why the conversion can't be tried on this machine,
    // and it becomes the skip message.
    const QString unusable = testsupport::OfficeUnusableFor(type, QStringLiteral("png"));
    if (!unusable.isEmpty())
        GTEST_SKIP() << unusable.toStdString();
    QTemporaryDir dir;
    TSamplePanel panel;
    const QString path = dir.filePath(QStringLiteral("chart.") + type);
    GetParam() ? panel.SaveToMetafileEnh(path) : panel.SaveToMetafile(path);
    QString log;
    const QString png = testsupport::OfficeConvert(path, QStringLiteral("png"), dir.path(), &log);
    ASSERT_FALSE(png.isEmpty()) << "LibreOffice converts its own " << type.toStdString() << " but not ours: "
                                << log.toStdString();
    // Loading the PNG proves only that a picture came out; its pixels are not compared.
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
}

INSTANTIATE_TEST_SUITE_P(Formats, PanelMetafiles, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Emf" : "Wmf"); });

}  // namespace
}  // namespace duz
