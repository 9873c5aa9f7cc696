/*
 * Brings the program up and takes it down again. StartOrmeta creates the main window, runs its
 * creation sequence and then creates the other windows, which need the configuration and language
 * that sequence sets up. The sequence is ordered: folders, then configuration, then the grids,
 * commands and texts that depend on the settings read. On the way out ExitProgramClick asks for
 * confirmation and closes the main window, whose close handler runs the save questions, the
 * configuration write and the journal's end. Project() carries the change flags between the two
 * halves, and g_shutDown keeps the closing part from running twice.
 */
#include "core/Startup.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/FolderPaths.h"
#include "core/HistogramReader.h"
#include "core/JazykAnglicky.h"
#include "core/JazykCestina.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/LanguageSwitch.h"
#include "core/MainWindowParts.h"
#include "core/MainWindowState.h"
#include "core/ProjectData.h"
#include "core/ProjectFile.h"
#include "core/ResultsFile.h"
#include "core/TableMaintenance.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm31.h"
#include "platform/profile/IniFile.h"
#include "platform/profile/ProgramIni.h"
#include "platform/shell/Shell.h"
#include "platform/sys/Seam.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Set when the closing work begins, cleared at the end of the creation sequence and by
// ResetShutdown.
bool g_shutDown = false;

// Neither the file beside the program nor the user's can be written: the settings of this
// run are kept in memory only.
QString SettingsNotSavedText(const QStringList& files, bool czech)
{
    // value() gives an empty string when the list has no second entry, and the message then names
    // the folder in words.
    const QString user = files.value(1).isEmpty()
                             ? (czech ? u"konfigurační složka uživatele"_s : u"a configuration folder of the user"_s)
                             : QDir::toNativeSeparators(files.value(1));
    const QString text = czech ? u"Nastavení nelze uložit: do žádného z těchto souborů nelze zapisovat.\r\n%1\r\n%2\r\n"
                                 u"Nastavení změněná nyní platí jen do konce programu."_s
                               : u"The settings cannot be saved: neither of these files can be written.\r\n%1\r\n%2\r\n"
                                 u"Settings changed now last until the program ends."_s;
    // Both paths go in with one arg() call, so a "%2" inside the first path is not taken for a
    // placeholder.
    return text.arg(QDir::toNativeSeparators(files.value(0)), user);
}

// Any answer other than mrYes, such as closing the dialog, counts as no.
bool AskYes(const QString& text)
{
    return DefMessageDlg(TextCis(1), text, Dialogs::mtConfirmation, Dialogs::mbYesNo, mrYes) == mrYes;
}

// A control that the window lacks is skipped, so callers can pass members without testing them.
void SetVisible(TControl* c, bool visible)
{
    if (c)
        c->SetVisible(visible);
}

void SetEnabled(TControl* c, bool enabled)
{
    if (c)
        c->SetEnabled(enabled);
}

// Grid shape of the start-up: rows before columns, cell (0, 0) empty.
void ShapeGrid(TStringGrid* grid, int rows, int cols)
{
    if (!grid)
        return;
    grid->SetRowCount(rows);
    grid->SetColCount(cols);
    grid->SetCells(0, 0, QString());
}

// The editing buttons off and the reliability-function box reset, when the main window's
// own routine is not installed.
void ShowSplash()
{
    CreateSplashForm(Application);
    TForm31* S = Form31;
    if (!S)
        return;
    // The window is shown without waiting for it; the creation sequence goes on behind it.
    S->Show();
    if (S->Panel1)
        S->Panel1->SetVisible(true);
    for (TLabel* label : {S->Label1, S->Label2, S->Label6, S->Label7, S->Label9, S->Label10})
        Centr(label, 210, 360);
    if (S->Image1)
        S->Image1->SetLeft(376);
    // Painted at once, as the rest of the start-up runs before the message loop.
    S->Refresh();
    if (S->Timer1) {
        // The splash closes itself when its time is up.
        if (!S->Timer1->OnTimer) {
            // The timer is stopped before the form is released, so the handler runs once. A
            // handler that is already set is left in place.
            S->Timer1->OnTimer = [S](TObject*) {
                S->Timer1->SetEnabled(false);
                S->Release();
            };
        }
        S->Timer1->SetInterval(7000);
        S->Timer1->SetEnabled(true);
    }
}

}  // namespace

