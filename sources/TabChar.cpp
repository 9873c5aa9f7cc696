/*
 * Shows the table of fitted distributions, sorts it by a chosen characteristic and links its rows
 * to the raw-data window. The full table stays in the project's Tabulka; sorting rearranges the
 * index list PoleIn, and the grid is rewritten through it. Characteristics 4, 6 and 9 are ordered
 * by closeness to a reference, the others from the largest down. Selecting a row makes the
 * raw-data window switch to the same fit, found by its name. WireForm33 has to run first, as it
 * creates the series and connects the handlers.
 */
#include "sources/TabChar.h"

#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/ProjectData.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/PrvotniData.h"
#include "sources/ParamTypes.h"
#include "sources/RawData.h"

#include <array>
#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// State of the window: the two chart series, which are owned here, the first row to be wiped by
// ChBVymazRadkuTabClick, and the selected row counted from 0.
struct TableState {
    std::unique_ptr<IHistogramSeries> chart1, chart2;
    int PocNesmTesn = 0;
    int PrvTab = 0;
};

TableState& T() { return WindowState<TableState>(); }

// Text that is not a number counts as 0, so blanked table cells can still serve as sort keys.
double Num(const QString& text) { return ReadPlainNumber(text).value_or(0); }

// Sort keys of the fit table's rows 1..FitRows.
using Keys = std::array<double, paramdist::FitRows + 1>;

// Descending selection sort; of equal keys the upper row stays first.
void Setrid(Keys& key, int count)
{
    // The keys and PoleIn are swapped together. Afterwards PoleIn[s] names the Tabulka row that
    // belongs in grid row s.
    ProjectData& P = Project();
    for (int s = 1; s < count; ++s) {
        int best = s;
        for (int i = s + 1; i <= count; ++i)
            if (key[i] > key[best])
                best = i;
        std::swap(key[s], key[best]);
        std::swap(P.PoleIn[s], P.PoleIn[best]);
    }
}

// Ascending selection sort by the distance from the reference.
void SetridPrum(Keys& key, int count, int keyItem)
{
    ProjectData& P = Project();
    TForm33* F = Form33;
    double ref = 0;
    // Entry 0 compares with the raw data; any other entry takes its reference from row 1 of
    // SGCharPD, where the column is one higher than the characteristic's number.
    if (F->CBVyber->ItemIndex() != 0) {
        ref = Num(F->SGCharPD->Cells(keyItem + 1, 1));
    } else {
        // The raw data's own value of the same characteristic.
        const double sigma = Form28 ? Num(Form28->StringGrid3->Cells(1, 2)) : 0;
        if (keyItem == 4)
            ref = Form28 ? Num(Form28->StringGrid3->Cells(1, 1)) : 0;
        else if (keyItem == 6)
            ref = sigma * sigma;
        else
            ref = RawFacts().kurtosis;
    }
    // Sorting goes by distance, not by the value itself. With a reference of 3, the keys 2.5, 3.2
    // and 4 lie 0.5, 0.2 and 1 away and end up as 3.2, 2.5, 4.
    Keys d{};
    for (int i = 1; i <= count; ++i)
        d[i] = std::fabs(key[i] - ref);
    for (int s = 1; s < count; ++s) {
        int best = s;
        for (int i = s + 1; i <= count; ++i)
            if (d[i] < d[best])
                best = i;
        std::swap(d[s], d[best]);
        std::swap(key[s], key[best]);
        std::swap(P.PoleIn[s], P.PoleIn[best]);
    }
}

// Closes gaps by pulling the nearest filled row up into a blank one. Going downwards and blanking
// the row just taken keeps the order: A, blank, B, C becomes A, B, C, blank. A cell counts as
// blank when it holds a single space, and the row numbers in column 0 stay put.
void Compact()
{
    TStringGrid* g = Form33->SGChar;
    for (int r = 1; r < paramdist::FitRows; ++r) {
        if (g->Cells(2, r) != u" "_s)
            continue;
        int k = 0;
        for (int m = r + 1; m <= paramdist::FitRows && !k; ++m)
            if (g->Cells(3, m) != u" "_s)
                k = m;
        if (!k)
            continue;
        for (int c = 1; c <= 19; ++c) {
            g->SetCells(c, r, g->Cells(c, k));
            g->SetCells(c, k, u" "_s);
        }
    }
}

