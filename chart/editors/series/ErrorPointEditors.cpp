/*
 * Edits the whisker size, units, colours and side pens of error point series, in a flat and a 3D
 * form. Both forms share the handlers of the base class, which reach the series through the
 * virtual Errors and Pointer, so the 3D class only overrides these two and lengthens the list of
 * sides. FormShow sets ErrorPointSeries from the Tag and fills the controls under Filling. One pen
 * editor serves the listed sides and is pointed at another pen when the selection changes.
 */
#include "chart/editors/series/ErrorPointEditors.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/statistical/DuzErrorPoint.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TErrorPointSeriesEditor::TErrorPointSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ErrorPointSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 220, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabBorders = MakeSheet(this, PageControl1, "TabBorders", "Borders");
    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "Error &Width:");
    UDBarWidth = MakeUpDownEdit(this, TabOptions, "SEBarwidth", "UDBarWidth", 92, 8, 0, 100, SEBarwidth);
    SEBarwidth->SetText(QStringLiteral("0"));
    Label1->SetFocusControl(SEBarwidth);
    RGWidthUnit = MakeCtl<::TRadioGroup>(this, TabOptions, "RGWidthUnit", 8, 40, 130, 64, QStringLiteral("Width Units:"));
    for (const char* item : {"P&ercent", "P&ixels"})
        RGWidthUnit->Items()->Add(QString::fromLatin1(item));
    CBColorEach = MakeCtl<::TCheckBox>(this, TabOptions, "CBColorEach", 8, 116, 110, 17, QStringLiteral("&Color Each"));
    LBBorders = MakeCtl<::TListBox>(this, TabBorders, "LBBorders", 0, 0, 80, 190);
    LBBorders->SetAlign(alLeft);
    for (const char* side : {"Left", "Top", "Right", "Bottom"})
        LBBorders->Items()->Add(QString::fromLatin1(side));
    LBBorders->SetItemIndex(0);
    PageControl1->SetActivePage(TabOptions);

    SEBarwidth->OnChange = [this](::TObject*) {
        if (!Filling && Errors() && FormShowing(this))
            Errors()->SetSize(UDBarWidth->Position());
    };
    RGWidthUnit->OnClick = [this](::TObject*) {
        // The index is cast straight to the units, so the items must stay in the enum's order:
        // item 0 percent, item 1 pixels. FormShow relies on the same order.
        if (!Filling && Errors())
            Errors()->SetSizeUnits(TErrorWidthUnits(RGWidthUnit->ItemIndex()));
    };
    CBColorEach->OnClick = [this](::TObject*) {
        if (!Filling && ErrorPointSeries)
            ErrorPointSeries->SetColorEachPoint(CBColorEach->Checked());
    };
    LBBorders->OnClick = [this](::TObject*) { LBBordersClick(); };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// The series is held as a plain TChartSeries because the flat and 3D kinds are reached through
// different casts. A null series also gives nullptr, so callers need only test this result.
TErrorsBase* TErrorPointSeriesEditor::Errors() const
{
    auto* series = dynamic_cast<TCustomErrorPointSeries*>(ErrorPointSeries);
    return series ? series->Errors() : nullptr;
}

TSeriesPointer* TErrorPointSeriesEditor::Pointer() const
{
    auto* series = dynamic_cast<TCustomErrorPointSeries*>(ErrorPointSeries);
    return series ? series->Pointer() : nullptr;
}

void TErrorPointSeriesEditor::FormShow()
{
    ErrorPointSeries = TagObject<TChartSeries>(this);
    // One test covers both a missing series and one of the wrong kind, so ErrorPointSeries can be
    // used below without another check.
    if (!Errors())
        return;
    const bool filling = std::exchange(Filling, true);
    UDBarWidth->SetPosition(Errors()->Size());
    RGWidthUnit->SetItemIndex(Errors()->SizeUnits() == ewuPercent ? 0 : 1);
    CBColorEach->SetChecked(ErrorPointSeries->ColorEachPoint());
    Filling = filling;
    if (Parent() && !FPointForm)
        FPointForm.Set(InsertPointerPage(Parent(), Pointer(), DuzMsg_GalleryPoint));
    // The Borders page may already be the active one when the form is shown, and then no page
    // change would come to build its pen editor.
    PageControl1Change();
}

// Makes the pen editor when Borders is first opened; IPenEditor being set stops a second one.
void TErrorPointSeriesEditor::PageControl1Change()
{
    if (!Errors() || PageControl1->ActivePage() != TabBorders || IPenEditor)
        return;
    IPenEditor = TPenDialog::InsertForm(Errors()->Format()->Left(), TabBorders);
    // The editor starts on the left pen, so it is moved at once to whichever side is selected in
    // the list.
    LBBordersClick();
}

void TErrorPointSeriesEditor::LBBordersClick()
{
    // The list's order differs from the sides' own order.
    static constexpr TErrorSide kListedSides[] = {esLeft, esTop, esRight, esBottom, esFront, esBack};
    const int index = LBBorders->ItemIndex();
    // The table has six sides, but the flat editor lists four, so the index is checked against the
    // list's own count. Index 1 is "Top" and gives esTop; indexes 4 and 5 exist only in the 3D
    // editor and give esFront and esBack.
    if (!IPenEditor || !Errors() || index < 0 || index >= LBBorders->Items()->Count())
        return;
    IPenEditor->RefreshPen(Errors()->Format()->Side(kListedSides[index]));
}

// The base constructor has already listed Left, Top, Right and Bottom, so Front and Back land at
// indexes 4 and 5, where the table in LBBordersClick expects them.
TErrorPoint3DSeriesEditor::TErrorPoint3DSeriesEditor(::TComponent* AOwner) : TErrorPointSeriesEditor(AOwner)
{
    SetName(QStringLiteral("ErrorPoint3DSeriesEditor"));
    for (const char* side : {"Front", "Back"})
        LBBorders->Items()->Add(QString::fromLatin1(side));
    PageControl1->SetActivePage(TabOptions);
}

// Casts to the 3D series class; with the base version the handlers would look for the flat class
// instead.
TErrorsBase* TErrorPoint3DSeriesEditor::Errors() const
{
    auto* series = dynamic_cast<TCustomErrorPoint3DSeries*>(ErrorPointSeries);
    return series ? series->Errors() : nullptr;
}

TSeriesPointer* TErrorPoint3DSeriesEditor::Pointer() const
{
    auto* series = dynamic_cast<TCustomErrorPoint3DSeries*>(ErrorPointSeries);
    return series ? series->Pointer() : nullptr;
}

}  // namespace duz
