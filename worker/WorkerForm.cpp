/*
 * Builds the worker's window, shows it in Czech or English, and turns clicks on its buttons and
 * menu items into calls on the PartWorker it owns. The calculation reports back through
 * showDescription and showProgress, reached by the window pointer that the constructor hands to
 * the worker. How far the part has come is kept in the enabled state of the calculate and save
 * buttons, which the exit command reads. The check mark on the Czech menu item decides the
 * language, so it must be set before NastavJazykDV runs. Settings are read at start-up and written
 * back when the window closes.
 */
#include "worker/WorkerForm.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/forms/MakeControl.h"
#include "engine/DividedRunFile.h"
#include "engine/RunSeams.h"
#include "platform/profile/IniFile.h"
#include "platform/profile/ProgramIni.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Peer.h"
#include "platform/ui/StdControls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace ormetadv {

namespace {

// Section names are matched by their text in the configuration file, so changing a blank or a dash
// here would lose the settings already stored. Both sections are common to all parts; only left
// and top go into sections of their own for each part.
const QString kPosition = QStringLiteral("--  Position --");
const QString kSettings = QStringLiteral("--  Nastaveni --");

// One text in both languages. The pointers are not owned and must point to zero-terminated
// strings, as literals are, because Pick passes no length.
struct Captions {
    const char16_t* czech;
    const char16_t* english;
};
QString Pick(const Captions& c, bool czech) { return QString::fromUtf16(czech ? c.czech : c.english); }

// The window whose status bar shows the long part of the hovered control's hint.
TFormDV* g_hintWindow = nullptr;

// Installed as the application's hint handler. The window test matters because the handler stays
// installed after the window is destroyed; with g_hintWindow null it does nothing.
void ApplicationHint(TObject*)
{
    if (g_hintWindow && Application)
        g_hintWindow->StatusBar1->SetPanelText(1, Application->Hint());
}

}  // namespace

// ProgramIniPath picks the file and reports through the problem text whether it can be written. An
// empty problem leaves the unwritable list empty, and that emptiness is what later lets writeIni
// save.
WorkerIni WorkerIniFile(const QString& programFile)
{
    const QFileInfo program(programFile);
    QString problem;
    WorkerIni ini;
    ini.file = ProgramIniPath(program.fileName(), program.absolutePath(), &problem);
    if (!problem.isEmpty()) {
        // Both places are listed under the name of the file actually chosen, so the message shows
        // the same file name in two folders.
        const QString name = QFileInfo(ini.file).fileName();
        ini.unwritable = {QDir(program.absolutePath()).filePath(name),
                          QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(name)};
    }
    return ini;
}

// The order matters: the controls must exist before any text is set, and the worker before
// readIni, which needs the part number. NastavJazykDV then uses the check marks readIni set and
// the version text.
TFormDV::TFormDV(const QStringList& args, const QString& iniFile, TComponent* AOwner, const QStringList& unwritableIni)
    : TForm(AOwner), iniFile_(iniFile), unwritableIni_(unwritableIni)
{
    SetName(QStringLiteral("Form1"));
    buildControls();
    // The design texts, Czech, until a language is applied.
    fillTexts(true);
    // A caption without a part number, which stays only when start-up stops below; otherwise
    // NastavJazykDV replaces it.
    SetCaption(QStringLiteral("  O r m e t a D V  -  část "));

    WorkerParams params;
    const ArgsResult parsed = ParseArguments(args, params);
    // The worker is created even for bad arguments, since closing the window calls writeIni, which
    // reads the part number from it.
    worker_ = std::make_unique<PartWorker>(params);
    // The calculation's progress, estimate and clock show in this window.
    worker_->runWindows().window = this;
    // ArgsResult::None is not among the stopping results: without arguments the window opens as
    // part 0. After a stop both calculation entries, VypocetClick and RunAutomatic, return at
    // once.
    if (parsed == ArgsResult::WrongCount || parsed == ArgsResult::NotANumber || parsed == ArgsResult::BadPart) {
        startupStopped_ = true;
        return;
    }
    // value() gives an empty string for an argument that is not there, so fewer than four
    // arguments need no check.
    StringGrid1->SetCells(1, 0, QStringLiteral("OrmetDV.exe  ") + args.value(0) + QStringLiteral("  ") + args.value(1) +
                                    QStringLiteral("  ") + args.value(2) + QStringLiteral("  ") + args.value(3));
    StringGrid1->SetCells(1, 3, worker_->dFileName());
    version_ = Verze(QCoreApplication::applicationFilePath());
    readIni();
    NastavJazykDV();
    // Comes after NastavJazykDV because the message is worded by WorkerCzech(), which that call
    // has just set from the configuration.
    if (!unwritableIni_.isEmpty())
        sayIniUnwritable();
    StringGrid1->SetCells(1, 1, params.runName + QStringLiteral(".run") + QString::number(params.part));
    StringGrid1->SetCells(1, 2, QString());
    StringGrid1->SetCells(1, 4, QString());
    g_hintWindow = this;
    if (Application)
        Application->OnHint = ApplicationHint;
}

