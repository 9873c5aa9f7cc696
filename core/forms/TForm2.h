// Window 2, the histogram chart window with the reliability assessment: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TBitBtn;
class TButton;
class TChartSlot;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TRadioButton;
class TSpeedButton;
class TSpinEdit;
class TStringGrid;

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* AOwner = nullptr);
    ~TForm2() override;

    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Nastaven1 = nullptr;
    TMenuItem* SouborText = nullptr;
    TMenuItem* SouborWord = nullptr;
    TMenuItem* Nastaven2 = nullptr;
    TMenuItem* Bitmapa = nullptr;
    TMenuItem* Metafile = nullptr;
    TMenuItem* JPGFile = nullptr;
    TMenuItem* Schranka = nullptr;
    TPanel* SpeedPanel = nullptr;
    TPanel* DuzCommander1 = nullptr;
    TSpeedButton* KontTisk = nullptr;
    TSpeedButton* VypisHist = nullptr;
    TSpeedButton* UlozHist = nullptr;
    TSpeedButton* UlozVysl = nullptr;
    TSpeedButton* OtevriWord = nullptr;
    TSpeedButton* UlozGraf = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* KrivkaTrvani = nullptr;
    TSpeedButton* Posudek = nullptr;
    TSpeedButton* Graf3D = nullptr;
    TSpeedButton* BChar = nullptr;
    TCheckBox* ChB_TypHist = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label12 = nullptr;
    TSpinEdit* SpinEdAngle = nullptr;
    TComboBox* CBValInd = nullptr;
    TComboBox* CBMarks = nullptr;
    TBitBtn* ExitBtn = nullptr;
    TPanel* Panel1 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TStringGrid* StringGrid3 = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label14 = nullptr;
    TEdit* EditXY = nullptr;
    TEdit* EditP = nullptr;
    TLabel* Label8 = nullptr;
    TEdit* Edit9 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TBitBtn* Detail = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* Uroven = nullptr;
    TLabel* Label10 = nullptr;
    TComboBox* CBNorma = nullptr;
    TLabel* Label20 = nullptr;
    TLabel* Label15 = nullptr;
    TLabel* Label16 = nullptr;
    TButton* Button1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TLabel* Label6 = nullptr;
    TRadioButton* Pf = nullptr;
    TRadioButton* Pd = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label18 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit3 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TStringGrid* StringGrid5 = nullptr;
    TStringGrid* StringGrid6 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* Edit7 = nullptr;
    TEdit* Edit12 = nullptr;
    TEdit* Edit4 = nullptr;
    TEdit* Edit5 = nullptr;
    TEdit* Edit6 = nullptr;
    TEdit* Edit8 = nullptr;
    TChartSlot* Chart1 = nullptr;
};

extern TForm2* Form2;
