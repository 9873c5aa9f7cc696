// The raw-data window's own handlers: reading a data file, the raw-data histogram, the
// chosen fit, storing the histogram into its row, the data entry panel, the entries and
// the window's wiring. The fitting is PrvotniDataFit.cpp, the journal PrvotniDataJournal.cpp,
// the configuration keys PrvotniDataConfig.cpp.
#include "sources/PrvotniData.h"
#include "sources/PrvotniDataParts.h"
#include "core/HistogramLabels.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/HistogramStats.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/SpecialFunctions.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/WindowStates.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "core/forms/TForm8.h"
#include "engine/RunSeams.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/ParamRozdel.h"
#include "sources/ParamTypes.h"
#include "sources/RawData.h"
#include "sources/SourceCharts.h"
#include "sources/SourceCommon.h"
#include "sources/VariableRows.h"
#include "sources/TabChar.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <memory>
#include <span>


using namespace Qt::Literals::StringLiterals;

namespace prvotni {

// WireForm28 assigns a default object to this state, so series, flags and facts kept here do not
// survive a new wiring.
RawState& R() { return WindowState<RawState>(); }

// The view has MaxTridy elements however many classes are in use, so the callers pass nx2 beside
// it to say where the valid classes end.
std::span<const double> Span(const tPoleP& a) { return {a.data(), std::size_t(MaxTridy)}; }

// The title is given as the number of a catalogue text, while the message is shown as passed.
void Error(const QString& text, int type, int title)
{
    DefMessageDlg(TextCis(title), text, type, Dialogs::mbOK, 1);
}

// Text that does not read as a number gives def instead of an error, so an emptied cell or entry
// cannot stop a calculation.
double Num(const QString& text, double def) { return ReadPlainNumber(text).value_or(def); }

// Takes the class count from its entry when it is a whole number from 1 to MaxTridy, and otherwise
// keeps the count last used. With nx2 = 20, the texts "0" and "abc" both give 20. The stricter
// lower limit of 3 is applied when the entry is left, not here.
int ClassEntry()
{
    const auto n = ReadPlainInteger(Form28->EdPocetIntervalu->Text());
    return n && *n >= 1 && *n <= MaxTridy ? int(*n) : Project().nx2;
}

// Cuts at the first dot, not the last: "run.2.txt" gives "run". A name without a dot is returned
// whole.
QString FileStem()
{
    const QString name = Form28->EdNazev->Text();
    const int dot = name.indexOf(u'.');
    return dot >= 0 ? name.left(dot) : name;
}

namespace {

// The cell holds the number of values, written with leading blanks by OpenDataClick and emptied by
// NastavPrvData; hence the trimming.
QString DataLoaded() { return Form28->StringGrid3->Cells(1, 0).trimmed(); }

}  // namespace

// Both conditions are needed. A file that opens but is refused still has its name shown, so the
// name alone does not prove that values were taken; the count cell is filled only after they were
// accepted.
bool HaveData() { return !DataLoaded().isEmpty() && !Form28->EdNazev->Text().isEmpty(); }

// Emptied by NastavPrvData and filled by OpenDataClick once a file's values have been accepted.
RawDataFacts& Facts() { return R().facts; }

// Shows the classes now in PoleA2 by the middles of the first and last class: a range of 0 to 10
// with dx2 = 2 gives 1 and 9. The median and mode are computed over the same two positions, so the
// four cells agree.
void ShowCandidate()
{
    ProjectData& P = Project();
    const double first = P.MinX2 + P.dx2 / 2;
    const double last = P.MaxX2 - P.dx2 / 2;
    Form28->StringGrid1->SetCells(1, 0, StrNaCarku(first));
    Form28->StringGrid1->SetCells(1, 1, StrNaCarku(last));
    Form28->StringGrid1->SetCells(1, 2, VypMedian(true, Span(P.PoleA2), first, last, P.nx2));
    Form28->StringGrid1->SetCells(1, 3, VypMode(Span(P.PoleA2), first, last, P.nx2));
}

namespace {

// Works out half a class width from the range and n instead of taking dx2, so it can be called for
// a new count before the values are binned again. Range 0 to 10 with n = 5 gives 1 and 9.
void SetFirstLastCells(int n)
{
    ProjectData& P = Project();
    Form28->StringGrid1->SetCells(1, 0, StrNaCarku(P.MinX2 + (P.MaxX2 - P.MinX2) / 2 / n));
    Form28->StringGrid1->SetCells(1, 1, StrNaCarku(P.MaxX2 - (P.MaxX2 - P.MinX2) / 2 / n));
}

// The stored source definition of the row the window works for.
tParRoz& TargetDefinition()
{
    // An open group wins over BolVyb_FS, and the row AktRowP is used only when neither is set. Row
    // numbers are clamped to 1..11, so 0 gives row 1 instead of an access outside the table.
    ProjectData& P = Project();
    if (P.OpenGrupa)
        return P.PoleParRozGP[std::clamp(P.AktRowG, 1, 11)][std::clamp(P.AktRowGP, 1, 11)];
    if (P.BolVyb_FS)
        return P.PoleParRozFS;
    return P.PoleParRoz[std::clamp(P.AktRowP, 1, 11)];
}

// Called from Button2Click alone, after the values were binned, so the small series keeps showing
// the data's own histogram while a fit is drawn in the large chart. Either target may be null and
// is then passed over. Labels count from 0 although the classes count from 1.
void VykresliChartMin()
{
    ProjectData& P = Project();
    IHistogramSeries* targets[2] = {TabCharSeries(1), R().small.get()};
    for (IHistogramSeries* s : targets) {
        if (!s)
            continue;
        s->Clear();
        for (int i = 1; i <= P.nx2; ++i)
            s->AddY(P.PoleA2[i], QString::number(i - 1), 0x800000);
    }
}

// Sets the step, the end cells and the result table for one of two layouts. For a range of 0 to 10
// and n = 5, the ticked box puts points on the bounds, 0 to 10 in steps of 2.5; the unticked one
// makes classes of width 2 with middles 1 to 9. VykresliPara28 relies on the dx2 and cells left
// here.
void XMinXMax(int n)
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (F->ChB_TypHist->Checked()) {
        P.TypHist = false;
        // The points include both bounds, so there is one step fewer than points; a single point
        // gets step 0 instead of a division by zero.
        P.dx2 = n > 1 ? (P.MaxX2 - P.MinX2) / (n - 1) : 0;
        F->StringGrid1->SetCells(1, 0, StrNaCarku(P.MinX2));
        F->StringGrid1->SetCells(1, 1, StrNaCarku(P.MaxX2));
        VypisVysledky(F->StringGrid2, P.PoleA2, P.MinX2, P.dx2, P.nx2);
    } else {
        P.TypHist = true;
        P.dx2 = (P.MaxX2 - P.MinX2) / n;
        F->StringGrid1->SetCells(1, 0, StrNaCarku(P.MinX2 + P.dx2 / 2));
        F->StringGrid1->SetCells(1, 1, StrNaCarku(P.MaxX2 - P.dx2 / 2));
        VypisVysledky(F->StringGrid2, P.PoleA2, P.MinX2 + P.dx2 / 2, P.dx2, P.nx2);
    }
}

}  // namespace

