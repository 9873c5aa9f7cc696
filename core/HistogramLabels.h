// Texts of the value-axis labels of the charted histogram.
#pragma once
#include <QString>

// A class label by value: fixed decimals by the magnitude (5 below 1 down to 0 below
// 100000), exponent form with five digits below 0.01 (0 included) and from 100000 up.
QString StrBottomGraf(double X);
