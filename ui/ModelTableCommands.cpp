// The formula-entry commands of the main window: insert, update (model or group), rebuild
// the variable table, insert an empty row, the edit line and the keypad.
#include "ui/ModelTableCommands.h"

#include "engine/ModelTable.h"

#include "core/MainWindowParts.h"
#include "core/MainWindowState.h"
#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/RecentFiles.h"
#include "core/ResultsFile.h"
#include "core/TableMaintenance.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm5.h"
#include "engine/ModelLibrary.h"
#include "engine/ReliabilityFunctionTable.h"
#include "engine/RunModelLevels.h"
#include "engine/RunState.h"
#include "sources/VariableRows.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// A key went through the edit line's filter and may yet leave the line empty.
struct EditLineKey {
    // Raised by a backspace in EditVstupu1KeyPress and taken down by the next change, by any other
    // accepted character or when the caret position is read again.
    bool mayEmptyLine = false;
};
bool& keyMayEmptyLine() { return WindowState<EditLineKey>().mayEmptyLine; }

void JournalMain(const QString& text)
{
    if (JournalOn())
        UlozJournal(Project().StrZaklOkno + text);
}

using parts::Cell;
using parts::SetCell;

// Empties the line together with its two stored halves. The keypad rebuilds the line from
// StrEditZac and StrEditKon, so text left in them would come back with the next key.
void ClearEditLine()
{
    ProjectData& p = Project();
    if (Form1)
        Form1->EditVstupu1->SetText(QString());
    p.StrEditZac.clear();
    p.StrEditKon.clear();
}

// Dereferences Form1 without a check, so callers test it first.
void SetFsRunEnabled(bool enabled)
{
    Form1->RunFunSpo->SetEnabled(enabled);
    Form1->FunkceSpol->SetEnabled(enabled);
}

// A copy of the model rows for the parser. The row count is clamped to 0..MaxModelu, so a count
// out of range cannot lead past the table.
ModelGridSnapshot Models()
{
    return ModelGridSnapshot::FromGrid(*Form1->StrGrModel, std::clamp(Project().CelRowM, 0, MaxModelu));
}

// The current group as the parser needs it: whether group mode is on, the row, and the name and
// formula now in the grid. UpdateGroupClick passes it along; the model commands parse without it.
GroupContext CurrentGroup()
{
    const ProjectData& p = Project();
    GroupContext g;
    g.groupOption = Form1->RadButGrup->Checked();
    g.row = p.AktRowG;
    g.name = Cell(Form1->StrGrGrupy, 1, p.AktRowG);
    g.formula = Cell(Form1->StrGrGrupy, 2, p.AktRowG);
    return g;
}

// A copy of one variable row, so that a rebuilt table can take back what belongs to a name.
struct VariableRow {
    tRadekProm texts;
    tPolePP para;
    tPoleP hist;
    Array1<tRadekProm, 11> komb;
    Array1<tRadekSuma, 17> suma;
    tParRoz parRoz;
};

VariableRow SaveRow(int r)
{
    const ProjectData& p = Project();
    // The values stand in the order in which VariableRow declares its members; reordering one side
    // alone would mix up the data.
    return {p.PoleProm[r], p.PolePara[r], p.PoleHist[r], p.PolePromKomb[r], p.PolePromSuma[r], p.PoleParRoz[r]};
}

// Writes a saved row into row r, which need not be the row it came from. With withGrid the text
// columns 1 to 8 are shown as well; column 0 is left alone.
void RestoreRow(int r, const VariableRow& v, bool withGrid)
{
    ProjectData& p = Project();
    p.PoleProm[r] = v.texts;
    p.PolePara[r] = v.para;
    p.PoleHist[r] = v.hist;
    p.PolePromKomb[r] = v.komb;
    p.PolePromSuma[r] = v.suma;
    p.PoleParRoz[r] = v.parRoz;
    if (withGrid) {
        for (int c = 1; c <= 8; ++c)
            SetCell(Form1->StrGrProm, c, r, v.texts[c]);
    }
}

