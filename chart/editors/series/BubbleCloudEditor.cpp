/*
 * Edits a bubble cloud series through track bars, a units combo and pages for pen and brush.
 * Showing the form takes the series from the form's tag, loads the controls with Filling set, and
 * then inserts or retargets the 3D grid page. User changes run through one shared wrapper that
 * calls the setter and then rereads the series for the captions. The border and pattern tabs are
 * filled from the page change handler, which the show also calls.
 */
#include "chart/editors/series/BubbleCloudEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/series/BubbleCloud.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <utility>

namespace duz {

namespace {
// A track bar with its caption above and the value's label at the caption's right.
::TTrackBar* makeCloudTrack(::TForm* Owner, ::TWinControl* Parent, const char* Name, const char* ValueName, int Top,
                            int Max, int Frequency, ::TLabel*& Value)
{
    // The value label goes back through the reference while the bar is returned. The bar sits 16
    // below the caption row: a Top of 56 puts the label at 56 and the bar at 72.
    Value = MakeCtl<::TLabel>(Owner, Parent, ValueName, 112, Top, 50, 13, QStringLiteral("0"));
    auto* track = MakeCtl<::TTrackBar>(Owner, Parent, Name, 8, Top + 16, 180, 28);
    track->SetMax(Max);
    track->SetFrequency(Frequency);
    return track;
}
}  // namespace

TBubbleCloudEditor::TBubbleCloudEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("BubbleCloudEditor"));
    PageControl1 = MakeEditorPages(this, 400, 230, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");

    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 6, "&Transparency:");
    TBTransp = makeCloudTrack(this, TabOptions, "TBTransp", "LTransp", 6, 100, 5, LTransp);
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 56, "&Rotation:");
    TBRotation = makeCloudTrack(this, TabOptions, "TBRotation", "LRotation", 56, 360, 16, LRotation);
    Label3 = MakeLabelFor(this, TabOptions, "Label3", 8, 106, "&Separation:");
    TBSeparation = makeCloudTrack(this, TabOptions, "TBSeparation", "LSeparation", 106, 100, 1, LSeparation);
    CBUnits = MakeListCombo(this, TabOptions, "CBUnits", 196, 122, 90, {"Percent", "Pixels"});
    CBUnits->SetItemIndex(0);
    Label4 = MakeLabelFor(this, TabOptions, "Label4", 208, 6, "Size R&atio:");
    LRatio = MakeCtl<::TLabel>(this, TabOptions, "LRatio", 300, 6, 50, 13, QStringLiteral("0"));
    TBRatio = MakeCtl<::TTrackBar>(this, TabOptions, "TBRatio", 200, 22, 180, 28);
    TBRatio->SetMax(300);
    TBRatio->SetFrequency(15);
    Label1->SetFocusControl(TBTransp);
    Label2->SetFocusControl(TBRotation);
    Label3->SetFocusControl(TBSeparation);
    Label4->SetFocusControl(TBRatio);
    PageControl1->SetActivePage(TabOptions);

    // Wraps a setter call so that it is skipped while the form loads, without a series, or when
    // the form is not showing. The captions are refreshed after the setter because they read the
    // series, so they show the value it kept.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (Filling || !Series || !FormShowing(this))
                return;
            apply();
            ShowLabels();
        };
    };
    TBTransp->OnChange = whileShowing([this] { Series->SetTransparency(TBTransp->Position()); });
    TBRotation->OnChange = whileShowing([this] { Series->SetRotation(TBRotation->Position()); });
    TBSeparation->OnChange = whileShowing([this] { Series->SetSeparation(TBSeparation->Position()); });
    // The item index is cast straight to the enum, so the combo's items must stay in the order of
    // TDuzUnits.
    CBUnits->OnChange = whileShowing([this] { Series->SetSeparationUnits(TDuzUnits(CBUnits->ItemIndex())); });
    // The bar counts hundredths: position 150 gives a ratio of 1.5, and the maximum of 300 gives
    // 3.
    TBRatio->OnChange = whileShowing([this] { Series->SetSizeRatio(TBRatio->Position() * 0.01); });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TBubbleCloudEditor::ShowLabels()
{
    // Both callers check Series first, and this method relies on it.
    LTransp->SetCaption(QString::number(Series->Transparency()));
    LRotation->SetCaption(QString::number(Series->Rotation()));
    LSeparation->SetCaption(QString::number(Series->Separation()));
    LRatio->SetCaption(FloatToStr(Series->SizeRatio()));
}

void TBubbleCloudEditor::FormShow()
{
    Series = TagObject<TBubbleCloudSeries>(this);
    if (!Series)
        return;
    const bool filling = std::exchange(Filling, true);
    TBRotation->SetPosition(Series->Rotation());
    TBSeparation->SetPosition(Series->Separation());
    TBTransp->SetPosition(Series->Transparency());
    CBUnits->SetItemIndex(int(Series->SeparationUnits()));
    // Rounding matters because the cast truncates: 0.29 times 100 comes out just under 29 and
    // would land on 28.
    TBRatio->SetPosition(int(std::nearbyint(Series->SizeRatio() * 100)));
    // The change handlers are muted here, so the captions need their own refresh.
    ShowLabels();
    // A page left from an earlier show is pointed at the current series instead of being inserted
    // again.
    if (auto* palette = dynamic_cast<TGrid3DSeriesEditor*>(Grid3DForm.Form()))
        palette->RefreshControls(Series);
    else if (Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), Series));
    Filling = filling;
    // Covers the tab that is already active, for which no page change is raised.
    PageControl1Change();
}

void TBubbleCloudEditor::PageControl1Change()
{
    if (!Series)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    FillPenOrPatternTab(page, TabBorder, Series->Pen(), TabPattern, Series->Brush());
}

}  // namespace duz
