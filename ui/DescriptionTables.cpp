/*
 * Colours and wires the two description tables and lists the current object's histogram file. The
 * colour rules and the listing are plain functions of their arguments, and the draw handlers and
 * the listing command feed them with the program's shared state. For a listing, the file name is
 * found first, then the file is read and split into lines, and only then are the listing window
 * and the journal written. The name found stays in the histogram window's state, where the next
 * listing can fall back on it.
 */
#include "ui/DescriptionTables.h"
#include "ui/HistogramWindowParts.h"
#include "ui/HistogramWindowState.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/LocalPath.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/WindowTexts.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm13.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm3.h"
#include "core/forms/TForm8.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCommon.h"
#include "ui/SmallLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Brush colours, RGB as the tables have always used them, stored $00BBGGRR.
constexpr TColor Rose = 0xE1EBFF;    // FF EB E1
constexpr TColor Yellow = 0xB0FFFF;  // FF FF B0
constexpr TColor Lilac = 0xFFE1E1;   // E1 E1 FF
constexpr TColor Salmon = 0xB3CBFF;  // FF CB B3
constexpr TColor Green = 0x008000;   // 00 80 00
constexpr TColor Red = 0x0000FF;     // FF 00 00

}  // namespace

// The grid alternates bounds and classes below its heading: with 3 classes it has 8 rows, where
// rows 2, 4 and 6 are the classes and row 7 is the last bound. An open optimisation window takes
// precedence over an open failure window, and both over the calculated flag. Since 0 means no
// painting, black can't be used as a brush colour here.
TColor Form21CellColour(const DescriptionColouring& c, int col, int row, int rowCount,
                        int zoneOfClass)
{
    if (c.highlightOff)
        return 0;
    if (row >= 2 && row % 2 == 0 && row < rowCount - 1) {
        // Zone 0, which the caller passes for a class or variable out of range, falls to the last
        // colour together with zone 3.
        if (c.optimisationShown)
            return zoneOfClass == 1 ? Rose : zoneOfClass == 2 ? Yellow : Lilac;
        if (c.failureShown)
            return Rose;
        return c.calculated ? Lilac : Yellow;
    }
    if (!c.failureShown && row == rowCount - 1 && col >= 1)
        return Rose;
    return 0;
}

TColor Form3CellColour(bool highlightOff, int col, int row, int rowCount)
{
    if (highlightOff)
        return 0;
    // The test on row keeps the heading unpainted when the table has no other row, as rowCount - 1
    // is then 0.
    return row == rowCount - 1 && col >= 1 && row >= 1 ? Salmon : 0;
}

QString ListingNumber(int n)
{
    // Numbers up to 9999 fill four places: 7 gives "[   7]" and 123 gives "[ 123]". A longer
    // number gets no blanks and widens the bracket.
    const int blanks = n < 10 ? 3 : n < 100 ? 2 : n < 1000 ? 1 : 0;
    return u"["_s + QString(blanks, u' ') + QString::number(n) + u"]"_s;
}

std::vector<ListingLine> HistogramListing(const QStringList& lines)
{
    std::vector<ListingLine> out;
    bool bins = false;
    int n = 0;
    for (const QString& line : lines) {
        // The number is raised before the line is looked at, so a left-out empty line still uses
        // one up. If "[Bins]" is followed by a value, an empty line and another value, the values
        // are numbered 0 and 2.
        ++n;
        if (!bins) {
            out.push_back({ListingNumber(n) + u"    "_s + line, Green});
            if (line.contains(u"[Bins]"_s)) {
                bins = true;
                n = -1;  // the first value line is number 0
            }
            continue;
        }
        if (line.isEmpty())
            continue;
        out.push_back({ListingNumber(n) + u"    "_s + line, Red});
    }
    // The rule is added even for an empty input, so the result has at least one entry and its last
    // entry is the rule. The journal output in VypisHistClick relies on this.
    out.push_back({QString(115, u'-'), clBlack});
    return out;
}

