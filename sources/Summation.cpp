#include "sources/Summation.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/ValueStream.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm19.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCommon.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = MaxVstupuSuma + 1;  // grid rows below the header

int maxIntS = 0;

tPolePP& paraTable(int k) { return srcwin::TargetTable(Project().PoleParaSumaFS, Project().PoleParaSuma)[k]; }

tRadekSuma& textTable(int k) { return srcwin::TargetTable(Project().PolePromSumaFS, Project().PolePromSuma)[k]; }

void gridToTexts()
{
    TStringGrid* g = SumaGrid();
    if (!g)
        return;
    for (int r = 1; r <= MaxVstupuSuma; ++r)
        for (int c = 1; c <= 8; ++c)
            textTable(r)[c] = parts::Cell(g, c, r);
}

void enableButtons()
{
    const bool any = Project().CelRowSP > 0;
    if (!Form19)
        return;
    Form19->VypocetSuma->SetEnabled(any);
    Form19->DelRow->SetEnabled(any);
    Form19->SaveSuma->SetEnabled(any);
}

// Whether the target's own histogram is pure discrete.
bool targetPureDiscrete()
{
    return srcwin::TargetTexts()[9] == u"1"_s;
}

QString tooManyClassesText()
{
    return srcwin::Czech()
               ? u"Součet čistě diskrétních histogramů by měl více než %1 tříd !"_s.arg(MaxTridySuma)
               : u"The summation of pure discrete histograms would have more than %1 classes!"_s.arg(
                     MaxTridySuma);
}

QString noObservationsText()
{
    return srcwin::Czech() ? u"Vážený počet pozorování vstupů není kladný !"_s
                           : u"The weighted number of observations of the inputs is not positive!"_s;
}

}  // namespace

SummationOutcome SumHistograms(const std::vector<HistogramInput>& inputs, int maxIntS,
                               bool pureDiscrete)
{
    SummationOutcome out;
    if (inputs.size() < 2)
        return out;
    struct Work {
        tPoleP h{};
        int n = 0;
        long double minA = 0, step = 0;
    };
    std::vector<Work> work(inputs.size());
    long double minV = 0, maxV = 0, sumaJevu = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const HistogramInput& in = inputs[i];
        Work& w = work[i];
        w.n = std::clamp(srcwin::RoundEven(in.para[1]), 1, MaxTridy);
        const long double N = srcwin::RoundEven(in.para[6]);
        for (int j = 1; j <= w.n; ++j)
            w.h[j] = double((long double)in.hist[j] * N * in.weight);
        const long double m = in.multiplier;
        long double lo = m * in.para[2], hi = m * in.para[3];
        if (m < 0) {
            std::swap(lo, hi);
            for (int a = 1, b = w.n; a < b; ++a, --b)
                std::swap(w.h[a], w.h[b]);
        }
        const long double half = in.para[5] / 2.0L;
        minV = i == 0 ? lo - half : std::min(minV, lo - half);
        maxV = i == 0 ? hi + half : std::max(maxV, hi + half);
        w.minA = lo;
        w.step = std::fabs(double(m)) * in.para[5];
        sumaJevu += N * in.weight;
    }
    const long double rozsahV = maxV - minV;
    long double dV = 0;
    int nV = 0;
    if (pureDiscrete) {
        dV = 1;
        const long double classes = std::nearbyint(double((rozsahV + dV) / dV));
        if (classes > MaxTridySuma) {
            out.tooManyClasses = true;
            return out;
        }
        nV = std::max(1, int(classes));
    } else {
        nV = std::clamp(maxIntS, 1, MaxTridy);
        dV = rozsahV / nV;
    }
    if (!(sumaJevu > 0)) {
        out.noObservations = true;
        return out;
    }
    minV += dV / 2;
    maxV -= dV / 2;
    tPoleP V{};
    for (const Work& w : work)
        for (int j = 1; j <= w.n; ++j) {
            const long double x = w.minA + (j - 1) * w.step;
            int c = dV > 0 ? srcwin::RoundEven((x - minV + dV) / dV) : 1;
            c = std::clamp(c, 1, nV);
            V[c] += w.h[j];
        }
    // The unrounded weighted count: rounding it would leave the sum off 1, or 0.
    for (int k = 1; k <= MaxTridy; ++k)
        out.result.hist[k] = double(V[k] / sumaJevu);
    out.result.para[1] = nV;
    out.result.para[2] = double(minV);
    out.result.para[3] = double(maxV);
    out.result.para[4] = double(rozsahV);
    out.result.para[5] = double(dV);
    out.result.para[6] = sumaJevu >= 1 ? std::nearbyint(double(sumaJevu)) : double(sumaJevu);
    out.ok = true;
    return out;
}