// Clears the pointer only if it is still this window's, so that destroying one window does not cut
// off the hints of another created later.
TFormDV::~TFormDV()
{
    if (g_hintWindow == this)
        g_hintWindow = nullptr;
}

// Shares panel 0 with the clock, so the text stands only until the next tick of Timer1 writes the
// time over it.
void TFormDV::showStatus(const QString& text) { StatusBar1->SetPanelText(0, text); }

// Here the language goes the other way: the worker's current language sets the check marks, and
// NastavJazykDV then redraws the texts from them. The grid cells are written after it, because
// fillTexts resets the headings in column 0, the one in row 2 included.
void TFormDV::showDescription()
{
    Cestina->SetChecked(WorkerCzech());
    Anglictina->SetChecked(!WorkerCzech());
    NastavJazykDV();
    showSteps();
    Panel3->SetCaption(worker_->modelText());
    StringGrid1->SetCells(0, 2, TextCisDV(23));
    StringGrid1->SetCells(1, 1, worker_->params().runName + QStringLiteral(".run") +
                                    QString::number(worker_->params().part));
    StringGrid1->SetCells(1, 2, QFileInfo(worker_->libraryPath()).fileName());
}

void TFormDV::showProgress(const ProgressView& v)
{
    if (!v.header.isEmpty())
        Panel3->SetCaption(v.header);
    // Column 2 of the time grid holds headings that fillTexts wrote in the worker's language, so
    // it is left out of the copy.
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r <= 2; ++r)
            if (c != 2)
                StringGrid2->SetCells(c, r, v.time[c][r]);
    // The estimate's heading in the worker's language; marked as a guess in a zonal run.
    const QString guess = TextCis(134);
    // Every string ends with an empty one, so without the isEmpty test a missing text 134 would
    // mark each run as zonal.
    const bool zonal = !guess.isEmpty() && v.time[2][0].endsWith(guess);
    StringGrid2->SetCells(2, 0, TextCisDV(21) + (zonal ? TextCisDV(22) : QString()));
    for (int r = 0; r <= 2; ++r)
        StringGrid3->SetCells(1, r, v.steps[1][r]);
    // Only a text longer than any before it in its cell may need a smaller font: measuring
    // every cell at every step would slow the calculation down.
    bool longer = false;
    // Slots run through the value columns of both grids: 3 columns by 3 rows of the time grid take
    // 0 to 8, the 3 rows of the step grid 9 to 11. Time cell (2,1) is slot 4, for example. A
    // change of either grid's shape needs a matching size of longestProgress_.
    int slot = 0;
    for (const TStringGrid* grid : {StringGrid2, StringGrid3})
        for (int c = 1; c < grid->ColCount(); ++c)
            for (int r = 0; r < grid->RowCount(); ++r, ++slot)
                if (slot < int(longestProgress_.size()) && grid->Cells(c, r).size() > longestProgress_[size_t(slot)]) {
                    longestProgress_[size_t(slot)] = grid->Cells(c, r).size();
                    longer = true;
                }
    if (longer)
        fitGridFont();
    // The counts are 64-bit and the bar takes int, so they are clamped before the cast:
    // 3,000,000,000 becomes 2,147,483,647. A maximum of 0 becomes 1, which keeps the bar's range
    // from being empty.
    Gauge1->SetMax(int(std::clamp<long long>(v.gaugeMax, 1, 2147483647LL)));
    Gauge1->SetPosition(int(std::clamp<long long>(v.gaugePosition, 0, 2147483647LL)));
}

