/*
 * Turns the project's model, reliability and group formulas into Pascal source, shows and saves
 * it, starts the compiler on it and loads the built library. Prevod_Do_DLL regenerates the lines
 * and shows them, UlozVypProcDLL writes those lines and remembers the path that StartCompiler
 * later uses. Lines and path live in the window state, so the name editor, the drawing handler,
 * the saver and the checker share one copy. KontrolaDLL compares a saved file with those lines,
 * and BindModelLibrary loads the path that OpenDLLClick put into the project.
 */
#include "engine/ModelLibrary.h"
#include "platform/sys/SafeSave.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/WindowStates.h"
#include "core/forms/TForm5.h"
#include "engine/ModelTable.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cfenv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by the generator, which writes it into the case lines, and by KontrolaDLL, which finds
// formula lines by it. If the spelling changes, files saved earlier no longer contain a matching
// line and the check reports different counts.
const QString kFxMarker = u":  Fx := "_s;
// Must stay the exact text that KeypadToken inserts for angles in degrees, since FoldDegrees
// searches for it literally.
const QString kDegreeFactor = u"pi/180*"_s;
// Longest full path of a model library or its source.
constexpr int kMaxPath = MaxDelkaDLL;

// The source window's text and the file it was last saved to.
struct ModelLibrarySource {
    std::vector<SourceLine> lines;
    QString lastSaved;
};

// Returns a reference into the window state, so an assignment through it replaces the lines for
// the window, the saver and the checker at once.
std::vector<SourceLine>& SourceLines() { return WindowState<ModelLibrarySource>().lines; }

QString& LastSavedSource() { return WindowState<ModelLibrarySource>().lastSaved; }

QString ModelLibraryFolder()
{
    return QDir::fromNativeSeparators(Project().DLLPathName);
}

// Text before the first "." of the last path component.
QString StemBeforeFirstDot(const QString& fileName)
{
    // Native separators are converted first so that QFileInfo sees the last component.
    // "work/Proj.v2.x" gives "Proj", because the cut is at the first dot and not at the last; a
    // name without a dot is returned whole.
    const QString name = QFileInfo(QDir::fromNativeSeparators(fileName)).fileName();
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// The general-format text of a folded degree factor: at most 15 significant digits and
// a decimal point whatever the user's locale.
QString DegreeText(long double radians)
{
    TFormatSettings fs;
    fs.DecimalSeparator = u'.';
    return FloatToStrF(double(radians), ffGeneral, 15, 0, fs);
}

// sin(pi/180*30) and sin(pi/180*(30)) both become sin(0.523598775598299). A factor
// followed by something that is not a plain number stays as written: Pascal computes it
// the same way, and a bogus constant would compute another formula.
QString FoldDegrees(QString expr)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = expr.indexOf(kDegreeFactor, from);
        if (p < 0)
            return expr;
        // For "sin(pi/180*30)" the factor starts at 4, so after is 11, the closing bracket is at
        // 13 and the number text is "30". For "sin(pi/180*(30))" start moves to 12 to step over
        // the inner bracket.
        const qsizetype after = p + kDegreeFactor.size();
        const bool parenthesised = after < expr.size() && expr[after] == u'(';
        const qsizetype start = after + (parenthesised ? 1 : 0);
        qsizetype end = expr.indexOf(u')', start);
        // An expression that ends without a closing bracket takes the rest of the text as the
        // number.
        if (end < 0)
            end = expr.size();
        const QString numberText = expr.mid(start, end - start);
        double degrees = 0;
        if (!prevod_doub(numberText, degrees, u"Chyba převodu opravte data !\r\n\r\nString převodu : "_s + numberText)) {
            // Continuing behind the factor, not at it, keeps the loop moving; searching from the
            // same place would find the same factor without end.
            from = after;
            continue;
        }
        const long double radians = static_cast<long double>(degrees) * 0.0174532925199432955L;
        // The inner closing bracket is dropped together with its opening one. Without brackets
        // around the number, the bracket found belongs to the function call and has to stay.
        const qsizetype restFrom = (parenthesised && end < expr.size()) ? end + 1 : end;
        const QString head = expr.left(p) + DegreeText(radians);
        expr = head + expr.mid(restFrom);
        // The search resumes behind the inserted number, so an expression with several factors is
        // folded from left to right in one call.
        from = head.size();
    }
}

