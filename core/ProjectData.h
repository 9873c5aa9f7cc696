// The project's data model: the fixed, 1-based tables of the main-window module `Velmor`
// that every part of the program reads and writes, with their backup twins, counters,
// flags and the module-level settings kept beside them.
//
// Everything lives in one heap-allocated ProjectData reached through Project(); the
// tables exist for the whole run of the program and are never re-allocated, so a
// reference taken once stays valid. ResetProjectData() returns all of it to the state at
// program start: every real and integer 0, every Boolean false, every text empty.
//
// Shapes and bounds are fixed; indexes start at 1 unless a table says otherwise, and an
// index outside a table throws std::out_of_range (see core/Array1.h).
#pragma once
#include "core/Array1.h"
#include "platform/ui/Color.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// ---------------------------------------------------------------------------------------
// Limits of the model; each is a table bound.
constexpr int MaxTridy = 1024;        // classes of a histogram
constexpr int MaxTridy2D3D = 32;      // classes of one dimension of a 2D/3D histogram (32 x 32 = MaxTridy)
constexpr int MaxPromennych = 10;     // model variables (row 11 is the reliability-function slot)
constexpr int MaxModelu = 30;         // models (row 31 is the reliability-function formula)
constexpr int MaxGrup = 10;           // groups, each with at most 10 variables
constexpr int MaxVstupuKomb = 10;     // inputs of one combination
constexpr int MaxVstupuSuma = 16;     // inputs of one summation
constexpr int MaxPromFS = 2;          // reliability-function variables
constexpr int MaxVelicin = 62;        // named quantities of the evaluator
constexpr int MaxReOpen = 30;         // entries of a recent-file list
constexpr int MaxCasti = 10;          // parts of a divided RUN
constexpr int MaxTypRozdeleni = 23;   // parametric distribution types are 0..23
constexpr int MaxDat = 500000;        // raw-data values
constexpr int MaxDelkaDLL = 256;      // characters of the model-library path
constexpr int HistParaCount = 7;      // elements of one HistogramParams row
constexpr int PromTextCount = 10;     // texts of one variable row
constexpr int ParRozCount = 22;       // texts of one DistributionDefinition

// ---------------------------------------------------------------------------------------
// Named table types of the module.
using tPoleP = Array1<double, MaxTridy>;                 // one histogram
using tPolePP = Array1<double, HistParaCount>;           // one HistogramParams
using tPole = Array1<tPoleP, 11>;                        // 11 histograms
using tPolePara = Array1<tPolePP, 11>;                   // 11 HistogramParams
using tPoleMod = Array1<tPoleP, 31>;
using tPoleParaMod = Array1<tPolePP, 31>;
using tPoleSum = Array1<tPoleP, 17>;
using tPolePPV = Array1<tPoleP, 2>;
using tRadekProm = Array1<QString, PromTextCount>;       // texts of one variable row
using tPoleProm = Array1<tRadekProm, 11>;
using tPolePromGrupy = Array1<Array1<tRadekProm, 11>, 11>;
using tRadekSuma = Array1<QString, 8>;                   // texts of one summation input row
using tPolePromSuma = Array1<Array1<tRadekSuma, 17>, 11>;
using tPolePromSumaFS = Array1<tRadekSuma, 17>;
using tPoleParaGrupy = Array1<Array1<tPolePP, 11>, 11>;
using tPoleParaGrupyFS = Array1<tPolePP, 11>;
using tPolePromGrupyFS = Array1<tRadekProm, 11>;
using tPoleParaGrupySum = Array1<Array1<tPolePP, 17>, 11>;
using tPoleParaGrupySumFS = Array1<tPolePP, 17>;
using tPoleE = Array1<double, MaxVelicin>;
using tPoleS = Array1<QString, MaxVelicin>;
using tPoleI = Array1<int, 11>;
using tPoleD = Array1<double, 11>;
using tPoleB = Array1<bool, 11>;
using tPoleI2 = Array1<Array1<int, 2>, 31>;
using tRadekReOpen = Array1<QString, 5>;
using tPoleReOpen = Array1<tRadekReOpen, MaxReOpen>;
using tPoleTABs = ArrayRange<QString, 0, MaxTypRozdeleni>;
using tPoleTABd = ArrayRange<double, 0, MaxTypRozdeleni>;
using tPoleTABi = ArrayRange<int, 0, MaxTypRozdeleni>;
using tPoleDat = Array1<double, MaxDat>;                 // 4 MB: only ever on the heap
using tParRoz = Array1<QString, ParRozCount>;            // one DistributionDefinition
using tRadekTabulky = Array1<QString, 19>;               // one row of the fit table

