/*
 * Gives the chart its common helpers: date stepping, separated fields, hit tests, colours,
 * sorting, stored options and text export. DuzProcsStartup fills the palette, field separator,
 * canvas name and hand cursor that other functions read from globals, and DuzProcsShutdown empties
 * them again. Date functions take a step either as a length in days or as a TDateTimeStep, and the
 * DateTimeStep table links the two. The translation functions pass their work to hooks and do
 * nothing of their own when a hook is unset. Export classes supply AsString, from which the base
 * class feeds the clipboard, a stream or a file.
 */
#include "chart/canvas/DuzProcs.h"
#include "platform/sys/SafeSave.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Form.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace duz {


QChar DuzLineSeparator = QChar(13);
// Only the first character separates fields; an empty string counts as a semicolon.
QString DuzFieldsSeparator = QStringLiteral(";");

const TEnumType TDateTimeStepType{
    "TDateTimeStep",
    {"dtOneMicroSecond", "dtOneMillisecond", "dtOneSecond", "dtFiveSeconds", "dtTenSeconds", "dtFifteenSeconds",
     "dtThirtySeconds", "dtOneMinute", "dtFiveMinutes", "dtTenMinutes", "dtFifteenMinutes", "dtThirtyMinutes",
     "dtOneHour", "dtTwoHours", "dtSixHours", "dtTwelveHours", "dtOneDay", "dtTwoDays", "dtThreeDays", "dtOneWeek",
     "dtHalfMonth", "dtOneMonth", "dtTwoMonths", "dtThreeMonths", "dtFourMonths", "dtSixMonths", "dtOneYear",
     "dtNone"}};

namespace {
// Dates are counted in days, so a second is 1/86400.
constexpr double kSecond = 1.0 / 86400.0;
}

// Lengths in days, indexed by TDateTimeStep, so the order must follow the enumeration. Month and
// year entries are nominal (30, 182, 365); the real calendar is used by DuzRoundDate and
// DuzDateTimeIncrement. The last entry only fills the place of dtNone, and the searches below
// never reach it.
const std::array<double, 28> DateTimeStep = {
    1.0 / 86400000000.0, 1.0 / 86400000.0, kSecond,       5 * kSecond,    10 * kSecond,   15 * kSecond,
    30 * kSecond,        60 * kSecond,     300 * kSecond, 600 * kSecond,  900 * kSecond,  1800 * kSecond,
    1.0 / 24,            2.0 / 24,         6.0 / 24,      12.0 / 24,      1,              2,
    3,                   7,                15,            30,             60,             90,
    120,                 182,              365,           1};

// Empty until DuzProcsStartup runs; GetDefaultColor answers black meanwhile.
std::vector<TColor> DuzColorPalette;
QString DuzDefaultCanvas;
std::function<void(TObject*, const std::vector<TObject*>&)> DuzTranslateHook;
std::function<void(const QString&, QString&)> DuzTranslateStringHook;
std::function<int(const QString&, QIODevice&, const TDuzProgress&, bool)> DuzDownloadURLProc;
bool DuzEraseBack = false;
bool DuzClipWhenPrinting = true;
bool DuzClipWhenMetafiling = true;
bool PrintDuzPanel = true;

// ---------------------------------------------------------------------------------------
// Date and time

QString DateTimeDefaultFormat(double Step)
{
    // The step is in days: exactly one day still takes the time format, two days take the date
    // format.
    return Step <= 1 ? FormatSettings().ShortTimeFormat : FormatSettings().ShortDateFormat;
}

// Looks downwards for the longest step not above Step and answers the one after it: 5 days finds
// dtThreeDays (3) and gives 7.
double NextDateTimeStep(double Step)
{
    // Starting at dtSixMonths keeps i + 1 within dtOneYear. A step of a year or more therefore
    // gets 365 again.
    for (int i = dtSixMonths; i >= dtOneMicroSecond; --i)
        if (DateTimeStep[std::size_t(i)] <= Step)
            return DateTimeStep[std::size_t(i + 1)];
    return DateTimeStep[dtOneYear];
}

// Finds the named step for a length in days, or dtNone when nothing fits. A length of 1 gives
// dtOneDay, as the search begins below dtNone, whose entry is also 1.
TDateTimeStep FindDateTimeStep(double Step)
{
    // Lengths computed elsewhere may differ in their last digits, so anything less than a
    // microsecond away is taken as equal.
    for (int i = dtOneYear; i >= dtOneMicroSecond; --i)
        if (std::fabs(DateTimeStep[std::size_t(i)] - Step) < DateTimeStep[dtOneMicroSecond])
            return TDateTimeStep(i);
    return dtNone;
}

