// The page number annotation and its previous / next page buttons.
#include "chart/tools/PageNumTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/TextShape.h"
#include "chart/engine/Titles.h"
#include "platform/ui/Control.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace duz {

namespace {
// White or black fades into this silver on the two page buttons, so the disabled and the enabled
// brush differ only in their start colour.
constexpr TColor kPageButtonSilver = 0xC0C0C0;

void initButtonBrush(TDuzBrush& Brush, TColor Start)
{
    TDuzGradient* g = Brush.Gradient();
    g->SetStartColor(Start);
    g->SetEndColor(kPageButtonSilver);
    g->SetVisible(true);
}
}  // namespace

TPageNumTool::TPageNumTool(TComponent* AOwner) : TAnnotationTool(AOwner)
{
    // Both brushes report their changes through this callback, so editing a brush or its gradient
    // needs no setter of the tool. It captures the bare this pointer, and the tool owns the
    // brushes that hold it.
    const TNotifyEvent changed = [this](TObject*) { CanvasChanged(nullptr); };
    FButtonPen.reset(CreateChartPen());
    FDisabledBrush = std::make_unique<TDuzBrush>(changed);
    FEnabledBrush = std::make_unique<TDuzBrush>(changed);
    initButtonBrush(*FDisabledBrush, 0xFFFFFF);
    initButtonBrush(*FEnabledBrush, 0);
    FFormat = DuzMsg_PageOfPages;
    SetTextAlignment(taCenter);
}

TPageNumTool::~TPageNumTool() = default;

void TPageNumTool::Publish(TPublisher& p)
{
    auto b = p.For<TPageNumTool>();
    // The defaults given here, 12 for the width, 1 for ShowButtons and taCenter for the alignment,
    // repeat the starting values from the class and the constructor. Change them in both places
    // together.
    b.Object<TDuzPen>("ButtonPen", &TPageNumTool::ButtonPen, [](TPageNumTool& t, TDuzPen* v) { t.SetButtonPen(v); });
    b.Integer("ButtonWidth", &TPageNumTool::ButtonWidth, &TPageNumTool::SetButtonWidth).Default(12);
    b.Object<TDuzBrush>("DisabledBrush", &TPageNumTool::DisabledBrush,
                        [](TPageNumTool& t, TDuzBrush* v) { t.SetDisabledBrush(v); });
    b.Object<TDuzGradient>("DisabledButton", &TPageNumTool::DisabledButton,
                           [](TPageNumTool& t, TDuzGradient* v) { t.SetDisabledButton(v); });
    b.Object<TDuzBrush>("EnabledBrush", &TPageNumTool::EnabledBrush,
                        [](TPageNumTool& t, TDuzBrush* v) { t.SetEnabledBrush(v); });
    b.Object<TDuzGradient>("EnabledButton", &TPageNumTool::EnabledButton,
                           [](TPageNumTool& t, TDuzGradient* v) { t.SetEnabledButton(v); });
    // The message text itself is not stored, so a stored chart follows the language.
    b.String("Format", &TPageNumTool::Format, &TPageNumTool::SetFormat)
        .StoredBy<TPageNumTool>([](const TPageNumTool& t) { return t.Format() != DuzMsg_PageOfPages; });
    b.Boolean("ShowButtons", &TPageNumTool::ShowButtons, &TPageNumTool::SetShowButtons).Default(1);
    b.Enum("TextAlignment", TAlignmentType, &TPageNumTool::TextAlignment, &TPageNumTool::SetTextAlignment)
        .Default(taCenter);
}
DUZ_IMPLEMENT_CLASS(TPageNumTool, TAnnotationTool)

QString TPageNumTool::Description() const
{
    return DuzMsg_PageNumber;
}

QString TPageNumTool::LongDescription() const
{
    return DuzMsg_PageNumberDesc;
}

void TPageNumTool::Assign(const TPersistent* Source)
{
    // A source of another type, or null, fails the cast, and then only the inherited part is
    // assigned. The pen and gradients are copied into the objects this tool owns, so two tools
    // never share them.
    if (auto* s = dynamic_cast<const TPageNumTool*>(Source)) {
        FButtonWidth = s->FButtonWidth;
        FButtonPen->Assign(s->FButtonPen.get());
        SetEnabledButton(s->EnabledButton());
        SetDisabledButton(s->DisabledButton());
        FFormat = s->FFormat;
        FShowButtons = s->FShowButtons;
    }
    TAnnotationTool::Assign(Source);
}

void TPageNumTool::SetButtonPen(const TDuzPen* Value)
{
    FButtonPen->Assign(Value);
}

void TPageNumTool::SetDisabledBrush(const TDuzBrush* Value)
{
    FDisabledBrush->Assign(Value);
}

void TPageNumTool::SetEnabledBrush(const TDuzBrush* Value)
{
    FEnabledBrush->Assign(Value);
}

// The gradient belongs to the disabled brush, so DisabledButton and DisabledBrush are two ways
// into the same state: a change through one shows in the other.
TDuzGradient* TPageNumTool::DisabledButton() const
{
    return FDisabledBrush->Gradient();
}

