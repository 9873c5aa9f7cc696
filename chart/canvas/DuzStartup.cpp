// Start-up and shut-down of the drawing layer, in the order the units rely on: the
// message texts first, then the default font, the display fonts and the canvas
// classes, then the classes that streams create by name and the picture file formats.
#include "chart/canvas/Metafile.h"
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/GDIPlusComponent.h"

#include <algorithm>

namespace duz {


namespace {
bool& started()
{
    static bool value = false;
    return value;
}
}  // namespace

void DuzCanvasStartup()
{
    if (started())
        return;
    started() = true;

    DuzInitConstants();
    DuzSetProConstants();

    IsWindowsNT = true;
    DuzDefaultFont();
    AddCustomFonts();
    auto& classes = DuzRenderClasses();
    if (std::find(classes.begin(), classes.end(), &TDuzCanvas3D::StaticClassInfo()) == classes.end())
        classes.insert(classes.begin(), &TDuzCanvas3D::StaticClassInfo());

    // Classes that streams name: pictures inside chart files and the blur filter.
    for (const TClassInfo* cls : {&TBitmap::StaticClassInfo(), &TJPEGImage::StaticClassInfo(),
                                  &TPngImage::StaticClassInfo(), &TIcon::StaticClassInfo(),
                                  &TMetafile::StaticClassInfo(), &TDuzGDIPlus::StaticClassInfo()})
        RegisterClass(*cls);
    DuzMetafileStartup();
    DuzRegisterFilters({&TBlurFilter::StaticClassInfo()});

    DuzProcsStartup();
    DuzGDIPlusStartup();  // the filters and the antialiasing canvas
}

void DuzCanvasShutdown()
{
    if (!started())
        return;
    started() = false;
    DuzGDIPlusShutdown();
    DuzProcsShutdown();
    DuzMetafileShutdown();
    RemoveCustomFonts();
    auto& classes = DuzRenderClasses();
    classes.erase(std::remove(classes.begin(), classes.end(), &TDuzCanvas3D::StaticClassInfo()), classes.end());
    DuzFreeCustomEditColors();
    DeleteClipHistory();
    DuzClearDefaultFont();
    DuzFreeFilterClasses();
}

}  // namespace duz
