/*
 * Lets the user adjust model limits and class counts before a RUN continues. TabulkaMinMax writes
 * the limits into two grids, StrGrOdhad for editing and StringGrid1 as the calculated reference,
 * and disables the main window. Leaving either grid compares the two and records the outcome in
 * ErrTabOdh, which the continue button checks before it stores the limits and calls Vypocet.
 * Closing the window clears the waiting RUN's flags and enables the main window again.
 */
#include "ui/RunEstimateTable.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm11.h"
#include "engine/RunSeams.h"
#include "engine/RunChecks.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <algorithm>

namespace {

// Bounds the project's model count to the array size, so loops from 1 to Models() stay in range
// and a negative count runs none.
int Models() { return std::clamp(Project().CelRowM, 0, MaxModelu); }

}  // namespace

QChar FilterEstimateKey(QChar key, bool& beep)
{
    beep = false;
    if (key == QChar(13))
        return {};
    if (key == u',')
        return u'.';
    if (key == u'e')
        return u'E';
    // Judges one key at a time, not the whole entry: typing 1,5e3 gives 1.5E3, but a misplaced
    // sign also passes and is left to the check on exit.
    if (key == QChar(8) || key == u'-' || key == u'.' || key == u'E' || (key >= u'0' && key <= u'9'))
        return key;
    beep = true;
    return {};
}

// The reference grid uses this rule too. Its limits sit in columns 1 and 2, so they cannot be
// selected there.
bool EstimateCellSelectable(int col, int row, int models) { return row > 0 && col >= 3 && row <= models; }

void TabulkaMinMax(TForm11& form)
{
    ProjectData& p = Project();
    TStringGrid& grid = *form.StrGrOdhad;
    TStringGrid& calculated = *form.StringGrid1;
    // Clears old rows first, so a project with fewer models shows nothing left from a larger one.
    for (int r = 1; r <= 30 && r < grid.RowCount(); ++r) {
        grid.SetCells(0, r, QString::number(r));
        for (int c = 1; c <= 5; ++c)
            grid.SetCells(c, r, QString());
    }
    for (int m = 1; m <= Models(); ++m) {
        const tPolePP& para = p.PoleParaVysl[m];
        grid.SetCells(1, m, p.PoleModel[m][1]);
        grid.SetCells(2, m, p.PoleModel[m][2]);
        grid.SetCells(3, m, StrNaCarku(para[2]));
        grid.SetCells(4, m, StrNaCarku(para[3]));
        grid.SetCells(5, m, QString::number(PocetTrid(para)));
        // Same formatting as the editable cells, so an untouched limit reads back equal to its
        // reference and passes the check.
        calculated.SetCells(1, m, StrNaCarku(para[2]));
        calculated.SetCells(2, m, StrNaCarku(para[3]));
    }
    form.SetHeight(Models() < 11 ? 320 : 730);
    form.ExitProgram->SetVisible(p.BolNormVyp);
    form.Label1->SetVisible(p.BolNormVyp);
    form.Show();
    // Undone by EstimateTableClosed; the two must stay paired.
    RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
}

void StrGrOdhadExit(TForm11& form)
{
    ProjectData& p = Project();
    TStringGrid& grid = *form.StrGrOdhad;
    const TStringGrid& calculated = *form.StringGrid1;
    // Each pass starts clean and any single error sets the flag, so it describes the latest check
    // of the whole table.
    p.ErrTabOdh = false;
    for (int r = 1; r <= Models(); ++r) {
        const QString countText = grid.Cells(5, r);
        long long count = 0;
        // Parsed as 64-bit so that an entry such as 3000000000 is reported as out of range and not
        // as a non-number. A rejected count stays in its cell, unlike a rejected limit.
        if (!TryStrToInt64(countText.trimmed(), count)) {
            p.ErrTabOdh = true;
            CatalogueError(QStringLiteral("'%1' is not a valid integer value").arg(countText));
        } else if (count < 3 || count > MaxTridy) {
            p.ErrTabOdh = true;
            CatalogueError(QStringLiteral("INT[%1,5] = ").arg(r) + countText + kCrLf + kCrLf + QLatin1Char('\t') +
                      TextCis(404));
        }
        const QString lowerText = grid.Cells(3, r);
        const QString lowerCalc = calculated.Cells(1, r);
        const auto lower = ReadPlainNumber(lowerText);
        // With a calculated minimum of 2.5, an entry of 2 passes and 3 is refused. If the
        // reference itself is unreadable, the entry is compared with itself and passes.
        if (!lower || *lower > ReadPlainNumber(lowerCalc).value_or(*lower)) {
            p.ErrTabOdh = true;
            CatalogueError(TextCis(433) + QStringLiteral("     MinSel [%1,3] = ").arg(r) + lowerText + kCrLf +
                      QStringLiteral("     MinCal [%1,3] = ").arg(r) + lowerCalc);
            // The cell is valid again, but ErrTabOdh stays set until the next pass.
            grid.SetCells(3, r, lowerCalc);
        }
        const QString upperText = grid.Cells(4, r);
        const QString upperCalc = calculated.Cells(2, r);
        const auto upper = ReadPlainNumber(upperText);
        // Mirror of the lower check: with a calculated maximum of 10, 12 passes and 9 is refused.
        if (!upper || *upper < ReadPlainNumber(upperCalc).value_or(*upper)) {
            p.ErrTabOdh = true;
            CatalogueError(TextCis(434) + QStringLiteral("     MaxSel [%1,4] = ").arg(r) + upperText + kCrLf +
                      QStringLiteral("     MaxCal [%1,4] = ").arg(r) + upperCalc);
            grid.SetCells(4, r, upperCalc);
        }
    }
}

