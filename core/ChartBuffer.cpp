/*
 * Copies a histogram and its parameters from the same table row into the project's chart buffer,
 * resets the chart flags, and empties Serie1 if it exists.
 */
#include "core/ChartBuffer.h"

#include "core/ChartHooks.h"

void PripravGraf(const tPole& hist, const tPolePara& para, int row)
{
    Project().PoleGraf = hist[row];
    Project().PoleParaGraf = para[row];
}

void PripravGrafMod(const tPoleMod& hist, const tPoleParaMod& para, int row)
{
    Project().PoleGraf = hist[row];
    Project().PoleParaGraf = para[row];
}

void NastavGraf(bool)
{
    Project().OpenFS1 = false;
    Project().OpenFS2 = false;
}

void ClearSerie1()
{
    if (IHistogramSeries* s = MainSeries().Serie1)
        s->Clear();
}
