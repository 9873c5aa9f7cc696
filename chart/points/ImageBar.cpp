/*
 * Extends candle, bar and point series with extra marks and pictures. The big candle replaces its
 * single mark by four, one for each price, and the image bar lays a picture over the finished bar,
 * stretched or in rows. The point series share ICurrent, the picture that the common DrawValue and
 * DrawLegendShape paint: TImagePointSeries keeps it on the pointer's picture, while
 * TDeltaPointSeries must choose it for each point before calling them. Default pictures come from
 * the program's resources in the constructors, so a missing one makes construction throw.
 */
#include "chart/points/ImageBar.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/Titles.h"  // the tool header holds its text shape
#include "chart/tools/ScrollBarTools.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace duz {

namespace {

// A picture of the program's resources; a missing one is the library's error.
void LoadPicture(TPicture* Picture, const QString& Name)
{
    if (!DuzLoadBitmap(Picture, Name))
        throw EDuzError(QStringLiteral("Resource %1 not found").arg(Name));
}

}  // namespace

// --- big candle ---------------------------------------------------------------------------------

void TBigCandleSeries::Publish(TPublisher& p)
{
    using S = TBigCandleSeries;
    auto b = p.For<S>();
    b.Integer("HorizGap", &S::HorizGap, &S::SetHorizGap).NoDefault();
    b.Integer("VertGap", &S::VertGap, &S::SetVertGap).NoDefault();
}
DUZ_IMPLEMENT_CLASS(TBigCandleSeries, TCandleSeries)

TBigCandleSeries::TBigCandleSeries(TComponent* AOwner) : TCandleSeries(AOwner)
{
    Marks()->SetVisible(true);
    Marks()->DefaultVisible = true;
    // DrawMark places the marks by its own gaps, so the callout adds no length of its own.
    Marks()->Callout()->SetLength(0);
}

void TBigCandleSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    // Without a position there is no size or place to derive the four marks from.
    if (!APosition)
        return;
    // These are read once and each mark works on its own copy of the position, so that moving one
    // does not shift the next. The text passed in St is not used; each mark formats its own price.
    const int w = APosition->Width, h = APosition->Height, x0 = APosition->LeftTop.X;
    auto mark = [&](double Value, int Left, int Top) {
        TSeriesMarkPosition p = *APosition;
        p.LeftTop = {Left, Top};
        const QString text = FormatFloat(ValueFormat(), Value);
        TCandleSeries::DrawMark(ValueIndex, text, &p);
    };
    // A value far off its axis sits at the int range's end, and the gaps come from the
    // file: the marks stay at that end (and are then not drawn).
    const int gap = SaturatedAdd(FHorizGap, w / 2);
    const int closeLeft = SaturatedAdd(x0, gap);
    const auto y = [this, ValueIndex](TChartValueList* Values) { return CalcYPosValue(Values->GetValue(ValueIndex)); };
    // The open and close marks are centred vertically on their prices, on opposite sides of the
    // candle.
    mark(OpenValues()->GetValue(ValueIndex), SaturatedSub(x0, gap), SaturatedSub(y(OpenValues()), h / 2));
    mark(CloseValues()->GetValue(ValueIndex), closeLeft, SaturatedSub(y(CloseValues()), h / 2));
    // The high mark sits wholly above its price and the low mark below: with the high at 200, a
    // height of 16 and a VertGap of 3, the top is 181 and the bottom 197.
    mark(HighValues()->GetValue(ValueIndex), closeLeft, SaturatedSub(SaturatedSub(y(HighValues()), h), FVertGap));
    mark(LowValues()->GetValue(ValueIndex), closeLeft, SaturatedAdd(y(LowValues()), FVertGap));
}

// --- image bar ----------------------------------------------------------------------------------

void TImageBarSeries::Publish(TPublisher& p)
{
    using S = TImageBarSeries;
    auto b = p.For<S>();
    b.Object<TDuzPicture>("Image", [](S& s) { return s.Image(); }, &S::SetImage);
    b.Boolean("ImageTiled", &S::ImageTiled, &S::SetImageTiled).Default(0);
    b.Boolean("ImageTransparent", &S::ImageTransparent, &S::SetImageTransparent).Default(0);
}
DUZ_IMPLEMENT_CLASS(TImageBarSeries, TBarSeries)

