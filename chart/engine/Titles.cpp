/*
 * Places text boxes on a chart, keeps a text both as one string and as lines, and lays out titles
 * and foot titles. Either form of the text may be set: the lines are joined into the string, and a
 * changed string is split back into lines, with a flag against going round in circles. DrawTitle
 * measures a title, moves it to an edge of the chart rectangle, draws it and cuts its space off
 * that rectangle. Titles drawn later therefore use what the earlier ones left, and their drawing
 * order decides how they stack.
 */
#include "chart/engine/Titles.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/DuzPanel.h"

#include <algorithm>

namespace duz {

DUZ_IMPLEMENT_CLASS(TDuzCustomShapePosition, TCustomTextShape)
DUZ_IMPLEMENT_CLASS(TTextShape, TDuzCustomShapePosition)
DUZ_IMPLEMENT_CLASS(TStringsShape, TTextShape)
DUZ_IMPLEMENT_CLASS(TChartTitle, TStringsShape)
DUZ_IMPLEMENT_CLASS(TChartFootTitle, TChartTitle)

// --- what a chart file stores of text boxes and titles

void TTextShape::Publish(TPublisher& p)
{
    p.Remove(u"Pen");  // the outline is stored as the frame
    auto b = p.For<TTextShape>();
    b.Enum("Alignment", TAlignmentType, &TTextShape::Alignment, &TTextShape::SetAlignment).Default(taLeftJustify);
    b.Boolean("AutoSize", &TTextShape::AutoSize, &TTextShape::SetAutoSize).Default(1);
    b.Boolean("ClipText", &TTextShape::ClipText, &TTextShape::SetClipText).Default(1);
    b.Integer("Cursor", [](const TTextShape& t) { return t.TextCursor; },
              [](TTextShape& t, int v) { t.TextCursor = v; })
        .Default(0);
    // Compared with the shape's own default, so that a class which starts with a custom position
    // need not store it.
    b.Boolean("CustomPosition", &TTextShape::CustomPosition, &TTextShape::SetCustomPosition)
        .StoredBy<TTextShape>([](const TTextShape& t) { return t.CustomPosition() != t.DefaultCustom; })
        .NoDefault();
    b.Object<TDuzPen>("Frame", [](TTextShape& t) { return t.Pen(); }, [](TTextShape& t, TDuzPen* v) { t.SetPen(v); });
    // Left and Top are written for custom positions alone, since the layout sets them otherwise.
    // Reading either one back turns the custom position on through its setter.
    b.Integer("Left", &TTextShape::Left, &TTextShape::SetLeft)
        .StoredBy<TTextShape>([](const TTextShape& t) { return t.CustomPosition(); })
        .NoDefault();
    b.Object<TMargins>("Margins", &TTextShape::Margins, [](TTextShape& t, TMargins* v) { t.SetMargins(v); });
    b.String("Text", &TTextShape::Text, &TTextShape::SetText);
    // Compared with the default of the instance, as titles start centred and plain boxes start at
    // the left.
    b.Enum("TextAlignment", TAlignmentType, &TTextShape::TextAlignment, &TTextShape::SetTextAlign)
        .StoredBy<TTextShape>([](const TTextShape& t) { return t.TextAlignment() != t.DefaultTextAlignment(); })
        .NoDefault();
    b.Enum("TextFormat", TTextFormatType, &TTextShape::TextFormat, &TTextShape::SetTextFormat).Default(ttfNormal);
    b.Integer("Top", &TTextShape::Top, &TTextShape::SetTop)
        .StoredBy<TTextShape>([](const TTextShape& t) { return t.CustomPosition(); })
        .NoDefault();
    b.Enum("VertTextAlign", TVertTextAlignType, &TTextShape::VertTextAlign, &TTextShape::SetVertTextAlign)
        .Default(vtaCenter);
}

void TStringsShape::Publish(TPublisher& p)
{
    // The text as its lines, in place of the single string.
    p.For<TStringsShape>().Strings("Text", &TStringsShape::Lines,
                                   [](TStringsShape& s, const QStringList& v) { s.SetLines(v); });
}

void TChartTitle::Publish(TPublisher& p)
{
    auto b = p.For<TChartTitle>();
    b.Boolean("AdjustFrame", &TChartTitle::AdjustFrame, &TChartTitle::SetAdjustFrame).Default(1);
    // Published again because a title starts centred while TTextShape has the left as default. The
    // defaults here have to match the constructor and the field initialisers.
    b.Enum("Alignment", TAlignmentType, &TChartTitle::Alignment, &TChartTitle::SetAlignment).Default(taCenter);
    b.Integer("VertMargin", &TChartTitle::VertMargin, &TChartTitle::SetVertMargin).Default(5);
}

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

// A text as lines, broken at CR LF, CR or LF; a break at the end starts no line.
QStringList SplitLines(const QString& Text)
{
    // "a", CR LF, LF, "b", CR gives the three lines "a", "" and "b".
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c != QChar(13) && c != QChar(10)) {
            line += c;
            continue;
        }
        // Skips the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == QChar(13) && i + 1 < Text.size() && Text[i + 1] == QChar(10))
            ++i;
        lines << line;
        line.clear();
    }
    // Text after the last break forms a line of its own; nothing is added when the text ended in a
    // break.
    if (!line.isEmpty())
        lines << line;
    return lines;
}
}  // namespace