// Brings a date to the start of its step. Day and week steps go to the nearest multiple, forwards
// or backwards, while steps from half a month up go back to a calendar date and lose the time of
// day.
double DuzRoundDate(double Date, TDateTimeStep Step)
{
    // Zero and steps of twelve hours or less pass through unrounded.
    if (Date == 0 || Step <= dtTwelveHours)
        return Date;
    switch (Step) {
    case dtOneDay: return std::nearbyint(Date);
    case dtTwoDays: return std::nearbyint(Date / 2) * 2;
    case dtThreeDays: return std::nearbyint(Date / 3) * 3;
    // Lands on numbers of the form 7k + 2: for 45000, 44998 / 7 is 6428.29, so the result is 6428
    // * 7 + 2 = 44998. With day 0 on 30 December 1899 these are Mondays.
    case dtOneWeek: return std::nearbyint((Date - 2) / 7) * 7 + 2;
    default: break;
    }
    int y, m, d;
    DecodeDate(Date, y, m, d);
    switch (Step) {
    // Days 1 to 14 go to the 1st, later ones to the 15th.
    case dtHalfMonth: d = d >= 15 ? 15 : 1; break;
    case dtOneMonth:
    case dtTwoMonths:
    case dtThreeMonths:
    case dtFourMonths:
    // The month itself is kept even for the longer steps: 10 May becomes 1 May with dtThreeMonths
    // too.
    case dtSixMonths: d = 1; break;
    case dtOneYear:
        d = 1;
        m = 1;
        break;
    default: break;
    }
    // A date outside the calendar (read from a file) is left as it is.
    double rounded = 0;
    return TryEncodeDate(y, m, d, rounded) ? rounded : Date;
}

namespace {
bool sameValue(double a, double b)
{
    // The tolerance grows with the smaller value but never falls below 1e-12. For a date near
    // 45000 it is 4.5e-8 of a day, about 4 milliseconds.
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= epsilon;
}

// Moves by n months and carries at most one year, so n must not exceed 12; the callers here pass 1
// to 6.
void moveMonths(int& year, int& month, int n, bool forward)
{
    if (forward) {
        month += n;
        if (month > 12) {
            month -= 12;
            ++year;
        }
        return;
    }
    if (n >= month) {
        --year;
        // February less 3 months: 12 - (3 - 2) = 11, November of the year before. When n equals
        // the month the result is December.
        month = 12 - (n - month);
    } else {
        month -= n;
    }
}
}  // namespace

bool DuzIncDec(bool IsIncrement, double& Value, double Increment)
{
    const double t = IsIncrement ? Value + Increment : Value - Increment;
    // Written as a negated test so that NaN, which fails every comparison, is refused together
    // with the infinities. Value is then left as it was.
    if (!(std::fabs(t) <= std::numeric_limits<double>::max()))
        return false;
    Value = t;
    return true;
}