namespace {

bool Checked(TRadioButton* b) { return b && b->Checked(); }

// The folder and file texts of the first source that applies.
bool SourceTexts(QString& folder, QString& file)
{
    ProjectData& P = Project();
    // Takes one row of the variables' table, where column 7 holds the folder and column 3 the
    // file. A row outside 1 to 11 or one without a folder leaves both outputs as they were, so the
    // search can go on to the next source.
    const auto row = [&](int r) -> bool {
        if (r < 1 || r > 11 || P.PoleProm[r][7].isEmpty())
            return false;
        folder = P.PoleProm[r][7];
        file = P.PoleProm[r][3];
        return true;
    };
    // The sources are tried in a fixed order and the first match wins, so moving a block changes
    // which file is listed. The call to row stands last in the condition because it writes the
    // outputs.
    if (P.AktRowOpt != 0 && Form15 && parts::Cell(Form15->TabOptimalizace, 3, P.AktRowOpt).isEmpty()
        && row(P.AktRowOpt))
        return true;
    // Unlike the sources below, this one is taken without a check for an empty folder, so nothing
    // after it is tried while OpenFS2 is set.
    if (P.OpenFS2 && Form1) {
        folder = parts::Cell(Form1->StrGrFunSpoProm, 7, P.AktRowFS);
        file = parts::Cell(Form1->StrGrFunSpoProm, 3, P.AktRowFS);
        return true;
    }
    if (Form1 && Checked(Form1->RadButPro) && row(P.AktRowP))
        return true;
    if (Form1 && Checked(Form1->RadButProGrupy) && Form8
        && !parts::Cell(Form8->StrGrGrupyProm, 7, P.AktRowGP).isEmpty()) {
        folder = parts::Cell(Form8->StrGrGrupyProm, 7, P.AktRowGP);
        file = parts::Cell(Form8->StrGrGrupyProm, 3, P.AktRowGP);
        return true;
    }
    // An open combination or summation window is the object being charted.
    if (histwin::CombinationShown() && Form10 && !parts::Cell(Form10->StrGrKombProm, 6, P.AktRowKP).isEmpty()) {
        // The combination and summation grids hold the folder in column 6 and the file in column
        // 2, one column to the left of the other grids.
        folder = parts::Cell(Form10->StrGrKombProm, 6, P.AktRowKP);
        file = parts::Cell(Form10->StrGrKombProm, 2, P.AktRowKP);
        return true;
    }
    if (histwin::SummationShown() && Form19 && !parts::Cell(Form19->StrGrSumaProm, 6, P.AktRowSP).isEmpty()) {
        folder = parts::Cell(Form19->StrGrSumaProm, 6, P.AktRowSP);
        file = parts::Cell(Form19->StrGrSumaProm, 2, P.AktRowSP);
        return true;
    }
    return false;
}

}  // namespace

QString ListedHistogramFile()
{
    // One name with the histogram window: charting empties it, saving a histogram file
    // sets it, and a listing with no source of its own lists that file.
    QString& FilNamHist = HistWindow().FilNamHist;
    QString folder, file;
    // Without a source the name from before is kept. FilNamHist is a reference, so both the new
    // name and its changed extension stay in the histogram window's state.
    if (SourceTexts(folder, file))
        FilNamHist = Project().DataPathNamePred + folder + u"\\"_s + file;
    if (FilNamHist.isEmpty())
        return QString();
    // Only the file-name part changes: a dot in a folder name must not cut the path.
    PridejDIS(FilNamHist);
    return FilNamHist;
}

bool VypisHistClick()
{
    const QString name = ListedHistogramFile();
    if (name.isEmpty())
        return false;
    const QString path = LocalPath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The toolkit's input/output error: the listing window stays as it was.
        DefMessageDlg(TextCis(3),
                      u"Cannot open file \""_s + QDir::toNativeSeparators(path) + u"\". "_s
                          + file.errorString(),
                      1, Dialogs::mbOK, 1);
        return false;
    }
    QString text = CodePage::ToUnicode(file.readAll());
    text.replace(u"\r\n"_s, u"\n"_s);
    // A text that ends in a line break splits into one empty string too many: "a", "b" and "" for
    // two lines. Only that last one is dropped; empty lines before it stay and are counted.
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const std::vector<ListingLine> listing = HistogramListing(lines);

    TForm13* w = Form13;
    if (w) {
        w->ListBox1->Clear();
        w->SetCaption(TextCis(199) + u"  "_s + QFileInfo(path).fileName());
        for (const ListingLine& l : listing)
            AddListingLine(w->ListBox1, l.text, l.colour);
        w->SetVisible(true);
    }
    if (JournalOn()) {
        UlozJournal(u"Graf Histogramu : Výpis histogramu "_s);
        Oddelovac1();
        WriteJournalLine(u"     "_s + name);
        Oddelovac1();
        // Leaves out the closing rule, as the journal gets its own separator afterwards. Comparing
        // i + 1 with the size avoids subtracting from an unsigned value.
        for (size_t i = 0; i + 1 < listing.size(); ++i)
            WriteJournalLine(u"     "_s + listing[i].text);
        Oddelovac();
    }
    return true;
}