// --- positioned shape ------------------------------------------------------------------

void TDuzCustomShapePosition::Assign(const TPersistent* Source)
{
    if (const auto* s = dynamic_cast<const TDuzCustomShapePosition*>(Source)) {
        SetCustomPosition(s->FCustomPosition);
        // SetLeft and SetTop switch the custom position on, so they may run just when the source
        // has one.
        if (s->FCustomPosition) {
            SetLeft(s->Left());
            SetTop(s->Top());
        }
    }
    TCustomTextShape::Assign(Source);
}

void TDuzCustomShapePosition::SetCustomPosition(bool Value)
{
    // A box can exist without a chart; the value is then written directly.
    if (ParentChart())
        ParentChart()->SetBooleanProperty(FCustomPosition, Value);
    else
        FCustomPosition = Value;
}

void TDuzCustomShapePosition::SetLeft(int Value)
{
    FCustomPosition = true;
    // The width is taken before Left moves, so the box shifts without changing size: bounds 10 to
    // 60 with Left set to 30 become 30 to 80. The position counts as custom from here on.
    const int width = ShapeBounds.Right - ShapeBounds.Left;
    if (ParentChart())
        ParentChart()->SetIntegerProperty(ShapeBounds.Left, Value);
    else
        ShapeBounds.Left = Value;
    ShapeBounds.Right = ShapeBounds.Left + width;
}

void TDuzCustomShapePosition::SetTop(int Value)
{
    FCustomPosition = true;
    // As in SetLeft, the height is kept and Bottom follows Top.
    const int height = ShapeBounds.Bottom - ShapeBounds.Top;
    if (ParentChart())
        ParentChart()->SetIntegerProperty(ShapeBounds.Top, Value);
    else
        ShapeBounds.Top = Value;
    ShapeBounds.Bottom = ShapeBounds.Top + height;
}

// --- text as lines ---------------------------------------------------------------------

QString TStringsShape::RemoveLastLineBreak(const QString& S)
{
    // A text that is nothing but one line break is kept, so a list of one blank line does not turn
    // into an empty text.
    if (S.size() > 2 && S.endsWith(kLineBreak))
        return S.left(S.size() - 2);
    return S;
}

void TStringsShape::SetLines(const QStringList& Value)
{
    // The list is stored first, as TextChanged builds the string from it.
    FLines = Value;
    TextChanged();
}

void TStringsShape::TextChanged()
{
    // Stops the string from being rebuilt while ChangedText is filling the list from it.
    if (IChangingText)
        return;
    QString text;
    for (const QString& line : FLines)
        text += line + kLineBreak;
    // "a" and "b" join to "a" CR LF "b" CR LF, and the last break is removed. If the string
    // differs from the current one, SetText leads to ChangedText, which splits it into FLines
    // again; otherwise the list stays as given.
    SetText(RemoveLastLineBreak(text));
    if (ParentChart())
        ParentChart()->Invalidate();
}

void TStringsShape::SetCaption(const QString& Value)
{
    // An empty caption leaves no lines at all, which makes a title's ShouldDraw false.
    if (Value.isEmpty()) {
        SetLines({});
        return;
    }
    // Replaces all lines, although Caption returns the first one alone.
    SetLines(SplitLines(Value));
}

// The lines are taken again from the string: a list that ended in blank lines keeps one
// less, as the string lost its last line break.
void TStringsShape::ChangedText()
{
    IChangingText = true;
    FLines = SplitLines(Text());
    IChangingText = false;
    TTextShape::ChangedText();
}

