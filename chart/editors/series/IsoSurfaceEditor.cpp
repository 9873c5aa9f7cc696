/*
 * Extends the surface editor with a fixed Y position and a tab for the pen of the bands, built on
 * the base form's own pages. IsoShow handles OnShow and calls the base FormShow first, then
 * fetches the series again as its own type. Modifying keeps values that it puts into the controls
 * from being written back.
 */
#include "chart/editors/series/IsoSurfaceEditor.h"

#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/series/IsoSurface.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TIsoSurfaceEditor::TIsoSurfaceEditor(::TComponent* AOwner) : TSurfaceSeriesEditor(AOwner)
{
    SetName(QStringLiteral("IsoSurfaceEditor"));
    CBSmooth->SetVisible(false);
    TabBands = MakeSheet(this, PageControl1, "TabBands", "Bands");
    GroupBox1 = MakeCtl<::TGroupBox>(this, TabOptions, "GroupBox1", 200, 96, 180, 64);
    CBUseY = MakeCtl<::TCheckBox>(this, GroupBox1, "CBUseY", 10, 14, 110, 17, QStringLiteral("Use &Y"));
    EYPosition = MakeCtl<::TEdit>(this, GroupBox1, "EYPosition", 10, 36, 100, 21);

    CBUseY->OnClick = [this](::TObject*) { CBUseYClick(); };
    EYPosition->OnChange = [this](::TObject*) { EYPositionChange(); };
    // An event holds one handler, so this one runs the base's tab handling as well as its own.
    PageControl1->OnChange = [this](::TObject*) {
        PageControl1Change();
        BandsChange();
    };
    OnShow = [this](::TObject*) { IsoShow(); };
}

void TIsoSurfaceEditor::IsoShow()
{
    FormShow();
    IsoSurface = TagObject<TIsoSurfaceSeries>(this);
    if (!IsoSurface)
        return;
    const bool modifying = std::exchange(Modifying, true);
    CBUseY->SetChecked(IsoSurface->UseYPosition());
    // The series' value format may show fewer digits than the stored position has. Modifying keeps
    // that shortened text from being parsed back into the series.
    EYPosition->SetText(FormatFloat(IsoSurface->ValueFormat(), IsoSurface->YPosition()));
    EYPosition->SetEnabled(IsoSurface->UseYPosition());
    Modifying = modifying;
}

void TIsoSurfaceEditor::CBUseYClick()
{
    if (Modifying || !IsoSurface)
        return;
    IsoSurface->SetUseYPosition(CBUseY->Checked());
    EYPosition->SetEnabled(CBUseY->Checked());
}

void TIsoSurfaceEditor::EYPositionChange()
{
    if (Modifying || !IsoSurface)
        return;
    double value = 0;
    // Text that is not yet a number, such as a lone minus sign, is passed over and the series
    // keeps its last position.
    if (StrictTextToReal(EYPosition->Text(), value))
        IsoSurface->SetYPosition(value);
}

void TIsoSurfaceEditor::BandsChange()
{
    if (IsoSurface && PageControl1->ActivePage() == TabBands)
        FillTabOnce(TabBands, [this] { TPenDialog::InsertForm(IsoSurface->BandPen(), TabBands); });
}

}  // namespace duz
