#include "sources/PrvotniData.h"
#include "core/HistogramLabels.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/HistogramStats.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/SpecialFunctions.h"
#include "core/Startup.h"
#include "core/TableMaintenance.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "core/forms/TForm8.h"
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
#include "sources/VariableTypes.h"
#include "sources/TabChar.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <memory>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace {

struct RawState {
    std::unique_ptr<IHistogramSeries> series, small;
    bool VyhOpen = true;
    bool BolHistogram = true;
    double MiX = 0, SigmaX = 0, SigmaX2 = 0, MiY = 0, SigmaY = 0, SigmaY2 = 0, SigmaXY = 0;
    double xMedian = 0, xMode = 0, PrumerMY = 0, SigmaXM = 0, xModeM = 0;
    QString variation, skewText, kurtText, medianText, modeText;
    int PocNesmTesn = 0;
    RawDataFacts facts;
};

RawState& R()
{
    static RawState s;
    return s;
}

std::span<const double> Span(const tPoleP& a) { return {a.data(), std::size_t(MaxTridy)}; }

void Error(const QString& text, int type = Dialogs::mtError, int title = 3)
{
    DefMessageDlg(TextCis(title), text, type, Dialogs::mbOK, 1);
}

double Num(const QString& text, double def = 0) { return ReadPlainNumber(text).value_or(def); }

// The typed class count, or the last accepted one when the entry is outside the tables.
int ClassEntry()
{
    const auto n = ReadPlainInteger(Form28->EdPocetIntervalu->Text());
    return n && *n >= 1 && *n <= MaxTridy ? int(*n) : Project().nx2;
}

QString FileStem()
{
    const QString name = Form28->EdNazev->Text();
    const int dot = name.indexOf(u'.');
    return dot >= 0 ? name.left(dot) : name;
}

QString DataLoaded() { return Form28->StringGrid3->Cells(1, 0).trimmed(); }

bool HaveData() { return !DataLoaded().isEmpty() && !Form28->EdNazev->Text().isEmpty(); }

// The raw data's kurtosis of the last file read.
RawDataFacts& Facts() { return R().facts; }

void SetFirstLastCells(int n)
{
    ProjectData& P = Project();
    Form28->StringGrid1->SetCells(1, 0, StrNaCarku(P.MinX2 + (P.MaxX2 - P.MinX2) / 2 / n));
    Form28->StringGrid1->SetCells(1, 1, StrNaCarku(P.MaxX2 - (P.MaxX2 - P.MinX2) / 2 / n));
}

// The stored source definition of the row the window works for.
tParRoz& TargetDefinition()
{
    ProjectData& P = Project();
    if (P.OpenGrupa)
        return P.PoleParRozGP[std::clamp(P.AktRowG, 1, 11)][std::clamp(P.AktRowGP, 1, 11)];
    if (P.BolVyb_FS)
        return P.PoleParRozFS;
    return P.PoleParRoz[std::clamp(P.AktRowP, 1, 11)];
}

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

void XMinXMax(int n)
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (F->ChB_TypHist->Checked()) {
        P.TypHist = false;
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

void VykresliPara28()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    const int n = ClassEntry();
    P.dx2 = (P.MaxX2 - P.MinX2) / P.nx2;
    for (TControl* c : {static_cast<TControl*>(F->CBMarks), static_cast<TControl*>(F->CBValInd),
                        static_cast<TControl*>(F->SpinEdAngle),
                        static_cast<TControl*>(F->CheckBox1)})
        c->Show();
    QStringList title;
    const int item = F->CBTypPara->ItemIndex();
    if (R().BolHistogram) {
        title << TextCis(332) + F->CBTypPara->Text();
        P.NadpisGraf2 = TextCis(334) + FileStem() + u" ( "_s + srcwin::NowText() + u" )"_s;
        title << P.NadpisGraf2;
    } else {
        const QString name = F->CBTypPara->Text();
        const int t = item >= 0 ? item : 0;
        const QString caption = P.NadpisPar[t];
        title << (caption.isEmpty() ? TextCis(333) + name
                                    : TextCis(333) + name + u" ( "_s + caption + u","_s);
        title << TextCis(334) + FileStem();
        P.NadpisGraf5 = TextCis(333) + name + u" ( "_s + caption;
        // A fit whose median lies on the other side of the middle of the range than the
        // data's own median is shown mirrored.
        const double first = P.MinX2 + P.dx2 / 2, last = P.MaxX2 - P.dx2 / 2;
        const double med = Num(VypMedian(true, Span(P.PoleA2), first, last, P.nx2));
        const double mid = P.MinX2 + (P.MaxX2 - P.MinX2) * 0.5;
        const double rawMed = Num(P.MedPD, mid);
        if (rawdata::ShouldMirror(med, rawMed, mid))
            for (int i = 1, j = P.nx2; i < j; ++i, --j)
                std::swap(P.PoleA2[i], P.PoleA2[j]);
    }
    F->Chart1L->Title = title;
    F->Chart1L->BottomAxis.LabelsSeparation = 30;
    F->Chart1L->BottomAxis.Title.Caption =
        srcwin::IndexMode() ? u"Index   f(z)"_s : TextCis(415);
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
    const double x1 = Num(F->StringGrid1->Cells(1, 0));
    const double xn = Num(F->StringGrid1->Cells(1, 1));
    F->StringGrid1->SetCells(1, 2, VypMedian(true, Span(P.PoleA2), x1, xn, P.nx2));
    F->StringGrid1->SetCells(1, 3, VypMode(Span(P.PoleA2), x1, xn, P.nx2));
    P.SumaCetn = P.sumaX2;
    Charakteristiky(QString(), P.PoleA2, P.nx2, x1, xn);
    const PrvotniDataState& V = PrvotniDataVars();
    F->StringGrid6->SetCells(1, 0, StrNaCarku(double(V.Mi)));
    F->StringGrid6->SetCells(1, 1, StrNaCarku(double(V.Sigma)));
    F->StringGrid6->SetCells(1, 2, StrNaCarku(V.Sikmost));
}

