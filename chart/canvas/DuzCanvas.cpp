/*
 * Holds the pen, brush and font of a drawing canvas and passes changes on to the surface canvas
 * behind it. Changes to these objects call back into DoChangedPen, DoChangedBrush or
 * DoChangedFont; the Assign methods mute that callback while they set several properties and then
 * pass the result on once. Transparency levels and clip regions are kept on stacks, so blending
 * and clipping have to be undone in reverse order. Shapes are reduced to arcs, polygons and lines,
 * and the text size functions share one measurement. The last part registers display fonts with Qt
 * and removes them again.
 */
#include "chart/canvas/DuzCanvas.h"

#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzEditors.h"
#include "platform/gdi/GdiDC.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>

#include <cmath>
#include <utility>

namespace duz {


bool IsWindowsNT = true;

DUZ_IMPLEMENT_CLASS(TDuzCachedObject, TObject)
DUZ_IMPLEMENT_CLASS(TDuzCanvas, TObject)

TDuzCanvas::TDuzCanvas()
{
    FSupportsConcave = true;
    // The handlers capture this, so the canvas must stay at its address while the three objects
    // live.
    FPen = std::make_unique<TDuzPen>([this](TObject*) { DoChangedPen(); });
    FBrush = std::make_unique<TDuzBrush>([this](TObject*) { DoChangedBrush(FBrush.get()); });
    FFont = std::make_unique<TDuzFont>([this](TObject*) {
        if (!IChangingFont)
            DoChangedFont();
    });
}

TDuzCanvas::~TDuzCanvas()
{
    // The attribute objects must not call back into a canvas being destroyed.
    FPen->OnChange = nullptr;
    FBrush->OnChange = nullptr;
    FFont->OnChange = nullptr;
}

TDuzGradient* TDuzCanvas::Gradient() const
{
    return FBrush->Gradient();
}

TPen* TDuzCanvas::SurfacePen() const
{
    return FPen.get();
}

TBrush* TDuzCanvas::SurfaceBrush() const
{
    return FBrush.get();
}

int TDuzCanvas::FontHeight()
{
    return TextHeight(QStringLiteral("W"));
}

// ---------------------------------------------------------------------------------------
// Attribute transfer

void TDuzCanvas::SetCanvas(TCanvas* ACanvas)
{
    // Only the pointer is stored here. Pen, brush and font reach the new surface with their next
    // change or assignment.
    FCanvas = ACanvas;
}

void TDuzCanvas::DoChangedBrush(TDuzBrush* ABrush)
{
    if (FCanvas)
        FCanvas->Brush()->TBrush::Assign(ABrush);
    // A solid brush with a real back colour matches neither case and leaves the back mode as it
    // was; only patterns need the back colour, for their gaps.
    if (ABrush->BackColor() == clNone || ABrush->Style() == bsClear) {
        SetBackMode(cbmTransparent);
    } else if (ABrush->Style() != bsSolid) {
        SetBackMode(cbmOpaque);
        SetBackColor(ABrush->BackColor());
    }
}

void TDuzCanvas::DoChangedFont()
{
    SetInterCharSize(FFont->InterCharSize());
    if (!FCanvas)
        return;
    TFont* target = FCanvas->Font();
    // Assign could bring along the resolution of FFont, so the surface's own value is saved and
    // put back.
    const int ppi = target->PixelsPerInch();
    target->TFont::Assign(FFont.get());
    target->SetPixelsPerInch(ppi);
}

void TDuzCanvas::DoChangedPen()
{
    if (!FCanvas)
        return;
    TPen* target = FCanvas->Pen();
    if (FPen->Visible()) {
        if (IsWindowsNT && !GetSupportsFullRotation()) {
            DuzSetDuzPen(target, FPen.get(), FPen->Color());
            SetPenMode(FPen.get());
        } else if (DuzCheckPenWidth && FPen->Style() != psSolid && FPen->Width() == 1) {
            // If SetWidth fires the handler again, the width is no longer 1 and the second pass
            // stops here.
            FPen->SetWidth(0);
        }
        return;
    }
    if (target->Style() != psClear)
        target->SetStyle(psClear);
}

void TDuzCanvas::SetInterCharSize(int Value)
{
    gdi::DC* dc = GetHandle();
    if (dc && dc->GetTextCharacterExtra() != Value)
        dc->SetTextCharacterExtra(Value);
}

void TDuzCanvas::SetPenMode(TDuzPen* APen)
{
    gdi::DC* dc = GetHandle();
    if (dc && APen->Width() > 1 && APen->EndStyle() != esRound)
        dc->SetROP2(PenModes[APen->Mode()]);
}

void TDuzCanvas::AssignBrush(TDuzBrush* ABrush, TColor AColor, TColor ABackColor)
{
    // With the handler taken off, the changes below cause one DoChangedBrush at the end instead of
    // one each.
    const TNotifyEvent handler = std::exchange(FBrush->OnChange, nullptr);
    FBrush->Assign(ABrush);
    if (ABrush->Style() != bsClear)
        FBrush->SetColor(GetMonochrome() ? clWhite : AColor);
    FBrush->SetBackColor(ABackColor);
    FBrush->OnChange = handler;
    if (FBrush->HasGradientObject())
        FBrush->Gradient()->IChanged = handler;
    DoChangedBrush(FBrush.get());
}

void TDuzCanvas::AssignBrush(TDuzBrush* ABrush)
{
    AssignBrush(ABrush, ABrush->Color(), ABrush->BackColor());
}

void TDuzCanvas::AssignBrush(TDuzBrush* ABrush, TColor ABackColor)
{
    AssignBrush(ABrush, ABrush->Color(), ABackColor);
}

void TDuzCanvas::AssignVisiblePenColor(TDuzPen* APen, TColor AColor)
{
    const TNotifyEvent handler = std::exchange(FPen->OnChange, nullptr);
    if (APen->Visible()) {
        FPen->Assign(APen);
        FPen->SetColor(GetMonochrome() ? clBlack : AColor);
    } else if (FPen->Style() != psClear) {
        FPen->SetStyle(psClear);
    }
    FPen->OnChange = handler;
    DoChangedPen();
}

void TDuzCanvas::AssignVisiblePen(TDuzPen* APen)
{
    AssignVisiblePenColor(APen, APen->Color());
}

void TDuzCanvas::AssignFont(TDuzFont* AFont)
{
    AssignFontSize(AFont, AFont->SizeFloat());
}

void TDuzCanvas::AssignFontSize(TDuzFont* AFont, double ASize)
{
    // A size of 10 at FontZoom 150 becomes 15.
    if (IZoomText && FontZoom != 100)
        ASize = ASize * FontZoom * 0.01;
    IChangingFont = true;
    FFont->Assign(AFont);
    // The size follows Assign, which would otherwise put AFont's own size back.
    FFont->SetSizeFloat(ASize);
    if (GetMonochrome())
        FFont->SetColor(clBlack);
    IChangingFont = false;
    DoChangedFont();
}

void TDuzCanvas::ResetState()
{
    FPen->SetColor(clBlack);
    FPen->SetWidth(1);
    FPen->SetStyle(psSolid);
    FBrush->SetColor(clWhite);
    FBrush->SetStyle(bsSolid);
    if (FBrush->HasImage())
        FBrush->Image()->SetGraphic(nullptr);
    FFont->SetColor(clBlack);
    FFont->SetStyle(0);
    FFont->SetCharset(gdi::DEFAULT_CHARSET);
    FFont->SetName(GetDefaultFontName());
    FFont->SetSize(GetDefaultFontSize());
    if (DuzIsJapanese()) {
        // The toolkit's own font size, from its pixel height at the screen's resolution.
        const QFont toolkit = QGuiApplication::font();
        // Points are turned into a negative pixel height, as GDI uses for character height: 9
        // points at 96 dpi give -12. SetSize below turns it back into 9 points, replacing the
        // default size set above.
        const int height = toolkit.pixelSize() > 0
                               ? -toolkit.pixelSize()
                               : -MulDiv(int(std::lround(toolkit.pointSizeF())), DuzScreenPixelsPerInch, 72);
        FFont->SetSize(-MulDiv(height, 72, DuzScreenPixelsPerInch));
    }
    FBrush->Gradient()->InitDefaults();
    // These come last because the brush changes above can alter back mode and colour through
    // DoChangedBrush.
    SetBackColor(clWhite);
    SetBackMode(cbmTransparent);
    SetTextAlign(0);
}

// ---------------------------------------------------------------------------------------
// Transparency and blending

void TDuzCanvas::PushTransp()
{
    ITranspStack.push_back(std::uint8_t(Transparency));
}

void TDuzCanvas::PopTransp()
{
    if (ITranspStack.empty())
        return;
    Transparency = ITranspStack.back();
    ITranspStack.pop_back();
}

// The caller gets the object before drawing and must hand it to EndBlending, which deletes it.
// Calls may be nested.
TDuzBlend* TDuzCanvas::BeginBlending(const TRect& R, TDuzTransparency T)
{
    PushTransp();
    // Opacities multiply: 50 inside 50 leaves 25 percent opacity, so Transparency becomes 75.
    Transparency = 100 - DuzRound((100 - Transparency) * (100 - T) * 0.01);
    return new TDuzBlend(this, R);
}

void TDuzCanvas::EndBlending(TDuzBlend* Blend)
{
    if (Blend) {
        // Needs the combined level, so the old one is restored only afterwards. PopTransp runs
        // even for a null Blend.
        Blend->DoBlend(Transparency);
        delete Blend;
    }
    PopTransp();
}

// ---------------------------------------------------------------------------------------
// Shapes

void TDuzCanvas::Arc(int Left, int Top, int Right, int Bottom, float StartAngle, float EndAngle)
{
    const int a = (Right - Left) / 2;
    const int b = (Bottom - Top) / 2;
    const int cx = Left + a;
    const int cy = Top + b;
    auto pointAt = [&](float angle) {
        const double rad = angle * DuzPiStep;
        // Screen rows grow downwards, so the sine is subtracted: angles run counterclockwise, and
        // 0 lies at the right edge.
        return TPoint{cx + DuzRound(a * std::cos(rad)), cy - DuzRound(b * std::sin(rad))};
    };
    if (StartAngle >= EndAngle)
        std::swap(StartAngle, EndAngle);
    const TPoint p3 = pointAt(StartAngle);
    const TPoint p4 = pointAt(EndAngle);
    Arc(Left, Top, Right, Bottom, p3.X, p3.Y, p4.X, p4.Y);
}

void TDuzCanvas::CalcArcAngles(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4, float& StartAngle,
                               float& EndAngle)
{
    const double cx = (X1 + X2) * 0.5;
    const double cy = (Y1 + Y2) * 0.5;
    auto angle = [&](int x, int y) {
        double a = std::atan2(cy - y, x - cx);
        // atan2 yields -180 to 180 degrees. For a box 0..100 the bottom point (50, 100) gives -90
        // and is turned into 270.
        if (a < 0)
            a += 2 * 3.14159265358979323846;
        return float(a * 180.0 / 3.14159265358979323846);
    };
    StartAngle = angle(X3, Y3);
    EndAngle = angle(X4, Y4);
}

void TDuzCanvas::ArcTo(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4, bool ClockWise)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    if (ClockWise)
        dc->SetArcDirection(gdi::AD_CLOCKWISE);
    dc->ArcTo(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    // The direction is a lasting state of the device, so it goes back to counterclockwise for
    // later arcs.
    dc->SetArcDirection(gdi::AD_COUNTERCLOCKWISE);
}

void TDuzCanvas::Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width)
{
    const TNotifyEvent handler = std::exchange(FPen->OnChange, nullptr);
    FPen->SetWidth(1);
    FPen->SetStyle(psSolid);
    if (FPen->HasFill())
        FPen->Fill()->Gradient()->SetVisible(false);
    FPen->OnChange = handler;
    DoChangedPen();

    // Right and bottom lie one past the last pixel, so they are pulled in for drawing and restored
    // at the end. The caller gets Rect back shrunk: 0,0,100,50 with Width 2 returns as 2,2,98,48.
    --Rect.Bottom;
    --Rect.Right;
    for (int i = 0; i < Width; ++i) {
        FPen->SetColor(TopColor);
        const TPoint top[3] = {{Rect.Left, Rect.Bottom}, {Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}};
        Polyline(top, 3);
        FPen->SetColor(BottomColor);
        // The corner at the right top is drawn again in BottomColor. The last point goes one pixel
        // past the corner because GDI leaves out the end of a line.
        const TPoint bottom[3] = {{Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom}, {Rect.Left - 1, Rect.Bottom}};
        Polyline(bottom, 3);
        InflateRect(Rect, -1, -1);
    }
    ++Rect.Bottom;
    ++Rect.Right;
}