TImageBarSeries::TImageBarSeries(TComponent* AOwner) : TBarSeries(AOwner), FImage(std::make_unique<TDuzPicture>())
{
    // Connected before the default picture is set, so any change of the picture reaches
    // CanvasChanged from the start.
    FImage->OnChange = [this](TObject* s) { CanvasChanged(s); };
    TBitmap bitmap;
    LoadBitmapFromResourceName(&bitmap, QStringLiteral("DuzMoney"));  // raises when it is missing
    FImage->SetGraphic(&bitmap);
}

TImageBarSeries::~TImageBarSeries() = default;

void TImageBarSeries::Assign(const TPersistent* Source)
{
    // A source of another class skips this block and leaves the picture settings as they are; the
    // base class still gets it.
    if (auto* s = dynamic_cast<const TImageBarSeries*>(Source)) {
        FImage->Assign(s->FImage.get());
        FImageTiled = s->FImageTiled;
        FImageTransparent = s->FImageTransparent;
    }
    TBarSeries::Assign(Source);
}

void TImageBarSeries::SetImage(const TPicture* Value)
{
    FImage->Assign(Value);
}

void TImageBarSeries::DrawBar(int BarIndex, int StartPos, int EndPos)
{
    // The plain bar goes first because the picture is painted over it, and it is all that shows
    // when there is no usable picture.
    TBarSeries::DrawBar(BarIndex, StartPos, EndPos);
    TGraphic* graphic = FImage->Graphic();
    if (!graphic || graphic->Width() < 1)
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    // Set at every draw, so a graphic that has replaced the previous one in FImage gets the flag
    // too.
    graphic->SetTransparent(FImageTransparent);
    const TRect bar = BarBounds();
    // The bounds can come with Bottom above Top, depending on the bar's direction. The rectangle
    // is put in order for drawing, while bar keeps the original order for the choice of tiling
    // direction below.
    TRect r{bar.Left, std::min(bar.Top, bar.Bottom), bar.Right, std::max(bar.Top, bar.Bottom)};
    if (Pen()->Visible()) {
        // The picture is moved in so that it does not cover the border. An even width counts as
        // one less: 4 moves it by 3 and 2 by 1, while 1 stays 1.
        int w = Pen()->Width();
        if (w > 1 && w % 2 == 0)
            --w;
        r.Left += w;
        r.Top += w;
        if (!chart->View3D()) {
            --r.Right;
            --r.Bottom;
        }
    }
    const bool rotated = chart->View3D() && !chart->View3DOptions()->Orthogonal();
    if (rotated) {
        // Three corners of the front face are enough to tell which way it is turned.
        const TPoint a = canvas->Calculate3DPosition(r.Left, r.Top, StartZ);
        const TPoint b = canvas->Calculate3DPosition(r.Right, r.Top, StartZ);
        const TPoint c = canvas->Calculate3DPosition(r.Right, r.Bottom, StartZ);
        // The canvas's cull test holds for a face shown to the viewer in this corner order.
        if (!DuzCull(a, b, c))
            return;
    }
    if (!FImageTiled) {
        // Turned, the picture lies on the bar's front face; else on its projected rectangle.
        if (rotated)
            canvas->StretchDraw(r, graphic, StartZ, cpZ);
        else
            canvas->StretchDraw(chart->View3D() ? canvas->CalcRect3D(r, StartZ) : r, graphic);
        return;
    }
    // Rows are laid flat on the projected rectangle even when the chart is turned, unlike the
    // stretched picture.
    if (chart->View3D())
        r = canvas->CalcRect3D(r, StartZ);
    // Each row is as wide as the bar and as high as the graphic, so only the height repeats. A
    // height of zero would divide by zero below and keep the loops from advancing.
    const int rowHeight = graphic->Height();
    if (rowHeight < 1)
        return;
    // The last row usually sticks out past the bar's end and is cut here. Nothing may return
    // before the matching UnClipRectangle.
    canvas->ClipRectangle(r);
    // A bar growing down the screen fills from its top, any other from its bottom. Only the
    // rows that reach into the panel are drawn: a bar whose value lies far off its axis
    // spans millions of rows, all clipped away.
    const TRect panel = chart->ChartBounds();
    // The sums are done in 64 bits because a far-off bar edge can lie near the end of the int
    // range.
    const qint64 top = std::max<qint64>(r.Top, panel.Top), bottom = std::min<qint64>(r.Bottom, panel.Bottom);
    if (bar.Bottom < bar.Top) {
        // Whole rows above the panel are skipped without losing the pattern's alignment: with
        // r.Top at -1010, the panel at 0 and rows of 20, 50 are skipped and the first drawn runs
        // from -10 to 10.
        const qint64 skipped = std::max<qint64>(0, (top - r.Top) / rowHeight);
        for (qint64 y = r.Top + skipped * rowHeight; y < bottom; y += rowHeight)
            canvas->StretchDraw({r.Left, int(y), r.Right, int(y + rowHeight)}, graphic);
    } else {
        // The same from below: with r.Bottom at 1000, a visible bottom of 600 and rows of 30, 13
        // are skipped and the first drawn runs from 580 to 610.
        const qint64 skipped = std::max<qint64>(0, (r.Bottom - bottom) / rowHeight);
        for (qint64 y = r.Bottom - skipped * rowHeight; y > top; y -= rowHeight)
            canvas->StretchDraw({r.Left, int(y - rowHeight), r.Right, int(y)}, graphic);
    }
    canvas->UnClipRectangle();
}

