/*
 * Reads a histogram file into the table row that the project's mode flags point at, and refuses it
 * with a message when a key, count, sum or limit does not hold. OpenSoubor is the centre: it
 * resolves the target, checks the file into a DisFile through ReadWhole, and then lets Store write
 * classes, parameters and cells; after a refused file Chyba1 empties the row. Callers set row
 * index and flags first and test NeniChybaDat afterwards. OtevHistClick does this for a model row
 * and a file picked in a dialog, NaplnGrupyHistogramy for the histogram rows of a group.
 */
#include "core/HistogramReader.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/LocalPath.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm34.h"
#include "core/Seams.h"
#include "platform/sys/FileChecks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Key weights: the sum tells which keys a file gave (Min 1, Max 10, Bins 100, Total 1000).
constexpr int kKeys1D = 1111;
// Two pairs of limits: 2 + 20 + 100 + 1000 = 1122. A key missing or given twice shifts the sum: a
// second Bins line makes it 1222, and the file is refused.
constexpr int kKeys2D = 1122;
constexpr int kKeys3D = 1133;

void ShowError(const QString& text)
{
    DefMessageDlg(TextCis(3), text, Dialogs::mtError, Dialogs::mbOK, mrOk);
}

// Blanks inside the line go too, so "Min 1 = 5" and "Min1=5" match the same key.
QString WithoutBlanks(QString s)
{
    s.remove(u' ');
    s.remove(u'\t');
    return s;
}

