// A chart canvas for tests that logs every drawing operation the chart code asks for,
// with its arguments and the pen and brush in use, and still draws it (it is a device
// canvas), so layout and geometry can be checked from the log and pixels from the
// picture. Only the outermost call is logged: a cube is one "Cube" entry, not the
// polygons it is made of.
//
// Header-only so that every chart test folder can include it:
//     #include "chart/support/RecordingCanvas.h"
#pragma once

#include "chart/support/RenderFixture.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace duz {


namespace charttest {

// Each drawing override turns its arguments into doubles and hands them to Rec with a lambda that
// runs the base class's version. Rec appends one entry to Calls while no other recorded operation
// is running, then runs the lambda, so the entry holds the pen, brush and back mode as they stood
// before the drawing. The queries work out their results afresh from Calls on every use, so a test
// calls ClearLog, draws, and then asks. RecordingFixture sets up a canvas for tests that draw on
// it directly and hands it over with an empty log.
struct TCanvasCall {
    QString Op;
    std::vector<double> Args;
    QString Text;
    TColor PenColor = clBlack;
    int PenWidth = 1;
    bool PenVisible = true;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = bsSolid;
    TCanvasBackMode BackMode = cbmTransparent;

    // "Op(a,b,c)" or "Op(a,b,'text')".
    QString ToString() const
    {
        QStringList parts;
        // QString::number keeps six significant digits by default, so 1234567 prints as
        // 1.23457e+06. Compare Args itself where large coordinates must match exactly.
        for (double a : Args)
            parts << QString::number(a);
        // Null and empty differ here: an operation without text leaves Text null and prints no
        // quotes, while drawing an empty but non-null string prints ''.
        if (!Text.isNull())
            parts << QLatin1Char('\'') + Text + QLatin1Char('\'');
        return Op + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
    }
};

// The lambdas name the base version in full, because a plain virtual call would come back to the
// override and recurse without end. An operation not overridden here gets no entry of its own, but
// overridden ones it calls virtually are logged, as depth_ is still zero then.
class TRecordingCanvas : public TDuzCanvas3D {
public:
    static const TClassInfo& StaticClassInfo()
    {
        // Built on first use and shared by all instances; it points to the base class's record,
        // which ties this class into the class chain.
        static const TClassInfo info{"TRecordingCanvas", &TDuzCanvas3D::StaticClassInfo(), nullptr, nullptr};
        return info;
    }
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // In the order the operations began, since an entry is added before its drawing runs.
    std::vector<TCanvasCall> Calls;

    // Drops the entries only; the canvas keeps its pen, its brush and what is already drawn.
    void ClearLog() { Calls.clear(); }
    // Matches the name exactly, case included, and returns copies, which stay valid after
    // ClearLog.
    std::vector<TCanvasCall> CallsOf(const QString& Op) const
    {
        std::vector<TCanvasCall> out;
        for (const auto& c : Calls)
            if (c.Op == Op)
                out.push_back(c);
        return out;
    }
    int Count(const QString& Op) const { return int(CallsOf(Op).size()); }
    // The straight lines drawn by MoveTo and LineTo, in order, with the pen colour of each.
    struct TSegment {
        TPoint From, To;
        TColor Color;
    };
    // Replays the pen position from the log. MoveTo(1,2), LineTo(5,2), LineTo(5,9) gives the
    // segments (1,2)-(5,2) and (5,2)-(5,9). Lines drawn by Polyline or by shapes are not included.
    std::vector<TSegment> Segments() const
    {
        std::vector<TSegment> out;
        // A LineTo with no logged move before it, for instance right after ClearLog, is taken to
        // start at (0,0), wherever the canvas's own pen stands.
        TPoint at{0, 0};
        for (const auto& c : Calls) {
            if (c.Op != QLatin1String("MoveTo") && c.Op != QLatin1String("LineTo"))
                continue;
            // The arguments came in as ints, and a double holds a 32-bit int exactly, so the cast
            // back loses nothing.
            const TPoint p{int(c.Args[0]), int(c.Args[1])};
            if (c.Op == QLatin1String("LineTo"))
                out.push_back({at, p, c.PenColor});
            // Moves on after a LineTo as well, so that the next LineTo joins on to its end.
            at = p;
        }
        return out;
    }
    // Filters the finished segments rather than the calls: a MoveTo made under another pen colour
    // still gives the right start, and the colour tested is the LineTo's.
    std::vector<TSegment> Segments(TColor Color) const
    {
        std::vector<TSegment> out;
        for (const TSegment& s : Segments())
            if (s.Color == Color)
                out.push_back(s);
        return out;
    }
    QStringList Log() const
    {
        QStringList out;
        for (const auto& c : Calls)
            out << c.ToString();
        return out;
    }