// Parses every model row and appends the names not yet in the variable table. False
// (with its message) when a row is refused or the formulas use more than 10 variables.
bool FillVariableTable()
{
    // Rows are appended behind CelRowP, so a caller wanting a fresh table clears it and sets
    // CelRowP to 0 first. The models A=x+y and B=y+z then give the rows x, y, z. On false, the
    // rows appended before the refusal are still there, and the caller has to deal with them.
    ProjectData& p = Project();
    const ModelGridSnapshot models = Models();
    for (int m = 1; m <= models.names.size(); ++m) {
        int n = 0;
        // A true result means refused. Otherwise the names used by the formula are in
        // PoleJmen[1..n], which the next parse overwrites, so they are taken over before the loop
        // goes on.
        if (UlozFormuli(models.names[m - 1] + u'=' + models.expressions[m - 1], true, n, models))
            return false;
        for (int i = 1; i <= n; ++i) {
            const QString name = p.PoleJmen[i];
            bool known = false;
            for (int r = 1; r <= p.CelRowP; ++r)
                known = known || p.PoleProm[r][1] == name;
            if (known)
                continue;
            if (p.CelRowP >= MaxPromennych) {
                DefMessageDlg(TextCis(3), TextCis(74), 1, Dialogs::mbOK, 1);
                return false;
            }
            ++p.CelRowP;
            p.PoleProm[p.CelRowP][1] = name;
            SetCell(Form1->StrGrProm, 1, p.CelRowP, name);
        }
    }
    return true;
}

void JournalVariableTable()
{
    if (!JournalOn())
        return;
    const ProjectData& p = Project();
    UlozJournal(u"Rozbal parametry modelů"_s);
    int longest = 0;
    for (int m = 1; m <= p.CelRowM; ++m)
        longest = std::max<int>(longest, Cell(Form1->StrGrModel, 2, m).size());
    // The rule is 11 characters longer than the longest expression, but at least 28: an expression
    // of 30 characters gives 41 dashes, one of 10 gives 28.
    const QString dashes = u"     "_s + QString(std::max(longest + 11, 28), u'-');
    WriteJournalLine(dashes);
    WriteJournalLine(u"     i  Model   Aritmetický_výraz"_s);
    WriteJournalLine(dashes);
    for (int m = 1; m <= p.CelRowM; ++m)
        WriteJournalLine(u"     "_s + QString::number(m) + u'\t' + Cell(Form1->StrGrModel, 1, m) + u'\t' +
                         Cell(Form1->StrGrModel, 2, m));
    WriteJournalLine(dashes);
    WriteJournalLine(u"     i  Proměnná"_s);
    WriteJournalLine(u"     "_s + QString(11, u'-'));
    for (int r = 1; r <= p.CelRowP; ++r)
        WriteJournalLine(u"     "_s + QString::number(r) + u'\t' + p.PoleProm[r][1]);
    WriteJournalLine(dashes);
}

// What follows every rebuild of the variable table: the model list and levels refreshed,
// the project commands available, the old results no longer savable.
void VariableTableRebuilt()
{
    ProjectData& p = Project();
    TForm1& f = *Form1;
    NaplnPoleMod();
    ZjistiPctPromMod();
    ClearEditLine();
    p.AktRowP = 1;
    NastavIkony(true);
    f.SaveVysledky->SetEnabled(false);
    f.Ulozitvysledky1->SetEnabled(false);
    Prepinac();
    // Set after Prepinac, so that these two buttons end up disabled whatever it chose for them.
    f.InsertModel->SetEnabled(false);
    f.VytvorTabProm->SetEnabled(false);
}

// Declared ahead because UpdateModelClick hands over to it in group mode, while its body follows
// further down.
void UpdateGroupClick();

}  // namespace