TPointArray TDuzCanvas::GetArrowPoints(float ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint,
                                       int ArrowWidth, int ArrowHeight)
{
    const double dx = ToPoint.X - FromPoint.X;
    const double dy = FromPoint.Y - ToPoint.Y;
    const double dist = DuzDistance(dx, dy);
    if (dist <= 0)
        return {};
    const double h = std::min(ArrowHeight, DuzRound(dist));
    const double s = dy / dist;
    const double c = dx / dist;
    // The points are rotated so that the arrow lies along the x axis. Both ends then share the
    // same y, which is why only xf is needed for the tail; back undoes the rotation.
    const double xp = ToPoint.X * c - ToPoint.Y * s;
    const double yp = ToPoint.X * s + ToPoint.Y * c;
    const double xf = FromPoint.X * c - FromPoint.Y * s;
    auto back = [&](double x, double y) { return TPoint{DuzRound(x * c + y * s), DuzRound(-x * s + y * c)}; };
    const double w = ArrowWidth;
    const double wb = w * ArrowPercent * 0.005;
    // The order is two tail points, shaft meeting head, head corner, tip, then the other side.
    // From (0,0) to (100,0) with ArrowWidth 20, ArrowHeight 30 and ArrowPercent 50, wb is 5:
    // (0,5), (0,-5), (70,-5), (70,-10), (100,0), (70,10), (70,5).
    return {back(xf, yp + wb),         back(xf, yp - wb),     back(xp - h, yp - wb), back(xp - h, yp - w / 2),
            ToPoint,                   back(xp - h, yp + w / 2), back(xp - h, yp + wb)};
}