void TImageBarSeries::PrepareForGallery()
{
    // Its own preview: two plain bars showing the picture, not the bar series' gradient look.
    FillSampleValues(2);
    // An orthogonal view makes DrawBar use the projected rectangle and skip the test for a face
    // turned away.
    if (TCustomAxisPanel* chart = ParentChart())
        chart->View3DOptions()->SetOrthogonal(true);
}

// --- image points -------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomImagePointSeries, TPointSeries)

TCustomImagePointSeries::TCustomImagePointSeries(TComponent* AOwner) : TPointSeries(AOwner) {}

void TCustomImagePointSeries::DrawValue(int ValueIndex)
{
    // Without a picture the point falls back to the ordinary pointer symbol, and OnGetImage is not
    // called.
    if (!ICurrent || !ICurrent->Graphic()) {
        TPointSeries::DrawValue(ValueIndex);
        return;
    }
    // A null point has no place to show a picture at.
    if (IsNull(ValueIndex))
        return;
    const int AX = CalcXPos(ValueIndex), AY = CalcYPos(ValueIndex);
    if (OnGetImage)
        OnGetImage(this, ValueIndex, ICurrent);
    // Read and checked again because the handler has just had the picture in its hands. ICurrent
    // is not put back here, so a change can carry over to the following points unless a derived
    // class chooses it anew.
    TPicture* picture = ICurrent;
    if (!picture || !picture->Graphic())
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    const int h = Pointer()->HorizSize(), v = Pointer()->VertSize();
    // The pointer sizes count here as the full width and height. Adding h to the left edge keeps
    // odd sizes exact: at 100 with a width of 15 the picture covers 93 to 108, where adding h / 2
    // to the centre would lose a pixel.
    TRect r{AX - h / 2, AY - v / 2, AX - h / 2 + h, AY - v / 2 + v};
    if (ParentChart()->View3D())
        r = canvas->CalcRect3D(r, StartZ);
    picture->Graphic()->SetTransparent(FImageTransparent);
    // A picture that already has the target size is drawn as it is, without scaling.
    const bool same = picture->Width() == r.Right - r.Left && picture->Height() == r.Bottom - r.Top;
    if (same)
        canvas->Draw(r.Left, r.Top, picture->Graphic());
    else
        canvas->StretchDraw(r, picture->Graphic());
}

void TCustomImagePointSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    // The legend shows the picture only: without one its place stays empty.
    if (ICurrent && ICurrent->Graphic())
        ParentChart()->Canvas()->StretchDraw(Rect, ICurrent->Graphic());
}

void TCustomImagePointSeries::PrepareForGallery()
{
    TPointSeries::PrepareForGallery();
    if (TCustomAxisPanel* chart = ParentChart())
        chart->View3DOptions()->SetOrthogonal(true);
}

void TImagePointSeries::Publish(TPublisher& p)
{
    using S = TImagePointSeries;
    auto b = p.For<S>();
    b.Object<TPicture>("ImagePoint", [](S& s) { return s.ImagePoint(); }, &S::SetImagePoint);
    b.Boolean("ImageTransparent", &TCustomImagePointSeries::ImageTransparent,
              &TCustomImagePointSeries::SetImageTransparent)
        .Default(1);
}
DUZ_IMPLEMENT_CLASS(TImagePointSeries, TCustomImagePointSeries)

TImagePointSeries::TImagePointSeries(TComponent* AOwner) : TCustomImagePointSeries(AOwner)
{
    TPicture* picture = Pointer()->Picture();
    LoadPicture(picture, QStringLiteral("DuzDefaultImage"));
    // ICurrent only refers to the pointer's picture and does not own it.
    ICurrent = picture;
    FImageTransparent = true;
    Pointer()->ChangeHorizSize(picture->Width());
    Pointer()->ChangeVertSize(picture->Height());
}

TImagePointSeries::TImagePointSeries(TComponent* AOwner, const TPicture* Picture) : TImagePointSeries(AOwner)
{
    // The default picture has already been loaded by the other constructor, so its resource is
    // needed even when a picture is given.
    SetImagePoint(Picture);
}

TPicture* TImagePointSeries::ImagePoint() const
{
    return Pointer()->Picture();
}

void TImagePointSeries::SetImagePoint(const TPicture* Value)
{
    TPicture* picture = Pointer()->Picture();
    picture->Assign(Value);
    ICurrent = picture;
    // A missing picture or one without a size keeps the previous pointer size, so the symbol does
    // not shrink to nothing.
    if (Value) {
        if (Value->Width() > 0)
            Pointer()->SetHorizSize(Value->Width());
        if (Value->Height() > 0)
            Pointer()->SetVertSize(Value->Height());
    }
}

const TEnumType TDeltaImageStyleType{"TDeltaImageStyle", {"disSmiles", "disHands"}};

void TDeltaPointSeries::Publish(TPublisher& p)
{
    using S = TDeltaPointSeries;
    auto b = p.For<S>();
    b.Object<TDuzPicture>("EqualImage", [](S& s) { return s.EqualImage(); }, &S::SetEqualImage);
    b.Object<TDuzPicture>("GreaterImage", [](S& s) { return s.GreaterImage(); }, &S::SetGreaterImage);
    b.Enum("ImageStyle", TDeltaImageStyleType, &S::ImageStyle, &S::SetImageStyle).Default(disSmiles);
    b.Boolean("ImageTransparent", &TCustomImagePointSeries::ImageTransparent,
              &TCustomImagePointSeries::SetImageTransparent)
        .Default(0);
    b.Object<TDuzPicture>("LowerImage", [](S& s) { return s.LowerImage(); }, &S::SetLowerImage);
}
DUZ_IMPLEMENT_CLASS(TDeltaPointSeries, TCustomImagePointSeries)

TDeltaPointSeries::TDeltaPointSeries(TComponent* AOwner)
    : TCustomImagePointSeries(AOwner),
      FEqual(std::make_unique<TDuzPicture>()),
      FGreater(std::make_unique<TDuzPicture>()),
      FLower(std::make_unique<TDuzPicture>())
{
    Pointer()->Pen()->SetVisible(false);
    // All three pictures are connected before LoadImages fills them.
    for (TDuzPicture* p : {FEqual.get(), FGreater.get(), FLower.get()})
        p->OnChange = [this](TObject* s) { CanvasChanged(s); };
    LoadImages();
}

TDeltaPointSeries::~TDeltaPointSeries() = default;