    using TDuzCanvas3D::Arc;
    using TDuzCanvas3D::Arrow;
    using TDuzCanvas3D::Cube;
    using TDuzCanvas3D::Ellipse;
    using TDuzCanvas3D::EllipseWithZ;
    using TDuzCanvas3D::LineTo;
    using TDuzCanvas3D::MoveTo;
    using TDuzCanvas3D::Pie;
    using TDuzCanvas3D::PlaneWithZ;
    using TDuzCanvas3D::Polygon;
    using TDuzCanvas3D::Polygon3D;
    using TDuzCanvas3D::PolygonFloat;
    using TDuzCanvas3D::Polyline;
    using TDuzCanvas3D::PolylineFloat;
    using TDuzCanvas3D::Rectangle;
    using TDuzCanvas3D::RoundRect;
    using TDuzCanvas3D::StretchDraw;
    using TDuzCanvas3D::TextOut;
    using TDuzCanvas3D::TextOut3D;

    // --- 2D
    void MoveTo(int X, int Y) override { Rec("MoveTo", V(X, Y), [&] { TDuzCanvas3D::MoveTo(X, Y); }); }
    void LineTo(int X, int Y) override { Rec("LineTo", V(X, Y), [&] { TDuzCanvas3D::LineTo(X, Y); }); }
    void Polyline(const TPoint* P, int Count) override
    {
        Rec("Polyline", Flat(P, Count), [&] { TDuzCanvas3D::Polyline(P, Count); });
    }
    void PolylineFloat(const TPointFloat* P, int Count) override
    {
        Rec("PolylineFloat", Flat(P, Count), [&] { TDuzCanvas3D::PolylineFloat(P, Count); });
    }
    void Polygon(const TPoint* P, int Count) override
    {
        Rec("Polygon", Flat(P, Count), [&] { TDuzCanvas3D::Polygon(P, Count); });
    }
    void PolygonFloat(const TPointFloat* P, int Count) override
    {
        Rec("PolygonFloat", Flat(P, Count), [&] { TDuzCanvas3D::PolygonFloat(P, Count); });
    }
    void Rectangle(int X0, int Y0, int X1, int Y1) override
    {
        Rec("Rectangle", V(X0, Y0, X1, Y1), [&] { TDuzCanvas3D::Rectangle(X0, Y0, X1, Y1); });
    }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) override
    {
        Rec("RoundRect", V(X1, Y1, X2, Y2, X3, Y3), [&] { TDuzCanvas3D::RoundRect(X1, Y1, X2, Y2, X3, Y3); });
    }
    void Ellipse(int X1, int Y1, int X2, int Y2) override
    {
        Rec("Ellipse", V(X1, Y1, X2, Y2), [&] { TDuzCanvas3D::Ellipse(X1, Y1, X2, Y2); });
    }
    void Arc(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4) override
    {
        Rec("Arc", V(L, T, R, B, X3, Y3, X4, Y4), [&] { TDuzCanvas3D::Arc(L, T, R, B, X3, Y3, X4, Y4); });
    }
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override
    {
        Rec("Pie", V(X1, Y1, X2, Y2, X3, Y3, X4, Y4), [&] { TDuzCanvas3D::Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4); });
    }
    void FillRect(const TRect& R) override
    {
        Rec("FillRect", V(R.Left, R.Top, R.Right, R.Bottom), [&] { TDuzCanvas3D::FillRect(R); });
    }
    void TextOut(int X, int Y, const QString& Text) override
    {
        Rec("TextOut", V(X, Y), [&] { TDuzCanvas3D::TextOut(X, Y, Text); }, Text);
    }
    // The angle is logged as the third argument and the label as the text; AllowHTML is passed on
    // but not logged.
    void RotateLabel(int X, int Y, const QString& St, double RotDegree, bool AllowHTML = false) override
    {
        Rec("RotateLabel", V(X, Y, RotDegree), [&] { TDuzCanvas3D::RotateLabel(X, Y, St, RotDegree, AllowHTML); }, St);
    }
    // Balance and the radial offsets are passed on but not logged, so two fills that differ only
    // in those give equal entries.
    void GradientFill(const TRect& R, TColor Start, TColor End, TGradientDirection Direction, int Balance = 50,
                      int RadialX = 0, int RadialY = 0) override
    {
        Rec("GradientFill", V(R.Left, R.Top, R.Right, R.Bottom, double(Start), double(End), double(Direction)),
            [&] { TDuzCanvas3D::GradientFill(R, Start, End, Direction, Balance, RadialX, RadialY); });
    }
    using TDuzCanvas3D::GradientFill;
    void ClipRectangle(const TRect& R) override
    {
        Rec("ClipRectangle", V(R.Left, R.Top, R.Right, R.Bottom), [&] { TDuzCanvas3D::ClipRectangle(R); });
    }
    using TDuzCanvas3D::ClipRectangle;
    void ClipCube(const TRect& R, int MinZ, int MaxZ) override
    {
        Rec("ClipCube", V(R.Left, R.Top, R.Right, R.Bottom, MinZ, MaxZ), [&] { TDuzCanvas3D::ClipCube(R, MinZ, MaxZ); });
    }
    void UnClipRectangle() override { Rec("UnClipRectangle", V(), [&] { TDuzCanvas3D::UnClipRectangle(); }); }

    // --- 3D
    void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides, int RoundSize = 0) override
    {
        Rec("Cube", V(Left, Right, Top, Bottom, Z0, Z1, double(DarkSides)),
            [&] { TDuzCanvas3D::Cube(Left, Right, Top, Bottom, Z0, Z1, DarkSides, RoundSize); });
    }
    // Dark3D is not logged, nor is the matching flag of Cone and Pyramid; only Cube logs its dark
    // sides, as 0 or 1.
    void Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D) override
    {
        Rec("Cylinder", V(double(Vertical), Left, Top, Right, Bottom, Z0, Z1),
            [&] { TDuzCanvas3D::Cylinder(Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D); });
    }
    void Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
              int ConePercent) override
    {
        Rec("Cone", V(double(Vertical), Left, Top, Right, Bottom, Z0, Z1, ConePercent),
            [&] { TDuzCanvas3D::Cone(Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D, ConePercent); });
    }
    void Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int z0, int z1, bool DarkSides) override
    {
        Rec("Pyramid", V(double(Vertical), Left, Top, Right, Bottom, z0, z1),
            [&] { TDuzCanvas3D::Pyramid(Vertical, Left, Top, Right, Bottom, z0, z1, DarkSides); });
    }
    void RectangleWithZ(const TRect& R, int Z) override
    {
        Rec("RectangleWithZ", V(R.Left, R.Top, R.Right, R.Bottom, Z), [&] { TDuzCanvas3D::RectangleWithZ(R, Z); });
    }
    void EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) override
    {
        Rec("EllipseWithZ", V(X1, Y1, X2, Y2, Z), [&] { TDuzCanvas3D::EllipseWithZ(X1, Y1, X2, Y2, Z); });
    }
    void TextOut3D(int x, int y, int z, const QString& Text, bool AllowHTML) override
    {
        Rec("TextOut3D", V(x, y, z), [&] { TDuzCanvas3D::TextOut3D(x, y, z, Text, AllowHTML); }, Text);
    }
    // Three values a point, so point i starts at Args[3 * i]. Flat does not fit here, as it takes
    // two coordinates a point.
    void Polygon3D(const TPoint3D* P, int Count) override
    {
        std::vector<double> a;
        for (int i = 0; i < Count; ++i)
            a.insert(a.end(), {double(P[i].x), double(P[i].y), double(P[i].z)});
        Rec("Polygon3D", a, [&] { TDuzCanvas3D::Polygon3D(P, Count); });
    }
    // Top and bottom rectangles only: what the lighting is laid over.
    void DrawLighting(TEdgeStyle EdgeStyle, int ZPos, const TRect& Z0, const TRect& Z1, const TRect& Z0Donut,
                      int IStartAngle, int IEndAngle, const TPoint& Middle0, bool IsDonut) override
    {
        Rec("DrawLighting", V(Z0.Left, Z0.Top, Z0.Right, Z0.Bottom, Z1.Left, Z1.Top, Z1.Right, Z1.Bottom), [&] {
            TDuzCanvas3D::DrawLighting(EdgeStyle, ZPos, Z0, Z1, Z0Donut, IStartAngle, IEndAngle, Middle0, IsDonut);
        });
    }
    void Arrow(bool Filled, const TPoint& From, const TPoint& To, int W, int H, int Z0, int Z1, double Pct) override
    {
        Rec("Arrow", V(double(Filled), From.X, From.Y, To.X, To.Y, W, H, Z0, Z1, Pct),
            [&] { TDuzCanvas3D::Arrow(Filled, From, To, W, H, Z0, Z1, Pct); });
    }

