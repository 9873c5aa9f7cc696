/*
 * Places extra editors on tabs and holds the small helpers that series editors share.
 * InsertSeriesEditorPage either builds a new tab on the series page or hands back a loose form;
 * TSeriesEditorPage then remembers the form and its sheet and frees whichever applies. The tab
 * fillers make an editor when its tab is first opened, and the rest builds number edits and
 * converts their text.
 */
#include "chart/editors/shell/SeriesEditorPages.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesPointer.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

::TForm* InsertSeriesEditorPage(::TWinControl* AParent, const TEditorFormFactory& Create, TObject* Edited,
                                const QString& Caption, int Position)
{
    if (!AParent || !Create)
        return nullptr;
    auto* sheet = dynamic_cast<::TTabSheet*>(AParent);
    // Only the series page takes extra tabs: an editor embedded in another editor's tab
    // (a side of a double bar) keeps its extra editor to itself.
    auto* seriesPage = sheet ? dynamic_cast<TFormDuzSeries*>(sheet->Owner()) : nullptr;
    ::TPageControl* pages = seriesPage ? sheet->PageControl() : nullptr;
    if (!pages) {
        ::TForm* form = Create(AParent, Edited);
        if (form) {
            form->SetCaption(Caption);
            form->SetTag(ObjectToTag(Edited));
        }
        return form;
    }
    // The series page owns its tabs and the forms on them.
    ::TComponent* host = seriesPage;
    auto* page = new ::TTabSheet(host);
    page->SetPageControl(pages);
    // The index is a position among the page control's tabs, so the sheet has to join the control
    // first.
    if (Position >= 0)
        page->SetPageIndex(Position);
    page->SetCaption(Caption);
    ::TForm* form = Create(host, Edited);
    // The sheet is already among the tabs here, so it is removed again when the factory makes no
    // form; otherwise an empty tab would stay.
    if (!form) {
        delete page;
        return nullptr;
    }
    form->SetAlign(alClient);
    DuzTranslateControl(form);
    AddFormTo(form, page, Edited);
    return form;
}

::TForm* InsertPointerPage(::TWinControl* AParent, TSeriesPointer* Pointer, const QString& Caption)
{
    const TEditorFormClass* editor = DuzGetFormClass(QStringLiteral("TSeriesPointerEditor"));
    if (!editor || !Pointer)
        return nullptr;
    return InsertSeriesEditorPage(AParent, editor->Create, Pointer, Caption);
}

void TSeriesEditorPage::Set(::TForm* Form)
{
    FForm = Form;
    // A form whose direct parent is not a tab sheet leaves FSheet empty, and Free then deletes the
    // form alone.
    FSheet = Form ? dynamic_cast<::TTabSheet*>(Form->Parent()) : nullptr;
}

void TSeriesEditorPage::Free()
{
    // Taken out of the references first: deleting the sheet deletes the form on it.
    ::TTabSheet* sheet = FSheet.get();
    ::TForm* form = FForm.get();
    // With both references empty, a second call, such as the one from the destructor, deletes null
    // and does nothing.
    FSheet.reset();
    FForm.reset();
    if (sheet && sheet->PageControl())
        delete sheet;
    else
        delete form;
}

void LinkSeriesColor(TButtonColor* Button, TChartSeries* Series)
{
    // The lambda keeps the bare series pointer, so the series must live as long as the button may
    // ask for its colour.
    Button->GetColorProc = [Series] { return Series->SeriesColor(); };
    Button->LinkProperty(Series, QStringLiteral("SeriesColor"));
}

void FillTabOnce(::TTabSheet* Tab, const std::function<void()>& Fill)
{
    // An empty tab is the only sign of a first visit, so a tab whose controls were deleted is
    // filled again.
    if (Tab && Tab->ControlCount() == 0 && Fill)
        Fill();
}

void FillPenOrPatternTab(::TTabSheet* Active, ::TTabSheet* Border, TPen* Pen, ::TTabSheet* Pattern, TDuzBrush* Brush)
{
    if (Active == Border)
        FillTabOnce(Border, [&] { TPenDialog::InsertForm(Pen, Border); });
    else if (Active == Pattern)
        FillTabOnce(Pattern, [&] { TBrushDialog::AddDialog(Brush, Pattern); });
}

::TUpDown* MakeUpDownEdit(::TComponent* Owner, ::TWinControl* Parent, const char* EditName, const char* UpDownName,
                          int Left, int Top, int Min, int Max, ::TEdit*& Edit, int Width)
{
    // The up-down starts where the edit ends: Left 100 with the default width 40 puts it at 140.
    Edit = MakeCtl<::TEdit>(Owner, Parent, EditName, Left, Top, Width, 21);
    auto* ud = MakeCtl<::TUpDown>(Owner, Parent, UpDownName, Left + Width, Top, 17, 21);
    ud->SetMin(Min);
    ud->SetMax(Max);
    ud->SetAssociate(Edit);
    return ud;
}

bool StrictTextToReal(const QString& Text, double& Value)
{
    try {
        // When the conversion throws, the assignment is not reached and Value keeps what the
        // caller had in it.
        Value = StrToFloat(Text.trimmed());
        return true;
    } catch (const EConvertError& e) {
        Dialogs::MessageDlg(QString(), e.Message(), Dialogs::mtError, Dialogs::mbOKOnly, 0);
        return false;
    }
}

double TextToRealOr(const QString& Text, double Old)
{
    return StrToFloatDef(Text.trimmed(), Old);
}

bool FormShowing(const ::TForm* Form)
{
    return Form && Form->Showing();
}

}  // namespace duz
