/*
 * Handles the clicks on the main window's option items and check boxes, and lists the
 * configuration file in a grid. Each handler returns without effect while Form1 is null. The
 * controls hold the option state themselves: a handler flips one item or ticks one of an exclusive
 * set, then passes the new state on where something else depends on it, such as the format
 * settings, the chart windows or the optimiser's options. Some handlers also write the change to
 * the journal, after the control has changed, so that the entry carries the new state.
 */
#include "core/ConfigCommands.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm14.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "platform/profile/IniFile.h"
#include "core/Seams.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

void journalChange(const QString& setting, bool on)
{
    UlozJournal(Project().StrZaklOkno + QStringLiteral("Změna nastavení \"") + setting +
                QStringLiteral("\" na ") + JournalYesNo(on));
}

// Toggles the item; returns its new state.
bool toggle(TMenuItem* item)
{
    // The state is read back from the item, so callers pass on what the control really holds.
    item->SetChecked(!item->Checked());
    return item->Checked();
}

// Ticks `item` when it is not ticked yet, unticking its counterpart.
void choose(TMenuItem* item, TMenuItem* other)
{
    // Clicking the item that is already ticked leaves both as they are, so a choice can't be
    // switched off by a second click. Callers carry on after this return, so their journal entry
    // or chart update happens even then.
    if (item->Checked())
        return;
    other->SetChecked(false);
    item->SetChecked(true);
}

// Changes the tick and the program-wide date format together; '-' gives the short format
// "d-m-yyyy". Callers check Form1 first, as it is dereferenced here without a test.
void setDateSeparator(TMenuItem* chosen, QChar separator)
{
    TForm1* F = Form1;
    for (TMenuItem* item : {F->tecka1, F->minus1, F->lomitko1})
        item->SetChecked(item == chosen);
    TFormatSettings& fs = FormatSettings();
    fs.DateSeparator = separator;
    fs.ShortDateFormat = QStringLiteral("d") + separator + QStringLiteral("m") + separator + QStringLiteral("yyyy");
}

// The chart windows' choice between class index and class value on the bottom axis.
void setChartLabelChoice(int choice)
{
    // A window that does not exist yet gives a null entry, which the loop passes over.
    TComboBox* const boxes[] = {
        Form2 ? Form2->CBValInd : nullptr,   Form20 ? Form20->CBValInd : nullptr,
        Form23 ? Form23->CBValInd : nullptr, Form26 ? Form26->CBValInd : nullptr,
        Form28 ? Form28->CBValInd : nullptr,
    };
    for (TComboBox* box : boxes)
        if (box)
            box->SetItemIndex(choice);
}

// The configuration file line by line in the listing window: key and value side by side,
// section lines alone in the key column.
void showIniFile(const QString& fileName)
{
    if (!Form14 || !Form14->ValueListEditor1)
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // UTF-8 is tried first, and hasError means something only once the bytes have been decoded. A
    // single invalid sequence makes the whole file be decoded again through the code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = CodePage::ToUnicode(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // A file that ends in a newline leaves an empty last piece after the split. Only trailing
    // blanks go; blank lines between sections keep their rows.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    TStringGrid* g = Form14->ValueListEditor1;
    // One row more than there are lines, because row 0 holds the headings and line i goes to row i
    // + 1.
    g->SetRowCount(int(lines.size()) + 1);
    g->SetColCount(2);
    g->SetCells(0, 0, QStringLiteral("Key"));
    g->SetCells(1, 0, QStringLiteral("Value"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Only the first '=' divides the line, so "a=b=c" gives key "a" and value "b=c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        g->SetCells(0, i + 1, eq < 0 ? line : line.left(eq));
        // The value cell is written even without a '=', so text from an earlier listing can't
        // remain beside a section line.
        g->SetCells(1, i + 1, eq < 0 ? QString() : line.mid(eq + 1));
    }
    // The keys are shown whole; the grid scrolls sideways when they need the room.
    g->FitColWidthToText(0, 161);
    Form14->Show();
}

}  // namespace

namespace {

// Fallback used when no other implementation is supplied; it accepts the setting and ignores it,
// so callers need no null check.
class NoOptimisationOptions final : public IOptimisationOptions {
public:
    void SetDetailedProtocol(bool) override {}
};

}  // namespace

IOptimisationOptions& OptimisationOptions()
{
    // Static, because the function returns a reference that must outlive the call.
    static NoOptimisationOptions none;
    return SeamOr<IOptimisationOptions>(none);
}

void OdhadMinMax1Click()
{
    if (!Form1)
        return;
    journalChange(QStringLiteral("Odhad MinMax"), toggle(Form1->OdhadMinMax1));
}