void TFormDV::buildControls()
{
    SetBounds(0, 70, 370, 455);
    // Wider up to 500, never narrower than 370; the height is fixed.
    SetConstraints({370, 455, 500, 455});
    SetBorderIcons(biSystemMenu | biMaximize);
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 370, 25);
    Panel1->SetAlign(alTop);  // the tool bar spans the window however wide it is
    Vypocet = MakeControl<TSpeedButton>(this, Panel1, "Vypocet", 5, 0, 25, 25);
    UlozVysl = MakeControl<TSpeedButton>(this, Panel1, "UlozVysl", 30, 0, 25, 25);
    Defaul = MakeControl<TSpeedButton>(this, Panel1, "Defaul", 70, 0, 25, 25);
    ExitProgram = MakeControl<TSpeedButton>(this, Panel1, "ExitProgram", 95, 0, 25, 25);
    // There is nothing to save before a finished calculation. The button and its menu item Ulozit1
    // are always switched together; ExitProgramClick looks at the button only.
    UlozVysl->SetEnabled(false);
    GroupBox5 = MakeControl<TGroupBox>(this, this, "GroupBox5", 2, 28, 360, 110);
    GroupBox5->SetCaption(QStringLiteral(" Data "));
    StringGrid1 = MakeControl<TStringGrid>(this, GroupBox5, "StringGrid1", 6, 16, 348, 90);
    SetGridShape(StringGrid1, 2, 5, 1, 0);
    StringGrid1->SetColWidths(0, 100);
    StringGrid1->SetColWidths(1, 233);
    StringGrid1->SetDefaultRowHeight(16);  // the five rows without scrolling
    Panel3 = MakeControl<TPanel>(this, this, "Panel3", 2, 140, 360, 20);
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 2, 162, 360, 80);
    StringGrid2 = MakeControl<TStringGrid>(this, GroupBox1, "StringGrid2", 6, 16, 348, 60);
    SetGridShape(StringGrid2, 4, 3, 0, 0);
    StringGrid2->SetDefaultRowHeight(17);  // the three rows without scrolling
    // The widths add up to 336 of the grid's 348 pixels. fitGridFont fits the texts to these
    // widths, so a narrower column can shrink the font of all three grids.
    const int timeWidths[] = {111, 52, 115, 58};
    for (int c = 0; c < 4; ++c)
        StringGrid2->SetColWidths(c, timeWidths[c]);
    GroupBox2 = MakeControl<TGroupBox>(this, this, "GroupBox2", 2, 244, 360, 80);
    StringGrid3 = MakeControl<TStringGrid>(this, GroupBox2, "StringGrid3", 6, 16, 260, 60);
    SetGridShape(StringGrid3, 2, 3, 0, 0);
    StringGrid3->SetDefaultRowHeight(17);
    StringGrid3->SetColWidths(0, 136);
    StringGrid3->SetColWidths(1, 117);
    GroupBox3 = MakeControl<TGroupBox>(this, this, "GroupBox3", 270, 244, 92, 80);
    GroupBox3->SetCaption(QStringLiteral(" DLL "));
    BPrerus = MakeControl<TButton>(this, GroupBox3, "BPrerus", 6, 30, 80, 25);
    Label8 = MakeControl<TLabel>(this, this, "Label8", 6, 328, 350, 13);
    Label21 = MakeControl<TLabel>(this, this, "Label21", 6, 344, 200, 13);
    Label21->SetFontStyle(fsBold);
    Label21->SetFontColor(clRed);
    Label21->SetVisible(false);
    Gauge1 = MakeControl<TProgressBar>(this, this, "Gauge1", 2, 362, 360, 16);
    Gauge1->SetColor(clLime);
    // Two lines: the longer hints are wider than the window.
    StatusBar1 = MakeControl<TStatusBar>(this, this, "StatusBar1", 0, 403, 370, 32);
    // Panel 0 takes the clock and the showStatus texts, panel 1 the long hints set by
    // ApplicationHint.
    StatusBar1->AddPanel(QString(), 60);
    StatusBar1->AddPanel(QString(), 1500);
    Timer1 = MakeTimer(this, "Timer1");
    Timer1->SetInterval(1000);
    // The clock runs from the start, as the main window's does.
    Timer1->SetEnabled(true);
    Timer1->OnTimer = [this](TObject*) { StatusBar1->SetPanelText(0, TimeToStr(Now())); };

    MainMenu1 = MakeMenu<TMainMenu>(this, "MainMenu1");
    N1 = MakeMenuItem(this, MainMenu1->Items(), "N1");
    Spustit1 = MakeMenuItem(this, N1, "Spustit1");
    Ulozit1 = MakeMenuItem(this, N1, "Ulozit1");
    Konec1 = MakeMenuItem(this, N1, "Konec1");
    N2 = MakeMenuItem(this, MainMenu1->Items(), "N2");
    Jazyk1 = MakeMenuItem(this, N2, "Jazyk1");
    Cestina = MakeMenuItem(this, Jazyk1, "Cestina");
    Anglictina = MakeMenuItem(this, Jazyk1, "Anglictina");
    Pedvolen1 = MakeMenuItem(this, N2, "Pedvolen1");
    Ulozit1->SetEnabled(false);
    SetMenu(MainMenu1);

    // Each tool button and its menu item call the same method, so a rule added to the method holds
    // for both.
    Vypocet->OnClick = [this](TObject*) { VypocetClick(); };
    Spustit1->OnClick = [this](TObject*) { VypocetClick(); };
    UlozVysl->OnClick = [this](TObject*) { UlozVyslClick(); };
    Ulozit1->OnClick = [this](TObject*) { UlozVyslClick(); };
    Defaul->OnClick = [this](TObject*) { DefaulClick(); };
    Pedvolen1->OnClick = [this](TObject*) { DefaulClick(); };
    ExitProgram->OnClick = [this](TObject*) { ExitProgramClick(); };
    Konec1->OnClick = [this](TObject*) { ExitProgramClick(); };
    Cestina->OnClick = [this](TObject*) { CestinaClick(); };
    Anglictina->OnClick = [this](TObject*) { AnglictinaClick(); };
    // The button only raises the shared break flag. A part broken off this way counts as not
    // completed, so VypocetClick leaves saving disabled.
    BPrerus->OnClick = [](TObject*) { Project().Preruseni = true; };
    OnClose = [this](TObject*, TCloseAction&) { onClose(); };
}

