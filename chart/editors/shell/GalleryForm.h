// The older series gallery: the series types of a gallery page in a list on the left, the
// chosen type's sub-styles in a gallery panel on the right.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>

namespace duz {

class TChart;
class TChartGalleryPanel;
class TChartListBox;
class TDuzSeriesType;
struct TClassInfo;

class TDuzGalleryForm : public ::TForm {
public:
    explicit TDuzGalleryForm(::TComponent* AOwner = nullptr);
    ~TDuzGalleryForm() override;

    ::TPanel* PanelTop = nullptr;
    ::TLabel* LabelGallery = nullptr;
    ::TComboBox* CBPage = nullptr;
    ::TCheckBox* CB3D = nullptr;
    ::TCheckBox* CBSmooth = nullptr;
    TChartListBox* ChartListBox1 = nullptr;
    ::TSplitter* Splitter1 = nullptr;
    TChartGalleryPanel* ChartGalleryPanel1 = nullptr;
    ::TPanel* PanelButtons = nullptr;
    ::TButton* BOK = nullptr;
    ::TButton* BCancel = nullptr;

    // The chart that holds one series per listed type.
    TChart* OwnChart() const { return FChart.get(); }
    const TClassInfo* OldSeriesClass() const { return FOldClass; }

    void FormShow();
    // The page's series types in the list (all pages for the first entry).
    void FillList();
    // The sub-styles of the chosen type, when it is another one than before.
    void ListClick();

private:
    std::unique_ptr<TChart> FChart;
    std::unique_ptr<TDuzSeriesType> FSubType;
    const TClassInfo* FOldClass = nullptr;
};

}  // namespace duz
