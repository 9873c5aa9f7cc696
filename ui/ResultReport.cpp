/*
 * Formats the charted histogram as report lines, encodes them, and saves them for two commands,
 * one per window. Each command asks for a path first and ends if none comes back; otherwise
 * HeaderInput fills the shared fields, the command adds its class count, frequency scale and own
 * texts, and SaveReport formats, writes and journals the result. The formatter sees only its input
 * struct and the text catalogue, while the commands read the forms and the project globals.
 * InstallResultReport connects the buttons and menu items that start all this.
 */
#include "ui/HistogramWindowParts.h"
#include "ui/ResultReport.h"

#include "core/LocalPath.h"
#include "core/MainWindowParts.h"
#include "platform/sys/SafeSave.h"

#include "core/Catalogue.h"
#include "core/HistogramStats.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "ui/HistogramWindowState.h"
#include "ui/ResultAssessment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A file command ends in the start folder, except when the user declines to replace an
// existing file: then the folder stays where the dialog left it.
class StartFolderGuard {
public:
    // Runs at every return of a command, because each command declares its guard first. An empty
    // start folder leaves the current directory as it is.
    ~StartFolderGuard()
    {
        const QString start = Project().HisPathNameHelp;
        if (!stay && !start.isEmpty())
            QDir::setCurrent(LocalPath(start));
    }
    // AskReportFile sets this through its `refused` reference. A cancelled dialog leaves it false,
    // so cancelling still returns to the start folder.
    bool stay = false;
};

// Inner width of the table: one column of 6 and four of 14 characters plus the 4 bars between them
// make 66. Changing a column means changing this and the header texts too.
const QString Rule66 = QString(66, u'_');

// F comes from the caller because its meaning differs: the full sum at a discrete value, the sum
// at the class centre for an interval.
QString ClassRow(int i, double x, double p, double freq, double F)
{
    return u"|"_s + TCetnost(5, i) + u" | "_s + StrNaCarku(x) + u" | "_s + StrNaCarku(p)
           + u" | "_s + TCetnost(12, freq) + u" | "_s + StrNaCarku(F) + u" |"_s;
}

// A class boundary carries no probability or frequency of its own, so those two columns stay
// blank.
QString EdgeRow(double x, double F)
{
    return u"|      | "_s + StrNaCarku(x) + u" |              |              | "_s
           + StrNaCarku(F) + u" |"_s;
}

void AppendClassTable(const ResultReportInput& in, QStringList& out)
{
    const tPoleP& p = *in.p;
    // Keeps the index within the class buffer; a negative count writes no class rows.
    const int n = std::clamp(in.n, 0, MaxTridy);
    double F = 0;
    // Discrete values are single points without edges, so F in each row already includes that
    // value's whole probability.
    if (in.pureDiscrete) {
        for (int i = 1; i <= n; ++i) {
            F += p[i];
            out << ClassRow(i, in.c1 + (i - 1) * in.w, p[i], p[i] * in.sumaCetn, F);
        }
        return;
    }
    // The left edge of class 1 lies half a width before its centre, where the distribution starts
    // at 0.
    out << EdgeRow(in.c1 - in.w / 2, 0);
    for (int i = 1; i <= n; ++i) {
        // Half of the class's probability lies below its centre. With p = 0.2 and 0.3 the class
        // rows show F = 0.1 and 0.35, and the edge rows 0, 0.2 and 0.5. This must be computed
        // before F takes in the class.
        const double centreF = F + p[i] - p[i] / 2;
        F += p[i];
        out << ClassRow(i, in.c1 + (i - 1) * in.w, p[i], p[i] * in.sumaCetn, centreF);
        // Right edge of class i, shared with class i + 1, so it is written once. With c1 = 10 and
        // w = 2 the edges are 9, 11, 13.
        out << EdgeRow(in.c1 + (i - 0.5) * in.w, F);
    }
}

}  // namespace