void TDuzCanvas::Arrow(bool Filled, double ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint,
                       int ArrowWidth, int ArrowHeight)
{
    const TPointArray p = GetArrowPoints(float(ArrowPercent), FromPoint, ToPoint, ArrowWidth, ArrowHeight);
    if (p.empty())
        return;
    if (Filled) {
        Polygon(p.data(), int(p.size()));
        return;
    }
    Line(FromPoint, ToPoint);
    // Continues from the tip, where Line left the position. Points 3 and 5 are the two corners of
    // the head, so the order in GetArrowPoints must hold.
    LineTo(p[5]);
    Line(ToPoint, p[3]);
}

void TDuzCanvas::Line(int X0, int Y0, int X1, int Y1)
{
    MoveTo(X0, Y0);
    LineTo(X1, Y1);
}

void TDuzCanvas::DoHorizLine(int X0, int X1, int Y)
{
    MoveTo(X0, Y);
    LineTo(X1, Y);
}

void TDuzCanvas::DoVertLine(int X, int Y0, int Y1)
{
    MoveTo(X, Y0);
    LineTo(X, Y1);
}

void TDuzCanvas::Curve(const TPoint* Points, int Count, float, bool Closed, float)
{
    if (Closed)
        Polygon(Points, Count);
    else
        Polyline(Points, Count);
}

