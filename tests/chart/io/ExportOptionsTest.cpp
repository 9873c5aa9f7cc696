// The picture formats' option forms driven headless (their settings reach the saved file,
// the preview follows each change, the filters editor's filters are kept), their
// registration by name, and the gallery's financial and XYZ templates.
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/Metafile.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/shell/Gallery.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/DuzFunction.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/DuzExport.h"
#include "chart/editors/shell/ExportOptions.h"
#include "chart/editors/IOProLibrary.h"
#include "chart/editors/shell/ProTemplate.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/Contour.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/Surface.h"
#include "chart/series/VolumeSeries.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QtEndian>
#include <QWidget>

#include <set>

#include <gtest/gtest.h>

namespace export_options_test {

using namespace duz;
using namespace duz::iotest;

// Takes the same SaveToStream path as a real export, but into memory, so the tests can read header
// fields without a file on disk.
QByteArray Saved(TDuzExportFormat& Format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Format.SaveToStream(buffer);
    return bytes;
}

// In a BMP the bit count is a 16-bit little-endian field at offset 28: 14 bytes of file header,
// then 14 into the info header. The data must hold at least 30 bytes.
int BitsPerPixel(const QByteArray& Bmp)
{
    return qFromLittleEndian<std::uint16_t>(Bmp.constData() + 28);
}

class ExportOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart_ = SmallChart();
        // The fixed size is what the tests compare with: the preview's 200 by 120, the metafile's
        // width and the picture handed to the filters editor.
        chart_->SetBounds(0, 0, 200, 120);
    }
    // A driver captures locals of the test that set it by reference, so it must not outlive that
    // test.
    void TearDown() override { SetModalDriver({}); }
    std::unique_ptr<TChart> chart_;
};

// The form is given a pointer to the format and is declared after it, so it is destroyed first.
// The other tests with forms keep the same order.
TEST_F(ExportOptions, BitmapSettingsReachTheFileAndThePreview)
{
    TBMPExportFormat format;
    format.SetPanel(chart_.get());
    TBMPOptions form(nullptr, &format);
    EXPECT_EQ(form.CBColors->Items()->Count(), 8);
    EXPECT_EQ(form.CBColors->Items()->Strings(7), QStringLiteral("16M (32 bit)"));
    EXPECT_EQ(form.UDDpi->Max(), 3000);
    form.Show();
    ASSERT_TRUE(form.Image1->Picture());
    EXPECT_EQ(form.Image1->Picture()->size(), QSize(200, 120)) << "the preview is the picture at the chart's size";

    // Colours are indexes into the eight entries of the box, and monochrome overrides them: index
    // 6 gives 24 bits, but 1 bit once the box is ticked. The file stores pixels per metre,
    // rounded: 300 / 0.0254 is 11811, and 96 / 0.0254 is 3779.5, stored as 3780.
    const struct {
        int colors;
        bool mono;
        int dpi;
        int bits;
        int pixelsPerMeter;  // 0: not checked
    } cases[] = {
        {3, false, 0, 8, 0}, {7, false, 0, 32, 0}, {6, false, 300, 24, 11811}, {6, true, 96, 1, 3780},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colors);
        form.CBColors->SelectByUser(c.colors);
        form.CBMono->SetChecked(c.mono);
        form.UDDpi->SetPosition(c.dpi);
        EXPECT_EQ(form.CBColors->Enabled(), !c.mono) << "monochrome leaves no colours to choose";
        // Saving goes through the format and not the form, so this proves that the controls have
        // already passed their settings on.
        const QByteArray bmp = Saved(format);
        EXPECT_EQ(BitsPerPixel(bmp), c.bits);
        if (c.pixelsPerMeter) {
            // Offset 38 is the horizontal resolution in the info header, a signed 32-bit
            // little-endian number.
            EXPECT_EQ(qFromLittleEndian<std::int32_t>(bmp.constData() + 38), c.pixelsPerMeter);
        }
    }

    // Every showing starts from the device's colours again.
    form.Hide();
    // Both boxes are changed while the form is hidden, so index 3 is in place when Show runs, and
    // only a reset by Show can bring back 0. The settings object must be reset along with the box.
    form.CBMono->SetChecked(false);
    form.CBColors->SelectByUser(3);
    form.Show();
    EXPECT_EQ(form.CBColors->ItemIndex(), 0);
    EXPECT_EQ(form.Settings()->ColorsIndex, 0);
}

