/*
 * Computes the characteristics of a class histogram and lays them out as the value column of
 * `PoleExcel`. `NaplnTabExcel` takes one snapshot of the window state, passes it to `fillTable`
 * and, with the journal on, to `journalTable`, which prints the rows just stored.
 * `Charakteristiky` runs the same path first and then builds its message text from the table, so
 * the figures agree. The row names in column 1 and the frequency sum `SumaCetn` are read from the
 * project data and must be in place before a call.
 */
#include "core/HistogramStats.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm3.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Empty until a source is installed; `windowsState` then falls back to the real windows.
std::function<StatsWindowsState()> g_windows;

// The windows as they stand: the histogram window's class kind, the parametric window
// with its distribution, and the description windows.
StatsWindowsState windowsOnScreen()
{
    // A window that does not exist leaves the defaults in place: interval classes, no parametric
    // block, no description window.
    StatsWindowsState w;
    w.pointClasses = Form2 && Form2->ChB_TypHist && Form2->ChB_TypHist->Checked();
    w.descriptionShown = (Form3 && Form3->Visible()) || (Form21 && Form21->Visible());
    if (Form26 && Form26->Visible()) {
        w.parametricShown = true;
        if (Form26->GBParametry)
            w.parametricBoxCaption = Form26->GBParametry->Caption();
        if (Form26->CBTypRozdeleni)
            w.distributionName = Form26->CBTypRozdeleni->Text();
        // A hidden edit leaves no gap in the list: with the third hidden, the fourth edit's text
        // becomes entry 2, so an index in `parameterTexts` is not an edit number.
        const TEdit* edits[] = {Form26->EdPara1, Form26->EdPara2, Form26->EdPara3, Form26->EdPara4};
        for (int i = 0; i < 4; ++i) {
            // The first parameter always, the others while their edits are shown.
            if (edits[i] && (i == 0 || edits[i]->Visible()))
                w.parameterTexts << edits[i]->Text();
        }
    }
    return w;
}

StatsWindowsState windowsState() { return g_windows ? g_windows() : windowsOnScreen(); }

// A view of X's own storage, not a copy, so it must not outlive X. It spans the whole array; the
// class count n travels separately.
std::span<const double> classes(const tPoleP& X) { return {X.data(), std::size_t(X.size())}; }

// The class count right-aligned so that the row is 12 characters wide for counts up to
// four digits.
QString classCountText(int n)
{
    // For n = 250 this gives 9 blanks and 3 digits, 12 characters in all.
    const int blanks = n >= 1000 ? 8 : n >= 100 ? 9 : n >= 10 ? 10 : 11;
    return QString(blanks, QLatin1Char(' ')) + QString::number(n);
}

void journalTable(const StatsWindowsState& w)
{
    const ProjectData& P = Project();
    UlozJournal(QStringLiteral("Charakteristiky : ") + P.NadpisGraf1);
    Oddelovac();
    if (w.parametricShown) {
        WriteJournalLine(QStringLiteral("      ") + w.parametricBoxCaption);
        QString line = QStringLiteral("\tParam.rozdělení   : ") + w.distributionName +
                       QStringLiteral("  F ( x | ");
        // Texts "1" and "2" end the line as "F ( x | 1 , 2 )".
        for (int i = 0; i < w.parameterTexts.size(); ++i) {
            if (i > 0)
                line += QStringLiteral(" , ");
            line += w.parameterTexts[i];
        }
        WriteJournalLine(line + QStringLiteral(" )"));
        Oddelovac();
    }
    for (int i = 1; i <= 14; ++i)
        WriteJournalLine(QLatin1Char('\t') + P.PoleExcel[i][1] + QStringLiteral(" : ") +
                         P.PoleExcel[i][2]);
    Oddelovac();
}

