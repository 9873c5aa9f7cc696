// Window 2, the histogram chart window with the reliability assessment: its controls, owned by the window.
// The commands come with the window's own handlers.
//
// Layout: the tool bar `SpeedPanel` on top (30 high); below it the chart area `Panel1`
// (chart, display options, class table, the command-bar holder `Panel4`), the look-up
// panel `Panel2` over its lower part, and the assessment panel `Panel3`, hidden until the
// assessment is opened.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TChartSlot;

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* AOwner = nullptr);
    ~TForm2() override;

    // Fits the chart area to the window: the chart panel fills the client area below its
    // top, the class table keeps its width at the right edge, the look-up panel sits at
    // the bottom under the chart, and the chart takes the rest.
    void ArrangeChartArea();

    // The smallest size of the ordinary layout.
    static constexpr int MinWidth = 1044;
    static constexpr int MinHeight = 470;

    // Right-click menus: file type of the result table, target of the chart picture.
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Nastaven1 = nullptr;
    TMenuItem* SouborText = nullptr;
    TMenuItem* SouborWord = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* Nastaven2 = nullptr;
    TMenuItem* Schranka = nullptr;
    TMenuItem* Bitmapa = nullptr;
    TMenuItem* Metafile = nullptr;
    TMenuItem* JPGFile = nullptr;

    // Tool bar.
    TPanel* SpeedPanel = nullptr;
    TSpeedButton* KontTisk = nullptr;
    TSpeedButton* VypisHist = nullptr;
    TSpeedButton* UlozHist = nullptr;
    TSpeedButton* UlozVysl = nullptr;
    TSpeedButton* OtevriWord = nullptr;
    TSpeedButton* UlozGraf = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* BChar = nullptr;
    TSpeedButton* KrivkaTrvani = nullptr;
    TSpeedButton* Posudek = nullptr;
    TSpeedButton* Graf3D = nullptr;
    TBitBtn* ExitBtn = nullptr;
    TLabel* Zona = nullptr;
    TEdit* Zona1 = nullptr;
    TEdit* Zona2 = nullptr;
    TEdit* Zona3 = nullptr;
    TCheckBox* ChB_TypHist = nullptr;

    // Chart area.
    TPanel* Panel1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TComboBox* CBValInd = nullptr;
    TComboBox* CBMarks = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label12 = nullptr;
    TSpinEdit* SpinEdAngle = nullptr;
    TChartSlot* Chart1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;  // class table
    TPanel* Panel4 = nullptr;            // holder of the chart command bar
    TPanel* DuzCommander1 = nullptr;

    // Look-up panel.
    TPanel* Panel2 = nullptr;
    TStringGrid* StringGrid1 = nullptr;  // statistics
    TLabel* Label13 = nullptr;
    TEdit* EditXY = nullptr;
    TStringGrid* StringGrid5 = nullptr;
    TLabel* Label14 = nullptr;
    TEdit* EditP = nullptr;
    TStringGrid* StringGrid6 = nullptr;

    // Assessment panel.
    TPanel* Panel3 = nullptr;
    TLabel* Label10 = nullptr;
    TComboBox* CBNorma = nullptr;
    TButton* Button1 = nullptr;
    TRadioButton* Pf = nullptr;
    TRadioButton* Pd = nullptr;
    TGroupBox* GroupBox1 = nullptr;  // failure
    TBitBtn* Detail = nullptr;
    TStringGrid* StringGrid3 = nullptr;
    TGroupBox* GroupBox2 = nullptr;  // design values
    TLabel* Label6 = nullptr;
    TLabel* Label20 = nullptr;
    TLabel* Label15 = nullptr;
    TLabel* Label16 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label18 = nullptr;
    TLabel* Label1 = nullptr;  // row labels of the three design rows
    TLabel* Label2 = nullptr;
    TEdit* Edit1 = nullptr;  // target probabilities
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit9 = nullptr;  // target reliability indexes
    TEdit* Edit10 = nullptr;
    TEdit* Edit11 = nullptr;
    TEdit* Edit4 = nullptr;  // quantiles at the targets
    TEdit* Edit5 = nullptr;
    TEdit* Edit6 = nullptr;
    TGroupBox* GroupBox3 = nullptr;  // results
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label11 = nullptr;  // "pf"
    TLabel* Label17 = nullptr;  // "Beta"
    TEdit* Edit7 = nullptr;   // pf
    TEdit* Edit12 = nullptr;  // beta
    TEdit* Uroven = nullptr;  // reliability level
    TEdit* Edit8 = nullptr;   // quantile
};

extern TForm2* Form2;
