/*
 * Colours the points of a 3D series by value, either by blending two or three colours over the
 * data's range or by looking up a list of thresholds. Data notifications mark the palette stale;
 * DoBeforeDrawChart then has it rebuilt where needed and renews the inverse range that the blend
 * multiplies by. The blend reads channel differences cached by CalcColorRange, so code that
 * changes a range colour must call that too. Thresholds have to rise, because the lookup is a
 * binary search. The same entries feed the legend, the binary stream and the palette text file.
 */
#include "chart/series/Palette3D.h"
#include "platform/sys/SafeSave.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/AxisPanel.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace duz {

// The names stand in the order of the TDuzPaletteStyle enumerators, so a new style goes at the
// same position in both.
const TEnumType TDuzPaletteStyleType{"TDuzPaletteStyle",
                                     {"psPale", "psStrong", "psGrayScale", "psInvGray", "psRainbow", "psCustom"}};

DUZ_IMPLEMENT_CLASS(TCustom3DPaletteSeries, TCustom3DSeries)

namespace {

// Indexed modulo 25 by the psRainbow style, so step 25 of a longer palette starts again at the
// first colour.
const TColor RainbowColors[25] = {
    0x000099, 0x0000C3, 0x0000EE, 0x001AFF, 0x0046FF, 0x0073FF, 0x009FFF, 0x00CBFF, 0x00F7FF,
    0x08F4E3, 0x11E7C3, 0x1BDAA3, 0x25CD83, 0x2EC063, 0x38B342, 0x42A622, 0x4B9A02, 0x6A870C,
    0x8A751A, 0xAA6328, 0xCB5036, 0xEB3E44, 0xFF2A61, 0xFF1596, 0xFF00CC};

// Index 0 is the lowest byte. The shift is done unsigned so that a colour with its top bit set
// does not drag sign bits along; channel 2 of 0x800000 is 128.
int Channel(TColor C, int Index) { return int((quint32(C) >> (8 * Index)) & 0xFF); }

// The reverse of Channel. Nothing is masked here, so each entry must already be 0 to 255 or it
// would spill into its neighbour.
TColor FromChannels(const int C[4])
{
    return TColor(quint32(C[0]) | (quint32(C[1]) << 8) | (quint32(C[2]) << 16) | (quint32(C[3]) << 24));
}

// In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double V) { return int(std::nearbyint(V)); }

// The number as the current separators write it, never grouped: grouped thousands
// would not read back.
QString PaletteValueText(const QString& ValueFormat, double Value)
{
    QString format = ValueFormat.isEmpty() ? QStringLiteral("#,##0.###") : ValueFormat;
    // A comma in the pattern asks for grouping; without it "#,##0.###" becomes "###0.###".
    format.remove(QLatin1Char(','));
    return FormatFloat(format, Value);
}

// Blanks and control characters off both ends, as the file's lines are read.
QString TrimLine(const QString& Text)
{
    // Both ends move inward and stop when they meet, so a line of blanks gives an empty string. A
    // carriage return counts as blank too.
    qsizetype from = 0, to = Text.size();
    while (from < to && Text[from].unicode() <= 0x20)
        ++from;
    while (to > from && Text[to - 1].unicode() <= 0x20)
        --to;
    return Text.mid(from, to - from);
}

bool ParsePaletteValue(QString Text, double& Value)
{
    const TFormatSettings& fs = FormatSettings();
    // Grouping has to go before the decimal separator is turned into a dot. With '.' grouping and
    // ',' decimals, "1.234,5" becomes "1234,5" and then "1234.5"; the other order would strip the
    // decimal point as well. When both separators are the same character, removing it would lose
    // the decimals, so the step is skipped.
    if (fs.ThousandSeparator != fs.DecimalSeparator && !fs.ThousandSeparator.isNull())
        Text.remove(fs.ThousandSeparator);  // files written before grouping was dropped
    if (fs.DecimalSeparator != QLatin1Char('.'))
        Text.replace(fs.DecimalSeparator, QLatin1Char('.'));
    return TryStrToFloat(Text, Value);
}

}  // namespace

TCustom3DPaletteSeries::TCustom3DPaletteSeries(TComponent* AOwner) : TCustom3DSeries(AOwner)
{
    // Fills the cached channels from the default colours, so RangePercent works before any colour
    // is set.
    CalcColorRange();
}

TCustom3DPaletteSeries::~TCustom3DPaletteSeries() { FPalette.clear(); }

