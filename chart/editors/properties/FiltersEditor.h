// The picture filters: the gallery that shows every registered filter on a sample, the
// editor of a picture's filter list (add, delete, reorder, enable, options, region, the
// filtered preview and its colour histogram), and the form creator through which a filter
// builds the controls of its options.
#pragma once

#include "chart/canvas/DuzFilter.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <array>
#include <memory>
#include <vector>

namespace duz {

class TBitmap;
class TChart;
class TChartGalleryPanel;
class TDuzPanelHost;
class TGraphic;

// "gdTopBottom" -> "Top Bottom": the identifier's prefix dropped and a blank before every
// capital but the first and the last character.
QString GetReadableEnum(const QString& Identifier);

// Whether the bitmap's pixels are 32 bits wide, the fourth byte being alpha.
bool DuzHasAlphaByte(const TBitmap* Bitmap);
// The counts of each channel value (red, green, blue, alpha) over every pixel; alpha only
// for 32-bit pixels.
using TChannelCounts = std::array<std::array<int, 256>, 4>;
void DuzChannelCounts(const TBitmap* Bitmap, TChannelCounts& Counts);

// Stacks labelled controls for the published properties of a filter onto a parent.
class TFormCreator : public IFormCreator {
public:
    explicit TFormCreator(::TWinControl* AParent);
    ~TFormCreator() override;

    IFormControl* AddCheckBox(const QString& PropName, const QString& ACaption, TNotifyEvent OnChange) override;
    IFormControl* AddColor(const QString& PropName, const QString& ACaption) override;
    IFormControl* AddCombo(const QString& PropName) override;
    IFormControl* AddInteger(const QString& PropName, const QString& ACaption, int AMin, int AMax) override;
    IFormScroll* AddScroll(const QString& PropName, int AMin, int AMax) override;
    // The control behind a handle one of the Add operations gave, or nullptr.
    static ::TControl* ControlOf(IFormControl* Handle);

    // Frees the controls made so far.
    void Clear();
    // The controls made for the current instance, in order.
    const std::vector<::TControl*>& Controls() const { return FControls; }

    ::TWinControl* FParent;
    TObject* Instance = nullptr;
    int IPosY = 8;
    bool IChanging = false;
    std::function<void(TObject* Instance)> OnChange;

private:
    struct TFormItem {
        QString PropName;
        TNotifyEvent OnChange;
    };
    class TControlHandle;
    class TScrollHandle;
    void ChangeProp(::TControl* Control, std::int64_t Value);
    void Place(::TControl* Control, int Height);
    IFormControl* Handle(::TControl* Control);
    std::vector<std::unique_ptr<TFormItem>> Items;
    std::vector<std::unique_ptr<IFormControl>> Handles;
    std::vector<::TControl*> FControls;
};

class TFilterGallery : public ::TForm {
public:
    explicit TFilterGallery(::TComponent* AOwner = nullptr);
    ~TFilterGallery() override;
    // The class of the filter chosen for the sample picture, or nullptr.
    static const TClassInfo* Choose(::TComponent* AOwner, TGraphic* ASample);

    void FillGallery();
    void ChooseSelected();
    TGraphic* Sample = nullptr;
    const TClassInfo* SelectedFilter = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    std::vector<TChartGalleryPanel*> Panels;
    ::TPanel* PanelButtons = nullptr;
    ::TButton* BOK = nullptr;
    ::TButton* BCancel = nullptr;
};

enum TPreviewMode { pmNormal, pmProportional, pmStretch, pmHidden };

class TFiltersEditor : public ::TForm {
public:
    explicit TFiltersEditor(::TComponent* AOwner = nullptr);
    ~TFiltersEditor() override;

    static TFiltersEditor* InsertForm(TDuzPicture* APicture, ::TWinControl* AParent);
    void SetPicture(TGraphic* APicture);

    TGraphic* Picture = nullptr;
    TFilterItems* FilterItems = nullptr;
    std::unique_ptr<TFormCreator> Creator;
    std::unique_ptr<TBitmap> IBitmap;
    bool IChanging = false;
    bool HistogramReady = false;
    ::TNotifyEvent Changed;

    ::TPanel* PanelLeft = nullptr;
    ::TSpeedButton* BAdd = nullptr;
    ::TSpeedButton* BDelete = nullptr;
    ::TSpeedButton* BMoveUp = nullptr;
    ::TSpeedButton* BMoveDown = nullptr;
    ::TCheckListBox* Filters = nullptr;
    ::TPageControl* PageProps = nullptr;
    ::TTabSheet* Properties = nullptr;
    ::TTabSheet* TabRegion = nullptr;
    ::TEdit* ELeft = nullptr;
    ::TUpDown* UDLeft = nullptr;
    ::TEdit* ETop = nullptr;
    ::TUpDown* UDTop = nullptr;
    ::TEdit* EWidth = nullptr;
    ::TUpDown* UDWidth = nullptr;
    ::TEdit* EHeight = nullptr;
    ::TUpDown* UDHeight = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabHistogram = nullptr;
    ::TCustomPaintControl* Image = nullptr;
    ::TPanel* PanelBottom = nullptr;
    ::TLabel* LPreview = nullptr;
    ::TComboBox* CBPreview = nullptr;
    ::TButton* BOK = nullptr;
    ::TTimer* Timer1 = nullptr;
    std::unique_ptr<TChart> Chart1;

    // What the preview shows: the filtered picture at its own size, fitted or stretched.
    TPreviewMode PreviewMode = pmProportional;
    TRect PreviewBounds;

    void FormShow();
    void FormClose();
    void FiltersClick();
    void EnableButtons();
    void ClearProperties();
    void CreateProperties();
    void FiltersClickCheck();
    void RegionChange();
    void ChangedProperties();
    void BAddClick();
    void BDeleteClick();
    void Swap(int A, int B);
    void CBPreviewChange();
    void Preview();
    void RepaintPreview();
    void CalcHistogram();
    // The largest rectangle of the bitmap's proportions inside W x H.
    static TRect BestFit(int BitmapWidth, int BitmapHeight, int W, int H);
    TDuzFilter* SelectedFilter() const;

private:
    void PaintPreview(QPainter* Painter);
    std::unique_ptr<TDuzPanelHost> ChartHost;
};

bool ShowFiltersEditor(::TComponent* AOwner, TGraphic* APicture, TFilterItems* AFilters);
bool ShowFiltersEditor(::TComponent* AOwner, TDuzPicture* APicture);

}  // namespace duz