// Puts the main window's tables into their starting state, each shaped before its own routine
// empties it. The row counts include the header row: 11 rows hold 10 entries, 31 hold 30.
void LayOutGrids(TForm1* F)
{
    ProjectData& P = Project();
    ShapeGrid(F->StrGrProm, 11, 9);
    F->StrGrProm->SetCells(4, 0, u" Min"_s);
    F->StrGrProm->SetCells(5, 0, u" Max"_s);
    VymazStrGrProm();
    SetVisible(F->CBTypProm, false);
    if (F->MaxIntervalu) {
        F->MaxIntervalu->SetMaxValue(MaxTridy);
        F->MaxIntervalu->SetValue(MaxTridy);
    }
    // These buttons and the type box belong to a selected table row, and right after the start
    // there is none to act on.
    for (TControl* c : {F->OtevHist, F->GrafHist, F->GrafModelu, F->GrafGrupy})
        SetVisible(c, false);
    ShapeGrid(F->StrGrModel, 31, 3);
    VymazStrGrModel();
    ShapeGrid(F->StrGrGrupy, 11, 3);
    VymazStrGrGrupy();
    VymazStrGrReOpen();
    VymazStrGrReOpenVysl();
    SetVisible(F->StrGrReOpen, false);
    SetVisible(F->StrGrReOpenVysl, false);
    if (F->OdhadMinMax1)
        F->OdhadMinMax1->SetChecked(true);
    // Page 0 can be selected only when the control has a page at all.
    if (F->PageControl1 && F->PageControl1->PageCount() > 0)
        F->PageControl1->SetActivePageIndex(0);
    P.AktRowOpt = 0;
    P.VypOpt = false;
    ShapeGrid(F->StrGrFunSpoProm, 3, 9);
    F->StrGrFunSpoProm->SetCells(4, 0, u"  Min"_s);
    F->StrGrFunSpoProm->SetCells(5, 0, u"  Max"_s);
    VymazStrGrFunSpoProm();
    // The four controls differ in type, and the list needs one common pointer type, hence the
    // casts.
    for (TControl* c : {static_cast<TControl*>(F->GrafProFunSpo), static_cast<TControl*>(F->GrafFunSpo),
                        static_cast<TControl*>(F->OtevHistFunSpo), static_cast<TControl*>(F->CBTypPromFS)})
        SetVisible(c, false);
    ShapeGrid(F->StrGrFunSpo, 2, 3);
    VymazStrGrFunSpo();
}

namespace {

// Sets the default language first, then refills the windows that exist, then the messages and the
// toolkit's own texts. During start-up the later windows are not there yet and are skipped;
// StartOrmeta fills each one as it creates it.
void ApplyLanguage(bool czech)
{
    SetDefaultLanguageCzech(czech);
    for (int n = 1; n <= 34; ++n) {
        if (!FormByNumber(n))
            continue;
        if (czech)
            NaplnCestinu(n);
        else
            NaplnAnglictinu(n);
    }
    DodejDoMessage(czech);
    UseToolkitLanguage(czech);
}

// The long part of a hint goes to panel 1 of the status bar.
void ApplicationHint(TObject*)
{
    if (!Form1 || !Form1->StatusBar1 || !Application)
        return;
    TStatusBar* bar = Form1->StatusBar1;
    // Panel 1 is the second one, so panels are added until there are two; later hints find them in
    // place.
    while (bar->PanelCount() < 2)
        bar->AddPanel();
    bar->SetPanelText(1, Application->Hint());
}

// Button and menu item share one exit handler, which asks first. Closing the window directly goes
// to TForm1FormClose without that question.
void WireCommands(TForm1* F)
{
    F->OnClose = [](TObject*, TCloseAction&) { TForm1FormClose(); };
    const TNotifyEvent exit = [](TObject*) { ExitProgramClick(); };
    if (F->ExitProgram)
        F->ExitProgram->OnClick = exit;
    if (F->Konec1)
        F->Konec1->OnClick = exit;
    if (F->OtevHist)
        F->OtevHist->OnClick = [](TObject*) { OtevHistClick(); };
}

}  // namespace

// ---- Start-up ---------------------------------------------------------------------------