// The keys must stay the same as those WireForm33 reads when it restores the window's place.
void WriteKeys()
{
    if (TIniFile* ini = Config()) {
        ini->WriteInteger(ConfigSection::Position, u"TabChar-Form33.left"_s, Form33->Left());
        ini->WriteInteger(ConfigSection::Position, u"TabChar-Form33.top"_s, Form33->Top());
        ini->WriteInteger(ConfigSection::Position, u"TabChar-Form33.width"_s, Form33->Width());
        ini->WriteInteger(ConfigSection::Position, u"TabChar-Form33.height"_s, Form33->Height());
    }
}

}  // namespace

// The caller gets a plain pointer while the window state keeps ownership. It is null for a number
// other than 1 or 2 and before the series exist.
IHistogramSeries* TabCharSeries(int chart)
{
    return chart == 1 ? T().chart1.get() : chart == 2 ? T().chart2.get() : nullptr;
}

void SetImplausibleRow(int row) { T().PocNesmTesn = row; }

void ZpracujVyber(int column)
{
    ProjectData& P = Project();
    TForm33* F = Form33;
    // Keeps the index within the fit table, whatever IndexTab holds.
    const int count = std::clamp(P.IndexTab, 0, paramdist::FitRows);
    // Sorting starts from the natural order each time, so the result does not depend on the
    // previous choice. An entry of 0 means that no fit belongs to the row.
    for (int i = 1; i <= paramdist::FitRows; ++i)
        P.PoleIn[i] = i <= count ? i : 0;
    Keys key{};
    for (int i = 1; i <= paramdist::FitRows; ++i)
        key[i] = Num(P.Tabulka[i][column]);
    const int keyItem = column - 1;
    const bool distance = keyItem == 4 || keyItem == 6 || keyItem == 9;
    // The reference box has a meaning only for characteristics sorted by distance, so it is hidden
    // for the rest.
    F->CBVyber->SetVisible(distance);
    if (distance)
        SetridPrum(key, count, keyItem);
    else
        Setrid(key, count);
    for (int i = 1; i <= count; ++i)
        for (int c = 1; c <= 19; ++c)
            F->SGChar->SetCells(c, i, P.Tabulka[P.PoleIn[i]][c]);
}

// Serves both the characteristic box and the reference box. The item number plus one is the table
// column; item 0 sorts nothing and just closes the gaps.
void CBTypVyberuChange()
{
    TForm33* F = Form33;
    const int item = F->CBTypVyberu->ItemIndex();
    if (item > 0)
        ZpracujVyber(item + 1);
    // Wiped fits have the key 0 and may be sorted in among the others, so the gaps are closed
    // after every sort.
    Compact();
    // The rows under the highlight changed: nothing stays marked.
    F->SGChar->SetSelection({0, 0, 0, 0});
}

void SGCharSelectCell(int row)
{
    TForm33* F = Form33;
    TForm28* R = Form28;
    T().PrvTab = row - 1;
    if (!R)
        return;
    // The row shows a fit by its type name; the raw-data window's list has the fits in
    // closeness order, so the row is found there by that name, whatever the sort.
    const QString name = F->SGChar->Cells(1, row);
    // The search covers just the entries that fit into the drop-down list. A fit further down
    // counts as not found, which hides the second chart and returns the raw-data window to entry
    // 0.
    const int plausible = std::min(R->CBTypPara->DropDownCount(), R->CBTypPara->Items()->Count());
    int entry = -1;
    for (int i = 0; i < plausible && entry < 0; ++i)
        if (!name.trimmed().isEmpty() && R->CBTypPara->Items()->Strings(i) == name)
            entry = i;
    if (entry >= 0) {
        R->CBTypPara->SetItemIndex(entry);
        CBTypParaChange();
        F->Chart2->Show();
        F->CBVyber->SetText(name);
        F->CBVyber->Show();
    } else {
        F->Chart2->Hide();
        R->CBTypPara->SetItemIndex(0);
        CBTypParaChange();
    }
}

