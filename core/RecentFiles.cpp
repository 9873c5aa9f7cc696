/*
 * Keeps two lists of recently used files in the project data, one for projects and one for
 * results, and runs the same helpers on either. projects() and results() bind a RecentList to the
 * stored entries, their length, the configuration section and the grid, so a helper that writes
 * through it changes the project data itself. The lists are loaded and stored through the ini
 * file, extended from the summary grid, and shown as grids whose row k is entry k. A clicked row
 * is passed on in AktPrv, from which the removal takes its entry.
 */
#include "core/RecentFiles.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Keys of entry i (counted from 0): a fixed head, i and "]".
const char16_t* const kEntryHeads[5] = {
    u"SOUBOR .... [", u"DLL ....... [", u"Modelu .... [", u"Prom.modelu [", u"Grup .....  [",
};

// The dots and blanks of a head are part of the key. Keys count from 0 and the table from 1:
// entryKey(0, 0) gives "SOUBOR .... [0]", the file name of entry 1.
QString entryKey(int head, int i)
{
    return QString::fromUtf16(kEntryHeads[head]) + QString::number(i) + QLatin1Char(']');
}

// One of the two lists with everything that tells them apart.
struct RecentList {
    tPoleReOpen& entries;
    // A reference into the project data, so even a helper that takes the list as const changes the
    // stored length.
    int& length;
    const QString& section;
    const char* lengthKey;
    TStringGrid* grid;
    int summaryRow;         // row of the summary grid holding the current file
    const char* extension;  // appended to the name cut before its first '.'
};

RecentList projects()
{
    ProjectData& P = Project();
    return {P.PoleReOpen, P.ReOpen, ConfigSection::ReOpen, "Celkem ReOpen",
            Form1 ? Form1->StrGrReOpen : nullptr, 0, ".dAn"};
}

RecentList results()
{
    ProjectData& P = Project();
    return {P.PoleReOpenVysl, P.ReOpenVysl, ConfigSection::ReOpenVysl, "Celkem ReOpenVysl",
            Form1 ? Form1->StrGrReOpenVysl : nullptr, 1, ".Vys"};
}

QString summaryCell(int row)
{
    return Form1 && Form1->StringGrid3 ? Form1->StringGrid3->Cells(1, row) : QString();
}

void journalLine(const QString& text) { UlozJournal(Project().StrZaklOkno + text); }

void readList(const TIniFile& ini, const RecentList& list)
{
    list.entries.clear();
    // A missing key counts as 0 and a stored 45 becomes 30, so the loop stays inside the table.
    list.length = std::clamp(ini.ReadInteger(list.section, QString::fromLatin1(list.lengthKey), 0), 0,
                             MaxReOpen);
    for (int i = 0; i < list.length; ++i)
        for (int t = 0; t < 5; ++t)
            list.entries[i + 1][t + 1] = ini.ReadString(list.section, entryKey(t, i), QString());
}

void writeList(TIniFile& ini, const RecentList& list)
{
    const int length = std::clamp(list.length, 0, MaxReOpen);
    ini.WriteInteger(list.section, QString::fromLatin1(list.lengthKey), length);
    // Keys of a formerly longer list may stay in the file, but readList stops at the stored length
    // and does not read them.
    for (int i = 0; i < length; ++i)
        for (int t = 0; t < 5; ++t)
            ini.WriteString(list.section, entryKey(t, i), list.entries[i + 1][t + 1]);
}

void pushCurrent(const RecentList& list)
{
    ProjectData& P = Project();
    const QString current = summaryCell(list.summaryRow);
    // The cut at the first "." also drops what follows the extension: a results cell "Beam.Vys  (
    // version  1.5.4 )" becomes "Beam.Vys".
    const QString name = current.section(QLatin1Char('.'), 0, 0) + QString::fromLatin1(list.extension);
    // Only the extension is left when the cell is empty or there is no main window.
    if (name == QString::fromLatin1(list.extension))
        return;
    list.length = std::clamp(list.length, 0, MaxReOpen);
    // A listed name, compared with letter case, keeps its place: it is not moved to the front and
    // its other texts are not renewed.
    for (int k = 1; k <= list.length; ++k)
        if (list.entries[k][1] == name)
            return;
    list.length = std::min(list.length + 1, MaxReOpen);
    // Runs from the end so that each entry is copied before it is overwritten. In a full list
    // entry 30 drops out.
    for (int k = MaxReOpen; k >= 2; --k)
        list.entries[k] = list.entries[k - 1];
    tRadekReOpen& first = list.entries[1];
    first[1] = name;
    first[2] = summaryCell(2);
    first[3] = QString::number(P.CelRowM);
    first[4] = QString::number(P.CelRowP);
    first[5] = QString::number(P.CelRowG);
    P.AktPrv = 1;
}

void removeChosen(const RecentList& list)
{
    ProjectData& P = Project();
    list.length = std::clamp(list.length, 0, MaxReOpen);
    // AktPrv counts from 1; 0 or a number past the length removes nothing.
    if (P.AktPrv < 1 || P.AktPrv > list.length)
        return;
    // With 3 entries and AktPrv 2, entry 3 moves to place 2, place 3 is cleared and the length
    // becomes 2.
    for (int k = P.AktPrv; k < list.length; ++k)
        list.entries[k] = list.entries[k + 1];
    list.entries[list.length].clear();
    --list.length;
}