// Copies separators, maps every name through `slotOf` ("" drops it), keeps functions.
template <class SlotOf>
QString MapNames(const QString& expr, SlotOf slotOf)
{
    QString out;
    qsizetype i = 0;
    while (i < expr.size()) {
        const QChar c = expr[i];
        // A digit cannot start a name but may continue one: in "2*A1" the 2 is copied as it is,
        // while "A1" is taken as one name and handed to slotOf.
        if (!IsFormulaNameChar(c) || (c >= u'0' && c <= u'9')) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < expr.size() && IsFormulaNameChar(expr[end]))
            ++end;
        const QString name = expr.mid(i, end - i);
        out += IsFunctionName(name) ? name : slotOf(name);
        i = end;
    }
    return out;
}

QString Slot(int index) { return u"P["_s + QString::number(index) + u']'; }

void AddLine(std::vector<SourceLine>& lines, const QString& text, bool comment = false)
{
    lines.push_back({text, comment});
}

QStringList GroupFormulasFromGrid()
{
    // Column 2 holds the formula. Grid row g lands at list index g - 1, which is the numbering
    // GenerateModelLibrarySource expects.
    QStringList formulas;
    for (int g = 1; g <= Project().CelRowG; ++g)
        formulas << parts::Cell(MainParts().StrGrGrupy, 2, g);
    return formulas;
}

void ShowSourceInWindow()
{
    if (!Form5)
        return;
    // The window wears the main window's colours.
    const MainWindowParts w = MainParts();
    if (w.MainForm)
        Form5->SetColor(w.MainForm->Color());
    if (w.Nazev) {
        Form5->Edit1->SetColor(w.Nazev->Color());
        Form5->Edit1->SetFont(w.Nazev->Font());
    }
    // The list is rebuilt from scratch so that item i is source line i. The drawing handler in
    // WireForm5 uses the item index to look up the line's comment flag.
    TStrings* items = Form5->ListBoxDDL->Items();
    items->Clear();
    for (const SourceLine& line : SourceLines())
        items->Add(line.text);
}

void SetCompilerButtons(bool enabled)
{
    if (!Form5)
        return;
    Form5->BDelphi7->SetEnabled(enabled);
    Form5->ButonDelphi->SetEnabled(enabled);
}

QString LibraryNameOfSource()
{
    // Because one branch is a temporary, the conditional yields a temporary copy, and the const
    // reference keeps it alive to the end of the function. With no lines the result is an empty
    // name.
    const QString& first = SourceLines().empty() ? QString() : SourceLines().front().text;
    // "library " has 8 characters, so "library Proj;" leaves "Proj;" and the check below takes off
    // the semicolon.
    QString name = first.mid(8);  // after "library "
    if (name.endsWith(u';'))
        name.chop(1);
    return name;
}

// Base name of the source that belongs to a chosen library: "libProj.so" and "Proj.dll"
// both come from "Proj.dpr".
QString SourceStemOfLibrary(const QString& libraryFile)
{
    const QString name = QFileInfo(QDir::fromNativeSeparators(libraryFile)).fileName();
    QString stem = StemBeforeFirstDot(name);
    // The prefix goes only from ".so" names, so "library.dll" keeps its stem. The size test keeps
    // "lib.so" from ending up with an empty stem.
    if (stem.startsWith(u"lib"_s) && name.endsWith(u".so"_s) && stem.size() > 3)
        stem = stem.mid(3);
    return stem;
}

}  // namespace