namespace {

void PaintCell(TStringGrid* g, TControlCanvas* canvas, int col, int row, const TRect& rect,
               TColor colour)
{
    // The fill covers whatever the cell showed, so the text has to be drawn again after it.
    canvas->Brush.Color = colour;
    canvas->FillRect(rect);
    canvas->TextRect(rect, rect.Left, rect.Top, g->Cells(col, row));
}

// The steps shared by both windows. Without a configuration the window keeps its place, and
// without a font source the grid keeps its font colour. A click anywhere in the grid closes the
// window, just as the exit button does.
void CommonCreation(TForm* f, int number, TStringGrid* grid, TStringGrid* fontSource)
{
    f->SetFormStyle(fsStayOnTop);
    FillWindowTexts(number, IsCzech());
    if (TIniFile* ini = Config())
        ReadFormPosition(*ini, number, f);
    if (Form1)
        f->SetColor(Form1->Color());
    if (fontSource)
        grid->SetFontColor(fontSource->Font().Color);
    grid->SetFontName(u"Lucida Console"_s);
    grid->OnClick = [f](TObject*) { CloseListWindow(f); };
    CloseOnDeactivate(f);
}

}  // namespace

void InstallDescriptionTables()
{
    // A handler that is already set is left in place.
    if (Form2 && Form2->VypisHist && !Form2->VypisHist->OnClick)
        Form2->VypisHist->OnClick = [](TObject*) { VypisHistClick(); };
    if (TForm21* f = Form21) {
        CommonCreation(f, 21, f->StringGrid1, Form1 ? Form1->StrGrGrupy : nullptr);
        f->ExitBtn->OnClick = [f](TObject*) { CloseListWindow(f); };
        f->StringGrid1->OnDrawCell = [f](TObject*, TControlCanvas* canvas, int col, int row,
                                         TRect rect, TGridDrawState) {
            if (!canvas)
                return;
            ProjectData& P = Project();
            DescriptionColouring c;
            c.highlightOff = srcwin::HighlightOff();
            c.optimisationShown = Form15 && Form15->Visible();
            c.failureShown = Form20 && Form20->Visible();
            c.calculated = P.Vypis_V;
            // Rows 2 and 3 give class 1, rows 4 and 5 class 2, and the heading gives 0. Both
            // indexes are checked before PoleInd is read, because the handler also runs for the
            // heading and while no variable is selected.
            const int cls = row / 2;
            const int opt = P.AktRowOpt;
            const int zone = opt >= 1 && opt <= 11 && cls >= 1 && cls <= MaxTridy
                                 ? P.PoleInd[opt][cls] : 0;
            if (const TColor colour =
                    Form21CellColour(c, col, row, f->StringGrid1->RowCount(), zone))
                PaintCell(f->StringGrid1, canvas, col, row, rect, colour);
        };
        f->OnClose = [f](TObject*, TCloseAction&) {
            UlozJournal(u"TabVypisuDis    : Ukončení okna"_s);
            if (TIniFile* ini = Config())
                WriteFormPosition(*ini, 21, f);
            // Hands control back to one window only: the failure window if it is disabled,
            // otherwise the histogram window. Enabling both would let the user into a histogram
            // window that the failure window may still hold disabled.
            if (Form20 && !Form20->Enabled())
                Form20->SetEnabled(true);
            else if (Form2)
                Form2->SetEnabled(true);
        };
    }
    if (TForm3* f = Form3) {
        CommonCreation(f, 3, f->StringGrid1, Form1 ? Form1->StrGrModel : nullptr);
        f->ExitBtn->OnClick = [f](TObject*) { CloseListWindow(f); };
        f->StringGrid1->OnDrawCell = [f](TObject*, TControlCanvas* canvas, int col, int row,
                                         TRect rect, TGridDrawState) {
            if (!canvas)
                return;
            if (const TColor colour = Form3CellColour(srcwin::HighlightOff(), col, row,
                                                      f->StringGrid1->RowCount()))
                PaintCell(f->StringGrid1, canvas, col, row, rect, colour);
        };
        f->OnClose = [f](TObject*, TCloseAction&) {
            UlozJournal(u"TabVypisu       : Ukončení okna"_s);
            if (TIniFile* ini = Config())
                WriteFormPosition(*ini, 3, f);
        };
    }
}