void fillTable(const tPoleP& X, int n, double min, double max, const StatsWindowsState& w)
{
    ProjectData& P = Project();
    PrvotniDataState& R = PrvotniDataVars();
    // Keeps the class count within what the arrays are dimensioned for; a negative count becomes
    // 0.
    n = std::clamp(n, 0, MaxTridy);
    // One class has no width; its bounds are its value.
    const double width = n > 1 ? (max - min) / (n - 1) : 0.0;
    const auto X0 = classes(X);

    const double mean = PrumerX(X0, min, max, n);
    const double variance = RozptylX(X0, min, max, mean, n);
    // Rounding can push a variance near zero slightly below it, and the root would then be NaN.
    // The table still shows the variance as computed.
    const double sigma = std::sqrt(std::max(variance, 0.0));
    const double meanDeviation = StrHodX(X0, min, max, mean, n);
    const double variation = KoefVariX(mean, sigma);
    const double skewness = Skewness(X0, min, max, mean, P.SumaCetn, n);
    const double kurtosis = Kurtosis(X0, min, max, mean, P.SumaCetn, n);
    const QString median = VypMedian(!w.pointClasses, X0, min, max, n);
    const QString mode = VypMode(X0, min, max, n);

    // Interval classes reach half a width beyond the outer centres: min 0, max 10 and n = 11 give
    // width 1 and bounds -0.5 and 10.5. Point classes keep 0 and 10.
    const double lower = w.pointClasses ? min : min - width / 2;
    const double upper = w.pointClasses ? max : max + width / 2;
    // The order is that of table rows 1 to 14. Row 11 holds the kurtosis plus 3, row 12 the
    // kurtosis itself.
    const QString values[14] = {
        StrNaCarku1(lower),    StrNaCarku1(upper),         classCountText(n),
        StrNaCarku1(P.SumaCetn), StrNaCarku1(mean),        StrNaCarku1(variance),
        StrNaCarku1(sigma),    StrNaCarku1(meanDeviation), StrNaCarku1(variation),
        StrNaCarku1(skewness), StrNaCarku1(kurtosis + 3),  StrNaCarku1(kurtosis),
        median,                mode,
    };
    for (int i = 1; i <= 14; ++i)
        P.PoleExcel[i][2] = values[i - 1];

    R.Mi = mean;
    R.Sigma = sigma;
    R.Sikmost = skewness;
}

}  // namespace

// The source is called anew at each reading of the state, so whatever it captures must live until
// it is replaced.
void SetStatsWindowsSource(std::function<StatsWindowsState()> source)
{
    g_windows = std::move(source);
}

void NaplnTabExcel(const tPoleP& X, int n, double min, double max)
{
    // Read once, so that the table and its journal entry describe the same state.
    const StatsWindowsState w = windowsState();
    fillTable(X, n, min, max, w);
    if (JournalOn())
        journalTable(w);
}

QString Charakteristiky(const QString& title, const tPoleP& X, int n, double min, double max)
{
    // Returns before the table is touched, so `PoleExcel` keeps its previous values.
    if (n <= 2)
        return TextCis(346);
    NaplnTabExcel(X, n, min, max);
    // The table is already filled here; only the message text is dropped while a description
    // window is visible.
    if (windowsState().descriptionShown)
        return QString();

    const ProjectData& P = Project();
    const QString nl = QStringLiteral("\r\n");
    const QString rule(40, QLatin1Char('_'));
    const auto row = [&](int i, const QString& gap) {
        return P.PoleExcel[i][1] + gap + P.PoleExcel[i][2] + nl;
    };
    const QString tab = QStringLiteral("\t");
    // These blanks add to those already inside the stored count: n = 250 gets 7 here and 9 from
    // `classCountText`.
    const int blanks = n >= 1000 ? 6 : n >= 100 ? 7 : n >= 10 ? 8 : 9;

    QString s = title + nl + rule + nl + nl + TextCis(312) + nl + nl;
    s += row(1, tab + tab);
    s += row(2, tab + tab);
    s += row(3, tab + QString(blanks, QLatin1Char(' ')));
    s += row(4, tab);
    s += row(5, tab);
    s += row(6, IsCzech() ? tab + tab : tab);
    for (int i = 7; i <= 12; ++i)
        s += row(i, tab);
    s += nl + rule + nl + nl;
    s += QStringLiteral("\t   M e d i a n    \t") + P.PoleExcel[13][2] + nl;
    s += QStringLiteral("\t   M o d e        \t") + P.PoleExcel[14][2] + nl;
    s += nl;
    return s;
}