void TCustom3DPaletteSeries::Assign(const TPersistent* Source)
{
    // Takes over the entries and the settings that place them; colours, style and step count are
    // copied by AssignFormatting. A source of another class skips only this block.
    if (auto* s = dynamic_cast<const TCustom3DPaletteSeries*>(Source)) {
        FPalette = s->FPalette;
        FUsePaletteMin = s->FUsePaletteMin;
        FPaletteMin = s->FPaletteMin;
        FPaletteStep = s->FPaletteStep;
    }
    TCustom3DSeries::Assign(Source);
}

void TCustom3DPaletteSeries::AssignFormatting(const TChartSeries* Source)
{
    if (!Source)
        return;
    if (auto* s = dynamic_cast<const TCustom3DPaletteSeries*>(Source)) {
        FUsePalette = s->FUsePalette;
        FUseColorRange = s->FUseColorRange;
        FStartColor = s->FStartColor;
        FEndColor = s->FEndColor;
        FMidColor = s->FMidColor;
        FLegendEvery = s->FLegendEvery;
        FPaletteSteps = s->FPaletteSteps;
        FPaletteStyle = s->FPaletteStyle;
        // The colours were written past their setters, so the cached channels must be worked out
        // again here.
        CalcColorRange();
    }
    TCustom3DSeries::AssignFormatting(Source);
}

void TCustom3DPaletteSeries::DefineProperties(TFiler& Filer)
{
    TCustom3DSeries::DefineProperties(Filer);
    // The entries are offered for writing only in the psCustom style; those of the other styles
    // can be rebuilt from the settings.
    Filer.DefineBinaryProperty(
        QStringLiteral("CustomPalette"), [this](QIODevice& In) { ReadCustomPalette(In.readAll()); },
        [this](QIODevice& Out) { Out.write(CustomPaletteBytes()); }, FPaletteStyle == psCustom);
}

// Layout: a 4-byte count, then 12 bytes per entry, 8 for the value and 4 for the colour, lowest
// byte first on any machine. Three entries take 4 + 36 = 40 bytes. An entry's Text is not stored.
QByteArray TCustom3DPaletteSeries::CustomPaletteBytes() const
{
    QByteArray bytes;
    auto put = [&bytes](const void* p, int n) { bytes.append(static_cast<const char*>(p), n); };
    auto putLE32 = [&](quint32 v) {
        const uchar b[4] = {uchar(v), uchar(v >> 8), uchar(v >> 16), uchar(v >> 24)};
        put(b, 4);
    };
    putLE32(quint32(FPalette.size()));
    for (const TGridPalette& e : FPalette) {
        quint64 bits;
        // Copies the bit pattern, so the value comes back exactly, without a trip through decimal
        // text.
        std::memcpy(&bits, &e.UpToValue, 8);
        putLE32(quint32(bits));
        putLE32(quint32(bits >> 32));
        putLE32(quint32(e.Color));
    }
    return bytes;
}

void TCustom3DPaletteSeries::ReadCustomPalette(const QByteArray& Data)
{
    // Reads without a bounds check, so the size tests below must come before each use. The bytes
    // are taken as unsigned, since a signed one of 0x80 or more would spread its sign over the
    // higher bytes.
    auto le32 = [&Data](qsizetype at) {
        const auto* p = reinterpret_cast<const uchar*>(Data.constData()) + at;
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    };
    if (Data.size() < 4)
        throw EReadError(QStringLiteral("CustomPalette: stream too short"));
    // The test divides the byte count instead of multiplying n, so a huge count cannot overflow
    // it: 40 bytes leave 36, which fits only n = 3. It must pass before the vector is sized by n.
    const qint32 n = qint32(le32(0));
    // The count must describe exactly the bytes that were stored.
    if (n < 0 || (Data.size() - 4) % 12 != 0 || (Data.size() - 4) / 12 != n)
        throw EReadError(QStringLiteral("CustomPalette: %1 entries do not fit %2 bytes").arg(n).arg(Data.size()));
    TCustom3DPalette palette(static_cast<std::size_t>(n));
    for (qint32 i = 0; i < n; ++i) {
        // Entry 2, for example, begins at 4 + 24 = 28.
        const qsizetype at = 4 + 12 * qsizetype(i);
        const quint64 bits = quint64(le32(at)) | (quint64(le32(at + 4)) << 32);
        std::memcpy(&palette[std::size_t(i)].UpToValue, &bits, 8);
        palette[std::size_t(i)].Color = TColor(le32(at + 8));
    }
    FPalette = std::move(palette);
    ICustomPalette = false;
}