void WriteRawDataConfigKeys()
{
    TIniFile* ini = Config();
    TForm28* F = Form28;
    if (!ini)
        return;
    ini->WriteInteger(ConfigSection::Position, u"PrvotniData-Form28.left"_s, F->Left());
    ini->WriteInteger(ConfigSection::Position, u"PrvotniData-Form28.top"_s, F->Top());
    ini->WriteInteger(ConfigSection::Position, u"PrvotniData-Form28.width"_s, F->Width());
    ini->WriteInteger(ConfigSection::Position, u"PrvotniData-Form28.height"_s, F->Height());
    ini->WriteString(ConfigSection::Position, u"PrvotniData-Form28.Eps"_s, F->EdEps->Text());
    ini->WriteString(ConfigSection::Position, u"PrvotniData-Form28.PocetIntervalu"_s, F->EdPocetIntervalu->Text());
    ini->WriteInteger(ConfigSection::Setting, u"PrvotniData-Form28.CBMarks.ItemIndex"_s, F->CBMarks->ItemIndex());
    ini->WriteInteger(ConfigSection::Setting, u"PrvotniData-Form28.SpinEdAngle.Value"_s, F->SpinEdAngle->Value());
}

void ReadRawDataConfigKeys()
{
    TForm28* F = Form28;
    TIniFile* ini = Config();
    auto i = [&](const QString& s, const QString& k, int d) { return ini ? ini->ReadInteger(s, k, d) : d; };
    auto t = [&](const QString& k, const QString& d) { return ini ? ini->ReadString(ConfigSection::Position, k, d) : d; };
    F->SetBounds(i(ConfigSection::Position, u"PrvotniData-Form28.left"_s, 0), i(ConfigSection::Position, u"PrvotniData-Form28.top"_s, 0),
                 i(ConfigSection::Position, u"PrvotniData-Form28.width"_s, 1000),
                 i(ConfigSection::Position, u"PrvotniData-Form28.height"_s, 590));
    F->EdEps->SetText(t(u"PrvotniData-Form28.Eps"_s, u"1E-7"_s));
    F->EdPocetIntervalu->SetText(t(u"PrvotniData-Form28.PocetIntervalu"_s, u"128"_s));
    F->CBMarks->SetItemIndex(i(ConfigSection::Setting, u"PrvotniData-Form28.CBMarks.ItemIndex"_s, 2));
    F->SpinEdAngle->SetMaxValue(360);
    F->SpinEdAngle->SetIncrement(15);
    F->SpinEdAngle->SetValue(i(ConfigSection::Setting, u"PrvotniData-Form28.SpinEdAngle.Value"_s, 90));
}

void FormClose28()
{
    ProjectData& P = Project();
    UlozJournal(u"Prvotní data    : Ukončení okna"_s);
    WriteRawDataConfigKeys();
    P.EpsPruPD = Form28->EdEps->Text();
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
    const bool changed = Project().BylaZmenaPD;
    edit->SetText(text);
    Project().BylaZmenaPD = changed;
}

}  // namespace

IHistogramSeries* Form28Series() { return R().series.get(); }
IHistogramSeries* Form28SmallSeries() { return R().small.get(); }
const RawDataFacts& RawFacts() { return R().facts; }

void NastavPrvData()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (!F)
        return;
    F->MemoDat->Clear();
    F->Memo1->Clear();
    if (R().series)
        R().series->Clear();
    if (R().small)
        R().small->Clear();
    for (TEdit* e : {F->EdNazev, F->EdMin, F->EdMax})
        e->SetText(QString());
    F->CBTypPara->Clear();
    for (TStringGrid* g : {F->StringGrid1, F->StringGrid3, F->StringGrid4, F->StringGrid6})
        for (int r = 0; r < g->RowCount(); ++r)
            g->SetCells(1, r, QString());
    F->BTabChar->SetEnabled(false);
    F->UlozGraf->SetEnabled(false);
    F->Vlozit->SetEnabled(false);
    F->Chart1L->Hide();
    F->StringGrid1->Hide();
    F->StringGrid2->Hide();
    F->StringGrid6->Hide();
    F->SetLeft(0);
    F->SetTop(0);
    P.BylaZmenaPD = false;
    P.EpsPruPD = F->EdEps->Text();
    Facts() = {};
}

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
    P.BylaZmenaPD = true;
    F->ProgressBar1->SetPosition(0);
}