QString TranslateExpression(const QString& expression)
{
    const ProjectData& p = Project();
    // Variables take slots P[0] to P[10] and models P[11] to P[41]. The limit of 11 keeps a
    // variable from running into the first model slot, and 31 bounds the model rows in the same
    // way.
    const int variables = std::min(p.CelRowP + p.RowFsP, 11);
    const int models = std::min(p.CelRowM + p.RowFsM, 31);
    // Folding runs before the mapping, on the formula as it was typed. With A in variable row 1
    // and B in model row 2, "A+B" becomes "P[0]+P[12]". Variables are searched first, so a name
    // found in both tables means the variable; a name found in neither is dropped.
    return MapNames(FoldDegrees(expression), [&](const QString& name) {
        for (int r = 1; r <= variables; ++r) {
            if (p.PoleProm[r][1] == name)
                return Slot(r - 1);
        }
        for (int m = 1; m <= models; ++m) {
            if (p.PoleModel[m][1] == name)
                return Slot(m + 10);
        }
        return QString();
    });
}

QString TranslateGroupFormula(int g, const QString& formula)
{
    const ProjectData& p = Project();
    const double stored = p.PoleParaB1[g][7];
    // The variable count is stored as a floating-point number, so it is rounded to the nearest
    // integer before use. A NaN or an infinity counts as zero variables, since converting it to
    // int is undefined.
    const int count = std::isfinite(stored) ? std::clamp(int(std::nearbyint(stored)), 0, MaxPromennych) : 0;
    // Slots are numbered within the group here: its second variable is P[1] whatever row that
    // variable has in the project table. Degree factors are not folded on this path.
    return MapNames(formula, [&](const QString& name) {
        for (int v = 1; v <= count; ++v) {
            if (p.PolePromGrupy[g][v][1] == name)
                return Slot(v - 1);
        }
        return QString();
    });
}

std::vector<SourceLine> GenerateModelLibrarySource(const QString& projectName, const QStringList& groupFormulas)
{
    const ProjectData& p = Project();
    std::vector<SourceLine> lines;
    // Without models there is no source at all, even if groups exist; the other functions have to
    // cope with an empty line list.
    if (p.CelRowM <= 0)
        return lines;
    // The question marks stand for a project without a file name. UlozVypProcDLL recognises this
    // exact text and then offers an empty file name.
    const QString name = projectName.isEmpty() ? u"?????"_s : StemBeforeFirstDot(projectName);
    AddLine(lines, u"library "_s + name + u';');
    AddLine(lines, u" "_s);
    AddLine(lines, u"uses  SysUtils,math,Classes;"_s);
    AddLine(lines, u" "_s);
    // This is the entry point the loaded library is called through: CisloModelu selects the case
    // line below and P carries the values that the P[...] slots refer to.
    AddLine(lines, u"function Fx ( CisloModelu : integer; P: array of double) : double;"_s);
    AddLine(lines, u"  "_s);
    AddLine(lines, u"  { - Logické funkce - }"_s, true);
    AddLine(lines, u"  function poz (x:double):integer; begin if (x>0) then poz := 1 else poz := 0 end;"_s);
    AddLine(lines, u"  function neg (x:double):integer; begin if (x<0) then neg := 1 else neg := 0 end;"_s);
    AddLine(lines, u"  function nul (x:double):integer; begin if (x=0) then nul := 1 else nul := 0 end;"_s);
    // Free Pascal's math unit has no coth, arccot and arccoth; they follow the evaluator.
    AddLine(lines, u"  function coth (x:double):double; begin coth := 1/tanh(x) end;"_s);
    AddLine(lines, u"  function arccot (x:double):double; begin if (x=0) then arccot := pi/2 else arccot := arctan(1/x) end;"_s);
    AddLine(lines, u"  function arccoth (x:double):double; begin arccoth := 0.5*ln((x+1)/(x-1)) end;"_s);
    AddLine(lines, u"  "_s);
    AddLine(lines, u"begin"_s);
    AddLine(lines, u"   case CisloModelu of"_s);
    AddLine(lines, u"  "_s);
    AddLine(lines, u"        { - Model - }"_s, true);
    // Number 3 with "P[0]*2" gives "    3:  Fx := P[0]*2;". The numbers are the values a caller
    // passes as CisloModelu, so their order is part of the contract with the built library.
    const auto caseLine = [](int number, const QString& translated) {
        return u"    "_s + QString::number(number) + kFxMarker + translated + u';';
    };
    const int models = std::min(p.CelRowM, MaxModelu);
    for (int m = 1; m <= models; ++m)
        AddLine(lines, caseLine(m, TranslateExpression(p.PoleModel[m][2])));
    // The reliability function is stored in the row right after the last model and gets the next
    // case number. The bound of 31 matches the highest model row that TranslateExpression looks
    // at.
    if (p.RowFsM > 0 && models + 1 <= 31) {
        AddLine(lines, u"  "_s);
        AddLine(lines, u"        { - Funkce spolehlivosti - }"_s, true);
        AddLine(lines, caseLine(models + 1, TranslateExpression(p.PoleModel[models + 1][2])));
    }
    const int groups = std::min(p.CelRowG, MaxGrup);
    if (groups > 0) {
        AddLine(lines, u"  "_s);
        AddLine(lines, u"        { - Grupy - }"_s, true);
        // Group numbers go on behind the models and the reliability row: with 3 models and RowFsM
        // = 1, group 1 is case 5. A formula missing from the list reads as an empty string through
        // value().
        for (int g = 1; g <= groups; ++g)
            AddLine(lines, caseLine(models + p.RowFsM + g, TranslateGroupFormula(g, groupFormulas.value(g - 1))));
    }
    for (const char16_t* tail : {u" ", u"   end", u"end;", u" ", u"exports Fx;", u" ", u"begin", u"end."})
        AddLine(lines, QString::fromUtf16(tail));
    return lines;
}