// --- colour range ------------------------------------------------------------------------

void TCustom3DPaletteSeries::CalcColorRange()
{
    // With no middle colour IRange spans the whole way from end to start; otherwise IRange covers
    // end to middle and IRangeMid middle to start. The default colours 0xFFFFFF and 0x800000 give
    // -255 for channel 0 and 128 - 255 = -127 for channel 2. Without a middle colour IMid and
    // IRangeMid keep old values, which RangePercent then does not read.
    for (int c = 0; c < 4; ++c) {
        IEnd[c] = Channel(FEndColor, c);
        if (FMidColor == clNone) {
            IRange[c] = Channel(FStartColor, c) - IEnd[c];
        } else {
            IMid[c] = Channel(FMidColor, c);
            IRange[c] = IMid[c] - IEnd[c];
            IRangeMid[c] = Channel(FStartColor, c) - IMid[c];
        }
    }
}

TColor TCustom3DPaletteSeries::RangePercent(double P) const
{
    // A value outside the range (or none: a NaN from a file's points) takes the end
    // colour it is beyond; the channels are never worked out from it.
    P = std::isnan(P) ? 0 : std::clamp(P, 0.0, 1.0);
    // With the default colours, P = 0.5 gives channel 0 as -128 + 255 = 127 and channel 2 as -64 +
    // 255 = 191. As P is held to 0..1, each channel stays between its two end values and fits
    // FromChannels.
    int c[4];
    if (FMidColor == clNone) {
        for (int i = 0; i < 4; ++i)
            c[i] = RoundEven(P * IRange[i]) + IEnd[i];
    } else if (P < 0.5) {
        // Each half is stretched to 0..1: P = 0.25 lies halfway from end to middle. At P = 0.5 the
        // upper half starts with f = 0, exactly the middle colour, so the halves meet without a
        // jump.
        const float f = float(2 * P);
        for (int i = 0; i < 4; ++i)
            c[i] = RoundEven(double(f) * IRange[i]) + IEnd[i];
    } else {
        const float f = float((P - 0.5) * 2);
        for (int i = 0; i < 4; ++i)
            c[i] = RoundEven(double(f) * IRangeMid[i]) + IMid[i];
    }
    return FromChannels(c);
}

// The cached channels are renewed before ChangedColors, so that an override asking for colours
// gets the new ones. The other two range colours follow the same order.
void TCustom3DPaletteSeries::SetStartColor(TColor Value)
{
    if (FStartColor == Value)
        return;
    FStartColor = Value;
    CalcColorRange();
    ChangedColors();
    Repaint();
}

void TCustom3DPaletteSeries::SetMidColor(TColor Value)
{
    if (FMidColor == Value)
        return;
    FMidColor = Value;
    CalcColorRange();
    ChangedColors();
    Repaint();
}

void TCustom3DPaletteSeries::SetEndColor(TColor Value)
{
    if (FEndColor == Value)
        return;
    FEndColor = Value;
    CalcColorRange();
    ChangedColors();
    Repaint();
}

void TCustom3DPaletteSeries::SetUseColorRange(bool Value)
{
    SetBooleanProperty(FUseColorRange, Value);
    ChangedColors();
}

void TCustom3DPaletteSeries::SetUsePalette(bool Value)
{
    SetBooleanProperty(FUsePalette, Value);
    // Builds the entries before ChangedColors is told, provided the series has points; otherwise
    // the first drawing with points does it.
    if (Value)
        CheckPaletteEmpty();
    ChangedColors();
}

void TCustom3DPaletteSeries::SetPaletteStyle(TDuzPaletteStyle Value)
{
    if (FPaletteStyle == Value)
        return;
    FPaletteStyle = Value;
    // A switch to psCustom keeps the present entries, whose colours a later CreateDefaultPalette
    // carries on.
    if (Value != psCustom)
        FPalette.clear();  // built again before the next drawing
    ChangedColors();
    Repaint();
}

