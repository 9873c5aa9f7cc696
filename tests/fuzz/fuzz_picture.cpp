// Picture files as a chart loads them for its background, a shape or a series
// ("TPicture", the class chosen by the extension): bitmaps, JPEG, PNG, icons, EMF and WMF.
// The first byte chooses the extension. A picture that loads is drawn stretched into a
// small bitmap and taken as an image of its own size. Only the chart library's error may
// leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/canvas/Bitmap.h"

ORMETA_FUZZ_TARGET(fuzz::StartChartTarget)
{
    if (size < 1)
        return 0;
    static const char* const extensions[] = {".bmp", ".jpg", ".png", ".ico", ".emf", ".wmf"};
    const QString path = fuzz::InputFile(data + 1, size - 1, QString::fromLatin1(extensions[data[0] % 6]));
    duz::TPicture picture;
    try {
        picture.LoadFromFile(path);
    } catch (const duz::EDuzError&) {
        return 0;
    }
    if (const duz::TGraphic* graphic = picture.Graphic()) {
        duz::TBitmap target(120, 90);
        graphic->Draw(*target.Canvas(), duz::TRect{0, 0, 120, 90});
        (void)graphic->ToImage();
    }
    return 0;
}