// --- titles ----------------------------------------------------------------------------

TChartTitle::TChartTitle(TCustomDuzPanel* AOwner) : TStringsShape(AOwner)
{
    SetAlignment(taCenter);
    // Also sets the stored default, so a centred title writes no TextAlignment.
    InitTextAlignment(taCenter);
    InitTransparent(true);
    IDraw2D = true;
    Font()->SetColor(0xFF0000);
}

void TChartTitle::Assign(const TPersistent* Source)
{
    if (const auto* t = dynamic_cast<const TChartTitle*>(Source)) {
        FAdjustFrame = t->FAdjustFrame;
        // Set through SetLines because the inherited Assign copies the string without rebuilding
        // the lines.
        SetLines(t->Lines());
        FVertMargin = t->FVertMargin;
    }
    TStringsShape::Assign(Source);
}

void TChartTitle::SetAdjustFrame(bool Value)
{
    if (ParentChart())
        ParentChart()->SetBooleanProperty(FAdjustFrame, Value);
    else
        FAdjustFrame = Value;
}

void TChartTitle::SetVertMargin(int Value)
{
    if (ParentChart())
        ParentChart()->SetIntegerProperty(FVertMargin, Value);
    else
        FVertMargin = Value;
}

bool TChartTitle::Clicked(int X, int Y) const
{
    // The edges count as inside. The bounds are those of the last layout, so a title has to have
    // been placed before clicks can be tested.
    return Visible() && X >= ShapeBounds.Left && X <= ShapeBounds.Right && Y >= ShapeBounds.Top
           && Y <= ShapeBounds.Bottom;
}

void TChartTitle::DrawTitle()
{
    TCustomDuzPanel* panel = ParentChart();
    // A hidden title, or one without lines, takes no space from the chart.
    if (!ShouldDraw() || !panel)
        return;
    // Turned on at every drawing, since the full-width branch below leaves it off and the box has
    // to be measured at its natural size first.
    SetAutoSize(true);
    CalcBounds(panel);
    // Half the outline is kept free outside the box: a frame of width 5 gives 2, a hidden one or
    // one of width 1 gives 0.
    const int h = Frame()->Visible() && Frame()->Width() > 1 ? Frame()->Width() / 2 : 0;
    // A title with a custom position is drawn where it stands and leaves the chart rectangle
    // alone.
    if (CustomPosition()) {
        Draw();
        return;
    }
    // The side margin is the border plus 2 percent of the panel: a border of 2 on a panel 500 wide
    // gives 12.
    const int x = panel->BorderSize() + DuzRound(0.02 * panel->Width());
    const int boxWidth = Width();
    const int boxHeight = Height();
    // A title starts at the top of the remaining rectangle; a foot title ends at its bottom.
    const int y = IOnTop ? panel->ChartRect.Top + h : panel->ChartRect.Bottom - boxHeight - h;
    if (FAdjustFrame) {
        switch (Alignment()) {
        case taLeftJustify: MoveTo(x, y); break;
        case taRightJustify: MoveTo(panel->Width() - boxWidth - x, y); break;
        // Never left of the margin: with the chart centre at 250, a box 520 wide would start at
        // -10 and is moved to 12.
        case taCenter: MoveTo(std::max(x, panel->ChartXCenter - boxWidth / 2), y); break;
        }
    } else {
        // Auto-sizing goes off so that the box keeps the full width set below: 500 - 2 * 12 = 476.
        SetAutoSize(false);
        MoveTo(x, y);
        SetWidth(panel->Width() - 2 * x);
    }
    Draw();
    // Space is taken after drawing, from the final bounds: a title ending at 40 with VertMargin 5
    // and h 0 moves the chart's top to 45.
    if (IOnTop)
        panel->ChartRect.Top = ShapeBounds.Bottom + FVertMargin + h;
    else
        panel->ChartRect.Bottom = ShapeBounds.Top - FVertMargin - h;
    // The rectangle was changed directly, so the panel recalculates afterwards.
    panel->ReCalcWidthHeight();
}

TChartFootTitle::TChartFootTitle(TCustomDuzPanel* AOwner) : TChartTitle(AOwner)
{
    // Sends DrawTitle to the bottom edge, so the space is taken from below.
    IOnTop = false;
    Font()->SetColor(0x0000FF);
    // Adds italic to the style the font already has.
    Font()->SetStyle(Font()->Style() | FontStyle(fsItalic));
}

}  // namespace duz