// Appends the formula in the edit line as a new model, then lets UpdateModelClick rebuild the
// variable table around it. The append applies in model mode, or in any mode while there are no
// variables yet; otherwise only the buttons and the model list are refreshed.
void InsertModelClick()
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    JournalMain(u"Editace nového modelu"_s);
    QString line = f.EditVstupu1->Text();
    if (KontrolaPower(line))
        return;
    f.EditVstupu1->SetText(line);

    if (f.RadButModel->Checked() || p.CelRowP == 0) {
        if (Test_Na_Prazdny_Radek())
            return;
        // A current row without a name is the gap opened by VlozPrazdnyRadekClick. The formula is
        // meant for that row, so it is stored there as an update and no row is appended.
        if (p.CelRowM > 0 && p.AktRowM >= 1 && p.AktRowM <= p.CelRowM && Cell(f.StrGrModel, 1, p.AktRowM).isEmpty()) {
            UpdateModelClick();
            return;
        }
        // A full table, an empty line or a formula that does not parse ends the command:
        // nothing was stored, so the caret and the buttons stay as they are.
        p.AktRowM = p.CelRowM + 1;
        // AktRowM already points one past the last row. If the command ends here, UpdateModelClick
        // does nothing until an existing row is made current, since it rejects rows above CelRowM.
        if (p.CelRowM >= MaxModelu) {
            DefMessageDlg(TextCis(3), TextCis(43), 1, Dialogs::mbOK, 1);
            return;
        }
        if (line.isEmpty())
            return;
        int n = 0;
        if (UlozFormuli(line, true, n, Models()))
            return;
        // A duplicate or an unpaired parenthesis stores nothing either, but the command
        // ends as after an insertion.
        if (TestujFormuli(p.StrModelu, Models())) {
            // Tells UpdateModelClick that an insertion is under way. The row is written to the
            // grid before that call, so the text compares as unchanged there, and without this
            // flag it would return before rebuilding the variables.
            p.BolInsModel = true;
            p.BylaZmenaProjektu = true;
            p.BylaZmenaModelu = true;
            ++p.CelRowM;
            SetCell(f.StrGrModel, 0, p.CelRowM, QString::number(p.CelRowM));
            SetCell(f.StrGrModel, 1, p.CelRowM, p.StrNameMod);
            SetCell(f.StrGrModel, 2, p.CelRowM, p.StrModelu);
            p.AktRowM = p.CelRowM;
            p.VyslHistFS = false;
            SetFsRunEnabled(false);
            // UpdateModelClick takes its formula from the edit line, so the line has to hold
            // exactly what was stored in the row.
            f.EditVstupu1->SetText(p.StrNameMod + u'=' + p.StrModelu);
            UpdateModelClick();
            JournalMain(u"Edit modelu "_s + f.EditVstupu1->Text());
            ClearEditLine();
            p.AktRowP = 1;
        }
    }
    Prepinac();
    f.InsertModel->SetEnabled(true);
    if (p.CelRowP == 0)
        f.VytvorTabProm->SetEnabled(true);
    NaplnPoleMod();
}