const std::vector<SourceLine>& ModelLibrarySource()
{
    return SourceLines();
}

void Prevod_Do_DLL()
{
    // With another Typ_DLL the lines are left alone, so the window shows what was generated
    // before.
    if (Project().Typ_DLL == 1) {
        const QString projectName = parts::Cell(MainParts().StringGrid3, 1, 0);
        SourceLines() = GenerateModelLibrarySource(projectName, GroupFormulasFromGrid());
        if (Form5)
            Form5->Edit1->SetText(projectName.isEmpty() ? u"?????"_s : StemBeforeFirstDot(projectName));
    }
    ShowSourceInWindow();
    if (Form5)
        Form5->Show();
}

void ModelLibrarySourceSaver::SaveSource()
{
    // Regenerating first makes the saved file match the project as it is now, not as it was when
    // the window was last shown.
    Prevod_Do_DLL();
    UlozVypProcDLL();
}

void PrevodClick()
{
    UlozJournal(Project().StrZaklOkno + u"Převod do DLL"_s);
    if (Test_Na_Prazdny_Radek())
        return;
    Prevod_Do_DLL();
    // The main window stays disabled while the source window is open; a successful save or closing
    // that window enables it again. Without a source window there would be no closing handler to
    // do so, hence the test.
    if (Form5)
        parts::SetEnabled(MainParts().MainForm, false);
}

void ModelLibraryNameChanged(const QString& name)
{
    if (SourceLines().empty())
        return;
    // The name is kept nowhere else: LibraryNameOfSource reads it back from this line, so the text
    // must keep the "library name;" form.
    SourceLines().front().text = u"library "_s + name + u';';
    if (Form5 && Form5->ListBoxDDL->Items()->Count() > 0)
        Form5->ListBoxDDL->Items()->SetStrings(0, SourceLines().front().text);
}