void TDuzCanvas::DrawCheckBox(int X, int Y, bool Checked, TColor ABackColor, bool CheckBox)
{
    if (FCanvas)
        DuzDrawCheckBox(X, Y, FCanvas, Checked, ABackColor, CheckBox);
}

void TDuzCanvas::InternalDark(TColor Color, std::uint8_t Quantity)
{
    const TColor c = ApplyDark(Color, Quantity);
    if (FBrush->Style() == bsSolid)
        FBrush->SetColor(c);
    else
        SetBackColor(c);
}

bool TDuzCanvas::IsGradientVisible() const
{
    return FBrush->Style() != bsClear && FBrush->HasGradient();
}

// ---------------------------------------------------------------------------------------
// Text

TSize TDuzCanvas::MeasureText(const QString& St)
{
    TSize size;
    if (FCanvas && FCanvas->Handle()) {
        size = FCanvas->Handle()->GetTextExtent(St);
    } else {
        // Without a surface the text is measured on a one-pixel image with the font and spacing of
        // FFont. The image is declared first so that it outlives the dc that refers to it.
        QImage scratch(1, 1, QImage::Format_RGB32);
        gdi::DC dc(&scratch);
        dc.SelectFont(FFont->LogFont());
        dc.SetTextCharacterExtra(FFont->InterCharSize());
        size = dc.GetTextExtent(St);
    }
    if (FFont->HasShadow() && FFont->Shadow()->Visible()) {
        // Offsets may be negative, so their size counts: an 80 by 16 text with a shadow of 3 and
        // -2 measures 83 by 18.
        size.Width += std::abs(FFont->Shadow()->HorizSize());
        size.Height += std::abs(FFont->Shadow()->VertSize());
    }
    if (FFont->HasEmboss() && FFont->Emboss()->Visible()) {
        size.Width += std::abs(FFont->Emboss()->HorizSize());
        size.Height += std::abs(FFont->Emboss()->VertSize());
    }
    return size;
}

