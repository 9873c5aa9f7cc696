// Matrices and paths of the GDI+-like layer. A path is a list of figures; lines,
// arcs and curves extend the open figure, rectangles, ellipses, pies, polygons and
// strings add closed figures of their own.
#pragma once

#include "platform/gdiplus/GdiPlusTypes.h"

#include <QString>

#include <memory>
#include <vector>

class QPainterPath;
class QTransform;

namespace gdiplus {

class Matrix {
public:
    Matrix();
    Matrix(float m11, float m12, float m21, float m22, float dx, float dy);
    Matrix(const Matrix& other);
    Matrix& operator=(const Matrix& other);
    ~Matrix();

    void Translate(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    void Rotate(float degrees, MatrixOrder order = MatrixOrderPrepend);
    // Rotation by degrees about a point.
    void RotateAt(float degrees, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
    void Scale(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    void Multiply(const Matrix& other, MatrixOrder order = MatrixOrderPrepend);
    void Reset();
    // Empties the path to be built again at once, keeping its memory. Until the next figure
    // is added it counts one point; Reset gives a path that counts none.
    void Rewind();
    bool IsIdentity() const;
    PointF Map(const PointF& p) const;
    void Elements(float out[6]) const;

    const QTransform& ToQt() const { return *t_; }
    static Matrix FromQt(const QTransform& t);

private:
    std::unique_ptr<QTransform> t_;
};

class FontFamily;

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode mode = FillModeAlternate);
    // A path from points and point types (as GetPathPoints / GetPathTypes give them).
    GraphicsPath(const std::vector<PointF>& points, const std::vector<std::uint8_t>& types,
                 FillMode mode = FillModeAlternate);
    GraphicsPath(const GraphicsPath& other);
    GraphicsPath& operator=(const GraphicsPath& other);
    ~GraphicsPath();

    FillMode GetFillMode() const { return mode_; }
    void SetFillMode(FillMode mode) { mode_ = mode; }

    void AddLine(float x1, float y1, float x2, float y2);
    void AddLines(const PointF* points, int count);
    void AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    void AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    // Cardinal spline through the points (tension 0 gives straight lines).
    void AddCurve(const PointF* points, int count, float tension = 0.5f);
    void AddClosedCurve(const PointF* points, int count, float tension = 0.5f);
    void AddRectangle(const RectF& rect);
    void AddEllipse(const RectF& rect);
    void AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle);
    void AddPolygon(const PointF* points, int count);
    // The outlines of a text: em size in world units, origin at the top-left of its cell.
    void AddString(const QString& text, const FontFamily& family, int style, float emSize, const PointF& origin);
    void CloseFigure();
    void StartFigure();
    void Reset();
    // Empties the path to be built again at once, keeping its memory. Until the next figure
    // is added it counts one point; Reset gives a path that counts none.
    void Rewind();

    RectF GetBounds() const;  // world bounds of the points
    int GetPointCount() const;
    std::vector<PointF> GetPathPoints() const;
    std::vector<std::uint8_t> GetPathTypes() const;
    bool IsEmpty() const;

    // The outline as Qt path (with its fill rule) and as polygons of straight edges.
    QPainterPath ToQt() const;
    const QPainterPath& Qt() const { return *p_; }

private:
    void ensureFigureStart(const PointF& p);
    std::unique_ptr<QPainterPath> p_;
    FillMode mode_;
    bool figureOpen_ = false;
};

// Bezier control points of a cardinal spline (GDI+ convention: tension / 3).
std::vector<PointF> CardinalBeziers(const PointF* points, int count, float tension, bool closed);

}  // namespace gdiplus
