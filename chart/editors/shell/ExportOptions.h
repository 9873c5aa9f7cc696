// The option forms of the two picture formats, shown by the export dialog beside the
// chart: colours, monochrome, resolution and filters of a bitmap; enhanced or old
// metafile. Each writes into its format's settings and previews the result.
#pragma once

#include "platform/ui/Form.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TUpDown;

namespace duz {

class TBMPExportFormat;
class TBMPExportOptions;
class TEMFExportFormat;

class TBMPOptions : public ::TForm {
public:
    explicit TBMPOptions(::TComponent* AOwner = nullptr, TBMPExportFormat* AFormat = nullptr);

    // The format edited; the form writes into its settings (created when needed).
    TBMPExportFormat* Format() const { return FFormat; }
    void SetFormat(TBMPExportFormat* Value);
    TBMPExportOptions* Settings() const;

    void FormShow();
    void CBColorsChange();
    void CBMonoClick();
    void EDpiChange();
    void BFiltersClick();
    // The format's bitmap, filters applied, into the preview (nothing without a panel).
    void RefreshPreview();

    ::TLabel* LColors = nullptr;
    ::TComboBox* CBColors = nullptr;
    ::TCheckBox* CBMono = nullptr;
    ::TLabel* LDpi = nullptr;
    ::TEdit* EDpi = nullptr;
    ::TUpDown* UDDpi = nullptr;
    ::TButton* BFilters = nullptr;
    ::TGroupBox* GroupPreview = nullptr;
    ::TImage* Image1 = nullptr;

private:
    TBMPExportFormat* FFormat = nullptr;
    bool FFilling = false;
};

class TEMFOptions : public ::TForm {
public:
    explicit TEMFOptions(::TComponent* AOwner = nullptr, TEMFExportFormat* AFormat = nullptr);

    TEMFExportFormat* Format() const { return FFormat; }
    void SetFormat(TEMFExportFormat* Value);

    void FormShow();
    void CBEnhancedClick();
    // The format's metafile played into the preview (nothing without a panel).
    void RefreshPreview();

    ::TCheckBox* CBEnhanced = nullptr;
    ::TGroupBox* GroupPreview = nullptr;
    ::TImage* Image1 = nullptr;

private:
    TEMFExportFormat* FFormat = nullptr;
    bool FFilling = false;
};

}  // namespace duz
