// Internal: a double as decimal digits, the common ground of the float texts.
#pragma once

#include <string>

namespace formatdetail {

// |value| = 0.digits × 10^exponent; no leading or trailing zeros in digits,
// digits empty (and exponent 0) for zero.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // The digit for the place 10^power ('0' outside the stored digits).
    char digitAt(int power) const;
};

// The shortest digits that read back as the same double (no rounding noise).
DecimalDigits toDecimalDigits(double value);

// Keeps at most count significant digits, rounding half away from zero.
void roundSignificant(DecimalDigits& d, int count);

// Rounds to decimals places after the point, keeping at most maxSignificant digits.
void roundDecimals(DecimalDigits& d, int decimals, int maxSignificant);

}  // namespace formatdetail
