// Window 15, the interval and zonal optimisation: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdControls.h"

#include <utility>
#include <vector>

// The protocol list: a list box that keeps the tab stops it is given, in dialog units.
class TProtocolList final : public TListBox {
public:
    using TListBox::TListBox;
    const std::vector<int>& TabStops() const { return tabStops_; }
    void SetTabStops(std::vector<int> stops) { tabStops_ = std::move(stops); }

private:
    std::vector<int> tabStops_;
};

class TForm15 : public TForm {
public:
    explicit TForm15(TComponent* AOwner = nullptr);
    ~TForm15() override;

    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* SouborText = nullptr;
    TMenuItem* SouborWord = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel3 = nullptr;  // holds the table
    TLabel* Label1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* LBDobaVyp = nullptr;
    TLabel* DLL_Kalk = nullptr;  // how the models are evaluated
    TLabel* Nazev = nullptr;     // the project's title
    TLabel* LabMin = nullptr;
    TLabel* LabMax = nullptr;
    TLabel* LabD = nullptr;
    TBitBtn* GrafHistOptAn = nullptr;  // takes the focus; hides when it loses it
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
    TProtocolList* ListBox1 = nullptr;
};

extern TForm15* Form15;