void OpenDataClick()
{
    ProjectData& P = Project();
    PrvotniDataState& V = PrvotniDataVars();
    TForm28* F = Form28;
    NastavPrvData();
    if (R().VyhOpen) {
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
        P.FileName1 = QDir::fromNativeSeparators(P.PrvotDataPathName) + u"/"_s +
                      QDir::fromNativeSeparators(TargetDefinition()[7]);
    }
    R().VyhOpen = true;

    // Read into a scratch buffer: a refused file leaves nothing of itself behind.
    static std::unique_ptr<tPoleDat> scratch = std::make_unique<tPoleDat>();
    const rawdata::ReadResult res = rawdata::ReadValues(P.FileName1, *scratch);
    switch (res.status) {
    case rawdata::ReadStatus::CannotOpen:
        Error(TextCis(337).replace(u"%s"_s, P.FileName1));
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::TooMany:
        Error(TextCis(338) + u"500000"_s + u" !"_s);
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::BadLine:
        Error(TextCis(330) + u"\r\n\r\n\t"_s + u"Line "_s + QString::number(res.badLine) +
              u" : "_s + res.badText);
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::TooFew:
        Error(TextCis(391) + u" !"_s);
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::NoSpread:
        Error(TextCis(505) + u" Sigma > 0 !"_s);
        RestoreStartFolder();
        return;
    case rawdata::ReadStatus::Ok:
        break;
    }
    F->EdNazev->SetText(QFileInfo(P.FileName1).fileName());
    F->MemoDat->Hide();
    const int nx = res.count;
    std::copy(scratch->data(), scratch->data() + nx, V.PoleSetr.data());
    V.nx = nx;
    const rawdata::Stats st = rawdata::ComputeStats(V.PoleSetr, nx);
    V.Mi = st.mean;
    V.MiXP = st.mean;
    V.Sigma2 = st.variance;
    V.Sigma = st.sigma;
    Facts().loaded = true;
    Facts().kurtosis = double(st.kurtosis);
    F->StringGrid3->SetCells(1, 0, u"     "_s + QString::number(nx));
    F->StringGrid3->SetCells(1, 1, StrNaCarku3(double(st.mean)));
    F->StringGrid3->SetCells(1, 2, StrNaCarku3(double(st.sigma)));
    rawdata::SortValues(V.PoleSetr, nx);
    F->EdMin->SetText(StrNaCarku3(V.PoleSetr[1]));
    F->EdMax->SetText(StrNaCarku3(V.PoleSetr[nx]));
    QStringList listing;
    listing.reserve(nx);
    for (int j = 1; j <= nx; ++j)
        listing << rawdata::ListingLine(V.PoleSetr[j], j);
    F->MemoDat->Lines()->SetStringList(listing);
    F->StringGrid3->SetCells(1, 3, StrNaCarku(double(st.skewness)));
    F->MemoDat->Show();
    P.MinX2 = V.PoleSetr[1];
    P.MaxX2 = V.PoleSetr[nx];
    F->EdEps->SetEnabled(true);
    if (JournalOn()) {
        UlozJournal(u"Prvotní data    : Datový soubor : "_s + P.FileName1);
        Oddelovac();
    }
    P.SMinX = F->EdMin->Text();
    P.SMaxX = F->EdMax->Text();
    if (P.sN.isEmpty())
        P.sN = F->EdPocetIntervalu->Text();
    Button2Click();
    RestoreStartFolder();
    F->ProgressBar1->SetPosition(0);
    F->EdPocetIntervalu->SetEnabled(true);
    F->BChar->SetEnabled(true);
    F->UlozGraf->SetEnabled(true);
    F->SpeedButton1->SetEnabled(true);
    SetFirstLastCells(ClassEntry());
}

void NaplnPoleA2()
{
    ProjectData& P = Project();
    PrvotniDataState& V = PrvotniDataVars();
    TForm28* F = Form28;
    const int n = ClassEntry();
    const double min = Num(F->EdMin->Text(), P.MinX2);
    const double max = Num(F->EdMax->Text(), P.MaxX2);
    V.dx = rawdata::Bin(V.PoleSetr, V.nx, n, min, max, P.PoleA2);
    P.sumaX2 = V.nx;
    P.SumaCetn = P.sumaX2;
    P.dx2 = V.dx;
    if (n >= 1 && n <= MaxTridy)
        P.nx2 = n;
    // Exact texts: the next binning reads the same bounds back.
    const bool changed = P.BylaZmenaPD;
    F->EdMin->SetText(StrNaCarku3(min));
    F->EdMax->SetText(StrNaCarku3(max));
    P.BylaZmenaPD = changed;
    P.MinX2 = min;
    P.MaxX2 = max;
}

void Button2Click()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    UlozJournal(u"Prvotní data    : Histogram"_s);
    if (!HaveData()) {
        F->CBTypPara->Clear();
        F->StringGrid4->SetCells(1, 0, QString());
        return;
    }
    F->CheckBox1->SetChecked(false);
    F->CBTypPara->Clear();
    F->CBTypPara->SetEnabled(false);
    F->BTabChar->SetEnabled(false);
    F->StringGrid4->SetCells(1, 0, QString());
    R().BolHistogram = true;
    NaplnPoleA2();
    F->StringGrid2->Hide();
    F->GroupBox4->SetCaption(QString());
    VykresliPara28();
    F->Vlozit->SetEnabled(true);
    if (P.BolTab)
        VypCharakteristik(7);
    P.PoleA2PD = P.PoleA2;
    P.BylaZmenaPD = false;
    VykresliChartMin();
    P.MinPD = Num(F->StringGrid1->Cells(1, 0));
    P.MaxPD = Num(F->StringGrid1->Cells(1, 1));
    P.MedPD = F->StringGrid1->Cells(1, 2).trimmed();
    P.ModePD = F->StringGrid1->Cells(1, 3).trimmed();
}

