/*
 * Turns the chart buffer into the text of a histogram file and saves it. A save command asks for
 * the target, builds a HistogramFileContent from the class arrays in Project(), lets
 * HistogramFileLines and HistogramFileBytes format it, and writes the bytes. The pure functions in
 * between depend on their arguments alone, except FailureClassProbability, which also reads the
 * last assessment. AskTarget must run before Save, because it stores the file name that the error
 * message shows.
 */
#include "ui/HistogramWindowParts.h"
#include "ui/HistogramFileWriter.h"

#include "core/LocalPath.h"
#include "platform/sys/SafeSave.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/forms/TForm2.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdControls.h"
#include "ui/HistogramWindowState.h"
#include "ui/ResultAssessment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cfenv>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr long double MaxInt64 = 9223372036854775807.0L;
// Scale used when the histogram carries no usable total frequency.
constexpr long double FallbackTotal = 1000000.0L;

QString NoBlanks(QString s) { return s.remove(u' '); }

}  // namespace

// With a total of 10, the probabilities 0.25 and 0.75 give 2.5 and 7.5, which are stored as 2 and
// 8.
std::vector<std::int64_t> ScaledFrequencies(const std::vector<double>& probs, double total)
{
    std::vector<long double> p(probs.size());
    for (size_t i = 0; i < probs.size(); ++i)
        p[i] = std::isfinite(probs[i]) ? probs[i] : 0.0L;
    // A total that is zero, negative or not finite would make every frequency useless, so the
    // fallback scale replaces it.
    long double s = std::isfinite(total) && total > 0 ? total : FallbackTotal;
    const auto sum = [&] {
        long double S = 0;
        for (long double v : p)
            S += s * v;
        return S;
    };
    // A total of 1e20 with probabilities summing to 1 exceeds the limit of about 9.22e18 and is
    // cut once, to 1e19, then again to 1e18. Proportions between classes are kept; only the scale
    // shrinks.
    while (sum() > MaxInt64 && s > 0)
        s /= 10;
    std::vector<std::int64_t> f(p.size());
    // llrintl rounds by the thread's current mode, so the mode is set for the loop and put back
    // afterwards; otherwise later arithmetic of the caller would inherit it.
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST);  // halves to the even neighbour
    for (size_t i = 0; i < p.size(); ++i)
        f[i] = std::llrintl(s * p[i]);
    std::fesetround(oldMode);
    return f;
}

QStringList HistogramFileLines(const HistogramFileContent& c)
{
    const std::vector<std::int64_t> f = ScaledFrequencies(c.probs, c.total);
    QStringList bins;
    std::int64_t total = 0;
    // Negative frequencies are left out, and Bins and Total are computed from the lines that
    // remain. Total is therefore the sum of the rounded values and can differ from c.total.
    for (std::int64_t v : f) {
        if (v < 0)
            continue;
        bins << QString::number(v);
        total += v;
    }
    QStringList lines = {
        u"[Description]"_s,
        u"Identification="_s + c.identification,
        c.pureDiscrete ? u"Type=Pure Discrete"_s : u"Type=Discrete"_s,
        u"Form=Frequency"_s,
        QString(),
        u"[Parameters]"_s,
        u"Min="_s + c.minText,
        u"Max="_s + c.maxText,
        u"Bins="_s + QString::number(bins.size()),
        u"Total="_s + QString::number(total),
        QString(),
        u"[Bins]"_s,
    };
    lines << bins;
    return lines;
}

QByteArray HistogramFileBytes(const HistogramFileContent& c)
{
    QByteArray out;
    for (const QString& line : HistogramFileLines(c))
        out += CodePage::FromUnicode(line) + "\r\n";
    return out;
}

// The parameter array holds the first class centre in [2], the last in [3], the class width in [5]
// and the total in [6]. Interval classes reach half a width beyond the outer centres: centres 1 to
// 5 with width 1 give Min 0.5 and Max 5.5, while points keep 1 and 5.
HistogramFileContent ChartHistogramContent(const tPoleP& p, const tPolePP& para,
                                           bool pureDiscrete, const QString& identification)
{
    HistogramFileContent c;
    const int n = PocetTrid(para);
    const double c1 = para[2], cn = para[3], w = para[5];
    c.identification = identification;
    c.pureDiscrete = pureDiscrete;
    c.minText = NoBlanks(StrNaCarku(pureDiscrete ? c1 : c1 - w / 2));
    c.maxText = NoBlanks(StrNaCarku(pureDiscrete ? cn : cn + w / 2));
    for (int i = 1; i <= n; ++i)
        c.probs.push_back(p[i]);
    c.total = para[6];
    return c;
}

