/*
 * Fills a window with English texts, sending its number to one of two range-checked halves; other
 * numbers do nothing.
 */
#include "core/JazykAnglicky.h"

#include "core/WindowTexts.h"

void NaplnAnglictinu(int n)
{
    if (n <= 10)
        NaplnAnglictinu1(n);
    else
        NaplnAnglictinu2(n);
}

void NaplnAnglictinu1(int n)
{
    if (n >= 1 && n <= 10)
        FillWindowTexts(n, false);
}

void NaplnAnglictinu2(int n)
{
    if (n >= 11 && n <= 34)
        FillWindowTexts(n, false);
}