int TDuzCanvas::TextHeight(const QString& St)
{
    return MeasureText(St).Height;
}

int TDuzCanvas::TextWidth(const QString& St)
{
    return MeasureText(St).Width;
}

TPointFloat TDuzCanvas::TextSize(const QString& St)
{
    const TSize s = MeasureText(St);
    return {double(s.Width), double(s.Height)};
}

TSize TDuzCanvas::TextExtent(const QString& Text)
{
    return MeasureText(Text);
}

// ---------------------------------------------------------------------------------------
// Clipping

namespace {
// One stack serves all canvases, so clips on different canvases must also be undone in reverse
// order.
std::vector<QRegion>& clipHistory()
{
    static std::vector<QRegion> history;
    return history;
}
}  // namespace

void SetCanvasRegion(gdi::DC* DC, const QRegion& Region, int Mode)
{
    if (!DC)
        return;
    QRegion current;
    // GetClipRgn returns 1 only if a clip is set. A first clip therefore saves nothing, and
    // undoing it finds the history empty, where UnClipCanvas removes the clip altogether.
    if (DC->GetClipRgn(current) == 1)
        clipHistory().push_back(current);
    DC->ExtSelectClipRgn(&Region, Mode);
}

void ClipCanvas(TCanvas* Canvas, const TRect& Rect)
{
    if (!Canvas || !Canvas->Handle())
        return;
    gdi::DC* dc = Canvas->Handle();
    TPoint p[2] = {Rect.TopLeft(), Rect.BottomRight()};
    // Clip regions are in device units, while Rect is in logical ones.
    dc->LPtoDP(p, 2);
    SetCanvasRegion(dc, gdi::CreateRectRgn(p[0].X, p[0].Y, p[1].X, p[1].Y), gdi::RGN_AND);
}

void UnClipCanvas(TCanvas* Canvas)
{
    if (!Canvas || !Canvas->Handle())
        return;
    auto& history = clipHistory();
    if (history.empty()) {
        Canvas->Handle()->SelectClipRgn(nullptr);
        return;
    }
    // Copied, since pop_back destroys the stored region.
    const QRegion last = history.back();
    history.pop_back();
    Canvas->Handle()->SelectClipRgn(&last);
}