// Rebuilds even when the value is unchanged, and so do the setters of the minimum and the step.
// The rebuild also ends the custom state set by AddPalette.
void TCustom3DPaletteSeries::SetPaletteSteps(int Value)
{
    FPaletteSteps = Value;
    CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::SetPaletteMin(double Value)
{
    FPaletteMin = Value;
    CreateDefaultPalette(0);
}

// A step of 0 means that the spacing is derived from the palette bounds and the step count.
void TCustom3DPaletteSeries::SetPaletteStep(double Value)
{
    FPaletteStep = Value;
    CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::SetUsePaletteMin(bool Value)
{
    FUsePaletteMin = Value;
    CreateDefaultPalette(0);
}

// At least 1, because the legend divides by it and steps through the entries with it.
void TCustom3DPaletteSeries::SetLegendEvery(int Value) { SetIntegerProperty(FLegendEvery, std::max(1, Value)); }

// The entries are taken in the order given, so the caller must supply them ascending by UpToValue
// for the lookup to work.
void TCustom3DPaletteSeries::SetPalette(const TCustom3DPalette& Value)
{
    FPalette = Value;
    Repaint();
}

// --- palette -------------------------------------------------------------------------------

namespace {

// A palette being built from empty in rising order: an entry not below the last goes
// last, where the search of DoAddPalette would put it, without that search (one per
// entry made a palette of thousands of steps take seconds).
bool AddedInOrder(TCustom3DPalette& Palette, double Value, TColor Color)
{
    // The negated <= also refuses a NaN on either side, which then goes through DoAddPalette.
    // After 1 and 2, another 2 is appended while 1.5 is refused.
    if (!Palette.empty() && !(Palette.back().UpToValue <= Value))
        return false;
    Palette.push_back(TGridPalette{Value, Color, QString()});
    return true;
}

}  // namespace

// Inserts before the first larger threshold, so an equal value goes behind those already there: a
// 2 added to 1, 2, 2, 3 lands at index 3, which is returned.
int TCustom3DPaletteSeries::DoAddPalette(double Value, TColor Color)
{
    IDirtyPalette = false;
    // No value lies above a NaN: it goes last, as the search below would put it.
    auto at = std::isnan(Value) ? FPalette.end()
                                : std::find_if(FPalette.begin(), FPalette.end(), [Value](const TGridPalette& e) { return Value < e.UpToValue; });
    // Insertion may move the storage, so the iterator is taken anew before the index is worked
    // out.
    at = FPalette.insert(at, TGridPalette{Value, Color, QString()});
    return int(at - FPalette.begin());
}

int TCustom3DPaletteSeries::AddPalette(double Value, TColor Color)
{
    // Keeps CheckPaletteEmpty from replacing the entries when the data changes.
    ICustomPalette = true;
    return DoAddPalette(Value, Color);
}

void TCustom3DPaletteSeries::AddPalette(const std::vector<TColor>& Colors)
{
    if (Colors.empty())
        return;
    // Lays out the thresholds first; their colours are then overwritten. The custom mark must
    // follow this call, which clears it.
    CreateDefaultPalette(0);
    // The palette can be shorter than FPaletteSteps, through the size cap or because a rainbow
    // without a chart stays empty.
    const std::size_t n = std::min<std::size_t>(FPalette.size(), std::size_t(std::max(0, FPaletteSteps)));
    // The colours repeat when there are fewer than entries: with five of them, entry 7 takes
    // Colors[2].
    for (std::size_t i = 0; i < n; ++i)
        FPalette[i].Color = Colors[i % Colors.size()];
    ICustomPalette = true;
    Repaint();
}

// For the grey styles X is the level itself and has to lie in 0..255; for the others it is an
// angle.
TColor TCustom3DPaletteSeries::ColorOfInterval(double X) const
{
    switch (FPaletteStyle) {
    case psGrayScale: {
        const int g = RoundEven(X);
        return TColor(g | (g << 8) | (g << 16));
    }
    case psInvGray: {
        const int g = 255 - RoundEven(X);
        return TColor(g | (g << 8) | (g << 16));
    }
    default: {
        // The wave is lifted to 0..2 and scaled by 127, so a channel stays within 0..254. X = 0
        // gives 127 for red and green and 254 for blue.
        const int r = int(std::trunc((std::sin(X / RedFactor) + 1) * 127));
        const int g = int(std::trunc((std::sin(X / GreenFactor) + 1) * 127));
        const int b = int(std::trunc((std::cos(X / BlueFactor) + 1) * 127));
        return TColor(r | (g << 8) | (b << 16));
    }
    }
}

void TCustom3DPaletteSeries::CreateDefaultPalette(int NumSteps)
{
    // From here on the entries count as derived, so a later data change may rebuild them.
    ICustomPalette = false;
    if (NumSteps == 0)
        NumSteps = FPaletteSteps;
    // The step count comes from stored charts too: a palette is built entry by entry in
    // order, so it is kept to a size that stays quick to build and to look up.
    NumSteps = std::min(NumSteps, kMaxPaletteSteps);
    if (NumSteps <= 0) {
        // No steps, no palette: a build would divide by the step count.
        FPalette.clear();
        IDirtyPalette = false;
        ChangedColors();
        Repaint();
        return;
    }
    double min = 0, range = 0;
    GetPaletteBounds(min, range);
    // One interval fewer than entries puts the first threshold on the minimum and the last on the
    // maximum: 10 to 50 in 5 steps gives 40 / 4 = 10, hence 10, 20, 30, 40, 50. The lower limit of
    // 1 covers a single step.
    const double step = FPaletteStep != 0 ? FPaletteStep : range / std::max(1, NumSteps - 1);
    const double first = FUsePaletteMin ? FPaletteMin : min;
    // A custom palette keeps its colours and only has its thresholds laid out anew. Entries beyond
    // the old length repeat the old colours: growing from 3 to 5, entries 3 and 4 copy 0 and 1.
    // With nothing to copy they get 0.
    if (FPaletteStyle == psCustom) {
        const std::size_t oldLength = FPalette.size();
        FPalette.resize(std::size_t(NumSteps));
        for (std::size_t i = 0; i < FPalette.size(); ++i) {
            FPalette[i].UpToValue = first + double(i) * step;
            if (i >= oldLength)
                FPalette[i].Color = oldLength > 0 ? FPalette[i % oldLength].Color : 0;
        }
    } else {
        FPalette.clear();
        // Falling steps are added from the last, so that each goes last too.
        const auto add = [this](double Value, TColor Color) {
            if (AddedInOrder(FPalette, Value, Color))
                IDirtyPalette = false;
            else
                DoAddPalette(Value, Color);
        };
        if (FPaletteStyle == psRainbow) {
            // Without a chart the rainbow palette stays empty, as it was just cleared.
            if (ParentChart())
                for (int n = 0; n < NumSteps; ++n) {
                    // The index is reversed but still picks the colour, so each threshold keeps
                    // its own. With first 50, step -10 and 3 steps, i runs 2, 1, 0 and adds 30,
                    // 40, 50.
                    const int i = step < 0 ? NumSteps - 1 - n : n;
                    add(first + i * step, RainbowColors[i % 25]);
                }
        } else {
            // The span of X over the palette: half a turn for psPale, a full turn for psStrong,
            // 255 levels for the greys.
            const double a = FPaletteStyle == psPale     ? std::numbers::pi
                             : FPaletteStyle == psStrong ? 2 * std::numbers::pi
                                                         : 255.0;
            // Dividing by the full count keeps the last X one angle short of the span: 32 grey
            // steps end at 31 * 7.96875, level 247.
            const double angle = a / NumSteps;
            for (int n = 0; n < NumSteps; ++n) {
                const int i = step < 0 ? NumSteps - 1 - n : n;
                add(first + i * step, ColorOfInterval(i * angle));
            }
        }
    }
    ChangedColors();
    // Covers the paths that added nothing through the helper, the custom layout and the rainbow
    // without a chart.
    IDirtyPalette = false;
    Repaint();
}

void TCustom3DPaletteSeries::CreateRangePalette()
{
    double min = 0, range = 0;
    GetPaletteBounds(min, range);
    FPalette.clear();
    const int s = std::min(FPaletteSteps, kMaxPaletteSteps);
    if (s <= 0)
        return;
    // Thresholds are the upper ends of equal slices, unlike CreateDefaultPalette, which starts on
    // the minimum: 0 to 100 in 4 steps gives 25, 50, 75, 100, coloured at 0.25, 0.5, 0.75 and 1.
    const double d = range / s;
    const auto add = [this](double Value, TColor Color) {
        if (AddedInOrder(FPalette, Value, Color))
            IDirtyPalette = false;
        else
            DoAddPalette(Value, Color);
    };
    // With no range there is nothing to divide by, so all entries sit on the minimum in the end
    // colour, less its top byte.
    for (int k = 1; k <= s; ++k) {
        if (range <= 0)
            add(min, TColor(quint32(FEndColor) & 0xFFFFFF));
        else
            add(min + k * d, RangePercent(k * d / range));
    }
}

// Writes the colours of the current rule into the entries. Under a colour range this relies on
// IValueRangeInv, so CalcValueRange must have run for the present data; while it is 0 every entry
// gets the end colour.
void TCustom3DPaletteSeries::GeneratePalette()
{
    for (TGridPalette& e : FPalette)
        e.Color = GetValueColorValue(e.UpToValue);
}

void TCustom3DPaletteSeries::InvertPalette()
{
    // Only colours change places, so the thresholds stay in order; with an odd count the middle
    // entry keeps its own.
    const std::size_t n = FPalette.size();
    for (std::size_t i = 0; i < n / 2; ++i)
        std::swap(FPalette[i].Color, FPalette[n - 1 - i].Color);
    Repaint();
}

TColor TCustom3DPaletteSeries::GetSurfacePaletteColor(double Value) const
{
    if (FPalette.empty())
        return SeriesColor();
    // Finds the first threshold not below Value. With 10, 20, 30, a value of 20 takes the second
    // entry and 20.5 the third. The search starts with the last entry as its upper end, so 35
    // takes the third as well.
    int lo = 0, hi = int(FPalette.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (FPalette[std::size_t(mid)].UpToValue >= Value)
            hi = mid;
        else
            lo = mid + 1;
    }
    return FPalette[std::size_t(lo)].Color;
}

TColor TCustom3DPaletteSeries::GetValueColorValue(double Value) const
{
    if (FUseColorRange) {
        // A zero inverse marks data without a range, where no position can be worked out.
        if (IValueRangeInv == 0)
            return FEndColor;
        const double d = Value - YValues()->MinValue();
        if (d < 0)
            return FEndColor;
        if (Value > YValues()->MaxValue())
            return FStartColor;
        // For data from 10 to 50 the inverse is 0.025, so a value of 20 lies at 10 * 0.025 = 0.25.
        // The limit of 1 absorbs rounding at the top.
        return RangePercent(std::min(d * IValueRangeInv, 1.0));
    }
    if (FUsePalette && !FPalette.empty())
        return GetSurfacePaletteColor(Value);
    return SeriesColor();
}

TColor TCustom3DPaletteSeries::GetValueColor(int ValueIndex) const
{
    TColor result = TChartSeries::GetValueColor(ValueIndex);
    // clDuzColor in the list means that the point has no colour of its own, so the range or
    // palette may decide.
    const TColor own = HasColorList() ? (*ColorList())[std::size_t(ValueIndex)] : clDuzColor;
    if (own == clDuzColor && (FUseColorRange || FUsePalette))
        result = GetValueColorValue(GetyValue(ValueIndex));
    // The handler runs last and can replace any colour found so far. The cast is needed because it
    // takes a non-const sender.
    if (OnGetColor)
        OnGetColor(const_cast<TCustom3DPaletteSeries*>(this), ValueIndex, result);
    return result;
}

void TCustom3DPaletteSeries::GetPaletteBounds(double& Min, double& Range) const
{
    const TChartValueList* y = MandatoryValueList();
    Min = y->MinValue();
    Range = y->MaxValue() - Min;
}

void TCustom3DPaletteSeries::CheckPaletteEmpty()
{
    // An empty palette is built even if it was custom; a filled one is replaced only when stale
    // and not custom. Without points there are no bounds to build from.
    if (Count() > 0 && (FPalette.empty() || (IDirtyPalette && !ICustomPalette)))
        CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::CalcValueRange()
{
    const double range = YValues()->MaxValue() - YValues()->MinValue();
    // Stored as an inverse so that colouring a point takes a multiplication; 0 stands for an empty
    // range, which GetValueColorValue tests for.
    IValueRangeInv = range != 0 ? 1 / range : 0;
}

// --- palette file --------------------------------------------------------------------------

void TCustom3DPaletteSeries::SavePaletteToFile(const QString& FileName) const
{
    QString error;
    const bool saved = SafeSave::Write(
        FileName,
        [this](QIODevice& file) {
            QTextStream out(&file);
            // The leading slashes make LoadPaletteFromFile skip this line.
            out << "// " << DuzMsg_Color << ' ' << DuzMsg_UpToValue << '\n';
            for (const TGridPalette& e : FPalette)
                out << qint32(e.Color) << ' ' << PaletteValueText(ValueFormat(), e.UpToValue) << '\n';
            // The stream buffers its output, so a failed write shows in the status only after the
            // flush.
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        &error);
    if (!saved)
        throw EDuzError(error);
}

void TCustom3DPaletteSeries::LoadPaletteFromFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EDuzError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    const QStringList lines = QTextStream(&file).readAll().split(QLatin1Char('\n'));
    std::vector<std::pair<double, TColor>> entries;
    for (const QString& raw : lines) {
        const QString line = TrimLine(raw);
        if (line.startsWith(QLatin1String("//")))
            continue;
        // The first blank parts colour from value: "255 1.5" gives colour 255 and value 1.5. Lines
        // without a blank, empty ones included, are passed over.
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank < 0)
            continue;
        const QString colourText = TrimLine(line.left(blank));
        const QString valueText = TrimLine(line.mid(blank + 1));
        bool ok = false;
        // Parsed in 64 bits so that a number too large for a colour is refused instead of wrapped.
        // Negative numbers are valid, as saving writes colours signed.
        const qint64 colour = colourText.toLongLong(&ok);
        if (!ok || colour < INT32_MIN || colour > INT32_MAX)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(colourText));
        double value = 0;
        if (!ParsePaletteValue(valueText, value))
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(valueText));
        entries.emplace_back(value, TColor(quint32(qint32(colour))));
    }
    // Every line read: only now is the palette replaced.
    FPalette.clear();
    // AddPalette sorts each entry in, so the lines may come in any order, and marks the palette
    // custom.
    for (const auto& [value, colour] : entries)
        AddPalette(value, colour);
    Repaint();
}