void showList(const RecentList& list, int left)
{
    TStringGrid* g = list.grid;
    const int length = std::clamp(list.length, 0, MaxReOpen);
    if (!g || length == 0)
        return;
    // Row 0 is the heading, hence one row more than entries: 3 entries give 4 rows and a height of
    // 79.
    g->SetRowCount(length + 1);
    g->SetHeight(length * 18 + 25);
    g->SetLeft(left);
    g->SetTop(30);
    g->SetCells(0, 0, QString());
    for (int k = 1; k <= length; ++k) {
        g->SetCells(0, k, QString::number(k));
        for (int t = 1; t <= 5; ++t)
            g->SetCells(t, k, list.entries[k][t]);
    }
    g->SetVisible(true);
}

void hideLists()
{
    if (!Form1)
        return;
    Form1->StrGrReOpen->SetVisible(false);
    Form1->StrGrReOpenVysl->SetVisible(false);
}

void restoreStartFolder() { QDir::setCurrent(Project().HisPathNameHelp); }

// The listed name carries the list's own spelling of the extension (".dAn"), while the
// file was saved as ".dAN": on a file system that tells letter cases apart the file is
// found by its name compared without case, as the system the lists come from finds it.
QString existingFile(const QString& folder, const QString& name)
{
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    // Nothing matched: the exact path is returned all the same, and the caller's attempt to open
    // it leads to the removal question.
    return exact;
}

// Steps 2 and 3 of reopening: the chosen entry and whether its file can be read. Returns
// the entry's file name, or an empty text when the command stops.
QString chosenReadableFile(const RecentList& list, const QString& folder, int clickedRow)
{
    ProjectData& P = Project();
    // Set before the checks because removeChosen takes its entry number from AktPrv.
    P.AktPrv = clickedRow;
    const int length = std::clamp(list.length, 0, MaxReOpen);
    const QString name = P.AktPrv >= 1 && P.AktPrv <= length ? list.entries[P.AktPrv][1] : QString();
    if (name.isEmpty()) {
        if (list.grid)
            list.grid->SetVisible(false);
        return QString();
    }
    P.FileName2 = existingFile(folder, name);
    QFile file(P.FileName2);
    if (!file.open(QIODevice::ReadOnly)) {
        QString text = TextCis(83);
        text.replace(QStringLiteral("%s"), name);
        // Only a yes drops the entry; either way the command ends with an empty name, so the
        // callers open nothing.
        if (DefMessageDlg(TextCis(1), text, 3, Dialogs::mbYesNo, Dialogs::mrYes) == Dialogs::mrYes)
            removeChosen(list);
        restoreStartFolder();
        return QString();
    }
    return name;
}

}  // namespace

void NactiReOpen(const TIniFile& ini)
{
    readList(ini, projects());
    readList(ini, results());
}

void UlozReOpenKonfig(TIniFile& ini)
{
    writeList(ini, projects());
    writeList(ini, results());
}

void UlozReOpen() { pushCurrent(projects()); }

void UlozReOpenVysl() { pushCurrent(results()); }

void VymazZeZasobniku() { removeChosen(projects()); }

void VymazZeZasobnikuVysl() { removeChosen(results()); }

void SpeedButton1Click()
{
    journalLine(QStringLiteral("ReOpen projekt "));
    if (!Form1 || Test_Na_Prazdny_Radek())
        return;
    Nastav2D3D();
    Form1->StrGrReOpenVysl->SetVisible(false);
    showList(projects(), 55);
}

void SpeedButton2Click()
{
    journalLine(QStringLiteral("ReOpen Výsledky"));
    if (!Form1 || Test_Na_Prazdny_Radek())
        return;
    Nastav2D3D();
    Form1->StrGrReOpen->SetVisible(false);
    showList(results(), 300);
    Form1->RadButModel->SetChecked(true);
    Form1->OpenDLL->SetEnabled(true);
    Form1->Otevrit2->SetEnabled(true);
}

QString TakeRecentProject(int row)
{
    hideLists();
    return chosenReadableFile(projects(), Project().ProjektPathName, row);
}

QString TakeRecentResults(int row)
{
    hideLists();
    return chosenReadableFile(results(), Project().VyslPathName, row);
}

void StrGrReOpenExit()
{
    Project().AktRowM = 1;
    if (Form1)
        Form1->StrGrReOpen->SetVisible(false);
}

void StrGrReOpenVyslExit()
{
    Project().AktRowM = 1;
    if (Form1)
        Form1->StrGrReOpenVysl->SetVisible(false);
}

void VymazZasobnikClick()
{
    journalLine(QStringLiteral("Výmaz zásobníku"));
    if (!Form1 || Test_Na_Prazdny_Radek())
        return;
    hideLists();
    // Each list has its own question, so a no for the projects does not skip the results. This
    // empties the lists in memory; UlozReOpenKonfig is what writes them to the configuration.
    const auto emptyList = [](const RecentList& list, int question, void (*clearGrid)()) {
        if (list.length <= 0)
            return;
        if (DefMessageDlg(TextCis(1), TextCis(question), 3, Dialogs::mbYesNo, Dialogs::mrYes) !=
            Dialogs::mrYes)
            return;
        list.entries.clear();
        list.length = 0;
        clearGrid();
    };
    emptyList(projects(), 79, &VymazStrGrReOpen);
    emptyList(results(), 80, &VymazStrGrReOpenVysl);
}
