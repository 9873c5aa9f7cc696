// The raw-data window's fitting: every parametric type built over the data's range and
// ranked by its closeness to the raw-data histogram, the fit table, and the statistics of
// the window's histogram.
#include "sources/PrvotniData.h"
#include "sources/PrvotniDataParts.h"
#include "core/HistogramLabels.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/HistogramStats.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/SpecialFunctions.h"
#include "core/TableMaintenance.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "core/forms/TForm8.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/ParamRozdel.h"
#include "sources/ParamTypes.h"
#include "sources/RawData.h"
#include "sources/SourceCharts.h"
#include "sources/SourceCommon.h"
#include "sources/TabChar.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <memory>
#include <span>


using namespace Qt::Literals::StringLiterals;

namespace prvotni {

// Building from the raw-data window always runs the engine in its fitting mode.
struct FittingScope {
    // The flag as it was before the scope; the destructor puts it back on every way out of Build.
    bool old = Project().BolPrvData;
    FittingScope() { Project().BolPrvData = true; }
    ~FittingScope() { Project().BolPrvData = old; }
};

// Builds TypStr14; true when the engine reported a fault (the command ends), and then
// the chart no longer shows a histogram of the type chosen.
bool Build()
{
    FittingScope scope;
    RunParametricGeneration();
    // False means only that no fault was reported. Callers also test VarExit before they use the
    // histogram.
    if (!LastGenerationMathError())
        return false;
    if (Form28)
        Form28->Chart1L->Hide();
    return true;
}

namespace {

// Keeps what stands before the first ")": "2; 5) x" becomes "2; 5". Text without a ")" comes back
// whole.
QString CutCaption(const QString& s)
{
    const int i = s.indexOf(u')');
    return i >= 0 ? s.left(i) : s;
}

}  // namespace

}  // namespace prvotni


// Works on PoleA2 as it stands and leaves its results in the shared RawState, where the journal
// and the fit table pick them up. A later call overwrites them, so a caller that needs the raw
// data's figures must copy them first.
void VypCharakteristik(int kind)
{
    ProjectData& P = Project();
    prvotni::RawState& S = prvotni::R();
    TForm28* F = Form28;
    const int n = prvotni::ClassEntry();
    // The first and last class come from the window's grid, so the grid must already describe the
    // histogram in PoleA2.
    const double x1 = prvotni::Num(F->StringGrid1->Cells(1, 0));
    const double xn = prvotni::Num(F->StringGrid1->Cells(1, 1));
    const auto A = prvotni::Span(P.PoleA2);
    S.MiX = PrumerX(A, x1, xn, n);
    S.MiY = PrumerY(A, n);
    S.SigmaX2 = RozptylX(A, x1, xn, S.MiX, n);
    // A variance that rounding has pushed just below 0 would make the root NaN, hence the floor at
    // 0.
    S.SigmaX = std::sqrt(std::max(S.SigmaX2, 0.0));
    S.SigmaY2 = RozptylY(A, S.MiY, n);
    S.SigmaY = std::sqrt(std::max(S.SigmaY2, 0.0));
    S.variation = StrNaCarku(KoefVariX(S.MiX, S.SigmaX));
    const QString variationY = KoefVariY(S.SigmaY2, S.MiY);
    QString korel, regX, regY;
    if (kind > 1) {
        S.SigmaXY = PrumerXY(A, x1, xn, S.MiX, S.MiY, n);
        korel = KoefKorel(S.SigmaX, S.SigmaY, S.SigmaXY);
        regX = KoefRegreseX(S.SigmaX, S.SigmaX2, S.SigmaXY);
        regY = KoefRegreseY(S.SigmaY, S.SigmaY2, S.SigmaXY);
        S.skewText = StrNaCarku(Skewness(A, x1, xn, S.MiX, P.SumaCetn, n));
        S.kurtText = StrNaCarku(Kurtosis(A, x1, xn, S.MiX, P.SumaCetn, n));
        S.medianText = VypMedian(true, A, x1, xn, n);
        S.modeText = VypMode(A, x1, xn, n);
        S.xMedian = prvotni::Num(S.medianText);
        S.xMode = prvotni::Num(S.modeText);
    }
    if (kind < 4 && JournalOn())
        prvotni::JournalCharacteristics(kind, {variationY, korel, regX, regY});
    // Fills columns 3 to 10 only. For a fit, BuParamClick writes columns 1, 2 and 11 itself.
    auto fill = [&](tRadekTabulky& row) {
        row[3] = StrNaCarku(S.xMedian);
        row[4] = StrNaCarku(S.xMode);
        row[5] = StrNaCarku(S.MiX);
        row[6] = StrNaCarku(S.SigmaX);
        row[7] = StrNaCarku(S.SigmaX2);
        row[8] = S.variation;
        row[9] = S.skewText;
        row[10] = S.kurtText;
    };
    // BolTab is raised only around the calls that may write a row, and IndexTab must already point
    // to the new row.
    if (kind == 6 && P.BolTab && P.IndexTab >= 1 && P.IndexTab <= paramdist::FitRows)
        fill(P.Tabulka[P.IndexTab]);
    if (kind == 7 && P.BolTab) {
        tRadekTabulky& row = P.TabulkaPrvDat[1];
        row[1] = u"Prvotní data"_s;
        // The raw data match themselves completely, so their closeness is entered as 1.
        row[2] = StrNaCarku(1);
        fill(row);
        row[11] = u" ----- "_s;
    }
}