// --- legend ------------------------------------------------------------------------------

bool TCustom3DPaletteSeries::UsesPaletteLegend() const
{
    return (FUseColorRange || FUsePalette) && !DefaultLegend;
}

// The whole series' symbol shows the colour range, highest colour at the bottom.
void TCustom3DPaletteSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    TCustomAxisPanel* chart = ParentChart();
    // Index -1 stands for the whole series; single items keep the inherited symbol.
    if (ValueIndex != -1 || !FUseColorRange || !chart || !chart->Canvas()) {
        TCustom3DSeries::DrawLegendShape(ValueIndex, Rect);
        return;
    }
    TCanvas3D* canvas = chart->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    TDuzGradient gradient;
    gradient.SetStartColor(FEndColor);
    gradient.SetMidColor(FMidColor);
    gradient.SetEndColor(FStartColor);
    gradient.SetVisible(true);
    // A clear brush fills nothing, its gradient neither: the outline's brush would leave the
    // symbol an empty frame.
    canvas->Brush()->SetStyle(bsSolid);
    // One pixel inside the rectangle, so the outline stays visible.
    gradient.Draw(canvas, TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1});
    // Switched off again so that later fills with this brush are plain.
    canvas->Brush()->Gradient()->SetVisible(false);
}

int TCustom3DPaletteSeries::CountLegendItems() const
{
    if (!UsesPaletteLegend() || Count() == 0)
        return TCustom3DSeries::CountLegendItems();
    const int n = int(FPalette.size());
    // 32 entries with every 5th shown give 32 / 5 + 1 = 7 items, at indices 31, 26 and so on down
    // to 1.
    return FLegendEvery < 2 ? n : n / FLegendEvery + 1;
}

