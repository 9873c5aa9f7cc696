// The lighting of 3D pie slices on the antialiasing canvas.
#include "chart/canvas/GDIPlusCanvas.h"

#include <algorithm>

namespace duz {

namespace {
// Replaces all stops with white ones that differ only in transparency, so the gradient lightens
// the colours already drawn beneath it.
void setStops(TDuzGradient* G, std::initializer_list<std::pair<double, TDuzTransparency>> Stops)
{
    TDuzGradientColors* colors = G->Colors();
    colors->Clear();
    for (const auto& [offset, transparency] : Stops)
        colors->Add(offset, clWhite, transparency);
}
}  // namespace

void TGDIPlusCanvas::DrawLighting(TEdgeStyle EdgeStyle, int ZPos, const TRect& Z0BevelRect,
                                  const TRect& Z1BevelRect, const TRect& Z0DonutRect, int IStartAngle, int IEndAngle,
                                  const TPoint& Middle0, bool IsDonut)
{
    auto at = [&](const TRect& R, int Degrees) { return PointFromCircle(R, Degrees, float(ZPos)); };
    // The canvas gradient and pen are put back afterwards.
    TDuzGradient saved;
    saved.Assign(Brush()->Gradient());
    const TPenStyle savedPen = Pen()->Style();
    // With a clear pen PolygonFloat only fills; otherwise the light would get an outline of its
    // own.
    Pen()->SetStyle(psClear);
    TDuzGradient* G = Brush()->Gradient();

    // 1. The top face: a light whose bright centre sits to the top-left of the ellipse.
    IGradientPolygon.clear();
    // The gradient polygon takes the full turn, not just the slice's angles.
    for (int a = 0; a <= 360; ++a)
        IGradientPolygon.push_back(at(Z0BevelRect, a));
    G->SetVisible(true);
    setStops(G, {{0, 0}, {1, 100}});
    G->SetDirection(gdRadial);
    // Both offsets are minus half the size: an ellipse 200 wide and 100 high gives -100 and -50.
    G->SetRadialX(-(Z0BevelRect.Right - Z0BevelRect.Left) / 2);
    G->SetRadialY(-(Z0BevelRect.Bottom - Z0BevelRect.Top) / 2);
    std::vector<TPointFloat> face;
    if (!IsDonut)
        face.push_back({double(Middle0.X), double(Middle0.Y)});
    for (int a = IStartAngle; a <= IEndAngle; ++a)
        face.push_back(at(Z0BevelRect, a));
    // The inner arc runs backwards, so that outer and inner arc together close into a ring segment
    // without crossing.
    if (IsDonut)
        for (int a = IEndAngle; a >= IStartAngle; --a)
            face.push_back(at(Z0DonutRect, a));
    PolygonFloat(face.data(), int(face.size()));

    // 2. The edge, for slices that overlap the band of 295° to 335°.
    const int lo = std::max(IStartAngle, 295), hi = std::min(IEndAngle, 335);
    // A slice from 300 to 350 is cut to 300 to 335; one from 0 to 90 gives lo 295 and hi 90 and
    // has no lit edge.
    if (EdgeStyle != edNone && lo <= hi) {
        IGradientPolygon.clear();
        for (int a = 295; a <= 335; ++a)
            IGradientPolygon.push_back(at(Z1BevelRect, a));
        for (int a = 335; a >= 295; --a)
            IGradientPolygon.push_back(at(Z0BevelRect, a));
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
        // Out along one rim and back along the other, which makes the strip between them.
        for (int a = lo; a <= hi; ++a)
            edge.push_back(at(Z1BevelRect, a));
        for (int a = hi; a >= lo; --a)
            edge.push_back(at(Z0BevelRect, a));
        PolygonFloat(edge.data(), int(edge.size()));
    }

    // Pie prefers this polygon for its gradient whenever it is not empty, so points left here
    // would change later pies.
    IGradientPolygon.clear();
    Brush()->Gradient()->Assign(&saved);
    Pen()->SetStyle(savedPen);
}

}  // namespace duz