// Draws what is in PoleA2 at the time, as the data's histogram or as a fit depending on
// BolHistogram. The caller must have filled PoleA2, nx2, MinX2 and MaxX2 and set BolHistogram
// first. The order inside matters too: a fit may be reversed before it is listed, and XMinXMax
// must run before the labels and characteristics, which use its step and cells.
void VykresliPara28()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    const int n = ClassEntry();
    P.dx2 = (P.MaxX2 - P.MinX2) / P.nx2;
    for (TControl* c : {static_cast<TControl*>(F->CBMarks), static_cast<TControl*>(F->CBValInd),
                        static_cast<TControl*>(F->SpinEdAngle), static_cast<TControl*>(F->CheckBox1),
                        static_cast<TControl*>(F->Label2), static_cast<TControl*>(F->Label3)})
        c->Show();
    QStringList title;
    const int item = F->CBTypPara->ItemIndex();
    if (R().BolHistogram) {
        title << TextCis(332) + F->CBTypPara->Text();
        P.NadpisGraf2 = TextCis(334) + FileStem() + u" ( "_s + srcwin::NowText() + u" )"_s;
        title << P.NadpisGraf2;
    } else {
        const QString name = F->CBTypPara->Text();
        // With nothing selected the index is -1; it is taken as 0 so that the caption lookup stays
        // inside its table.
        const int t = item >= 0 ? item : 0;
        const QString caption = P.NadpisPar[t];
        title << (caption.isEmpty() ? TextCis(333) + name
                                    : TextCis(333) + name + u" ( "_s + caption + u","_s);
        title << TextCis(334) + FileStem();
        P.NadpisGraf5 = TextCis(333) + name + u" ( "_s + caption;
        // A fit whose median lies on the other side of the middle of the range than the
        // data's mean is shown mirrored.
        const double med = Num(VypMedian(true, Span(P.PoleA2), P.MinX2, P.MaxX2, P.nx2));
        // The value kept in xMode is the median of the fit, taken before a possible reversal.
        R().xMode = med;
        const double mid = P.MinX2 + (P.MaxX2 - P.MinX2) * 0.5;
        // The mean is read back from its cell; if that text is not a number, the middle of the
        // range stands in for it.
        const double mean = Num(F->StringGrid3->Cells(1, 1), mid);
        // The reversal swaps class i with class nx2 + 1 - i: of five classes, 1 and 5 change
        // places, then 2 and 4, and 3 stays. It is done in PoleA2 itself, so the table, the chart
        // and a histogram stored afterwards all hold the mirrored values. The bounds are
        // unchanged.
        if (rawdata::ShouldMirror(med, mean, mid))
            for (int i = 1, j = P.nx2; i < j; ++i, --j)
                std::swap(P.PoleA2[i], P.PoleA2[j]);
    }
    F->Chart1L->SetFontColor(P.ColorNadpis);
    F->Chart1L->Title = title;
    F->Chart1L->BottomAxis.LabelsSeparation = 30;
    F->Chart1L->BottomAxis.Title.Caption =
        srcwin::IndexMode() ? u"Index   f(z)"_s : TextCis(415);
    // Has to come before the series is drawn and the cells are read below, since it sets the final
    // dx2 and the first and last positions.
    XMinXMax(n);
    if (IHistogramSeries* s2 = TabCharSeries(2)) {
        s2->Clear();
        for (int i = 1; i <= P.nx2; ++i)
            s2->AddY(P.PoleA2[i], QString::number(i - 1), 15780518);
    }
    if (IHistogramSeries* s = R().series.get()) {
        SourceCharts().SetMarks(s, {F->CBMarks->ItemIndex(), F->SpinEdAngle->Value(), F->CheckBox1->Checked(),
                                    u"#.### E-"_s});
        s->Clear();
        // The labels start at the same position that XMinXMax wrote as the first cell: the lower
        // bound for points, the middle of the first class otherwise.
        double x = F->ChB_TypHist->Checked() ? P.MinX2 : P.MinX2 + P.dx2 / 2;
        for (int i = 1; i <= P.nx2; ++i, x += P.dx2)
            s->AddY(P.PoleA2[i],
                    srcwin::IndexMode() ? QString::number(i - 1) : StrBottomGraf(x), P.ColorChart);
    }
    F->StringGrid2->Show();
    F->StringGrid1->Show();
    F->StringGrid6->Show();
    F->Chart1L->Show();
    F->BChar->SetEnabled(true);
    F->UlozGraf->SetEnabled(true);
    F->Vlozit->SetEnabled(true);
    F->SpeedButton1->SetEnabled(true);
    // The ends are read back from the cells, so they follow whichever layout XMinXMax chose
    // without testing the box again.
    const double x1 = Num(F->StringGrid1->Cells(1, 0));
    const double xn = Num(F->StringGrid1->Cells(1, 1));
    F->StringGrid1->SetCells(1, 2, VypMedian(true, Span(P.PoleA2), x1, xn, P.nx2));
    F->StringGrid1->SetCells(1, 3, VypMode(Span(P.PoleA2), x1, xn, P.nx2));
    // SumaCetn is set to the count of this histogram just before Charakteristiky is called, as
    // BCharClick28 does. The returned text is not used here; the values shown next come from
    // PrvotniDataVars.
    P.SumaCetn = P.sumaX2;
    Charakteristiky(QString(), P.PoleA2, P.nx2, x1, xn);
    const PrvotniDataState& V = PrvotniDataVars();
    F->StringGrid6->SetCells(1, 0, StrNaCarku(double(V.Mi)));
    F->StringGrid6->SetCells(1, 1, StrNaCarku(double(V.Sigma)));
    F->StringGrid6->SetCells(1, 2, StrNaCarku(V.Sikmost));
}

// The list gives the order in which Enter moves through the window: the four entries first, then
// the two buttons.
void FocusNextEntry(TWinControl* from)
{
    TForm28* F = Form28;
    srcwin::FocusNextIn({F->EdPocetIntervalu, F->EdEps, F->EdMin, F->EdMax, F->Button2, F->BuParam}, from);
}

// Enter is dropped (it moves on, through the key-down handler); control keys such as
// backspace, Tab and the editing shortcuts pass.
QChar FilterBoundKey(QChar key, bool& beep)
{
    // Cleared at the start so that Enter and accepted keys never leave the caller with an old
    // request to beep.
    beep = false;
    if (key == u'\r')
        return {};
    // A small e and a comma are turned into the E and the dot of a plain number, so both ways of
    // typing are accepted.
    if (key == u'e')
        return u'E';
    if (key == u',')
        return u'.';
    // Only single characters are judged, not their place in the text. Something like "1-.E" can
    // therefore be typed, and it is the exit check that has to refuse it.
    if (key.unicode() < 32 || (key >= u'0' && key <= u'9') || key == u'.' || key == u'-' || key == u'E')
        return key;
    // The null character returned below drops the key, and the flag lets the caller sound the
    // refusal.
    beep = true;
    return {};
}

