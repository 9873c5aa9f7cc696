// Chart texts in a small subset of HTML: bold, italic, underline, strike-out, font
// changes, sizes, sub- and superscripts, headings, line breaks, centring, horizontal
// rules and pictures, measured and drawn on any chart canvas.
#pragma once

#include "chart/canvas/Geometry.h"
#include "platform/ui/Color.h"

#include <QString>

#include <functional>
#include <memory>
class QIODevice;

namespace duz {


class TDuzCanvas;
class TGraphic;

// Draws the text at (x, y), honouring a centred (6) or right (2) text alignment.
void HtmlTextOut(TDuzCanvas* ACanvas, int x, int y, const QString& Text);
// The size of the text without drawing it.
TSize HtmlTextExtent(TDuzCanvas* ACanvas, const QString& Text);
// The pass itself: lays the text out from (x, y), drawing when Display is True.
TSize InternalHtmlText(TDuzCanvas* ACanvas, int x, int y, const QString& Text, bool Display);

// Helpers of the tag parser.
int HtmlNumFields(const QString& St);
void HtmlField(const QString& St, int Index, QString& Name, QString& Value);
int HTMLStrToInt(const QString& S, int Default);
double HTMLStrToFloat(const QString& S);
TColor HtmlToColor(const QString& Value);

// Picture loading for <IMG>: a new graphic able to load files of the upper-cased
// extension (".PNG"), and a download of the address into a stream (0 = success).
// No unit of the program sets them: a chart file's text must neither fetch from the web
// nor read files while it is drawn, so an <IMG> draws the "picture not found" box.
extern std::function<std::unique_ptr<TGraphic>(const QString& Ext)> GraphicFileExtension;
extern std::function<int(const QString& URL, QIODevice& Stream)> GraphicDownload;

// Depth of the open-style and saved-font stacks (they are empty between calls).
int HtmlStateDepth();

}  // namespace duz