void TForm1FormCreate(const StartupOptions& options)
{
    // Without a main window nothing is set, not even the folders or the configuration.
    TForm1* F = Form1;
    if (!F)
        return;
    ProjectData& P = Project();

    // 1. Splash window, closed by its own timer.
    if (options.showSplash)
        ShowSplash();

    // 2. Journal not started; reader and change flags down.
    P.BolJournal = false;
    P.OpenGrupa = P.OpenKomb = P.OpenSuma = P.OpenFS1 = P.OpenFS2 = false;
    P.BolVyb_FS = false;

    // 3.-4. Folders.
    const QString documents = options.documentsFolder ? *options.documentsFolder : Shell::DocumentsFolder();
    // The start folder falls back to the current folder of the process, not to the program's
    // folder; the two may differ and are used for different things below.
    const QString start = options.startFolder ? *options.startFolder : QDir::currentPath();
    SetFolderPaths(start, documents);

    // 5.
    P.OpenGrupa = P.OpenKomb = P.OpenSuma = false;
    // A fresh run has nothing to save. These flags decide later which questions UkoncProgram asks.
    P.BylaZmenaVysledku = P.BylaZmenaProjektu = P.BylaZmenaModelu = false;
    if (F->Journal)
        F->Journal->SetChecked(false);

    // 6. Configuration.
    QStringList unwritable;
    // ProgramIniPath fills the list of unwritable files. When the options name a configuration
    // file it is not called, the list stays empty and no warning appears.
    const QString programFolder = options.programFolder ? *options.programFolder : Shell::ProgramFolder();
    OpenConfig(options.configFile ? *options.configFile
                                  : ProgramIniPath(QString(), CleanFolder(programFolder), unwritable));
    // Switched to memory before the settings are read, so nothing from here on tries to write the
    // file.
    if (!unwritable.isEmpty())
        Config()->KeepInMemory();
    // Must come before the warning below, which takes its language from the Cestina item, and
    // before the steps that look at other menu items.
    Napln();
    // Said once, in the language read; the settings then live for this run, without a
    // failed save at every window's close and at the end.
    if (!unwritable.isEmpty())
        DefMessageDlg(TextCis(4), SettingsNotSavedText(unwritable, F->Cestina && F->Cestina->Checked()),
                      Dialogs::mtWarning, Dialogs::mbOK, mrOk);

    // 7.
    F->SetShowHint(true);
    P.HodnotaPoruchy = 0;
    if (Application)
        Application->OnHint = ApplicationHint;
    P.Typ_DLL = 1;

    // 8. The main window's histogram series.
    CreateMainSeries(F);

    // 9.-10. Grids.
    LayOutGrids(F);
    P.RowFsM = 0;
    P.RowFsP = 0;
    P.VypOpt = false;
    P.BVypZonOpt = false;

    // 11. Editing and project commands.
    EnabledEdit();
    NastavIkony(false);
    // These three come after EnabledEdit and NastavIkony so that their enabled state is the one
    // that remains.
    SetEnabled(F->DelEditRow, true);
    SetEnabled(F->InsertModel, true);
    SetEnabled(F->VytvorFunSpo, true);

    // 12.
    if (F->StatusBar1 && F->PrikazRadek)
        F->StatusBar1->SetVisible(F->PrikazRadek->Checked());
    if (Application)
        Application->SetHintColor(TColor(0xFFFF80));

    // 13.
    P.CisVerze = Verze(Application ? Application->ExeName() : QString());

    // 14. The journal file stays in the start folder, whenever it is started.
    SetJournalFolder(CleanFolder(start));
    // The journal may be switched on by now; it is started only after its folder is set.
    if (JournalOn())
        ZahajJournal();

    // 15.
    ApplyLanguage(F->Cestina && F->Cestina->Checked());

    // 16. The help file stays beside the program whatever the start folder.
    if (Application)
        Application->SetHelpFile(CleanFolder(programFolder) + u"/ORMETA.hlp"_s);

    // 17.
    P.BolNormVyp = true;
    if (F->StatusBar1) {
        F->StatusBar1->SetFontName(u"Arial"_s);
        F->StatusBar1->SetFontSize(8);
    }

    // 18.
    Nastav2D3D();

    // The commands are connected at the end, so an early click cannot start the shut-down on a
    // half-built window.
    WireCommands(F);
    // Cleared here so that a main window created again in the same process can also be closed
    // properly.
    g_shutDown = false;
}