TStringGrid* SumaGrid()
{
    if (Form19)
        return Form19->StrGrSumaProm;
    return SecondaryWindowGrids().StrGrSumaProm;
}

int ZjistiMaxIntervalu()
{
    ProjectData& P = Project();
    TStringGrid* g = SumaGrid();
    int count = 0;
    for (int r = 1; r <= kRows; ++r)
        if (!parts::Cell(g, 2, r).isEmpty())
            ++count;
    P.CelRowSP = count;
    srcwin::TargetPara()[7] = count;
    maxIntS = 0;
    for (int i = 1; i <= std::min(count, MaxVstupuSuma); ++i)
        maxIntS = std::max(maxIntS, srcwin::RoundEven(paraTable(i)[1]));
    if (Form19)
        Form19->MaxIntS->SetCaption(QString::number(maxIntS));
    return maxIntS;
}

void VypocetSumaClick()
{
    ProjectData& P = Project();
    TStringGrid* g = SumaGrid();
    UlozJournal(u"Sumární histog. : RUN sumarizace"_s);
    ZjistiMaxIntervalu();
    if (P.AktRowSP > P.CelRowSP)
        return;
    const int n = std::min(P.CelRowSP, MaxVstupuSuma);
    if (n < 2) {
        srcwin::Message(2, TextCis(295), Dialogs::mtInformation);
        return;
    }
    for (int r = 1; r <= n; ++r)
        for (int c : {1, 8}) {
            const QString t = parts::Cell(g, c, r);
            if (!t.isEmpty() && !ReadPlainNumber(t)) {
                srcwin::Message(3, TextCis(180) + srcwin::GridRowText(g, r, 8), Dialogs::mtError);
                return;
            }
        }
    for (const auto& [col, text] : {std::pair{1, 227}, std::pair{8, 296}}) {
        bool empty = false;
        for (int r = 1; r <= n; ++r)
            empty = empty || parts::Cell(g, col, r).trimmed().isEmpty();
        if (!empty)
            continue;
        if (DefMessageDlg(TextCis(1), TextCis(text), Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) == 6)
            for (int r = 1; r <= n; ++r)
                if (parts::Cell(g, col, r).trimmed().isEmpty())
                    parts::SetCellInside(g, col, r, u"1.0"_s);
        return;
    }
    for (int r = 1; r <= n; ++r)
        if (parts::Cell(g, 1, r) == u"0"_s) {
            srcwin::Message(3, TextCis(226), Dialogs::mtError);
            parts::SetCellInside(g, 1, r, QString());
            return;
        }
    for (int r = 1; r <= n; ++r)
        if (ReadPlainNumber(parts::Cell(g, 8, r)).value_or(0) <= 0) {
            srcwin::Message(3, u"Je zadána  v á h a  (váhy) <= 0 !"_s, Dialogs::mtError);
            parts::SetCellInside(g, 8, r, QString());
            return;
        }
    gridToTexts();

    std::vector<HistogramInput> in(n);
    for (int r = 1; r <= n; ++r) {
        const auto w = ReadPlainNumber(parts::Cell(g, 8, r));
        if (!w) {
            srcwin::Message(3, TextCis(297), Dialogs::mtError);
            return;
        }
        const auto m = ReadPlainNumber(parts::Cell(g, 1, r));
        if (!m) {
            srcwin::Message(3, TextCis(298), Dialogs::mtError);
            return;
        }
        in[r - 1].weight = *w;
        in[r - 1].multiplier = *m;
        in[r - 1].para = paraTable(r);
        in[r - 1].hist = P.PoleHistSuma[r];
    }
    const SummationOutcome res = SumHistograms(in, maxIntS, targetPureDiscrete());
    if (res.tooManyClasses) {
        srcwin::Message(3, tooManyClassesText(), Dialogs::mtError);
        return;
    }
    if (!res.ok) {
        srcwin::Message(3, noObservationsText(), Dialogs::mtError);
        return;
    }
    const int nV = srcwin::RoundEven(res.result.para[1]);
    tPoleP& hist = P.BolVyb_FS ? P.PoleHistFS[P.AktRowFS] : P.PoleHist[P.AktRowP];
    tPolePP& para = srcwin::TargetPara();
    hist = res.result.hist;
    for (int i = 1; i <= 6; ++i)
        para[i] = res.result.para[i];
    QStringList names;
    for (int r = 1; r <= n; ++r)
        names << parts::Cell(g, 2, r);
    srcwin::StoreComputedRow(TextCis(118), para, nV, names.join(u", "_s));
    if (JournalOn()) {
        UlozJournal(u"Sumární histog. : Run sumarizace"_s);
        const QString header =
            u"|    Násobek       Histogram      Min          Max     Int     Adresa          Poznámka   Váha             "_s;
        const QString frame = u"     "_s + QString(header.size(), u'-');
        srcwin::JournalRaw(frame);
        srcwin::JournalRaw(u"     "_s + header);
        srcwin::JournalRaw(frame);
        for (int r = 1; r <= n; ++r) {
            QString line = u"|  "_s + StrNaCarku1(in[r - 1].multiplier) + u"  |  "_s;
            for (int c = 2; c <= 7; ++c)
                line += parts::Cell(g, c, r) + u"  |  "_s;
            srcwin::JournalRaw(u"     "_s + line + parts::Cell(g, 8, r) + u"     | "_s);
        }
        srcwin::JournalRaw(u" ------     "_s);
    }
}

