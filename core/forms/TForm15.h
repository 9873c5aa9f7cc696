// Window 15, the interval and zonal optimisation: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm15 : public TForm {
public:
    explicit TForm15(TComponent* AOwner = nullptr);
    ~TForm15() override;

    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* SouborText = nullptr;
    TMenuItem* SouborWord = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* LBDobaVyp = nullptr;
    TLabel* DLL_Kalk = nullptr;  // how the models are evaluated
    TLabel* Nazev = nullptr;     // the project's title
    TLabel* LabMin = nullptr;
    TLabel* LabMax = nullptr;
    TLabel* LabD = nullptr;
    TSpeedButton* GrafHistOptAn = nullptr;
    TSpeedButton* OtevriWord = nullptr;
    TSpeedButton* SaveOptim = nullptr;
    TSpeedButton* OptimDef = nullptr;
    TBitBtn* IntervOptim = nullptr;
    TBitBtn* ZonovOptim = nullptr;
    TBitBtn* RunOpt = nullptr;
    TBitBtn* BPrerus = nullptr;
    TBitBtn* BBZavri = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TCheckBox* CheBoPorZleva = nullptr;
    TCheckBox* ChB_KonTsk = nullptr;
    TLabel* HodPosudku = nullptr;
    TEdit* EdPosudek = nullptr;
    TEdit* EdMin = nullptr;
    TEdit* EdMax = nullptr;
    TEdit* EdD = nullptr;
    TEdit* EdOPTz = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* EdEpsilon = nullptr;
    TLabel* Label8 = nullptr;
    TSpinEdit* SpEdMinIntTestH = nullptr;
    TLabel* Label4 = nullptr;
    TSpinEdit* SpEdVysledku = nullptr;
    TStringGrid* TabOptimalizace = nullptr;
    TListBox* ListBox1 = nullptr;
};

extern TForm15* Form15;
