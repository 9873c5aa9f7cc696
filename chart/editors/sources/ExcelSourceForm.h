// The editor of a series' workbook source: the workbook file, its sheet and the cell
// ranges of the values and of the labels.
#pragma once

#include "chart/editors/sources/SourceEditor.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TDuzExcelSource;

class TExcelSourceForm : public TBaseSourceEditor {
public:
    explicit TExcelSourceForm(::TComponent* AOwner = nullptr);

    TDuzExcelSource* Source() const;
    void ExcelShow();
    // The sheet names of the workbook the file edit names (none when it cannot be read).
    void FillSheets();
    void BrowseClick();
    void SheetChange();
    // Checks the entries (a message names what is missing), then gives them to the source,
    // attaches it to the series and loads it.
    void BApplyClick();

    ::TEdit* EFileName = nullptr;
    ::TButton* Button1 = nullptr;
    ::TComboBox* CBWorkSheet = nullptr;
    ::TGroupBox* GBValues = nullptr;
    ::TEdit* EValFrom = nullptr;
    ::TEdit* EValTo = nullptr;
    ::TGroupBox* GBLabels = nullptr;
    ::TEdit* ELabFrom = nullptr;
    ::TEdit* ELabTo = nullptr;

private:
    void EnableSheets();
    void EnableRanges(bool Enabled);
    void Changed();
    bool FFilling = false;
};

void RegisterExcelSourceForm();
void UnRegisterExcelSourceForm();

}  // namespace duz