void PrikazRadekClick()
{
    TForm1* F = Form1;
    if (!F)
        return;
    const bool show = !F->StatusBar1->Visible();
    F->StatusBar1->SetVisible(show);
    // The two tables take over the status bar's height while it is hidden; tables that
    // are aligned in the window follow by themselves.
    const int grow = show ? -20 : 20;
    // With the bar coming back, grow is -20 and a box 300 high shrinks to 280; hiding the bar
    // gives the 20 back.
    for (TGroupBox* box : {F->GroupModel, F->GroupPROM})
        if (box->Align() == alNone)
            box->SetHeight(box->Height() + grow);
    journalChange(QStringLiteral("Příkazový řádek"), toggle(F->PrikazRadek));
}

void PrubehIntOptClick()
{
    if (!Form1)
        return;
    const bool on = toggle(Form1->PrubehIntOpt);
    OptimisationOptions().SetDetailedProtocol(on);
    journalChange(QStringLiteral("Podrobná analýza optimalizace"), on);
}

void TrendOpt1Click()
{
    TForm1* F = Form1;
    if (!F)
        return;
    const bool on = toggle(F->TrendOpt1);
    // The message appears only when the option is being switched on and cell (1, 1) already has
    // content. Its answer is not used: the option stays on.
    if (on && !F->StrGrFunSpoProm->Cells(1, 1).isEmpty())
        DefMessageDlg(TextCis(4), TextCis(102), 0, Dialogs::mbOK, Dialogs::mrOk);
    journalChange(QStringLiteral("Trendová optimalizace"), on);
}

void TypInterpolaceClick()
{
    if (!Form1)
        return;
    choose(Form1->TypInterpolace, Form1->TypRun);
    journalChange(QStringLiteral("TypInterpolace"), true);
}

void TypRunClick()
{
    if (!Form1)
        return;
    choose(Form1->TypRun, Form1->TypInterpolace);
    journalChange(QStringLiteral("TypRun"), true);
}

void BolFxZon1Click()
{
    if (!Form1)
        return;
    journalChange(QStringLiteral("Počítat f(x) zón 1 "), toggle(Form1->BolFxZon1));
}

void RunDelSpuClick()
{
    if (!Form1)
        return;
    journalChange(QStringLiteral("Dělený výpočet spustit ?"), toggle(Form1->RunDelSpu));
}

void VypocetGrupClick()
{
    if (Form1)
        toggle(Form1->VypocetGrup);
}

void TcharComClick()
{
    if (!Form1)
        return;
    // The chart windows read the item when they are shown or resized.
    toggle(Form1->TcharCom);
}

void Ne1Click()
{
    if (Form1)
        choose(Form1->Ne1, Form1->Ano1);
}

void index1Click()
{
    if (!Form1)
        return;
    choose(Form1->index1, Form1->NonIndex);
    // Runs even if the item was already ticked, which brings back into line a chart window whose
    // own box was changed.
    setChartLabelChoice(0);
}

void NonIndexClick()
{
    if (!Form1)
        return;
    choose(Form1->NonIndex, Form1->index1);
    setChartLabelChoice(1);
}

void ChBRunSpojeniClick()
{
    // Acts only when the box has just been ticked. Clearing it leaves the other alone, so both may
    // be off but ticking one clears the other.
    if (Form1 && Form1->ChBRunSpojeni->Checked())
        Form1->ChBRunRozdeleni->SetChecked(false);
}

void ChBRunRozdeleniClick()
{
    if (Form1 && Form1->ChBRunRozdeleni->Checked())
        Form1->ChBRunSpojeni->SetChecked(false);
}

void tecka1Click()
{
    if (Form1)
        setDateSeparator(Form1->tecka1, QLatin1Char('.'));
}

void minus1Click()
{
    if (Form1)
        setDateSeparator(Form1->minus1, QLatin1Char('-'));
}

void lomitko1Click()
{
    if (Form1)
        setDateSeparator(Form1->lomitko1, QLatin1Char('/'));
}

void tecka2Click()
{
    if (!Form1)
        return;
    // Sets both ticks and the format without testing the current state, so a repeated click merely
    // sets the same values again.
    Form1->tecka2->SetChecked(true);
    Form1->dvojtecka1->SetChecked(false);
    TFormatSettings& fs = FormatSettings();
    fs.TimeSeparator = QLatin1Char('.');
    fs.ShortTimeFormat = QStringLiteral("hh.mm.ss");
}

void INIsoubor1Click()
{
    TForm1* F = Form1;
    if (!F)
        return;
    // The recent-file lists are hidden before the file is looked for, so they close even when only
    // the message follows.
    F->StrGrReOpen->SetVisible(false);
    F->StrGrReOpenVysl->SetVisible(false);
    // Looked for in the current folder, which a file dialog may have moved away from the
    // start folder.
    const QString file = QDir::current().filePath(QStringLiteral("Ormeta.INI"));
    if (QFileInfo::exists(file)) {
        showIniFile(file);
        return;
    }
    DefMessageDlg(TextCis(2), TextCis(93), 2, Dialogs::mbOK, Dialogs::mrOk);
}