// Like the filter for the bounds, but a small e stays as typed and a refused key is dropped
// without a beep.
QChar FilterEpsKey(QChar key)
{
    if (key == u'\r')
        return {};
    if (key == u',')
        return u'.';
    if (key.unicode() < 32 || (key >= u'0' && key <= u'9') || key == u'.' || key == u'-' || key == u'E' ||
        key == u'e')
        return key;
    return {};
}

// Neither a sign nor a dot passes, so only digits can be typed. Text pasted through the editing
// shortcuts is not filtered here and is left to the exit check.
QChar FilterCountKey(QChar key)
{
    if (key == u'\r')
        return {};
    return key.unicode() < 32 || (key >= u'0' && key <= u'9') ? key : QChar();
}

// Changes only the data labels of the large chart; the values are not drawn again. Without a
// series it does nothing.
void ApplyMarks28()
{
    TForm28* F = Form28;
    if (IHistogramSeries* s = R().series.get())
        SourceCharts().SetMarks(s, {F->CBMarks->ItemIndex(), F->SpinEdAngle->Value(), F->CheckBox1->Checked(),
                                    u"#.### E-"_s});
}

namespace {

void FormClose28()
{
    // Runs for each way of closing the window, after storing as well as after leaving without it.
    ProjectData& P = Project();
    UlozJournal(u"Prvotní data    : Ukončení okna"_s);
    WriteRawDataConfigKeys();
    // The current text is remembered as the one to return to when a later entry is refused.
    P.EpsPruPD = Form28->EdEps->Text();
    // If Form8 is visible, control goes back to it and the main window is not enabled here;
    // otherwise the main window is enabled again.
    if (Form8 && Form8->Visible()) {
        Form8->SetEnabled(true);
    } else {
        srcwin::TestNaClose();
        srcwin::EnableMain();
    }
    Form28->CheckBox1->SetChecked(false);
}

// The entries whose exits check them, before a histogram was built from them.
void RestoreEntry(TEdit* edit, const QString& text)
{
    // Setting the text fires the change handler, which marks the window as changed. The flag is
    // put back so that a text written by the program does not count as the user's edit; the
    // handler's other effects, such as hiding the chart, remain until the histogram is drawn
    // again.
    const bool changed = Project().BylaZmenaPD;
    edit->SetText(text);
    Project().BylaZmenaPD = changed;
}

}  // namespace

}  // namespace prvotni


// This pointer and the one below do not own their series. They are null after UnwireForm28, and a
// copy must not be kept beyond that call.
IHistogramSeries* Form28Series() { return prvotni::R().series.get(); }
IHistogramSeries* Form28SmallSeries() { return prvotni::R().small.get(); }
const RawDataFacts& RawFacts() { return prvotni::R().facts; }

// Empties the window before another file is read. The value array is not cleared; it is the
// emptied name and count cells that make HaveData false. Nothing is done while the window does not
// exist.
void NastavPrvData()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (!F)
        return;
    F->MemoDat->Clear();
    F->Memo1->Clear();
    if (prvotni::R().series)
        prvotni::R().series->Clear();
    if (prvotni::R().small)
        prvotni::R().small->Clear();
    for (TEdit* e : {F->EdNazev, F->EdMin, F->EdMax})
        e->SetText(QString());
    F->CBTypPara->Clear();
    // Only column 1 is emptied, because column 0 holds the row captions.
    for (TStringGrid* g : {F->StringGrid1, F->StringGrid3, F->StringGrid4, F->StringGrid6})
        for (int r = 0; r < g->RowCount(); ++r)
            g->SetCells(1, r, QString());
    F->GroupBox4->SetCaption(QString());
    // Unticked quietly: their handlers would rebuild a histogram of data just cleared.
    for (TCheckBox* box : {F->CheckBox1, F->ChB_TypHist, F->ChBAll, F->ChBPosunu}) {
        const TNotifyEvent click = box->OnClick;
        box->OnClick = nullptr;
        box->SetChecked(false);
        box->OnClick = click;
    }
    // Reading a file enables the entries and the screen copy again.
    for (TControl* c : {static_cast<TControl*>(F->BTabChar), static_cast<TControl*>(F->UlozGraf),
                        static_cast<TControl*>(F->Vlozit), static_cast<TControl*>(F->SpeedButton1),
                        static_cast<TControl*>(F->EdPocetIntervalu), static_cast<TControl*>(F->EdEps)})
        c->SetEnabled(false);
    F->Chart1L->Hide();
    F->StringGrid1->Hide();
    F->StringGrid2->Hide();
    F->StringGrid6->Hide();
    // The chart's label options with their captions; drawing shows them again.
    for (TControl* c : {static_cast<TControl*>(F->CBMarks), static_cast<TControl*>(F->CBValInd),
                        static_cast<TControl*>(F->SpinEdAngle), static_cast<TControl*>(F->CheckBox1),
                        static_cast<TControl*>(F->Label2), static_cast<TControl*>(F->Label3)})
        c->Hide();
    F->SetLeft(0);
    F->SetTop(0);
    // Has to follow the clearing of the entries above, whose change handlers set this flag.
    P.BylaZmenaPD = false;
    P.EpsPruPD = F->EdEps->Text();
    prvotni::Facts() = {};
}

// Runs on each change of an entry. The results on show no longer belong to the entries, so they
// are hidden and the list of fits is emptied, while the data read from the file are kept.
// Button2Click makes the results again.
void NastavPoZmene()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    F->StringGrid4->SetCells(1, 0, QString());
    for (int r = 0; r <= 3; ++r)
        F->StringGrid1->SetCells(1, r, QString());
    F->Chart1L->Hide();
    F->StringGrid1->Hide();
    F->StringGrid2->Hide();
    F->StringGrid6->Hide();
    for (TControl* c : {static_cast<TControl*>(F->CBMarks), static_cast<TControl*>(F->CBValInd),
                        static_cast<TControl*>(F->SpinEdAngle),
                        static_cast<TControl*>(F->CheckBox1)})
        c->Hide();
    F->CBTypPara->Clear();
    F->CBTypPara->SetEnabled(false);
    F->BTabChar->SetEnabled(false);
    F->UlozGraf->SetEnabled(false);
    F->SpeedButton1->SetEnabled(false);
    // Lets the exit handlers do their work: with this flag false they return at once. Button2Click
    // lowers it after rebuilding.
    P.BylaZmenaPD = true;
    F->ProgressBar1->SetPosition(0);
}