bool UlozVypProcDLL()
{
    ProjectData& p = Project();
    const QString name = LibraryNameOfSource();
    Dialogs::FileRequest request;
    request.save = true;
    // A placeholder name is not offered as a file name; the dialog starts empty instead.
    request.fileName = name == u"?????"_s ? QString() : name;
    request.initialDir = ModelLibraryFolder() + u'/';
    request.defaultExt = u"dpr"_s;
    request.filter = u"Distributions Files (*.dpr)|*.dpr|All files (*.*)|*.*"_s;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted)
        return false;

    const QString path = Dialogs::SavePath(answer, request);
    // The answer 6 is Yes. With anything else the function leaves before the file or the project
    // state is touched.
    if (QFileInfo::exists(path) &&
        DefMessageDlg(TextCis(1), FormatS(TextCis(87), {path}) + u"\r\n"_s, 3, Dialogs::mbYesNo, 6) != 6)
        return false;
    if (path.size() > kMaxPath) {
        CatalogueError(FormatS(TextCis(402), {QString::number(path.size()), QString::number(kMaxPath)}));
        return false;
    }
    p.HisPathName = QFileInfo(path).absolutePath();

    // Lines end in CR LF and are converted from Unicode by CodePage. KontrolaDLL reads the file
    // back with the matching conversion and strips the CR, so both sides have to change together.
    QByteArray bytes;
    for (const SourceLine& line : SourceLines())
        bytes += CodePage::FromUnicode(line.text) + "\r\n";
    // Written beside the old file and renamed over it only when complete.
    if (QString error; !SafeSave::WriteBytes(path, bytes, &error)) {
        QString text = TextCis(88) + path;
        if (const QString reason = SafeSave::ReasonOf(path, error); !reason.isEmpty())
            text += u"\r\n\r\n"_s + reason;
        CatalogueError(text);
        return false;
    }
    if (JournalOn()) {
        UlozJournal(u"UlozVypProcDLL do souboru "_s + path);
        Oddelovac1();
        for (const SourceLine& line : SourceLines())
            WriteJournalLine(u"     "_s + line.text);
        Oddelovac1();
    }
    // Reached only after a complete write: a failed save keeps the earlier path for the compiler
    // and leaves the model-change flag as it was.
    LastSavedSource() = path;
    p.BylaZmenaModelu = false;
    // This is where the compiler buttons become usable, since a source file now exists on disk.
    if (p.Typ_DLL == 1)
        SetCompilerButtons(true);
    parts::SetEnabled(MainParts().MainForm, true);
    return true;
}

void OpenDLLClick()
{
    ProjectData& p = Project();
    UlozJournal(p.StrZaklOkno + u"Open knihovny DLL"_s);
    if (Test_Na_Prazdny_Radek() || p.CelRowM <= 0)
        return;
    const MainWindowParts w = MainParts();
    parts::SetVisible(w.StrGrReOpen, false);
    parts::SetVisible(w.StrGrReOpenVysl, false);

    Dialogs::FileRequest request;
    request.fileName = parts::Cell(w.StringGrid3, 1, 2);
    request.initialDir = ModelLibraryFolder() + u'/';
    request.defaultExt = u"so"_s;
    request.filter = u"Distributions Files (*.so)|*.so|All files (*.*)|*.*"_s;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (answer.accepted) {
        QString path = QDir::fromNativeSeparators(answer.fileName);
        // A name typed without a folder is taken relative to the folder the dialog was opened in,
        // and cleanPath then resolves "." and ".." parts before the length is measured.
        if (QFileInfo(path).isRelative())
            path = QDir(request.initialDir).filePath(path);
        path = QDir::cleanPath(path);
        if (path.size() > kMaxPath) {
            CatalogueError(FormatS(TextCis(402), {QString::number(path.size()), QString::number(kMaxPath)}));
        } else {
            p.BylaZmenaProjektu = true;
            parts::SetCell(w.StringGrid3, 1, 2, QFileInfo(path).fileName());
            // The loader takes the path as it is: no padding after it.
            p.MyNazevDLL = path;
            // NazevDLL points at the string stored in the same project object. ModelLibraryPath
            // treats a null pointer as "no library chosen", so the path alone would not be enough.
            p.NazevDLL = &p.MyNazevDLL;
            parts::SetChecked(w.RBDLLAno1, true);
            parts::SetChecked(w.RBDLLNe1, false);
        }
    }
    // Written for a cancelled dialog and a refused path too, so this entry by itself does not
    // prove that the library was changed.
    UlozJournal(u"OpenDLL "_s + answer.fileName);
}

void ZrusDLL()
{
    const MainWindowParts w = MainParts();
    parts::SetCell(w.StringGrid3, 1, 2, QString());
    parts::SetChecked(w.RBDLLNe1, true);
    parts::SetChecked(w.RBDLLAno1, false);
    Project().VyslHist = false;
}

