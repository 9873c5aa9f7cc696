// The options pages of organisation chart and tree map series: line style and spacing,
// the node tree (add, delete, select) and per node its text, alignment, cursor,
// visibility, size, margins and optional own format; the default format and the connector
// pen. The tree map editor adds tiling, colouring, text alignment, the node's value and
// the palette.
#pragma once

#include "chart/engine/DuzPanel.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>

namespace duz {

class TCustomOrgSeries;
class TFormDuzShape;
class TGrid3DSeriesEditor;
class TMarginsEditor;
class TOrgItem;
class TTreeMapSeries;

class TOrgSeriesEditor : public ::TForm, public IDuzEventListener {
public:
    explicit TOrgSeriesEditor(::TComponent* AOwner = nullptr);
    ~TOrgSeriesEditor() override;

    virtual void FormShow();
    // Binds the series: spacing, line style, the tree, and listening to its chart.
    void Setup(TCustomOrgSeries* ASeries);
    // The tree again from the series, with the node of value index Selected chosen (-1: none)
    // and its properties shown; the node pages and the buttons are left as they are.
    void FillTree(int Selected);
    // The value index of the selected tree node, -1 when none.
    int CurrentNode() const;
    // A click in the tree (or another node picked): the node's properties, "+", "-" and
    // the node pages.
    void TreeNodesClick();
    virtual void ShowNodeProperties();
    void CBDefaultFormatClick();
    // Editing a format property gives the node a format of its own first.
    void UseOwnFormat();
    void Memo1Change();
    // A typed width (or height) is the node's own and turns "Automatic" off.
    void SizeChange(bool Width);
    void SpeedButton3Click();
    void SBAddClick();
    void SBDeleteClick();
    void PageControl2Change();
    void PageNodesChange();
    void DuzEvent(TDuzEvent* Event) override;

    TCustomOrgSeries* Series = nullptr;
    bool IChanging = false;
    TFormDuzShape* NodeEditor = nullptr;
    TMarginsEditor* MarginsForm = nullptr;
    TFormDuzShape* IFormatEditor = nullptr;

    ::TPageControl* PageControl2 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabNodes = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabLines = nullptr;
    // Options
    ::TLabel* LLineStyle = nullptr;
    ::TComboBox* CBLineStyle = nullptr;
    ::TGroupBox* GroupSpacing = nullptr;
    ::TLabel* LHoriz = nullptr;
    ::TScrollBar* ScrollBar1 = nullptr;
    ::TLabel* LVert = nullptr;
    ::TScrollBar* ScrollBar2 = nullptr;
    // Nodes
    ::TPanel* PanelTree = nullptr;
    ::TPanel* PanelButtons = nullptr;
    ::TSpeedButton* SBAdd = nullptr;
    ::TSpeedButton* SBDelete = nullptr;
    ::TTreeView* TreeNodes = nullptr;
    ::TPageControl* PageNodes = nullptr;
    ::TTabSheet* TabText = nullptr;
    ::TTabSheet* TabSheet3 = nullptr;
    ::TTabSheet* TabMargins = nullptr;
    ::TLabel* LText = nullptr;
    ::TMemo* Memo1 = nullptr;
    ::TLabel* LAlign = nullptr;
    ::TComboBox* ComboAlign = nullptr;
    ::TLabel* LCursor = nullptr;
    ::TComboBox* CBCursor = nullptr;
    ::TSpeedButton* SpeedButton3 = nullptr;
    ::TButton* Button1 = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    ::TCheckBox* CBDefaultFormat = nullptr;
    ::TCheckBox* CBAutoSize = nullptr;
    ::TLabel* LWidth = nullptr;
    ::TEdit* ECustWidth = nullptr;
    ::TUpDown* UDWidth = nullptr;
    ::TLabel* LHeight = nullptr;
    ::TEdit* ECustHeight = nullptr;
    ::TUpDown* UDHeight = nullptr;
    ::TCheckBox* CBClip = nullptr;

protected:
    TOrgItem* CurrentItem() const;
    void SetManualData();

private:
    void AddChildren(::TTreeNode* Parent, int Superior, int Count);
    void StopListening();
    TCustomDuzPanel* FListening = nullptr;
    bool FMuteDefault = false;
    bool FFillingTree = false;
};

class TTreeMapSeriesEditor : public TOrgSeriesEditor {
public:
    explicit TTreeMapSeriesEditor(::TComponent* AOwner = nullptr);
    ~TTreeMapSeriesEditor() override;

    void FormShow() override;
    void ShowNodeProperties() override;
    void EValueChange();

    TTreeMapSeries* TreeMap() const;
    std::unique_ptr<TGrid3DSeriesEditor> I3DEditor;

    ::TTabSheet* TabTreeMap = nullptr;
    ::TTabSheet* TabPalette = nullptr;
    ::TLabel* LTilingStyle = nullptr;
    ::TComboBox* CBTilingStyle = nullptr;
    ::TLabel* LTextAlign = nullptr;
    ::TComboBox* ComboFlat2 = nullptr;
    ::TLabel* LColorStyle = nullptr;
    ::TComboBox* CBColorStyle = nullptr;
    ::TCheckBox* CBoxColorEach = nullptr;
    ::TLabel* LValue = nullptr;
    ::TEdit* EValue = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
