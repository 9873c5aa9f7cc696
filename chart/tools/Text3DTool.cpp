// The 3D text tool.
#include "chart/tools/Text3DTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/DuzPanel.h"
#include "platform/gdi/GdiDC.h"

#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QTransform>

#include <cmath>

namespace duz {

// Draws text as polygons in the chart's 3D space, after the chart has painted itself. The costly
// part, recording the text as a path and sorting outer shapes from holes, runs only when IDirty is
// set by a change of text, font or angle. Each draw then reuses the stored polygons, shifts them
// to the current position and projects them, with the view turned for the time of the drawing if
// the tool has a rotation. The polygon, interior and clip lists share one index, so they must be
// rebuilt together.
void TText3DTool::Publish(TPublisher& p)
{
    auto b = p.For<TText3DTool>();
    b.Boolean("Active", &TText3DTool::Active, &TText3DTool::SetActive).Default(1);
    b.Float("Angle", &TText3DTool::Angle, &TText3DTool::SetAngle).FloatDefault(0);
    b.Object<TDuzBrush>("Brush", [](TText3DTool& t) { return t.Brush(); }, [](TText3DTool& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Object<TDuzFont>("Font", &TText3DTool::Font, &TText3DTool::SetFont);
    b.Object<TDuzPen>("Pen", [](TText3DTool& t) { return t.Pen(); }, [](TText3DTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Object<TPointXYZFloat>("Position", &TText3DTool::Position, &TText3DTool::SetPosition);
    b.Object<TPointXYZFloat>("Rotation", &TText3DTool::Rotation, &TText3DTool::SetRotation);
    b.String("Text", &TText3DTool::Text, &TText3DTool::SetText);
}
DUZ_IMPLEMENT_CLASS(TText3DTool, TDuzCustomTool)

TText3DTool::TText3DTool(TComponent* AOwner)
    : TDuzCustomTool(AOwner),
      FFont(std::make_unique<TDuzFont>([this](TObject*) { Changed(); })),
      FPosition(std::make_unique<TPointXYZFloat>(nullptr, 0, [this](TObject*) { Repaint(); })),
      FRotation(std::make_unique<TPointXYZFloat>(nullptr, 0, [this](TObject*) { Repaint(); }))
{
    // A change inside the font goes through Changed() and rebuilds the outline, while position and
    // rotation only repaint, because neither alters the shape of the stored polygons.
    FFont->SetSize(24);
    FFont->OutLine()->SetColor(0xFFFFFF);
    FFont->OutLine()->SetVisible(true);
    Brush()->SetColor(0xFFFFFF);
    Brush()->SetBackColor(FFont->Color());
    FPosition->SetPoint(50, 50, 0);
    IDirty = true;
}

TText3DTool::~TText3DTool() = default;

QString TText3DTool::Description() const
{
    return DuzMsg_Text3D;
}

QString TText3DTool::LongDescription() const
{
    return DuzMsg_Text3DDesc;
}

void TText3DTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TText3DTool*>(Source)) {
        FAngle = s->FAngle;
        FFont->Assign(s->FFont.get());
        FPosition->Assign(s->FPosition.get());
        FRotation->Assign(s->FRotation.get());
        FText = s->FText;
        // The polygons and their build position are not copied; the next draw makes them anew from
        // the copied text, font and angle.
        IDirty = true;
    }
    TDuzCustomTool::Assign(Source);
}

void TText3DTool::Changed()
{
    IDirty = true;
    Repaint();
}

void TText3DTool::SetAngle(double Value)
{
    if (FAngle != Value) {
        FAngle = Value;
        Changed();
    }
}

void TText3DTool::SetFont(const TDuzFont* Value)
{
    FFont->Assign(Value);
    Changed();
}

void TText3DTool::SetPosition(const TPointXYZFloat* Value)
{
    FPosition->Assign(Value);
    Repaint();
}

void TText3DTool::SetRotation(const TPointXYZFloat* Value)
{
    FRotation->Assign(Value);
    Repaint();
}

void TText3DTool::SetText(const QString& Value)
{
    if (FText != Value) {
        FText = Value;
        Changed();
    }
}

// Appends to FPolygons, so the caller clears the lists first; with empty text or no device context
// they stay empty. The text is laid out in flat pixel coordinates at the rounded X and Y, and Z
// comes in only when drawing. Each line lies one text height below the last: from Y 50 with a
// height of 30, the second starts at 80.
void TText3DTool::CreatePolygons()
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    gdi::DC* dc = canvas->Handle();
    if (!dc || FText.isEmpty())
        return;
    canvas->AssignFont(FFont.get());
    canvas->SetBackMode(cbmTransparent);
    const int x = DuzRound(FPosition->X()), y = DuzRound(FPosition->Y());
    FBuiltX = x;
    FBuiltY = y;
    const gdi::TextMetric metric = dc->GetTextMetrics();
    const QStringList lines = FText.split(DuzLineSeparator);
    QPainterPath path;
    if (FAngle == 0) {
        dc->BeginPath();
        for (int i = 0; i < lines.size(); ++i)
            dc->TextOut(x, y + i * metric.Height, lines[i]);
        dc->EndPath();
        path = dc->GetPath();
        dc->AbortPath();
    } else {
        // The angle turns each letter (counter-clockwise, about its own foot on the
        // baseline); the lines keep running left to right.
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const int top = y + i * metric.Height;
            QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, line);
            // Steps by grapheme, so a letter and its combining marks turn as one. The boundary
            // finder returns -1 at the end of the line, which also ends the loop at once for an
            // empty line.
            for (int from = 0, to = letters.toNextBoundary(); to != -1; from = to, to = letters.toNextBoundary()) {
                // Measures the whole text before the letter instead of adding up single widths, so
                // letters start where they would in the unturned line.
                const int left = x + (from > 0 ? dc->GetTextExtent(line.left(from)).Width : 0);
                dc->BeginPath();
                dc->TextOut(left, top, line.mid(from, to - from));
                dc->EndPath();
                const QPainterPath letter = dc->GetPath();
                dc->AbortPath();
                const double footY = top + metric.Ascent;
                // Qt applies the last call first: the foot moves to the origin, the letter turns
                // there and then moves back. The angle is negated because a positive Qt rotation
                // looks clockwise with Y pointing down.
                path.addPath(QTransform().translate(left, footY).rotate(-FAngle).translate(-left, -footY).map(letter));
            }
        }
    }
    for (const QPolygonF& sub : path.toSubpathPolygons()) {
        std::vector<TPoint> poly;
        for (const QPointF& p : sub)
            poly.push_back({DuzRound(p.x()), DuzRound(p.y())});
        // A closed subpath ends on its starting point, and rounding can make more end points equal
        // to it. They are dropped, so (0,0) (10,0) (10,10) (0,0) is stored as three points, while
        // a shape shrunk to one pixel keeps that point.
        while (poly.size() >= 2 && poly.back() == poly.front())
            poly.pop_back();
        if (!poly.empty())
            FPolygons.push_back(std::move(poly));
    }
}