// Clears the window, finds the file by dialog or from a stored definition, and reads it. If its
// values are accepted, it computes the statistics, sorts and lists the values, and lets
// Button2Click build the histogram. The clearing comes first, so a cancelled dialog also leaves an
// empty window. Each way out restores the start folder.
void OpenDataClick()
{
    ProjectData& P = Project();
    PrvotniDataState& V = PrvotniDataVars();
    TForm28* F = Form28;
    NastavPrvData();
    // VyhOpen is false when a stored histogram is being made again: the file is then found without
    // asking.
    if (prvotni::R().VyhOpen) {
        Dialogs::FileRequest q;
        q.fileName = u"Raw_Data"_s;
        q.initialDir = QDir::fromNativeSeparators(P.PrvotDataPathName);
        q.defaultExt = u"txt"_s;
        q.filter = u"Distributions Files (*.txt)|*.txt|All files (*.*)|*.*"_s;
        q.fileMustExist = true;
        const Dialogs::FileAnswer a = Dialogs::FileDialog(q);
        if (!a.accepted) {
            RestoreStartFolder();
            return;
        }
        P.FileName1 = a.fileName;
        P.HisPathName = QFileInfo(a.fileName).absolutePath();
    } else {
        // Field 7 is the file name as VlozitClick28 stored it from EdNazev, without a folder, so
        // the current data folder is put in front. The file must be in that folder to be found.
        P.FileName1 = QDir::fromNativeSeparators(P.PrvotDataPathName) + u"/"_s +
                      QDir::fromNativeSeparators(prvotni::TargetDefinition()[7]);
    }
    // The search without a dialog holds for one reading; the next click asks for a file again.
    prvotni::R().VyhOpen = true;

    // Read into a scratch buffer: a refused file leaves nothing of itself behind.
    const auto scratch = std::make_unique<tPoleDat>();
    // The bar shows the lines read (up to 500000), then the values listed (wrapping at
    // 100000); it repaints itself when it moves, every few hundred steps here.
    TProgressBar* bar = F->ProgressBar1;
    bar->SetMin(0);
    bar->SetMax(MaxDat);
    bar->SetPosition(0);
    const auto advance = [bar](int step) {
        // With the maximum at 100000, step 100096 gives position 95, so the bar starts again from
        // the left instead of stopping at its end.
        if (step % 256 == 0)
            bar->SetPosition(step % (bar->Max() + 1));
    };
    const rawdata::ReadResult res = rawdata::ReadValues(P.FileName1, *scratch, advance);
    // Set after the reading and before the listing, because advance takes the maximum from the bar
    // at each call.
    bar->SetMax(100000);
    // A file that opens is named and its listing hidden, whether its values are taken or not.
    if (res.status != rawdata::ReadStatus::CannotOpen) {
        F->EdNazev->SetText(QFileInfo(P.FileName1).fileName());
        F->MemoDat->Hide();
    }
    // Each refusal below returns with the count cell still empty, so HaveData stays false even
    // though the file name may already be shown.
    switch (res.status) {
    case rawdata::ReadStatus::CannotOpen:
        prvotni::Error(TextCis(337).replace(u"%s"_s, P.FileName1));
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::TooMany:
        prvotni::Error(TextCis(338) + u"500000"_s + u" !"_s);
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::BadLine:
        prvotni::Error(TextCis(330) + u"\r\n\r\n\t"_s + u"Line "_s + QString::number(res.badLine) +
              u" : "_s + res.badText);
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::TooFew:
        prvotni::Error(TextCis(391) + u" !"_s);
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::NoSpread:
        prvotni::Error(TextCis(505) + u" Sigma > 0 !"_s);
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::Ok:
        break;
    }
    const int nx = res.count;
    // Only the nx values just read are copied. Elements beyond them may still hold values of an
    // earlier, longer file, so each use of PoleSetr must stop at V.nx.
    std::copy(scratch->data(), scratch->data() + nx, V.PoleSetr.data());
    V.nx = nx;
    const rawdata::Stats st = rawdata::ComputeStats(V.PoleSetr, nx);
    V.Mi = st.mean;
    V.MiXP = st.mean;
    V.Sigma2 = st.variance;
    V.Sigma = st.sigma;
    prvotni::Facts().loaded = true;
    prvotni::Facts().kurtosis = double(st.kurtosis);
    // From here on HaveData is true, since the name was set above.
    F->StringGrid3->SetCells(1, 0, u"     "_s + QString::number(nx));
    F->StringGrid3->SetCells(1, 1, StrNaCarku3(double(st.mean)));
    F->StringGrid3->SetCells(1, 2, StrNaCarku3(double(st.sigma)));
    // Sorting puts the smallest value at index 1 and the largest at nx, which is where the bounds
    // are taken from below: values 4, 1, 3 give the range 1 to 4.
    rawdata::SortValues(V.PoleSetr, nx);
    F->EdMin->SetText(StrNaCarku3(V.PoleSetr[1]));
    F->EdMax->SetText(StrNaCarku3(V.PoleSetr[nx]));
    QStringList listing;
    listing.reserve(nx);
    for (int j = 1; j <= nx; ++j) {
        advance(j);
        listing << rawdata::ListingLine(V.PoleSetr[j], j);
    }
    F->MemoDat->Lines()->SetStringList(listing);
    F->StringGrid3->SetCells(1, 3, StrNaCarku(double(st.skewness)));
    F->MemoDat->Show();
    // The bounds are taken from the values, not from the entry texts. They are what NaplnPoleA2
    // falls back on if an entry cannot be read.
    P.MinX2 = V.PoleSetr[1];
    P.MaxX2 = V.PoleSetr[nx];
    F->EdEps->SetEnabled(true);
    if (JournalOn()) {
        UlozJournal(u"Prvotní data    : Datový soubor : "_s + P.FileName1);
        Oddelovac();
    }
    // These texts are what RangeExit28 puts back when it refuses a new bound.
    P.SMinX = F->EdMin->Text();
    P.SMaxX = F->EdMax->Text();
    // Filled only when empty, so a class count accepted earlier remains the one to return to.
    if (P.sN.isEmpty())
        P.sN = F->EdPocetIntervalu->Text();
    // Called once the name, the count and both bounds are in place, because it checks the first
    // two through HaveData and bins by the last two.
    Button2Click();
    RestoreStartFolder();
    F->ProgressBar1->SetPosition(0);
    F->EdPocetIntervalu->SetEnabled(true);
    F->BChar->SetEnabled(true);
    F->UlozGraf->SetEnabled(true);
    F->SpeedButton1->SetEnabled(true);
    prvotni::SetFirstLastCells(prvotni::ClassEntry());
}