// Sorts by selection, best closeness first, and moves closeness, caption and type number together.
// TypStr stays in type order and is reached through PoleIndex. Closeness 0.2, 0.9, 0.5 for types
// 0, 1, 2 ends as 0.9, 0.5, 0.2 with PoleIndex 1, 2, 0.
bool Sort1()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    double sum = 0;
    for (int t = 0; t <= paramdist::LastType; ++t)
        sum += P.TypTesn[t];
    for (int s = 0; s < paramdist::LastType; ++s) {
        int best = s;
        for (int k = s + 1; k <= paramdist::LastType; ++k)
            if (P.TypTesn[k] > P.TypTesn[best])
                best = k;
        if (best != s) {
            std::swap(P.TypTesn[s], P.TypTesn[best]);
            std::swap(P.NadpisPar[s], P.NadpisPar[best]);
            std::swap(P.PoleIndex[s], P.PoleIndex[best]);
        }
    }
    // BuParamClick stores 0 for a rejected type and a positive closeness otherwise, so a zero sum
    // means that nothing was accepted. The window then goes back to the raw-data histogram.
    if (sum == 0) {
        DefMessageDlg(TextCis(2), TextCis(335), Dialogs::mtInformation, Dialogs::mbOK, 1);
        NastavPoZmene();
        Button2Click();
        return true;
    }
    QStringList items;
    for (int i = 0; i <= paramdist::LastType; ++i)
        items << P.TypStr[P.PoleIndex[i]];
    F->CBTypPara->Items()->SetStringList(items);
    F->CBTypPara->SetItemIndex(0);
    F->StringGrid4->SetCells(1, 0, StrNaCarku(P.TypTesn[0]));
    if (P.TypTesn[0] <= 0) {
        F->Chart1L->Hide();
    } else {
        // Rank 0 is a place in the sorted list; PoleIndex turns it into the type number that the
        // engine builds.
        P.TypStr14 = P.PoleIndex[0];
        // A fault of the engine here leaves the chart hidden; the fits stay offered.
        if (!prvotni::Build() && P.VarExit) {
            prvotni::R().BolHistogram = false;
            F->GroupBox4->SetCaption(u"  "_s + TextCis(336) + P.NadpisPar[0] + u"  "_s);
            prvotni::VykresliPara28();
        }
    }
    return false;
}