// Takes the language from the Czech check mark alone; the English one is not consulted. It passes
// the choice to the worker's texts before the window's own are filled. For part 3 the English
// caption ends in "( part 3 )".
void TFormDV::NastavJazykDV()
{
    const bool cz = Cestina->Checked();
    SetWorkerCzech(cz);
    fillTexts(cz);
    SetCaption(Pick({u"  O r m e t a D V  -  verze  ", u"  O r m e t a D V  -  version  "}, cz) + version_ +
               Pick({u"   ( část ", u"   ( part "}, cz) + QString::number(worker_->params().part) + QStringLiteral(" )"));
}

void TFormDV::fillTexts(bool cz)
{
    const std::pair<TMenuItem*, Captions> menu[] = {
        {N1, {u"&Výpočet", u"&Calculation"}}, {Spustit1, {u"&Spustit", u"&Run"}},
        {Ulozit1, {u"&Uložit", u"&Save"}},    {Konec1, {u"&Konec", u"&Exit"}},
        {N2, {u"&Nastavení", u"&Set Up"}},    {Jazyk1, {u"&Jazyk", u"&Language"}},
        {Cestina, {u"&Čeština", u"&Czech"}},  {Anglictina, {u"&Angličtina", u"&English"}},
        {Pedvolen1, {u"Předvolené hodnoty", u"Default values of window"}},
    };
    for (const auto& [item, text] : menu)
        item->SetCaption(Pick(text, cz));
    const Captions rows[] = {{u"Program+parametry", u"Program+parameters"},
                             {u"Datový soubor", u"Data file"},
                             {u"Jméno DLL", u"DLL name"},
                             {u"výsledků", u"results"},
                             {u"Výp.kroků : ", u"Comp.steps : "}};
    // The five texts match the five rows given to StringGrid1. Rows 2 and 4 are only starting
    // headings: showDescription and VypocetClick put others in their place later.
    for (int r = 0; r < 5; ++r)
        StringGrid1->SetCells(0, r, Pick(rows[r], cz));
    GroupBox1->SetCaption(Pick({u"  Časové údaje  ", u"Indication of execute time"}, cz));
    StringGrid2->SetCells(0, 1, Pick({u"Začátek", u"Start"}, cz));
    StringGrid2->SetCells(0, 2, Pick({u"Začátek + doba výpočtu", u"Start + execute time"}, cz));
    StringGrid2->SetCells(2, 0, Pick({u"Odhad doby výpočtu", u"Execute time estimation"}, cz));
    StringGrid2->SetCells(2, 1, Pick({u"Doba výpočtu", u"Execute time"}, cz));
    StringGrid2->SetCells(2, 2, Pick({u"Zbývá ještě", u"Remains"}, cz));
    GroupBox2->SetCaption(Pick({u"  Výpočetní kroky  ", u"  Computational steps  "}, cz));
    StringGrid3->SetCells(0, 0, Pick({u"Celkový počet výpoč.kroků", u"The total number of comp.steps"}, cz));
    StringGrid3->SetCells(0, 1, Pick({u"z toho s četností > 0", u"from that with frequency > 0"}, cz));
    StringGrid3->SetCells(0, 2, Pick({u"Provedeno", u"Proceeded"}, cz));
    StringGrid3->SetCells(1, 2, Pick({u"celkem", u"total"}, cz));
    Label8->SetCaption(Pick({u"Rozsah :", u"Range :"}, cz));
    Label21->SetCaption(Pick({u"U p r a v e n  !!!", u"M o d i f i e d !!!"}, cz));
    BPrerus->SetCaption(Pick({u"&Přerušení", u"&Break"}, cz));
    // In each hint the text before the bar is the short hint and the text after it the long one
    // for the status bar. A hint that starts with the bar, as Panel3's does, has only the long
    // part.
    Vypocet->SetHint(Pick({u"Výpočet dílčí části RUN| Provede se výpočet dílčí části RUN ",
                           u"Calculation of selected part ? | Start up of selected part calculations"}, cz));
    UlozVysl->SetHint(Pick({u"Uložit výsledky dílčího RUN| Uloží výsledky do souboru ( typu *.out )",
                            u"Save results ? | Save results of selected part to data file ( type *.out )"}, cz));
    Defaul->SetHint(Pick({u"Nastavení default hodnot oken?| Oknům se přiřadí předvolené hodnoty umístění.",
                          u"Set Up default values of window ? | Default values of location assign to window."}, cz));
    ExitProgram->SetHint(Pick({u"Ukončení programu ?| Ukončí program  O r m e t a D V",
                               u"Exit program ? | Exit program  O r m e t a D V"}, cz));
    BPrerus->SetHint(Pick({u"Přerušení výpočtu ? ( P )| Přerušení výpočtu výsledného histogramu  ( P )",
                           u"Calculation break ? | Terminate calculation of selected part resulting histogram"}, cz));
    Panel3->SetHint(Pick({u"| Aritmetický výraz výsledného histogramu", u"| Arithmetic expression of calculated model"}, cz));
    StatusBar1->SetHint(Pick({u"| Status Bar  programu OrmetaDV ", u"| Status Bar  OrmetaDV "}, cz));
    // The menu items copy the hints from the buttons, so these lines must follow the button hints
    // or they would take over the previous language.
    Spustit1->SetHint(Vypocet->Hint());
    Ulozit1->SetHint(UlozVysl->Hint());
    Pedvolen1->SetHint(Defaul->Hint());
    Konec1->SetHint(ExitProgram->Hint());
    // Czech and English texts differ in length, so the font is chosen again after each change of
    // language.
    fitGridFont();
}

