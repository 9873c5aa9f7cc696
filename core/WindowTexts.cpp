/*
 * Puts the Czech or English texts into a numbered window. FillWindowTexts() applies the caption
 * table, then the window's own extras, then CompleteWindowTexts() and a repaint; window 1 runs its
 * completion inside fillMainWindow() instead. Some fills also write labels into the shared project
 * data, and RetranslateStoredTexts() exchanges catalogue texts already held in grid cells and
 * project rows. Controls are found by name at run time, and a missing one is skipped.
 */
#include "core/WindowTexts.h"

#include "core/CaptionTable.h"
#include "core/Catalogue.h"
#include "core/JazykCestina.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "platform/ui/Controls.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives null for a null form and for a component of another type than T, so callers test only the
// result. A control renamed in its form is silently no longer filled.
template <class T>
T* part(TForm* form, const char* name)
{
    return form ? dynamic_cast<T*>(form->FindComponent(QString::fromLatin1(name))) : nullptr;
}

// The 14 row labels of a histogram's statistics table, English and Czech.
struct ExcelLabel {
    const char16_t* en;
    const char16_t* cs;
};
// The order matters: entry i goes to row i + 1 of PoleExcel, so moving a label here moves it in
// the table.
constexpr ExcelLabel kExcelLabels[14] = {
    {u"Min", u"Min"},
    {u"Max", u"Max"},
    {u"Number of intervals", u"Počet intervalů"},
    {u"frequency numbers", u"Součet četností"},
    {u"Average", u"Střední hodnota"},
    {u"Dispersion", u"Rozptyl"},
    {u"standard deviation", u"Směrodatná odchylka"},
    {u"Average (central) deviation", u"Průměrná (střední) odchylka"},
    {u"Coefficient of variation [%]", u"Variační koeficient [%]"},
    {u"Coefficient of skewness", u"Koeficient šikmosti"},
    {u"Coefficient of concentration", u"Koeficient koncentrace"},
    {u"Coefficient of kurtosis (express)", u"Koeficient špičatosti (excesu)"},
    {u"Median", u"Median"},
    {u"Mode", u"Mode"},
};

// Column headers of a histogram's class table (description tables and exports).
constexpr ExcelLabel kTextExcel[5] = {
    {u" Intervals", u" Interval"},
    {u"       x", u"       x"},
    {u" Deriduradad P(x)", u" Pravděpodobnost P(x)"},
    {u"   Frequency", u"   Četnost"},
    {u" Distr.function F(x)", u" Distr.funkce F(x)"},
};

QString pick(const ExcelLabel& l, bool czech)
{
    return QString::fromUtf16(czech ? l.cs : l.en);
}

void setTextExcel(bool czech)
{
    // TextExcel is filled from index 1: entries 0 to 4 go to 1 to 5. It is project data, so the
    // new headers apply beyond the window being filled.
    for (int i = 0; i < 5; ++i)
        Project().TextExcel[i + 1] = pick(kTextExcel[i], czech);
}

// Selects item 0 ("Index ...") of a window's CBValInd when the main window labels chart
// classes by index, item 1 (value) otherwise.
void selectValueOrIndex(TForm* form)
{
    if (auto* combo = part<TComboBox>(form, "CBValInd"))
        combo->SetItemIndex(IndexLabelsChecked() ? 0 : 1);
}

// The fill of window 1 after its plain assignments.
void fillMainWindow(TForm* form, bool czech)
{
    RetranslateStoredTexts(czech);

    ProjectData& p = Project();
    p.BolHelp = true;
    // Pads with spaces to 33 characters and never cuts: "Min" gets 30 spaces, while "Coefficient
    // of kurtosis (express)" is exactly 33 long and gets none.
    for (int i = 0; i < 14; ++i)
        p.PoleExcel[i + 1][1] = pick(kExcelLabels[i], czech).leftJustified(33);

    // Called here because FillWindowTexts() returns right after this function for window 1 and
    // does not reach its own call.
    CompleteWindowTexts(1, czech);
    JournalFillPreamble(czech ? "NaplnCestinu" : "NaplnAnglictinu");

    form->SetCaption(u"O r m e t a  -  "_s + (czech ? u"Verze "_s : u"Version "_s) + p.CisVerze);
}