private:
    // Serves both the integer and the float points: x and y alternate, so (0,0), (4,0), (4,3)
    // becomes 0,0,4,0,4,3 and the number of points is half the size of Args.
    template <class P>
    static std::vector<double> Flat(const P* points, int count)
    {
        std::vector<double> a;
        for (int i = 0; i < count; ++i)
            a.insert(a.end(), {double(points[i].X), double(points[i].Y)});
        return a;
    }

    // The one place where entries are made. The drawing runs whether or not the call is logged, so
    // the picture is complete even where the log holds only the outer operation.
    void Rec(const char* op, std::vector<double> args, const std::function<void()>& draw,
             const QString& text = QString())
    {
        // Above zero, the call comes from inside another recorded operation, such as a polygon
        // drawn by a cube, and is left out.
        if (depth_ == 0) {
            TCanvasCall c;
            c.Op = QString::fromLatin1(op);
            c.Args = std::move(args);
            c.Text = text;
            c.PenColor = Pen()->Color();
            c.PenWidth = Pen()->Width();
            // A pen counts as visible only if it is switched on and its style is not psClear, so a
            // test need check just this one flag.
            c.PenVisible = Pen()->Visible() && Pen()->Style() != psClear;
            c.BrushColor = Brush()->Color();
            c.BrushStyle = Brush()->Style();
            c.BackMode = GetBackMode();
            Calls.push_back(std::move(c));
        }
        // Raised for nested calls too, not just logged ones, so each level takes back exactly what
        // it added.
        ++depth_;
        try {
            draw();
        } catch (...) {
            // Without this, an exception from the drawing would leave the depth above zero and
            // nothing would be logged from then on.
            --depth_;
            throw;
        }
        --depth_;
    }
    // With no arguments it gives an empty list, as for UnClipRectangle. The braces make a single
    // argument one element, not a size.
    template <class... A>
    static std::vector<double> V(A... a)
    {
        return {double(a)...};
    }

    int depth_ = 0;
};