int TCustom3DPaletteSeries::CalcLegendIndex(int Item) const
{
    if (!UsesPaletteLegend())
        return TCustom3DSeries::CalcLegendIndex(Item);
    // Item 0 is the highest threshold. The result can be negative: 30 entries at every 5th put
    // item 6 at 29 - 30 = -1, so callers must check it, as LegendString and LegendItemColor do.
    return int(FPalette.size()) - 1 - Item * FLegendEvery;
}

TColor TCustom3DPaletteSeries::LegendItemColor(int LegendIndex) const
{
    if (UsesPaletteLegend()) {
        const bool inside = LegendIndex >= 0 && LegendIndex < int(FPalette.size());
        // The range is asked first because it wins over the palette; an index outside the palette
        // falls through to the inherited colour.
        if (FUseColorRange && inside)
            return GetValueColorValue(FPalette[std::size_t(LegendIndex)].UpToValue);
        if (FUsePalette && inside)
            return FPalette[std::size_t(LegendIndex)].Color;
    }
    return TCustom3DSeries::LegendItemColor(LegendIndex);
}

QString TCustom3DPaletteSeries::LegendString(int Item, TLegendTextStyle Style) const
{
    if (!UsesPaletteLegend())
        return SeriesLegendString(this, Item, Style);
    if (Item >= CountLegendItems())
        return {};
    const int k = CalcLegendIndex(Item);
    if (k < 0 || k >= int(FPalette.size()))
        return {};
    const TGridPalette& e = FPalette[std::size_t(k)];
    return LevelLegendString(k, e.UpToValue, e.Text, Style);
}