// Bins the values read into PoleA2 by the count and bounds now in the entries, and makes that
// count and those bounds the current ones. An entry that cannot be read leaves its previous value
// in force.
void NaplnPoleA2()
{
    ProjectData& P = Project();
    PrvotniDataState& V = PrvotniDataVars();
    TForm28* F = Form28;
    const int n = prvotni::ClassEntry();
    const double min = prvotni::Num(F->EdMin->Text(), P.MinX2);
    const double max = prvotni::Num(F->EdMax->Text(), P.MaxX2);
    V.dx = rawdata::Bin(V.PoleSetr, V.nx, n, min, max, P.PoleA2);
    // The total is the number of values read from the file, not a sum taken over the classes.
    P.sumaX2 = V.nx;
    P.SumaCetn = P.sumaX2;
    P.dx2 = V.dx;
    if (n >= 1 && n <= MaxTridy)
        P.nx2 = n;
    // Exact texts: the next binning reads the same bounds back.
    const bool changed = P.BylaZmenaPD;
    // Both bounds were read before this point, so the change handlers fired by SetText cannot
    // disturb them; the flag is restored afterwards because the program, not the user, wrote the
    // texts.
    F->EdMin->SetText(StrNaCarku3(min));
    F->EdMax->SetText(StrNaCarku3(max));
    P.BylaZmenaPD = changed;
    P.MinX2 = min;
    P.MaxX2 = max;
}

// The common way to rebuild the data's histogram, used after reading a file, leaving an entry or
// ticking an option. Fits belonging to the earlier classes are dropped first, then the values are
// binned, drawn and remembered. Without data only the list of fits and its coefficient cell are
// emptied.
void Button2Click()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    UlozJournal(u"Prvotní data    : Histogram"_s);
    if (Test_Na_Prazdny_Radek())
        return;
    if (!prvotni::HaveData()) {
        F->CBTypPara->Clear();
        F->StringGrid4->SetCells(1, 0, QString());
        return;
    }
    F->CheckBox1->SetChecked(false);
    F->CBTypPara->Clear();
    F->CBTypPara->SetEnabled(false);
    F->BTabChar->SetEnabled(false);
    F->StringGrid4->SetCells(1, 0, QString());
    // Must be set before the drawing, which picks its titles by it and would otherwise treat the
    // data as a fit and possibly mirror them.
    prvotni::R().BolHistogram = true;
    NaplnPoleA2();
    F->StringGrid2->Hide();
    F->GroupBox4->SetCaption(QString());
    prvotni::VykresliPara28();
    F->Vlozit->SetEnabled(true);
    if (P.BolTab)
        VypCharakteristik(7);
    // A chosen fit takes the place of the data's classes in PoleA2, so a copy of the data's own
    // histogram is kept here.
    P.PoleA2PD = P.PoleA2;
    // The entries now agree with the histogram, so leaving one without editing it does not build
    // everything again.
    P.BylaZmenaPD = false;
    prvotni::VykresliChartMin();
    // The ends, median and mode are read from the cells that VykresliPara28 has just filled, so
    // this must stay after it.
    P.MinPD = prvotni::Num(F->StringGrid1->Cells(1, 0));
    P.MaxPD = prvotni::Num(F->StringGrid1->Cells(1, 1));
    P.MedPD = F->StringGrid1->Cells(1, 2).trimmed();
    P.ModePD = F->StringGrid1->Cells(1, 3).trimmed();
}

// Shows the fit selected in the list. A coefficient of zero or less hides the chart and prevents
// storing; otherwise the fit is built, drawn in place of the data's histogram, and may be stored.
void CBTypParaChange()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (!prvotni::HaveData()) {
        F->CBTypPara->Clear();
        F->StringGrid4->SetCells(1, 0, QString());
        return;
    }
    // No selection, index -1, is taken as item 0, and an index beyond the last type as LastType.
    const int item = std::clamp(F->CBTypPara->ItemIndex(), 0, paramdist::LastType);
    const double c = P.TypTesn[item];
    F->StringGrid4->SetCells(1, 0, FloatToStrF(c, ffFixed, 15, 5));
    P.TypStr14 = P.PoleIndex[item];
    // Nothing is built for such a choice. Storing is disabled because PoleA2 does not hold the
    // distribution now selected.
    if (c <= 0) {
        F->Chart1L->Hide();
        F->StringGrid2->Hide();
        F->StringGrid1->SetCells(1, 2, QString());
        F->StringGrid1->SetCells(1, 3, QString());
        F->Vlozit->SetEnabled(false);
        F->GroupBox4->SetCaption(QString());
        P.BylaZmenaPD = false;
        return;
    }
    P.BolTesnost = false;
    // When Build returns true or VarExit is false, the handler ends before BolHistogram is changed
    // here and nothing new is drawn.
    if (prvotni::Build() || !P.VarExit)
        return;
    // Set before drawing so that VykresliPara28 uses the titles of a fit and tests for mirroring;
    // VlozitClick28 later decides by the same flag what kind of histogram it stores.
    prvotni::R().BolHistogram = false;
    F->GroupBox4->SetCaption(TextCis(342) + P.NadpisPar[item]);
    prvotni::VykresliPara28();
    if (JournalOn()) {
        prvotni::JournalChoice();
        VypCharakteristik(prvotni::R().BolHistogram ? 2 : 3);
    }
    F->Vlozit->SetEnabled(true);
    P.BylaZmenaPD = false;
}

void BCharClick28()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    P.SumaCetn = P.sumaX2;
    const int item = F->CBTypPara->ItemIndex();
    // The heading names a distribution only if one is selected and its coefficient is above zero.
    // No selection, or a coefficient of 0, gives the heading of the data's histogram.
    const bool rawHistogram = item < 0 || P.TypTesn[std::clamp(item, 0, paramdist::LastType)] <= 0;
    const QString heading =
        rawHistogram ? TextCis(331) : TextCis(344) + F->CBTypPara->Text();
    const double x1 = prvotni::Num(F->StringGrid1->Cells(1, 0));
    const double xn = prvotni::Num(F->StringGrid1->Cells(1, 1));
    DefMessageDlg(TextCis(310), Charakteristiky(heading, P.PoleA2, P.nx2, x1, xn),
                  Dialogs::mtInformation, Dialogs::mbOK, 1);
}

