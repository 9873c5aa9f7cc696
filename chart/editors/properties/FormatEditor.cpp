/*
 * Lets the user put together a number, date, geographic or custom format string. On showing, the
 * incoming Format is looked up in the date and geographic lists, and failing that AnalyseNumber
 * takes it apart into the check boxes and digit counts, or hands it to the custom list. TheFormat
 * goes the other way and builds the string from the controls. Both directions use the separators
 * and currency string of the current format settings. While the code itself sets controls,
 * tmpChanging keeps RadioClick from reacting.
 */
#include "chart/editors/properties/FormatEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <tuple>

namespace duz {

namespace {
const char* const kDateFormats[] = {"mm-yyyy", "mm-dd-yy", "dd-mm-yyyy", "mmm",  "ddd",     "MMM",
                                    "yy",      "MMM-yyyy", "yyyy",       "yyyy-MMM", "yyyy-mm", "yy-MMM"};
// Holds degree signs, so the entries are read as UTF-8. The first one is what RadioClick offers
// when the geographic field is empty.
const char* const kGeoFormats[] = {"ddd\u00B0 mm' ss\".zzz", "ddd mm' ss\".zzz", "ddd deg mm' ss\".zzz", "ddd mm ss.zzz",
                                   "ddd mm ss",              "ddd mm",           "ddd\u00B0",            "ddd"};

// The comparison is exact and respects case, which matters because "mmm" and "MMM" are separate
// entries in the date list.
bool listed(const ::TComboBox* List, const QString& Text)
{
    for (int i = 0; i < List->Items()->Count(); ++i)
        if (List->Items()->Strings(i) == Text)
            return true;
    return false;
}
}  // namespace

TFormatEditor::TFormatEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("FormatEditor"));
    SetCaption(QStringLiteral("Numeric Format"));
    SetBorderStyle(::bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(330);
    SetClientHeight(238);

    RBInteger = MakeCtl<::TRadioButton>(this, this, "RBInteger", 10, 10, 120, 17, QStringLiteral("&Number"));
    CBThousands = MakeCtl<::TCheckBox>(this, this, "CBThousands", 28, 32, 120, 17, QStringLiteral("&Thousands"));
    CBCurrency = MakeCtl<::TCheckBox>(this, this, "CBCurrency", 28, 52, 120, 17, QStringLiteral("C&urrency"));
    CBPercent = MakeCtl<::TCheckBox>(this, this, "CBPercent", 28, 72, 120, 17, QStringLiteral("&Percent"));
    LDecimals = MakeCtl<::TLabel>(this, this, "LDecimals", 160, 34, 66, 13, QStringLiteral("D&ecimals:"));
    Edit1 = MakeCtl<::TEdit>(this, this, "Edit1", 228, 30, 40, 21);
    UpDown1 = MakeCtl<::TUpDown>(this, this, "UpDown1", 268, 30, 17, 21);
    UpDown1->SetMax(20);
    UpDown1->SetAssociate(Edit1);
    LDecimals->SetFocusControl(Edit1);
    CBFixedDecimals = MakeCtl<::TCheckBox>(this, this, "CBFixedDecimals", 228, 56, 90, 17, QStringLiteral("F&ixed"));
    LFixed = MakeCtl<::TLabel>(this, this, "LFixed", 160, 82, 66, 13, QStringLiteral("&Fixed:"));
    Edit2 = MakeCtl<::TEdit>(this, this, "Edit2", 228, 78, 40, 21);
    UpDown2 = MakeCtl<::TUpDown>(this, this, "UpDown2", 268, 78, 17, 21);
    UpDown2->SetMax(20);
    UpDown2->SetAssociate(Edit2);
    LFixed->SetFocusControl(Edit2);

    RBDate = MakeCtl<::TRadioButton>(this, this, "RBDate", 10, 114, 110, 17, QStringLiteral("&Date Time:"));
    CBDate = MakeCtl<::TComboBox>(this, this, "CBDate", 124, 112, 190, 21);
    RBGeo = MakeCtl<::TRadioButton>(this, this, "RBGeo", 10, 142, 110, 17, QStringLiteral("&Geographic:"));
    CBGeo = MakeCtl<::TComboBox>(this, this, "CBGeo", 124, 140, 190, 21);
    RBCustom = MakeCtl<::TRadioButton>(this, this, "RBCustom", 10, 170, 110, 17, QStringLiteral("&Custom:"));
    CBCustom = MakeCtl<::TComboBox>(this, this, "CBCustom", 124, 168, 190, 21);
    for (const char* f : kDateFormats)
        CBDate->Items()->Add(QString::fromUtf8(f));
    // All three lists start disabled; ShowInList or RadioClick enables the one in use. TheFormat
    // depends on this, as an enabled custom list is its sign that Custom was chosen.
    for (::TComboBox* list : {CBDate, CBGeo, CBCustom}) {
        list->SetEnabled(false);
        list->OnChange = [this, list](::TObject*) { Format = list->Text(); };
    }
    std::tie(Button1, Button2) = MakeOkCancelButtons(this, this, "Button1", 160, "Button2", 242, 204);
    Button2->SetModalResult(mrCancel);

    RBInteger->OnClick = [this](::TObject*) { RBIntegerClick(); };
    for (::TRadioButton* rb : {RBDate, RBGeo, RBCustom})
        rb->OnClick = [this](::TObject*) { RadioClick(); };
    CBThousands->OnClick = [this](::TObject*) { RadioClick(); };
    CBCurrency->OnClick = [this](::TObject*) { RadioClick(); };
    CBPercent->OnClick = [this](::TObject*) { CBPercentClick(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Appends to whatever Items holds, without clearing it or looking for duplicates.
void TFormatEditor::AddDefaultFormats(::TStrings* Items)
{
    Items->Add(DuzMsg_DefValueFormat);
    Items->Add(DuzMsg_DefPercentFormat);
    Items->Add(DuzMsg_DefLogValueFormat);
    for (const char* f : {"0", "0.0", "0.#", "#.#", "#,##0.00;(#,##0.00)", "00e-0", "#.# x10E-#"})
        Items->Add(QString::fromLatin1(f));
}

// Runs the dialog and writes Result only after it has closed; any outcome but OK gives AFormat
// back unchanged. Without AllowDates the date choice is hidden, while the geographic one stays.
void TFormatEditor::Change(::TComponent* AOwner, const QString& AFormat, QString& Result, bool AllowDates)
{
    TFormatEditor editor(AOwner);
    editor.Format = AFormat;
    editor.RBDate->SetVisible(AllowDates);
    editor.CBDate->SetVisible(AllowDates);
    Result = editor.ShowModal() == mrOk ? editor.TheFormat() : AFormat;
}

// Adds the format to the list when it is not there yet, so one that came from outside can still be
// picked again after trying others.
void TFormatEditor::ShowInList(::TComboBox* List, ::TRadioButton* Radio)
{
    List->SetEnabled(true);
    if (!listed(List, Format))
        List->Items()->Add(Format);
    List->SetText(Format);
    Radio->SetChecked(true);
}

void TFormatEditor::FormShow()
{
    // Ticking a radio button below would otherwise reach RadioClick, which changes the enabled
    // lists and moves the focus.
    tmpChanging = true;
    CBCustom->Clear();
    CBCustom->Items()->Add(QStringLiteral("#.#"));
    CBCustom->Items()->Add(QStringLiteral("0.0%"));
    CBGeo->Clear();
    for (const char* f : kGeoFormats)
        CBGeo->Items()->Add(QString::fromUtf8(f));
    const TFormatSettings& fs = FormatSettings();
    // The date list was filled in the constructor and is not cleared here, so the locale's formats
    // are added only when missing.
    for (const QString& f : {fs.ShortDateFormat, fs.ShortTimeFormat})
        if (!listed(CBDate, f))
            CBDate->Items()->Add(f);

    // The lists must be complete by now, since finding the format in one of them decides how it is
    // shown. Dates are tried before geographic formats, and only what is in neither is analysed as
    // a number.
    if (IsDate || listed(CBDate, Format))
        ShowInList(CBDate, RBDate);
    else if (IsGeo || listed(CBGeo, Format))
        ShowInList(CBGeo, RBGeo);
    else
        AnalyseNumber(Format);
    DuzTranslateControl(this);
    tmpChanging = false;
}

// Strips each recognised part from Work and sets its control; if only # and 0 remain, it was a
// plain number. With a comma and a dot as separators, "#,##0.00" ticks Thousands, gives two fixed
// decimals and leaves "###0", whose single zero becomes one fixed digit. TheFormat builds the same
// string from that.
void TFormatEditor::AnalyseNumber(QString Work)
{
    const TFormatSettings& fs = FormatSettings();
    if (const int at = Work.indexOf(QLatin1Char('%')); at >= 0) {
        CBPercent->SetChecked(true);
        CBPercentClick();
        Work.remove(at, 1);
    }
    // An empty currency string would be found at position 0 in any format and tick the box. The
    // currency goes before the separators because it may contain one itself, as "kr." does.
    if (!fs.CurrencyString.isEmpty())
        if (const int at = Work.indexOf(fs.CurrencyString); at >= 0) {
            CBCurrency->SetChecked(true);
            Work.remove(at, fs.CurrencyString.size());
        }
    // Only the first separator is removed, so "#,###,###" keeps a comma and ends up as a custom
    // format.
    if (const int at = Work.indexOf(fs.ThousandSeparator); at >= 0) {
        CBThousands->SetChecked(true);
        Work.remove(at, 1);
    }
    if (const int at = Work.indexOf(fs.DecimalSeparator); at >= 0) {
        RBInteger->SetChecked(true);
        int decimals = 0;
        // Counts the placeholders straight after the separator and stops at the end of the text or
        // at any other character, which then stays in Work and makes the format custom.
        while (at + 1 + decimals < Work.size() &&
               (Work[at + 1 + decimals] == QLatin1Char('#') || Work[at + 1 + decimals] == QLatin1Char('0')))
            ++decimals;
        UpDown1->SetPosition(decimals);
        // The count is tested first because a format ending in the separator has no character
        // after it to look at.
        CBFixedDecimals->SetChecked(decimals > 0 && Work[at + 1] == QLatin1Char('0'));
        Work.remove(at, 1 + decimals);
    }
    for (const QChar c : Work)
        if (c != QLatin1Char('#') && c != QLatin1Char('0')) {
            // Not a plain number: the format as given is a custom one.
            ShowInList(CBCustom, RBCustom);
            // Controls ticked on the way here do no harm, as TheFormat looks at the custom list
            // before the others.
            return;
        }
    RBInteger->SetChecked(true);
    // An empty format also gets here and is shown as a number without fixed digits.
    UpDown2->SetPosition(int(Work.count(QLatin1Char('0'))));
}

// Brings the lists in line with the chosen radio button and moves the focus to the one in use. An
// empty date or geographic field gets a default, so that TheFormat has something to return. The
// Thousands and Currency boxes call this too; with Number chosen it then only confirms the enabled
// states.
void TFormatEditor::RadioClick()
{
    if (tmpChanging)
        return;
    IsDate = RBDate->Checked();
    IsGeo = RBGeo->Checked();
    if (RBDate->Checked() || RBGeo->Checked() || RBCustom->Checked())
        RBInteger->SetChecked(false);
    CBDate->SetEnabled(RBDate->Checked());
    CBGeo->SetEnabled(RBGeo->Checked());
    CBCustom->SetEnabled(RBCustom->Checked());
    if (IsDate) {
        if (CBDate->Text().isEmpty())
            CBDate->SetText(FormatSettings().ShortDateFormat);
        CBDate->SetFocus();
    } else if (IsGeo) {
        if (CBGeo->Text().isEmpty())
            CBGeo->SetText(CBGeo->Items()->Strings(0));
        CBGeo->SetFocus();
    } else {
        CBPercent->SetEnabled(!CBCustom->Enabled());
        if (CBCustom->Enabled())
            CBCustom->SetFocus();
    }
}

// Acts only when Number becomes checked, so the unchecking done in RadioClick cannot lead back
// into it.
void TFormatEditor::RBIntegerClick()
{
    if (tmpChanging || !RBInteger->Checked())
        return;
    RadioClick();
}

// Percent excludes thousands and currency, so both are cleared and disabled while it is ticked.
void TFormatEditor::CBPercentClick()
{
    const bool percent = CBPercent->Checked();
    if (percent) {
        // Saved and restored because AnalyseNumber calls this while FormShow has the flag raised;
        // setting it to false here would let the rest of the loading reach RadioClick.
        const bool changing = std::exchange(tmpChanging, true);
        CBThousands->SetChecked(false);
        CBCurrency->SetChecked(false);
        tmpChanging = changing;
    }
    CBThousands->SetEnabled(!percent);
    CBCurrency->SetEnabled(!percent);
}

QString TFormatEditor::TheFormat() const
{
    if (CBCustom->Enabled())
        return CBCustom->Text();
    if (RBInteger->Checked()) {
        const TFormatSettings& fs = FormatSettings();
        QString result = CBCurrency->Checked() ? fs.CurrencyString : QString();
        const int fixed = UpDown2->Position();
        const bool thousands = CBThousands->Checked();
        // With a comma as separator and Thousands ticked, 2 fixed digits give "#,#00", 5 give
        // "00,000" and none give "#,###". Without Thousands, 2 give "00" and none a single "#".
        if (fixed > 0 && !thousands)
            result += QString(fixed, QLatin1Char('0'));
        else if (fixed > 0 && fixed < 4)
            result += QLatin1Char('#') + QString(fs.ThousandSeparator) + QString(3 - fixed, QLatin1Char('#')) +
                      QString(fixed, QLatin1Char('0'));
        else if (fixed >= 4)
            result += QString(fixed - 3, QLatin1Char('0')) + QString(fs.ThousandSeparator) + QStringLiteral("000");
        else
            result += thousands ? QLatin1Char('#') + QString(fs.ThousandSeparator) + QStringLiteral("###")
                                : QStringLiteral("#");
        const int decimals = UpDown1->Position();
        // Two places give ".00" with Fixed ticked and ".##" without.
        if (decimals > 0)
            result += QString(fs.DecimalSeparator) +
                      QString(decimals, CBFixedDecimals->Checked() ? QLatin1Char('0') : QLatin1Char('#'));
        if (CBPercent->Checked())
            result += QLatin1Char('%');
        return result;
    }
    if (RBDate->Checked())
        return CBDate->Text();
    if (RBGeo->Checked())
        return CBGeo->Text();
    // With no choice made at all the result is an empty string.
    return {};
}

}  // namespace duz
