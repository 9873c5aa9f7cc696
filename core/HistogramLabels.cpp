#include "core/HistogramLabels.h"

#include <cmath>

namespace {

// Exponent form with five significant digits and at least one exponent digit, the
// exponent always signed: "1.2346E+5", "0.0000E+0".
QString ExponentText(double x)
{
    QString s = QString::number(x, 'E', 4);  // "1.2346E+05"
    const qsizetype e = s.indexOf(u'E');
    if (e < 0)
        return s;
    const QChar sign = s.at(e + 1);
    QString digits = s.mid(e + 2);
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return s.left(e + 1) + sign + digits;
}

}  // namespace

QString StrBottomGraf(double X)
{
    const double a = std::fabs(X);
    int decimals = -1;
    if (a >= 0.01 && a < 1)
        decimals = 5;
    else if (a >= 1 && a < 10)
        decimals = 4;
    else if (a >= 10 && a < 100)
        decimals = 3;
    else if (a >= 100 && a < 1000)
        decimals = 2;
    else if (a >= 1000 && a < 10000)
        decimals = 1;
    else if (a >= 10000 && a < 100000)
        decimals = 0;
    if (decimals < 0)
        return ExponentText(X);
    return QString::number(X, 'f', decimals);
}
