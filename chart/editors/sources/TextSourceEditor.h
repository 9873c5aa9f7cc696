// The editor of a series' delimited-text source: where the text comes from (a file, a web
// address, the source's own lines or another component's), the separator, the header
// lines, and which column feeds which value list of the series.
#pragma once

#include "chart/editors/sources/SourceEditor.h"
#include "platform/ui/ControlsFwd.h"

#include <vector>

namespace duz {

class TComponent;
class TSeriesTextSource;

class TSeriesTextEditor : public TBaseSourceEditor {
public:
    explicit TSeriesTextEditor(::TComponent* AOwner = nullptr);

    TSeriesTextSource* Source() const;
    void TextShow();
    // The controls from the source.
    void RefreshSource(TSeriesTextSource* ASource);
    // The controls into the source (Apply, OK and Load); a column that is no number
    // raises the conversion error.
    void ApplyOptions();
    // False when the options could not be applied (the error has been shown).
    bool BApplyClick();
    void ButtonLoadClick();
    void OKClick();
    // The memo's lines in the text-lines editor.
    void EditTextClick();
    void GridEdited();
    void SourceKindClick(::TRadioButton* Chosen);
    void FillComponents();
    void PageChange();
    void FillGrid();
    // The separator the list stands for: ",", " ", tab or the typed text.
    QString Separator() const;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFields = nullptr;
    ::TTabSheet* TabSource = nullptr;
    ::TTabSheet* TabText = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UpDown1 = nullptr;
    ::TComboBox* CBSep = nullptr;
    ::TLabel* LSeries = nullptr;
    ::TComboBox* CBSeries = nullptr;
    ::TCheckBox* CBAutoFields = nullptr;
    ::TStringGrid* StringGrid1 = nullptr;
    ::TRadioButton* RBFile = nullptr;
    ::TEdit* EFile = nullptr;
    ::TSpeedButton* BBrowse = nullptr;
    ::TRadioButton* RBWeb = nullptr;
    ::TEdit* EWeb = nullptr;
    ::TButton* ButtonLoad = nullptr;
    ::TRadioButton* RBManual = nullptr;
    ::TRadioButton* RBComponent = nullptr;
    ::TComboBox* CBComponent = nullptr;
    ::TMemo* MemoText = nullptr;
    ::TButton* BEditText = nullptr;
    ::TPanel* PanBot = nullptr;
    ::TButton* Button1 = nullptr;
    ::TButton* Button2 = nullptr;

private:
    void Changed(bool OnlyWithApplyPanel);
    std::vector<TChartSeries*> FSeries;          // the series list's items
    std::vector<duz::TComponent*> FComponents;   // the component list's items
    bool FFilling = false;
};

void RegisterSourceEditors();
void UnRegisterSourceEditors();

}  // namespace duz