TEST_F(ExportOptions, ConfirmedFiltersAreKeptAndPreviewed)
{
    TBMPExportFormat format;
    format.SetPanel(chart_.get());
    TBMPOptions form(nullptr, &format);
    form.Show();
    // A copy, not a pointer, because the form changes its picture once filters are confirmed.
    const QImage before = *form.Image1->Picture();

    // The cancelled round comes first and adds no filter, the confirmed one adds a single filter,
    // so exactly one must be in the format after both.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        int shownWithPicture = 0;
        // The driver stands in for the user while the editor is open. It is set anew in each round
        // because it captures that round's counter and choice by reference.
        SetModalDriver([&](::TForm* f) {
            // A failed ASSERT in here leaves only the lambda, not the test; the counter checked
            // after the click then shows that the editor was not reached as expected.
            auto* editor = dynamic_cast<TFiltersEditor*>(f);
            ASSERT_TRUE(editor);
            if (editor->Picture && editor->Picture->Width() == 200)
                ++shownWithPicture;
            if (confirm) {
                editor->FilterItems->Add(TInvertFilter::StaticClassInfo());
                editor->SetModalResult(mrOk);
            } else {
                editor->SetModalResult(mrCancel);
            }
        });
        form.BFilters->Click();
        EXPECT_EQ(shownWithPicture, 1) << "the editor works on a picture of the chart";
    }
    ASSERT_EQ(format.Filters()->Count(), 1);
    const QImage after = *form.Image1->Picture();
    // The mask drops the alpha byte, which ~ would flip as well. A white pixel FFFFFF must turn
    // into 000000.
    EXPECT_EQ(after.pixel(1, 1) & 0xFFFFFF, ~before.pixel(1, 1) & 0xFFFFFF) << "the preview shows the filter";
}

// Two kinds of lack are covered: the bitmap form has a format but no chart behind it, the metafile
// form has not even a format.
TEST_F(ExportOptions, FormsWithoutAChartShowNothingAndRaiseNothing)
{
    TBMPExportFormat bitmap;
    TBMPOptions bmpForm(nullptr, &bitmap);
    bmpForm.Show();
    bmpForm.CBColors->SelectByUser(2);
    bmpForm.BFilters->Click();
    EXPECT_FALSE(bmpForm.Image1->Picture());
    // The chosen index must reach the format's options although there is no chart to preview.
    EXPECT_EQ(static_cast<TBMPExportOptions*>(bitmap.Options(false))->ColorsIndex, 2);

    TEMFOptions emfForm;
    emfForm.Show();
    emfForm.CBEnhanced->SetChecked(false);
    EXPECT_FALSE(emfForm.Image1->Picture());
}

TEST_F(ExportOptions, MetafileKindFollowsTheBox)
{
    TEMFExportFormat format;
    format.SetPanel(chart_.get());
    TEMFOptions form(nullptr, &format);
    EXPECT_TRUE(form.CBEnhanced->Checked());
    form.Show();
    EXPECT_EQ(form.Align(), alClient) << "the form fills the options page";
    ASSERT_TRUE(form.Image1->Picture());
    EXPECT_FALSE(form.Image1->Picture()->isNull());

    // Starting with false makes both rounds real changes, since the box is ticked at first. The
    // saved bytes are read back as well, so the extension and the actual content must agree on the
    // kind.
    for (const bool enhanced : {false, true}) {
        form.CBEnhanced->SetChecked(enhanced);
        EXPECT_EQ(format.FileExtension(), enhanced ? QStringLiteral("emf") : QStringLiteral("wmf"));
        TMetafile read;
        read.SetData(Saved(format));
        EXPECT_EQ(read.Enhanced(), enhanced);
        EXPECT_EQ(read.Width(), 200);
    }

    // A format already told to write old metafiles shows the box cleared.
    TEMFExportFormat old;
    // Must come before the form is made, as the box is checked without the form ever being shown.
    old.SetEnhanced(false);
    TEMFOptions oldForm(nullptr, &old);
    EXPECT_FALSE(oldForm.CBEnhanced->Checked());
}