// The reliability-function surface: a dynamic two-dimensional array of single-precision
// reals. Like the dynamic arrays it stands for it is indexed from 0, but its writers use
// rows and columns from 1 (row 0 and column 0 are never written).
class TPole3D {
public:
    // (rows x cols) zeros; previous contents are dropped.
    void SetLength(int rows, int cols);
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    float& operator()(int i, int j) { return values_[index(i, j)]; }
    float operator()(int i, int j) const { return values_[index(i, j)]; }

private:
    std::size_t index(int i, int j) const;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<float> values_;
};

// ---------------------------------------------------------------------------------------
struct ProjectData {
    // ---- Variables (rows 1..CelRowP; row 11 is the reliability-function slot) ----------
    tPole PoleHist, PoleHistZal;
    tPolePara PolePara, PoleParaZal;
    // Columns: 1 name, 2 type, 3 histogram name, 4 min, 5 max, 6 class count, 7 folder,
    // 8 note, 9 "1" for a "Pure Discrete" histogram ("-1" or empty otherwise), 10 unused.
    tPoleProm PoleProm, PolePromZal;
    Array1<tParRoz, 11> PoleParRoz;

    // ---- Models (rows 1..CelRowM; row CelRowM + 1 may hold the reliability function) --
    Array1<Array1<QString, 2>, 31> PoleModel;  // [m][1] name, [m][2] expression
    tPoleMod PoleVysl, PoleVyslZal;
    tPoleParaMod PoleParaVysl, PoleParaVyslZal;  // element 7: evaluation level
    tPoleI2 PocPromMod;

    // ---- Groups (1..CelRowG) -----------------------------------------------------------
    tPolePromGrupy PolePromGrupy;
    tPoleParaGrupy PoleParaGrupy;
    Array1<Array1<tParRoz, 11>, 11> PoleParRozGP;
    tPole PoleHistGrupy;
    tPolePara PoleParaB2;
    tPole PoleVyslB1, PoleVyslB1Zal;
    tPolePara PoleParaB1, PoleParaB1Zal;  // element 7: number of the group's variable rows
    tPoleB VyslHistB1;
    tPoleI PoleRunGrup;

    // ---- Combination and summation inputs ---------------------------------------------
    tPole PoleHistKomb;
    tPolePara PoleParaK2;
    tPoleParaGrupy PoleParaKomb;
    tPolePromGrupy PolePromKomb;
    tPoleParaGrupyFS PoleParaKombFS;
    tPolePromGrupyFS PolePromKombFS;
    tPoleSum PoleHistSuma;
    tPoleParaGrupySum PoleParaSuma;
    tPolePromSuma PolePromSuma;
    tPoleParaGrupySumFS PoleParaSumaFS;
    tPolePromSumaFS PolePromSumaFS;

    // ---- Reliability function ---------------------------------------------------------
    tPolePPV PoleHistFS;
    Array1<tPolePP, 2> PoleParaFS;
    Array1<tRadekProm, 2> PolePromFS;
    tParRoz PoleParRozFS;
    tPoleP PoleVyslFS, PoleVyslFSZal;
    tPolePP PoleParaVyslFS, PoleParaVyslFSZal;
    TPole3D Pole3D;

    // ---- Evaluator and RUN tables -----------------------------------------------------
    tPoleS PoleS;        // 1..11 variable names, 12..42 model names, 43..62 empty
    tPoleE PoleE;        // value of the quantity named in the same entry of PoleS
    tPoleS PoleFormuli;  // prepared expressions
    tPoleS PoleJmen;     // names found by the formula check
    tPoleE PoleM;        // per enumerated quantity the value of its class 1
    tPoleE PoleD;        // per enumerated quantity its class width
    tPoleE PPravd;       // per recursion level the product of class probabilities
    tPoleI PoleN;        // per variable row its class count during the RUN
    tPoleD PoleNN;       // per variable row its histogram total
    int BylaKalkChyba = 0;  // errors the evaluator reported since last zeroed