// Compares every polygon with every other. One lying inside another is marked as interior, and the
// outer one notes the index of the first polygon found inside it, or -1. For the letter "o" with
// the outer ring at 0 and the inner at 1, FInterior becomes false, true and FClipped becomes 1,
// -1.
void TText3DTool::GuessInteriors()
{
    const std::size_t n = FPolygons.size();
    FInterior.assign(n, false);
    FClipped.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j)
                continue;
            if (!FInterior[i] && PolygonInPolygon(FPolygons[i], FPolygons[j]))
                FInterior[i] = true;
            if (FClipped[i] == -1 && PolygonInPolygon(FPolygons[j], FPolygons[i]))
                FClipped[i] = int(j);
        }
}

// DX and DY are extra pixels on top of the move since the outline was built: made at X 50 and now
// placed at 70, every point shifts by 20. The stored polygons stay untouched, as each one is moved
// in a copy.
void TText3DTool::DoDrawPolygons(int DX, int DY)
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    const int z = DuzRound(FPosition->Z());
    // Moving the position does not rebuild the outline, but it must move the text.
    DX += DuzRound(FPosition->X()) - FBuiltX;
    DY += DuzRound(FPosition->Y()) - FBuiltY;
    auto moved = [DX, DY](std::vector<TPoint> P) {
        for (TPoint& p : P) {
            p.X += DX;
            p.Y += DY;
        }
        return P;
    };
    for (std::size_t i = 0; i < FPolygons.size(); ++i) {
        const std::vector<TPoint> poly = moved(FPolygons[i]);
        if (FInterior[i]) {
            // An interior ring is never filled, only outlined with a clear brush. In the shadow
            // pass the pen is psClear, so it is skipped altogether.
            if (canvas->Pen()->Style() != psClear) {
                const TColor old = canvas->Brush()->Color();
                canvas->Brush()->SetStyle(bsClear);
                canvas->PolygonWithZ(poly, z);
                canvas->Brush()->SetStyle(bsSolid);
                canvas->Brush()->SetColor(old);
            }
            continue;
        }
        const int hole = FClipped[i];
        if (hole != -1) {
            std::vector<TPoint> projected;
            // The clip region needs projected points, whereas PolygonWithZ takes flat ones with a
            // depth. The hole gets the same shift as its outer shape, or the two would drift apart
            // once the position changes.
            for (const TPoint& p : moved(FPolygons[std::size_t(hole)]))
                projected.push_back(canvas->Calculate3DPosition(p.X, p.Y, z));
            canvas->ClipPolygon(projected, true);
        }
        canvas->PolygonWithZ(poly, z);
        if (hole != -1)
            canvas->UnClipRectangle();
    }
}