void VypCharakteristik(int kind)
{
    ProjectData& P = Project();
    RawState& S = R();
    TForm28* F = Form28;
    const int n = ClassEntry();
    const double x1 = Num(F->StringGrid1->Cells(1, 0));
    const double xn = Num(F->StringGrid1->Cells(1, 1));
    const auto A = Span(P.PoleA2);
    S.MiX = PrumerX(A, x1, xn, n);
    S.MiY = PrumerY(A, n);
    S.SigmaX2 = RozptylX(A, x1, xn, S.MiX, n);
    S.SigmaX = std::sqrt(std::max(S.SigmaX2, 0.0));
    S.SigmaY2 = RozptylY(A, S.MiY, n);
    S.SigmaY = std::sqrt(std::max(S.SigmaY2, 0.0));
    S.variation = StrNaCarku(KoefVariX(S.MiX, S.SigmaX));
    const QString variationY = KoefVariY(S.SigmaY2, S.MiY);
    QString korel, regX, regY;
    if (kind > 1) {
        S.SigmaXY = PrumerXY(A, x1, xn, S.MiX, S.MiY, n);
        korel = KoefKorel(S.SigmaX, S.SigmaY, S.SigmaXY);
        regX = KoefRegreseX(S.SigmaX, S.SigmaX2, S.SigmaXY);
        regY = KoefRegreseY(S.SigmaY, S.SigmaY2, S.SigmaXY);
        S.skewText = StrNaCarku(Skewness(A, x1, xn, S.MiX, P.SumaCetn, n));
        S.kurtText = StrNaCarku(Kurtosis(A, x1, xn, S.MiX, P.SumaCetn, n));
        S.medianText = VypMedian(true, A, x1, xn, n);
        S.modeText = VypMode(A, x1, xn, n);
        S.xMedian = Num(S.medianText);
        S.xMode = Num(S.modeText);
    }
    if (kind < 4 && JournalOn()) {
        UlozJournal(u"Prvotní data    : Charakteristiky "_s);
        Oddelovac();
        if (kind == 3) {
            const int item = F->CBTypPara->ItemIndex();
            srcwin::JournalRaw(u"\tTyp par.funkce    : "_s + F->CBTypPara->Text());
            if (item >= 0 && !P.NadpisPar[std::clamp(item, 0, 23)].isEmpty())
                srcwin::JournalRaw(u"\tParametry vstupu  : F ( x | "_s +
                                   P.NadpisPar[std::clamp(item, 0, 23)]);
        } else if (kind == 2) {
            srcwin::JournalRaw(u"\tTyp  : Histogram prvotních dat"_s);
        }
        Oddelovac();
        srcwin::JournalRaw(u"\t   Z á k l a d n í"_s);
        srcwin::JournalRaw(u"\tMi x       : "_s + StrNaCarku1(S.MiX) + u"     Sigma x^2  : "_s +
                           StrNaCarku1(S.SigmaX2) + u"     Sigma x    : "_s + StrNaCarku1(S.SigmaX));
        srcwin::JournalRaw(u"\tMi y       : "_s + StrNaCarku1(S.MiY) + u"     Sigma y^2  : "_s +
                           StrNaCarku1(S.SigmaY2) + u"     Sigma y    : "_s + StrNaCarku1(S.SigmaY));
        srcwin::JournalRaw(u"\tSigma xy   : "_s + StrNaCarku1(S.SigmaXY));
        srcwin::JournalRaw(u"\t   K o e f i c i e n t y\t"_s);
        srcwin::JournalRaw(u"\tVariace x  : "_s + S.variation + u"     Variace y  : "_s + variationY);
        srcwin::JournalRaw(u"\tRegrese x  : "_s + regX + u"     Regrese y  : "_s + regY);
        srcwin::JournalRaw(u"\tKorelace   : "_s + korel + u"     Šikmost   : "_s + S.skewText +
                           u"     Špičatost : "_s + S.kurtText);
        srcwin::JournalRaw(u"\t   M e d i a n "_s + S.medianText);
        srcwin::JournalRaw(u"\t   M o d e     "_s + S.modeText);
        Oddelovac();
    }
    auto fill = [&](tRadekTabulky& row) {
        row[3] = StrNaCarku(S.xMedian);
        row[4] = StrNaCarku(S.xMode);
        row[5] = StrNaCarku(S.MiX);
        row[6] = StrNaCarku(S.SigmaX);
        row[7] = StrNaCarku(S.SigmaX2);
        row[8] = S.variation;
        row[9] = S.skewText;
        row[10] = S.kurtText;
    };
    if (kind == 6 && P.BolTab && P.IndexTab >= 1 && P.IndexTab <= 23)
        fill(P.Tabulka[P.IndexTab]);
    if (kind == 7 && P.BolTab) {
        tRadekTabulky& row = P.TabulkaPrvDat[1];
        row[1] = u"Prvotní data"_s;
        row[2] = StrNaCarku(1);
        fill(row);
        row[11] = u" ----- "_s;
    }
}

namespace {

// Building from the raw-data window always runs the engine in its fitting mode.
struct FittingScope {
    bool old = Project().BolPrvData;
    FittingScope() { Project().BolPrvData = true; }
    ~FittingScope() { Project().BolPrvData = old; }
};

// Builds TypStr14; true when the engine reported a fault (the command ends).
bool Build()
{
    FittingScope scope;
    RunParametricGeneration();
    return LastGenerationMathError();
}

QString CutCaption(const QString& s)
{
    const int i = s.indexOf(u')');
    return i >= 0 ? s.left(i) : s;
}

void JournalChoice()
{
    TForm28* F = Form28;
    ProjectData& P = Project();
    UlozJournal(u"Prvotní data    :  Výběr"_s);
    Oddelovac();
    srcwin::JournalRaw(u"\tDatový soubor     "_s + F->EdNazev->Text());
    srcwin::JournalRaw(u"\tTyp               "_s + P.NadpisGraf2);
    srcwin::JournalRaw(u"\t"_s + F->Label4->Caption() + u"\t  "_s + F->EdPocetIntervalu->Text());
    srcwin::JournalRaw(u"\tEps\t  "_s + F->EdEps->Text());
    srcwin::JournalRaw(u"\tMin\t\t "_s + F->EdMin->Text());
    srcwin::JournalRaw(u"\tMax\t\t "_s + F->EdMax->Text());
    srcwin::JournalRaw(u"\tMedian\t\t "_s + F->StringGrid1->Cells(1, 2));
    srcwin::JournalRaw(u"\tMode\t\t "_s + F->StringGrid1->Cells(1, 3));
    Oddelovac();
}

}  // namespace

bool Sort1()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    double sum = 0;
    for (int t = 0; t <= 23; ++t)
        sum += P.TypTesn[t];
    for (int s = 0; s <= 22; ++s) {
        int best = s;
        for (int k = s + 1; k <= 23; ++k)
            if (P.TypTesn[k] > P.TypTesn[best])
                best = k;
        if (best != s) {
            std::swap(P.TypTesn[s], P.TypTesn[best]);
            std::swap(P.NadpisPar[s], P.NadpisPar[best]);
            std::swap(P.PoleIndex[s], P.PoleIndex[best]);
        }
    }
    if (sum == 0) {
        DefMessageDlg(TextCis(2), TextCis(335), Dialogs::mtInformation, Dialogs::mbOK, 1);
        NastavPoZmene();
        Button2Click();
        return true;
    }
    QStringList items;
    for (int i = 0; i <= 23; ++i)
        items << P.TypStr[P.PoleIndex[i]];
    F->CBTypPara->Items()->SetStringList(items);
    F->CBTypPara->SetItemIndex(0);
    F->StringGrid4->SetCells(1, 0, StrNaCarku(P.TypTesn[0]));
    if (P.TypTesn[0] <= 0) {
        F->Chart1L->Hide();
    } else {
        P.TypStr14 = P.PoleIndex[0];
        if (Build())
            return true;
        if (P.VarExit) {
            R().BolHistogram = false;
            F->GroupBox4->SetCaption(u"  "_s + TextCis(336) + P.NadpisPar[0] + u"  "_s);
            VykresliPara28();
        }
    }
    return false;
}