// Moves Value one step forwards or backwards. Steps shorter than half a month, and dtNone, simply
// add or subtract Increment; longer ones follow the calendar, where Increment serves as a distance
// only for years.
void DuzDateTimeIncrement(bool IsIncrement, double& Value, double Increment, TDateTimeStep Step)
{
    const double target = IsIncrement ? Value + Increment : Value - Increment;
    // An Increment of zero, or one lost in the tolerance, leaves Value alone whatever the step.
    if (sameValue(target, Value))
        return;
    // dtNone lies after dtOneYear in the enumeration, so the first comparison does not catch it.
    if (Step < dtHalfMonth || Step == dtNone) {
        Value = target;
        return;
    }
    // Runs once for half months and months. A year step repeats until it reaches target: 730 days
    // from 1 January 2023 is 31 December 2024, so two passes end on 1 January 2025.
    do {
        int y, m, d;
        DecodeDate(Value, y, m, d);
        switch (Step) {
        case dtHalfMonth:
            if (IsIncrement) {
                // Forwards: the middle of the month, then the first of the next.
                if (d < 15) {
                    d = 15;
                } else {
                    d = 1;
                    moveMonths(y, m, 1, true);
                }
            } else if (d > 15) {
                // Going backwards, 20 March leads to 15 March, then 1 March, then 15 February.
                d = 15;
            } else if (d >= 2) {
                d = 1;
            } else {
                moveMonths(y, m, 1, false);
                d = 15;
            }
            break;
        case dtOneMonth: d = 1; moveMonths(y, m, 1, IsIncrement); break;
        case dtTwoMonths: d = 1; moveMonths(y, m, 2, IsIncrement); break;
        case dtThreeMonths: d = 1; moveMonths(y, m, 3, IsIncrement); break;
        case dtFourMonths: d = 1; moveMonths(y, m, 4, IsIncrement); break;
        case dtSixMonths: d = 1; moveMonths(y, m, 6, IsIncrement); break;
        // Keeps month and day, unlike the month steps, which go to the 1st.
        case dtOneYear: y += IsIncrement ? 1 : -1; break;
        default: break;
        }
        // Matters for year steps, as the others set day 1 or 15: 29 February 2024 goes on to 28
        // February 2025, and later passes stay on the 28th.
        d = std::min(d, ::DaysInMonth(y, m));
        // Beyond the calendar's ends there is no next step: the value stays, which ends
        // the caller's stepping.
        double next = 0;
        if (!TryEncodeDate(y, m, d, next))
            return;
        Value = next;
    } while (Step == dtOneYear && (IsIncrement ? Value < target : Value > target));
}

// ---------------------------------------------------------------------------------------
// Texts and fields

QString DuzStr(long long Number)
{
    return QString::number(Number);
}

// Positions count from 1, so indexOf's -1 for a missing text becomes 0.
int StringContains(const QString& S, const QString& SubStr)
{
    return int(S.indexOf(SubStr)) + 1;
}

// Counts the fields in St. A separator at the very end opens no further field: "a;b" and "a;b;"
// both give 2, while "a;;b" gives 3 because an empty field in the middle counts.
int DuzNumFields(const QString& St)
{
    if (St.isEmpty())
        return 0;
    const QChar sep = DuzFieldsSeparator.isEmpty() ? QChar(';') : DuzFieldsSeparator[0];
    int n = 1;
    for (int i = 0; i < St.size(); ++i)
        if (St[i] == sep && i + 1 < St.size())
            ++n;
    return n;
}

// Fields count from 1. An Index of 0 or less, or beyond the last field, gives an empty string,
// which looks the same as an empty field; DuzNumFields tells them apart.
QString DuzExtractField(const QString& St, int Index)
{
    if (St.isEmpty() || Index <= 0)
        return {};
    const QChar sep = DuzFieldsSeparator.isEmpty() ? QChar(';') : DuzFieldsSeparator[0];
    int start = 0;
    // Each pass moves start past one separator, so the loop ends at the latest when none is left.
    // For "a;b;c" and Index 2, start is 2 and pos is 3, giving "b".
    for (int field = 1;; ++field) {
        const int pos = St.indexOf(sep, start);
        if (pos < 0)
            return field == Index ? St.mid(start) : QString();
        if (field == Index)
            return St.mid(start, pos - start);
        start = pos + 1;
    }
}

// Lends Separator to the global that the shorter form reads, then puts the old value back.
// DuzExtractField below does the same.
int DuzNumFields(const QString& St, const QString& Separator)
{
    const QString saved = std::exchange(DuzFieldsSeparator, Separator);
    const int n = DuzNumFields(St);
    DuzFieldsSeparator = saved;
    return n;
}

QString DuzExtractField(const QString& St, int Index, const QString& Separator)
{
    const QString saved = std::exchange(DuzFieldsSeparator, Separator);
    const QString s = DuzExtractField(St, Index);
    DuzFieldsSeparator = saved;
    return s;
}

// A null character as Replace removes the searched character instead of replacing it.
QString ReplaceChar(QString S, QChar Search, QChar Replace)
{
    if (Replace == QChar(0))
        S.remove(Search);
    else
        S.replace(Search, Replace);
    return S;
}

// Turns the fixed comma and dot of a number pattern into the local separators.
QString ToolkitToLocalFormat(const QString& Format)
{
    const TFormatSettings& fs = FormatSettings();
    // With equal separators the result could not be turned back, so the pattern stays as it is.
    if (fs.ThousandSeparator == fs.DecimalSeparator)
        return Format;
    QString out = Format;
    // One pass changes each character once. With dot and comma exchanged, "#,##0.00" becomes
    // "#.##0,00"; two whole replacements in a row would also change the characters the first had
    // just written.
    for (QChar& c : out) {
        if (c == QLatin1Char(','))
            c = fs.ThousandSeparator;
        else if (c == QLatin1Char('.'))
            c = fs.DecimalSeparator;
    }
    return out;
}