void TPageNumTool::SetDisabledButton(const TDuzGradient* Value)
{
    FDisabledBrush->Gradient()->Assign(Value);
}

TDuzGradient* TPageNumTool::EnabledButton() const
{
    return FEnabledBrush->Gradient();
}

void TPageNumTool::SetEnabledButton(const TDuzGradient* Value)
{
    FEnabledBrush->Gradient()->Assign(Value);
}

// Pages count from 1. Without a chart both this and PageCount give 1, so the text still has
// numbers to show and both buttons are drawn as disabled.
int TPageNumTool::CurrentPage() const
{
    TCustomAxisPanel* chart = ParentChart();
    return chart ? chart->Pages().Current() : 1;
}

int TPageNumTool::PageCount() const
{
    TCustomAxisPanel* chart = ParentChart();
    return chart ? chart->Pages().Count() : 1;
}

namespace {
// The toolkit's format of integer arguments: "%" [index ":"] ["-"] [width] ["." precision]
// and "d", "u" or "x"; "%%" is a percent sign; "*" takes the width or precision from the
// next argument. A specifier that fits no argument is left as it stands.
QString formatIntegers(const QString& Format, const std::vector<int>& Args)
{
    QString out;
    // Index of the argument the next specifier takes. An explicit index moves it for the later
    // specifiers too: with two arguments, "%1:d" reads the second and leaves this at 2, so a plain
    // "%d" after it finds none and stays as text.
    std::size_t next = 0;
    const qsizetype n = Format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = Format.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && Format.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            continue;
        }
        // Keeps the place of the percent sign, so that a specifier that fails later can be copied
        // out unchanged.
        const qsizetype start = i++;
        // Reads a number at i, or takes it from the arguments for "*". It returns false when there
        // are no digits or no argument is left. Digits are read only while Value is below 100000,
        // so the result is at most 999999 and cannot overflow.
        auto number = [&](int& Value) {
            if (i < n && Format.at(i) == QLatin1Char('*')) {
                ++i;
                if (next >= Args.size())
                    return false;
                Value = Args[next++];
                return true;
            }
            bool any = false;
            Value = 0;
            while (i < n && Format.at(i).isDigit() && Value < 100000) {
                Value = Value * 10 + Format.at(i).digitValue();
                ++i;
                any = true;
            }
            return any;
        };
        bool ok = true;
        // An index: digits and a colon; else the digits are read again as the width.
        qsizetype digitsEnd = i;
        while (digitsEnd < n && Format.at(digitsEnd).isDigit())
            ++digitsEnd;
        if (digitsEnd > i && digitsEnd < n && Format.at(digitsEnd) == QLatin1Char(':')) {
            int index = 0;
            number(index);
            next = std::size_t(index);
            ++i;
        }
        const bool left = i < n && Format.at(i) == QLatin1Char('-');
        if (left)
            ++i;
        int width = 0;
        if (i < n && (Format.at(i).isDigit() || Format.at(i) == QLatin1Char('*')))
            ok = number(width);
        int precision = -1;
        if (ok && i < n && Format.at(i) == QLatin1Char('.')) {
            ++i;
            // A point without digits counts as precision 0, because number sets Value to 0 before
            // it looks for digits. A "*" without an argument leaves precision at -1 and so fails.
            ok = number(precision) || precision == 0;
        }
        // At the end of the text this is a null character, which matches no type, so an unfinished
        // specifier is kept as text.
        const QChar type = i < n ? Format.at(i).toLower() : QChar();
        if (!ok || (type != QLatin1Char('d') && type != QLatin1Char('u') && type != QLatin1Char('x'))
            || next >= Args.size()) {
            // Copies only what was read so far and not the character at i, which the main loop
            // then handles as usual: "%5s" gives "%5" here and the "s" on the next pass.
            out += Format.mid(start, i - start);
            continue;
        }
        ++i;
        // Widened to long long so that the absolute value of the lowest int still fits. The "u"
        // and "x" types show the 32-bit pattern instead, so -1 becomes 4294967295 or FFFFFFFF.
        const long long v = Args[next++];
        QString digits = type == QLatin1Char('x') ? QString::number(std::uint32_t(v), 16).toUpper()
                         : type == QLatin1Char('u') ? QString::number(std::uint32_t(v))
                                                    : QString::number(std::llabs(v));
        if (precision > digits.size())
            digits = QString(precision - digits.size(), QLatin1Char('0')) + digits;
        // The sign goes on after the zeros, so it does not count towards the precision but does
        // count towards the width. With "%6.3d", -7 becomes "007", then "-007", then gets two
        // spaces in front.
        if (type == QLatin1Char('d') && v < 0)
            digits.prepend(QLatin1Char('-'));
        const QString pad(std::max<qsizetype>(0, width - digits.size()), QLatin1Char(' '));
        out += left ? digits + pad : pad + digits;
    }
    return out;
}
}  // namespace

// The current page is argument 0 and the page count argument 1, so a format can swap them with
// "%1:d" and "%0:d". Both are read on each call, so the text follows the chart's page.
QString TPageNumTool::GetText()
{
    return formatIntegers(FFormat, {CurrentPage(), PageCount()});
}