bool KontrolaDLL()
{
    ProjectData& p = Project();
    const MainWindowParts w = MainParts();
    const QString stem = SourceStemOfLibrary(parts::Cell(w.StringGrid3, 1, 2));
    const QString pathNoExt = ModelLibraryFolder() + u'/' + stem;
    const QString path = pathNoExt + u".dpr"_s;
    QFile file(path);
    // An empty stem is tested first, so no attempt is made to open a file called just ".dpr". A
    // missing source switches the library option off and returns false, which lets the RUN go on
    // without it.
    if (stem.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        CatalogueError(FormatS(TextCis(65), {path}));
        parts::SetChecked(w.RBDLLNe1, true);
        parts::SetChecked(w.RBDLLAno1, false);
        return false;
    }
    const QStringList fileLines = CodePage::ToUnicode(file.readAll()).split(u'\n');

    if (p.Typ_DLL == 1) {
        SourceLines() = GenerateModelLibrarySource(parts::Cell(w.StringGrid3, 1, 0), GroupFormulasFromGrid());
        ShowSourceInWindow();
    }
    // Just the formula lines are compared; the header, the helper functions and the library name
    // may differ without being noticed.
    QStringList fileFx, listFx;
    for (QString line : fileLines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.contains(kFxMarker))
            fileFx << line;
    }
    for (const SourceLine& line : SourceLines()) {
        if (line.text.contains(kFxMarker))
            listFx << line.text;
    }
    // With different counts the lines cannot be paired by position, so the check stops here and
    // returns true, without asking.
    if (fileFx.size() != listFx.size()) {
        CatalogueError(FormatS(TextCis(66), {pathNoExt, QString::number(fileFx.size())}) + u"\t\t : "_s + u"\t"_s +
                  QString::number(listFx.size()));
        return true;
    }
    p.TiskZpravy = true;
    for (qsizetype i = 0; i < fileFx.size(); ++i) {
        // Spaces are ignored, so "1:  Fx := P[0]" equals "1: Fx:=P[0]". The message below shows
        // the lines with their spaces.
        QString a = fileFx[i], b = listFx[i];
        a.remove(u' ');
        b.remove(u' ');
        if (a == b)
            continue;
        const int answer = DefMessageDlg(TextCis(4), FormatS(TextCis(67), {pathNoExt, fileFx[i], listFx[i]}), 0,
                                         Dialogs::mbYesNo, 6);
        // The first difference decides. Yes returns false and accepts the remaining lines unseen,
        // with TiskZpravy switched off; another answer returns true and stops the RUN.
        if (answer != 6)
            return true;
        p.TiskZpravy = false;
        return false;
    }
    return false;
}

QString CompilerProgram()
{
    return u"fpc"_s;
}

QStringList CompilerArguments(const QString& sourceFileName)
{
    return {u"-Mdelphi"_s, QFileInfo(sourceFileName).fileName()};
}

bool StartCompiler(bool first)
{
    UlozJournal(first ? u"Základní okno : vyvolán Delphi 7"_s : u"Základní okno : vyvolán Free Pascal"_s);
    if (Test_Na_Prazdny_Radek())
        return false;
    const QString folder = ModelLibraryFolder();
    QString source = LastSavedSource();
    if (source.isEmpty())
        source = folder + u'/' + LibraryNameOfSource() + u".dpr"_s;
    const bool started = Shell::StartDetached(CompilerProgram(), CompilerArguments(source), folder);
    // The parameter affects just the journal text and the button that goes grey; both buttons run
    // the same program. The button is disabled even when the start failed, and the next save with
    // Typ_DLL = 1 enables it again.
    if (Form5)
        (first ? Form5->BDelphi7 : Form5->ButonDelphi)->SetEnabled(false);
    if (!started) {
        CatalogueError(IsCzech() ? u"Překladač Free Pascal (fpc) není na tomto počítači nainstalován !"_s
                            : u"The Free Pascal compiler (fpc) is not installed on this computer!"_s);
    }
    return started;
}

QString ModelLibraryPath()
{
    const ProjectData& p = Project();
    return p.NazevDLL ? p.NazevDLL->trimmed() : QString();
}

DynLib::ModelLibrary BindModelLibrary()
{
    return BindModelLibrary(ModelLibraryPath());
}