// Replaces the current model, or in group mode the current group, by the formula in the edit line.
// For a model the whole variable table is then rebuilt: old rows are saved, the table is emptied
// and refilled from all formulas, and saved data is given back by name. If the refill is refused,
// both the table and the model return to their former state.
void UpdateModelClick()
{
    if (!Form1)
        return;
    TForm1& f = *Form1;
    if (f.RadButGrup->Checked()) {
        UpdateGroupClick();
        return;
    }
    ProjectData& p = Project();
    JournalMain(u"Změna označeného modelu (grupy)"_s);
    QString line = f.EditVstupu1->Text();
    if (KontrolaPower(line))
        return;
    f.EditVstupu1->SetText(line);
    if (line.isEmpty() || p.AktRowM <= 0 || p.AktRowM > p.CelRowM)
        return;
    // Blanks are removed on both sides of the comparison, so "A = x+y" against a stored "A=x+y"
    // counts as the same text and costs no results.
    const QString old = WithoutBlanks(Cell(f.StrGrModel, 1, p.AktRowM) + u'=' + Cell(f.StrGrModel, 2, p.AktRowM));
    p.VyslHistFS = false;
    SetFsRunEnabled(false);

    int n = 0;
    if (UlozFormuli(line, true, n, Models()))
        return;
    const auto finish = [&] {
        Prepinac();
        f.RadButModel->SetChecked(true);
    };
    if (!TestujFormuli(p.StrModelu, Models())) {
        finish();
        return;
    }
    p.BylaZmenaModelu = true;
    // Kept before the row is overwritten, because a refused rebuild has to put the former formula
    // back.
    const QString oldName = Cell(f.StrGrModel, 1, p.AktRowM);
    const QString oldExpression = Cell(f.StrGrModel, 2, p.AktRowM);
    SetCell(f.StrGrModel, 1, p.AktRowM, p.StrNameMod);
    SetCell(f.StrGrModel, 2, p.AktRowM, p.StrModelu);
    const QString now = WithoutBlanks(p.StrNameMod + u'=' + p.StrModelu);
    const bool changed = now != old;
    if (changed) {
        p.BylaZmenaProjektu = true;
    } else {
        ClearEditLine();
        // The same text again changes nothing more, unless an insertion is completed.
        if (!p.BolInsModel)
            return;
    }
    // The flag serves one insertion only, so it is copied and lowered before the rebuild. The copy
    // decides later whether a refused model loses its row or gets its old text back.
    const bool inserting = p.BolInsModel;
    p.BolInsModel = false;

    // The table is rebuilt from the formulas; a variable that keeps its name keeps its data.
    const int oldCount = p.CelRowP;
    std::vector<VariableRow> oldRows;
    for (int r = 1; r <= oldCount; ++r)
        oldRows.push_back(SaveRow(r));
    p.PolePromZal = p.PoleProm;
    p.PoleParaZal = p.PolePara;
    p.PoleHistZal = p.PoleHist;
    // FillVariableTable appends behind CelRowP, so the count goes to 0 here. The saved rows must
    // be complete by now, as the clearing below takes the originals.
    p.CelRowP = 0;
    VymazStrGrProm();
    VymazPolePara();
    VymazPoleProm();
    // The rebuild journals as the table button does, also when it is refused.
    JournalMain(u"Vytvoření tabulky proměnných modelů"_s);
    const bool filled = FillVariableTable();
    JournalVariableTable();
    if (!filled) {
        // The refused refill may have appended some rows already; the grid is emptied before the
        // saved rows and their count return.
        VymazStrGrProm();
        for (int r = 1; r <= oldCount; ++r)
            RestoreRow(r, oldRows[std::size_t(r - 1)], true);
        p.CelRowP = oldCount;
        // The model goes back too: a formula whose variables have no rows would be
        // computed with them as 0.
        if (inserting && p.AktRowM == p.CelRowM) {
            SetCell(f.StrGrModel, 1, p.AktRowM, QString());
            SetCell(f.StrGrModel, 2, p.AktRowM, QString());
            --p.CelRowM;
            p.AktRowM = p.CelRowM;
        } else {
            SetCell(f.StrGrModel, 1, p.AktRowM, oldName);
            SetCell(f.StrGrModel, 2, p.AktRowM, oldExpression);
        }
        NaplnPoleMod();
        return;
    }
    VariableTableRebuilt();
    // Rows are matched by name, not by position. If the old table held x, y, z and the formulas
    // now use z and w, row 1 takes the data of z, while w keeps only its name.
    for (int b = 1; b <= p.CelRowP; ++b) {
        const QString name = p.PoleProm[b][1];
        for (const VariableRow& row : oldRows) {
            if (row.texts[1] == name) {
                RestoreRow(b, row, true);
                break;
            }
        }
    }
    if (changed) {
        ZrusDLL();
        VymazVeFS();
    }
    // VariableTableRebuilt ran both calls while kept variables still had nothing but their names;
    // they are repeated now that the saved data is back.
    NaplnPoleMod();
    ZjistiPctPromMod();
    JournalMain(u"Replace modelu ("_s + QString::number(p.AktRowM) + u") :  "_s + old);
    ClearEditLine();
    f.InsertModel->SetEnabled(true);
    f.UpdateModel->SetEnabled(false);
    f.VlozPrazdnyRadek->SetEnabled(false);
    f.DelRow->SetEnabled(false);
    finish();
}

