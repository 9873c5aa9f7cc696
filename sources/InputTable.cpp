/*
 * Carries one input table between four places: the window's grid, the stored row data behind the
 * InputTable's function pointers, the row count and selected row in the project, and the table's
 * own file. The grid is the leading copy while the user works, and the stored texts are refreshed
 * from it on selection, after a file is opened and, for some tables, after loading. Grid row and
 * column 0 are headings, so inputs and texts are numbered from 1. Code that adds or removes a row
 * has to keep the grid, the stored pieces, the count and element 7 of the target's parameters in
 * step.
 */
#include "sources/InputTable.h"

#include "core/Catalogue.h"
#include "core/FolderPaths.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/Startup.h"
#include "core/ValueStream.h"
#include "core/forms/InputGrid.h"
#include "engine/RunSeams.h"
#include "platform/sys/FileChecks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "sources/Combination.h"
#include "sources/SourceCommon.h"

#include <QFileInfo>
#include <algorithm>
#include <ranges>

using namespace Qt::Literals::StringLiterals;

namespace srcwin {

// Empty cells are copied too, so a cleared grid row clears its texts. Without a grid the stored
// texts stay as they are.
void GridToTexts(const InputTable& t)
{
    TStringGrid* g = t.grid();
    if (!g)
        return;
    for (int r = 1; r <= t.inputs; ++r)
        for (int c = 1; c <= t.textColumns; ++c)
            t.text(r, c) = parts::Cell(g, c, r);
}

// Filled names are counted wherever they stand, so the result is not the number of the last filled
// row: names in rows 1 and 3 give 2.
int CountInputRows(const InputTable& t)
{
    TStringGrid* g = t.grid();
    int count = 0;
    for (int r = 1; r <= t.inputs + 1; ++r)
        if (!parts::Cell(g, 2, r).isEmpty())
            ++count;
    Project().*t.count = count;
    TargetPara()[7] = count;
    return count;
}

void DeleteInputRow(const InputTable& t)
{
    ProjectData& P = Project();
    TStringGrid* g = t.grid();
    const int r = P.*t.current;
    // Nothing happens without a selected row, with an empty table or with a selection beyond the
    // input rows.
    if (r < 1 || P.*t.count < 1 || r > t.inputs)
        return;
    const QString text =
        u"\t\t"_s + TextCis(t.deleteQuestion) + u"\r\n\r\n"_s + GridRowText(g, r, t.textColumns);
    // Any answer but 6 leaves here, before the journal, the grid or the project has been touched.
    if (DefMessageDlg(TextCis(1), text, Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) != 6)
        return;
    UlozJournal(t.journalPrefix + u"Výmaz řádku "_s + QString::number(r));
    // The row's text has to be journalled before the shift below, which overwrites these cells
    // with the next row.
    if (t.journalDeletedRow && JournalOn()) {
        Oddelovac1();
        WriteJournalLine(GridRowText(g, r, t.textColumns));
    }
    P.BylaZmenaProjektu = true;
    // Going upwards, row i takes row i + 1 before that one is itself overwritten. With 5 inputs
    // and row 3 deleted, 3 takes 4, 4 takes 5, and row 5 is emptied afterwards; deleting row 5
    // skips the loop. Cells and stored pieces move together, otherwise a name would stand beside
    // another input's classes.
    for (int i = r; i < t.inputs; ++i) {
        for (int c = 1; c <= t.textColumns; ++c)
            parts::SetCellInside(g, c, i, parts::Cell(g, c, i + 1));
        t.moveRow(i, i + 1);
    }
    for (int c = 1; c <= t.textColumns; ++c)
        parts::SetCellInside(g, c, t.inputs, QString());
    t.moveRow(t.inputs, 0);
    // The target's input count and the table's own count drop by the same one, so the two stay in
    // step.
    TargetPara()[7] -= 1;
    InvalidateTargetResult();
    --(P.*t.count);
    t.enableButtons();
}

void OpenHistogramIntoRow(const InputTable& t)
{
    ProjectData& P = Project();
    TStringGrid* g = t.grid();
    UlozJournal(t.journalPrefix + u"Otevři soubor"_s);
    CloseChartWindows(false);
    if (t.openButton)
        if (TControl* b = t.openButton())
            b->Hide();
    if (t.disableCommands)
        t.disableCommands();
    const Dialogs::FileAnswer a = Dialogs::FileDialog(HistogramFileRequest(P.DataPathName));
    // The row is taken after the dialog has closed, and a selection outside 1..inputs drops the
    // chosen file.
    const int r = P.*t.current;
    if (a.accepted && r >= 1 && r <= t.inputs) {
        // The old cells go before the file is checked, so a refused or unreadable file leaves this
        // grid row blank. The stored texts are rewritten further down, only after a good read.
        for (int c = 1; c <= t.textColumns; ++c)
            parts::SetCellInside(g, c, r, QString());
        P.FileName1 = a.fileName;
        P.HisPathName = QFileInfo(a.fileName).absolutePath();
        if (!DovAdrHistogramu()) {
            // The flag is up just for the duration of OpenSoubor, so code running inside it can
            // tell that the histogram goes into a table row.
            P.*t.opening = true;
            OpenSoubor();
            P.*t.opening = false;
            if (P.NeniChybaDat) {
                P.BylaZmenaProjektu = true;
                if (t.rowOpened)
                    t.rowOpened(r);
                parts::SetCellInside(g, 2, r, t.rowName(QFileInfo(a.fileName).fileName()));
                parts::SetCellInside(g, 6, r, t.folderText(P.HisPathName));
                // The texts are copied last, because the name and folder cells have only now
                // received their final contents.
                for (int c = 1; c <= t.textColumns; ++c)
                    t.text(r, c) = parts::Cell(g, c, r);
                InvalidateTargetResult();
                ++(P.*t.count);
                t.enableButtons();
                t.recount();
            }
        }
    }
    if (t.openButton)
        if (TControl* b = t.openButton())
            b->Hide();
    RestoreStartFolder();
}

bool CanEditInputCell(const InputTable& t, int col, int row)
{
    // The smaller of the two limits holds, so a count above the number of input rows does not open
    // rows that have no stored data.
    return row >= 1 && row <= std::min(Project().*t.count, t.inputs) &&
           std::ranges::find(t.editableColumns, col) != t.editableColumns.end();
}

// Keys are judged one at a time and not as a number, so "1.2.3" can still be typed and must be
// caught where the cell is read.
QChar FilterInputKey(const InputTable& t, int col, QChar key, bool& beep)
{
    beep = false;
    // Enter is dropped in every column, and with `beep` still false the caller stays silent.
    if (key == QChar(13))
        return {};
    if (std::ranges::find(t.numericColumns, col) == t.numericColumns.end())
        return key;
    // Tab and Escape move on or cancel the edit before a key reaches the grid elsewhere.
    if (key == QChar(8) || key == QChar(9) || key == QChar(27))
        return key;
    if (key == u',')
        return u'.';
    if (key == u'e')
        return u'E';
    const bool sign = key == u'+' || key == u'-';
    const bool unsignedColumn = std::ranges::find(t.unsignedColumns, col) != t.unsignedColumns.end();
    // In an unsigned column '+' still passes and only '-' falls through to the beep.
    if (key == u'.' || key == u'E' || (key >= u'0' && key <= u'9') ||
        (sign && !(key == u'-' && unsignedColumn)))
        return key;
    beep = true;
    return {};
}

void ShowRowButtons(const InputTable& t, int row)
{
    const int count = Project().*t.count;
    const bool filled = row >= 1 && row <= t.inputs && !parts::Cell(t.grid(), 2, row).isEmpty();
    // With 2 rows in use, row 3 counts as the first empty one and offers the open button; row 4
    // offers neither. A full table has no such row.
    const bool firstEmpty = row == count + 1 && row <= t.inputs;
    if (TControl* b = t.openButton ? t.openButton() : nullptr)
        b->SetVisible(filled || firstEmpty);
    if (TControl* b = t.chartButton ? t.chartButton() : nullptr)
        b->SetVisible(filled);
}

// The handlers keep a reference to `t`, so the InputTable must live as long as the grid can call
// them.
void InstallRowSelection(const InputTable& t, TInputGrid* grid)
{
    grid->OnSelectCell = [&t](TObject*, int, int row, bool& can) {
        t.recount();
        // The new row is stored before the buttons are set and the texts copied, after the recount
        // has renewed the count that ShowRowButtons compares with.
        Project().*t.current = row;
        can = true;
        ShowRowButtons(t, row);
        GridToTexts(t);
    };
    grid->EditableCell = [&t](int col, int row) { return CanEditInputCell(t, col, row); };
    grid->OnKeyPress = [&t, grid](TObject*, QChar& key) {
        // Any key press marks the project as changed, including one that the filter then drops.
        Project().BylaZmenaProjektu = true;
        bool beep = false;
        key = FilterInputKey(t, grid->Col(), key, beep);
        if (beep)
            RunProgressWindows().Beep();
    };
}

void JournalInputRows(const InputTable& t, const QString& header, const std::vector<HistogramInput>& inputs)
{
    TStringGrid* g = t.grid();
    const QString frame = u"     "_s + QString(header.size(), u'-');
    JournalRaw(frame);
    JournalRaw(u"     "_s + header);
    JournalRaw(frame);
    for (int r = 1; r <= int(inputs.size()); ++r) {
        // The vector starts at 0 and the grid at 1, so inputs[r - 1] belongs to grid row r. Column
        // 1 is not read from the grid: the multiplier comes from the input itself.
        QString line = u"|  "_s + StrNaCarku1(inputs[r - 1].multiplier) + u"  |  "_s;
        for (int c = 2; c < t.textColumns; ++c)
            line += parts::Cell(g, c, r) + u"  |  "_s;
        JournalRaw(line + parts::Cell(g, t.textColumns, r) + u"     | "_s);
    }
}

void WriteInputTableFile(const InputTable& t, const QString& path)
{
    ProjectData& P = Project();
    TStringGrid* g = t.grid();
    // Without a grid the shape is worked out from the table, the extra one being the heading
    // column and row. ReadInputTableFile accepts just this shape.
    const int cols = g ? g->ColCount() : t.textColumns + 1;
    const int rows = g ? g->RowCount() : t.inputs + 1;
    valuestream::WriteFile(path, [&](TValueWriter& w) {
        // The order written here is the file format: shape, cells row by row, parameters, classes,
        // count. ReadInputTableFile takes the values in the same order, and both must be changed
        // together. Unused rows are written as well, so the length does not depend on the count.
        w.WriteInteger(cols);
        w.WriteInteger(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                w.WriteStr(parts::Cell(g, c, r));
        for (int k = 1; k <= t.inputs; ++k)
            for (int e = 1; e <= HistParaCount; ++e)
                w.WriteFloat(t.para(k)[e]);
        for (int k = 1; k <= t.inputs; ++k)
            for (int j = 1; j <= MaxTridy; ++j)
                w.WriteFloat(t.hist(k)[j]);
        w.WriteInteger(P.*t.count);
    });
}

void ReadInputTableFile(const InputTable& t, const QString& path)
{
    ProjectData& P = Project();
    TStringGrid* g = t.grid();
    valuestream::ReadFile(path, [&](TValueReader& rd) {
        // Only a file that opened replaces the table.
        t.clear();
        const int cols = rd.ReadInteger();
        const int rows = rd.ReadInteger();
        // The window's grid has a fixed shape; a file that claims another one is damaged.
        if (cols != t.textColumns + 1 || rows != t.inputs + 1)
            throw EReadError(valuestream::kInvalidPropertyValue);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // Heading cells are read and thrown away; skipping the read would shift every
                // later value in the stream.
                QString text = rd.ReadStr();
                if (r == 0)
                    continue;
                if (c == 2 && text.contains(u'.'))
                    OdstranDIS(text);
                if (c == 6) {
                    // The input is read back from the data root joined with this folder.
                    if (!FileChecks::IsFolderInside(text))
                        throw EReadError(valuestream::kInvalidPropertyValue);
                    text = OpravAdresu(text);
                }
                parts::SetCellInside(g, c, r, text);
                if (c >= 1 && t.textsFromFile == TextsFromFile::EveryRow)
                    t.text(r, c) = text;
            }
        for (int k = 1; k <= t.inputs; ++k)
            for (int e = 1; e <= HistParaCount; ++e)
                t.para(k)[e] = rd.ReadFloat();
        for (int k = 1; k <= t.inputs; ++k)
            for (int j = 1; j <= MaxTridy; ++j)
                t.hist(k)[j] = rd.ReadFloat();
        // Clamping keeps a count from the file inside 0..inputs, so the row loops that rely on it
        // stay within the table.
        P.*t.count = std::clamp(int(rd.ReadInteger()), 0, t.inputs);
    });
    // This needs the count just read, and takes the cells after their name and folder have been
    // adjusted.
    if (t.textsFromFile == TextsFromFile::CountedRows)
        for (int r = 1; r <= P.*t.count; ++r)
            for (int c = 1; c <= t.textColumns; ++c)
                t.text(r, c) = parts::Cell(g, c, r);
}

QString HistogramFolderText(const QString& folder)
{
    // Kept from "Histograms" on: reading the input back puts the data root before it.
    QString f = CleanFolder(folder);
    // A folder under the data root loses the root: with root "D:/Data", "D:/Data/Histograms/Wind"
    // becomes "Histograms\Wind". Elsewhere the first "/Histograms" in any letter case decides, so
    // "E:/Old/histograms/A" gives "histograms\A". If neither fits, the whole folder is kept.
    const QString root = CleanFolder(Project().DataPathNamePred);
    if (!root.isEmpty() && f.startsWith(root + u'/'))
        f = f.mid(root.size() + 1);
    else if (const qsizetype at = f.indexOf(u"/Histograms"_s, 0, Qt::CaseInsensitive); at >= 0)
        f = f.mid(at + 1);
    return f.replace(u'/', u'\\');
}

}  // namespace srcwin
