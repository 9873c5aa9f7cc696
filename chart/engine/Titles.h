// Text boxes placed by the chart: the positioned text shape, the text shape held as a
// list of lines, and the chart's titles and foot titles.
#pragma once

#include "chart/engine/TextShape.h"

#include <QStringList>

namespace duz {

class TDuzCustomShapePosition : public TCustomTextShape {
    DUZ_CLASS(TDuzCustomShapePosition)
public:
    using TCustomTextShape::TCustomTextShape;
    void Assign(const TPersistent* Source) override;
    bool CustomPosition() const { return FCustomPosition; }
    void SetCustomPosition(bool Value);
    bool DefaultCustom = false;
    int Left() const { return ShapeBounds.Left; }
    int Top() const { return ShapeBounds.Top; }
    void SetLeft(int Value);
    void SetTop(int Value);

private:
    bool FCustomPosition = false;
};

class TTextShape : public TDuzCustomShapePosition {
    DUZ_CLASS(TTextShape)
    DUZ_PUBLISH
public:
    using TDuzCustomShapePosition::TDuzCustomShapePosition;
};

// A text shape whose text is also kept as a list of lines.
class TStringsShape : public TTextShape {
    DUZ_CLASS(TStringsShape)
    DUZ_PUBLISH
public:
    using TTextShape::TTextShape;
    const QStringList& Lines() const { return FLines; }
    void SetLines(const QStringList& Value);
    QString Caption() const { return FLines.isEmpty() ? QString() : FLines.first(); }
    void SetCaption(const QString& Value);
    void Clear() { SetCaption(QString()); }
    void ChangedText() override;
    static QString RemoveLastLineBreak(const QString& S);

private:
    // The list changed: the string follows (not while the list follows the string).
    void TextChanged();
    QStringList FLines;
    bool IChangingText = false;
};

class TChartTitle : public TStringsShape {
    DUZ_CLASS(TChartTitle)
    DUZ_PUBLISH
public:
    explicit TChartTitle(TCustomDuzPanel* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    bool AdjustFrame() const { return FAdjustFrame; }
    void SetAdjustFrame(bool Value);
    int VertMargin() const { return FVertMargin; }
    void SetVertMargin(int Value);
    bool IOnTop = true;
    bool ShouldDraw() const { return Visible() && !Lines().isEmpty(); }
    bool Clicked(int X, int Y) const;
    bool Clicked(const TPoint& P) const { return Clicked(P.X, P.Y); }
    TRect TitleRect() const { return ShapeBounds; }
    // Places and draws the title; one without custom position takes its space from
    // the chart rectangle.
    void DrawTitle();

private:
    bool FAdjustFrame = true;
    int FVertMargin = 5;
};

class TChartFootTitle : public TChartTitle {
    DUZ_CLASS(TChartFootTitle)
public:
    explicit TChartFootTitle(TCustomDuzPanel* AOwner = nullptr);
};

}  // namespace duz
