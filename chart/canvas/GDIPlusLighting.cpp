// The lighting of 3D pie slices on the antialiasing canvas.
#include "chart/canvas/GDIPlusCanvas.h"

#include <algorithm>

namespace duz {

namespace {
void setStops(TDuzGradient* G, std::initializer_list<std::pair<double, TDuzTransparency>> Stops)
{
    TDuzGradientColors* colors = G->Colors();
    colors->Clear();
    for (const auto& [offset, transparency] : Stops)
        colors->Add(offset, clWhite, transparency);
}
}  // namespace

void TGDIPlusCanvas::DrawLighting(TPieEdgeStyle EdgeStyle, int XCenter, int YCenter, int XRadius, int YRadius, int Z0,
                                  int Z1, double StartAngle, double EndAngle)
{
    const TRect ellipse{XCenter - XRadius, YCenter - YRadius, XCenter + XRadius, YCenter + YRadius};
    const int start = DuzRound(StartAngle), end = DuzRound(EndAngle);
    if (end <= start)
        return;
    // The canvas gradient and pen are put back afterwards.
    TDuzGradient saved;
    saved.Assign(Brush()->Gradient());
    const TPenStyle savedPen = Pen()->Style();
    Pen()->SetStyle(psClear);
    TDuzGradient* G = Brush()->Gradient();

    // 1. The top face: a light whose bright centre sits to the top-left of the ellipse.
    IGradientPolygon.clear();
    for (int a = 0; a <= 360; ++a)
        IGradientPolygon.push_back(PointFromCircle(ellipse, a, float(Z0)));
    G->SetVisible(true);
    setStops(G, {{0, 0}, {1, 100}});
    G->SetDirection(gdRadial);
    G->SetRadialX(-(ellipse.Right - ellipse.Left) / 2);
    G->SetRadialY(-(ellipse.Bottom - ellipse.Top) / 2);
    std::vector<TPointFloat> face{PointFromCircle(ellipse, 0, float(Z0))};
    const TPoint centre = Calculate3DPosition(XCenter, YCenter, Z0);
    face[0] = {double(centre.X), double(centre.Y)};
    for (int a = start; a <= end; ++a)
        face.push_back(PointFromCircle(ellipse, a, float(Z0)));
    PolygonFloat(face.data(), int(face.size()));

    // 2. The edge, for slices that overlap the band of 295° to 335°.
    const int lo = std::max(start, 295), hi = std::min(end, 335);
    if (EdgeStyle != edNone && lo <= hi) {
        IGradientPolygon.clear();
        for (int a = 295; a <= 335; ++a)
            IGradientPolygon.push_back(PointFromCircle(ellipse, a, float(Z1)));
        for (int a = 335; a >= 295; --a)
            IGradientPolygon.push_back(PointFromCircle(ellipse, a, float(Z0)));
        if (EdgeStyle == edFlat) {
            setStops(G, {{0, 100}, {0.5, 20}, {1, 100}});
            G->SetDirection(gdTopBottom);
            G->SetAngle(90);
        } else {
            setStops(G, {{0, 0}, {1, 100}});
            G->SetDirection(gdRadial);
            const TRectFloat band = PolygonBounds(IGradientPolygon);
            G->SetRadialX(-DuzRound(0.125 * (band.Right - band.Left)));
            G->SetRadialY(-DuzRound(0.125 * (band.Bottom - band.Top)));
        }
        std::vector<TPointFloat> edge;
        for (int a = lo; a <= hi; ++a)
            edge.push_back(PointFromCircle(ellipse, a, float(Z1)));
        for (int a = hi; a >= lo; --a)
            edge.push_back(PointFromCircle(ellipse, a, float(Z0)));
        PolygonFloat(edge.data(), int(edge.size()));
    }

    IGradientPolygon.clear();
    Brush()->Gradient()->Assign(&saved);
    Pen()->SetStyle(savedPen);
}

}  // namespace duz
