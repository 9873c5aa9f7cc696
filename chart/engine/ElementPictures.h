// The small pictures of chart classes that the editors' lists show beside series,
// functions and tools: 16 x 16, drawn here for each family of classes.
#pragma once

#include <QImage>

namespace duz {

struct TClassInfo;
class TObject;
class TBitmap;
class TCanvas;

// The picture of a class: that of the nearest ancestor that has one (a plain chart
// picture for the others).
QImage DuzClassPicture(const TClassInfo& Class);
// Loads the picture of the element's class into the bitmap.
void DuzGetBitmapEditor(const TObject* Element, TBitmap* Bitmap);
// Draws it with its top-left corner at (X, Y).
void DuzDrawBitmapEditor(TCanvas* Canvas, const TObject* Element, int X, int Y);

}  // namespace duz