    // ---- Zones and optimisation -------------------------------------------------------
    Array1<Array1<std::uint8_t, MaxTridy>, 11> PoleInd;       // 0 none, zones 1..3
    Array1<Array1<std::uint16_t, MaxTridy>, 11> PolePluMin;
    Array1<tPoleP, 257> PoleOpt;  // [i][k] failure probability of calculation k; [i][257] count
    Array1<Array1<double, 257>, 11> PoleOptInt;
    Array1<Array1<int, 2>, 11> PoleOpt123;

    // ---- Statistically dependent (2D/3D) histograms -----------------------------------
    Array1<QString, 3> str2D3D;
    Array1<Array1<double, 4>, 3> MinMax2D3D;  // min, max, range, class width
    Array1<Array1<std::uint8_t, 3>, 3> Index2D3D;
    int Poc2D3D = 0;
    int MaxInd2D3D = 0;
    int nx2D3D = 0;
    int nx2D3Dn2 = 0;
    int Rad2D3D = 0;
    bool Bol2D = false;
    bool Bol3D = false;

    // ---- Other tables -----------------------------------------------------------------
    tPoleP PoleGraf;          // the histogram shown in the histogram window
    tPolePP PoleParaGraf;
    Array1<Array1<QString, 2>, 14> PoleExcel;  // statistics table: [i][1] label, [i][2] value
    Array1<QString, 5> TextExcel;
    tPoleP PoleA2, PoleA2PD;  // histograms being built by the source windows
    tPoleTABs TypStr, NadpisPar, TypRaw;
    tPoleTABd TypTesn;
    tPoleTABi PoleIndex;
    Array1<tRadekTabulky, 23> Tabulka, ZalTabulka;
    Array1<tRadekTabulky, 1> TabulkaPrvDat;
    Array1<int, 23> PoleIn;
    Array1<bool, MaxCasti> PoleDeleni;
    Array1<QString, MaxCasti> PoleDeleniCasy;
    tPoleReOpen PoleReOpen, PoleReOpenVysl;
    // Full path of the chosen model library (at most MaxDelkaDLL characters); NazevDLL
    // points at it once a library was chosen and is null before.
    QString MyNazevDLL;
    const QString* NazevDLL = nullptr;

    // ---- Counters and cursors ---------------------------------------------------------
    int CelRowP = 0, AktRowP = 0, AktColP = 0;
    int CelRowM = 0, AktRowM = 0;
    int CelRowG = 0, AktRowG = 0;
    int CelRowGP = 0, AktRowGP = 0, AktColGP = 0;
    int CelRowKP = 0, AktRowKP = 0;
    int CelRowSP = 0, AktRowSP = 0;
    int AktRowFSV = 0;
    int AktRowFS = 0, AktColFS = 0;
    int CelRowFS = 0;
    int RowFsM = 0;
    int RowFsP = 0;
    int MaxProm = 0;
    int MaxNVysl = 0;
    std::int64_t SkutPocSim = 0;
    int nx = 0;
    int ReOpen = 0, ReOpenVysl = 0, AktPrv = 0;
    int TypStr14 = 0;
    int VeFSjeGrupa = 0;

    // ---- Flags ------------------------------------------------------------------------
    bool BylaZmenaProjektu = false;
    bool BylaZmenaModelu = false;
    bool BylaZmenaVysledku = false;
    bool VyslHist = false, VyslHistFS = false;
    bool OpenGrupa = false, OpenKomb = false, OpenSuma = false;
    bool OpenFS1 = false, OpenFS2 = false;
    bool BolVyb_FS = false;
    bool Vypis_V = false;
    bool VypOpt = false;
    bool TypHistDiscrete = false;
    bool NeniChybaDat = false;
    bool Preruseni = false;
    bool BolHelp = false;
    bool BolKonst = false, BolPrvData = false, BolTypPara = false, BolParaKombSuma = false;