void fillWindow33(TForm* form, bool czech)
{
    auto* from = part<TStringGrid>(form, "SGCharPD");
    auto* to = part<TStringGrid>(form, "SGChar");
    if (!from || !to)
        return;
    // Copies the headers of columns 0 to 10, bounded by both grids, so a narrower grid on either
    // side just ends the copy early.
    for (int c = 0; c <= 10 && c < to->ColCount() && c < from->ColCount(); ++c)
        to->SetCells(c, 0, from->Cells(c, 0));
    if (to->ColCount() > 11) {
        // Column 11 is not copied from the other grid. Its catalogue number depends on the
        // language as well: 153 for Czech, 108 for English.
        to->SetCells(11, 0, u" "_s + TextCis(czech ? 153 : 108, czech));
        to->FitColWidthToText(11, 72);
    }
}

}  // namespace

bool IndexLabelsChecked()
{
    auto* item = part<TMenuItem>(FormByNumber(1), "index1");
    return item && item->Checked();
}

void FillWindowTexts(int n, bool czech)
{
    TForm* form = FormByNumber(n);
    if (!form || CaptionTable(n).empty())
        return;

    // Comes first so that the steps below have the last word on a text both may set, such as the
    // axis title of window 23.
    ApplyCaptionTable(form, n, czech);

    switch (n) {
    case 1:
        fillMainWindow(form, czech);
        form->Repaint();
        return;
    case 2:
        setTextExcel(czech);
        selectValueOrIndex(form);
        break;
    case 21:
        setTextExcel(czech);
        break;
    case 23: {
        selectValueOrIndex(form);
        if (auto* chart = part<TChartSlot>(form, "Chart1L"))
            chart->BottomAxis.Title.Caption =
                IndexLabelsChecked() ? u"Index  X"_s : TextCis(416, czech);
        break;
    }
    case 24:
        if (auto* run = part<TControl>(form, "RunFunSpo"))
            run->SetVisible(true);
        break;
    case 33:
        fillWindow33(form, czech);
        break;
    default:
        break;
    }
    CompleteWindowTexts(n, czech);
    form->Repaint();
}

void RetranslateStoredTexts(bool czech)
{
    TForm* main = FormByNumber(1);
    auto* prom = part<TStringGrid>(main, "StrGrProm");
    auto* promFS = part<TStringGrid>(main, "StrGrFunSpoProm");
    ProjectData& p = Project();
    // Stored texts are expected in the language being left, so cells are compared with that one.
    // Filling in English, a cell equal to the Czech text 123 becomes the English text 123.
    const bool other = !czech;

    // The translated text for `cell` among the catalogue texts `numbers`, or nothing.
    auto translate = [&](const QString& cell, std::initializer_list<int> numbers) -> QString {
        // The first matching number wins. A cell that matches none, such as one already
        // translated, gives an empty text and is left alone by the loops below.
        for (const int t : numbers)
            if (cell == TextCis(t, other))
                return TextCis(t, czech);
        return {};
    };

    if (prom) {
        // Grid row r and PoleProm[r] hold the same text, so both are changed together; changing
        // one alone would let them drift apart.
        for (int r = 1; r <= 11 && r < prom->RowCount(); ++r) {
            if (QString t = translate(prom->Cells(3, r), {123}); !t.isEmpty()) {
                prom->SetCells(3, r, t);
                p.PoleProm[r][3] = t;
            }
        }
    }
    if (promFS) {
        for (int r = 1; r <= 2 && r < promFS->RowCount(); ++r) {
            if (QString t = translate(promFS->Cells(3, r), {119, 123}); !t.isEmpty()) {
                promFS->SetCells(3, r, t);
                p.PolePromFS[r][3] = t;
            }
        }
    }
    if (prom) {
        for (int r = 1; r <= 11 && r < prom->RowCount(); ++r) {
            if (QString t = translate(prom->Cells(2, r), {115, 116, 117, 118, 120}); !t.isEmpty()) {
                prom->SetCells(2, r, t);
                p.PoleProm[r][2] = t;
            }
        }
    }
    if (promFS) {
        for (int r = 1; r <= 2 && r < promFS->RowCount(); ++r) {
            if (QString t = translate(promFS->Cells(2, r), {115, 116, 117, 118, 120}); !t.isEmpty()) {
                promFS->SetCells(2, r, t);
                p.PolePromFS[r][2] = t;
            }
        }
    }
}

void JournalLanguageLine(const QString& text, bool checkModelRows)
{
    // The line is written before the check runs, so it is in the journal whatever the check finds.
    UlozJournal(text);
    if (checkModelRows)
        Test_Na_Prazdny_Radek();
}

void JournalFillPreamble(const char* routine)
{
    // An unnamed model row is reported (and selected) by the check; the fill goes on.
    JournalLanguageLine(QString::fromLatin1(routine), true);
}
