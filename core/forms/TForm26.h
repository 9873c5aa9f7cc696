// Window 26, the parametric distribution: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "core/forms/ChartExportMenu.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TChartSlot;

class TForm26 : public TForm, public ChartExportMenu {
public:
    explicit TForm26(TComponent* AOwner = nullptr);
    ~TForm26() override;
    // The designed height of the tool row (it grows for the chart command bar's own row).
    static constexpr int SpeedPanelHeight = 36;

    TPopupMenu* PopupMenu1 = nullptr;
    TPanel* SpeedPanel = nullptr;
    TPanel* DuzCommander1 = nullptr;
    TSpeedButton* UlozGraf = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TCheckBox* ChB_TypHist = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TSpinEdit* SpinEdAngle = nullptr;
    TComboBox* CBValInd = nullptr;
    TBitBtn* VypocetParaRoz = nullptr;
    TBitBtn* Vlozit = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TPanel* Panel1 = nullptr;
    TGroupBox* GBTypRozd = nullptr;
    TLabel* Label11 = nullptr;
    TComboBox* CBTypRozdeleni = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* EdPocetIntervalu = nullptr;
    TLabel* Label6 = nullptr;
    TEdit* EdEps = nullptr;
    TGroupBox* GBParametry = nullptr;
    TEdit* EdPara1 = nullptr;
    TEdit* EdPara2 = nullptr;
    TEdit* EdPara3 = nullptr;
    TEdit* EdPara4 = nullptr;
    TEdit* EdMin = nullptr;
    TEdit* EdMax = nullptr;
    TLabel* LabPara1 = nullptr;
    TLabel* LabPara2 = nullptr;
    TLabel* LabPara3 = nullptr;
    TLabel* LabPara4 = nullptr;
    TComboBox* CBMarks = nullptr;
    TBitBtn* BChar = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TChartSlot* Chart1L = nullptr;
};

extern TForm26* Form26;