void ExitProgramClick(TForm11& form)
{
    ProjectData& p = Project();
    // This click only repeats the check. Even if it clears the flag, another click is needed to
    // continue.
    if (p.ErrTabOdh) {
        StrGrOdhadExit(form);
        return;
    }
    const TStringGrid& grid = *form.StrGrOdhad;
    // The limits must be stored before Vypocet runs. An unreadable cell leaves the model's limit
    // unchanged, and class counts stay in the grid for EstimatedClassCount.
    for (int r = 1; r <= Models(); ++r) {
        if (const auto lower = ReadPlainNumber(grid.Cells(3, r)))
            p.PoleParaVysl[r][2] = *lower;
        if (const auto upper = ReadPlainNumber(grid.Cells(4, r)))
            p.PoleParaVysl[r][3] = *upper;
    }
    Vypocet();
}

void HideEstimateTableContinue(TForm11& form)
{
    // The table itself stays open; TabulkaMinMax sets both controls again from BolNormVyp when it
    // next runs.
    form.ExitProgram->SetVisible(false);
    form.Label1->SetVisible(false);
}

void EstimateTableClosed(TForm11& form)
{
    // The RUN that waited on the table is given up with it: the next driver call must
    // prepare its own tables, not resume on these.
    RunState& run = RunGlobals();
    run.BForm11 = false;
    run.BForm11DV = false;
    if (JournalOn())
        UlozJournal(QStringLiteral("TabOdhadu       : Ukončení okna"));
    if (TIniFile* ini = Config())
        WriteFormPosition(*ini, 11, &form);
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
}

int EstimatedClassCount(const TForm11& form, int m)
{
    int count = 0;
    // Clamps without any message: a typed 2 gives 3 and 5000 gives 1024.
    return TryStrToInt(form.StrGrOdhad->Cells(5, m).trimmed(), count) ? std::clamp(count, 3, MaxTridy) : -1;
}

void WireEstimateTable(TForm11& form)
{
    TForm11* table = &form;
    if (Form1) {
        form.SetColor(Form1->Color());
        form.Panel1->SetColor(Form1->Panel1->Color());
        form.StrGrOdhad->SetFontColor(Form1->StrGrModel->Font().Color);
    }
    // The filtered character is written back through `key`; a null one drops the keystroke.
    const auto filter = [](TObject*, QChar& key) {
        bool beep = false;
        key = FilterEstimateKey(key, beep);
        if (beep)
            RunProgressWindows().Beep();
    };
    form.StrGrOdhad->OnKeyPress = filter;
    form.StringGrid1->OnKeyPress = filter;
    // Models() is evaluated at each selection, so the rule follows the current project and not the
    // one at wiring time.
    const auto selectable = [](TObject*, int col, int row, bool& canSelect) {
        canSelect = EstimateCellSelectable(col, row, Models());
    };
    form.StrGrOdhad->OnSelectCell = selectable;
    form.StringGrid1->OnSelectCell = selectable;
    // Both grids share one check, so the flag is refreshed whichever of them loses the focus.
    form.StrGrOdhad->OnExit = [table](TObject*) { StrGrOdhadExit(*table); };
    form.StringGrid1->OnExit = [table](TObject*) { StrGrOdhadExit(*table); };
    form.ExitProgram->OnClick = [table](TObject*) { ExitProgramClick(*table); };
    form.OnClose = [table](TObject*, TCloseAction&) { EstimateTableClosed(*table); };
}
