// The statistics, number-text, message-dialog and version routines that the programs
// call by their historical names.
//
// Arrays: a histogram or data column is passed as a span whose element 0 is class 1
// (an Array1<double, 1024>, a std::array or a raw table converts to it). n is the class
// or value count; it is clamped to the span's size, so a bad count never reads past the
// table. Class i (1..n) of a histogram has the value min + (i - 1) * (max - min) / (n - 1)
// (min for n = 1): min and max are the first and last class values.
//
// Number texts always use a decimal POINT and read back with the plain number reading
// (ReadPlainNumber / prevod_doub) after trimming blanks.
#pragma once
#include "platform/ui/Dialogs.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// ---------------------------------------------------------------- dialogs, language
// Shows a modal message through the dialog seam. type: 0 warning, 1 error,
// 2 information, 3 confirmation; buttons: Dialogs::mbOK or Dialogs::mbYesNo; def: the
// modal result of the default button (1 OK, 6 Yes); help is unused (always 0).
// Returns the modal result: 1 OK, 6 Yes, 7 No.
int DefMessageDlg(const QString& caption, const QString& text, int type,
                  Dialogs::TMsgDlgButtons buttons, int def, int help = 0);

// Language of the library's own dialogs (captions of its messages, button texts).
void DodejDoMessage(bool czech);
bool MessageLanguageCzech();

// ---------------------------------------------------------------- system
// Version text "a.b.c.d" of a program file: the compiled-in version for our own
// programs (Ormeta, OrmetaDV, Trasnel, Lumenar, matched by file name without folder and
// extension), "0.0.0.0" for any other file.
QString Verze(const QString& fileName);
// The product version of the programs, "a.b.c.d".
QString ProductVersion();
// Operating-system name for the journal.
QString OperSystem();

// Places a label so that it is centred in the span [x, x + w]. Works with any control
// that has Width() and SetLeft(int) (the TLabel of platform/ui).
int CentrLeft(int labelWidth, int x, int w);
template <class TLabelLike>
void Centr(TLabelLike* label, int x, int w)
{
    if (label)
        label->SetLeft(CentrLeft(label->Width(), x, w));
}

// ---------------------------------------------------------------- number reading
// Plain number reading: blanks around are ignored; optional sign, digits with an
// optional decimal point, optional exponent (e or E, optional sign, digits). Nothing
// else: no comma, no grouping, no inf/nan, no hexadecimal. Out of range: no value.
std::optional<double> ReadPlainNumber(const QString& text);
// Plain integer reading: blanks around, optional sign, digits.
std::optional<long long> ReadPlainInteger(const QString& text);

// true with the value in `out`; otherwise shows errorText as an error message (OK
// button), leaves `out` unchanged and returns false.
bool prevod_doub(const QString& text, double& out, const QString& errorText);
bool prevod_long(const QString& text, long long& out, const QString& errorText);
bool prevod_long(const QString& text, int& out, const QString& errorText);

// ---------------------------------------------------------------- number texts
// General number, always exactly 12 characters (right-aligned): 5 decimals for
// 0.1 <= |x| < 1e5 (and 0), otherwise exponent form with 6 significant digits.
QString StrNaCarku(double x);
// Probability-sized number, always exactly 13 characters (right-aligned): 7 decimals for
// 0.01 <= |x| < 1e4 (and 0), otherwise exponent form with 7 significant digits.
QString StrNaCarku1(double x);
// Shortest text that reads back to exactly the same value (no padding).
QString StrNaCarku3(double x);
// Number right-aligned in at least 5 characters (an integral value without decimals).
QString StrNa5(double x);
// Integer right-aligned in at least 6 characters.
QString StrNaInt1(std::int64_t x);
// Text padded with blanks on the right to at least 10 characters (never cut).
QString StrNa10(const QString& text);
// Duration text "hh:mm:ss.zzz" (hours not wrapped at 24; "-" in front when negative).
QString DobaTime(std::int64_t ms);
// Class number or frequency right-aligned in `width` characters: an integral value
// below width 8 without decimals, otherwise 3 decimals as far as the width allows.
// A value that cannot fit is returned whole, never cut.
QString TCetnost(int width, double x);
// Number for a spreadsheet cell: shortest text that reads back to the same double.
QString TiskPrv(long double x);

// ---------------------------------------------------------------- histogram statistics
// X holds class probabilities (or frequencies: every statistic normalises by the
// histogram's own sum). An empty histogram (sum <= 0 or n < 1) gives 0 for the reals
// and " undefined" for the texts.
double PrumerX(std::span<const double> X, double min, double max, int n);
double RozptylX(std::span<const double> X, double min, double max, double mean, int n);
double StrHodX(std::span<const double> X, double min, double max, double mean, int n);
double Skewness(std::span<const double> X, double min, double max, double mean, double total,
                int n);
double Kurtosis(std::span<const double> X, double min, double max, double mean, double total,
                int n);
double KoefVariX(double mean, double sigma);
// Median text; discrete = true: classes are intervals of one class width around their
// values (the median is interpolated inside its class); false: classes are points.
QString VypMedian(bool discrete, std::span<const double> X, double min, double max, int n);
QString VypMode(std::span<const double> X, double min, double max, int n);

// ---------------------------------------------------------------- data-series statistics
double PrumerY(std::span<const double> Y, int n);
double RozptylY(std::span<const double> Y, double mean, int n);
// Covariance of the pairs (class value x_i, Y_i), the class values spread from x1 to xn.
double PrumerXY(std::span<const double> Y, double x1, double xn, double meanX, double meanY,
                int n);
QString KoefVariY(double variance, double mean);
QString KoefKorel(double sx, double sy, double sxy);
QString KoefRegreseX(double sx, double sx2, double sxy);
QString KoefRegreseY(double sy, double sy2, double sxy);

// Closeness of the fitted histogram X to the reference histogram Y over classes 1..n
// (1 for a perfect fit, lower the worse; may be negative). meanY and varianceY are the
// reference's mean and variance as a data series; 0 when the reference is flat.
double VypocetCharTesnosti(int n, std::span<const double> X, std::span<const double> Y,
                           double meanY, double varianceY, double reserved);

// The text that the text-valued statistics give when they have no value.
QString UndefinedText();