// Each type is built once with BolTesnost on to measure its closeness. An accepted one is built
// again with it off to get the statistics for its table row. Sort1 then ranks the results and the
// table window opens.
void BuParamClick()
{
    ProjectData& P = Project();
    prvotni::RawState& S = prvotni::R();
    TForm28* F = Form28;
    if (!prvotni::HaveData()) {
        F->CBTypPara->Clear();
        F->StringGrid4->SetCells(1, 0, QString());
        return;
    }
    P.BolTesnost = true;
    for (TControl* c : {static_cast<TControl*>(F->CBMarks), static_cast<TControl*>(F->SpinEdAngle),
                        static_cast<TControl*>(F->CheckBox1)})
        c->Hide();
    F->CheckBox1->SetChecked(false);
    for (int t = 0; t <= paramdist::LastType; ++t)
        P.TypStr[t] = paramdist::FitName(t);
    // The raw-data histogram has to be made first, because the raw-data row and the reference
    // figures below are taken from it.
    Button2Click();
    S.BolHistogram = false;
    // The raw-data row of the fit table always describes the data fitted.
    P.BolTab = true;
    VypCharakteristik(7);
    P.BolTab = false;
    // The fits overwrite SigmaY2 and MiY in the shared state, so the raw data's values are set
    // aside here for every later comparison.
    const double rawSigmaY2 = S.SigmaY2;
    S.PrumerMY = S.MiY;
    S.xModeM = S.xMode;
    S.SigmaXM = S.SigmaX;
    const int n = prvotni::ClassEntry();
    F->StringGrid2->Hide();
    F->Chart1L->Hide();
    F->StringGrid1->SetCells(1, 2, QString());
    F->StringGrid1->SetCells(1, 3, QString());
    F->ProgressBar1->SetMin(1);
    F->ProgressBar1->SetMax(paramdist::LastType);
    // Sort1 permuted these numbers in an earlier run, so they start again in type order.
    for (int t = 0; t <= paramdist::LastType; ++t)
        P.PoleIndex[t] = t;
    for (int r = 1; r <= paramdist::FitRows; ++r)
        for (int c = 1; c <= 19; ++c)
            P.Tabulka[r][c] = QString();
    P.IndexTab = 0;
    for (int t = 0; t <= paramdist::LastType; ++t)
        P.TypTesn[t] = 0;
    P.NadpisPar = {};
    // Reads PoleA2 at the moment of the call, so it rates the histogram built last, against
    // raw-data figures that stay fixed.
    auto closeness = [&]() {
        return VypocetCharTesnosti(n, prvotni::Span(P.PoleA2), prvotni::Span(P.PoleA2PD), S.PrumerMY, rawSigmaY2, 0);
    };
    // Ends the whole command, not just this type: Sort1 is not reached, so the fits found so far
    // are not ranked. BolTesnost must be lowered here because the normal end is skipped.
    auto abort = [&](int t) {
        P.TypStr[t] = QString();
        P.BolTesnost = false;
        F->Chart1L->Hide();
    };
    // One step of the bar per type and per shape tried, back to its start past its end:
    // the shape search alone takes many more steps than the bar has.
    auto advance = [bar = F->ProgressBar1] {
        const int next = bar->Position() + 1;
        bar->SetPosition(next > bar->Max() ? bar->Min() : next);
    };
    for (int t = 0; t < paramdist::TypeCount; ++t) {
        // A skipped type keeps closeness 0 and sorts behind the accepted ones.
        if (paramdist::SpanByParams(t))
            continue;
        advance();
        P.VarExit = true;
        P.TypStr14 = t;
        if (t == paramdist::tWeibull) {
            // The shape that fits best, tried from 1.5 to 8.03 in steps of 0.01.
            double best = 0;
            P.KWeibPrub = 1.5;
            int steps = 0;
            // The shape is computed from the step number, not by adding 0.01 repeatedly, so
            // rounding errors do not pile up: step 653 gives 1.5 + 6.53 = 8.03.
            for (P.KWeib = 1.5; P.KWeib < 8.04; P.KWeib = 1.5 + 0.01 * ++steps) {
                advance();
                if (prvotni::Build())
                    return abort(t);
                double c = 0;
                if (P.VarExit) {
                    prvotni::ShowCandidate();
                    // With no variance among the raw class values every shape scores 0, and the
                    // type is rejected after the search.
                    c = rawSigmaY2 == 0 ? 0 : closeness();
                }
                // Of equally close shapes the first, smallest one is kept; a NaN closeness never
                // wins.
                if (c > best) {
                    best = c;
                    P.KWeibPrub = P.KWeib;
                }
            }
            if (!(best > 0)) {
                P.TypTesn[t] = 0;
                continue;
            }
            // PoleA2 still belongs to the last shape tried, so the best one is built again below.
            // VarExit is raised anew because that last shape may have left it false.
            P.KWeib = P.KWeibPrub;
            P.VarExit = true;
        }
        if (prvotni::Build())
            return abort(t);
        if (!P.VarExit) {
            P.TypTesn[t] = 0;
            continue;
        }
        prvotni::ShowCandidate();
        const double c = closeness();
        // Accepts closeness above 0.0001 and up to 1; NaN fails both tests and is rejected too.
        if (c > 0.0001 && c <= 1) {
            P.TypTesn[t] = c;
            // Rows are numbered by accepted fits, not by type: if types 0 and 2 pass and 1 fails,
            // they get rows 1 and 2.
            ++P.IndexTab;
            P.BolTesnost = false;
            if (prvotni::Build())
                return abort(t);
            prvotni::ShowCandidate();
            P.BolTesnost = true;
            P.BolTab = true;
            // Skewness and kurtosis take SumaCetn as an argument, so it is set before the
            // statistics are computed.
            P.SumaCetn = P.sumax;
            VypCharakteristik(6);
            P.BolTab = false;
            P.NadpisPar[t] = prvotni::CutCaption(P.NadpisGraf5);
            P.Tabulka[P.IndexTab][1] = P.TypStr[t];
            P.Tabulka[P.IndexTab][2] = StrNaCarku(c);
            P.Tabulka[P.IndexTab][11] = P.NadpisPar[t];
        } else {
            P.TypTesn[t] = 0;
        }
    }
    P.BolTesnost = false;
    if (Sort1())
        return;
    F->CBTypPara->SetEnabled(true);
    F->BTabChar->SetEnabled(true);
    P.BylaZmenaPD = false;
    F->ProgressBar1->SetMin(0);
    F->ProgressBar1->SetMax(500000);
    F->ProgressBar1->SetPosition(0);
    F->Button2->SetEnabled(true);
    // Counts the rows with a median other than 0 and keeps that many names from the top of the
    // ranking: 6 fits, 2 of them with median 0, leave 4 names. Rejected types rank last and so
    // drop out.
    int plausible = 0;
    for (int r = 1; r <= P.IndexTab; ++r)
        if (prvotni::Num(P.Tabulka[r][3]) != 0)
            ++plausible;
    S.PocNesmTesn = plausible;
    F->CBTypPara->Items()->SetStringList(F->CBTypPara->Items()->ToStringList().mid(0, plausible));
    F->CBTypPara->SetDropDownCount(plausible);
    F->CBTypPara->SetItemIndex(0);
    BTabCharClick();
}