void TDeltaPointSeries::LoadImages()
{
    // The style picks the ending of the resource names: disHands loads DuzEqualHand,
    // DuzGreaterHand and DuzLowerHand, anything else the Smile set.
    const QString kind = FImageStyle == disHands ? QStringLiteral("Hand") : QStringLiteral("Smile");
    LoadPicture(FEqual.get(), QStringLiteral("DuzEqual") + kind);
    LoadPicture(FGreater.get(), QStringLiteral("DuzGreater") + kind);
    LoadPicture(FLower.get(), QStringLiteral("DuzLower") + kind);
}

void TDeltaPointSeries::SetImageStyle(TDeltaImageStyle Value)
{
    // A real change reloads all three pictures and so replaces those assigned through the setters;
    // set the style first and custom pictures after it. Setting the same style again leaves them
    // alone.
    if (DuzSetValue(FImageStyle, Value)) {
        LoadImages();
        Repaint();
    }
}

void TDeltaPointSeries::SetEqualImage(const TPicture* Value) { FEqual->Assign(Value); }
void TDeltaPointSeries::SetGreaterImage(const TPicture* Value) { FGreater->Assign(Value); }
void TDeltaPointSeries::SetLowerImage(const TPicture* Value) { FLower->Assign(Value); }

TPicture* TDeltaPointSeries::CalculateImage(int ValueIndex)
{
    // The equal picture also serves the first point, which has nothing before it, and values that
    // do not compare, such as NaN. The values 5, 8, 8, 3 give equal, greater, equal, lower.
    ICurrent = FEqual.get();
    if (ValueIndex >= 1) {
        const TChartValueList* v = MandatoryValueList();
        const double now = v->GetValue(ValueIndex), before = v->GetValue(ValueIndex - 1);
        if (now > before)
            ICurrent = FGreater.get();
        else if (now < before)
            ICurrent = FLower.get();
    }
    return ICurrent;
}

void TDeltaPointSeries::DrawValue(int ValueIndex)
{
    TPicture* picture = CalculateImage(ValueIndex);
    // The three pictures may differ in size, so the pointer is resized for each point, before the
    // base class reads its sizes.
    if (picture->Width() > 0)
        Pointer()->ChangeHorizSize(picture->Width());
    if (picture->Height() > 0)
        Pointer()->ChangeVertSize(picture->Height());
    TCustomImagePointSeries::DrawValue(ValueIndex);
    // The choice holds for one point only; afterwards ICurrent goes back to the pointer's own
    // picture, or to none.
    ICurrent = Pointer()->HasPicture() ? Pointer()->Picture() : nullptr;
}

void TDeltaPointSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    // The picture must be chosen before the base class paints ICurrent. A negative index counts as
    // the first point and gets the equal picture.
    CalculateImage(std::max(0, ValueIndex));
    TCustomImagePointSeries::DrawLegendShape(ValueIndex, Rect);
}

void RegisterImageBarUnit()
{
    RegisterDuzSeries(TBigCandleSeries::StaticClassInfo(), &DuzMsg_GalleryBigCandle, &DuzMsg_GallerySamples, 1);
    RegisterDuzSeries(TImageBarSeries::StaticClassInfo(), &DuzMsg_ImageBarSeries, &DuzMsg_GallerySamples, 1);
    RegisterDuzSeries(TImagePointSeries::StaticClassInfo(), &DuzMsg_ImagePointSeries, &DuzMsg_GallerySamples, 1);
    RegisterDuzSeries(TDeltaPointSeries::StaticClassInfo(), &DuzMsg_DeltaPointSeries, &DuzMsg_GallerySamples, 1);
}

void UnRegisterImageBarUnit()
{
    // This list must name the same classes as RegisterImageBarUnit, or one would stay registered.
    UnRegisterDuzSeries({&TBigCandleSeries::StaticClassInfo(), &TImageBarSeries::StaticClassInfo(),
                         &TImagePointSeries::StaticClassInfo(), &TDeltaPointSeries::StaticClassInfo()});
}

}  // namespace duz
