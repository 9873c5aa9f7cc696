// Window 20, the failure-area detail chart: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "core/forms/ChartExportMenu.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TChartSlot;

class TForm20 : public TForm, public ChartExportMenu {
public:
    explicit TForm20(TComponent* AOwner = nullptr);
    ~TForm20() override;

    // The tool row's designed height; the chart command bar may add a row of its own.
    static constexpr int SpeedPanelHeight = 36;

    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Nastaven1 = nullptr;
    TMenuItem* SouborText = nullptr;
    TMenuItem* SouborWord = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TPanel* SpeedPanel = nullptr;
    TPanel* DuzCommander1 = nullptr;
    TSpeedButton* TabVys = nullptr;
    TSpeedButton* UlozHist = nullptr;
    TSpeedButton* UlozVysl = nullptr;
    TSpeedButton* OtevriWord = nullptr;
    TSpeedButton* UlozGraf = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TLabel* Label30 = nullptr;
    TLabel* Label29 = nullptr;
    TSpinEdit* SpinEdAngle = nullptr;
    TComboBox* CBValInd = nullptr;
    TComboBox* CBMarks = nullptr;
    TBitBtn* ExitBtn = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label7 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TStringGrid* StringGrid3 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TChartSlot* Chart1 = nullptr;
};

extern TForm20* Form20;