void BuParamClick()
{
    ProjectData& P = Project();
    RawState& S = R();
    TForm28* F = Form28;
    if (!HaveData()) {
        F->CBTypPara->Clear();
        F->StringGrid4->SetCells(1, 0, QString());
        return;
    }
    P.BolTesnost = true;
    for (TControl* c : {static_cast<TControl*>(F->CBMarks), static_cast<TControl*>(F->SpinEdAngle),
                        static_cast<TControl*>(F->CheckBox1)})
        c->Hide();
    F->CheckBox1->SetChecked(false);
    for (int t = 0; t <= 23; ++t)
        P.TypStr[t] = paramdist::FitName(t);
    Button2Click();
    S.BolHistogram = false;
    // The raw-data row of the fit table always describes the data fitted.
    P.BolTab = true;
    VypCharakteristik(7);
    P.BolTab = false;
    const double rawSigmaY2 = S.SigmaY2;
    S.PrumerMY = S.MiY;
    S.xModeM = S.xMode;
    S.SigmaXM = S.SigmaX;
    const int n = ClassEntry();
    F->StringGrid2->Hide();
    F->Chart1L->Hide();
    F->StringGrid1->SetCells(1, 2, QString());
    F->StringGrid1->SetCells(1, 3, QString());
    F->ProgressBar1->SetMin(1);
    F->ProgressBar1->SetMax(23);
    for (int t = 0; t <= 23; ++t)
        P.PoleIndex[t] = t;
    for (int r = 1; r <= 23; ++r)
        for (int c = 1; c <= 19; ++c)
            P.Tabulka[r][c] = QString();
    P.IndexTab = 0;
    for (int t = 0; t <= 23; ++t)
        P.TypTesn[t] = 0;
    P.NadpisPar = {};
    auto closeness = [&]() {
        return VypocetCharTesnosti(n, Span(P.PoleA2), Span(P.PoleA2PD), S.PrumerMY, rawSigmaY2, 0);
    };
    auto abort = [&](int t) {
        P.TypStr[t] = QString();
        P.BolTesnost = false;
        F->Chart1L->Hide();
    };
    for (int t = 0; t <= 23; ++t) {
        if (t == paramdist::tUniform || t == paramdist::tTriangular)
            continue;
        F->ProgressBar1->SetPosition(t);
        P.VarExit = true;
        P.TypStr14 = t;
        if (t == paramdist::tWeibull) {
            // The shape that fits best, tried from 1.5 to 8.03 in steps of 0.01.
            double best = 0;
            P.KWeibPrub = 1.5;
            int steps = 0;
            for (P.KWeib = 1.5; P.KWeib < 8.04; P.KWeib = 1.5 + 0.01 * ++steps) {
                if (Build())
                    return abort(t);
                double c = 0;
                if (P.VarExit) {
                    ShowCandidate();
                    c = rawSigmaY2 == 0 ? 0 : closeness();
                }
                if (c > best) {
                    best = c;
                    P.KWeibPrub = P.KWeib;
                }
            }
            if (!(best > 0)) {
                P.TypTesn[t] = 0;
                continue;
            }
            P.KWeib = P.KWeibPrub;
            P.VarExit = true;
        }
        if (Build())
            return abort(t);
        if (!P.VarExit) {
            P.TypTesn[t] = 0;
            continue;
        }
        ShowCandidate();
        const double c = closeness();
        if (c > 0.0001 && c <= 1) {
            P.TypTesn[t] = c;
            ++P.IndexTab;
            P.BolTesnost = false;
            if (Build())
                return abort(t);
            ShowCandidate();
            P.BolTesnost = true;
            P.BolTab = true;
            P.SumaCetn = P.sumax;
            VypCharakteristik(6);
            P.BolTab = false;
            P.NadpisPar[t] = CutCaption(P.NadpisGraf5);
            P.Tabulka[P.IndexTab][1] = P.TypStr[t];
            P.Tabulka[P.IndexTab][2] = StrNaCarku(c);
            P.Tabulka[P.IndexTab][11] = P.NadpisPar[t];
        } else {
            P.TypTesn[t] = 0;
        }
    }
    P.BolTesnost = false;
    if (Sort1())
        return;
    F->CBTypPara->SetEnabled(true);
    F->BTabChar->SetEnabled(true);
    P.BylaZmenaPD = false;
    F->ProgressBar1->SetMin(0);
    F->ProgressBar1->SetMax(500000);
    F->ProgressBar1->SetPosition(0);
    F->Button2->SetEnabled(true);
    int plausible = 0;
    for (int r = 1; r <= P.IndexTab; ++r)
        if (Num(P.Tabulka[r][3]) != 0)
            ++plausible;
    S.PocNesmTesn = plausible;
    if (plausible > 0) {
        QStringList items = F->CBTypPara->Items()->ToStringList();
        items = items.mid(0, plausible);
        F->CBTypPara->Items()->SetStringList(items);
    }
    F->CBTypPara->SetDropDownCount(plausible);
    F->CBTypPara->SetItemIndex(0);
    BTabCharClick();
}

