// Window 28, the raw data: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "core/forms/ChartExportMenu.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TChartSlot;

class TForm28 : public TForm, public ChartExportMenu {
public:
    explicit TForm28(TComponent* AOwner = nullptr);
    ~TForm28() override;
    // The designed height of the tool row.
    static constexpr int SpeedPanelHeight = 32;
    // The top of the row of group boxes, just below the tool row.
    static constexpr int GroupsTop = 32;
    // Places the data column, the class table and the chart for the window's size.
    void PlaceGroups();

    TPopupMenu* PopupMenu1 = nullptr;
    TPanel* SpeedPanel = nullptr;
    TPanel* DuzCommander1 = nullptr;
    TSpeedButton* BNovy = nullptr;
    TSpeedButton* OpenData = nullptr;
    TSpeedButton* UlozGraf = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label2 = nullptr;
    TSpinEdit* SpinEdAngle = nullptr;
    TComboBox* CBValInd = nullptr;
    TBitBtn* BTabChar = nullptr;
    TBitBtn* Vlozit = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* EdNazev = nullptr;
    TMemo* MemoDat = nullptr;
    TGroupBox* GroupBox5 = nullptr;
    TStringGrid* StringGrid5 = nullptr;
    TStringGrid* StringGrid3 = nullptr;
    TMemo* Memo1 = nullptr;
    TGroupBox* GroupBox7 = nullptr;
    TLabel* Label11 = nullptr;
    TComboBox* CBTypPara = nullptr;
    TStringGrid* StringGrid4 = nullptr;
    TBitBtn* BuParam = nullptr;
    TButton* Button2 = nullptr;
    TGroupBox* GroupBox6 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* EdPocetIntervalu = nullptr;
    TEdit* EdEps = nullptr;
    TEdit* EdMin = nullptr;
    TEdit* EdMax = nullptr;
    TStringGrid* StringGrid6 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TChartSlot* Chart1L = nullptr;
    TComboBox* CBMarks = nullptr;
    TCheckBox* ChB_TypHist = nullptr;
    TCheckBox* ChBAll = nullptr;
    TCheckBox* ChBPosunu = nullptr;
    TComboBox* CBPosun = nullptr;
    TBitBtn* BChar = nullptr;
    TGroupBox* GroupBox4 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TButton* BSave = nullptr;
    TButton* Bcancel = nullptr;
};

extern TForm28* Form28;
