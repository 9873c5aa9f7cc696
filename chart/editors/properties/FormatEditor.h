// The format editor ("Numeric Format"): composes a number, date-time, geographic or custom
// format for chart values, written with the locale's separators; and the preset number
// formats the other editors offer.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TFormatEditor : public ::TForm {
public:
    explicit TFormatEditor(::TComponent* AOwner = nullptr);

    // Shows the dialog for Format; on OK Result is the composed format, otherwise Format.
    static void Change(::TComponent* AOwner, const QString& Format, QString& Result, bool AllowDates);
    static void AddDefaultFormats(::TStrings* Items);
    // The format the controls describe.
    QString TheFormat() const;

    void FormShow();
    void RadioClick();
    void RBIntegerClick();
    void CBPercentClick();

    QString Format;
    bool IsDate = false;
    bool IsGeo = false;
    bool tmpChanging = false;

    ::TRadioButton* RBInteger = nullptr;
    ::TCheckBox* CBThousands = nullptr;
    ::TCheckBox* CBCurrency = nullptr;
    ::TCheckBox* CBPercent = nullptr;
    ::TLabel* LDecimals = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UpDown1 = nullptr;
    ::TCheckBox* CBFixedDecimals = nullptr;
    ::TLabel* LFixed = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UpDown2 = nullptr;
    ::TRadioButton* RBDate = nullptr;
    ::TComboBox* CBDate = nullptr;
    ::TRadioButton* RBGeo = nullptr;
    ::TComboBox* CBGeo = nullptr;
    ::TRadioButton* RBCustom = nullptr;
    ::TComboBox* CBCustom = nullptr;
    ::TButton* Button1 = nullptr;  // OK
    ::TButton* Button2 = nullptr;  // Cancel

private:
    void AnalyseNumber(QString Work);
    void ShowInList(::TComboBox* List, ::TRadioButton* Radio);
};

}  // namespace duz