QString LocalToToolkitFormat(const QString& Format)
{
    const TFormatSettings& fs = FormatSettings();
    // The same guard as in the opposite direction: one character could not be told to mean
    // thousands or decimals.
    if (fs.ThousandSeparator == fs.DecimalSeparator)
        return Format;
    QString out = Format;
    for (QChar& c : out) {
        if (c == fs.ThousandSeparator)
            c = QLatin1Char(',');
        else if (c == fs.DecimalSeparator)
            c = QLatin1Char('.');
    }
    return out;
}

QString RemoveFileExtension(const QString& FileName)
{
    const int slash = std::max(FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\')));
    const int dot = FileName.lastIndexOf(QLatin1Char('.'));
    // The dot must follow the last slash, so a dot in a folder name is not taken for an extension:
    // "a.b/chart" stays whole. With neither present both are -1 and the name is returned
    // unchanged.
    return dot > slash ? FileName.left(dot) : FileName;
}

bool DuzIsURL(const QString& S)
{
    const QString u = S.trimmed().toUpper();
    return u.contains(QLatin1String("HTTP://")) || u.contains(QLatin1String("FTP://"));
}

int DuzGotoURL(TObject*, const QString& URL)
{
    const QUrl url = QUrl::fromUserInput(URL);
    return Shell::OpenUrl(url.toString(QUrl::FullyEncoded)) ? 42 : 0;  // above 32: the shell's "done"
}

void DuzCopyClipboard(const QString& Text)
{
    Clipboard::SetText(Text);
}

QString DuzGetUniqueName(TComponent* Owner, const QString& StartName)
{
    if (!Owner)
        return StartName + QLatin1Char('1');
    // Takes the lowest free number: with Series1 and Series3 present the answer is Series2.
    for (int n = 1;; ++n) {
        const QString name = StartName + QString::number(n);
        if (!Owner->FindComponent(name))
            return name;
    }
}

// Mask is a path whose last part may hold wildcards. The result has bare file names, sorted,
// without the folder; hidden and system files are included.
QStringList DuzGetFilesFromDir(const QString& Mask)
{
    const QFileInfo info(Mask);
    QDir dir = info.dir();
    return dir.entryList({info.fileName()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString DuzDefaultXMLEncoding()
{
    return QLocale().language() == QLocale::Japanese ? QStringLiteral("shift_jis") : QStringLiteral("UTF-16");
}

QString DuzXMLHeader(const QString& Encoding)
{
    if (Encoding.isEmpty())
        return QStringLiteral("<?xml version=\"1.0\"?>");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(Encoding);
}

void DuzTranslateControl(TObject* Control, const std::vector<TObject*>& Exclude)
{
    if (DuzTranslateHook)
        DuzTranslateHook(Control, Exclude);
}

std::function<void(::TControl* Control, const std::vector<::TControl*>& Exclude)> DuzTranslateFormHook;

void DuzTranslateControl(::TControl* Control, const std::vector<::TControl*>& Exclude)
{
    if (DuzTranslateFormHook && Control)
        DuzTranslateFormHook(Control, Exclude);
}

QString DuzTranslateString(const QString& S)
{
    if (!DuzTranslateStringHook)
        return S;
    // The hook gets the original and a copy to overwrite, so a text it leaves alone comes back
    // unchanged.
    QString result = S;
    DuzTranslateStringHook(S, result);
    return result;
}

// ---------------------------------------------------------------------------------------
// Geometry

TRect RectFromCenter(int X, int Y, int HalfWidth, int HalfHeight)
{
    // A HalfHeight of 0 asks for a square.
    if (HalfHeight == 0)
        HalfHeight = HalfWidth;
    // Centres of points far off their axes lie at the int range's ends.
    return {SaturatedSub(X, HalfWidth), SaturatedSub(Y, HalfHeight), SaturatedAdd(X, HalfWidth),
            SaturatedAdd(Y, HalfHeight)};
}

TRect RectFromCenter(const TPoint& P, int HalfWidth, int HalfHeight)
{
    return RectFromCenter(P.X, P.Y, HalfWidth, HalfHeight);
}

// Tells whether P lies within TolerancePixels + 1 of the segment, measured to its nearest point.
// The steps go from cheap to costly: the ends, the box, then the real distance.
bool PointInLine(const TPoint& P, int X0, int Y0, int X1, int Y1, int TolerancePixels)
{
    if ((P.X == X0 && P.Y == Y0) || (P.X == X1 && P.Y == Y1))
        return true;
    // Farther than the tolerance from the segment's box is farther from the segment:
    // most segments of a long series are passed over here (series hit tests).
    const int reach = TolerancePixels + 1;
    if (P.X < std::min(X0, X1) - reach || P.X > std::max(X0, X1) + reach || P.Y < std::min(Y0, Y1) - reach ||
        P.Y > std::max(Y0, Y1) + reach)
        return false;
    const float dx = float(X1 - X0);
    const float dy = float(Y1 - Y0);
    float distance;
    // A segment of no length would divide by zero below, so the distance to its single point is
    // taken.
    if (dx == 0 && dy == 0) {
        distance = std::hypot(float(P.X - X0), float(P.Y - Y0));
    } else {
        // t is where P falls along the segment, 0 at the first end and 1 at the second; outside
        // that range the nearer end counts. From (0,0) to (10,0), P at (5,2) gives t = 50 / 100 =
        // 0.5 and distance 2, a hit with tolerance 1.
        const float t = (float(P.X - X0) * dx + float(P.Y - Y0) * dy) / (dx * dx + dy * dy);
        if (t < 0)
            distance = std::hypot(float(P.X - X0), float(P.Y - Y0));
        else if (t > 1)
            distance = std::hypot(float(P.X - X1), float(P.Y - Y1));
        else
            distance = std::hypot(float(P.X) - (X0 + t * dx), float(P.Y) - (Y0 + t * dy));
    }
    return distance <= float(TolerancePixels + 1);
}

bool PointInLine(const TPoint& P, const TPoint& FromPoint, const TPoint& ToPoint, int TolerancePixels)
{
    return PointInLine(P, FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y, TolerancePixels);
}

// Counts the edges crossed by a line running from P to the right; an odd number means inside. The
// polygon need not repeat its first point.
bool PointInPolygon(const TPoint& P, const std::vector<TPoint>& Poly)
{
    if (Poly.size() < 2)
        return false;
    bool inside = false;
    // j follows one behind i and starts at the last point, so the closing edge is tested as well.
    std::size_t j = Poly.size() - 1;
    for (std::size_t i = 0; i < Poly.size(); j = i++) {
        const TPoint& pi = Poly[i];
        const TPoint& pj = Poly[j];
        // One end is included and the other not, so a vertex shared by two edges is not counted
        // twice as the line passes through. Level edges never qualify, which keeps the division
        // below from zero.
        if ((pi.Y <= P.Y && P.Y < pj.Y) || (pj.Y <= P.Y && P.Y < pi.Y)) {
            const double x = double(pj.X - pi.X) * (P.Y - pi.Y) / double(pj.Y - pi.Y) + pi.X;
            if (P.X < x)
                inside = !inside;
        }
    }
    return inside;
}

bool PointInTriangle(const TPoint& P, const TPoint& P0, const TPoint& P1, const TPoint& P2)
{
    return PointInPolygon(P, {P0, P1, P2});
}

bool PointInTriangle(const TPoint& P, int X0, int X1, int Y0, int Y1)
{
    // The base lies on Y0 and the tip on Y1, midway between X0 and X1.
    return PointInPolygon(P, {{X0, Y0}, {(X0 + X1) / 2, Y1}, {X1, Y0}});
}

bool PointInHorizTriangle(const TPoint& P, int Y0, int Y1, int X0, int X1)
{
    // The same shape on its side: the base lies on X0, the tip on X1.
    return PointInPolygon(P, {{X0, Y0}, {X1, (Y0 + Y1) / 2}, {X0, Y1}});
}

bool PointInEllipse(const TPoint& P, int Left, int Top, int Right, int Bottom)
{
    const int cx = (Left + Right) / 2;
    const int cy = (Top + Bottom) / 2;
    // Squared half axes; a box without width or height has none to divide by and contains no
    // point.
    const double rx = double(cx - Left) * (cx - Left);
    const double ry = double(cy - Top) * (cy - Top);
    if (rx == 0 || ry == 0)
        return false;
    const double dx = P.X - cx;
    const double dy = P.Y - cy;
    // For the box 0, 0, 10, 6 the centre is (5,3) and the squares are 25 and 9: (8,5) gives 0.36 +
    // 0.44 and is inside, (9,5) gives 0.64 + 0.44 and is outside.
    return dx * dx / rx + dy * dy / ry <= 1;
}

bool PointInEllipse(const TPoint& P, const TRect& R)
{
    return PointInEllipse(P, R.Left, R.Top, R.Right, R.Bottom);
}

// Puts the crossing of the two extended lines in X and Y, and answers whether the segments
// themselves meet. X and Y can thus be set although the answer is false.
bool CrossingLines(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4, double& X,
                   double& Y)
{
    if (X2 == X1 || X4 == X3)
        return false;
    const double m1 = (Y2 - Y1) / (X2 - X1);
    const double m2 = (Y4 - Y3) / (X4 - X3);
    const double b1 = Y1 - m1 * X1;
    const double b2 = Y3 - m2 * X3;
    // Nearly equal slopes would divide by almost nothing, so X2 stands in. Exactly parallel
    // segments are then refused by the side tests.
    X = std::fabs(m2 - m1) <= 1e-15 ? X2 : (b1 - b2) / (m2 - m1);
    Y = m1 * X + b1;
    // The signs of s3 and s4 tell on which side of the first line the second segment's ends lie;
    // s1 and s2 do the reverse. For (0,0)-(4,4) and (0,4)-(4,0), s3 and s4 are -16 and 16, s1 and
    // s2 are 16 and -16, and the crossing is (2,2).
    const double c1 = X1 * Y2 - X2 * Y1;
    const double c2 = X3 * Y4 - X4 * Y3;
    const double s3 = (Y2 - Y1) * X3 - (X2 - X1) * Y3 - c1;
    const double s4 = (Y2 - Y1) * X4 - (X2 - X1) * Y4 - c1;
    const double s1 = (Y4 - Y3) * X1 - (X4 - X3) * Y1 - c2;
    const double s2 = (Y4 - Y3) * X2 - (X4 - X3) * Y2 - c2;
    const bool opposite34 = (s3 < 0 && s4 > 0) || (s3 > 0 && s4 < 0);
    const bool opposite12 = (s1 < 0 && s2 > 0) || (s1 > 0 && s2 < 0);
    // Exactly one end on the other line. Both being zero means the segments share a line, which is
    // not counted as a meeting.
    const bool touch34 = (s3 == 0) != (s4 == 0);
    const bool touch12 = (s1 == 0) != (s2 == 0);
    // An end lying on the inside of the other segment is a meeting too, as two ends touching
    // are: without it a polyline whose vertex lies on the other line's segment showed none.
    return (opposite34 || touch34) && (opposite12 || touch12);
}

TSize DuzGetScreenSize()
{
    // Screens can be asked for only under a QGuiApplication; a program without one gets the fixed
    // size.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* screen = QGuiApplication::primaryScreen())
            return {screen->size().width(), screen->size().height()};
    return {1920, 1080};
}

int DuzBitsperPixel()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* screen = QGuiApplication::primaryScreen())
            return screen->depth();
    return 32;
}

double ScreenRatio(TCanvas*)
{
    // Every canvas here draws for the screen (bitmaps and printed pages are drawn as the
    // screen would show them): its physical width over its height.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSizeF mm = screen->physicalSize();
            if (mm.width() > 0 && mm.height() > 0)
                return mm.width() / mm.height();
        }
    // No screen, or one that does not tell its size (virtual displays): square pixels on
    // the size DuzGetScreenSize answers, so that circles stay round.
    const TSize size = DuzGetScreenSize();
    return double(size.Width) / size.Height;
}

// ---------------------------------------------------------------------------------------
// Colours, timing, sorting

namespace {
const std::vector<TColor> kDefaultPalette = {
    0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0xFFFFFF, 0x808080, 0xFF00FF, 0x808000, 0x800000, 0x000080,
    0x00FF00, 0x008080, 0x800080, 0xC0C0C0, 0xFFFF00, 0x000000, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
};
}  // namespace

TColor GetDefaultColor(int Index)
{
    if (DuzColorPalette.empty())
        return clBlack;
    // Indexes wrap round: with the 20 default colours 20 gives the first again. A negative index
    // counts by its size, so -1 gives the second.
    return DuzColorPalette[std::size_t(std::abs(Index) % int(DuzColorPalette.size()))];
}

void SetDefaultColorPalette()
{
    DuzColorPalette = kDefaultPalette;
}

void SetDefaultColorPalette(const std::vector<TColor>& Colors)
{
    // An empty list brings back the defaults instead of leaving no colours.
    DuzColorPalette = Colors.empty() ? kDefaultPalette : Colors;
}

float DuzTickCount()
{
    // The timer starts at the first call, so only differences between two results have a meaning.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return float(timer.elapsed());
}

void DuzChangeCursor(TObject*, int Cursor)
{
    if (::Screen)
        ::Screen->SetCursor(Cursor);
}

void EnableControls(bool Enable, std::initializer_list<::TControl*> Controls)
{
    for (::TControl* c : Controls)
        if (c)
            c->SetEnabled(Enable);
}

void RemoveControls(::TWinControl* Page)
{
    if (!Page)
        return;
    // Backwards, so that the positions still to come stay valid as the page loses controls.
    for (int i = Page->ControlCount() - 1; i >= 0; --i)
        delete Page->Controls(i);
}

namespace {
// A quicksort that knows only positions: the data stay with the caller, reached through Compare
// and Swap. Elements that compare equal may change their order.
void sortRange(int l, int r, const std::function<int(int, int)>& Compare, const std::function<void(int, int)>& Swap)
{
    int i = l;
    int j = r;
    // The unsigned sum cannot overflow for positions that are not negative.
    int m = int((unsigned(l) + unsigned(r)) >> 1);
    while (j > i) {
        // The strict comparison stops at elements equal to the pivot, including the pivot itself,
        // which keeps the first scans within the range.
        while (Compare(i, m) < 0)
            ++i;
        while (Compare(m, j) < 0)
            --j;
        if (j > i) {
            Swap(i, j);
            // The pivot is held by position, so m must follow when the pivot itself is swapped.
            // For 3 1 2, m is 1; swapping positions 0 and 1 takes the pivot to 0, and m goes with
            // it.
            if (i == m)
                m = j;
            else if (j == m)
                m = i;
        }
        if (j >= i) {
            // Also taken when i and j meet, otherwise the outer loop could leave both parts
            // sharing that element.
            ++i;
            --j;
        }
    }
    if (j > l)
        sortRange(l, j, Compare, Swap);
    if (i < r)
        sortRange(i, r, Compare, Swap);
}
}  // namespace

// Both ends are included, and a range of one element or none is left alone. Compare must give a
// consistent order, since the scans rely on it to stop.
void DuzSort(int StartIndex, int EndIndex, const std::function<int(int, int)>& Compare,
             const std::function<void(int, int)>& Swap)
{
    if (EndIndex > StartIndex)
        sortRange(StartIndex, EndIndex, Compare, Swap);
}

// ---------------------------------------------------------------------------------------
// Editor options

const QString DuzEditorKey = QStringLiteral("SOFTWARE\\Vardeen Software\\RadUvudo Pro\\Editor");

// A missing key or value gives Default; the two readers below follow the same rule.
bool DuzReadBoolOption(const QString& Name, bool Default)
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(DuzEditorKey) || !reg.ValueExists(Name))
        return Default;
    return reg.ReadBool(Name);
}

