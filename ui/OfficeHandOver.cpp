/*
 * Turns the charted histogram into worksheet cells for the desktop's spreadsheet, and opens an
 * empty text document on command. A click gathers window texts and the project's chart buffer into
 * one input record; the layout function turns that record into cells without touching a window.
 * The outcome of the hand-over then becomes a true or false result, with a message for the user on
 * failure. The same "not available" message serves a refusal at once and one found only after the
 * command returned. The windows must exist before the install function runs, since it skips those
 * that do not.
 */
#include "ui/OfficeHandOver.h"

#include "core/Catalogue.h"
#include "core/HistogramStats.h"
#include "core/Journal.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm3.h"
#include "platform/office/Office.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "ui/ResultAssessment.h"

#include <cmath>

using namespace Qt::StringLiterals;

// The rows are fixed: title in 1, the twelve characteristics in 3 to 14, headers in 16, classes
// from 17. Without a class array the sheet ends at the headers.
office::SheetCells HandOverCells(const HandOverInput& in)
{
    office::SheetCells s;
    s.Set(1, 1, in.title);
    for (int i = 0; i < 12; ++i) {
        s.Set(3 + i, 1, in.characteristics[size_t(i)].first);
        s.Set(3 + i, 2, in.characteristics[size_t(i)].second);
    }
    for (int c = 0; c < 5; ++c)
        s.Set(16, c + 1, in.headers[size_t(c)]);
    if (!in.p)
        return s;
    const tPoleP& P = *in.p;
    // P is read from 1 to n, so the clamp keeps the loops inside the array whatever count the
    // caller passes.
    const int n = std::clamp(in.n, 0, MaxTridy);
    // x is summed class by class, as the table has always shown it.
    long double x = in.c1 - in.w;
    double F = 0;
    int totalRow = 0;
    if (in.pureDiscrete) {
        for (int i = 1; i <= n; ++i) {
            x += in.w;
            F += P[i];
            const int row = 16 + i;
            s.Set(row, 1, QString::number(i));
            s.Set(row, 2, TiskPrv(x));
            s.Set(row, 3, TiskPrv(P[i]));
            s.Set(row, 4, TiskPrv(P[i] * in.S));
            s.Set(row, 5, TiskPrv(F));
        }
        // With n = 3 the classes fill rows 17 to 19 and the totals go to row 20.
        totalRow = n + 17;
    } else {
        // Here class centres alternate with class edges. Row 17 is the lower edge of the first
        // class, where the distribution function is still 0: c1 = 10 and w = 2 give 9.
        s.Set(17, 2, TiskPrv(in.c1 - in.w / 2));
        s.Set(17, 5, TiskPrv(0));
        for (int i = 1; i <= n; ++i) {
            x += in.w;
            const int row = 16 + 2 * i;
            s.Set(row, 1, QString::number(i));
            s.Set(row, 2, TiskPrv(x));
            s.Set(row, 3, TiskPrv(P[i]));
            s.Set(row, 4, TiskPrv(P[i] * in.S));
            // At the centre only half of the class counts. With F = 0.2 before the class and P[i]
            // = 0.1 the centre shows 0.25 and the upper edge below it 0.3, so F may grow only
            // after this line.
            s.Set(row, 5, TiskPrv(F + P[i] / 2));
            F += P[i];
            s.Set(row + 1, 2, TiskPrv(in.c1 + (i - 0.5) * in.w));
            s.Set(row + 1, 5, TiskPrv(F));
        }
        // With n = 3 the last edge stands in row 23 and the totals go to row 24.
        totalRow = 2 * n + 18;
    }
    if (!in.failureShown) {
        s.Set(totalRow, 2, in.totalLabel);
        s.Set(totalRow, 3, in.totalProbability);
        s.Set(totalRow, 4, TiskPrv(in.S));
    }
    return s;
}

namespace {

void NotAvailable(const QString& application)
{
    DefMessageDlg(u"Upozornění"_s,
                  u"Propojení na aplikaci "_s + application + u" není dostupné ..."_s, 0,
                  Dialogs::mbOK, 1);
}

// The desktop may find no application for the handed-over file only after the command
// returned: the user is told as when none was there from the start.
Shell::LateFailure LateNotAvailable(const QString& application)
{
    return [application](const QString&) {
        NotAvailable(application);
    };
}

// True only when the document was opened; the other outcomes return false. The reason text is used
// for a failed write alone.
bool Report(office::HandOver result, const QString& application, const QString& reason)
{
    switch (result) {
    case office::HandOver::Opened:
        return true;
    case office::HandOver::NoApplication:
        NotAvailable(application);
        return false;
    case office::HandOver::WriteFailed: {
        DefMessageDlg(TextCis(3), WithReason(TextCisAndName(88, office::HandOverFolder()), reason), 1, Dialogs::mbOK, 1);
        return false;
    }
    }
    return false;
}

QString LastRowCell(TStringGrid* g, int col)
{
    return g && g->RowCount() > 0 ? g->Cells(col, g->RowCount() - 1).trimmed() : QString();
}

}  // namespace