QStringList ResultReportLines(const ResultReportInput& in)
{
    const bool cz = in.czech;
    QStringList out;
    out << TextCis(184, cz) << QString(52, u'_') << u" "_s;
    out << TextCis(185, cz) + in.projectName;
    out << TextCis(186, cz) + in.projectFile;
    if (in.withLibrary)
        out << TextCis(187, cz) + in.modelLibrary;
    out << u"Histogram    : "_s + in.longTitle;
    out << TextCis(188, cz) + in.dateTime;
    // `failureDetail` picks the layout here and again below the table; the header lines and the
    // class table are common to both.
    if (in.failureDetail) {
        out << u" "_s;
    } else {
        out << u" "_s << u" "_s;
        out << TextCis(312, cz) + TextCis(310, cz) << QString();
        // Padding to 33 characters aligns the values; a longer label is kept whole and pushes its
        // value to the right.
        for (const auto& [label, value] : in.statistics)
            out << label.leftJustified(33) + u"\t"_s + value;
        out << u" "_s;
    }
    out << u" "_s + Rule66;
    out << (cz ? u"|  INT |       X      |  Pravd.P(x)  |   Četnost    | Distr. F(x)  |"_s
               : u"|  INT |       X      |  Probab.P(x) |  Frequency   | Distr. F(x)  |"_s);
    out << u"|"_s + Rule66 + u"|"_s;
    // Without a buffer the report still has its header and rules, only no rows.
    if (in.p)
        AppendClassTable(in, out);
    out << u"|"_s + Rule66 + u"|"_s;
    // The detail table ends at the bracket class, so the report closes with the failure line and
    // returns before the total row.
    if (in.failureDetail) {
        out << u" "_s;
        out << QString(28, u' ') + in.failureLabel + u" : "_s + in.failureValue;
        return out;
    }
    // Added up from the buffer instead of assumed to be 1, with the same clamp as the table so
    // that it covers exactly the printed rows.
    double sum = 0;
    if (in.p)
        for (int i = 1; i <= std::clamp(in.n, 0, MaxTridy); ++i)
            sum += (*in.p)[i];
    // The frequency column shows the scale itself, not the sum of the rows above.
    out << u"|    "_s + TextCis(195, cz) + u"    | "_s + StrNaCarku(sum) + u" | "_s
               + TCetnost(12, in.sumaCetn) + u" |              |"_s;
    out << u"|"_s + Rule66 + u"|"_s;
    return out;
}

QByteArray ResultReportBytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += CodePage::FromUnicode(line) + "\r\n";
    return out;
}

QString LongTitle() { return NadpisA(); }

void ToggleReportFileType(TMenuItem* text, TMenuItem* word)
{
    if (!text || !word)
        return;
    // Inverting both swaps the tick when exactly one item was checked.
    text->SetChecked(!text->Checked());
    word->SetChecked(!word->Checked());
    // If both started equal they are still equal after the inversion. From two unticked items both
    // become ticked, then this unticks `word`.
    if (text->Checked() == word->Checked())  // keep exactly one
        word->SetChecked(!text->Checked());
}

namespace {


// Header inputs shared by both reports.
ResultReportInput HeaderInput()
{
    ProjectData& P = Project();
    ResultReportInput in;
    in.czech = IsCzech();
    // Without the main window the names stay empty and the library line is left out.
    if (Form1) {
        in.projectName = Form1->Nazev ? Form1->Nazev->Text() : QString();
        in.projectFile = parts::Cell(Form1->StringGrid3, 1, 0);
        in.withLibrary = Form1->RBDLLAno1 && Form1->RBDLLAno1->Checked();
        in.modelLibrary = parts::Cell(Form1->StringGrid3, 1, 2);
    }
    in.longTitle = LongTitle();
    const double now = Now();
    in.dateTime = DateToStr(now) + u" / "_s + TimeToStr(now);
    // Points at the global chart buffer, not a copy, so the lines must be built before that buffer
    // is refilled. The caller still has to set `n` and `sumaCetn`.
    in.p = &P.PoleGraf;
    in.c1 = P.PoleParaGraf[2];
    in.w = P.PoleParaGraf[5];
    in.pureDiscrete = histwin::PureTicked();
    return in;
}

// The save dialog and the overwrite question; the chosen path, or empty when the user
// ends the command.
QString AskReportFile(bool textType, const QString& proposed, const QString& questionCaption,
                      bool& refused)
{
    ProjectData& P = Project();
    Dialogs::FileRequest req;
    req.save = true;
    req.defaultExt = textType ? u"txt"_s : u"doc"_s;
    req.filter = textType ? u"Distributions Files (*.txt)|*.txt|All files (*.*)|*.*"_s
                          : u"Distributions Files (*.doc)|*.doc|All files (*.*)|*.*"_s;
    req.filterIndex = 1;
    req.fileName = proposed;
    req.initialDir = LocalPath(P.GrafTiskPathName);
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(req);
    if (!answer.accepted)
        return QString();
    const QString path = Dialogs::SavePath(answer, req);
    if (QFileInfo::exists(path)) {
        QString text = TextCis(87);
        text.replace(u"%s"_s, QFileInfo(path).absoluteFilePath());
        // Only the answer 7 counts as declining. The path is then empty just as after a cancel,
        // and `refused` is what tells the two apart.
        if (DefMessageDlg(questionCaption, text, 3, Dialogs::mbYesNo, 6) == 7) {
            refused = true;
            return QString();
        }
    }
    return path;
}

// Replaces the file only after the whole report is written.
bool WriteReport(const QString& path, const QByteArray& bytes, QString* reason)
{
    // `reason` is written only on failure and must not be null.
    QString error;
    if (SafeSave::WriteBytes(path, bytes, &error))
        return true;
    *reason = SafeSave::ReasonOf(path, error);
    return false;
}

// Called only after a successful write, so the journal copy matches a file that was saved.
void JournalReport(const QString& journalLine, const QString& path, const QStringList& lines)
{
    if (!JournalOn())
        return;
    UlozJournal(journalLine);
    Oddelovac1();
    WriteJournalLine(u"     "_s + path);
    Oddelovac1();
    for (const QString& line : lines)
        WriteJournalLine(u"     "_s + line);
    Oddelovac();
}

bool SaveReport(ResultReportInput in, const QString& path, const QString& journalLine)
{
    ProjectData& P = Project();
    // Both globals are set before the write and keep the new name and folder even if it fails; the
    // error message uses FileName1.
    P.FileName1 = QFileInfo(path).fileName();
    P.HisPathName = QFileInfo(path).absolutePath();
    const QStringList lines = ResultReportLines(in);
    QString reason;
    if (!WriteReport(path, ResultReportBytes(lines), &reason)) {
        DefMessageDlg(TextCis(3), WithReason(TextCisAndName(88, P.FileName1), reason), 1, Dialogs::mbOK, 1);
        return false;
    }
    JournalReport(journalLine, QFileInfo(path).absoluteFilePath(), lines);
    return true;
}

// A missing menu item counts as text, which makes .txt the default type.
bool TextTypeChecked(TMenuItem* text) { return !text || text->Checked(); }

}  // namespace