void OtevHistSumaClick()
{
    ProjectData& P = Project();
    TStringGrid* g = SumaGrid();
    UlozJournal(u"Sumární histog. : Otevři soubor"_s);
    Dialogs::FileRequest req;
    req.initialDir = P.DataPathName;
    req.defaultExt = u"dis"_s;
    req.filter = u"Distributions Files (*.dis)|*.dis|All files (*.*)|*.*"_s;
    const Dialogs::FileAnswer a = Dialogs::FileDialog(req);
    if (a.accepted && P.AktRowSP >= 1 && P.AktRowSP <= MaxVstupuSuma) {
        const int r = P.AktRowSP;
        for (int c = 1; c <= 8; ++c)
            parts::SetCellInside(g, c, r, QString());
        P.FileName1 = a.fileName;
        P.HisPathName = QFileInfo(a.fileName).absolutePath();
        if (!DovAdrHistogramu()) {
            P.OpenSuma = true;
            OpenSoubor();
            P.OpenSuma = false;
            if (P.NeniChybaDat) {
                P.BylaZmenaProjektu = true;
                QString name = QFileInfo(a.fileName).fileName();
                OdstranDIS(name);
                parts::SetCellInside(g, 2, r, name);
                const int at = P.HisPathName.indexOf(u"/Histograms"_s);
                parts::SetCellInside(g, 6, r, at >= 0 ? P.HisPathName.mid(at + 11) : P.HisPathName);
                for (int c = 1; c <= 8; ++c)
                    textTable(r)[c] = parts::Cell(g, c, r);
                srcwin::InvalidateTargetResult();
                ++P.CelRowSP;
                enableButtons();
                ZjistiMaxIntervalu();
            }
        }
    }
    RestoreStartFolder();
}

void GrafHistSumaClick()
{
    ProjectData& P = Project();
    const int r = P.AktRowSP;
    if (r < 1 || r > P.CelRowSP || r > MaxVstupuSuma || parts::Cell(SumaGrid(), 2, r).isEmpty())
        return;
    UlozJournal(u"Sumární histog. : Otevři graf proměnné sumarizace "_s + parts::Cell(SumaGrid(), 2, r));
    P.PoleGraf = P.PoleHistSuma[r];
    P.PoleParaGraf = paraTable(r);
}

void DelRowSumaClick()
{
    ProjectData& P = Project();
    TStringGrid* g = SumaGrid();
    const int r = P.AktRowSP;
    if (r < 1 || P.CelRowSP < 1 || r > MaxVstupuSuma)
        return;
    const QString text = u"\t\t"_s + TextCis(294) + u"\r\n\r\n"_s + srcwin::GridRowText(g, r, 8);
    if (DefMessageDlg(TextCis(1), text, Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) != 6)
        return;
    UlozJournal(u"Sumární histog. : Výmaz řádku "_s + QString::number(r));
    P.BylaZmenaProjektu = true;
    for (int i = r; i < MaxVstupuSuma; ++i) {
        for (int c = 1; c <= 8; ++c)
            parts::SetCellInside(g, c, i, parts::Cell(g, c, i + 1));
        textTable(i) = textTable(i + 1);
        paraTable(i) = paraTable(i + 1);
        P.PoleHistSuma[i] = P.PoleHistSuma[i + 1];
    }
    for (int c = 1; c <= 8; ++c)
        parts::SetCellInside(g, c, MaxVstupuSuma, QString());
    textTable(MaxVstupuSuma) = tRadekSuma{};
    paraTable(MaxVstupuSuma) = tPolePP{};
    P.PoleHistSuma[MaxVstupuSuma] = tPoleP{};
    srcwin::TargetPara()[7] -= 1;
    srcwin::InvalidateTargetResult();
    --P.CelRowSP;
    enableButtons();
}