QString TCustom3DPaletteSeries::LevelLegendString(int k, double upTo, const QString& text,
                                                  TLegendTextStyle Style) const
{
    // The display text keeps the format's digit grouping, unlike the palette file.
    const QString v = FormatFloat(ValueFormat(), upTo);
    const QString i = QString::number(k);
    const QString s(DuzColumnSeparator);
    switch (Style) {
    case ltsPlain: return text;
    case ltsLeftValue:
    case ltsLeftPercent: return v + s + text;
    case ltsRightValue:
    case ltsRightPercent: return text + s + v;
    case ltsXValue: return i;
    case ltsValue:
    case ltsPercent:
    case ltsXAndValueAndText: return v;
    case ltsXAndValue:
    case ltsXAndPercent: return i + s + v;
    case ltsXAndText: return i + s + text;
    }
    // Reached by a style that the switch does not list, which then shows the value.
    return v;
}

// --- gallery -------------------------------------------------------------------------------

QStringList TCustom3DPaletteSeries::SubGalleryNames()
{
    // The order matches the Index of SetSubGallery: 1 is the colour range, and 0 leaves the series
    // as it is.
    return {DuzMsg_Normal, DuzMsg_ColorRange};
}

void TCustom3DPaletteSeries::SetSubGallery(TCustom3DPaletteSeries* Series, int Index)
{
    if (Index == 1) {
        Series->SetUseColorRange(true);
        Series->SetUsePalette(false);
    }
}