// Start of the last path component ("/" or "\" separated).
qsizetype NameStart(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

// Position of the extension's dot in the last component, or -1 when the component has
// none or is nothing but an extension.
qsizetype ExtensionDot(const QString& path)
{
    const qsizetype start = NameStart(path);
    // Searching the whole path is enough, as a dot in a folder name lies before start: "a.b/fy"
    // gives -1. So does ".dis", whose dot is at start itself.
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > start ? dot : -1;
}

// The table a file is read into, by the mode flags.
enum class TargetKind { Group, Combination, Summation, ReliabilityFunction, Variable };

// One dimension of a dependent histogram: min, max, range, class width.
using DimGeometry = std::array<double, 4>;

// Everything a histogram file says, checked.
struct DisFile {
    QString identification;
    bool pure = false;
    bool typeRead = false;  // its "Type" line was read
    bool is2D = false;
    bool is3D = false;
    // With several dimensions each Min and Max line overwrites minx and maxx, so they end with the
    // limits read last; dimMin and dimMax keep them apart.
    double minx = 0, maxx = 0, rozsahx = 0, dx = 0;
    std::array<double, 4> dimMin{}, dimMax{};  // given per dimension 1..3
    std::array<DimGeometry, 4> dims{};         // derived per dimension 1..3
    std::array<QString, 4> names;              // from the identification line, 1..3
    long long bins = 0;
    double total = 0;
    QString totalText;
    // Class 1 is element 0. An accepted file has exactly bins entries, which Store relies on when
    // it indexes.
    std::vector<long long> frequencies;  // classes 1..bins

    int dimensions() const { return is3D ? 3 : is2D ? 2 : 1; }
};

// The file's lines, read a block at a time. A blank line costs next to nothing (two
// million of them took seconds), and a line is held to its first kMaxLine bytes, marked
// with "…" where it was cut (a 100 MB line took 423 MB): no line of a histogram file is
// near as long, and a cut one stays what it was, a line the reader refuses or ignores.
class LineSource {
public:
    explicit LineSource(QFile& file) : file_(file) {}
    bool next(QString& line)
    {
        bool cut = false;
        if (!nextBytes(cut))
            return false;
        // Lines are split at "\n" alone, so files with "\r\n" ends leave a "\r" here. Left in
        // place, it would keep "[Bins]" from comparing equal.
        qsizetype end = bytes_.size();
        while (end > 0 && bytes_[end - 1] == '\r')
            --end;
        bytes_.truncate(end);
        if (bytes_.isEmpty())
            line.clear();
        else
            line = CodePage::ToUnicode(bytes_);
        if (cut)
            line += u'…';
        return true;
    }

private:
    static constexpr qsizetype kMaxLine = 4096;
    static constexpr qint64 kBlock = 64 * 1024;

    // The next line's bytes without its "\n"; false at the end of the file.
    bool nextBytes(bool& cut)
    {
        bytes_.clear();
        // Tells a last line without a newline, which still counts as a line, from the plain end of
        // the file: "a\nb" gives "a", then "b", then false.
        bool any = false;
        for (;;) {
            if (at_ >= block_.size()) {
                block_ = file_.read(kBlock);
                at_ = 0;
                if (block_.isEmpty())
                    return any;
            }
            any = true;
            const char* from = block_.constData() + at_;
            const auto left = std::size_t(block_.size() - at_);
            const char* newline = static_cast<const char*>(std::memchr(from, '\n', left));
            const qsizetype length = newline ? qsizetype(newline - from) : qsizetype(left);
            // Bytes past kMaxLine are dropped but still counted in at_, so the next call starts on
            // the following line. With 4000 bytes held and 200 to come, room is 96: 96 are kept,
            // 104 dropped and cut is set.
            const qsizetype room = kMaxLine - bytes_.size();
            bytes_.append(from, std::min(length, room));
            cut = cut || length > room;
            at_ += length + (newline ? 1 : 0);
            if (newline)
                return true;
        }
    }

    QFile& file_;
    QByteArray block_;
    qsizetype at_ = 0;
    QByteArray bytes_;
};

// Names of the dependent variables from the identification line, "<17 characters>a-b[-c]".
void ReadNames(DisFile& f, int parts)
{
    // With two parts "b-h" gives "b" and "h". Without a dash the name stays empty and rest stays
    // whole, because mid(-1 + 1) cuts nothing: "b" alone becomes name 2. Dashes beyond the
    // expected ones stay in the last name.
    QString rest = WithoutBlanks(f.identification.mid(17));
    for (int d = 1; d < parts; ++d) {
        const qsizetype dash = rest.indexOf(u'-');
        f.names[d] = dash < 0 ? QString() : rest.left(dash);
        rest = rest.mid(dash + 1);
    }
    f.names[parts] = rest;
}

// A dependent file read for anything but a project variable keeps its names at once, when
// none are kept yet; a project variable's are kept when its dependence is registered.
void KeepNames(const DisFile& f, int parts, TargetKind kind)
{
    ProjectData& P = Project();
    if (kind == TargetKind::Variable || !P.str2D3D[1].isEmpty())
        return;
    for (int d = 1; d <= parts; ++d)
        P.str2D3D[d] = f.names[d];
}

bool ReadReal(const QString& text, double& out, int errorText)
{
    return prevod_doub(text, out, TextCis(errorText) + text);
}

// The lines up to "[Bins]". False after a refusal (already shown).
bool ReadKeys(LineSource& in, DisFile& f, TargetKind kind)
{
    QString line;
    int keys = 0;
    int lineNo = 0;
    bool binsFound = false;
    while (!binsFound && in.next(line)) {
        ++lineNo;
        if (lineNo == 1)
            continue;
        if (lineNo == 2) {
            f.identification = line;
            continue;
        }
        if (line.isEmpty())
            continue;
        const QString s = WithoutBlanks(line);
        if (s.contains(u"Discrete2D"_s)) {
            f.is2D = true;
            ReadNames(f, 2);
            KeepNames(f, 2, kind);
        }
        if (s.contains(u"Discrete3D"_s)) {
            f.is3D = true;
            ReadNames(f, 3);
            KeepNames(f, 3, kind);
        }
        // The value is cut at a fixed place, so the key has to open the line. "Min1=" does not
        // contain "Min=", which keeps the numbered keys out of this test.
        if (s.contains(u"Min="_s)) {
            if (!ReadReal(s.mid(4), f.minx, 109))
                return false;
            keys += 1;
        }
        if (s.contains(u"Max="_s)) {
            if (!ReadReal(s.mid(4), f.maxx, 110))
                return false;
            keys += 10;
        }
        for (int d = 1; d <= 3; ++d) {
            if (s.contains(u"Min"_s + QString::number(d) + u'=')) {
                if (!ReadReal(s.mid(5), f.minx, 109))
                    return false;
                f.dimMin[d] = f.minx;
                keys += 1;
            }
            if (s.contains(u"Max"_s + QString::number(d) + u'=')) {
                if (!ReadReal(s.mid(5), f.maxx, 110))
                    return false;
                f.dimMax[d] = f.maxx;
                keys += 10;
            }
        }
        // "Pure" is tested first, so a type text holding both words counts as pure. "Discrete2D"
        // and "Discrete3D" pass through "Discrete"; their dimension was taken from the same line
        // above.
        if (s.contains(u"Type"_s)) {
            const QString type = s.mid(5);
            if (type.contains(u"Pure"_s)) {
                f.pure = true;
                f.typeRead = true;
            } else if (type.contains(u"Discrete"_s)) {
                f.pure = false;
                f.typeRead = true;
            } else {
                ShowError(FormatS(TextCis(12), {type}));
                return false;
            }
        }
        if (s.contains(u"Bins="_s)) {
            const QString text = s.mid(5);
            if (!prevod_long(text, f.bins, TextCis(111) + text))
                return false;
            // The upper bound is tested before any class is read; zero and negative counts are
            // left to DeriveGeometry.
            if (f.bins > MaxTridy) {
                ShowError(FormatS(TextCis(13), {QString::number(MaxTridy)}) + text);
                return false;
            }
            keys += 100;
        }
        if (s.contains(u"Total"_s)) {
            f.totalText = s.mid(6);
            if (!ReadReal(f.totalText, f.total, 112))
                return false;
            keys += 1000;
        }
        // The loop stops right behind this line, so ReadFrequencies, given the same LineSource,
        // begins with the first class.
        if (s == u"[Bins]"_s)
            binsFound = true;
    }
    if (!binsFound) {
        ShowError(TextCis(14));
        return false;
    }
    const bool keysComplete = keys == kKeys1D || (f.is2D && keys == kKeys2D) || (f.is3D && keys == kKeys3D);
    if (!keysComplete) {
        ShowError(TextCis(15));
        return false;
    }
    return true;
}

// Classes per dimension of a dependent histogram, or nullopt when the count is no
// square (cube): the RUN splits a class number into one index per dimension by this
// count, and the classes of any other count would land outside a dimension's range.
std::optional<long long> ClassesPerDimension(long long bins, int dims)
{
    // The root is rounded and its neighbours are tried with exact integer products, so a slightly
    // inexact pow does no harm. 27 classes in 3 dimensions give 3. 10 classes in 2 give k = 3, and
    // since 4, 9 and 16 all miss 10, the result is nullopt.
    const long long k = std::llround(std::pow(double(bins), 1.0 / dims));
    for (long long c = std::max(1LL, k - 1); c <= k + 1; ++c) {
        long long power = 1;
        for (int d = 0; d < dims; ++d)
            power *= c;
        if (power == bins)
            return c;
    }
    return std::nullopt;
}

// Class geometry from the limits. A count or total that leaves a class width or a
// probability undefined is refused.
bool DeriveGeometry(DisFile& f)
{
    // Written as a negation so that a NaN total is refused too; Store divides by this number.
    if (!(f.total > 0)) {
        ShowError(TextCis(112) + f.totalText);
        return false;
    }
    const QString binsText = QString::number(f.bins);
    const int dims = f.dimensions();
    // Point classes divide by bins - 1, so a single one would have no width.
    if (f.bins <= 0 || (dims == 1 && f.pure && f.bins < 2)) {
        ShowError(TextCis(111) + binsText);
        return false;
    }
    // The range is taken from the limits as the file gives them and stays so when minx and maxx
    // move below.
    f.rozsahx = f.maxx - f.minx;
    if (dims == 1) {
        // Take limits 0 and 10 with 5 classes. Pure: the width is 10 / 4 = 2.5 and the limits
        // stay, being class values themselves. Otherwise the width is 10 / 5 = 2 and the limits
        // move inwards by half a width to the outer class centres, 1 and 9.
        if (f.pure) {
            f.dx = f.rozsahx / double(f.bins - 1);
        } else {
            f.dx = f.rozsahx / double(f.bins);
            f.minx += f.dx / 2;
            f.maxx -= f.dx / 2;
        }
        return true;
    }
    const auto k = ClassesPerDimension(f.bins, dims);
    if (!k || (f.pure && *k < 2)) {
        ShowError(TextCis(111) + binsText);
        return false;
    }
    if (f.pure)
        f.dx = f.rozsahx / double(f.bins - 1);
    // Each dimension is divided by its own count k, not by bins: 25 classes in two dimensions make
    // k = 5, so limits 0 and 10 give a width of 2 and centres from 1 to 9. g holds min, max, range
    // and width, the order in which RegisterDependence copies them.
    for (int d = 1; d <= dims; ++d) {
        DimGeometry& g = f.dims[d];
        g[2] = f.dimMax[d] - f.dimMin[d];
        if (f.pure) {
            // Point classes: the limits are the first and last class values. Each dimension
            // needs its own width too, or the RUN would put all its classes on the first.
            g[3] = g[2] / double(*k - 1);
            g[0] = f.dimMin[d];
            g[1] = f.dimMax[d];
        } else {
            g[3] = g[2] / double(*k);
            g[0] = f.dimMin[d] + g[3] / 2;
            g[1] = f.dimMax[d] - g[3] / 2;
        }
    }
    return true;
}

// The frequencies after "[Bins]", then the sum, count and limit checks.
bool ReadFrequencies(LineSource& in, DisFile& f)
{
    QString line;
    long long read = 0;
    // Summed in floating point, since large frequencies added up as long long could overflow.
    long double sum = 0;
    f.frequencies.clear();
    while (in.next(line)) {
        const QString s = WithoutBlanks(line);
        if (s.isEmpty())
            continue;
        // Blank lines are not counted, so the number in a message is the class number, starting at
        // 1.
        ++read;
        const auto value = ReadPlainInteger(s);
        if (!value) {
            ShowError(FormatS(TextCis(16), {QString::number(read)}) + s);
            return false;
        }
        if (*value < 0) {
            ShowError(FormatS(TextCis(17), {QString::number(read)}));
            return false;
        }
        sum += *value;
        // Surplus classes are counted and summed but not kept, so an overlong file does not grow
        // the vector past bins, and the count check can still tell how many there were.
        if (read <= f.bins)
            f.frequencies.push_back(*value);
    }
    // The sum may differ from Total by one part in 100000. With a Total of 1000 that is 0.01, so
    // whole frequencies have to add up exactly; with 1000000, sums from 999990 to 1000010 pass.
    const long double total = f.total;
    if (sum * 100000 < total * 99999 || sum * 100000 > total * 100001) {
        ShowError(FormatS(TextCis(18), {QString::number(double(sum), 'f', 0)}) + f.totalText);
        return false;
    }
    if (read != f.bins) {
        ShowError(FormatS(TextCis(19), {QString::number(f.bins)}) + QString::number(read));
        return false;
    }
    return true;
}

bool LimitsInOrder(double min, double max)
{
    if (min > max) {
        ShowError(FormatS(TextCis(20), {FloatToStr(min), FloatToStr(max)}));
        return false;
    }
    return true;
}

// Two zeros count as limits not filled in; one of them alone may be 0.
bool LimitsGiven(double min, double max)
{
    if (min == 0 && max == 0) {
        ShowError(TextCis(21));
        return false;
    }
    return true;
}

// Tests the derived limits, which outside pure histograms are the outer class centres and not the
// file's own numbers. The chain stops at the first refusal, so one message is shown.
bool CheckLimits(const DisFile& f)
{
    const auto& d = f.dims;
    switch (f.dimensions()) {
    case 1:
        return LimitsInOrder(f.minx, f.maxx) && LimitsGiven(f.minx, f.maxx);
    case 2:
        return LimitsInOrder(d[1][0], d[1][1]) && LimitsInOrder(d[2][0], d[2][1]) &&
               LimitsGiven(d[1][0], d[1][1]) && LimitsGiven(d[2][0], d[2][1]);
    default:
        return LimitsInOrder(d[1][0], d[1][1]) && LimitsInOrder(d[2][0], d[2][1]) &&
               LimitsGiven(d[1][0], d[1][1]) && LimitsGiven(d[2][0], d[2][1]) &&
               LimitsInOrder(d[3][0], d[3][1]) && LimitsGiven(d[3][0], d[3][1]);
    }
}

// ---- Targets ----------------------------------------------------------------------------

TargetKind CurrentTarget()
{
    // The first flag set wins, and with none set the read goes to a model variable. A flag left on
    // after its read would send the next one to the same kind of table.
    const ProjectData& P = Project();
    if (P.OpenGrupa)
        return TargetKind::Group;
    if (P.OpenKomb)
        return TargetKind::Combination;
    if (P.OpenSuma)
        return TargetKind::Summation;
    if (P.OpenFS2)
        return TargetKind::ReliabilityFunction;
    return TargetKind::Variable;
}

// Where the classes, parameters and cells of a read go.
struct Target {
    // Plain pointers into the project's tables and a window's grid; nothing is owned here. grid is
    // null when its window is missing, while hist and para are set in every result ResolveTarget
    // returns.
    TargetKind kind = TargetKind::Variable;
    tPoleP* hist = nullptr;
    tPolePP* para = nullptr;
    TStringGrid* grid = nullptr;
    int row = 0;
    int firstCol = 4;  // min, max, class count in three columns from here
};

// Resolves the target rows; an index outside its table gives nullopt.
std::optional<Target> ResolveTarget()
{
    ProjectData& P = Project();
    Target t;
    t.kind = CurrentTarget();
    // A bad index shows up here as std::out_of_range. Resolving the rows now, PoleProm included,
    // lets Store write to them without a test of its own.
    try {
        switch (t.kind) {
        case TargetKind::Group:
            t.hist = &P.PoleHistGrupy[P.AktRowGP];
            t.para = &P.PoleParaGrupy[P.AktRowG][P.AktRowGP];
            t.grid = SecondaryWindowGrids().StrGrGrupyProm;
            t.row = P.AktRowGP;
            break;
        case TargetKind::Combination:
            t.hist = &P.PoleHistKomb[P.AktRowKP];
            // BolVyb_FS moves the parameters to a table without a model row; the classes go to
            // PoleHistKomb either way.
            t.para = P.BolVyb_FS ? &P.PoleParaKombFS[P.AktRowKP] : &P.PoleParaKomb[P.AktRowP][P.AktRowKP];
            t.grid = SecondaryWindowGrids().StrGrKombProm;
            t.row = P.AktRowKP;
            t.firstCol = 3;
            break;
        case TargetKind::Summation:
            t.hist = &P.PoleHistSuma[P.AktRowSP];
            t.para = P.BolVyb_FS ? &P.PoleParaSumaFS[P.AktRowSP] : &P.PoleParaSuma[P.AktRowP][P.AktRowSP];
            t.grid = SecondaryWindowGrids().StrGrSumaProm;
            t.row = P.AktRowSP;
            t.firstCol = 3;
            break;
        case TargetKind::ReliabilityFunction:
            t.hist = &P.PoleHistFS[P.AktRowFS];
            t.para = &P.PoleParaFS[P.AktRowFS];
            t.grid = Form1 ? Form1->StrGrFunSpoProm : nullptr;
            t.row = P.AktRowFS;
            break;
        case TargetKind::Variable:
            t.hist = &P.PoleHist[P.AktRowP];
            t.para = &P.PolePara[P.AktRowP];
            (void)P.PoleProm[P.AktRowP];
            t.grid = Form1 ? Form1->StrGrProm : nullptr;
            t.row = P.AktRowP;
            break;
        }
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    return t;
}

// Row 0, rows past the end and a missing grid are left alone. The texts kept in the project are
// cleared separately.
void ClearCells(TStringGrid* grid, int row, int firstCol)
{
    if (!grid || row < 1 || row >= grid->RowCount())
        return;
    for (int c = firstCol; c < grid->ColCount(); ++c)
        grid->SetCells(c, row, QString());
    grid->Invalidate();
}

template <class Row>
void ClearTexts(Row& row, int from)
{
    for (int i = from; i <= Row::High; ++i)
        row[i].clear();
}

// Names of the dependent variables in force: those registered, else the file's.
std::array<QString, 4> EffectiveNames(const DisFile& f)
{
    const ProjectData& P = Project();
    if (P.str2D3D[1].isEmpty())
        return f.names;
    return {QString(), P.str2D3D[1], P.str2D3D[2], P.str2D3D[3]};
}

// Checks of a dependent histogram read for a project variable, before anything is kept.
bool DependenceAcceptable(const DisFile& f)
{
    const ProjectData& P = Project();
    const int dims = f.dimensions();
    // The table keeps three dependent variables: a fourth would be written past it. A
    // count that does not fit the file's dimensions is the RUN's to refuse.
    if (P.Poc2D3D >= 3) {
        ShowError(TextCis(dims == 2 ? 420 : 421));
        return false;
    }
    // Names already registered take the place of the file's, so those are the ones tested. A name
    // that reads as a positive number is refused: "12-h" stops at name 1.
    const auto names = EffectiveNames(f);
    for (int d = 1; d <= 3; ++d) {
        const auto number = ReadPlainNumber(names[d]);
        if (number && *number > 0) {
            ShowError(FormatS(TextCis(431), {QString::number(d), names[d]}));
            return false;
        }
    }
    return true;
}

void RegisterDependence(const DisFile& f)
{
    ProjectData& P = Project();
    const int dims = f.dimensions();
    // Names already registered stay, and the two flags below are only ever raised here; Nastav2D3D
    // resets them all.
    if (P.str2D3D[1].isEmpty())
        for (int d = 1; d <= 3; ++d)
            P.str2D3D[d] = f.names[d];
    P.Bol2D = P.Bol2D || f.is2D;
    P.Bol3D = P.Bol3D || f.is3D;
    for (int d = 1; d <= dims; ++d)
        for (int k = 1; k <= 4; ++k)
            P.MinMax2D3D[d][k] = f.dims[d][k - 1];
    // The entries count from 1, so the counter goes up first. DependenceAcceptable has refused a
    // file at 3, which keeps the index within 1 to 3.
    P.Poc2D3D += 1;
    P.Index2D3D[P.Poc2D3D][2] = std::uint8_t(P.AktRowP);

    if (!Form34 || !Form34->CBZavPar)
        return;
    TStrings* items = Form34->CBZavPar->Items();
    // The list gets three entries either way, the third blank for two dimensions, so entry d - 1
    // stands for dimension d.
    items->Clear();
    items->Add(u"1 : "_s + P.str2D3D[1]);
    items->Add(u"2 : "_s + P.str2D3D[2]);
    items->Add(dims == 3 ? u"3 : "_s + P.str2D3D[3] : QString());
    Form34->CBZavPar->SetItemIndex(0);
    // Show does not wait for the window to close, so the main window is disabled while Form34 is
    // up.
    if (Form1)
        Form1->SetEnabled(false);
    Form34->Show();
}

// Runs after all checks have passed and refuses nothing itself, so a row is not left half written
// by a bad file.
void Store(const Target& t, const DisFile& f)
{
    ProjectData& P = Project();
    tPoleP& hist = *t.hist;
    hist.clear();
    // A class probability is its frequency over the stated Total: 25 of 1000 becomes 0.025. hist
    // counts from 1, the vector from 0.
    for (long long i = 1; i <= f.bins; ++i)
        hist[int(i)] = double(f.frequencies[size_t(i - 1)]) / f.total;

    P.nx = int(f.bins);
    P.sumax = f.total;
    P.TypHistDiscrete = !f.pure;
    // Shared by the whole program and overwritten by the next accepted file, so a caller reads it
    // straight after OpenSoubor, as OtevHistClick does with dimensions.
    HistogramReaderState& s = ReaderState();
    s.minx = f.minx;
    s.maxx = f.maxx;
    s.rozsahx = f.rozsahx;
    s.dx = f.dx;
    s.identification = f.identification;
    s.dimensions = f.dimensions();

    // A dependent model variable has its limits per dimension in MinMax2D3D, so the single-range
    // parameters and the cells of its row are not written.
    if (t.kind == TargetKind::Variable && f.dimensions() > 1) {
        RegisterDependence(f);
        return;
    }
    tPolePP& para = *t.para;
    para[1] = double(f.bins);
    para[2] = f.minx;
    para[3] = f.maxx;
    para[4] = f.rozsahx;
    para[5] = f.dx;
    para[6] = f.total;

    const QString cells[3] = {StrNaCarku(f.minx), StrNaCarku(f.maxx), QString::number(f.bins)};
    for (int k = 0; k < 3; ++k)
        parts::SetCell(t.grid, t.firstCol + k, t.row, cells[k]);
    if (t.kind == TargetKind::Variable) {
        tRadekProm& texts = P.PoleProm[t.row];
        for (int k = 0; k < 3; ++k)
            texts[4 + k] = cells[k];
        texts[9].clear();
    }
}

// Reads and checks the whole file. False after a refusal (already shown).
bool ReadWhole(QFile& file, DisFile& f, TargetKind kind)
{
    // Both readers have to share this one source: it holds bytes already taken from the file, and
    // a second one would start behind them. A refusal over keys, geometry or dependence ends the
    // read before the first frequency.
    LineSource in(file);
    if (!ReadKeys(in, f, kind) || !DeriveGeometry(f))
        return false;
    if (kind == TargetKind::Variable && f.dimensions() > 1 && !DependenceAcceptable(f))
        return false;
    return ReadFrequencies(in, f) && CheckLimits(f);
}

}  // namespace

// Store fills this record, so after a refused file it still describes the last accepted one.
HistogramReaderState& ReaderState()
{
    static HistogramReaderState state;
    return state;
}

// ---- Names ------------------------------------------------------------------------------

void PridejDIS(QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    if (dot < 0)
        name += u".dis"_s;
    else
        name = name.left(dot) + u".dis"_s;
}

// Cuts whatever extension comes last: "fy.v2.dis" becomes "fy.v2", and a second call would leave
// "fy".
void OdstranDIS(QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    if (dot >= 0)
        name.truncate(dot);
}

// Unlike OdstranDIS this takes off ".dis" alone, in upper or lower case, so "fy.235" keeps its
// ending.
QString StoredHistogramName(QString name)
{
    if (name.endsWith(u".dis"_s, Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

Dialogs::FileRequest HistogramFileRequest(const QString& folder)
{
    Dialogs::FileRequest request;
    request.initialDir = folder;
    request.defaultExt = u"dis"_s;
    request.filter = u"Distributions Files (*.dis)|*.dis|All files (*.*)|*.*"_s;
    return request;
}

// Maps an old folder to its present name by comparing the whole text, with "/" read as "\":
// "Histogramy/Zatížení" gives "Histograms\Loads". A sub-folder or a full path finds no pair and
// comes back as it was, separators included.
QString OpravAdresu(const QString& text)
{
    static const std::array<std::pair<const char16_t*, const char16_t*>, 7> renamed = {{
        {u"Histogramy\\Normální rozdělení", u"Histograms\\Normal distributions"},
        {u"Histogramy\\Pevnostní charakteristiky", u"Histograms\\Solidity and material characterics"},
        {u"Histogramy\\Počáteční imperfekce", u"Histograms\\Initial imperfections"},
        {u"Histogramy\\Testovací", u"Histograms\\Tests"},
        {u"Histogramy\\Variabilita průřezu", u"Histograms\\Cross-section variability"},
        {u"Histogramy\\Vypočtené", u"Histograms\\Calculated"},
        {u"Histogramy\\Zatížení", u"Histograms\\Loads"},
    }};
    QString key = text;
    key.replace(u'/', u'\\');
    if (!key.contains(u"Histogramy\\"_s))
        return text;
    for (const auto& [oldName, newName] : renamed)
        if (key == QString::fromUtf16(oldName))
            return QString::fromUtf16(newName);
    return text;
}

// ---- State --------------------------------------------------------------------------------

void Nastav2D3D()
{
    ProjectData& P = Project();
    P.Bol2D = false;
    P.Bol3D = false;
    P.Poc2D3D = 0;
    for (int d = 1; d <= 3; ++d) {
        P.str2D3D[d].clear();
        for (int k = 1; k <= 4; ++k)
            P.MinMax2D3D[d][k] = 0;
        P.Index2D3D[d][1] = 0;
        P.Index2D3D[d][2] = 0;
    }
    P.MaxInd2D3D = 0;
    P.nx2D3D = 0;
    P.nx2D3Dn2 = 0;
}

// Grid cells and stored texts are cleared from the same column on, which keeps window and project
// in step. Column 1 stays, and a group row also keeps its type in column 2. Classes and parameters
// are not touched.
void Chyba1()
{
    ProjectData& P = Project();
    P.NeniChybaDat = false;
    SecondaryGrids& w = SecondaryWindowGrids();
    // A row index outside its table has nothing to clear.
    const auto guarded = [](const auto& clear) {
        try {
            clear();
        } catch (const std::out_of_range&) {
        }
    };
    switch (CurrentTarget()) {
    case TargetKind::Group:
        ClearCells(w.StrGrGrupyProm, P.AktRowGP, 3);
        guarded([&] { ClearTexts(P.PolePromGrupy[P.AktRowG][P.AktRowGP], 3); });
        break;
    case TargetKind::Combination:
        ClearCells(w.StrGrKombProm, P.AktRowKP, 2);
        guarded([&] { ClearTexts(P.PolePromKomb[P.AktRowP][P.AktRowKP], 2); });
        if (P.BolVyb_FS)
            guarded([&] { ClearTexts(P.PolePromKombFS[P.AktRowKP], 2); });
        break;
    case TargetKind::Summation:
        ClearCells(w.StrGrSumaProm, P.AktRowSP, 2);
        guarded([&] { ClearTexts(P.PolePromSuma[P.AktRowP][P.AktRowSP], 2); });
        if (P.BolVyb_FS)
            guarded([&] { ClearTexts(P.PolePromSumaFS[P.AktRowSP], 2); });
        break;
    case TargetKind::ReliabilityFunction:
        ClearCells(Form1 ? Form1->StrGrFunSpoProm : nullptr, P.AktRowFS, 2);
        guarded([&] { ClearTexts(P.PolePromFS[P.AktRowFS], 2); });
        break;
    case TargetKind::Variable:
        ClearCells(Form1 ? Form1->StrGrProm : nullptr, P.AktRowP, 2);
        guarded([&] { ClearTexts(P.PoleProm[P.AktRowP], 2); });
        break;
    }
}

// ---- Reading ------------------------------------------------------------------------------

void OpenSoubor()
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Open soubor "_s + P.FileName1);
    // Assumed good until Chyba1 or a missing target clears it; callers learn the outcome from this
    // flag.
    P.NeniChybaDat = true;
    // When the last part of the path contains ".dis", everything from its last dot is replaced:
    // "fy.dist" becomes "fy.dis". Names without it, such as "fy.txt", are opened as they are.
    if (P.FileName1.mid(NameStart(P.FileName1)).contains(u".dis"_s))
        PridejDIS(P.FileName1);

    const std::optional<Target> target = ResolveTarget();
    if (!target) {
        P.NeniChybaDat = false;
        return;
    }
    QFile file(LocalPath(P.FileName1));
    if (!FileChecks::OpenRegular(file)) {
        ShowError(FormatS(TextCis(11), {P.FileName1}));
        Chyba1();
        RestoreStartFolder();
        return;
    }
    DisFile f;
    if (!ReadWhole(file, f, target->kind)) {
        // The kind of histogram is known from its type line on, also for a file refused later.
        if (f.typeRead)
            P.TypHistDiscrete = !f.pure;
        Chyba1();
        return;
    }
    file.close();
    Store(*target, f);

    // A dependent histogram is left out because Store wrote no parameters to PolePara for it.
    if (target->kind == TargetKind::Variable && f.dimensions() == 1 && PocetTrid(P.PolePara[P.AktRowP]) > 1)
        OrezHist(P.PoleHist, P.PolePara, P.AktRowP);
    // Store may just have registered a dependent histogram; the control stays enabled while there
    // is none.
    if (Form1 && Form1->OptimVypAnal)
        Form1->OptimVypAnal->SetEnabled(P.Poc2D3D == 0);
}

void OtevHistClick()
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Otevři soubor a přiřaď jeho jméno do tabulky proměnné modelu"_s);
    const int r = P.AktRowP;
    if (r < 1 || r > MaxPromennych + 1 || P.PoleProm[r][1].isEmpty()) {
        if (Application)
            Application->Beep();
        DefMessageDlg(TextCis(4), TextCis(28), Dialogs::mtWarning, Dialogs::mbOK, mrOk);
        RestoreStartFolder();
        return;
    }
    TStringGrid* grid = Form1 ? Form1->StrGrProm : nullptr;
    // A row that already holds a dependent histogram is left as it is, since another read would
    // register one more dependence for it.
    const QString type = parts::Cell(grid, 2, r);
    if (type == u"Histogram2D"_s || type == u"Histogram3D"_s)
        return;

    if (Form1) {
        if (Form1->RadButPro)
            Form1->RadButPro->SetChecked(true);
        if (Form1->OtevHist)
            Form1->OtevHist->SetVisible(false);
    }
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(HistogramFileRequest(P.DataPathName));
    if (!answer.accepted || answer.fileName.isEmpty()) {
        RestoreStartFolder();
        return;
    }

    P.BylaZmenaProjektu = true;
    P.FileName1 = LocalPath(answer.fileName);
    // Has to be set before the next test: DovAdrHistogramu judges this path, and its true means
    // refused.
    P.HisPathName = QDir::cleanPath(QFileInfo(P.FileName1).absolutePath());
    if (DovAdrHistogramu())
        return;

    // Left on, this flag would send the read to the PoleHistFS row instead of row r.
    P.OpenFS2 = false;
    OpenSoubor();
    if (P.NeniChybaDat) {
        OrezHist(P.PoleHist, P.PolePara, r);
        // Name and folder go to separate columns: "Histograms/Loads/snow.dis" under the documents
        // tree gives "snow" in column 3 and "Histograms\Loads" in column 7.
        QString name = P.FileName1.mid(NameStart(P.FileName1));
        OdstranDIS(name);
        parts::SetCell(grid, 3, r, name);
        // The folder is kept relative to the documents tree, "\"-separated as in files.
        QString folder = P.HisPathName;
        if (folder.startsWith(P.DataPathNamePred))
            folder = folder.mid(P.DataPathNamePred.size());
        parts::SetCell(grid, 7, r, folder.replace(u'/', u'\\'));
        // The "1" for a pure histogram has to follow OpenSoubor, because Store empties field 9.
        if (ReaderState().dimensions == 1) {
            parts::SetCell(grid, 2, r, u"Histogram"_s);
            if (!P.TypHistDiscrete)
                P.PoleProm[r][9] = u"1"_s;
        }
        // The texts are copied back from the grid, so its cells have to be complete by now. Field
        // 9 lies outside the loop and keeps the mark set above.
        for (int c = 1; c <= 8; ++c)
            P.PoleProm[r][c] = parts::Cell(grid, c, r);
    } else if (!P.PoleProm[r][3].isEmpty()) {
        for (int k = 1; k <= 6; ++k)
            P.PolePara[r][k] = 0;
        for (int c = 2; c <= 8; ++c) {
            parts::SetCell(grid, c, r, QString());
            P.PoleProm[r][c].clear();
        }
    }

    // This runs after a refused read too, since Chyba1 has changed the row then as well.
    ModelDependents().VymazVeFS();
    P.VyslHist = false;
    RestoreStartFolder();
}

void NaplnGrupyHistogramy()
{
    ProjectData& P = Project();
    VymazStrGrGrupyProm();
    if (P.AktRowG < 1 || P.AktRowG > MaxGrup)
        return;
    // The stored count is trusted only within the group's rows.
    const double stored = P.PoleParaB1[P.AktRowG][7];
    // Compared as a double before the conversion, because NaN or a number too large for int has no
    // defined result. NaN and -1 give 0, 2.9999 gives 3, and anything from MaxGrup up gives
    // MaxGrup.
    const int n = !(stored > 0) ? 0 : stored >= MaxGrup ? MaxGrup : int(std::nearbyint(stored));
    P.CelRowGP = std::max(n, 0);
    if (n <= 0)
        return;
    TStringGrid* grid = SecondaryWindowGrids().StrGrGrupyProm;
    // The source windows rebuild silently while loading; the caller's mode comes back after,
    // or a later type change would never show its window.
    const bool silent = P.BolParaKombSuma;
    for (int j = 1; j <= n; ++j) {
        // OpenSoubor and Chyba1 find their row through this index, together with AktRowG.
        P.AktRowGP = j;
        const tRadekProm& texts = P.PolePromGrupy[P.AktRowG][j];
        for (int c = 1; c <= 8; ++c)
            parts::SetCell(grid, c, j, texts[c]);
        const QString type = texts[2];
        if (type == u"Histogram"_s) {
            // Puts together again what a row keeps apart, the folder relative to the documents
            // tree and the bare name: "Histograms\Loads" and "snow" end in
            // "Histograms\Loads\snow.dis" before LocalPath.
            P.FileName1 = LocalPath(P.DataPathNamePred + texts[7] + u'\\' + texts[3] + u".dis"_s);
            // The flag is up for this one call, so the read lands in the group's tables and later
            // reads do not. A refused file empties row j from column 3 on, and the loop goes on
            // with the next row.
            P.OpenGrupa = true;
            OpenSoubor();
            P.OpenGrupa = false;
        } else if (type == TextCis(116)) {
            P.BolParaKombSuma = true;
            // A text that is no plain integer leaves TypStr14 as it was, and the rebuild still
            // runs.
            const QString kind = P.PoleParRozGP[P.AktRowG][j][1];
            if (!kind.isEmpty())
                if (const auto value = ReadPlainInteger(kind))
                    P.TypStr14 = int(*value);
            GroupVariableRebuild().RebuildParametricVariable(j);
        } else if (type == TextCis(115)) {
            P.BolParaKombSuma = true;
            GroupVariableRebuild().RebuildRawDataVariable(j);
        }
    }
    P.BolParaKombSuma = silent;
}

namespace {

// The fallback when no rebuild is installed: parametric and raw-data rows then show their stored
// texts and nothing is recomputed.
class NoGroupVariableRebuild final : public IGroupVariableRebuild {
public:
    void RebuildParametricVariable(int) override {}
    void RebuildRawDataVariable(int) override {}
};

}  // namespace

IGroupVariableRebuild& GroupVariableRebuild()
{
    // Static because a reference to it is handed out and has to outlive the call.
    static NoGroupVariableRebuild none;
    return SeamOr<IGroupVariableRebuild>(none);
}