// Stores the histogram in PoleA2, either the data's own or the chosen fit, into the row the window
// works for, together with the texts describing how it was made. Closing the window then runs
// FormClose28.
void VlozitClick28()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    // The caption is made again so that the stored note carries the time of storing, not that of
    // the last drawing.
    P.NadpisGraf2 = TextCis(334) + prvotni::FileStem() + u" ( "_s + srcwin::NowText() + u" )"_s;
    const bool fitted = !prvotni::R().BolHistogram;
    if (JournalOn()) {
        VypCharakteristik(fitted ? 3 : 2);
        prvotni::JournalStored(fitted);
    }
    const int n = P.nx2;
    const bool points = F->ChB_TypHist->Checked();
    // Fields 2 and 3 are the positions of the first and last class. For 0 to 10 with five classes
    // they are 1 and 9, or 0 and 10 when points are chosen. With allowPoints false the half-step
    // form is used even if the box is ticked.
    auto params = [&](tPolePP& para, bool allowPoints) {
        para[1] = n;
        if (points && allowPoints) {
            para[2] = P.MinX2;
            para[3] = P.MaxX2;
        } else {
            para[2] = P.MinX2 + P.dx2 / 2;
            para[3] = P.MaxX2 - P.dx2 / 2;
        }
        para[4] = P.MaxX2 - P.MinX2 + P.dx2;
        para[5] = P.dx2;
        para[6] = P.sumaX2;
    };
    // Keeps the entries as texts, from which the histogram can be set up again; field 7 is read
    // back by OpenDataClick. Field 1 is the index of the chosen distribution, or -1 for the data's
    // own histogram, and field 8 states the same choice in words.
    auto definition = [&](tParRoz& d) {
        d[1] = QString::number(fitted ? F->CBTypPara->ItemIndex() : -1);
        d[2] = F->EdPocetIntervalu->Text();
        d[3] = F->EdEps->Text();
        d[5] = F->EdMin->Text();
        d[6] = F->EdMax->Text();
        d[7] = F->EdNazev->Text();
        d[8] = fitted ? u"Param"_s : u"Histogram"_s;
        d[9] = fitted ? F->CBTypPara->Text() : QString();
        d[16] = F->StringGrid1->Cells(1, 2);
        d[17] = F->StringGrid1->Cells(1, 3);
        d[19] = F->StringGrid3->Cells(1, 3);
        d[21] = FloatToStr(P.dx2);
        d[22] = points ? u"1"_s : u"0"_s;
    };
    srcwin::StoredHistogram stored;
    // The record points at PoleA2 and its functions refer to local variables of this method, so it
    // may be used only until the method returns.
    stored.classes = &P.PoleA2;
    stored.count = n;
    stored.points = points;
    stored.typeText = TextCis(115);
    stored.addressText = u"Raw data"_s;
    stored.note = P.NadpisGraf2;
    stored.fillParams = params;
    stored.fillDefinition = [&definition](tParRoz& d, bool) { definition(d); };
    if (srcwin::StoreIntoRow(stored) == srcwin::StoreTarget::GroupVariable) {
        // A group's raw-data variable also drops the results that used the old one.
        VymazVeFS();
        P.VyslHist = false;
        F->ChB_TypHist->Show();
        F->SetEnabled(true);
    }
    P.NeniChybaDat = true;
    F->Close();
}

void BNovyClick()
{
    TForm28* F = Form28;
    // The panel lies over the class table, as tall as the data column.
    TGroupBox* panel = F->GroupBox3;
    // For the smallest height of 120, the memo takes 61 from position 18 and ends at 79, while the
    // buttons stand from 87 to 112. The 41 taken off the memo's height is the strip kept for the
    // buttons.
    const int top = F->GroupBox2->Top();
    const int height = std::max(120, F->GroupBox2->Height());
    const int width = F->StringGrid2->Width();
    panel->SetBounds(F->StringGrid2->Left(), top, width, height);
    F->Memo1->SetBounds(8, 18, width - 16, height - 18 - 41);
    F->BSave->SetBounds(8, height - 33, 90, 25);
    F->Bcancel->SetBounds(104, height - 33, 90, 25);
    panel->Show();
    panel->BringToFront();
    F->Memo1->Clear();
    F->Memo1->Show();
    F->BSave->Show();
    F->Bcancel->Show();
    F->Memo1->SetFocus();
    F->StringGrid5->SetCells(1, 0, u" 0"_s);
    F->StringGrid5->SetCells(1, 1, QString());
    F->Chart1L->Title.clear();
    F->ProgressBar1->SetMin(1);
    F->ProgressBar1->SetMax(500000);
}

namespace {
// The typed lines stay in the memo; BNovyClick empties it when the panel is next opened.
void HideEntryPanel()
{
    Form28->GroupBox3->Hide();
    Form28->Memo1->Hide();
    Form28->BSave->Hide();
    Form28->Bcancel->Hide();
}
}  // namespace

// Writes the typed values to a file chosen by the user; they are not loaded into the window by
// this. An empty memo or a cancelled dialog closes the panel, whereas a declined overwrite, a
// failed write or a wrong line leaves it open with its text, so that nothing typed is lost.
void BSaveClick()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    const QStringList lines = F->Memo1->Lines()->ToStringList();
    if (lines.isEmpty()) {
        DefMessageDlg(TextCis(3), TextCis(392), Dialogs::mtConfirmation, Dialogs::mbOK, 1);
        HideEntryPanel();
        return;
    }
    Dialogs::FileRequest q;
    q.save = true;
    q.fileName = u"Raw_Data"_s;
    q.initialDir = QDir::fromNativeSeparators(P.PrvotDataPathName);
    q.defaultExt = u"txt"_s;
    q.filter = u"Distributions Files (*.txt)|*.txt|All files (*.*)|*.*"_s;
    const Dialogs::FileAnswer a = Dialogs::FileDialog(q);
    if (!a.accepted) {
        HideEntryPanel();
        return;
    }
    if (QFileInfo::exists(a.fileName) &&
        DefMessageDlg(TextCis(1), TextCis(22).replace(u"%s"_s, a.fileName),
                      Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) != 6)
        return;
    P.FileName1 = QFileInfo(a.fileName).fileName();
    P.HisPathName = QFileInfo(a.fileName).absolutePath();
    QString reason;
    // A negative result means that the file could not be written, with the cause in reason. A
    // positive one is the number of the wrong line counted from 1, so 3 refers to lines[2]. Zero
    // means success.
    const int bad = rawdata::WriteValues(a.fileName, lines, &reason);
    if (bad < 0) {
        prvotni::Error(WithReason(TextCis(88), reason));
        RestoreStartFolder();
        return;
    }
    if (bad > 0) {
        prvotni::Error(TextCis(397) + u"\r\n\r\n\t"_s + TextCis(398) + QString::number(bad) + u"\r\n\t"_s +
              TextCis(399) + lines[bad - 1]);
        return;
    }
    RestoreStartFolder();
    HideEntryPanel();
}

void UlozGrafClick28()
{
    TForm28* F = Form28;
    srcwin::ExportChart(F->Chart1L, {F->Schranka, F->Bitmapa, F->Metafile, F->JPGFile});
}