void TFormDV::fitGridFont()
{
    // The columns keep their designed widths inside the 370 pixels of the window: the
    // grids' texts take the largest font, up to the window's own, in which all of them fit,
    // a time of day and a duration with its milliseconds included before the first shows.
    constexpr int largest = 8, smallest = 5;
    TStringGrid* const grids[] = {StringGrid1, StringGrid2, StringGrid3};
    auto fits = [](const TStringGrid* grid, const TFont& font, int col, const QString& text) {
        // The 4 pixels are a margin inside the cell: in a column 52 wide a text of 48 fits and one
        // of 49 does not.
        return TextWidthOf(font, text) + 4 <= grid->ColWidths(col);
    };
    int size = largest;
    // Tries 8, 7 and 6 and stops at the first size in which everything fits. Size 5 is taken
    // without measuring, so it is the floor even when a text is still too wide.
    for (; size > smallest; --size) {
        bool all = true;
        for (const TStringGrid* grid : grids) {
            TFont font = grid->Font();
            font.Size = size;
            for (int c = 0; c < grid->ColCount() && all; ++c)
                for (int r = 0; r < grid->RowCount() && all; ++r)
                    all = fits(grid, font, c, grid->Cells(c, r));
            // 0.5 is noon as a fraction of a day, a sample time with two-digit hours. Measuring it
            // and a duration up front keeps the font from changing as soon as the first progress
            // arrives.
            if (grid == StringGrid2 && all)
                all = fits(grid, font, 1, TimeToStr(0.5)) && fits(grid, font, 3, DobaTime(0));
        }
        if (all)
            break;
    }
    // All three grids get the same size, so one long text in any of them makes the others smaller
    // too.
    for (TStringGrid* grid : grids)
        grid->SetFontSize(size);
}

