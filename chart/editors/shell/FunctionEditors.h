// The editors of series fed by analysis functions: the function source editor of the
// series page's "Function" data source, the options editors' base and the period editor,
// and the lists of functions and of series that may feed a series.
#pragma once

#include "chart/editors/sources/SourceEditor.h"
#include "chart/engine/DuzPanel.h"
#include "platform/ui/ControlsFwd.h"

#include <QString>

namespace duz {

class TChartSeries;
class TDuzFunction;
class TSelectListForm;

// "Copy" (no function), then each registered function type once, with its class as object.
void FillDuzFunctions(::TComboBox* Combo);
// The series that may feed ASeries (those owned by its owner, at any depth, but internal
// ones and those its chart refuses). Every candidate goes to Items2; to Items only with
// AddCurrent or when it is not yet one of ASeries' sources. Either list may be none.
void FillSeriesSources(::TStrings* Items, ::TStrings* Items2, TChartSeries* ASeries, bool AddCurrent);

// The base of a function's options editor: the function from the Tag, the controls
// filled on show, the options applied when the hosting editor applies or the dialog closes.
class TBaseFunctionEditor : public ::TForm {
public:
    explicit TBaseFunctionEditor(::TComponent* AOwner = nullptr);
    ~TBaseFunctionEditor() override;
    virtual void ApplyFormChanges() {}
    virtual void SetFunction() {}
    void FormShow();
    void FormCloseQuery(bool& CanClose);
    // Enables the hosting function editor's Apply.
    void EnableApply();
    void FillSeries(::TStrings* Items);

    TDuzFunction* IFunction = nullptr;
    bool CreatingForm = false;
    ::TPanel* PanelButtons = nullptr;
    ::TButton* Button1 = nullptr;
    ::TButton* Button2 = nullptr;
};

// The default options editor: period, its style and its alignment.
class TDuzFunctionEditor : public TBaseFunctionEditor {
public:
    explicit TDuzFunctionEditor(::TComponent* AOwner = nullptr);
    void ApplyFormChanges() override;
    void SetFunction() override;
    void CBStyleChange();
    void BChangeClick();

    ::TComboBox* CBStyle = nullptr;
    ::TEdit* ENum = nullptr;
    ::TButton* BChange = nullptr;
    ::TComboBox* CBAlign = nullptr;
};

// The "Function" data source of the series page: the function type, its source series
// and, on a second tab, the function's own options editor.
class TDuzFuncEditor : public TBaseSourceEditor, public IDuzEventListener {
public:
    explicit TDuzFuncEditor(::TComponent* AOwner = nullptr);
    ~TDuzFuncEditor() override;

    // The function class of the chosen type; none for "Copy".
    const TClassInfo* FunctionClass() const;
    // The options editor of the function as a dialog; false without a registered editor.
    static bool EditFunction(::TComponent* AOwner, TDuzFunction* AFunction);
    static ::TForm* CreateFunctionEditor(::TComponent* AOwner, const QString& AClassName);
    static void SetValueListCombo(TChartSeries* Series, ::TComboBox* Combo);

    void FuncFormShow();
    void FillSeries();
    void CBFunctionsChange();
    void TryCreateNewFunction();
    void CBSingleChange();
    void BApplyClick();
    void DuzEvent(TDuzEvent* Event) override;

    TSelectListForm* ISources = nullptr;
    ::TForm* IOptions = nullptr;
    bool Filling = false;
    ::TButton* SpeedButton1 = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSource = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TPanel* PanSingle = nullptr;
    ::TComboBox* CBSingle = nullptr;
    ::TLabel* LValues = nullptr;
    ::TComboBox* CBValues = nullptr;
    ::TButton* BNone = nullptr;
    ::TTimer* Timer1 = nullptr;
    ::TTimer* Timer2 = nullptr;

private:
    TCustomAxisPanel* FListening = nullptr;
};

}  // namespace duz