void EdPocetIntervaluExit28()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    // The handler also runs on a mere click into the entry, so without a change it must do
    // nothing.
    if (!P.BylaZmenaPD)
        return;
    const QString text = F->EdPocetIntervalu->Text();
    const auto n = ReadPlainInteger(text);
    if (!n) {
        F->EdPocetIntervalu->SetFocus();
        prvotni::Error(TextCis(339) + text);
        prvotni::RestoreEntry(F->EdPocetIntervalu, P.sN);
        return;
    }
    if (*n == 0) {
        F->EdPocetIntervalu->SetFocus();
        prvotni::Error(TextCis(340));
        return;
    }
    // Counts from 3 to MaxTridy are accepted; for others the last accepted text is put back.
    if (*n < 3 || *n > MaxTridy) {
        F->EdPocetIntervalu->SetFocus();
        prvotni::Error(TextCis(319) + u"1024"_s + u" !"_s);
        prvotni::RestoreEntry(F->EdPocetIntervalu, P.sN);
        return;
    }
    const double count = prvotni::Num(F->StringGrid3->Cells(1, 0));
    const int advice = rawdata::SturgesClasses(count);
    // A count below the advised one brings only a warning and is still used.
    if (*n < advice)
        DefMessageDlg(TextCis(4),
                      TextCis(341).replace(u"%s"_s, QString::number(qint64(count))) +
                          QString::number(advice) + u"   !"_s,
                      Dialogs::mtWarning, Dialogs::mbOK, 1);
    // Remembered only after the checks, so that a later refusal returns to a text that has passed
    // them.
    P.sN = text;
    prvotni::SetFirstLastCells(int(*n));
    Button2Click();
}

namespace {

// Checks one bound against the other, which is taken as it stands. With a current range of 0 to
// 10, a lower bound of 9.5 is accepted and 10 is refused; an upper bound must likewise be above 0.
// A refusal returns the focus and the remembered text, and the range stays as it was.
void RangeExit28(bool isMin)
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (!P.BylaZmenaPD)
        return;
    TEdit* edit = isMin ? F->EdMin : F->EdMax;
    // Without a file there is nothing to bound, so the entry is emptied instead of checked.
    if (F->EdNazev->Text().isEmpty()) {
        edit->SetText(QString());
        return;
    }
    const QString remembered = isMin ? P.SMinX : P.SMaxX;
    const QString text = edit->Text();
    const auto v = ReadPlainNumber(text);
    auto refuse = [&](const QString& message) {
        edit->SetFocus();
        prvotni::Error(message);
        prvotni::RestoreEntry(edit, remembered);
    };
    if (!v)
        return refuse(TextCis(330) + (isMin ? u" MinX "_s : u" MaxX "_s) + text);
    if (isMin && *v >= P.MaxX2)
        return refuse(u"MinX >= MaxX !"_s);
    if (!isMin && *v <= P.MinX2)
        return refuse(u"MaxX <= MinX !"_s);
    (isMin ? P.MinX2 : P.MaxX2) = *v;
    // The accepted number is written back in the program's own format, and that text is then
    // remembered for the next refusal.
    prvotni::RestoreEntry(edit, StrNaCarku3(*v));
    (isMin ? P.SMinX : P.SMaxX) = edit->Text();
    const int n = prvotni::ClassEntry();
    if (isMin) {
        prvotni::SetFirstLastCells(n);
        NastavPoZmene();
    } else {
        F->StringGrid1->SetCells(1, 0, StrNaCarku(P.MinX2));
        F->StringGrid1->SetCells(1, 1, StrNaCarku(P.MaxX2));
    }
    // NaplnPoleA2 reads both bounds from the entries again, so the entry must already hold the
    // accepted text here.
    Button2Click();
}

}  // namespace

void EdMinExit28() { RangeExit28(true); }
void EdMaxExit28() { RangeExit28(false); }

void EdEpsExit28()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (!P.BylaZmenaPD)
        return;
    const QString text = F->EdEps->Text();
    const auto v = ReadPlainNumber(text);
    // The entry is put back to the remembered text, and the method carries on: the value taken
    // below is then read from the restored entry.
    auto restore = [&](const QString& message) {
        prvotni::Error(message);
        prvotni::RestoreEntry(F->EdEps, P.EpsPruPD);
    };
    // Accepted values run from 1e-8 to 1, both included: 0 is refused with text 328, 1e-9 and 2
    // with text 329. Writing the test as not greater than zero also catches a value that is not a
    // number.
    if (!v)
        restore(TextCis(343) + text);
    else if (!(*v > 0))
        restore(TextCis(328));
    else if (*v < 1e-8 || *v > 1)
        restore(TextCis(329));
    P.EpsPara = prvotni::Num(F->EdEps->Text(), 1e-7);
    P.EpsParaST = P.EpsPara;
    Button2Click();
}

