// The optimisation's charts: the failure chart of a variable (one bar per calculation of
// the interval optimisation), the histogram of a variable in its proposed division, and
// the picture save of the failure chart.
#include "core/Catalogue.h"
#include "core/ChartBuffer.h"
#include "core/ChartHooks.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "engine/OptimShared.h"
#include "engine/OptimWindow.h"
#include "engine/Optimisation.h"
#include "engine/OptimisationDisplay.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

using namespace optim;

QString OptimProposedFileName();

namespace {

// The window's table has rows 1..11, so the variable count is clamped before it serves as the
// upper limit.
bool VariableRow(int r) { return r >= 1 && r <= std::clamp(Project().CelRowP, 0, 11); }

// Cuts at the first dot, so "beam.v1.txt" becomes "beam"; a name without a dot is returned whole.
QString NameUpToDot(const QString& name)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Asks for the picture file; empty when cancelled or when an existing file is kept.
QString AskPictureFile(const QString& ext, bool jpeg)
{
    const ProjectData& p = Project();
    Dialogs::FileRequest request;
    request.save = true;
    request.defaultExt = ext;
    request.filter = QStringLiteral("Distributions Files (*.%1)|*.%1|All files (*.*)|*.*").arg(ext);
    request.initialDir = p.GrafTiskPathName;
    request.fileName = OptimProposedFileName();
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty())
        return {};
    const QString fileName = Dialogs::SavePath(answer, request);
    if (QFileInfo::exists(fileName)) {
        const QString question =
            jpeg ? TextCisF(87, {fileName})
                 : FormatS(QStringLiteral("Soubor \r\n\r\n    %s\r\n\r\njiž existuje ! Přepsat ?"), {fileName});
        // Any answer but 6 keeps the existing file and returns an empty name, which UlozGrafClick
        // handles exactly like a cancelled dialog.
        if (DefMessageDlg(TextCis(1), question, 3, Dialogs::mbYesNo, 6) != 6)
            return {};
    }
    return fileName;
}

}  // namespace

// Draws the row held in ArowRadek rather than taking it as an argument. TabOptimalizaceSelectCell
// sets it before calling, and CBValIndChange relies on it still naming the row last drawn.
void VykresliOpt()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    const int r = w.ArowRadek;
    if (!VariableRow(r))
        return;
    UlozJournal(QStringLiteral("Optimalizace    : Otevři graf poruchy proměnné ") + w.cell(1, r));
    // Serie2 is left alone: this chart never shows it.
    const MainHistogramSeries& shared = MainSeries();
    for (IHistogramSeries* s : {shared.Serie3, shared.SerieD, shared.Serie1})
        if (s)
            s->Clear();

    FailureChartView view;
    const QString strOpt = w.cell(1, r);
    view.title1 = TextCis(219) + strOpt;
    QString project;
    // File cell 0 takes precedence over cell 1; when both are empty the subtitle starts directly
    // with the function.
    if (!RunMainWindow().FileCell(1, 0).isEmpty())
        project = NameUpToDot(RunMainWindow().FileCell(1, 0)) + QStringLiteral(" , ");
    else if (!RunMainWindow().FileCell(1, 1).isEmpty())
        project = NameUpToDot(RunMainWindow().FileCell(1, 1)) + QStringLiteral(" , ");
    QString function;
    if (p.AktRowFSV > 0) {
        function = RunMainWindow().FsGridCell(1, 1) + QStringLiteral(" = ") + RunMainWindow().FsGridCell(1, 2);
    } else {
        // The clamp keeps the index inside the model table even when no row is current and AktRowM
        // is 0.
        const int m = std::clamp(p.AktRowM, 1, MaxModelu + 1);
        function = p.PoleModel[m][1] + QStringLiteral(" = ") + p.PoleModel[m][2];
    }
    // One reading of the clock serves both date and time, so they can't fall on different sides of
    // midnight.
    const double now = Now();
    view.title2 = QStringLiteral(" ( ") + project + function + QStringLiteral(" , ") + DateToStr(now) +
                  QStringLiteral(" , ") + TimeToStr(now) + QStringLiteral(" ) ");
    view.titleColour = p.ColorNadpis;
    view.indexColour = p.ColorChartOpt;

    // Element 257 of the row holds the number of bars, behind the values in 1..256. The clamp
    // keeps a wrong count from running into the counter itself.
    const int n = std::clamp(int(p.PoleOpt[r][257]), 0, 256);
    view.table.push_back({QStringLiteral("     i"), QStringLiteral("  N-i"), QStringLiteral("      kvantil")});
    for (int k = 1; k <= n; ++k) {
        const QString count = QString::number(std::nearbyint(p.PoleOptInt[r][k]), 'f', 0);
        FailureBar bar;
        bar.height = p.PoleOpt[r][k];
        bar.indexColour = w.indexLabels;
        bar.label = w.indexLabels ? QString::number(k - 1) : count;
        view.bars.push_back(bar);
        // Pads the index to five characters. The limits test k while k - 1 is printed: k = 10
        // prints 9 after four blanks, k = 11 prints 10 after three, k = 101 prints 100 after two.
        const int blanks = k <= 10 ? 4 : k <= 100 ? 3 : k <= 1000 ? 2 : 1;
        view.table.push_back({QString(blanks, QLatin1Char(' ')) + QString::number(k - 1), QLatin1Char(' ') + count,
                              QLatin1Char(' ') + StrNaCarku3(p.PoleOpt[r][k])});
    }
    w.form17Visible = true;
    OptimisationDisplay().ShowFailureChart(view);
}