void StartOrmeta(const StartupOptions& options)
{
    Application->Initialize();
    Application->SetTitle(u"Ormeta  "_s);
    // A provisional name; the creation sequence replaces it with the full path beside the program.
    Application->SetHelpFile(u"ORMETA.HLP"_s);
    // An existing main window is kept and only taken through the sequence again.
    if (!Form1)
        Application->CreateForm(Form1);
    TForm1FormCreate(options);
    // Called for each window by its number. The texts go in first, then the stored position, which
    // is read only when a configuration is open, the window exists and FormPosition(n) allows it.
    CreateForms(Application, [](int n) {
        FillWindowInCurrentLanguage(n);
        TForm* form = FormByNumber(n);
        if (Config() && form && FormPosition(n))
            ReadFormPosition(*Config(), n, form);
    });
}

// ---- Shut-down --------------------------------------------------------------------------

void UkoncProgram()
{
    // Asks about unsaved work without offering a way to cancel: a refusal just skips that save.
    ProjectData& P = Project();
    const MainWindowParts& w = MainParts();
    parts::SetVisible(w.StrGrReOpen, false);
    parts::SetVisible(w.StrGrReOpenVysl, false);
    IModelLibrarySaver& library = ModelLibrarySaver();

    // The model library question depends on the project's: it comes only after the project was
    // changed and its saving accepted, and then only for a changed library that has a name and a
    // source able to save.
    if (P.BylaZmenaProjektu) {
        const QString project = parts::Cell(w.StringGrid3, 1, 0);
        if (AskYes(TextCis(89) + u"  ("_s + project + u')')) {
            UlozProjekt();
            const QString libraryName = parts::Cell(w.StringGrid3, 1, 2);
            if (P.BylaZmenaModelu && !libraryName.isEmpty() && library.CanSaveSource() &&
                AskYes(TextCis(90) + u"  ("_s + libraryName + u')'))
                library.SaveSource();
        }
    }

    // Both flags are needed: the results have changed and their saving is still pending. Clearing
    // BolUlozVysl whatever the answer keeps a second call from asking again.
    if (P.BylaZmenaVysledku && P.BolUlozVysl) {
        const QString results = parts::Cell(w.StringGrid3, 1, 1);
        if (AskYes(TextCis(91) + u"  ("_s + results + u')'))
            UlozVysledky();
        P.BolUlozVysl = false;
    }
}

void TForm1FormClose()
{
    if (g_shutDown)
        return;
    // Raised before the first dialog, so that another close request arriving while a question is
    // open returns at once.
    g_shutDown = true;
    ProjectData& P = Project();

    // The questions come before the configuration write, so whatever saving changes in the
    // settings is written too.
    UkoncProgram();
    Ulozit();

    // The journal is offered before its closing line is written.
    if (P.BolJournal && AskYes(TextCis(94)))
        Shell::OpenDocument(P.NameJournal);
    // Tested separately from the offer above: declining to open the journal must not prevent its
    // closing line. That line goes in before ZavriJournal closes the file.
    if (JournalOn()) {
        UlozJournal(P.StrZaklOkno + u"Uložit + Konec !!!!!!"_s);
        ZavriJournal();
    }

    // Last step, since everything above still needs the windows and the project data.
    if (Application)
        Application->Terminate();
}

void ExitProgramClick()
{
    ProjectData& P = Project();
    // Written before the checks, so the journal records the request even when the user then
    // decides to stay.
    UlozJournal(P.StrZaklOkno + u"Ukončeni Ormeta"_s);
    // A true result abandons the exit with no question asked.
    if (Test_Na_Prazdny_Radek())
        return;
    if (DefMessageDlg(TextCis(1), TextCis(92), Dialogs::mtConfirmation, Dialogs::mbYesNo, mrYes) != mrYes)
        return;
    // Close() leads to the OnClose handler, where the actual shut-down work is done; nothing is
    // saved here.
    if (Form1)
        Form1->Close();
}

// Lowers only the guard. The change flags in Project() stay as they are, so a repeated shut-down
// may ask its questions again.
void ResetShutdown() { g_shutDown = false; }