namespace {

// One variable of a group while its rows are being rearranged. It has no komb and suma parts,
// unlike VariableRow.
struct GroupVariable {
    tRadekProm texts;
    tPolePP para;
    tPoleP hist;
    tParRoz parRoz;
};

// Replaces the formula of the current group and keeps the data of the variables it still uses. The
// new row order is worked out in a local list, and the group's own data is written only after the
// last point where the command can be refused, so a refusal leaves the group as it was.
void UpdateGroupClick()
{
    ProjectData& p = Project();
    TForm1& f = *Form1;
    JournalMain(u"Změna označeného modelu (grupy)"_s);
    QString line = f.EditVstupu1->Text();
    if (KontrolaPower(line))
        return;
    f.EditVstupu1->SetText(line);
    const int g = p.AktRowG;
    if (line.isEmpty() || g <= 0 || g > p.CelRowG || g > MaxGrup)
        return;
    const QString old = WithoutBlanks(Cell(f.StrGrGrupy, 1, g) + u'=' + Cell(f.StrGrGrupy, 2, g));
    int n = 0;
    int refusal = 0;
    if (UlozFormuli(line, true, n, Models(), CurrentGroup(), &refusal)) {
        // Only a model name in a group formula empties the line; the other refusals leave
        // the typed formula to be mended.
        if (refusal == 40)
            ClearEditLine();
        return;
    }
    if (!TestujFormuli(p.StrModelu, Models()))
        return;

    // The group's variable rows in the order of the formula; a name new to the group opens
    // a row where it first appears, which a full group cannot take.
    const int oldCount = std::clamp(int(std::nearbyint(p.PoleParaB1[g][7])), 0, MaxPromennych);
    std::vector<GroupVariable> rows;
    for (int v = 1; v <= oldCount; ++v)
        rows.push_back({p.PolePromGrupy[g][v], p.PoleParaGrupy[g][v], p.PoleHistGrupy[v], p.PoleParRozGP[g][v]});
    // After step k the first k rows follow the formula, so the search starts at k − 1. With old
    // rows a, b, c and the formula using c, d, a, the list becomes c, a, b, then c, d, a, b; a is
    // then already in place, and the resize to 3 drops b.
    for (int k = 1; k <= n; ++k) {
        const QString name = p.PoleJmen[k];
        const auto it = std::find_if(rows.begin() + (k - 1), rows.end(),
                                     [&](const GroupVariable& row) { return row.texts[1] == name; });
        if (it != rows.end()) {
            // Copied first, because erase invalidates the iterator and destroys the element it
            // points to.
            GroupVariable moved = *it;
            rows.erase(it);
            rows.insert(rows.begin() + (k - 1), moved);
            continue;
        }
        // Old rows that the formula no longer uses still count here, since they are dropped only
        // after the loop.
        if (int(rows.size()) >= MaxPromennych) {
            DefMessageDlg(TextCis(3), TextCis(75), 1, Dialogs::mbOK, 1);
            return;
        }
        GroupVariable fresh{};
        fresh.texts[1] = name;
        rows.insert(rows.begin() + (k - 1), fresh);
    }
    rows.resize(std::size_t(n));

    const QString now = WithoutBlanks(p.StrNameMod + u'=' + p.StrModelu);
    const bool changed = now != old;
    if (changed)
        p.BylaZmenaProjektu = true;
    // Withdrawn even when the text is unchanged: storing the group again always calls for a new
    // calculation.
    p.VyslHistB1[g] = false;
    // The RUN refuses the project until the group is calculated again.
    p.PoleRunGrup[g] = 0;
    SetCell(f.StrGrGrupy, 1, g, p.StrNameMod);
    SetCell(f.StrGrGrupy, 2, g, p.StrModelu);
    // Goes through all rows up to the limit, so that names of dropped variables do not linger
    // behind row n. Only their texts are cleared; the count stored below is what keeps their
    // numbers from being read by this command.
    for (int v = 1; v <= MaxPromennych; ++v) {
        if (v <= n) {
            const GroupVariable& row = rows[std::size_t(v - 1)];
            p.PolePromGrupy[g][v] = row.texts;
            p.PoleParaGrupy[g][v] = row.para;
            p.PoleHistGrupy[v] = row.hist;
            p.PoleParRozGP[g][v] = row.parRoz;
        } else {
            for (int c = 1; c <= 8; ++c)
                p.PolePromGrupy[g][v][c].clear();
        }
    }

    if (changed) {
        // Variables that took their histogram from this group lose it.
        const QString groupName = p.StrNameMod;
        // VeFSjeGrupa decides which table is searched: the variables of StrGrFunSpoProm if it
        // names this group, the model variables otherwise. Columns 3 to 8 are emptied in grid and
        // array alike, while columns 1 and 2 stay.
        if (p.VeFSjeGrupa == g) {
            for (int r = 1; r <= MaxPromFS; ++r) {
                if (Cell(f.StrGrFunSpoProm, 1, r) != groupName)
                    continue;
                for (int c = 3; c <= 8; ++c) {
                    SetCell(f.StrGrFunSpoProm, c, r, QString());
                    p.PolePromFS[r][c].clear();
                }
            }
        } else {
            for (int r = 1; r <= std::min(p.CelRowP, MaxPromennych); ++r) {
                if (Cell(f.StrGrProm, 1, r) != groupName)
                    continue;
                for (int c = 3; c <= 8; ++c) {
                    SetCell(f.StrGrProm, c, r, QString());
                    p.PoleProm[r][c].clear();
                }
            }
        }
    }
    // Written after the rows, and read back as oldCount at the next update of this group.
    p.PoleParaB1[g][7] = n;
    if (changed)
        ZrusDLL();
    JournalMain(u"Replace grupy ("_s + QString::number(g) + u") :  "_s + old);
    ClearEditLine();
    Prepinac();
    f.RadButModel->SetChecked(true);
}

}  // namespace