// The tool's rotation is added to the view's own angles, X to rotation, Y to elevation and Z,
// rounded, to tilt: a view rotation of 20 and an X of 15 draw at 35. The projection has to be
// recomputed after the angles are set and again after they are restored, or later drawing would
// use the turned one.
void TText3DTool::DrawPolygons()
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    TView3DOptions* view = chart->View3DOptions();
    const bool turned = FRotation->X() != 0 || FRotation->Y() != 0 || FRotation->Z() != 0;
    const double rotation = view->RotationFloat(), elevation = view->ElevationFloat(), tilt = view->TiltFloat();
    auto project = [&] { canvas->Projection(chart->Width3D, chart->ChartBounds(), chart->ChartRect); };
    if (turned) {
        view->SetRotationFloat(rotation + FRotation->X());
        view->SetElevationFloat(elevation + FRotation->Y());
        view->SetTiltFloat(tilt + DuzRound(FRotation->Z()));
        project();
    }
    if (FFont->HasShadow() && FFont->Shadow()->ShouldDraw()) {
        TDuzShadow* s = FFont->Shadow();
        auto* projected = dynamic_cast<TDuzCanvas3D*>(canvas);
        const auto moveCentre = [&](int Sign) {
            if (projected) {
                projected->XCenterOffset += Sign * s->HorizSize();
                projected->YCenterOffset += Sign * s->VertSize();
            }
        };
        // The shadow is the same polygons drawn first, so the text covers them, with the
        // projection centre pushed aside by the shadow size and then moved back by the same
        // amount.
        moveCentre(1);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(s->Color());
        canvas->Pen()->SetStyle(psClear);
        DoDrawPolygons(0, 0);
        moveCentre(-1);
    }
    canvas->AssignBrushColor(FFont->Brush(), FFont->Color(), FFont->Color());
    canvas->AssignVisiblePen(FFont->OutLine());
    DoDrawPolygons(0, 0);
    if (turned) {
        view->SetRotationFloat(rotation);
        view->SetElevationFloat(elevation);
        view->SetTiltFloat(tilt);
        project();
    }
}

void TText3DTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    if (AEvent != cteAfterDraw || !ParentPanel() || !ParentPanel()->Canvas())
        return;
    TCanvas3D* canvas = ParentPanel()->Canvas();
    canvas->SetBackMode(cbmTransparent);
    Brush()->SetBackColor(FFont->Color());
    if (IDirty) {
        // Cleared before the rebuild because CreatePolygons only appends and may return early,
        // which would leave the old text on the chart.
        FPolygons.clear();
        FInterior.clear();
        FClipped.clear();
        CreatePolygons();
        GuessInteriors();
        IDirty = false;
    }
    DrawPolygons();
}

}  // namespace duz