// Shown through the Qt peers: the preview holds the chart's picture (not only the
// group's background), and the pictures are saved when ORMETA_SCREENSHOTS names a folder.
TEST_F(ExportOptions, FormsOnScreenShowTheirPreview)
{
    // Installed before the forms are created and removed after the inner block has destroyed them,
    // so no form outlives the peers that give it its widgets.
    InstallQtPeers();
    TBMPExportFormat bitmap;
    bitmap.SetPanel(chart_.get());
    TEMFExportFormat metafile;
    metafile.SetPanel(chart_.get());
    {
        TBMPOptions bmpForm(nullptr, &bitmap);
        TEMFOptions emfForm(nullptr, &metafile);
        const struct {
            ::TForm* form;
            ::TImage* preview;
            const char* file;
        } forms[] = {{&bmpForm, bmpForm.Image1, "bmp_options.png"}, {&emfForm, emfForm.Image1, "emf_options.png"}};
        for (const auto& f : forms) {
            SCOPED_TRACE(f.file);
            f.form->Show();
            // Lets pending layout and paint events run before the widgets are grabbed.
            QApplication::processEvents();
            QWidget* window = WidgetOf(f.form);
            ASSERT_NE(window, nullptr);
            const QImage shot = window->grab().toImage();
            QWidget* preview = WidgetOf(f.preview);
            ASSERT_NE(preview, nullptr);
            const QImage picture = preview->grab().toImage();
            // Every second pixel in both directions is enough to tell a drawn chart from a flat
            // background: a blank preview would give one or very few colours, so more than three
            // are asked for.
            std::set<QRgb> colours;
            for (int y = 0; y < picture.height(); y += 2)
                for (int x = 0; x < picture.width(); x += 2)
                    colours.insert(picture.pixel(x, y));
            EXPECT_GT(colours.size(), 3u) << "the chart is drawn in the preview";
            // Without the variable nothing is written, and the checks are the same either way.
            if (const QString shots = qEnvironmentVariable("ORMETA_SCREENSHOTS"); !shots.isEmpty())
                shot.save(QDir(shots).filePath(QString::fromLatin1(f.file)));
            f.form->Hide();
        }
    }
    UninstallQtPeers();
}

class ProLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartChartIO();
        RegisterDuzIOPro();
    }
    // The name test has already unregistered by the time this runs, so unregistering twice in a
    // row must work.
    void TearDown() override { UnRegisterDuzIOPro(); }
};

TEST_F(ProLibrary, OptionFormsAreFoundByNameForTheirFormat)
{
    TBMPExportFormat bitmap;
    // With no owner passed, the caller holds the form, hence the unique_ptr. The lower-case name
    // shows that the lookup ignores case.
    std::unique_ptr<::TForm> bmp(DuzCreateEditorForm(QStringLiteral("tbmpoptions"), nullptr, &bitmap));
    auto* bmpForm = dynamic_cast<TBMPOptions*>(bmp.get());
    ASSERT_TRUE(bmpForm);
    EXPECT_EQ(bmpForm->Format(), &bitmap);

    TEMFExportFormat metafile;
    std::unique_ptr<::TForm> emf(DuzCreateEditorForm(QStringLiteral("TEMFOptions"), nullptr, &metafile));
    ASSERT_TRUE(dynamic_cast<TEMFOptions*>(emf.get()));

    // Unregistering stops new forms from being made by name; the two made above stay alive until
    // the test ends.
    UnRegisterDuzIOPro();
    EXPECT_EQ(DuzCreateEditorForm(QStringLiteral("TBMPOptions"), nullptr, &bitmap), nullptr);
    EXPECT_FALSE(DuzTemplateClass) << "the gallery makes its own templates again";
}