    // ---- Calculation state shared by the RUN, the optimisation and the windows --------
    double HodnotaPoruchy = 0;  // the failure value
    double MinVys = 0, MaxVys = 0;
    double DVys = 0;
    double Kvantil = 0, Kvantil_od_1 = 0;
    int BylaOptim = 0;
    int AktRowOpt = 0;
    std::int64_t SkutPocSimOpt = 0;
    bool BVypZonOpt = false;
    bool BolNormVyp = false, BolNormVypDV = false;
    bool BOptimalizace = false, BOptimalizaceZonova = false;
    bool ChybaOptim = false;
    bool PrerusIntOpt = false;
    bool BolOptimFS = false;
    bool BolFS = false;
    bool BolTSK = false;
    bool KonTskOpt = false;
    bool TiskZpravy = false;
    bool BolVypGrup = false;
    bool BolUlozVysl = false;
    bool TypHistVysPurDis = false;
    bool ErrTabOdh = false;
    bool BolOptFS1i2 = false;
    bool ShowVysl = false;  // the results view is shown
    bool Show3D = false;
    bool Bol1Cast = false;
    QString RUNstr;
    int Typ_DLL = 0;

    // ---- Formula edit line and titles -------------------------------------------------
    QString StrEditZac, StrEditKon;  // the two halves of the formula text around the caret
    int PoziceCurzoru = 0;           // caret position in the formula line, from 1
    bool BolPower = false;
    bool BolInsModel = false;
    bool NovyModel = false;
    bool NovyProjekt = false;  // raised when a project file is read
    QString StrNameMod, StrModelu;   // name and expression of the formula last parsed
    QString NadpisGraf1, NadpisGraf2, NadpisGraf5;

    // ---- Histogram being built by the source windows ----------------------------------
    double SumaCetn = 0, sumax = 0, sumaX2 = 0;
    int nx2 = 0;
    double dx2 = 0, MinX2 = 0, MaxX2 = 0;
    double MinPD = 0, MaxPD = 0;
    QString MedPD, ModePD;
    QString SMinX, SMaxX, sN, sP1, sP2, sP3, sP4;
    QString EpsPruPZ, EpsPruPD;
    bool BylaZmenaPD = false;
    bool TypHist = false;  // true for interval classes, false for point classes
    double EpsParaST = 0, EpsPara = 0;
    double MaxPara = 0, MinPara = 0;
    double RozsahX2 = 0;
    int IndexTab = 0;
    double KWeib = 0, KWeibPrub = 0;
    bool VarExit = false;
    bool BolTesnost = false;
    bool BolTab = false;

    // ---- Files in use -----------------------------------------------------------------
    QString FileName1, FileName2;

    // ---- Folders fixed at start-up ("\" as the program writes them) -------------------
    QString HisPathName, HisPathNameHelp, ResPathName;
    QString PrurPathName, NameProhlizec, NameProhlizecSoub;
    QString DokumentPath, DataPathNamePred, DataPathName, DataVyslPathName;
    QString GrafTiskPathName, PrvotDataPathName, DLLPathName, RunDivPathName;
    QString ProjektPathName, VyslPathName;
    QString CisVerze;  // the program's version text

    // ---- Settings read from the configuration file ------------------------------------
    TColor ColorPozadi = 0, ColorChart = 0, ColorKTZ = 0, ColorPR = 0, ColorChartOpt = 0;
    TColor ColorChartVysl = 0, ColorFceVysl = 0, ColorPor = 0, ColorNadpis = 0;
    TColor ColorKvantil = 0;
    bool BolInstHlp32 = false;
    QString StrZaklOkno;  // the main window's journal prefix

    // ---- Journal ----------------------------------------------------------------------
    QString NameJournal;      // the journal file
    bool BolJournal = false;  // started in this run and not switched off since
};

// Module-level state of the raw-data module: its statistics of the data set, which the
// statistics table of a histogram overwrites with those of the histogram shown.
struct PrvotniDataState {
    tPoleDat PoleSetr;  // the raw values, 1..nx
    int nx = 0;
    long double Mi = 0, Sigma = 0, Sigma2 = 0, MiXP = 0, Pa3 = 0, Pa4 = 0;
    double Sikmost = 0;
    double dx = 0;
    int citac = 0;
};

// The one instance of each, created on first use and alive until the program ends.
ProjectData& Project();
PrvotniDataState& PrvotniDataVars();

// Everything back to the state at program start (tests call this between cases).
void ResetProjectData();
// One set of tables back to the state of a freshly made ProjectData, where it lies.
void ResetProjectData(ProjectData& data);

// Class count of a HistogramParams row (element 1), rounded half-to-even and kept within
// 0..MaxTridy so that it can index a histogram row whatever a file put there.
int PocetTrid(const tPolePP& para);