void TCustom3DPaletteSeries::SetGalleryPalette()
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart && !chart->ColorPalette().empty()) {
        // The style comes first, because AddPalette lays out the thresholds by the style in force.
        SetPaletteStyle(psCustom);
        AddPalette(chart->ColorPalette());
    } else {
        SetPaletteStyle(psRainbow);
    }
}

void TCustom3DPaletteSeries::PrepareForGallery()
{
    TCustom3DSeries::PrepareForGallery();
    // The range would win over the palette, so it has to be off for the palette to show.
    SetUseColorRange(false);
    Pen()->SetColor(clBlack);
    SetUsePalette(true);
    SetGalleryPalette();
}

void TCustom3DPaletteSeries::GalleryChanged3D(bool Is3D)
{
    TCustom3DSeries::GalleryChanged3D(Is3D);
    TCustomAxisPanel* chart = ParentChart();
    if (chart && HasZValues) {
        // View3D stays on for the flat preview too; that one is made by turning the view to
        // elevation 270 without rotation or perspective.
        chart->SetView3D(true);
        TView3DOptions* view = chart->View3DOptions();
        view->SetZoom(60);
        view->SetVertOffset(-2);
        view->SetRotation(Is3D ? 335 : 0);
        view->SetElevation(Is3D ? 340 : 270);
        view->SetPerspective(Is3D ? 160 : 0);
    }
    SetGalleryPalette();
}

// --- data changes and drawing preparation --------------------------------------------------

void TCustom3DPaletteSeries::DoBeforeDrawChart()
{
    TCustom3DSeries::DoBeforeDrawChart();
    CheckPaletteEmpty();
    // Taken afresh before drawing, so that the blend fits the present minimum and maximum.
    CalcValueRange();
}

void TCustom3DPaletteSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    TCustom3DSeries::NotifyValue(ValueEvent, ValueIndex);
    // Only marks the palette, so many added points cost a single rebuild at the next check. A
    // plain refresh counts only when the series has linked series.
    if (ValueEvent != veRefresh || !LinkedSeries().empty())
        IDirtyPalette = true;
}

void TCustom3DPaletteSeries::NotifyColorChange(int ValueIndex)
{
    TCustom3DSeries::NotifyColorChange(ValueIndex);
    ChangedColors();
}

void TCustom3DPaletteSeries::Clear()
{
    TCustom3DSeries::Clear();
    // Custom entries survive, since their colours could not be derived again.
    if (FUsePalette && FPaletteStyle != psCustom)
        FPalette.clear();
}

void TCustom3DPaletteSeries::AddValues(TChartSeries* Source)
{
    TCustom3DSeries::AddValues(Source);
    // Runs after the inherited call so that the bounds include the new points.
    CreateDefaultPalette(0);
}

}  // namespace duz