// Four classes from centre 1 with width 0.5 give 0.75 to 2.75 as intervals and 1 to 2.5 as points.
HistogramFileContent FailureDetailContent(const tPoleP& p, const tPolePP& para,
                                          bool pureDiscrete, int failureClasses,
                                          double lastProbability, const QString& identification)
{
    HistogramFileContent c;
    // The clamp keeps the loop within the stored classes. If the requested count is larger, the
    // last stored class receives lastProbability.
    const int n = std::clamp(failureClasses, 0, PocetTrid(para));
    const double c1 = para[2], w = para[5];
    const double min = pureDiscrete ? c1 : c1 - w / 2;
    const double max = pureDiscrete ? min + (n - 1) * w : min + n * w;
    c.identification = identification;
    c.pureDiscrete = pureDiscrete;
    c.minText = QString::number(min, 'f', 5);
    c.maxText = QString::number(max, 'f', 5);
    for (int i = 1; i <= n; ++i)
        c.probs.push_back(i == n ? lastProbability : p[i]);
    c.total = para[6];
    return c;
}

double FailureClassProbability(const tPoleP& p, bool pureDiscrete)
{
    const FailureBracket& r = LastAssessment();
    const int k = int(std::lround(r.pn0));
    // An assessment without a usable class number yields 0 instead of an index outside the array.
    if (k < 1 || k > MaxTridy)
        return 0;
    if (pureDiscrete)
        return p[k];
    // With ppa 0.02, ppx 0.05 and a class probability of 0.04 the share is 0.03. The clamp stops
    // it from going below 0 or above the whole class.
    return std::clamp(r.ppx - r.ppa, 0.0, p[k]);
}

bool WriteHistogramFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    QString error;
    if (SafeSave::WriteBytes(LocalPath(path), bytes, &error))
        return true;
    // The reason is filled in on failure only; after a success the caller's string is unchanged.
    if (reason)
        *reason = SafeSave::ReasonOf(LocalPath(path), error);
    return false;
}

namespace {

// The save dialog, the overwrite question and the file's names; empty when cancelled.
QString AskTarget(const QString& overwriteText)
{
    ProjectData& P = Project();
    Dialogs::FileRequest req = HistogramFileRequest(LocalPath(P.DataVyslPathName));
    req.save = true;
    req.fileName = NadpisB();
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(req);
    if (!answer.accepted) {
        QDir::setCurrent(LocalPath(P.HisPathNameHelp));
        return QString();
    }
    const QString path = Dialogs::SavePath(answer, req);
    if (QFileInfo::exists(path)) {
        QString text = overwriteText;
        text.replace(u"%s"_s, path);
        // No ends the command at once; the folder stays where the dialog left it.
        if (DefMessageDlg(TextCis(1), text, 3, Dialogs::mbYesNo, 6) == 7)
            return QString();
    }
    // The names are stored only once the target is final, so cancelling or answering No leaves the
    // earlier ones in place. They are stored before the write, so a failed write does not take
    // them back.
    P.FileName1 = QFileInfo(path).fileName();
    P.HisPathName = QFileInfo(path).absolutePath();
    HistWindow().FilNamHist = path;
    return path;
}

bool Save(const QString& path, const HistogramFileContent& content)
{
    ProjectData& P = Project();
    QString reason;
    const bool ok = WriteHistogramFile(path, HistogramFileBytes(content), &reason);
    if (!ok) {
        DefMessageDlg(TextCis(3), WithReason(TextCisAndName(88, P.FileName1), reason), 1, Dialogs::mbOK, 1);
    }
    // The working folder returns to the start folder whether or not the write succeeded.
    QDir::setCurrent(LocalPath(P.HisPathNameHelp));
    return ok;
}

}  // namespace

bool UlozHistClick()
{
    ProjectData& P = Project();
    UlozJournal(u"Graf Histogramu : Uložení histogramu"_s);
    const QString path = AskTarget(TextCis(87));
    if (path.isEmpty())
        return false;
    const bool pure = histwin::PureTicked();
    // The chosen type is stored, inverted, only after a target was accepted.
    P.TypHistDiscrete = !pure;
    return Save(path, ChartHistogramContent(P.PoleGraf, P.PoleParaGraf, pure,
                                            QFileInfo(path).fileName()));
}

bool UlozHistDetailClick()
{
    ProjectData& P = Project();
    UlozJournal(u"Graf Histogramu : Uložení histogramu"_s);
    const QString path =
        AskTarget(u"Soubor \r\n\r\n    %s\r\n\r\njiž existuje ! Přepsat ?"_s);
    if (path.isEmpty())
        return false;
    const bool pure = histwin::PureTicked();
    P.TypHistDiscrete = !pure;
    // The same rounding of pn0 is used in FailureClassProbability, so the class count and the last
    // probability refer to the same class.
    const int n = int(std::lround(LastAssessment().pn0));
    return Save(path, FailureDetailContent(P.PoleGraf, P.PoleParaGraf, pure, n,
                                           FailureClassProbability(P.PoleGraf, pure),
                                           QFileInfo(path).fileName()));
}