void CBTypParaChange()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (!HaveData()) {
        F->CBTypPara->Clear();
        F->StringGrid4->SetCells(1, 0, QString());
        return;
    }
    const int item = std::clamp(F->CBTypPara->ItemIndex(), 0, 23);
    const double c = P.TypTesn[item];
    F->StringGrid4->SetCells(1, 0, FloatToStrF(c, ffFixed, 15, 5));
    P.TypStr14 = P.PoleIndex[item];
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
    if (Build() || !P.VarExit)
        return;
    R().BolHistogram = false;
    F->GroupBox4->SetCaption(TextCis(342) + P.NadpisPar[item]);
    VykresliPara28();
    if (JournalOn()) {
        JournalChoice();
        VypCharakteristik(R().BolHistogram ? 2 : 3);
    }
    F->Vlozit->SetEnabled(true);
    P.BylaZmenaPD = false;
}

void BTabCharClick()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    TForm33* T = Form33;
    if (!T)
        return;
    F->SetEnabled(false);
    T->CBVyber->Hide();
    T->CBVyber->SetItemIndex(0);
    T->Show();
    for (int r = 1; r <= 23; ++r)
        for (int c = 1; c <= 19; ++c)
            T->SGChar->SetCells(c, r, u" "_s);
    for (int r = 1; r <= P.IndexTab; ++r)
        for (int c = 1; c <= 19; ++c)
            T->SGChar->SetCells(c, r, P.Tabulka[r][c]);
    for (int c = 1; c <= 19; ++c)
        T->SGCharPD->SetCells(c, 1, P.TabulkaPrvDat[1][c]);
    for (int c = 1; c <= 3; ++c)
        T->SGCharPDZ->SetCells(c, 1, F->StringGrid3->Cells(1, c));
    T->CBTypVyberu->SetItemIndex(1);
    CBTypVyberuChange();
    if (JournalOn()) {
        UlozJournal(u"TabChar         : RawData - tabulka těsností "_s);
        srcwin::JournalRaw(u"     Mi x    = "_s + F->StringGrid3->Cells(1, 1));
        srcwin::JournalRaw(u"     Sigma x = "_s + F->StringGrid3->Cells(1, 2));
        srcwin::JournalRaw(u"     "_s + TextCis(317) + u" = "_s + F->StringGrid3->Cells(1, 3));
        int d = 0;
        for (int r = 1; r <= P.IndexTab; ++r)
            for (int c = 2; c <= 18; ++c)
                d = std::max(d, int(P.Tabulka[r][c].size()));
        auto pad = [](const QString& s, int w) { return s.size() >= w ? s : QString(w - s.size(), u' ') + s; };
        QString header = pad(u"i"_s, 2) + pad(T->SGCharPD->Cells(1, 0).remove(u' '), 20);
        for (int c = 2; c <= 18; ++c)
            header += pad(T->SGCharPD->Cells(c, 0).remove(u' '), d + 1);
        header += u"    "_s + T->SGCharPD->Cells(11, 0).remove(u' ');
        const QString dashes(header.size() + 5, u'-');
        srcwin::JournalRaw(dashes);
        srcwin::JournalRaw(header);
        srcwin::JournalRaw(dashes);
        for (int r = 1; r <= P.IndexTab; ++r) {
            QString line = pad(QString::number(r), 2) + u"  "_s + pad(P.Tabulka[r][1], 20);
            for (int c = 2; c <= 18; ++c)
                line += pad(P.Tabulka[r][c], d + 1);
            line += u"    "_s + P.Tabulka[r][19];
            srcwin::JournalRaw(line);
        }
        srcwin::JournalRaw(dashes);
    }
    // The first fit whose median is 0 or whose deviation is far from the data's.
    const double sigma = Num(F->StringGrid3->Cells(1, 2));
    R().PocNesmTesn = 0;
    for (int r = 1; r <= P.IndexTab; ++r) {
        const double med = Num(P.Tabulka[r][3]);
        const double sd = Num(P.Tabulka[r][6]);
        if (med == 0 || sd < 0.75 * sigma || sd > 1.25 * sigma) {
            R().PocNesmTesn = r;
            break;
        }
    }
    SetImplausibleRow(R().PocNesmTesn);
    if (R().PocNesmTesn > 0 && !T->SGChar->Cells(2, R().PocNesmTesn).trimmed().isEmpty()) {
        T->ChBVymazRadkuTab->SetChecked(false);
        T->ChBVymazRadkuTab->Show();
    }
}

void BCharClick28()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    P.SumaCetn = P.sumaX2;
    const int item = F->CBTypPara->ItemIndex();
    const bool rawHistogram = item < 0 || P.TypTesn[std::clamp(item, 0, 23)] <= 0;
    const QString heading =
        rawHistogram ? TextCis(331) : TextCis(344) + F->CBTypPara->Text();
    const double x1 = Num(F->StringGrid1->Cells(1, 0));
    const double xn = Num(F->StringGrid1->Cells(1, 1));
    DefMessageDlg(TextCis(310), Charakteristiky(heading, P.PoleA2, P.nx2, x1, xn),
                  Dialogs::mtInformation, Dialogs::mbOK, 1);
}