void WriteSumaFile(const QString& path)
{
    ProjectData& P = Project();
    TStringGrid* g = SumaGrid();
    const int cols = g ? g->ColCount() : 9;
    const int rows = g ? g->RowCount() : kRows;
    valuestream::WriteFile(path, [&](TValueWriter& w) {
        w.WriteInteger(cols);
        w.WriteInteger(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                w.WriteStr(parts::Cell(g, c, r));
        for (int k = 1; k <= MaxVstupuSuma; ++k)
            for (int e = 1; e <= HistParaCount; ++e)
                w.WriteFloat(paraTable(k)[e]);
        for (int k = 1; k <= MaxVstupuSuma; ++k)
            for (int j = 1; j <= MaxTridy; ++j)
                w.WriteFloat(P.PoleHistSuma[k][j]);
        w.WriteInteger(P.CelRowSP);
    });
}

void ReadSumaFile(const QString& path)
{
    ProjectData& P = Project();
    TStringGrid* g = SumaGrid();
    VymazStrGrSumaProm();
    valuestream::ReadFile(path, [&](TValueReader& rd) {
        const int cols = rd.ReadInteger();
        const int rows = rd.ReadInteger();
        if (cols != 9 || rows != kRows)
            throw EReadError(valuestream::kInvalidPropertyValue);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                QString t = rd.ReadStr();
                if (r == 0)
                    continue;
                if (c == 2 && t.contains(u'.'))
                    OdstranDIS(t);
                if (c == 6)
                    t = OpravAdresu(t);
                parts::SetCellInside(g, c, r, t);
            }
        for (int k = 1; k <= MaxVstupuSuma; ++k)
            for (int e = 1; e <= HistParaCount; ++e)
                paraTable(k)[e] = rd.ReadFloat();
        for (int k = 1; k <= MaxVstupuSuma; ++k)
            for (int j = 1; j <= MaxTridy; ++j)
                P.PoleHistSuma[k][j] = rd.ReadFloat();
        P.CelRowSP = std::clamp(int(rd.ReadInteger()), 0, MaxVstupuSuma);
    });
    for (int r = 1; r <= P.CelRowSP; ++r)
        for (int c = 1; c <= 8; ++c)
            textTable(r)[c] = parts::Cell(g, c, r);
    ZjistiMaxIntervalu();
    P.AktRowSP = 1;
    enableButtons();
}

void SaveSumaClick()
{
    srcwin::SaveValueFile(u"sum"_s, u"Sumárni_Histogram"_s, u"Sumární histog. : "_s, WriteSumaFile);
}

void OtevriSumClick()
{
    VymazStrGrSumaProm();
    srcwin::OpenValueFile(u"sum"_s, u"Sumární histog. : "_s, ReadSumaFile);
}

void FormCloseSuma()
{
    UlozJournal(u"Sumární histog. : Ukončení okna"_s);
    ZjistiMaxIntervalu();
    gridToTexts();
    srcwin::TestNaClose();
    srcwin::EnableMain();
}

void WireForm19()
{
    TForm19* F = Form19;
    if (!F)
        return;
    SecondaryGrids& w = SecondaryWindowGrids();
    w.StrGrSumaProm = F->StrGrSumaProm;
    w.MaxIntS = F->MaxIntS;
    w.SumaCalculate = F->VypocetSuma;
    w.SumaSave = F->SaveSuma;
    F->StrGrSumaProm->SetCells(3, 0, u" Min"_s);
    F->StrGrSumaProm->SetCells(4, 0, u" Max"_s);
    F->VypocetSuma->OnClick = [](TObject*) { VypocetSumaClick(); };
    F->OtevHistSuma->OnClick = [](TObject*) { OtevHistSumaClick(); };
    F->GrafHistSuma->OnClick = [](TObject*) { GrafHistSumaClick(); };
    F->DelRow->OnClick = [](TObject*) { DelRowSumaClick(); };
    F->SaveSuma->OnClick = [](TObject*) { SaveSumaClick(); };
    F->OtevriSum->OnClick = [](TObject*) { OtevriSumClick(); };
    F->ExitForm19->OnClick = [F](TObject*) {
        F->Close();
    };
    F->StrGrSumaProm->OnSelectCell = [](TObject*, int, int row, bool& can) {
        ZjistiMaxIntervalu();
        Project().AktRowSP = row;
        can = true;
        gridToTexts();
    };
    F->OnClose = [](TObject*, TCloseAction&) { FormCloseSuma(); };
    VymazStrGrSumaProm();
}