TEST_F(ProLibrary, GalleryTemplatesAddFinancialStocksAndXYZData)
{
    // An empty factory cannot be called, so the test stops here if registration did not set it.
    ASSERT_TRUE(DuzTemplateClass);
    ::TForm owner;
    auto* panel = new TChartGalleryPanel(&owner);
    // Add appends to the panel in order: the gallery's own four charts take indexes 0 to 3, which
    // leaves 4 for the stocks and 5 for the XYZ data.
    DuzTemplateClass(&owner, panel)->Add();
    ASSERT_EQ(panel->ChartCount(), 6) << "the four of the gallery, then the two added";

    TGalleryChart* stocks = panel->GetChart(4);
    EXPECT_EQ(stocks->Title()->Lines().join(QString()), QStringLiteral("Financial Stocks"));
    ASSERT_EQ(stocks->SeriesCount(), 3);
    auto* candle = dynamic_cast<TCandleSeries*>(stocks->Series(0));
    auto* volume = dynamic_cast<TVolumeSeries*>(stocks->Series(1));
    auto* average = dynamic_cast<TFastLineSeries*>(stocks->Series(2));
    ASSERT_TRUE(candle && volume && average);
    EXPECT_EQ(candle->Count(), 40);
    EXPECT_EQ(volume->Count(), 40);
    EXPECT_EQ(candle->Title(), QStringLiteral("Candle"));
    EXPECT_EQ(volume->Title(), QStringLiteral("Volume"));
    EXPECT_EQ(average->Title(), DuzMsg_FunctionMovingAverage);
    EXPECT_EQ(volume->VertAxis(), aRightAxis);
    EXPECT_EQ(average->DataSource(), candle);
    auto* function = dynamic_cast<TMovingAverageFunction*>(average->FunctionType());
    ASSERT_TRUE(function);
    EXPECT_EQ(function->Period(), 6);
    // A moving average has no value until a full period is there: with 40 candles and period 6 the
    // first comes at the sixth candle, which leaves 35 points.
    EXPECT_EQ(average->Count(), 40 - 6 + 1) << "the average is computed from the candles";
    // The left axis ends where the right one starts, at 70, so the volume on the right axis gets a
    // band of its own.
    EXPECT_EQ(stocks->LeftAxis()->EndPosition, 70);
    EXPECT_EQ(stocks->RightAxis()->StartPosition, 70);

    TGalleryChart* xyz = panel->GetChart(5);
    EXPECT_EQ(xyz->Title()->Lines().join(QString()), QStringLiteral("XYZ Data"));
    ASSERT_EQ(xyz->SeriesCount(), 2);
    auto* contour = dynamic_cast<TContourSeries*>(xyz->Series(0));
    auto* surface = dynamic_cast<TSurfaceSeries*>(xyz->Series(1));
    ASSERT_TRUE(contour && surface);
    EXPECT_GT(surface->Count(), 0);
    EXPECT_EQ(contour->DataSource(), surface);
    // The contour's height is derived from the surface's lowest value and not fixed, so the check
    // holds whatever data the surface was filled with.
    EXPECT_DOUBLE_EQ(contour->YPosition(), surface->MinYValue() + 0.1);
    EXPECT_EQ(contour->Brush()->Style(), bsSolid);
    EXPECT_EQ(contour->Count(), surface->Count()) << "the contour takes the surface's points";
}

}  // namespace export_options_test