// Builds the variable table anew from all models. Unlike UpdateModelClick it gives no saved data
// back to variables that keep their names, which is why it asks first when the table has rows.
void VytvorTabPromClick()
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    JournalMain(u"Vytvoření tabulky proměnných modelů"_s);
    // A model without a name is an unfilled gap; the table is refused before anything is cleared.
    for (int m = 1; m <= std::min(p.CelRowM, MaxModelu); ++m) {
        if (Cell(f.StrGrModel, 1, m).isEmpty()) {
            DefMessageDlg(TextCis(2), TextCis(72), 2, Dialogs::mbOK, 1);
            return;
        }
    }
    if (p.CelRowP > 0 && DefMessageDlg(TextCis(1), TextCis(73), 3, Dialogs::mbYesNo, 6) != 6)
        return;
    p.BylaZmenaProjektu = true;
    VymazStrGrProm();
    VymazPolePara();
    VymazPoleProm();
    p.CelRowP = 0;
    FillVariableTable();
    JournalVariableTable();
    VariableTableRebuilt();
}

// Opens an empty row at the current model, to be filled through UpdateModelClick or
// InsertModelClick. In group mode no row is inserted, but the buttons below are still switched.
void VlozPrazdnyRadekClick()
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    JournalMain(u"Vložení řádku modelu"_s);
    VymazVeFS();
    SetFsRunEnabled(p.VyslHistFS);
    // One gap at a time: a row without a name still waiting for its formula blocks the next one.
    for (int m = 1; m <= std::min(p.CelRowM, MaxModelu); ++m) {
        if (Cell(f.StrGrModel, 1, m).isEmpty()) {
            DefMessageDlg(TextCis(2), TextCis(84), 2, Dialogs::mbOK, 1);
            return;
        }
    }
    if (f.RadButModel->Checked()) {
        if (p.CelRowM >= MaxModelu) {
            DefMessageDlg(TextCis(2), TextCis(85), 2, Dialogs::mbOK, 1);
            return;
        }
        // CelRowM + 1 is allowed, which puts the gap behind the last model; in an empty table that
        // is row 1.
        const int at = std::clamp(p.AktRowM, 1, p.CelRowM + 1);
        p.AktRowM = at;
        p.BylaZmenaProjektu = true;
        // Copies from the bottom up, so no row is overwritten before it has moved. With 3 models
        // and the gap at 2, row 3 goes to 4 and row 2 to 3, then row 2 is emptied.
        for (int r = p.CelRowM; r >= at; --r) {
            SetCell(f.StrGrModel, 1, r + 1, Cell(f.StrGrModel, 1, r));
            SetCell(f.StrGrModel, 2, r + 1, Cell(f.StrGrModel, 2, r));
        }
        SetCell(f.StrGrModel, 1, at, QString());
        SetCell(f.StrGrModel, 2, at, QString());
        ClearEditLine();
        ++p.CelRowM;
        // The numbers in column 0 do not move with the formulas, so only the row added at the end
        // needs one.
        SetCell(f.StrGrModel, 0, p.CelRowM, QString::number(p.CelRowM));
        NaplnPoleMod();
    }
    Prepinac();
    // Set after Prepinac so that its choice does not prevail: the gap can be filled or deleted,
    // but no second one opened.
    f.InsertModel->SetEnabled(false);
    f.VlozPrazdnyRadek->SetEnabled(false);
    f.UpdateModel->SetEnabled(true);
    f.DelRow->SetEnabled(true);
}

void DelEditRowClick()
{
    JournalMain(u"Výmaz řádku editace"_s);
    ClearEditLine();
    Prepinac();
}

// Splits the line at the caret for the keypad. For "A=x+y" with the caret at 4, StrEditZac becomes
// "A=x+", StrEditKon "y" and PoziceCurzoru 5. It also runs on a click in the line, as that moves
// the caret without leaving.
void EditVstupu1Exit()
{
    keyMayEmptyLine() = false;
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    const QString text = f.EditVstupu1->Text();
    const int caret = std::clamp(f.EditVstupu1->SelStart(), 0, int(text.size()));
    p.BolPower = false;
    p.PoziceCurzoru = caret + 1;
    p.StrEditZac = text.left(caret);
    p.StrEditKon = text.mid(caret);
    f.DelEditRow->SetEnabled(true);
    f.InsertModel->SetEnabled(true);
    // Offered only as long as the first row of StrGrFunSpo has no name.
    if (Cell(f.StrGrFunSpo, 1, 1).isEmpty())
        f.VytvorFunSpo->SetEnabled(true);
}