int DuzReadIntegerOption(const QString& Name, int Default)
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(DuzEditorKey) || !reg.ValueExists(Name))
        return Default;
    return reg.ReadInteger(Name);
}

QString DuzReadStringOption(const QString& Name, const QString& Default)
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(DuzEditorKey) || !reg.ValueExists(Name))
        return Default;
    return reg.ReadString(Name);
}

namespace {
// Opens the editor key, creating it if needed, and hands it to write. A key that cannot be opened
// ends the saving without a word.
template <class Write>
void saveOption(Write write)
{
    TRegistry reg;
    if (!reg.OpenKey(DuzEditorKey, true))
        return;
    try {
        write(reg);
    } catch (const ERegistryException&) {
        // Settings that cannot be stored are not worth a message.
    }
}
}  // namespace

void DuzSaveBoolOption(const QString& Name, bool Value)
{
    saveOption([&](TRegistry& r) { r.WriteBool(Name, Value); });
}

void DuzSaveIntegerOption(const QString& Name, int Value)
{
    saveOption([&](TRegistry& r) { r.WriteInteger(Name, Value); });
}

void DuzSaveStringOption(const QString& Name, const QString& Value)
{
    saveOption([&](TRegistry& r) { r.WriteString(Name, Value); });
}

// Fills Form with what was stored under Key; parts not asked for or not found keep the values the
// caller set.
void DuzLoadFormPosition(TFormPosition& Form, const QString& Key, bool Position, bool Size)
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(Key))
        return;
    // Left alone is checked because DuzSaveFormPosition writes Left and Top together.
    if (Position && reg.ValueExists(QStringLiteral("Left"))) {
        Form.DesignedPosition = true;
        Form.Left = std::max(0, reg.ReadInteger(QStringLiteral("Left")));
        Form.Top = std::max(0, reg.ReadInteger(QStringLiteral("Top")));
    }
    if (Size) {
        if (reg.ValueExists(QStringLiteral("Maximized")))
            Form.Maximized = reg.ReadBool(QStringLiteral("Maximized"));
        if (reg.ValueExists(QStringLiteral("Width")))
            Form.Width = std::max(100, reg.ReadInteger(QStringLiteral("Width")));
        if (reg.ValueExists(QStringLiteral("Height")))
            Form.Height = std::max(100, reg.ReadInteger(QStringLiteral("Height")));
    }
    // Comes after the size is read, as it needs the final width and height. On a screen 1920 wide,
    // a Left of 2500 with a Width of 800 becomes 1120.
    const TSize screen = DuzGetScreenSize();
    if (Form.Left > screen.Width)
        Form.Left = screen.Width - Form.Width;
    if (Form.Top > screen.Height)
        Form.Top = screen.Height - Form.Height;
}

