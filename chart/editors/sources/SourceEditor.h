// The base of every editor that connects a series to a data source: the edited objects
// from the form's Tag, the Apply button with its question on closing, and the making and
// replacing of the series' data source.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <vector>

namespace duz {

class TChartSeries;
class TComboFlat;
class TCustomChart;
class TDuzSeriesSource;
struct TClassInfo;

class TBaseSourceEditor : public ::TForm {
public:
    explicit TBaseSourceEditor(::TComponent* AOwner = nullptr);
    ~TBaseSourceEditor() override;

    // Whether the entered settings can be applied (none can in the base).
    virtual bool IsValid() { return false; }
    void FormShow();
    void FormCloseQuery(bool& CanClose);
    void CBSourcesChange();
    // Binds IDataSource to an object of the class: the series' own when it has one of
    // that class, else a new one owned by the series' owner (or this form) and named.
    void CheckDataSource(const TClassInfo& AClass);
    // Makes ASource the edited series' data source (a chart without series gets one of
    // the first registered type); an old source the series owns is freed.
    void CheckReplaceSource(TDuzSeriesSource* ASource);
    void Translate();

    TChartSeries* TheSeries = nullptr;
    TCustomChart* Chart = nullptr;
    // Controls the translation leaves alone (texts that are the user's own).
    std::vector<::TControl*> TranslateExclude;
    TDuzSeriesSource* IDataSource = nullptr;
    bool SkipValidation = false;

    ::TPanel* Pan = nullptr;
    ::TLabel* LLabel = nullptr;
    TComboFlat* CBSources = nullptr;
    ::TPanel* PanelApply = nullptr;
    ::TButton* BApply = nullptr;

private:
    bool FOwnsSource = false;
};

}  // namespace duz