void VlozitClick28()
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    P.NadpisGraf2 = TextCis(334) + FileStem() + u" ( "_s + srcwin::NowText() + u" )"_s;
    const bool fitted = !R().BolHistogram;
    if (JournalOn()) {
        VypCharakteristik(fitted ? 3 : 2);
        UlozJournal(u"Prvotní data    :  Uložit histogram mezi parametry modelů"_s);
        Oddelovac();
        srcwin::JournalRaw(u"\tDatový soubor     "_s + F->EdNazev->Text());
        srcwin::JournalRaw((fitted ? u"\tTyp               "_s : u"\tTyp            "_s) +
                           P.NadpisGraf2);
        srcwin::JournalRaw(u"\t"_s + F->Label4->Caption() + u"\t  "_s + F->EdPocetIntervalu->Text());
        srcwin::JournalRaw(u"\tEps\t  "_s + F->EdEps->Text());
        srcwin::JournalRaw(u"\tMin\t\t "_s + F->EdMin->Text());
        srcwin::JournalRaw(u"\tMax\t\t "_s + F->EdMax->Text());
        srcwin::JournalRaw(u"\tMedian\t\t "_s + F->StringGrid1->Cells(1, 2));
        srcwin::JournalRaw(u"\tMode\t\t "_s + F->StringGrid1->Cells(1, 3));
        Oddelovac();
    }
    const int n = P.nx2;
    const bool points = F->ChB_TypHist->Checked();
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
    auto fillRow = [&](TStringGrid* grid, int row, const tPolePP& para) {
        parts::SetCell(grid, 3, row, TextCis(123));
        parts::SetCell(grid, 2, row, TextCis(115));
        parts::SetCell(grid, 4, row, StrNaCarku(para[2]));
        parts::SetCell(grid, 5, row, StrNaCarku(para[3]));
        parts::SetCell(grid, 6, row, QString::number(n));
        parts::SetCell(grid, 7, row, u"Raw data"_s);
        parts::SetCell(grid, 8, row, P.NadpisGraf2);
    };
    auto copyRow = [&](TStringGrid* grid, int row, tRadekProm& texts) {
        for (int c = 1; c <= 8; ++c)
            texts[c] = parts::Cell(grid, c, row);
    };
    const MainWindowParts m = MainParts();
    if (P.OpenGrupa) {
        const int g = P.AktRowG, r = P.AktRowGP;
        TStringGrid* grid = SecondaryWindowGrids().StrGrGrupyProm;
        if (!grid && Form8)
            grid = Form8->StrGrGrupyProm;
        for (int i = 1; i <= n; ++i)
            P.PoleHistGrupy[r][i] = P.PoleA2[i];
        params(P.PoleParaGrupy[g][r], false);
        definition(P.PoleParRozGP[g][r]);
        fillRow(grid, r, P.PoleParaGrupy[g][r]);
        VymazVeFS();
        P.VyslHist = false;
        if (Form8)
            Form8->SetEnabled(true);
        copyRow(grid, r, P.PolePromGrupy[g][r]);
        P.PolePromGrupy[g][r][9] = QString();
        F->ChB_TypHist->Show();
        P.OpenGrupa = false;
        F->SetEnabled(true);
    } else if (P.BolVyb_FS) {
        const int r = P.AktRowFS;
        for (int i = 1; i <= n; ++i)
            P.PoleHistFS[r][i] = P.PoleA2[i];
        params(P.PoleParaFS[r], true);
        definition(P.PoleParRozFS);
        fillRow(m.StrGrFunSpoProm, r, P.PoleParaFS[r]);
        P.VyslHistFS = false;
        srcwin::EnableMain();
        copyRow(m.StrGrFunSpoProm, r, P.PolePromFS[r]);
        P.PolePromFS[r][9] = points ? u"1"_s : QString();
    } else {
        const int r = P.AktRowP;
        for (int i = 1; i <= n; ++i)
            P.PoleHist[r][i] = P.PoleA2[i];
        params(P.PolePara[r], true);
        definition(P.PoleParRoz[r]);
        fillRow(m.StrGrProm, r, P.PolePara[r]);
        VymazVeFS();
        P.VyslHist = false;
        srcwin::EnableMain();
        copyRow(m.StrGrProm, r, P.PoleProm[r]);
        P.PoleProm[r][9] = points ? u"1"_s : QString();
    }
    P.NeniChybaDat = true;
    F->Close();
}

