/*
 * Saves a chart through a single dialog, and wraps a chart as a picture that loads, draws and
 * saves like other graphics. SaveChartDialog lists the chart file first and the registered picture
 * formats after it, and the chosen entry decides which writer runs. TChartImage holds a chart
 * pointer and an ownership flag: the setters for size and the loader create the chart on demand
 * through Chart(), while drawing, measuring and saving cope with there being none yet.
 */
#include "chart/io/DuzEditPro.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Chart.h"
#include "chart/io/DuzExport.h"
#include "chart/io/DuzStore.h"
#include "platform/ui/Dialogs.h"

#include <QPainter>

namespace duz {

QString SaveChartDialog(TCustomChart* AChart)
{
    Dialogs::FileRequest request;
    request.save = true;
    // No folder of its own: the dialog opens where the platform's save dialog opens.
    request.filter = DuzMsg_DuzFiles + QStringLiteral(" (*.") + DuzMsg_DuzExtension + QStringLiteral(")|*.") +
                     DuzMsg_DuzExtension;
    request.defaultExt = DuzMsg_DuzExtension;
    request.overwritePrompt = true;
    std::vector<TDuzExportFormatItem> formats;
    DuzFillPictureDialog(request, AChart, &formats);
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty())
        return {};
    // Filter indexes count from 1. The chart file was put in the filter before
    // DuzFillPictureDialog ran, so it is entry 1; with the metafile format registered before the
    // bitmap format, 2 is EMF, 3 is WMF and 4 is BMP.
    if (answer.filterIndex == 1) {
        SaveChartToFile(AChart, answer.fileName, true, false);
        return answer.fileName;
    }
    for (TDuzExportFormatItem& item : formats) {
        // Asking can also change the format: index 3 switches the metafile format to old
        // metafiles, so this has to come before the save.
        if (!item.Format->WantsFilterIndex(answer.filterIndex))
            continue;
        item.Format->CheckSize(AChart->Width(), AChart->Height());
        item.Format->SetScale(1);
        item.Format->SaveToFile(answer.fileName);
        break;
    }
    return answer.fileName;
}

// --- TChartImage --------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TChartImage, TGraphic)

TChartImage::~TChartImage()
{
    if (FCustom)
        delete FChart;
}

TChart* TChartImage::Chart()
{
    if (!FChart) {
        FChart = new TChart(nullptr);
        FChart->SetBufferedDisplay(false);
        FCustom = true;
    }
    return FChart;
}

void TChartImage::SetChart(TChart* Value)
{
    // Without this test, setting the image's own chart again would free it and keep the dead
    // pointer.
    if (FChart == Value)
        return;
    if (FCustom)
        delete FChart;
    FChart = Value;
    FCustom = false;
    Changed();
}

void TChartImage::Assign(const TPersistent* Source)
{
    if (const auto* image = dynamic_cast<const TChartImage*>(Source)) {
        if (image != this && image->FChart) {
            Chart()->Assign(image->FChart);
            Changed();
        }
        return;
    }
    TGraphic::Assign(Source);
}

void TChartImage::Draw(TCanvas& Canvas, const TRect& R) const
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(0xFFFFFF);
    Canvas.FillRect(R);
    if (FChart)
        FChart->Draw(&Canvas, R);
}

int TChartImage::Width() const
{
    return FChart ? FChart->Width() : 0;
}

int TChartImage::Height() const
{
    return FChart ? FChart->Height() : 0;
}

void TChartImage::SetWidth(int Value)
{
    Chart()->SetWidth(Value);
    Changed();
}

void TChartImage::SetHeight(int Value)
{
    Chart()->SetHeight(Value);
    Changed();
}

void TChartImage::SetTransparent(bool Value)
{
    FTransparent = Value;
    Chart()->SetColor(clNone);
    Changed();
}

QImage TChartImage::ToImage() const
{
    // No picture for a size no image can have.
    constexpr qint64 kMaxPixels = qint64(1) << 26;
    // The product is taken in 64 bits, as 50000 x 50000 overflows an int. The limit is 67108864
    // pixels: 8192 x 8192 passes, 8193 x 8192 gives a null image.
    if (!FChart || Width() <= 0 || Height() <= 0 || qint64(Width()) * Height() > kMaxPixels)
        return {};
    QImage image(Width(), Height(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    TBitmap bitmap;
    bitmap.SetImage(image);
    Draw(*bitmap.Canvas(), {0, 0, Width(), Height()});
    // A deep copy, since the bitmap holding the pixels ends with this function.
    return bitmap.Image().copy();
}

void TChartImage::LoadFromStream(QIODevice& Stream)
{
    LoadChartFromStream(Chart(), Stream);
    // Loading cleared the chart and read its properties from the stream, so the setting made in
    // Chart() is made again.
    FChart->SetBufferedDisplay(false);
    Changed();
}

void TChartImage::SaveToStream(QIODevice& Stream) const
{
    if (FChart)
        SaveChartToStream(FChart, Stream, true, false);
}

void TChartImage::SaveToFile(const QString& FileName) const
{
    if (FChart)
        SaveChartToFile(FChart, FileName, true, false);
}

void RegisterChartImage()
{
    RegisterClass(TChartImage::StaticClassInfo());
    RegisterFileFormat(DuzMsg_DuzExtension.isEmpty() ? QStringLiteral("duz") : DuzMsg_DuzExtension,
                       TChartImage::StaticClassInfo(), QStringLiteral("RadUvudo"));
}

void UnRegisterChartImage()
{
    UnRegisterFileFormat(QStringLiteral("duz"));
    UnRegisterClass(TChartImage::StaticClassInfo());
}

}  // namespace duz