// Passes the key through FilterFormulaKey and hands the result back by reference. A null key or
// one without a character leaves the stored halves as they are.
void EditVstupu1KeyPress(QChar& key)
{
    ProjectData& p = Project();
    const QString text = Form1 ? Form1->EditVstupu1->Text() : p.StrEditZac + p.StrEditKon;
    const QChar last = text.isEmpty() ? QChar() : text.back();
    key = FilterFormulaKey(key, last, p.BolPower);
    if (key.isNull() || IsKeyWithoutCharacter(key))
        return;
    // A closing parenthesis ends the BolPower state that keypad key 29 starts; the filter receives
    // this state with each key.
    if (key == u')')
        p.BolPower = false;
    if (key == u'\b') {
        // Whether the key empties the line shows only once the line has applied it.
        keyMayEmptyLine() = true;
        return;
    }
    keyMayEmptyLine() = false;
    // Keeps the left half in step with typing, so that a keypad token pressed next is added behind
    // this character.
    p.StrEditZac += key;
}

void EditVstupu1Change()
{
    // The flag is read and lowered in one step, so a text set by the program does not count as
    // emptied by a key. A change event raised by ClearEditLine itself also ends here.
    if (!Form1 || !std::exchange(keyMayEmptyLine(), false))
        return;
    if (Form1->EditVstupu1->Text().isEmpty())
        ClearEditLine();
}

// Inserts the token of a keypad key at the caret by adding it to the left half and joining the
// halves again. With "A=" and "+y", a token "x" gives "A=x+y". A token that KeypadAccepts turns
// down changes neither the halves nor the line.
void KalkulackaClick(int tag)
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    const QString token = KeypadToken(tag, f.RadButRadian2->Checked(), p.StrEditZac);
    if (p.CelRowP == 0)
        f.InsertModel->SetEnabled(true);
    if (!KeypadAccepts(tag, token, p.StrEditZac))
        return;
    if (tag == 12)
        p.BolPower = false;
    if (tag == 29)
        p.BolPower = true;
    p.StrEditZac += token;
    f.EditVstupu1->SetText(p.StrEditZac + p.StrEditKon);
    // The caret goes behind the inserted token, since setting the text does not keep it there.
    // When the line next loses the focus it is split at the caret, so a wrong position would
    // misplace the following token.
    if (tag > 12) {
        f.EditVstupu1->SetFocus();
        f.EditVstupu1->SetSelStart(int(p.StrEditZac.size()));
    }
}

// Lets digits and backspace through. Enter is swallowed silently, any other key with a beep.
void MaxIntervaluKeyPress(QChar& key)
{
    if ((key >= u'0' && key <= u'9') || key == u'\b')
        return;
    if (key != u'\r')
        RunProgressWindows().Beep();
    key = QChar();
}