void BNovyClick()
{
    TForm28* F = Form28;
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
void HideEntryPanel()
{
    Form28->Memo1->Hide();
    Form28->BSave->Hide();
    Form28->Bcancel->Hide();
}
}  // namespace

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
    const int bad = rawdata::WriteValues(a.fileName, lines);
    if (bad < 0) {
        Error(TextCis(88));
        RestoreStartFolder();
        return;
    }
    if (bad > 0) {
        Error(TextCis(397) + u"\r\n\r\n\t"_s + TextCis(398) + QString::number(bad) + u"\r\n\t"_s +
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
    if (!P.BylaZmenaPD)
        return;
    const QString text = F->EdPocetIntervalu->Text();
    const auto n = ReadPlainInteger(text);
    if (!n) {
        F->EdPocetIntervalu->SetFocus();
        Error(TextCis(339) + text);
        RestoreEntry(F->EdPocetIntervalu, P.sN);
        return;
    }
    if (*n == 0) {
        F->EdPocetIntervalu->SetFocus();
        Error(TextCis(340));
        return;
    }
    if (*n < 3 || *n > MaxTridy) {
        F->EdPocetIntervalu->SetFocus();
        Error(TextCis(319) + u"1024"_s + u" !"_s);
        RestoreEntry(F->EdPocetIntervalu, P.sN);
        return;
    }
    const double count = Num(F->StringGrid3->Cells(1, 0));
    const int advice = rawdata::SturgesClasses(count);
    if (*n < advice)
        DefMessageDlg(TextCis(4),
                      TextCis(341).replace(u"%s"_s, QString::number(qint64(count))) +
                          QString::number(advice) + u"   !"_s,
                      Dialogs::mtWarning, Dialogs::mbOK, 1);
    P.sN = text;
    SetFirstLastCells(int(*n));
    Button2Click();
}

namespace {

void RangeExit28(bool isMin)
{
    ProjectData& P = Project();
    TForm28* F = Form28;
    if (!P.BylaZmenaPD)
        return;
    TEdit* edit = isMin ? F->EdMin : F->EdMax;
    if (F->EdNazev->Text().isEmpty()) {
        edit->SetText(QString());
        return;
    }
    const QString remembered = isMin ? P.SMinX : P.SMaxX;
    const QString text = edit->Text();
    const auto v = ReadPlainNumber(text);
    auto refuse = [&](const QString& message) {
        edit->SetFocus();
        Error(message);
        RestoreEntry(edit, remembered);
    };
    if (!v)
        return refuse(TextCis(330) + (isMin ? u" MinX "_s : u" MaxX "_s) + text);
    if (isMin && *v >= P.MaxX2)
        return refuse(u"MinX >= MaxX !"_s);
    if (!isMin && *v <= P.MinX2)
        return refuse(u"MaxX <= MinX !"_s);
    const PrvotniDataState& V = PrvotniDataVars();
    // Values below Min would have no class.
    if (isMin && V.nx > 0 && *v > V.PoleSetr[1])
        return refuse(TextCis(505) + u" MinX <= "_s + StrNaCarku3(V.PoleSetr[1]) + u" !"_s);
    (isMin ? P.MinX2 : P.MaxX2) = *v;
    RestoreEntry(edit, StrNaCarku3(*v));
    (isMin ? P.SMinX : P.SMaxX) = edit->Text();
    const int n = ClassEntry();
    if (isMin) {
        SetFirstLastCells(n);
        NastavPoZmene();
    } else {
        F->StringGrid1->SetCells(1, 0, StrNaCarku(P.MinX2));
        F->StringGrid1->SetCells(1, 1, StrNaCarku(P.MaxX2));
    }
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
    auto restore = [&](const QString& message) {
        Error(message);
        RestoreEntry(F->EdEps, P.EpsPruPD);
    };
    if (!v)
        restore(TextCis(343) + text);
    else if (!(*v > 0))
        restore(TextCis(328));
    else if (*v < 1e-8 || *v > 1)
        restore(TextCis(329));
    P.EpsPara = Num(F->EdEps->Text(), 1e-7);
    P.EpsParaST = P.EpsPara;
    Button2Click();
}

void WireForm28()
{
    TForm28* F = Form28;
    if (!F)
        return;
    RawState& S = R();
    S = RawState();
    S.series = NewHistogramSeries(F, u"Series1"_s);
    if (S.series)
        S.series->SetParentChart(F->Chart1L);
    S.small = NewHistogramSeries(F, u"Serie10"_s);
    MainSeries().Serie10 = S.small.get();
    ReadRawDataConfigKeys();
    Project().EpsPruPD = F->EdEps->Text();
    F->Schranka->SetChecked(true);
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
    F->BitBtn2->OnClick = [](TObject*) {
        if (Project().OpenGrupa && Form8)
            Form8->SetEnabled(true);
        Project().BolPrvData = false;
        Form28->Close();
    };
    F->OnClose = [](TObject*, TCloseAction&) { FormClose28(); };
    const srcwin::ExportItems items{F->Schranka, F->Bitmapa, F->Metafile, F->JPGFile};
    for (TMenuItem* item : {F->Schranka, F->Bitmapa, F->Metafile, F->JPGFile})
        item->OnClick = [items, item](TObject*) { srcwin::ToggleExportItem(items, item); };
    auto changed = [](TObject*) { NastavPoZmene(); };
    for (TEdit* e : {F->EdMin, F->EdMax, F->EdPocetIntervalu, F->EdEps})
        e->OnChange = changed;
    F->EdMin->OnExit = [](TObject*) { EdMinExit28(); };
    F->EdMax->OnExit = [](TObject*) { EdMaxExit28(); };
    F->EdPocetIntervalu->OnExit = [](TObject*) { EdPocetIntervaluExit28(); };
    F->EdEps->OnExit = [](TObject*) { EdEpsExit28(); };
    auto number = [](TObject*, QChar& key) {
        if (key == u'e')
            key = u'E';
        else if (key == u',')
            key = u'.';
        else if (!(key.isDigit() || key == u'.' || key == u'-' || key == u'E' || key == u'\b' ||
                   key == u'\r'))
            key = QChar();
    };
    F->EdMin->OnKeyPress = number;
    F->EdMax->OnKeyPress = number;
    F->EdEps->OnKeyPress = [](TObject*, QChar& key) {
        if (key == u',')
            key = u'.';
        else if (!(key.isDigit() || key == u'.' || key == u'-' || key == u'E' || key == u'e' ||
                   key == u'\b' || key == u'\r'))
            key = QChar();
    };
    F->EdPocetIntervalu->OnKeyPress = [](TObject*, QChar& key) {
        if (!(key.isDigit() || key == u'\b' || key == u'\r'))
            key = QChar();
    };
    F->ChB_TypHist->OnClick = [](TObject*) { Button2Click(); };
    F->SpinEdAngle->OnChange = [](TObject*) { Form28->CheckBox1->SetChecked(false); };
    F->CBValInd->OnChange = [](TObject*) {
        srcwin::SetValueMode(Form28->CBValInd->ItemIndex() == 1);
        if (HaveData() && Form28->Chart1L->Visible())
            VykresliPara28();
    };
    F->StringGrid1->OnClick = [](TObject*) {
        DefMessageDlg(TextCis(1), TextCis(412), Dialogs::mtInformation, Dialogs::mbOK, 1);
    };
    F->StringGrid3->OnClick = [](TObject*) {
        DefMessageDlg(TextCis(1), TextCis(413), Dialogs::mtInformation, Dialogs::mbOK, 1);
    };
    F->StringGrid6->OnClick = [](TObject*) {
        if (Form28->BTabChar->Enabled())
            DefMessageDlg(TextCis(310), TextCis(430).replace(u"%s"_s, Form28->CBTypPara->Text()),
                          Dialogs::mtInformation, Dialogs::mbOK, 1);
        else
            DefMessageDlg(TextCis(310), TextCis(429), Dialogs::mtInformation, Dialogs::mbOK, 1);
    };
    srcwin::InstallClassTableColours(F->StringGrid2);
    F->Memo1->OnChange = [](TObject*) {
        Form28->StringGrid5->SetCells(1, 0, u" "_s + QString::number(Form28->Memo1->Lines()->Count()));
    };
}

void UnwireForm28()
{
    if (MainSeries().Serie10 == R().small.get())
        MainSeries().Serie10 = nullptr;
    R().series.reset();
    R().small.reset();
}
