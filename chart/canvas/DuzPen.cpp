/*
 * Implements the tools a canvas draws with, namely pens, brushes, frame corners and fonts, and the
 * step that loads a pen into a device pen. They share one scheme: setters report a real change,
 * Init methods set a value together with its default and stay silent, and Publish compares with
 * those defaults to decide what is stored. Optional parts such as a brush's image or a font's
 * shadow are made on first access, so code that only asks should use the Has methods. Constructors
 * and copies keep OnChange empty or set aside while they work.
 */
#include "chart/canvas/DuzPen.h"

#include "platform/gdiplus/GdiPlusBrush.h"

#include "chart/canvas/DuzConst.h"

#include <QLocale>

#include <cmath>

namespace duz {


// These names go with the enumerators in order. Publish hands the tables to its Enum properties,
// so a renamed or moved entry would change how stored values are read back.
const TEnumType TPenEndStyleType{"TPenEndStyle", {"esRound", "esSquare", "esFlat"}};
const TEnumType TPenJoinStyleType{"TPenJoinStyle", {"jsRound", "jsBevel", "jsMitter"}};
const TEnumType TDuzCornerStyleType{"TDuzCornerStyle", {"cosRound", "cosBevel", "cosNone"}};
const TEnumType TFontQualityType{"TFontQuality", {"fqBest", "fqNormal", "fqDefault", "fqClearType"}};
// There are 53 names, at positions 0 to 52, the range to which HatchPattern clamps. The first six
// run parallel to the brush styles from bsHorizontal on, which SetHatchStyle and the stored rule
// for Style depend on.
const TEnumType THatchStyleType{
    "THatchStyle",
    {"hsHorizontal", "hsVertical", "hsForwardDiagonal", "hsBackwardDiagonal", "hsCross", "hsDiagonalCross",
     "hs05Percent", "hs10Percent", "hs20Percent", "hs25Percent", "hs30Percent", "hs40Percent", "hs50Percent",
     "hs60Percent", "hs70Percent", "hs75Percent", "hs80Percent", "hs90Percent", "hsLightDownwardDiagonal",
     "hsLightUpwardDiagonal", "hsDarkDownwardDiagonal", "hsDarkUpwardDiagonal", "hsWideDownwardDiagonal",
     "hsWideUpwardDiagonal", "hsLightVertical", "hsLightHorizontal", "hsNarrowVertical", "hsNarrowHorizontal",
     "hsDarkVertical", "hsDarkHorizontal", "hsDashedDownwardDiagonal", "hsDashedUpwardDiagonal",
     "hsDashedHorizontal", "hsDashedVertical", "hsSmallConfetti", "hsLargeConfetti", "hsZigZag", "hsWave",
     "hsDiagonalBrick", "hsHorizontalBrick", "hsWeave", "hsPlaid", "hsDivot", "hsDottedGrid", "hsDottedDiamond",
     "hsShingle", "hsTrellis", "hsSphere", "hsSmallGrid", "hsSmallCheckerBoard", "hsLargeCheckerBoard",
     "hsOutlinedDiamond", "hsSolidDiamond"}};

// Fills the fields from the third byte down to the lowest: 0x112233 gives 0x11, 0x22, 0x33. The
// top byte is dropped.
TRGB RGBValue(TColor Color)
{
    return {std::uint8_t((Color >> 16) & 0xFF), std::uint8_t((Color >> 8) & 0xFF), std::uint8_t(Color & 0xFF)};
}

// Takes the same amount off each channel and stops at 0. With 64, channels of 100, 50 and 200
// become 36, 0 and 136. The differences are ints, so they can go below zero before the limit is
// applied.
TColor ApplyDark(TColor Color, std::uint8_t HowMuch)
{
    const int r = std::max(0, GetRValue(Color) - HowMuch);
    const int g = std::max(0, GetGValue(Color) - HowMuch);
    const int b = std::max(0, GetBValue(Color) - HowMuch);
    return RGBColor(r, g, b);
}

// The counterpart of ApplyDark, stopping at 255: with 64, channels of 100, 50 and 200 become 164,
// 114 and 255.
TColor ApplyBright(TColor Color, std::uint8_t HowMuch)
{
    const int r = std::min(255, GetRValue(Color) + HowMuch);
    const int g = std::min(255, GetGValue(Color) + HowMuch);
    const int b = std::min(255, GetBValue(Color) + HowMuch);
    return RGBColor(r, g, b);
}

// ---------------------------------------------------------------------------------------
// Hatch patterns: one table for both canvases, kept by the antialiasing layer.

const std::uint8_t* HatchPattern(THatchStyle Style)
{
    // A style outside the table is moved to its nearest end. The pointer leads into the shared
    // table, so the caller must not free it.
    return gdiplus::HatchPattern(gdiplus::HatchStyle(std::clamp(int(Style), 0, 52))).data();
}

// ---------------------------------------------------------------------------------------
// Pens

DUZ_IMPLEMENT_CLASS(TDuzPen, TPen)

void TDuzPen::Publish(TPublisher& p)
{
    // Width, the two line styles and Visible are compared with defaults held by the pen itself,
    // because owners give their pens different starting values. A fixed default here would drop or
    // add values for such pens.
    auto b = p.For<TDuzPen>();
    b.Color("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
    b.Integer("Width", &TPen::Width, &TPen::SetWidth)
        .StoredBy<TDuzPen>([](const TDuzPen& pen) { return pen.Width() != pen.DefaultWidth; });
    b.Enum("EndStyle", TPenEndStyleType, &TDuzPen::EndStyle, &TDuzPen::SetEndStyle)
        .StoredBy<TDuzPen>([](const TDuzPen& pen) { return pen.EndStyle() != pen.DefaultEnd; });
    // The rule asks HasFill and not Fill, which would create the brush just by being asked.
    b.Object<TDuzBrush>("Fill", &TDuzPen::Fill, [](TDuzPen& pen, TDuzBrush* v) { pen.SetFill(v); })
        .StoredBy<TDuzPen>([](const TDuzPen& pen) { return pen.HasFill(); });
    b.Enum("JoinStyle", TPenJoinStyleType, &TDuzPen::JoinStyle, &TDuzPen::SetJoinStyle)
        .StoredBy<TDuzPen>([](const TDuzPen& pen) { return pen.JoinStyle() != pen.DefaultJoin; });
    b.Boolean("SmallDots", &TDuzPen::SmallDots, &TDuzPen::SetSmallDots).Default(false);
    b.Integer("SmallSpace", &TDuzPen::SmallSpace, &TDuzPen::SetSmallSpace).Default(0);
    b.Boolean("Visible", &TDuzPen::Visible, &TDuzPen::SetVisible)
        .StoredBy<TDuzPen>([](const TDuzPen& pen) { return pen.Visible() != pen.DefaultVisible; });
}

TDuzPen::TDuzPen(TNotifyEvent OnChangeEvent)
{
    OnChange = std::move(OnChangeEvent);
}

TDuzPen::~TDuzPen() = default;

// The pen's own fields are copied without notice and the base call comes last, when they are
// already in place. A source without a fill brush removes this pen's; a source that is a plain
// TPen leaves these extra fields alone.
void TDuzPen::Assign(const TPersistent* Source)
{
    if (const auto* pen = dynamic_cast<const TDuzPen*>(Source)) {
        FVisible = pen->FVisible;
        FSmallDots = pen->FSmallDots;
        FSmallSpace = pen->FSmallSpace;
        FEndStyle = pen->FEndStyle;
        FJoinStyle = pen->FJoinStyle;
        if (!pen->FFill)
            FFill.reset();
        else
            Fill()->Assign(pen->FFill.get());
    }
    TPen::Assign(Source);
}

void TDuzPen::SetEndStyle(TPenEndStyle Value)
{
    if (DuzSetValue(FEndStyle, Value))
        Changed();
}

// Sets the value and its default together, so the style an owner starts with is not stored, and
// raises no event.
void TDuzPen::InitEndStyle(TPenEndStyle Value)
{
    FEndStyle = Value;
    DefaultEnd = Value;
}

void TDuzPen::SetJoinStyle(TPenJoinStyle Value)
{
    if (DuzSetValue(FJoinStyle, Value))
        Changed();
}

void TDuzPen::SetSmallDots(bool Value)
{
    if (DuzSetValue(FSmallDots, Value))
        Changed();
}

void TDuzPen::SetSmallSpace(int Value)
{
    if (DuzSetValue(FSmallSpace, Value))
        Changed();
}

void TDuzPen::SetVisible(bool Value)
{
    if (DuzSetValue(FVisible, Value))
        Changed();
}

// Made on first use with a copy of the pen's OnChange as it is at that moment, so the event should
// be set before the brush is first asked for.
TDuzBrush* TDuzPen::Fill()
{
    if (!FFill)
        FFill = std::make_unique<TDuzBrush>(OnChange);
    return FFill.get();
}

// Null removes the brush and reports only if there was one. Otherwise the settings are copied and
// the caller keeps its own brush.
void TDuzPen::SetFill(const TDuzBrush* Value)
{
    if (!Value) {
        if (FFill) {
            FFill.reset();
            Changed();
        }
        return;
    }
    Fill()->Assign(Value);
}

// Integer half of the width: 5 gives 2, while a width of 1 and a hidden pen give 0.
int TDuzPen::HalfWidth() const
{
    if (!FVisible || Width() < 2)
        return 0;
    return Width() / 2;
}

// Tests FFill directly so that asking does not create the brush.
bool TDuzPen::IsGradientVisible() const
{
    return FFill && FFill->HasGradient();
}

DUZ_IMPLEMENT_CLASS(TDuzHiddenPen, TDuzPen)

void TDuzHiddenPen::Publish(TPublisher&) {}

// The event is set aside while the pen is hidden, so its owner is not called during construction.
// The default is changed too, which makes the visible state the one that gets stored.
TDuzHiddenPen::TDuzHiddenPen(TNotifyEvent OnChangeEvent) : TDuzPen(std::move(OnChangeEvent))
{
    const TNotifyEvent event = std::exchange(OnChange, nullptr);
    SetVisible(false);
    DefaultVisible = false;
    OnChange = event;
}

DUZ_IMPLEMENT_CLASS(TDarkGrayPen, TDuzPen)

void TDarkGrayPen::Publish(TPublisher& p)
{
    // This default must match the colour set in the constructor; otherwise a changed pen could be
    // left out of the stored data and load as the wrong colour.
    p.For<TDarkGrayPen>().Color("Color", &TPen::Color, &TPen::SetColor).Default(0x808080);
}

// The base gets no event, so setting the colour is silent; the real event is attached afterwards.
TDarkGrayPen::TDarkGrayPen(TNotifyEvent OnChangeEvent) : TDuzPen(nullptr)
{
    SetColor(0x808080);
    OnChange = std::move(OnChangeEvent);
}

DUZ_IMPLEMENT_CLASS(TWhitePen, TDuzPen)

void TWhitePen::Publish(TPublisher& p)
{
    p.For<TWhitePen>().Color("Color", &TPen::Color, &TPen::SetColor).Default(0xFFFFFF);
}

// Built like TDarkGrayPen: the colour first, the event after it. The default in Publish has to
// stay the same white.
TWhitePen::TWhitePen(TNotifyEvent OnChangeEvent) : TDuzPen(nullptr)
{
    SetColor(0xFFFFFF);
    OnChange = std::move(OnChangeEvent);
}

// ---------------------------------------------------------------------------------------
// Brushes

DUZ_IMPLEMENT_CLASS(TDuzBrush, TBrush)

void TDuzBrush::Publish(TPublisher& p)
{
    auto b = p.For<TDuzBrush>();
    // Stored by the rule alone: a declared default of white would lose a white brush
    // whose stored default is the automatic colour.
    b.Color("Color", &TBrush::Color, &TBrush::SetColor)
        .NoDefault()
        .StoredBy<TDuzBrush>([](const TDuzBrush& br) { return br.Color() != br.DefaultColor; });
    // The inherited Style is taken out here and published again at the end, so that it follows
    // HatchStyle.
    p.Remove(u"Style");
    b.Color("BackColor", &TDuzBrush::BackColor, &TDuzBrush::SetBackColor).Default(clNone);
    b.Object<TDuzGradient>("Gradient", &TDuzBrush::Gradient,
                           [](TDuzBrush& br, TDuzGradient* g) { br.SetGradient(g); })
        .StoredBy<TDuzBrush>([](const TDuzBrush& br) { return br.HasGradientObject(); });
    b.Enum("HatchStyle", THatchStyleType, &TDuzBrush::HatchStyle, &TDuzBrush::SetHatchStyle).Default(hsHorizontal);
    b.Object<TDuzPicture>("Image", &TDuzBrush::Image, [](TDuzBrush& br, TDuzPicture* pic) { br.SetImage(pic); })
        .StoredBy<TDuzBrush>([](const TDuzBrush& br) { return br.HasImage(); });
    // The style comes after the hatch style, which sets the style of the first six
    // hatches when it is read: the style is written whenever reading would not give it.
    b.Enum("Style", TBrushStyleType, &TBrush::Style, &TBrush::SetStyle).StoredBy<TDuzBrush>([](const TDuzBrush& br) {
        // The rule works out the style that reading the hatch would leave. hsCross, at position 4,
        // gives bsHorizontal + 4. hsHorizontal is the default and is not written, so it cannot set
        // a style and bsSolid is expected; a brush that really has bsHorizontal therefore stores
        // its style.
        const THatchStyle h = br.HatchStyle();
        const TBrushStyle expected =
            (h != hsHorizontal && h <= hsDiagonalCross) ? TBrushStyle(int(bsHorizontal) + int(h)) : bsSolid;
        return br.Style() != expected;
    });
}

// The colour is set before the event is attached, so nothing is reported, and it equals the
// default, so an untouched brush stores no colour.
TDuzBrush::TDuzBrush(TNotifyEvent OnChangeEvent)
{
    TBrush::SetColor(clDuzColor);
    DefaultColor = clDuzColor;
    OnChange = std::move(OnChangeEvent);
}

TDuzBrush::~TDuzBrush() = default;

// Copying a brush to itself returns at once without an event. A source that is a plain TBrush goes
// straight to the base and leaves image, gradient, back colour and hatch as they were.
void TDuzBrush::Assign(const TPersistent* Source)
{
    if (const auto* br = dynamic_cast<const TDuzBrush*>(Source)) {
        if (br == this)
            return;
        // The brush's event is empty while the parts are copied, so the owner does not see a
        // half-copied brush.
        const TNotifyEvent event = std::exchange(OnChange, nullptr);
        if (!br->FImage)
            FImage.reset();
        else
            Image()->Assign(br->FImage.get());
        FBackColor = br->FBackColor;
        FHatchStyle = br->FHatchStyle;
        if (!br->FGradient) {
            // The gradient is kept aside instead of destroyed, and Gradient() takes the same
            // object up again when one is next needed.
            if (FGradient)
                ISpareGradient = std::move(FGradient);
        } else {
            Gradient()->Assign(br->FGradient.get());
        }
        OnChange = event;
        if (FImage)
            FImage->OnChange = [this](TObject*) { Changed(); };
        // A gradient made or reset above was given the empty event, so it gets the real one now
        // that OnChange is back.
        if (FGradient)
            FGradient->IChanged = OnChange;
    }
    TBrush::Assign(Source);  // colour and style, one change event
}

// Drops the picture and gradient first, so that when the style changes, the brush has nothing left
// to paint.
void TDuzBrush::Clear()
{
    FImage.reset();
    FGradient.reset();
    SetStyle(bsClear);
}

// Makes the colour this brush's starting value: it is set without an event and, being the default,
// is not stored.
void TDuzBrush::InitColor(TColor Value)
{
    const TNotifyEvent event = std::exchange(OnChange, nullptr);
    TBrush::SetColor(Value);
    DefaultColor = Value;
    OnChange = event;
}

void TDuzBrush::SetBackColor(TColor Value)
{
    if (DuzSetValue(FBackColor, Value))
        Changed();
}

// The first six hatches also have a plain brush style, found by position: hsCross, at 4, becomes
// bsHorizontal + 4. Both enums must keep these six in the same order. Later hatches have no such
// style and leave the current one alone.
void TDuzBrush::SetHatchStyle(THatchStyle Value)
{
    if (Value <= hsDiagonalCross)
        TBrush::SetStyle(TBrushStyle(int(bsHorizontal) + int(Value)));
    if (DuzSetValue(FHatchStyle, Value))
        Changed();
}

// Creates the gradient on first use. One put aside by Assign is taken first and reset, so settings
// from its earlier use do not come back with it.
TDuzGradient* TDuzBrush::Gradient()
{
    if (!FGradient) {
        if (ISpareGradient) {
            FGradient = std::move(ISpareGradient);
            FGradient->ResetAsNew(OnChange);
        } else {
            FGradient = std::make_unique<TDuzGradient>(OnChange);
        }
    }
    return FGradient.get();
}

// Null removes the gradient; anything else is copied into the brush's own object. Changed is
// called in both cases, even if there was no gradient to remove.
void TDuzBrush::SetGradient(const TCustomDuzGradient* Value)
{
    if (!Value)
        FGradient.reset();
    else
        Gradient()->Assign(Value);
    Changed();
}

// The picture reports through Changed, so it follows whatever event the brush has at that time,
// while a gradient is handed the event itself. The handler captures the brush, so the picture must
// stay with it.
TDuzPicture* TDuzBrush::Image()
{
    if (!FImage) {
        FImage = std::make_unique<TDuzPicture>();
        FImage->OnChange = [this](TObject*) { Changed(); };
    }
    return FImage.get();
}

// Null without a picture does nothing and is not reported. A given picture is copied, so the
// caller keeps its own.
void TDuzBrush::SetImage(const TPicture* Value)
{
    if (!Value) {
        if (FImage) {
            FImage.reset();
            Changed();
        }
        return;
    }
    Image()->Assign(Value);
    Changed();
}

// An image object may exist without content, because Image() creates it on access, so the graphic
// itself is tested as well. Nothing is created here.
bool TDuzBrush::HasGraphic() const
{
    return FImage && FImage->Graphic() && !FImage->Graphic()->Empty();
}

// A gradient can exist but be switched off, so its presence alone is not enough.
bool TDuzBrush::HasGradient() const
{
    return FGradient && FGradient->Visible();
}

// ---------------------------------------------------------------------------------------
// Corners

DUZ_IMPLEMENT_CLASS(TDuzCorner, TPersistent)

void TDuzCorner::Publish(TPublisher& p)
{
    p.For<TDuzCorner>()
        .Enum("Style", TDuzCornerStyleType, &TDuzCorner::Style, &TDuzCorner::SetStyle)
        .Default(cosRound);
}

// Goes through SetStyle, so a copied style that differs is reported and an equal one is not.
void TDuzCorner::Assign(const TPersistent* Source)
{
    if (const auto* c = dynamic_cast<const TDuzCorner*>(Source)) {
        SetStyle(c->FStyle);
        return;
    }
    TPersistent::Assign(Source);
}

void TDuzCorner::SetStyle(TDuzCornerStyle Value)
{
    if (DuzSetValue(FStyle, Value) && IChanged)
        IChanged(this);
}

DUZ_IMPLEMENT_CLASS(TDuzCorners, TPersistent)

void TDuzCorners::Publish(TPublisher& p)
{
    auto b = p.For<TDuzCorners>();
    b.Object<TDuzCorner>("LeftBottom", &TDuzCorners::LeftBottom, &TDuzCorners::SetLeftBottom);
    b.Object<TDuzCorner>("LeftTop", &TDuzCorners::LeftTop, &TDuzCorners::SetLeftTop);
    b.Object<TDuzCorner>("RightBottom", &TDuzCorners::RightBottom, &TDuzCorners::SetRightBottom);
    b.Object<TDuzCorner>("RightTop", &TDuzCorners::RightTop, &TDuzCorners::SetRightTop);
}

// Each corner gets its own copy of the event and reports for itself, with the corner as the
// sender.
TDuzCorners::TDuzCorners(TNotifyEvent Changed)
    : FLeftBottom(std::make_unique<TDuzCorner>(Changed)),
      FLeftTop(std::make_unique<TDuzCorner>(Changed)),
      FRightBottom(std::make_unique<TDuzCorner>(Changed)),
      FRightTop(std::make_unique<TDuzCorner>(Changed))
{
}

// The corners are copied one at a time, so the owner may be called up to four times, at first with
// only some of them updated.
void TDuzCorners::Assign(const TPersistent* Source)
{
    if (const auto* c = dynamic_cast<const TDuzCorners*>(Source)) {
        FLeftBottom->Assign(c->FLeftBottom.get());
        FLeftTop->Assign(c->FLeftTop.get());
        FRightBottom->Assign(c->FRightBottom.get());
        FRightTop->Assign(c->FRightTop.get());
        return;
    }
    TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------------------
// Fonts

namespace {
// A static inside a function is set up on first use, so fonts created during the start of the
// program already find a name. The reference lets DuzDefaultFont replace it.
QString& defaultFontName()
{
    static QString name = QStringLiteral("Arial");
    return name;
}
int& defaultFontSize()
{
    static int size = 8;
    return size;
}
}  // namespace

QString GetDefaultFontName()
{
    return defaultFontName();
}

int GetDefaultFontSize()
{
    return defaultFontSize();
}

// QLocale() is the application's default locale, which is the system's unless the program has set
// another.
bool DuzIsJapanese()
{
    return QLocale().language() == QLocale::Japanese;
}

// Takes the defaults from the message texts; a size that is not a number becomes 8. In Japanese,
// "Arial" and 8 become "Noto Sans CJK JP" and 9, while a size of 10 stays 10. Fonts already
// created keep their values, but their stored rules compare with the new defaults from then on.
void DuzDefaultFont()
{
    QString name = DuzMsg_DefaultFontName;
    bool ok = false;
    int size = DuzMsg_DefaultFontSize.toInt(&ok);
    if (!ok)
        size = 8;
    if (DuzIsJapanese()) {
        if (size == 8)
            size = 9;
        if (name == QLatin1String("Arial"))
            name = QStringLiteral("Noto Sans CJK JP");
    }
    defaultFontName() = name;
    defaultFontSize() = size;
}

// Empties the name only; the default size stays. A later DuzDefaultFont sets both again.
void DuzClearDefaultFont()
{
    defaultFontName().clear();
}

DUZ_IMPLEMENT_CLASS(TDuzFont, TFont)

void TDuzFont::Publish(TPublisher& p)
{
    auto b = p.For<TDuzFont>();
    b.Color("Color", &TFont::Color, &TFont::SetColor)
        .StoredBy<TDuzFont>([](const TDuzFont& f) { return f.Color() != f.IDefColor; });
    // Height is what gets written, but the decision is made on Size, the unit in which the default
    // is kept.
    b.Integer("Height", &TFont::Height, &TFont::SetHeight)
        .StoredBy<TDuzFont>([](const TDuzFont& f) { return f.Size() != GetDefaultFontSize(); });
    b.String("Name", &TFont::Name, &TFont::SetName)
        .StoredBy<TDuzFont>([](const TDuzFont& f) { return f.Name() != GetDefaultFontName(); });
    b.Set("Style", TFontStyleType, &TFont::Style, static_cast<void (TFont::*)(TFontStyles)>(&TFont::SetStyle))
        .NoDefault()
        .StoredBy<TDuzFont>([](const TDuzFont& f) { return f.Style() != f.IDefStyle; });
    b.Boolean("DefaultFont", &TDuzFont::DefaultFont, &TDuzFont::SetDefaultFont).Default(false);
    b.Object<TDuzBrush>("Brush", [](TDuzFont& f) { return f.Brush(); },
                        [](TDuzFont& f, TDuzBrush* v) { f.SetBrush(v); });
    b.Float("Depth", &TDuzFont::Depth, &TDuzFont::SetDepth);
    b.Object<TDuzEmboss>("Emboss", &TDuzFont::Emboss, [](TDuzFont& f, TDuzEmboss* v) { f.SetEmboss(v); })
        .StoredBy<TDuzFont>([](const TDuzFont& f) { return f.HasEmboss(); });
    // The gradient, like the picture below, belongs to the font's brush and is stored with it;
    // this is a second way to reach it.
    b.Object<TDuzGradient>("Gradient", &TDuzFont::Gradient,
                           [](TDuzFont& f, TDuzGradient* v) { f.Brush()->SetGradient(v); })
        .NeverStored();
    b.Integer("InterCharSize", &TDuzFont::InterCharSize, &TDuzFont::SetInterCharSize).Default(0);
    b.Object<TDuzHiddenPen>("OutLine", &TDuzFont::OutLine, [](TDuzFont& f, TDuzHiddenPen* v) { f.SetOutLine(v); })
        .StoredBy<TDuzFont>([](const TDuzFont& f) { return f.HasOutLine(); });
    b.Object<TDuzPicture>("Picture", &TDuzFont::Picture, [](TDuzFont& f, TDuzPicture* v) { f.Brush()->SetImage(v); })
        .NeverStored();
    b.Enum("Quality", TFontQualityType, &TDuzFont::Quality, &TDuzFont::SetQuality).Default(fqDefault);
    b.Object<TDuzShadow>("Shadow", &TDuzFont::Shadow, [](TDuzFont& f, TDuzShadow* v) { f.SetShadow(v); })
        .StoredBy<TDuzFont>([](const TDuzFont& f) { return f.HasShadow(); });
    // Height carries the whole part, so this is written only when there is a fraction to add.
    b.Float("SizeFloat", &TDuzFont::SizeFloat, &TDuzFont::SetSizeFloat, TFloatKind::Single)
        .StoredBy<TDuzFont>([](const TDuzFont& f) { return f.SizeDecimals() != 0; });
}

// The values are set while neither the font nor its brush has an event, so construction is silent.
// The event is attached at the end, to the brush first, because the last line moves it away.
TDuzFont::TDuzFont(TNotifyEvent ChangedEvent)
{
    FQuality = fqDefault;
    FBrush = std::make_unique<TDuzBrush>();
    InitColor(clBlack);
    if (Charset() != gdi::DEFAULT_CHARSET)
        SetCharset(gdi::DEFAULT_CHARSET);
    if (Size() != GetDefaultFontSize())
        SetSize(GetDefaultFontSize());
    SetName(GetDefaultFontName());
    FBrush->OnChange = ChangedEvent;
    OnChange = std::move(ChangedEvent);
}

TDuzFont::~TDuzFont() = default;

void TDuzFont::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TDuzFont*>(Source)) {
        const TNotifyEvent event = std::exchange(OnChange, nullptr);
        FBrush->Assign(f->FBrush.get());
        FDefault = f->FDefault;
        FDepth = f->FDepth;
        // The optional parts follow the source: one that it has is copied, and one that it lacks
        // is removed here, so no old effect is left over.
        if (f->FEmboss)
            Emboss()->Assign(f->FEmboss.get());
        else
            FEmboss.reset();
        FInterCharSize = f->FInterCharSize;
        if (f->FOutLine)
            OutLine()->Assign(f->FOutLine.get());
        else
            FOutLine.reset();
        FQuality = f->FQuality;
        if (f->FShadow)
            Shadow()->Assign(f->FShadow.get());
        else
            FShadow.reset();
        FSizeDecimals = f->FSizeDecimals;
        OnChange = event;
    }
    TFont::Assign(Source);
}

// Gives the brush and the font the same colour and the same default, so an untouched font stores
// neither.
void TDuzFont::InitColor(TColor Value)
{
    FBrush->InitColor(Value);
    const TNotifyEvent event = std::exchange(OnChange, nullptr);
    SetColor(Value);
    IDefColor = Value;
    OnChange = event;
}

void TDuzFont::InitStyle(TFontStyles Value)
{
    const TNotifyEvent event = std::exchange(OnChange, nullptr);
    SetStyle(Value);
    IDefStyle = Value;
    OnChange = event;
}

void TDuzFont::SetDefaultFont(bool Value)
{
    if (DuzSetValue(FDefault, Value))
        Changed();
}

void TDuzFont::SetDepth(double Value)
{
    if (DuzSetValue(FDepth, Value))
        Changed();
}

void TDuzFont::SetInterCharSize(int Value)
{
    if (DuzSetValue(FInterCharSize, Value))
        Changed();
}

void TDuzFont::SetQuality(TFontQuality Value)
{
    if (DuzSetValue(FQuality, Value))
        Changed();
}

// Splits the size into a whole part for the base font and a fraction kept here: 10.5 becomes 10
// and 0.5. The fraction is saved before SetSize, so a handler called from there already sees the
// full size.
void TDuzFont::SetSizeFloat(double Value)
{
    if (SizeFloat() == Value)
        return;
    const double whole = std::floor(Value);
    const float decimals = float(Value - whole);
    const bool decimalsChanged = FSizeDecimals != decimals;
    FSizeDecimals = decimals;
    const int oldHeight = Height();
    SetSize(int(whole));
    // Going from 10 to 10.5 leaves the height alone, so the change of fraction is reported here.
    // When the height does change, the report is left to SetSize.
    if (Height() == oldHeight && decimalsChanged)
        Changed();
}

// Created on first access as a hidden pen, so asking for it does not make an outline appear.
TDuzHiddenPen* TDuzFont::OutLine()
{
    if (!FOutLine)
        FOutLine = std::make_unique<TDuzHiddenPen>(OnChange);
    return FOutLine.get();
}

// Null removes the outline without calling Changed; otherwise the pen's settings are copied into
// the font's own.
void TDuzFont::SetOutLine(const TDuzPen* Value)
{
    if (!Value) {
        FOutLine.reset();
        return;
    }
    OutLine()->Assign(Value);
}

TDuzShadow* TDuzFont::Shadow()
{
    if (!FShadow)
        FShadow = std::make_unique<TDuzShadow>(OnChange);
    return FShadow.get();
}

void TDuzFont::SetShadow(const TDuzShadow* Value)
{
    if (!Value) {
        FShadow.reset();
        return;
    }
    Shadow()->Assign(Value);
}

TDuzEmboss* TDuzFont::Emboss()
{
    if (!FEmboss)
        FEmboss = std::make_unique<TDuzEmboss>(OnChange);
    return FEmboss.get();
}

// Accepts a plain shadow as well, whose settings are copied into the font's own emboss object.
// Null removes that object.
void TDuzFont::SetEmboss(const TDuzShadow* Value)
{
    if (!Value) {
        FEmboss.reset();
        return;
    }
    Emboss()->Assign(Value);
}

// ---------------------------------------------------------------------------------------
// Device pens

bool DuzCheckPenWidth = false;

// Builds a dotted line one unit wide. Without extra space it uses the alternate style, which sets
// every other pixel and exists for cosmetic pens only; wider gaps need a dash list.
gdi::LogPen DuzCreatePenSmallDots(TColor Color, int Space)
{
    gdi::LogPen lp;
    lp.Color = DuzColorToRGB(Color);
    lp.Width = 1;
    if (Space <= 0) {
        lp.Style = gdi::PS_COSMETIC | gdi::PS_ALTERNATE;
        return lp;
    }
    lp.Style = gdi::PS_GEOMETRIC | gdi::PS_USERSTYLE | gdi::PS_ENDCAP_FLAT;
    // The list holds a dash length and then a gap length: a Space of 3 gives {0, 4}.
    lp.Dashes = {0u, unsigned(Space + 1)};
    return lp;
}

// Loads APen into the device pen Pen in one of three ways: small dots, a thin pen copied as it is,
// or a wide pen with its ends and joins. Color is used in place of APen's own colour, and APen is
// not changed.
void DuzSetDuzPen(TPen* Pen, TDuzPen* APen, TColor Color)
{
    // A clear pen skips the dots, which would otherwise make it visible.
    if (APen->SmallDots() && APen->Style() != psClear) {
        Pen->SetLogPen(DuzCreatePenSmallDots(Color, APen->SmallSpace()));
        Pen->SetMode(APen->Mode());
        return;
    }
    if (APen->Width() < 2) {
        // The qualified call copies just the basic pen settings, even if Pen is really a TDuzPen
        // whose own Assign does more.
        Pen->TPen::Assign(APen);
        if (Pen->Color() != Color)
            Pen->SetColor(Color);
        // In GDI a width of 0 means one pixel whatever the scaling, so with the switch on, a
        // dashed line of width 1 stays one pixel wide on a scaled device.
        if (DuzCheckPenWidth && Pen->Style() != psSolid && Pen->Width() == 1)
            Pen->SetWidth(0);
        return;
    }
    Pen->TPen::Assign(APen);
    Pen->SetColor(Color);
    gdi::LogPen lp;
    // End caps and joins apply to geometric pens only, so wide lines are built as such.
    lp.Style = PenStyles[APen->Style()] | gdi::PS_GEOMETRIC;
    switch (APen->EndStyle()) {
    case esSquare: lp.Style |= gdi::PS_ENDCAP_SQUARE; break;
    case esFlat: lp.Style |= gdi::PS_ENDCAP_FLAT; break;
    default: lp.Style |= gdi::PS_ENDCAP_ROUND; break;
    }
    switch (APen->JoinStyle()) {
    case jsBevel: lp.Style |= gdi::PS_JOIN_BEVEL; break;
    case jsMitter: lp.Style |= gdi::PS_JOIN_MITER; break;
    default: lp.Style |= gdi::PS_JOIN_ROUND; break;
    }
    lp.Width = APen->Width();
    lp.Color = DuzColorToRGB(Color);
    // Comes after Assign and SetColor so that the description with caps and joins is the last one
    // given to the pen.
    Pen->SetLogPen(lp);
}

}  // namespace duz