QRegion InternalCreateRegion(gdi::DC* DC, const TPoint* Points, int Count)
{
    // LPtoDP converts in place, so the caller's points are copied first. With ALTERNATE, areas
    // covered twice, such as the middle of a five-pointed star, stay outside the region.
    std::vector<TPoint> device(Points, Points + Count);
    if (DC)
        DC->LPtoDP(device.data(), Count);
    return gdi::CreatePolygonRgn(device.data(), Count, gdi::ALTERNATE);
}

// The clips in force stay as they are; the next UnClipCanvas then removes the clip completely.
void DeleteClipHistory()
{
    clipHistory().clear();
}

int ClipHistoryCount()
{
    return int(clipHistory().size());
}

void TDuzCanvas::ClipRectangle(const TRect& Rect, int RoundX, int RoundY)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    TPoint p[2] = {Rect.TopLeft(), Rect.BottomRight()};
    dc->LPtoDP(p, 2);
    SetCanvasRegion(dc, gdi::CreateRoundRectRgn(p[0].X, p[0].Y, p[1].X, p[1].Y, RoundX, RoundY), gdi::RGN_AND);
}

void TDuzCanvas::ClipEllipse(const TRect& Rect, bool Inverted)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    TPoint p[2] = {Rect.TopLeft(), Rect.BottomRight()};
    dc->LPtoDP(p, 2);
    // XOR cuts the ellipse out of a clip that contains it whole.
    SetCanvasRegion(dc, gdi::CreateEllipticRgn(p[0].X, p[0].Y, p[1].X, p[1].Y),
                    Inverted ? gdi::RGN_XOR : gdi::RGN_AND);
}

void TDuzCanvas::ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    // Without points the clip still takes its level, so that undoing it keeps the clip that
    // was there before: an empty area lets nothing through, or cuts nothing out.
    const QRegion region = NumPoints > 0 ? InternalCreateRegion(dc, Points, NumPoints) : QRegion();
    SetCanvasRegion(dc, region, DiffRegion ? gdi::RGN_DIFF : gdi::RGN_AND);
}

// ---------------------------------------------------------------------------------------
// Embedded display fonts

std::function<void(QStringList&)> DuzAddFontNames;

void DuzGaugeAddFontNames(QStringList& List)
{
    List << QStringLiteral("Elektra") << QStringLiteral("DS-Digital");
}

namespace {
std::vector<int>& customFontIds()
{
    static std::vector<int> ids;
    return ids;
}

// The resource of each display font and the face name charts know it by.
constexpr std::pair<const char*, const char*> displayFaces[] = {{"VEREDARUDI", "DS-Digital"},
                                                                {"DUZLEDFONT", "Elektra"}};
}  // namespace

void AddCustomFonts()
{
    // Cleared first, so an early return leaves no font names on offer.
    DuzAddFontNames = nullptr;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;  // no font service without a GUI application
    // The fonts in the resources carry family names of their own: the faces that charts
    // ask for are names for them. A missing resource leaves its face unregistered.
    for (const auto& [resource, face] : displayFaces) {
        int id = -1;
        if (auto stream = DuzResourceStream(QString::fromLatin1(resource)))
            id = QFontDatabase::addApplicationFontFromData(stream->readAll());
        // Covers both a missing resource and data Qt rejects, as Qt also returns -1.
        if (id < 0)
            continue;
        // Recorded before the family check, so RemoveCustomFonts also releases a font without
        // families.
        customFontIds().push_back(id);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            QFont::insertSubstitution(QString::fromLatin1(face), families.first());
    }
    DuzAddFontNames = DuzGaugeAddFontNames;
}

void RemoveCustomFonts()
{
    DuzAddFontNames = nullptr;
    for (const auto& [resource, face] : displayFaces)
        QFont::removeSubstitutions(QString::fromLatin1(face));
    for (int id : customFontIds())
        QFontDatabase::removeApplicationFont(id);
    // An emptied list keeps a second call from releasing the same ids again.
    customFontIds().clear();
}

}  // namespace duz
