// The main window with the source windows of combinations, summations and constants
// wired beside the parametric and raw-data ones; helpers to fill inputs.
#pragma once
#include "SourceFixture.h"

#include "core/TableMaintenance.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm16.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm6.h"
#include "sources/Combination.h"
#include "sources/ConstantParam.h"
#include "sources/Summation.h"
#include "sources/VariableTypes.h"

// Adds four more windows to the base fixture, published through their globals in the same way, and
// makes variable row 1 current. Input builds a consistent histogram, and PutKomb and PutSuma place
// it in an input row of their window, filling both the grid texts and the project's numeric
// tables.
class CombinationWindowsTest : public SourceWindowsTest {
protected:
    void SetUp() override
    {
        // The base comes first because it resets the project data, which would otherwise undo the
        // current row set below.
        SourceWindowsTest::SetUp();
        komb = std::make_unique<TForm10>(nullptr);
        Form10 = komb.get();
        suma = std::make_unique<TForm19>(nullptr);
        Form19 = suma.get();
        konst = std::make_unique<TForm16>(nullptr);
        Form16 = konst.get();
        prof = std::make_unique<TForm6>(nullptr);
        Form6 = prof.get();
        InstallVariableTypeCommands();
        Project().AktRowP = 1;
    }

    void TearDown() override
    {
        // Emptied while the windows still exist, so no entry is left for a grid that is gone.
        SecondaryWindowGrids() = SecondaryGrids{};
        Form6 = nullptr;
        prof.reset();
        Form16 = nullptr;
        konst.reset();
        Form19 = nullptr;
        suma.reset();
        Form10 = nullptr;
        komb.reset();
        SourceWindowsTest::TearDown();
    }

public:
    // A histogram of classes with values first, first + width, … and the probabilities.
    static HistogramInput Input(double multiplier, double first, double width,
                                std::initializer_list<double> probs, double total = 1, double weight = 1)
    {
        // Classes count from 1. For first 5, width 0.5 and three probabilities, the last value is
        // 5 + 2 · 0.5 = 6 and the span from edge to edge is 3 · 0.5 = 1.5. The probabilities are
        // taken as given, without normalising.
        HistogramInput in;
        in.multiplier = multiplier;
        in.weight = weight;
        int n = 0;
        for (double p : probs)
            in.hist[++n] = p;
        in.para[1] = n;
        in.para[2] = first;
        in.para[3] = first + (n - 1) * width;
        in.para[4] = n * width;
        in.para[5] = width;
        in.para[6] = total;
        return in;
    }

protected:
    // Puts an input into row r of the combination window as reading its file would.
    void PutKomb(int r, const QString& multiplier, const QString& name, const HistogramInput& in)
    {
        // Only the histogram and parameters of the input are used; the multiplier is the separate
        // text, so a test can enter an empty or invalid one.
        ProjectData& P = Project();
        TStringGrid* g = Form10->StrGrKombProm;
        g->SetCells(1, r, multiplier);
        g->SetCells(2, r, name);
        g->SetCells(5, r, QString::number(int(in.para[1])));
        g->SetCells(6, r, u"Histograms\\Calculated"_qs);
        P.PoleHistKomb[r] = in.hist;
        // Stored under the current variable, so AktRowP must be set before the call.
        P.PoleParaKomb[P.AktRowP][r] = in.para;
        P.PoleParaK2[r] = in.para;
    }

    void PutSuma(int r, const QString& multiplier, const QString& weight, const QString& name,
                 const HistogramInput& in)
    {
        // As in PutKomb, the multiplier and weight come from the texts, not from the input. The
        // folder in column 6 is left for the caller.
        ProjectData& P = Project();
        TStringGrid* g = Form19->StrGrSumaProm;
        g->SetCells(1, r, multiplier);
        g->SetCells(2, r, name);
        g->SetCells(5, r, QString::number(int(in.para[1])));
        g->SetCells(8, r, weight);
        P.PoleHistSuma[r] = in.hist;
        P.PoleParaSuma[P.AktRowP][r] = in.para;
    }

    std::unique_ptr<TForm10> komb;
    std::unique_ptr<TForm19> suma;
    std::unique_ptr<TForm16> konst;
    std::unique_ptr<TForm6> prof;
};