void BTabCharClick()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    TForm33* T = Form33;
    // Tested before the window is disabled, which would otherwise leave it locked with no table
    // open.
    if (!T)
        return;
    F->SetEnabled(false);
    T->CBVyber->Hide();
    T->CBVyber->SetItemIndex(0);
    T->Show();
    // All rows are blanked first, so that a shorter table does not show rows of a longer one
    // before it.
    for (int r = 1; r <= paramdist::FitRows; ++r)
        for (int c = 1; c <= 19; ++c)
            T->SGChar->SetCells(c, r, u" "_s);
    for (int r = 1; r <= P.IndexTab; ++r)
        for (int c = 1; c <= 19; ++c)
            T->SGChar->SetCells(c, r, P.Tabulka[r][c]);
    for (int c = 1; c <= 19; ++c)
        T->SGCharPD->SetCells(c, 1, P.TabulkaPrvDat[1][c]);
    for (int c = 1; c <= 3; ++c)
        T->SGCharPDZ->SetCells(c, 1, F->StringGrid3->Cells(1, c));
    T->CBTypVyberu->SetItemIndex(1);
    CBTypVyberuChange();
    if (JournalOn())
        prvotni::JournalFitTable();
    // The first fit whose median is 0 or whose deviation is far from the data's.
    const double sigma = prvotni::Num(F->StringGrid3->Cells(1, 2));
    // 0 stands for no such row.
    prvotni::R().PocNesmTesn = 0;
    for (int r = 1; r <= P.IndexTab; ++r) {
        const double med = prvotni::Num(P.Tabulka[r][3]);
        const double sd = prvotni::Num(P.Tabulka[r][6]);
        // The deviation may differ from the data's by a quarter: for 2.0, anything from 1.5 to 2.5
        // passes and 2.6 is marked.
        if (med == 0 || sd < 0.75 * sigma || sd > 1.25 * sigma) {
            prvotni::R().PocNesmTesn = r;
            break;
        }
    }
    SetImplausibleRow(prvotni::R().PocNesmTesn);
    const int from = prvotni::R().PocNesmTesn;
    if (from > 0 && !T->SGChar->Cells(2, from).trimmed().isEmpty()) {
        T->ChBVymazRadkuTab->SetChecked(false);
        T->ChBVymazRadkuTab->Show();
        // The rows the box would remove.
        T->SGChar->SetSelection({1, from, T->SGChar->ColCount() - 1, std::clamp(P.IndexTab, from, T->SGChar->RowCount() - 1)});
    }
}