// Wipes the rows from the one set by SetImplausibleRow down to the end, once the box is ticked.
// The box hides itself, and a row number below 1 leaves the table alone.
void ChBVymazRadkuTabClick()
{
    ProjectData& P = Project();
    TForm33* F = Form33;
    if (!F->ChBVymazRadkuTab->Checked())
        return;
    F->ChBVymazRadkuTab->Hide();
    const int from = T().PocNesmTesn;
    if (from < 1)
        return;
    for (int r = from; r <= paramdist::FitRows; ++r) {
        for (int c = 1; c <= 19; ++c)
            F->SGChar->SetCells(c, r, u" "_s);
        P.TypTesn[r - 1] = 0;
        // Grid row r shows Tabulka row PoleIn[r], so the stored row is reached through the index.
        // Without blanking it as well, the next sort would bring the fit back.
        if (P.PoleIn[r] != 0)
            for (int c = 1; c <= 19; ++c)
                P.Tabulka[P.PoleIn[r]][c] = u" "_s;
    }
    F->SGChar->SetSelection({0, 0, 0, 0});
}

void WireForm33()
{
    TForm33* F = Form33;
    if (!F)
        return;
    F->SetFormStyle(fsStayOnTop);
    T().chart1 = NewHistogramSeries(F, u"Series1"_s);
    T().chart2 = NewHistogramSeries(F, u"Series2"_s);
    if (T().chart1)
        T().chart1->SetParentChart(F->Chart1);
    if (T().chart2)
        T().chart2->SetParentChart(F->Chart2);
    TIniFile* ini = Config();
    const int sw = Screen ? Screen->Width() : 1000;
    // Restores the saved place, with a width of at least 1000 and a height of at least 600 to
    // agree with the constraints below. A stored width of 800 becomes 1000.
    F->SetBounds(ini ? ini->ReadInteger(ConfigSection::Position, u"TabChar-Form33.left"_s, 0) : 0,
                 ini ? ini->ReadInteger(ConfigSection::Position, u"TabChar-Form33.top"_s, 0) : 0,
                 std::max(1000, ini ? ini->ReadInteger(ConfigSection::Position, u"TabChar-Form33.width"_s, sw) : sw),
                 std::max(600, ini ? ini->ReadInteger(ConfigSection::Position, u"TabChar-Form33.height"_s, 600) : 600));
    F->SetConstraints({1000, 600, 0, 0});
    if (Form1) {
        F->SetColor(Form1->Color());
        const TColor text = Form1->StrGrProm->Font().Color;
        for (TControl* c : std::initializer_list<TControl*>{F->SGCharPDZ, F->SGCharPD, F->SGChar, F->Label1,
                                                            F->Label2, F->Label3, F->Label4})
            c->SetFontColor(text);
    }
    // Twenty columns are the row number and the 19 values that the copying loops run over; the
    // extra row is the header.
    F->SGChar->SetColCount(20);
    F->SGChar->SetRowCount(paramdist::FitRows + 1);
    F->SGCharPD->SetColCount(20);
    for (int r = 1; r <= paramdist::FitRows; ++r)
        F->SGChar->SetCells(0, r, r < 10 ? u"  "_s + QString::number(r) : QString::number(r));
    F->ChBVymazRadkuTab->Hide();
    F->CBTypVyberu->OnChange = [](TObject*) { CBTypVyberuChange(); };
    F->CBVyber->OnChange = [](TObject*) { CBTypVyberuChange(); };
    F->SGChar->OnSelectCell = [](TObject*, int, int row, bool&) { SGCharSelectCell(row); };
    F->ChBVymazRadkuTab->OnClick = [](TObject*) { ChBVymazRadkuTabClick(); };
    F->BKonec->OnClick = [](TObject*) { Form33->Close(); };
    F->OnClose = [](TObject*, TCloseAction&) {
        WriteKeys();
        // Closing this window makes the raw-data window usable again, if it exists.
        if (Form28)
            Form28->SetEnabled(true);
    };
}