int TPageNumTool::GetXOffset()
{
    const int offset = TAnnotationTool::GetXOffset();
    if (!FShowButtons)
        return offset;
    // Moves aligned text clear of the button on its side, by 16 at the default width of 12.
    // Centred text needs no shift, as the box gets the same room for both buttons.
    switch (TextAlignment()) {
    case taLeftJustify:
        return offset + FButtonWidth + 4;
    case taRightJustify:
        return offset - FButtonWidth - 4;
    case taCenter:
        break;
    }
    return offset;
}

void TPageNumTool::GetTextBounds(TCustomDuzPanel* AChart, const TRect& ABounds, TRect& R, int& X, int& Y)
{
    TAnnotationTool::GetTextBounds(AChart, ABounds, R, X, Y);
    if (!AutoSize() || !FShowButtons)
        return;
    // Room for two buttons and 4 more beside each: 2 * 12 + 8 = 32 at the default width. A box
    // without AutoSize keeps its size.
    const int extra = 2 * FButtonWidth + 8;
    // The box grows away from the chart edge it is anchored to.
    if (Shape()->CustomPosition() || Position() == ppLeftTop || Position() == ppLeftBottom)
        R.Right += extra;
    else
        R.Left -= extra;
    X = GetXOffset();
    // LeftTriangle and RightTriangle work from ShapeBounds, so the widened box must be stored
    // there or the buttons would be drawn and hit-tested inside the narrower one.
    Shape()->ShapeBounds = R;
}

// The tip points left at half height and the upright side lies FButtonWidth further in. For a box
// with Left 0, Top 10 and Bottom 30 the corners are (3, 20), (15, 14) and (15, 26).
std::array<TPoint, 3> TPageNumTool::LeftTriangle() const
{
    const TRect& b = Shape()->ShapeBounds;
    const int m = (b.Top + b.Bottom) / 2;
    return {TPoint{b.Left + 3, m}, TPoint{b.Left + 3 + FButtonWidth, b.Top + 4},
            TPoint{b.Left + 3 + FButtonWidth, b.Bottom - 4}};
}

std::array<TPoint, 3> TPageNumTool::RightTriangle() const
{
    const TRect& b = Shape()->ShapeBounds;
    const int m = (b.Top + b.Bottom) / 2;
    return {TPoint{b.Right - 4, m}, TPoint{b.Right - 4 - FButtonWidth, b.Top + 4},
            TPoint{b.Right - 4 - FButtonWidth, b.Bottom - 4}};
}

void TPageNumTool::DoDrawText(TCustomDuzPanel* AChart)
{
    // The inherited drawing comes first, so the buttons lie on top of the box and its text.
    TAnnotationTool::DoDrawText(AChart);
    if (!FShowButtons)
        return;
    TCanvas3D* canvas = AChart->Canvas();
    canvas->AssignVisiblePen(FButtonPen.get());
    const int current = CurrentPage();
    // A button looks enabled only if there is a page to go to: on page 1 of 5 the left one is
    // disabled and the right one enabled.
    canvas->AssignBrush(current > 1 ? FEnabledBrush.get() : FDisabledBrush.get());
    const auto left = LeftTriangle();
    canvas->Polygon(left.data(), 3);
    canvas->AssignBrush(current < PageCount() ? FEnabledBrush.get() : FDisabledBrush.get());
    const auto right = RightTriangle();
    canvas->Polygon(right.data(), 3);
}

void TPageNumTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                   int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (FShowButtons && chart) {
        // Built by the same functions as the drawn buttons, so the areas that react to the mouse
        // match the picture.
        const auto l = LeftTriangle();
        const auto r = RightTriangle();
        const std::vector<TPoint> left(l.begin(), l.end());
        const std::vector<TPoint> right(r.begin(), r.end());
        const TPoint P{X, Y};
        if (AEvent == cmeDown && Button == dmbLeft) {
            // A press on a button returns here, so the annotation's own mouse handling does not
            // see it.
            if (PointInPolygon(P, left)) {
                chart->Pages().Previous();
                return;
            }
            if (PointInPolygon(P, right)) {
                chart->Pages().Next();
                return;
            }
        } else if (AEvent == cmeMove) {
            const int current = chart->Pages().Current();
            // The hand cursor appears only over a button that leads to another page. Over a
            // disabled one the move goes on to the inherited handling.
            if ((PointInPolygon(P, left) && current > 1) ||
                (PointInPolygon(P, right) && current < chart->Pages().Count())) {
                chart->SetCursor(crHandPoint);
                chart->CancelMouse = true;
                return;
            }
        }
    }
    TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
}

void RegisterPageNumTool()
{
    RegisterDuzTools({&TPageNumTool::StaticClassInfo()});
    DuzPageNumToolClass = &TPageNumTool::StaticClassInfo();
}

void UnRegisterPageNumTool()
{
    // The reverse order of registration: the engine's class pointer is cleared before the class is
    // unregistered, so it never names an unregistered tool.
    DuzPageNumToolClass = nullptr;
    UnRegisterDuzTools({&TPageNumTool::StaticClassInfo()});
}

}  // namespace duz
