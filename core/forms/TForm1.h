// The main window: its menu, tool row, input group (formula line, keypad, mode buttons),
// the model and variable grids and the page control with the group and reliability-function
// grids. Only the controls and their layout live here; the commands are attached by the
// layers that own them (they assign the controls' event members).
#pragma once
#include "platform/ui/Controls.h"

#include <vector>

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner = nullptr);
    ~TForm1() override;

    // The keypad keys in tag order (tags 0 to 47 select the inserted token), then the
    // two blank keys.
    std::vector<TBitBtn*> KeypadKeys() const { return keypad_; }
    // Every toolbar button with the menu item of the same command (for shared hints).
    std::vector<std::pair<TBitBtn*, TMenuItem*>> ToolbarCommands() const { return toolbar_; }

    // --- Menu
    TMainMenu* MainMenu1;
    TMenuItem *Soubor1, *Novy1, *Otevrit1, *ReOpen1, *Ulozit1, *N1, *Konec1;
    TMenuItem *Model1, *DLLknihovna1, *Otevrit2, *Ulozit2, *AnalyzaOPT, *FunkceSpol, *Vypocet1;
    TMenuItem *Vysledky2, *OtevriVysledky1, *ReOtevreni1, *Ulozitvysledky1, *N2, *ProhlizecGrafu1,
        *ProhlizecTextu1, *TextAdobe;
    TMenuItem *Nastaveni1, *Barvy1, *DefaultHodnoty1, *Zasobnik1, *N3, *OdhadMinMax1, *PrikazRadek,
        *KontrolaDLL1, *Jazyk1, *Cestina, *Anglictina, *INIsoubor1, *ProcDLL_z, *Delphi1, *C1, *Fortran1,
        *PrubehIntOpt, *TrendOpt1, *BolFxZon1, *RunDelSpu, *VypocetGrup, *Journal, *TypPoruchy, *TypRun,
        *TypInterpolace, *OddelovacData1, *tecka1, *minus1, *lomitko1, *OddelovacCasu1, *tecka2,
        *dvojtecka1, *BarZvy, *Ano1, *Ne1, *BottomAxis, *NonIndex, *index1, *TcharCom;
    TMenuItem *Napoveda1, *OAdresach2, *Overzi1, *OProgramu1, *FormatNapovedy1, *HTML1, *WIN1;

    // --- Tool row
    TPanel* SpeedPanel;
    TBitBtn *NewProjekt, *OpenProjekt, *BitBtn38, *SaveProjekt, *ExitProgram, *OpenDLL, *SaveDLL,
        *OptimVypAnal, *RunFunSpo, *RunModelu, *OpenVysledky, *BitBtn33, *SaveVysledky, *VolejPicture,
        *BitBtn10, *NastavBarvy, *Defaul, *VymazZasobnik, *BitBtn34, *OVerzi, *OProgramu, *BitBtn37;
    TBitBtn* BTrasnel;  // hidden until a results file cannot be read

    // --- Input group
    TGroupBox* GrBoxZad;
    TEdit* Nazev;           // project name and description
    TStringGrid* StringGrid3;  // file names and step counts: 2 columns x 5 rows
    TEdit* EditVstupu1;     // the formula line
    TPanel* Panel3;         // the edit commands
    TBitBtn *DelEditRow, *InsertModel, *UpdateModel, *VlozPrazdnyRadek, *VytvorTabProm, *VytvorFunSpo,
        *DelRow, *DelTab, *DelFS, *BitBtn23;
    TGroupBox* RadioGroup1;  // which table the commands work on
    TRadioButton *RadButModel, *RadButPro, *RadButGrup, *RadButProGrupy;
    TGroupBox* GroupBox3;  // angles
    TRadioButton *RadButDegre1, *RadButRadian2;
    TGroupBox* GroupBox4;  // divided RUN
    TCheckBox *ChBRunRozdeleni, *ChBRunSpojeni;
    TGroupBox* GBDLL3;  // model library or evaluator
    TRadioButton *RBDLLAno1, *RBDLLNe1;
    TCheckBox* ChB_FS;
    TSpinEdit* MaxIntervalu;  // group class count, hidden until a group is chosen
    TGroupBox* GrBoxTlacA1;   // keypad: numbers and arithmetic
    TGroupBox* GroupBox1;     // keypad: functions
    TBitBtn *BitBtn20, *BitBtn4, *BitBtn5, *BitBtn8, *BitBtn11, *BitBtn12, *BitBtn13, *BitBtn15,
        *BitBtn16, *BitBtn17;  // "0" to "9"
    TBitBtn *BitBtn14, *BitBtn29, *BitBtn19, *BitBtn39, *BitBtn57, *BitBtn18, *BitBtn44, *BitBtn42,
        *BitBtn58, *BitBtn21;  // . pi , + * ( - / ) =
    TBitBtn *BitBtn26, *BitBtn35, *BitBtn41, *BitBtn40, *BitBtn25, *BitBtn32, *BitBtn28, *BitBtn36,
        *BitBtn27, *BitBtn43, *BitBtn31, *BitBtn30, *BitBtn9, *BitBtn6, *BitBtn1, *BitBtn45, *BitBtn46,
        *BitBtn47, *BitBtn48, *BitBtn24, *BitBtn49, *BitBtn50, *BitBtn51, *BitBtn52, *BitBtn53, *BitBtn54,
        *BitBtn55, *BitBtn56;  // functions, tags 20 to 47
    TBitBtn *BitBtn7, *BitBtn22;  // blank keys

    // --- Models
    TGroupBox* GroupModel;
    TStringGrid* StrGrModel;  // 31 rows x 3 columns
    TBitBtn* GrafModelu;      // floating chart button

    // --- The gap between the model and variable panels, where the splitter is dragged
    TPanel* SplitBar;
    // The background right of the variable panel: its margin to the window's edge.
    TPanel* MarginBar;
    bool Dragging = false;  // the splitter is being dragged
    // Puts the variable panel at `left` (from the window's left edge) with `width`; the
    // model panel keeps its width, the gaps either side take the rest.
    void PlaceVariablePanel(int left, int width);

    // --- Model variables
    TGroupBox* GroupPROM;
    TStringGrid* StrGrProm;  // 11 rows x 9 columns
    TComboBox* CBTypProm;    // floating type list
    TBitBtn *GrafHist, *OtevHist;

    // --- Groups and reliability function
    TPanel* Panel1;
    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2;
    TStringGrid* StrGrGrupy;  // 11 rows x 3 columns
    TBitBtn* GrafGrupy;
    TLabel *Label1, *Label2;
    TStringGrid* StrGrFunSpo;      // 2 rows x 3 columns
    TStringGrid* StrGrFunSpoProm;  // 3 rows x 9 columns
    TComboBox* CBTypPromFS;
    TBitBtn *GrafFunSpo, *GrafProFunSpo, *OtevHistFunSpo;

    // --- Recent-file lists (shown over the window on demand)
    TStringGrid *StrGrReOpen, *StrGrReOpenVysl;

    // --- Status
    TStatusBar* StatusBar1;  // panel 0: time of day, panel 1: hints and stage texts
    TTimer* Timer1;

private:
    void createMenu();
    void createToolRow();
    void createInputGroup();
    void createKeypad();
    void createTables();
    void setEnglishTexts();

    std::vector<TBitBtn*> keypad_;
    std::vector<std::pair<TBitBtn*, TMenuItem*>> toolbar_;
};

extern TForm1* Form1;