void TFormDV::readIni()
{
    TIniFile ini(iniFile_);
    const int part = worker_->params().part;
    const WindowPlace place = DefaultPlace(part);
    // A stored width is forced into the range the window allows: 900 becomes 500 and 100 becomes
    // 370.
    const int width = std::clamp(ini.ReadInteger(kPosition, QStringLiteral("Form1 width"), 370), 370, 500);
    // Without stored settings these defaults start the worker in English.
    Cestina->SetChecked(ini.ReadBool(kSettings, QStringLiteral("Form1 Jazyk - cestina"), false));
    Anglictina->SetChecked(ini.ReadBool(kSettings, QStringLiteral("Form1 Jazyk - anglictina"), true));
    const int left = ini.ReadInteger(LeftSection(part), QStringLiteral("Form1 left"), place.left);
    const int top = ini.ReadInteger(TopSection(part), QStringLiteral("Form1 top"), place.top);
    // The window's height is fixed.
    SetBounds(left, top, width, 455);
}

void TFormDV::sayIniUnwritable()
{
    QString files;
    // Each path gets a line of its own, and the template adds one more line break after the list,
    // which leaves a blank line before the closing sentence.
    for (const QString& f : unwritableIni_)
        files += QStringLiteral("\t") + QDir::toNativeSeparators(f) + QStringLiteral("\r\n");
    const QString text =
        WorkerCzech()
            ? QStringLiteral("Nastavení nelze uložit: nelze zapisovat do žádného z těchto souborů.\r\n\r\n%1\r\n"
                             "Změny nastavení platí jen do konce programu.")
            : QStringLiteral("The settings cannot be saved: none of these files can be written.\r\n\r\n%1\r\n"
                             "Settings changed now last until the program ends.");
    DefMessageDlg(TextCisDV(3), text.arg(files), Dialogs::mtWarning, Dialogs::mbOK, 1);
}

void TFormDV::writeIni()
{
    // Where nothing can be written that was said at start-up, once.
    if (!unwritableIni_.isEmpty())
        return;
    try {
        TIniFile ini(iniFile_);
        // Declared after ini and therefore destroyed before it, also when a write throws; the
        // order of the two declarations must stay.
        TIniFileUpdate save(ini);
        const int part = worker_->params().part;
        ini.WriteInteger(kPosition, QStringLiteral("Form1 width"), Width());
        ini.WriteInteger(kPosition, QStringLiteral("Form1 height"), Height());
        ini.WriteBool(kSettings, QStringLiteral("Form1 Jazyk - cestina"), Cestina->Checked());
        ini.WriteBool(kSettings, QStringLiteral("Form1 Jazyk - anglictina"), Anglictina->Checked());
        ini.WriteInteger(LeftSection(part), QStringLiteral("Form1 left"), Left());
        ini.WriteInteger(TopSection(part), QStringLiteral("Form1 top"), Top());
    } catch (const EIniFileException& e) {
        DefMessageDlg(TextCisDV(1), e.Message(), 1, Dialogs::mbOK, 1);
    }
}

void TFormDV::showSteps()
{
    StringGrid1->SetCells(1, 4, worker_->totalText());
    StringGrid3->SetCells(1, 1, worker_->nonZeroText());
    fitGridFont();
}

void TFormDV::VypocetClick()
{
    if (startupStopped_)
        return;
    // Reading the part description shows it first (showDescription).
    const bool done = worker_->VypocetCasti();
    // Without a part description or model library another attempt from this window is pointless,
    // so it closes instead of offering the calculation again.
    if (worker_->cannotGoOn()) {
        Close();
        return;
    }
    Gauge1->SetPosition(0);
    if (!done)
        return;  // an incomplete part keeps the calculate command and offers no save
    // Row 4 showed the number of steps until now; after a complete calculation its heading and
    // value change to the time text.
    StringGrid1->SetCells(0, 4, TextCisDV(25));
    StringGrid1->SetCells(1, 4, worker_->timeText());
    // Moves the window from "to be calculated" to "to be saved". ExitProgramClick relies on this:
    // while calculation is enabled it offers to calculate, while saving is enabled it offers to
    // save, and with both disabled it simply closes.
    Vypocet->SetEnabled(false);
    Spustit1->SetEnabled(false);
    UlozVysl->SetEnabled(true);
    Ulozit1->SetEnabled(true);
}