// Converts the names and formulas of all tables in place. Names are held both in a grid and in an
// array and are matched by exact text, so both copies go through the same conversion; changing one
// alone would break the match.
void PrevodStr()
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    for (int m = 1; m <= std::min(p.CelRowM, MaxModelu); ++m) {
        SetCell(f.StrGrModel, 1, m, NahradUpCaseStr(Cell(f.StrGrModel, 1, m)));
        SetCell(f.StrGrModel, 2, m, PrevodFce(Cell(f.StrGrModel, 2, m)));
    }
    for (int r = 1; r <= std::min(p.CelRowP, MaxPromennych); ++r) {
        SetCell(f.StrGrProm, 1, r, NahradUpCaseStr(Cell(f.StrGrProm, 1, r)));
        p.PoleProm[r][1] = NahradUpCaseStr(p.PoleProm[r][1]);
    }
    for (int g = 1; g <= std::min(p.CelRowG, MaxGrup); ++g) {
        SetCell(f.StrGrGrupy, 1, g, NahradUpCaseStr(Cell(f.StrGrGrupy, 1, g)));
        SetCell(f.StrGrGrupy, 2, g, PrevodFce(Cell(f.StrGrGrupy, 2, g)));
        const double stored = p.PoleParaB1[g][7];
        // Tested for finiteness before rounding, because converting a NaN or an infinity to int is
        // undefined. Such a count is treated as 0, so no variable of that group is converted.
        const int count = std::isfinite(stored) ? std::clamp(int(std::nearbyint(stored)), 0, MaxPromennych) : 0;
        for (int v = 1; v <= count; ++v)
            p.PolePromGrupy[g][v][1] = NahradUpCaseStr(p.PolePromGrupy[g][v][1]);
    }
    // No row count is consulted for this table, so all MaxPromFS rows are converted, empty ones
    // included.
    for (int r = 1; r <= MaxPromFS; ++r) {
        SetCell(f.StrGrFunSpoProm, 1, r, NahradUpCaseStr(Cell(f.StrGrFunSpoProm, 1, r)));
        p.PolePromFS[r][1] = NahradUpCaseStr(p.PolePromFS[r][1]);
    }
    SetCell(f.StrGrFunSpo, 1, 1, NahradUpCaseStr(Cell(f.StrGrFunSpo, 1, 1)));
    SetCell(f.StrGrFunSpo, 2, 1, PrevodFce(Cell(f.StrGrFunSpo, 2, 1)));
}

// Connects the formula, keypad, library and result commands to the controls of f. The form is
// passed in, but the handlers ignore their sender and work on the global Form1, so f is expected
// to be that window.
void InstallFormulaCommands(TForm1& f)
{
    f.InsertModel->OnClick = [](TObject*) { InsertModelClick(); };
    f.UpdateModel->OnClick = [](TObject*) { UpdateModelClick(); };
    f.VytvorTabProm->OnClick = [](TObject*) { VytvorTabPromClick(); };
    f.VlozPrazdnyRadek->OnClick = [](TObject*) { VlozPrazdnyRadekClick(); };
    f.DelEditRow->OnClick = [](TObject*) { DelEditRowClick(); };
    f.EditVstupu1->SetMaxLength(255);
    f.EditVstupu1->OnExit = [](TObject*) { EditVstupu1Exit(); };
    f.EditVstupu1->OnClick = [](TObject*) { EditVstupu1Exit(); };
    f.EditVstupu1->OnKeyPress = [](TObject*, QChar& key) { EditVstupu1KeyPress(key); };
    f.EditVstupu1->OnChange = [](TObject*) { EditVstupu1Change(); };
    f.MaxIntervalu->OnKeyPress = [](TObject*, QChar& key) { MaxIntervaluKeyPress(key); };
    const std::vector<TBitBtn*> keys = f.KeypadKeys();
    // A key's position in KeypadKeys() is its tag, so changing the order of that list changes what
    // the buttons insert. The tag is captured by value; positions above 47 get no handler.
    for (int tag = 0; tag < int(keys.size()) && tag <= 47; ++tag)
        keys[std::size_t(tag)]->OnClick = [tag](TObject*) { KalkulackaClick(tag); };

    // A toolbar button and a menu item share one handler here and in the pairs below, so both run
    // the same command.
    const auto prevod = [](TObject*) { PrevodClick(); };
    f.SaveDLL->OnClick = prevod;
    f.Ulozit2->OnClick = prevod;
    const auto openDll = [](TObject*) { OpenDLLClick(); };
    f.OpenDLL->OnClick = openDll;
    f.Otevrit2->OnClick = openDll;
    f.KontrolaDLL1->OnClick = [](TObject*) { KontrolaDLL1Click(); };
    f.Delphi1->OnClick = [](TObject*) { SourceLanguageClick(1); };
    f.C1->OnClick = [](TObject*) { SourceLanguageClick(2); };
    f.Fortran1->OnClick = [](TObject*) { SourceLanguageClick(3); };
    const auto saveResults = [](TObject*) { SaveVysledkyClick(); };
    f.SaveVysledky->OnClick = saveResults;
    f.Ulozitvysledky1->OnClick = saveResults;
    const auto openResults = [](TObject*) { OpenVysledkyClick(); };
    f.OpenVysledky->OnClick = openResults;
    f.OtevriVysledky1->OnClick = openResults;
    f.BTrasnel->OnClick = [](TObject*) { BTrasnelClick(); };
    // Form5 is wired only if it already exists at this point.
    if (Form5)
        WireForm5(*Form5);
    WireReliabilityFunctionTable(f);
}
