/*
 * Turns a double into decimal digits with an exponent and rounds in that form, so ties are decided
 * on the shortest decimal digits, not on binary noise. The rounding functions change the value in
 * place, and trailing zeros are stripped after each step. The sign is dropped, so callers must
 * keep it.
 */
#include "platform/text/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace formatdetail {

char DecimalDigits::digitAt(int power) const
{
    // For 123.45 (digits 12345, exponent 3) power 0 gives index 2, the '3'.
    const int index = exponent - 1 - power;
    if (index < 0 || index >= static_cast<int>(digits.size()))
        return '0';
    return digits[static_cast<size_t>(index)];
}

static void stripTrailingZeros(DecimalDigits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

DecimalDigits toDecimalDigits(double value)
{
    DecimalDigits d;
    value = std::fabs(value);
    if (value == 0.0 || !std::isfinite(value))
        return d;

    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);  // "d.ddde±xx"
    const size_t ePos = text.find('e');
    for (size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    }
    d.exponent = std::atoi(text.c_str() + ePos + 1) + 1;
    stripTrailingZeros(d);
    return d;
}

void roundSignificant(DecimalDigits& d, int count)
{
    if (d.isZero() || count >= static_cast<int>(d.digits.size()))
        return;
    if (count < 0) {
        d = DecimalDigits();
        return;
    }
    const bool roundUp = d.digits[static_cast<size_t>(count)] >= '5';
    d.digits.resize(static_cast<size_t>(count));
    if (roundUp) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        // Every kept digit was 9, or none was kept: 9.96 cut to two digits goes 99, 00, 100 and
        // ends as digit 1 with exponent 2.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    stripTrailingZeros(d);
}

void roundDecimals(DecimalDigits& d, int decimals, int maxSignificant)
{
    if (d.isZero())
        return;
    // Can be negative: 0.04 with no decimals gives -1, which roundSignificant turns into zero.
    const int byDecimals = d.exponent + decimals;
    roundSignificant(d, byDecimals < maxSignificant ? byDecimals : maxSignificant);
}

}  // namespace formatdetail