DynLib::ModelLibrary BindModelLibrary(const QString& path)
{
    // A library's start-up code may change the floating-point environment; keep ours.
    std::fenv_t environment;
    std::fegetenv(&environment);
    DynLib::LoadError error = DynLib::LoadError::None;
    DynLib::ModelLibrary library = DynLib::LoadFx(path, error);
    std::fesetenv(&environment);
    // A library that is not loaded although no error was reported counts as a failed load too. The
    // object is returned after either message, so the caller has to test IsLoaded before using it.
    if (error == DynLib::LoadError::LibraryNotLoaded || (!library.IsLoaded() && error == DynLib::LoadError::None))
        CatalogueError(FormatS(TextCis(46), {path}));
    else if (error == DynLib::LoadError::ExportMissing)
        CatalogueError(TextCis(47));
    return library;
}

void SourceLanguageClick(int item)
{
    const MainWindowParts w = MainParts();
    if (item != 1) {
        DefMessageDlg(TextCis(2), TextCis(103), 2, Dialogs::mbOK, 1);
        // The ticks stay as they were.
        parts::SetChecked(w.C1, false);
        parts::SetChecked(w.Fortran1, false);
        parts::SetChecked(w.Delphi1, Project().Typ_DLL == 1);
        return;
    }
    Project().Typ_DLL = 1;
    parts::SetChecked(w.Delphi1, true);
    const QString name = w.Delphi1 ? w.Delphi1->Caption() : u"Delphi"_s;
    UlozJournal(u"Změna nastavení \""_s + name + u"\" na ANO"_s);
}

void KontrolaDLL1Click()
{
    TMenuItem* item = MainParts().KontrolaDLL1;
    if (!item)
        return;
    // The tick is flipped first and then read back, so the journal records the new state.
    item->SetChecked(!item->Checked());
    UlozJournal(u"Změna nastavení \""_s + item->Caption() + u"\" na "_s + (item->Checked() ? u"ANO"_s : u"NE"_s));
}

void WireForm5(TForm5& form)
{
    form.Edit1->SetText(u"???????"_s);
    form.BDelphi7->SetEnabled(false);
    form.ButonDelphi->SetEnabled(false);
    const auto nameEdited = [&form](TObject*) {
        UlozJournal(u"DLL             : Edit"_s);
        ModelLibraryNameChanged(form.Edit1->Text());
    };
    form.Edit1->OnExit = nameEdited;
    form.Edit1->OnEnter = nameEdited;
    form.BitBtn1->OnClick = [](TObject*) {
        UlozJournal(u"DLL             : Uložit"_s);
        UlozVypProcDLL();
    };
    form.Konec->OnClick = [&form](TObject*) {
        UlozJournal(u"DLL             : Storno"_s);
        SetCompilerButtons(false);
        form.Close();
    };
    form.BDelphi7->OnClick = [](TObject*) { StartCompiler(true); };
    form.ButonDelphi->OnClick = [](TObject*) { StartCompiler(false); };
    if (TIniFile* ini = Config())
        ReadFormPosition(*ini, 5, &form);
    // Closing also hands control back to the main window, which PrevodClick had disabled; without
    // this it would stay locked after the source window is left without saving.
    form.OnClose = [&form](TObject*, TCloseAction&) {
        UlozJournal(u"DLL             : Ukončení okna"_s);
        if (TIniFile* ini = Config())
            WriteFormPosition(*ini, 5, &form);
        parts::SetEnabled(MainParts().MainForm, true);
    };
    form.ListBoxDDL->SetStyle(lbOwnerDrawFixed);
    form.ListBoxDDL->OnDrawItem = [&form](TObject*, TControlCanvas* canvas, int index, TRect rect, TOwnerDrawState) {
        // The index is checked against the lines because the list box holds its own copy of the
        // texts and the two could differ in length.
        const bool comment = index >= 0 && std::size_t(index) < SourceLines().size() && SourceLines()[index].comment;
        canvas->FillRect(rect);
        // TColor keeps red in the lowest byte, so 0x0000FF is pure red and not blue.
        canvas->Font.Color = comment ? TColor(0x0000FF) : clBlack;
        canvas->TextOut(rect.Left + 2, rect.Top, form.ListBoxDDL->Items()->Strings(index));
    };
}
