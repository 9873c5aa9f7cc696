// Routines and tables the whole chart library shares: date-time axis steps and date
// rounding, field splitting, number-format separators, a generic quicksort, point-in-
// shape and segment tests, the default colour palette, the chart editor's options,
// window position memory, translation hooks, the base of text exports and the
// conversion of a component text stream into XML.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Persistent.h"
#include "platform/text/Format.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QIODevice;
class TControl;
class TWinControl;

namespace duz {

class TCanvas;

// The library's hand cursor: a screen cursor number of its own, given at start-up.
constexpr int crDuzHand = 2020;

extern QChar DuzLineSeparator;
extern QString DuzFieldsSeparator;
constexpr QChar DuzColumnSeparator = QChar(6);

enum TDateTimeStep {
    dtOneMicroSecond, dtOneMillisecond, dtOneSecond, dtFiveSeconds, dtTenSeconds, dtFifteenSeconds,
    dtThirtySeconds, dtOneMinute, dtFiveMinutes, dtTenMinutes, dtFifteenMinutes, dtThirtyMinutes,
    dtOneHour, dtTwoHours, dtSixHours, dtTwelveHours, dtOneDay, dtTwoDays, dtThreeDays, dtOneWeek,
    dtHalfMonth, dtOneMonth, dtTwoMonths, dtThreeMonths, dtFourMonths, dtSixMonths, dtOneYear, dtNone
};
extern const TEnumType TDateTimeStepType;
// Step lengths in days.
extern const std::array<double, 28> DateTimeStep;

extern std::vector<TColor> DuzColorPalette;
extern QString DuzDefaultCanvas;
extern std::function<void(TObject* Control, const std::vector<TObject*>& Exclude)> DuzTranslateHook;
extern std::function<void(const QString& Text, QString& Result)> DuzTranslateStringHook;
// Fetches a URL into a stream: (URL, stream, progress, reload) → 0 on success.
using TDuzProgress = std::function<void(qint64 BytesRead, bool& Cancel)>;
extern std::function<int(const QString& URL, QIODevice& Stream, const TDuzProgress& Progress, bool Reload)>
    DuzDownloadURLProc;
extern bool DuzEraseBack;
extern bool DuzClipWhenPrinting;
extern bool DuzClipWhenMetafiling;
extern bool PrintDuzPanel;

// --- date and time (TDateTime: days since 30 December 1899)
// DaysInMonth is the text layer's (platform/text/Format.h).
QString DateTimeDefaultFormat(double Step);
double NextDateTimeStep(double Step);
TDateTimeStep FindDateTimeStep(double Step);
double DuzRoundDate(double Date, TDateTimeStep Step);
void DuzDateTimeIncrement(bool IsIncrement, double& Value, double Increment, TDateTimeStep Step);
// Value moved up or down by Increment; false, leaving Value as it was, when the result
// would not be a finite number (an axis stepping its labels, a function its periods).
bool DuzIncDec(bool IsIncrement, double& Value, double Increment);

// --- texts and fields
QString DuzStr(long long Number);
int StringContains(const QString& S, const QString& SubStr);  // 1-based position, 0 = absent
int DuzNumFields(const QString& St);
int DuzNumFields(const QString& St, const QString& Separator);
QString DuzExtractField(const QString& St, int Index);
QString DuzExtractField(const QString& St, int Index, const QString& Separator);
QString ReplaceChar(QString S, QChar Search, QChar Replace = QChar(0));
QString ToolkitToLocalFormat(const QString& Format);
QString LocalToToolkitFormat(const QString& Format);
QString RemoveFileExtension(const QString& FileName);
bool DuzIsURL(const QString& S);
int DuzGotoURL(TObject* Handle, const QString& URL);
void DuzCopyClipboard(const QString& Text);
QString DuzGetUniqueName(TComponent* Owner, const QString& StartName);
QStringList DuzGetFilesFromDir(const QString& Mask);
QString DuzDefaultXMLEncoding();
QString DuzXMLHeader(const QString& Encoding);
// The text with &, <, > and " written as XML entities (attribute values, element text).
QString XmlEscape(const QString& Text);
// Converts the component text stream in Stream to XML, written back from position 0.
void ConvertTextToXML(QIODevice& Stream, bool XMLHeader);
void DuzTranslateControl(TObject* Control, const std::vector<TObject*>& Exclude = {});
// The same for the forms and controls of the control layer (the editor dialogs).
extern std::function<void(::TControl* Control, const std::vector<::TControl*>& Exclude)> DuzTranslateFormHook;
void DuzTranslateControl(::TControl* Control, const std::vector<::TControl*>& Exclude = {});
QString DuzTranslateString(const QString& S);

// --- geometry (integer pixels)
TRect RectFromCenter(const TPoint& P, int HalfWidth, int HalfHeight);
TRect RectFromCenter(int X, int Y, int HalfWidth, int HalfHeight);
bool PointInLine(const TPoint& P, const TPoint& FromPoint, const TPoint& ToPoint, int TolerancePixels = 0);
bool PointInLine(const TPoint& P, int X0, int Y0, int X1, int Y1, int TolerancePixels = 0);
bool PointInPolygon(const TPoint& P, const std::vector<TPoint>& Poly);
bool PointInTriangle(const TPoint& P, const TPoint& P0, const TPoint& P1, const TPoint& P2);
bool PointInTriangle(const TPoint& P, int X0, int X1, int Y0, int Y1);
bool PointInHorizTriangle(const TPoint& P, int Y0, int Y1, int X0, int X1);
bool PointInEllipse(const TPoint& P, int Left, int Top, int Right, int Bottom);
bool PointInEllipse(const TPoint& P, const TRect& R);
bool CrossingLines(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4, double& X,
                   double& Y);
TSize DuzGetScreenSize();
// Colour depth of the screen in bits per pixel (32 without a screen).
int DuzBitsperPixel();
double ScreenRatio(TCanvas* Canvas);

// --- colours, timing, sorting
TColor GetDefaultColor(int Index);
void SetDefaultColorPalette();
void SetDefaultColorPalette(const std::vector<TColor>& Colors);
float DuzTickCount();
// The screen's cursor (Sender is the caller, for the hook's signature).
void DuzChangeCursor(TObject* Sender, int Cursor);
// Enabled of each control given (none skipped over).
void EnableControls(bool Enable, std::initializer_list<::TControl*> Controls);
// Frees every control on the page.
void RemoveControls(::TWinControl* Page);
// Quicksort over indices; Compare(a, b) < 0 when element a sorts before b.
void DuzSort(int StartIndex, int EndIndex, const std::function<int(int, int)>& Compare,
             const std::function<void(int, int)>& Swap);

// --- editor options (kept per user, like the registry key of the original system)
extern const QString DuzEditorKey;
bool DuzReadBoolOption(const QString& Name, bool Default);
void DuzSaveBoolOption(const QString& Name, bool Value);
int DuzReadIntegerOption(const QString& Name, int Default);
void DuzSaveIntegerOption(const QString& Name, int Value);
QString DuzReadStringOption(const QString& Name, const QString& Default);
void DuzSaveStringOption(const QString& Name, const QString& Value);

// A window's place as the position memory reads and writes it.
struct TFormPosition {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
    bool DesignedPosition = false;  // the position mode became "as designed"
};
void DuzLoadFormPosition(TFormPosition& Form, const QString& Key, bool Position, bool Size);
void DuzSaveFormPosition(const TFormPosition& Form, const QString& Key, bool Position, bool Size);

// A string list used as a stack.
class TStringsStack {
public:
    int Push(const QString& Value)
    {
        FList.append(Value);
        return FList.size() - 1;
    }
    QString Pop() { return FList.isEmpty() ? QString() : FList.takeLast(); }
    int Count() const { return FList.size(); }

private:
    QStringList FList;
};

// Base of the text exports: UTF-16 with byte-order mark.
class TDuzExportData : public TPersistent {
    DUZ_CLASS(TDuzExportData)
public:
    // The encoding of the bytes the exports write (TextEncoding names); empty: the
    // program's 8-bit code page.
    QString FileEncoding;
    virtual QString AsString() { return {}; }
    void CopyToClipboard();
    virtual void SaveToStream(QIODevice& Stream);
    void SaveToFile(const QString& FileName);
};

void DuzProcsStartup();
void DuzProcsShutdown();

}  // namespace duz