// A recording canvas set up like RenderFixture's.
class RecordingFixture {
public:
    RecordingFixture(int Width, int Height, TView3DOptions* Options = nullptr, int MaxDepth = 0)
        : canvas_(std::make_unique<TRecordingCanvas>()), rect_{0, 0, Width, Height}
    {
        EnsureChartEnvironment();
        // A null Options also turns off the flag passed as the fourth argument, so the same
        // constructor serves flat and 3D tests.
        canvas_->InitWindow(nullptr, Options, clWhite, Options != nullptr, rect_);
        canvas_->ResetState();
        canvas_->Projection(MaxDepth, rect_, rect_);
        // Paints the image directly, past the canvas's operations, so that pixel checks start from
        // plain white.
        canvas_->Bitmap()->Image().fill(Qt::white);
        // Comes last, so that nothing the setup may have drawn shows up in a test's log.
        canvas_->ClearLog();
    }
    TRecordingCanvas& Canvas() { return *canvas_; }
    TRecordingCanvas* operator->() { return canvas_.get(); }

private:
    // Owned by the fixture: references and pointers from Canvas and operator-> end with it, and
    // the fixture cannot be copied.
    std::unique_ptr<TRecordingCanvas> canvas_;
    TRect rect_;
};

}  // namespace charttest

}  // namespace duz