// Returns true just for column 1, which also makes the row current. Column 2 opens the failure
// chart as a side effect and still returns false.
bool TabOptimalizaceSelectCell(int col, int row)
{
    OptimWindowState& w = OptimWindow();
    if (!VariableRow(row))
        return false;
    if (col == 1) {
        Project().AktRowOpt = row;
        return true;
    }
    // Without a finished optimisation and a proposal in column 3, a selection in column 2 does
    // nothing.
    if (col == 2 && Project().BylaOptim > 0 && !w.cell(3, row).trimmed().isEmpty()) {
        RunCharts().CloseHistogramWindow();
        w.ArowRadek = row;
        VykresliOpt();
    }
    return false;
}

// Shows the stored histogram when column 3 is empty, otherwise a temporary re-division of it with
// the proposed number of classes. The tables are changed in place for the second case, so the
// order of saving, drawing and restoring matters.
void GrafHistOptAnClick(int r)
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    // The cell is read for the journal before the row has been validated, hence its own bounds
    // check.
    const QString nameCell = r >= 1 && r <= 11 ? w.cell(1, r) : QString();
    UlozJournal(QStringLiteral("Optimalizace    : Otevři graf histogramu ") + nameCell);
    if (r >= 1 && r <= 11 && p.PolePara[r][1] == 1) {
        DefMessageDlg(TextCis(4), TextCis(419), 0, Dialogs::mbOK, 1);
        return;
    }
    if (r >= 1 && r <= 11)
        RunCharts().SetPointClassTick(p.PoleProm[r][9] == QStringLiteral("1"));
    OptimisationDisplay().HideChartButton();
    p.VypOpt = true;
    NastavGraf(false);
    if (!VariableRow(r) || nameCell.isEmpty()) {
        DefMessageDlg(TextCis(4), TextCis(240), 0, Dialogs::mbOK, 1);
        return;
    }
    // OptimVypAnalClick puts four blanks before each name, so an unnamed variable has a cell that
    // isn't empty but trims to nothing. It passes the test above and ends here without a message.
    if (nameCell.trimmed().isEmpty() || !p.NeniChybaDat)
        return;
    RunCharts().Serie_1_2_3_D_Clear();
    const bool zones = p.PoleInd[1][1] != 0;
    const int kind = zones ? 10 : 0;
    QString title = TextCis(260);
    const QString proposal = w.cell(3, r).trimmed();
    p.AktRowM = 1;
    const QString name = nameCell.trimmed();
    if (!proposal.isEmpty()) {
        RunMainWindow().SetEnabled(EngineControl::VypisHist, false);
        // Both tables are set aside before Redivide touches the row. PripravGraf reads the live
        // tables, so RestoreAll must not run until the chart has been drawn, and a new early
        // return between here and there would have to call it too.
        p.PoleHistZal = p.PoleHist;
        p.PoleParaZal = p.PolePara;
        title += TextCis(263);
        const int m = TableCount(3, r);
        if (m > 1)
            Redivide(r, m);
        // Mark 12 stands for the proposed division and 11 for the stored histogram; it is set
        // before the chart data is prepared.
        RunGlobals().GrafMark = 12;
        PripravGraf(p.PoleHist, p.PolePara, r);
        RunCharts().GrafHistogramu(kind, title, nameCell + QStringLiteral(" ( ") + TextCis(263) + QStringLiteral(" )"), 0,
                                p.ColorChart);
        RestoreAll();
        return;
    }
    RunMainWindow().SetEnabled(EngineControl::VypisHist, !p.PoleProm[r][7].isEmpty());
    title += TextCis(zones ? 262 : 261);
    RunGlobals().GrafMark = 11;
    PripravGraf(p.PoleHist, p.PolePara, r);
    RunCharts().GrafHistogramu(kind, title, p.PoleProm[r][1], 0, p.ColorChart);
}

