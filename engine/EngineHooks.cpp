/*
 * Gives the calculation engine one process-wide set of callbacks to the windows, with defaults
 * that let a RUN go on without them. The constructor installs lambdas that write into the
 * instance's own options and record, forward to a free routine or do nothing. The Engine functions
 * at the end are what the engine calls: the writing ones note the request in the record and then
 * call the hook if one is installed, the reading ones ask the hook first and fall back to options,
 * record or a fixed answer.
 */
#include "engine/EngineHooks.h"

#include "core/Journal.h"
#include "core/TableMaintenance.h"
#include "engine/ModelLibrary.h"
#include "platform/ui/Form.h"

#include <memory>

namespace {

// Returning the pointer itself by reference lets ResetEngineHooks swap the whole object. The local
// static is built at the first call, so start-up code can use it in any order.
std::unique_ptr<EngineHooks>& EngineHooksInstance()
{
    static std::unique_ptr<EngineHooks> hooks = std::make_unique<EngineHooks>();
    return hooks;
}

bool ValidFileCell(int col, int row) { return col >= 0 && col < 2 && row >= 0 && row < 5; }

}  // namespace

// Several lambdas capture `this`; a copied object would still write into the source's record,
// hence the deleted copy. Hooks not assigned here stay empty, so callers must test them before
// use.
EngineHooks::EngineHooks()
{
    PripravGraf = [](const tPole& hist, const tPolePara& para, int row) {
        ProjectData& p = Project();
        p.PoleGraf = hist[row];
        p.PoleParaGraf = para[row];
    };
    PripravGrafMod = [](const tPoleMod& hist, const tPoleParaMod& para, int row) {
        ProjectData& p = Project();
        p.PoleGraf = hist[row];
        p.PoleParaGraf = para[row];
    };
    NastavGraf = [](bool) {
        ProjectData& p = Project();
        p.OpenFS1 = false;
        p.OpenFS2 = false;
    };
    GrafHistogramu = [this](int kind, const QString& title, const QString& subtitle, TColor first, TColor second) {
        record.charts << QStringLiteral("%1|%2|%3|%4|%5").arg(kind).arg(title, subtitle).arg(first).arg(second);
        if (JournalOn())
            UlozJournal(QStringLiteral("Graf Histogramu : ") + title + QLatin1Char(' ') + subtitle +
                        QStringLiteral("    ... Typ = ") + QString::number(kind));
    };
    Serie_1_2_3_D_Clear = [this] { ++record.seriesCleared; };
    NastavIkony = [](bool) {};
    setPointClassTick = [this](bool ticked) { record.pointClassTick = ticked; };
    showMessageWindow = [this](const QString& header, const QString& duration, const QString& hint) {
        record.messageWindow << header + QLatin1Char('|') + duration + QLatin1Char('|') + hint;
    };
    fsVariableRowChanged = [](int) {};
    selectObject = [this](CalcObject object) { options.object = object; };
    selectLibraryMode = [this](bool library) { options.libraryMode = library; };
    setFailureDuringRun = [this](bool during) { options.failureDuringRun = during; };
    setJoinTicked = [this](bool ticked) { options.join = ticked; };
    // The leading :: matters: inside the constructor the bare name means the hook member, not the
    // free routine.
    Test_Na_Prazdny_Radek = [] { return ::Test_Na_Prazdny_Radek(); };
    UlozProVys = [](int) {};
    KontrolaDLL = [] { return ::KontrolaDLL(); };
    VymazPoleIndikaci = [] { ::VymazPoleIndikaci(); };
    TabulkaMinMax = [] {};
    closeEstimateTable = [] {};
    estimateCount = [](int) { return -1; };
    beep = [this] { ++record.beeps; };
    ProcRunRozdeleni = [] {};
    ProcRunSpojeni = [] {};
    NaplnGrupyHistogramy = [](int) {};
    showRecentGrids = [](bool) {};
    clearSerie1 = [] {};
    fsGridCell = [](int, int) { return QString(); };
}

EngineHooks& Engine() { return *EngineHooksInstance(); }

// Destroys the old object, so a reference obtained from Engine() earlier must not be used
// afterwards.
void ResetEngineHooks() { EngineHooksInstance() = std::make_unique<EngineHooks>(); }

// Once readOptions is installed, `options` is no longer consulted; the hooks that change settings
// must then write to wherever readOptions reads.
RunOptions EngineOptions()
{
    EngineHooks& h = Engine();
    return h.readOptions ? h.readOptions() : h.options;
}

QString EngineFileCell(int col, int row)
{
    EngineHooks& h = Engine();
    if (h.fileCell)
        return h.fileCell(col, row);
    return ValidFileCell(col, row) ? h.record.fileGrid[col][row] : QString();
}

void EngineSetFileCell(int col, int row, const QString& text)
{
    EngineHooks& h = Engine();
    // The range test protects only the record; the hook below receives an outside cell too.
    if (ValidFileCell(col, row))
        h.record.fileGrid[col][row] = text;
    if (h.setFileCell)
        h.setFileCell(col, row, text);
}

void EngineSetStatus(int panel, const QString& text)
{
    EngineHooks& h = Engine();
    if (panel >= 0 && panel < 2)
        h.record.status[panel] = text;
    if (h.setStatus)
        h.setStatus(panel, text);
}

void EngineSetEnabled(EngineControl control, bool enabled)
{
    EngineHooks& h = Engine();
    // Appended, not overwritten: the list keeps the order of requests, and the last entry for a
    // control is its latest state.
    h.record.enabled.emplace_back(control, enabled);
    if (h.setEnabled)
        h.setEnabled(control, enabled);
}

void EngineShowPage(int page)
{
    EngineHooks& h = Engine();
    h.record.pageShown = page;
    if (h.showPage)
        h.showPage(page);
}

void EngineProcessMessages()
{
    EngineHooks& h = Engine();
    ++h.record.services;
    // An installed hook replaces the application's own pass; with neither, only the counter moves.
    if (h.processMessages)
        h.processMessages();
    else if (Application)
        Application->ProcessMessages();
}

void EngineProgressChanged(const ProgressView& view)
{
    EngineHooks& h = Engine();
    ++h.record.progressUpdates;
    if (h.progressChanged)
        h.progressChanged(view);
}

bool EngineOptimisationWindowVisible()
{
    EngineHooks& h = Engine();
    return h.optimisationWindowVisible ? h.optimisationWindowVisible() : false;
}

void EngineAddProtocolLine(const QString& text, int data)
{
    EngineHooks& h = Engine();
    h.record.protocol << text;
    if (h.addProtocolLine)
        h.addProtocolLine(text, data);
}

QString EngineGroupCell(int g, int col)
{
    EngineHooks& h = Engine();
    if (h.groupCell)
        return h.groupCell(g, col);
    // MaxGrup itself is valid because the record has MaxGrup + 1 rows.
    if (g < 0 || g > MaxGrup || col < 0 || col > 2)
        return {};
    return h.record.groups[g][col];
}

// Two empty cells still give " = ", so an empty result cannot serve as a test for a missing group.
QString EngineGroupText(int g) { return EngineGroupCell(g, 1) + QStringLiteral(" = ") + EngineGroupCell(g, 2); }