bool UlozVyslClick()
{
    StartFolderGuard back;
    ProjectData& P = Project();
    const QString path = AskReportFile(TextTypeChecked(Form2 ? Form2->SouborText : nullptr),
                                       NadpisB(), TextCis(1), back.stay);
    if (path.isEmpty())
        return false;
    ResultReportInput in = HeaderInput();
    P.TypHistDiscrete = !in.pureDiscrete;
    in.n = PocetTrid(P.PoleParaGraf);
    // The statistics work on this copy, while `in.p` still points at PoleGraf for the table.
    P.PoleA2 = P.PoleGraf;
    // The grid's sum of frequencies replaces the global one only if it reads as a number;
    // otherwise the earlier value scales the table.
    if (Form2 && Form2->StringGrid1)
        if (auto v = ReadPlainNumber(Form2->StringGrid1->Cells(1, 4)))
            P.SumaCetn = *v;
    in.sumaCetn = P.SumaCetn;
    NaplnTabExcel(P.PoleA2, in.n, P.PoleParaGraf[2], P.PoleParaGraf[3]);
    // Column 1 holds the label and column 2 the value, as left by the NaplnTabExcel call above.
    for (int i = 1; i <= 14; ++i)
        in.statistics.emplace_back(P.PoleExcel[i][1], P.PoleExcel[i][2]);
    return SaveReport(in, path, u"Graf Histogramu : Uložení výsledků do souboru "_s);
}

bool UlozVyslDetailClick()
{
    StartFolderGuard back;
    ProjectData& P = Project();
    // Journalled before the dialog opens, so the entry stays even when the user cancels.
    UlozJournal(u"Detail poruchy  : Uložení výsledků ( doc nebo txt soubor )"_s);
    const QString path = AskReportFile(TextTypeChecked(Form20 ? Form20->SouborText : nullptr),
                                       TextCis(303), TextCis(1), back.stay);
    if (path.isEmpty())
        return false;
    ResultReportInput in = HeaderInput();
    P.TypHistDiscrete = !in.pureDiscrete;
    in.failureDetail = true;
    in.withStatistics = false;
    // The bracket class is kept as a double; rounded, it limits the table to classes 1 up to the
    // one where the last assessment found the limit.
    in.n = int(std::lround(LastAssessment().pn0));
    in.sumaCetn = P.SumaCetn;
    if (Form20) {
        in.failureLabel = Form20->Label5 ? Form20->Label5->Caption() : QString();
        in.failureValue = Form20->Label7 ? Form20->Label7->Caption() : QString();
    }
    return SaveReport(in, path, u"Detail poruchy  : Uložení výsledků do souboru "_s);
}

namespace {

// The file-type menu of a results button: text ticked, the two items exclusive.
void wireReportFileType(TMenuItem* t, TMenuItem* w)
{
    // The pair is wired together or not at all, since toggling needs both items.
    if (!t || !w)
        return;
    t->SetChecked(true);
    w->SetChecked(false);
    t->OnClick = [t, w](TObject*) { ToggleReportFileType(t, w); };
    w->OnClick = [t, w](TObject*) { ToggleReportFileType(t, w); };
}

}  // namespace

void InstallResultReport()
{
    if (TForm2* f = Form2) {
        // A handler already on this button is kept, whereas the detail window's button below is
        // always assigned.
        if (f->UlozVysl && !f->UlozVysl->OnClick)
            f->UlozVysl->OnClick = [](TObject*) { UlozVyslClick(); };
        wireReportFileType(f->SouborText, f->SouborWord);
    }
    if (TForm20* f = Form20) {
        if (f->UlozVysl)
            f->UlozVysl->OnClick = [](TObject*) { UlozVyslDetailClick(); };
        wireReportFileType(f->SouborText, f->SouborWord);
    }
}