// Item 1 labels the bars with the counts, any other item with the zero-based index. A closed chart
// just remembers the choice for its next drawing.
void CBValIndChange(int itemIndex)
{
    OptimWindow().indexLabels = itemIndex != 1;
    if (OptimWindow().form17Visible)
        VykresliOpt();
}

// The first flag set decides, in the order clipboard, bitmap, metafile, JPEG. A cancelled file
// dialog leaves saved at false.
bool UlozGrafClick()
{
    const ProjectData& p = Project();
    const OptimWindowState& w = OptimWindow();
    UlozJournal(QStringLiteral("Graf Poruch     : Uložení grafu"));
    bool saved = false;
    if (w.Schranka) {
        saved = OptimisationDisplay().SaveFailureChart(PictureTarget::Clipboard, QString(), 0);
    } else if (w.Bitmapa || w.Metafile) {
        const QString file = AskPictureFile(w.Bitmapa ? QStringLiteral("bmp") : QStringLiteral("wmf"), false);
        if (!file.isEmpty())
            saved = OptimisationDisplay().SaveFailureChart(w.Bitmapa ? PictureTarget::Bitmap : PictureTarget::Metafile, file, 0);
    } else if (w.JPGFile) {
        const QString file = AskPictureFile(QStringLiteral("jpg"), true);
        if (!file.isEmpty())
            saved = OptimisationDisplay().SaveFailureChart(PictureTarget::Jpeg, file, 80);
    }
    // Runs after a cancel or a clipboard copy as well, so the current directory ends up the same
    // on each path.
    if (!p.HisPathNameHelp.isEmpty())
        QDir::setCurrent(p.HisPathNameHelp);
    return saved;
}

// Toggles one target and keeps exactly one selected, provided one was selected before. Switching a
// target on clears the other three; switching off the clipboard selects the bitmap, and switching
// off any other target selects the clipboard.
void ChoosePictureTarget(int item)
{
    OptimWindowState& w = OptimWindow();
    // The order of the pointers defines the item numbers 0..3, and the fallback below depends on
    // the clipboard being 0 and the bitmap 1.
    bool* items[] = {&w.Schranka, &w.Bitmapa, &w.Metafile, &w.JPGFile};
    if (item < 0 || item > 3)
        return;
    *items[item] = !*items[item];
    if (*items[item]) {
        for (int i = 0; i < 4; ++i)
            if (i != item)
                *items[i] = false;
    } else {
        *items[item == 0 ? 1 : 0] = true;
    }
}