void DuzSaveFormPosition(const TFormPosition& Form, const QString& Key, bool Position, bool Size)
{
    TRegistry reg;
    if (!reg.OpenKey(Key, true))
        return;
    try {
        // A maximized form leaves the stored position, and below the stored size, untouched, so
        // the last normal bounds remain for later.
        if (Position && !Form.Maximized) {
            reg.WriteInteger(QStringLiteral("Left"), Form.Left);
            reg.WriteInteger(QStringLiteral("Top"), Form.Top);
        }
        if (Size) {
            if (!Form.Maximized) {
                reg.WriteInteger(QStringLiteral("Width"), Form.Width);
                reg.WriteInteger(QStringLiteral("Height"), Form.Height);
            }
            // Written in both states, so that a form saved at normal size clears an earlier True.
            reg.WriteBool(QStringLiteral("Maximized"), Form.Maximized);
        }
    } catch (const ERegistryException&) {
    }
}

// ---------------------------------------------------------------------------------------
// Text exports

DUZ_IMPLEMENT_CLASS(TDuzExportData, TPersistent)

void TDuzExportData::CopyToClipboard()
{
    DuzCopyClipboard(AsString());
}

// Writes UTF-16 with the low byte first, after the mark FF FE that announces this order.
void TDuzExportData::SaveToStream(QIODevice& Stream)
{
    const QString text = AsString();
    QByteArray bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes.append(char(0xFF));
    bytes.append(char(0xFE));
    for (const QChar c : text) {
        // Splitting by hand fixes the order whatever the machine's own: U+20AC goes out as AC 20.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    Stream.write(bytes);
}

void TDuzExportData::SaveToFile(const QString& FileName)
{
    // Written beside the old file and renamed over it only when complete.
    QString error;
    const bool saved = SafeSave::Write(
        FileName,
        [this](QIODevice& file) {
            SaveToStream(file);
            return true;
        },
        &error);
    // The stored message becomes an exception, so the caller learns of a failed save.
    if (!saved)
        throw EDuzError(error);
}

// ---------------------------------------------------------------------------------------

void DuzProcsStartup()
{
    DuzDefaultCanvas = QStringLiteral("TGDIPlusCanvas");
    // Set again although it has an initial value, because DuzProcsShutdown clears it.
    DuzFieldsSeparator = QStringLiteral(";");
    SetDefaultColorPalette();
    // The hand has no picture of its own here: the system's hand cursor stands for it.
    SetScreenCursorAlias(crDuzHand, crHandPoint);
}

void DuzProcsShutdown()
{
    // Calls after this still work: GetDefaultColor answers black and the field functions fall back
    // to a semicolon.
    DuzColorPalette.clear();
    RemoveScreenCursor(crDuzHand);
    DuzDefaultCanvas.clear();
    DuzFieldsSeparator.clear();
}

}  // namespace duz
