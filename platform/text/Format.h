// Number and date texts in the style of the classic desktop toolkit: format
// patterns ("#,##0.###", "0.0E+00", "dd.mm.yyyy hh:nn:ss"), general/fixed/exponent
// float texts, plain number reading, and the TDateTime day count.
//
// TDateTime is a double: whole days since 1899-12-30, the fraction is the time of day.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

// Separators, date/time patterns and names used by the formatting routines.
struct TFormatSettings {
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
    QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString LongDateFormat = QStringLiteral("d. mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QChar DateSeparator = '.';
    QChar TimeSeparator = ':';
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString CurrencyString = QStringLiteral("$");
    int CurrencyFormat = 0;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;    // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $", ...
    int CurrencyDecimals = 2;
    // 12 entries each; day names start with Sunday (7 entries).
    QStringList ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QStringList LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    QStringList ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
};

// The program-wide settings used by the overloads without a TFormatSettings.
TFormatSettings& FormatSettings();

// Thrown by the converting routines on text that is not a number or date.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString Message() const;
};

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Pattern formatting: "positive;negative;zero" sections, '0' and '#' digit
// placeholders, '.' decimal point, ',' thousands separator, "E+"/"E-"/"e+"/"e-"
// exponent, '...' and "..." literals. An empty pattern gives FloatToStr's text.
QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const TFormatSettings& fs);

// precision = significant digits (1..18 used), digits = decimals (ffFixed, ffNumber,
// ffCurrency) or minimum exponent digits (ffGeneral, ffExponent).
QString FloatToStrF(double v, TFloatFormat f, int precision, int digits);
QString FloatToStrF(double v, TFloatFormat f, int precision, int digits, const TFormatSettings& fs);

// ffGeneral with 15 significant digits.
QString FloatToStr(double v);
QString FloatToStr(double v, const TFormatSettings& fs);

QString IntToStr(long long v);

// d dd ddd dddd ddddd dddddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz,
// am/pm a/p ampm, c t tt, '/' (DateSeparator), ':' (TimeSeparator), quoted literals.
// An empty pattern is "c".
QString FormatDateTime(const QString& format, double dateTime);
QString FormatDateTime(const QString& format, double dateTime, const TFormatSettings& fs);
QString DateToStr(double dateTime);
QString TimeToStr(double dateTime);
QString DateTimeToStr(double dateTime);

// Throw EConvertError on an invalid date or time; the Try forms return false instead.
double EncodeDate(int y, int m, int d);
double EncodeTime(int h, int n, int s, int ms);
bool TryEncodeDate(int y, int m, int d, double& result);
bool TryEncodeTime(int h, int n, int s, int ms, double& result);
void DecodeDate(double dt, int& y, int& m, int& d);
void DecodeTime(double dt, int& h, int& n, int& s, int& ms);
int DayOfWeek(double dt);  // 1 = Sunday … 7 = Saturday
bool IsLeapYear(int y);
int DaysInMonth(int y, int m);
double Now();
double Date();
double Time();

// Date and time reading in the settings' order and separators: a date as its numbers in
// the order of ShortDateFormat (the year may be left out or given with two digits), a time
// as hours and minutes with optional seconds, milliseconds and AM/PM; a date and time as
// the date, blanks and the time. The Try forms return false and leave the value alone.
bool TryStrToDate(const QString& s, double& value);
bool TryStrToTime(const QString& s, double& value);
bool TryStrToDateTime(const QString& s, double& value);
double StrToDate(const QString& s);      // EConvertError "'x' is not a valid date"
double StrToTime(const QString& s);      // EConvertError "'x' is not a valid time"
double StrToDateTime(const QString& s);  // EConvertError "'x' is not a valid date and time"

// Plain number reading: decimal point only, optional sign, optional exponent,
// surrounding blanks allowed; nothing else (no separators, no hex, no "inf"/"nan").
bool TryStrToFloat(const QString& s, double& value);
double StrToFloat(const QString& s);  // EConvertError "'x' is not a valid floating point value"
double StrToFloatDef(const QString& s, double def);

// Integers: optional sign, decimal digits, or hexadecimal with a leading '$' or
// "0x"; surrounding blanks allowed; out of range is an error.
bool TryStrToInt(const QString& s, int& value);
bool TryStrToInt64(const QString& s, long long& value);
int StrToInt(const QString& s);          // EConvertError "'x' is not a valid integer value"
long long StrToInt64(const QString& s);  // EConvertError "'x' is not a valid integer value"
int StrToIntDef(const QString& s, int def);
long long StrToInt64Def(const QString& s, long long def);