// Returns 2 without closing the window when start-up stopped. Otherwise the worker's own code is
// passed on, and it calculates and saves without going through the click methods.
int TFormDV::RunAutomatic()
{
    if (startupStopped_)
        return 2;
    // The window stays up with the progress, the estimate and the break button while the
    // part is calculated and saved.
    const int code = worker_->RunAutomatic();
    Close();
    return code;
}

void TFormDV::UlozVyslClick()
{
    // A refused or failed save leaves both save commands enabled, so the user can try again.
    if (!worker_->UlozVysl())
        return;
    UlozVysl->SetEnabled(false);
    Ulozit1->SetEnabled(false);
    const ProjectData& p = Project();
    // The value after the run comes from column 4 of the row CelRowM; when no such row is set (0
    // or less), 0 stands in for it.
    const double after = p.CelRowM > 0 ? p.PoleParaVysl[p.CelRowM][4] : 0.0;
    Label8->SetCaption(Label8->Caption() + QStringLiteral(" IN = ") + FloatToStrF(worker_->rangeBefore(), ffFixed, 8, 5) +
                       QStringLiteral(", OUT = ") + FloatToStrF(after, ffFixed, 8, 5));
    // The unrounded values are compared, while the label shows five decimals. With 0.123451 before
    // and 0.123454 after, both read 0.12345 and the red notice still appears.
    if (after != worker_->rangeBefore())
        Label21->SetVisible(true);
    if (worker_->params().automatic == 1)
        return;
    const QString file = QDir::toNativeSeparators(dividedrun::PathIn(worker_->dFileName()));
    if (DefMessageDlg(TextCisDV(2), FormatS(TextCisDV(5), {file}), 2, Dialogs::mbYesNo, 6) == 6)
        Close();
}

void TFormDV::ExitProgramClick()
{
    if (Vypocet->Enabled()) {
        // The described name is used because the part description may not have been read yet; it
        // is then empty rather than a name nobody has confirmed.
        const QString file = QDir::toNativeSeparators(dividedrun::PathIn(worker_->describedDFile()));
        if (DefMessageDlg(TextCisDV(3), FormatS(TextCisDV(8), {file}), 2, Dialogs::mbYesNo, 6) == 6) {
            // The window stays open after this calculation, since its results still have to be
            // saved; a second exit command then reaches the save question.
            VypocetClick();
            return;
        }
        Close();
        return;
    }
    if (UlozVysl->Enabled()) {
        // Neither answer closes the window directly. After 6 the save runs and UlozVyslClick asks
        // its own question about closing; after any other answer the window stays with the results
        // unsaved.
        if (DefMessageDlg(TextCisDV(2), TextCisDV(9), 2, Dialogs::mbYesNo, 6) == 6)
            UlozVyslClick();
        return;
    }
    Close();
}

// Resets the position only and keeps the present size. Part 2, for example, goes to left 2 x 35 +
// 305 = 375 and top 2 x 25 + 20 = 70.
void TFormDV::DefaulClick()
{
    const WindowPlace place = DefaultPlace(worker_->params().part);
    SetBounds(place.left, place.top, Width(), Height());
}

// The two language items are not linked, so each click method sets both check marks itself, and
// does so before NastavJazykDV reads them.
void TFormDV::CestinaClick()
{
    if (Cestina->Checked())
        return;
    Anglictina->SetChecked(false);
    Cestina->SetChecked(true);
    NastavJazykDV();
}

void TFormDV::AnglictinaClick()
{
    if (Anglictina->Checked())
        return;
    Cestina->SetChecked(false);
    Anglictina->SetChecked(true);
    NastavJazykDV();
}

// The settings are written first, while the window still has its final position and size; closed_
// then tells the program that the process can end.
void TFormDV::onClose()
{
    writeIni();
    closed_ = true;
}

}  // namespace ormetadv