bool KontTiskClick(int window)
{
    ProjectData& P = Project();
    HandOverInput in;
    const bool pureTicked = Form2 && Form2->ChB_TypHist && Form2->ChB_TypHist->Checked();
    TForm* titled = nullptr;
    TStringGrid* table = nullptr;
    switch (window) {
    case 21:
        in.pureDiscrete = false;
        titled = Form21;
        table = Form21 ? Form21->StringGrid1 : nullptr;
        break;
    case 3:
        in.pureDiscrete = true;
        titled = Form3;
        table = Form3 ? Form3->StringGrid1 : nullptr;
        break;
    default:
        // Any number other than 21 and 3 is taken as the histogram window. Its tick decides the
        // layout and whose caption becomes the title, while the total comes from its own table.
        in.pureDiscrete = pureTicked;
        titled = pureTicked ? static_cast<TForm*>(Form3) : static_cast<TForm*>(Form21);
        table = Form2 ? Form2->StringGrid2 : nullptr;
        break;
    }
    in.failureShown = Form20 && Form20->Visible();
    in.title = titled ? titled->Caption() : QString();
    if (in.failureShown)
        in.title += u"  ("_s + TextCis(304) + u")"_s;
    // Only the address is stored; the array is read while HandOverCells runs, within this call.
    in.p = &P.PoleGraf;
    in.c1 = P.PoleParaGraf[2];
    in.w = P.PoleParaGraf[5];
    in.S = P.PoleParaGraf[6];
    P.SumaCetn = in.S;

    const QString countText = Form2 && Form2->StringGrid1 ? Form2->StringGrid1->Cells(1, 0) : QString();
    const std::optional<long long> count = ReadPlainInteger(countText);
    // The count comes from a grid cell as text, so anything but a whole number from 0 to MaxTridy
    // is reported and nothing is handed over.
    if (!count || *count < 0 || *count > MaxTridy) {
        DefMessageDlg(TextCis(3), TextCis(180) + countText, 1, Dialogs::mbOK, 1);
        return false;
    }
    in.n = int(*count);
    NaplnTabExcel(P.PoleGraf, in.n, P.PoleParaGraf[2], P.PoleParaGraf[3]);
    for (int i = 1; i <= 12; ++i)
        in.characteristics[size_t(i - 1)] = {P.PoleExcel[i][1], P.PoleExcel[i][2]};
    // The count is replaced only after NaplnTabExcel has received the full one; from here it
    // limits just the class rows.
    if (in.failureShown)
        in.n = int(LastAssessment().pn0);
    for (int c = 1; c <= 5; ++c)
        in.headers[size_t(c - 1)] = P.TextExcel[c];
    in.totalLabel = TextCis(195);
    in.totalProbability = LastRowCell(table, 2);

    QString reason;
    const office::HandOver result = office::OpenInSpreadsheet(in.title.trimmed(), u"Histogram"_s, HandOverCells(in),
                                                              nullptr, LateNotAvailable(u"Microsoft Excel"_s), &reason);
    return Report(result, u"Microsoft Excel"_s, reason);
}

bool OtevriWordClick()
{
    UlozJournal(u"Graf Histogramu : Otevření WORDu"_s);
    QString reason;
    const office::HandOver result =
        office::OpenNewTextDocument(nullptr, LateNotAvailable(u"Microsoft Word"_s), &reason);
    return Report(result, u"Microsoft Word"_s, reason);
}

bool OtevriWordDetailClick()
{
    // The journal gets two lines, this one and then that of OtevriWordClick.
    UlozJournal(u"Detail poruchy  : Otevři Word"_s);
    return OtevriWordClick();
}

void InstallOfficeHandOver()
{
    if (Form2) {
        // In this window a click handler already in place is kept; in the other windows the
        // assignment replaces it.
        if (Form2->KontTisk && !Form2->KontTisk->OnClick)
            Form2->KontTisk->OnClick = [](TObject*) { KontTiskClick(2); };
        if (Form2->OtevriWord && !Form2->OtevriWord->OnClick)
            Form2->OtevriWord->OnClick = [](TObject*) { OtevriWordClick(); };
    }
    if (Form21 && Form21->KontTisk)
        Form21->KontTisk->OnClick = [](TObject*) { KontTiskClick(21); };
    if (Form3 && Form3->KontTisk)
        Form3->KontTisk->OnClick = [](TObject*) { KontTiskClick(3); };
    if (Form20 && Form20->OtevriWord)
        Form20->OtevriWord->OnClick = [](TObject*) { OtevriWordDetailClick(); };
    if (Form23 && Form23->OtevriWord)
        Form23->OtevriWord->OnClick = [](TObject*) { OtevriWordClick(); };
}