// Sets up the window's state, captions and handlers. The state is replaced first, which releases
// series from an earlier wiring, and the stored settings are read before EdEps is remembered, so
// the remembered text is the configured one.
void WireForm28()
{
    TForm28* F = Form28;
    if (!F)
        return;
    prvotni::RawState& S = prvotni::R();
    S = prvotni::RawState();
    S.series = NewHistogramSeries(F, u"Series1"_s);
    // The factory may return no series, and it is then not attached; the drawing code tests for
    // the same case.
    if (S.series)
        S.series->SetParentChart(F->Chart1L);
    S.small = NewHistogramSeries(F, u"Serie10"_s);
    // The main window's record only borrows this series; the window state owns it, and
    // UnwireForm28 takes the pointer back.
    MainSeries().Serie10 = S.small.get();
    prvotni::ReadRawDataConfigKeys();
    Project().EpsPruPD = F->EdEps->Text();
    F->Schranka->SetChecked(true);
    // Item 0 is the index and item 1 the value, the same numbering that the list's own change
    // handler uses.
    F->CBValInd->SetItemIndex(srcwin::IndexMode() ? 0 : 1);
    F->StringGrid1->SetCells(0, 0, u"Xmin"_s);
    F->StringGrid1->SetCells(0, 1, u"Xmax"_s);
    F->StringGrid1->SetCells(0, 2, u"Median"_s);
    F->StringGrid1->SetCells(0, 3, u"Mode"_s);
    F->StringGrid5->SetRowCount(2);
    F->StringGrid5->SetCells(0, 1, u"index"_s);
    F->Memo1->Hide();
    F->BSave->Hide();
    F->Bcancel->Hide();

    F->OpenData->OnClick = [](TObject*) { OpenDataClick(); };
    F->Button2->OnClick = [](TObject*) { Button2Click(); };
    F->BuParam->OnClick = [](TObject*) { BuParamClick(); };
    F->CBTypPara->OnChange = [](TObject*) { CBTypParaChange(); };
    F->Vlozit->OnClick = [](TObject*) { VlozitClick28(); };
    F->BTabChar->OnClick = [](TObject*) { BTabCharClick(); };
    F->BChar->OnClick = [](TObject*) { BCharClick28(); };
    F->BNovy->OnClick = [](TObject*) { BNovyClick(); };
    F->BSave->OnClick = [](TObject*) { BSaveClick(); };
    F->Bcancel->OnClick = [](TObject*) { HideEntryPanel(); };
    F->UlozGraf->OnClick = [](TObject*) { UlozGrafClick28(); };
    F->SpeedButton1->OnClick = [](TObject*) {
        SourceCharts().ScreenCopy(Form28->SpeedButton1);
    };
    // Leaves without storing anything; closing still runs FormClose28 through OnClose.
    F->BitBtn2->OnClick = [](TObject*) {
        if (Project().OpenGrupa && Form8)
            Form8->SetEnabled(true);
        Project().BolPrvData = false;
        Form28->Close();
    };
    F->OnClose = [](TObject*, TCloseAction&) { prvotni::FormClose28(); };
    const srcwin::ExportItems items{F->Schranka, F->Bitmapa, F->Metafile, F->JPGFile};
    for (TMenuItem* item : {F->Schranka, F->Bitmapa, F->Metafile, F->JPGFile})
        item->OnClick = [items, item](TObject*) { srcwin::ToggleExportItem(items, item); };
    // Also fires for texts set by the program, which is why such writes save BylaZmenaPD and put
    // it back.
    auto changed = [](TObject*) { NastavPoZmene(); };
    for (TEdit* e : {F->EdMin, F->EdMax, F->EdPocetIntervalu, F->EdEps})
        e->OnChange = changed;
    F->EdMin->OnExit = [](TObject*) { EdMinExit28(); };
    F->EdMax->OnExit = [](TObject*) { EdMaxExit28(); };
    F->EdPocetIntervalu->OnExit = [](TObject*) { EdPocetIntervaluExit28(); };
    F->EdEps->OnExit = [](TObject*) { EdEpsExit28(); };
    // Enter moves on to the next entry, whose exit then checks and applies the one left.
    for (TEdit* e : {F->EdPocetIntervalu, F->EdEps, F->EdMin, F->EdMax})
        e->OnKeyDown = [](TObject* sender, TKey& key, TShiftState) {
            if (key == 13) {
                // Clearing the key code marks Enter as used up, so that it is not handled a second
                // time.
                key = 0;
                prvotni::FocusNextEntry(static_cast<TWinControl*>(sender));
            }
        };
    F->EdMin->OnKeyPress = [](TObject*, QChar& key) {
        bool beep = false;
        key = prvotni::FilterBoundKey(key, beep);
        if (beep)
            RunProgressWindows().Beep();
    };
    // Copies the handler as it is at this moment, so the assignment for EdMin has to come first.
    F->EdMax->OnKeyPress = F->EdMin->OnKeyPress;
    F->EdEps->OnKeyPress = [](TObject*, QChar& key) { key = prvotni::FilterEpsKey(key); };
    F->EdPocetIntervalu->OnKeyPress = [](TObject*, QChar& key) { key = prvotni::FilterCountKey(key); };
    // A click into an entry checks it as leaving it does.
    F->EdMin->OnClick = [](TObject*) { EdMinExit28(); };
    // Clicking costs nothing while no entry was edited, because the check returns at once when
    // BylaZmenaPD is false.
    F->EdMax->OnClick = [](TObject*) { EdMaxExit28(); };
    F->EdPocetIntervalu->OnClick = [](TObject*) { EdPocetIntervaluExit28(); };
    // The data labels follow their controls at once.
    F->CBMarks->OnChange = [](TObject*) { prvotni::ApplyMarks28(); };
    F->CheckBox1->OnClick = [](TObject*) { prvotni::ApplyMarks28(); };
    F->SpinEdAngle->OnExit = [](TObject*) { prvotni::ApplyMarks28(); };
    // Labels, edits and grids in the main window's colours, as the parametric window.
    if (Form1) {
        for (TEdit* e : {F->EdNazev, F->EdPocetIntervalu, F->EdEps, F->EdMin, F->EdMax}) {
            e->SetColor(Form1->Nazev->Color());
            e->SetFontColor(Form1->Nazev->Font().Color);
        }
        for (TStringGrid* g : {F->StringGrid1, F->StringGrid2, F->StringGrid3, F->StringGrid4, F->StringGrid5,
                               F->StringGrid6})
            g->SetFontColor(Form1->StrGrModel->Font().Color);
    }
    // Changing between points and classes changes the step and the positions, so the histogram is
    // built again from the data, and a fit on show gives way to it.
    F->ChB_TypHist->OnClick = [](TObject*) { Button2Click(); };
    // These three put the window into its changed state before the histogram is rebuilt.
    const auto rebuildAfterChange = [](TObject*) {
        NastavPoZmene();
        Button2Click();
    };
    F->ChBAll->OnClick = rebuildAfterChange;
    F->ChBPosunu->OnClick = rebuildAfterChange;
    F->CBPosun->OnChange = rebuildAfterChange;
    F->SpinEdAngle->OnChange = [](TObject*) { Form28->CheckBox1->SetChecked(false); };
    F->CBValInd->OnChange = [](TObject*) {
        srcwin::SetValueMode(Form28->CBValInd->ItemIndex() == 1);
        // Drawing makes the chart visible, so it is repeated only when the chart is already on
        // show; otherwise results hidden after an edit would reappear.
        if (prvotni::HaveData() && Form28->Chart1L->Visible())
            prvotni::VykresliPara28();
    };
    F->StringGrid1->OnClick = [](TObject*) {
        DefMessageDlg(TextCis(1), TextCis(412), Dialogs::mtInformation, Dialogs::mbOK, 1);
    };
    F->StringGrid3->OnClick = [](TObject*) {
        DefMessageDlg(TextCis(1), TextCis(413), Dialogs::mtInformation, Dialogs::mbOK, 1);
    };
    F->StringGrid6->OnClick = [](TObject*) {
        // BTabChar is disabled whenever the data's histogram is built or an entry changes, so its
        // state chooses between the text naming a distribution and the general one.
        if (Form28->BTabChar->Enabled())
            DefMessageDlg(TextCis(310), TextCis(430).replace(u"%s"_s, Form28->CBTypPara->Text()),
                          Dialogs::mtInformation, Dialogs::mbOK, 1);
        else
            DefMessageDlg(TextCis(310), TextCis(429), Dialogs::mtInformation, Dialogs::mbOK, 1);
    };
    // The raw-data table shades its rows up to the third-last.
    srcwin::InstallClassTableColours(F->StringGrid2, 2);
    // The entry memo's line count and the caret's line, kept current.
    const auto memoStatus = [](TObject*) {
        Form28->StringGrid5->SetCells(1, 0, u" "_s + QString::number(Form28->Memo1->Lines()->Count()));
        Form28->StringGrid5->SetCells(1, 1, u" "_s + QString::number(Form28->Memo1->CaretLine() + 1));
    };
    F->Memo1->OnChange = memoStatus;
    F->Memo1->OnClick = memoStatus;
}

// The borrowed pointer is dropped before the series is released, so that the main window is not
// left with a dangling one. The comparison leaves it alone if it has meanwhile been set to another
// series.
void UnwireForm28()
{
    if (MainSeries().Serie10 == prvotni::R().small.get())
        MainSeries().Serie10 = nullptr;
    prvotni::R().series.reset();
    prvotni::R().small.reset();
}
