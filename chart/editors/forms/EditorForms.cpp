/*
 * Helpers shared by editor forms: they embed a form in another form's control, build standard
 * controls in code, ask the user questions, move list items and keep form sizes in the registry.
 * The AddFormTo overloads all end in the one with an integer tag, which strips the frame, attaches
 * the form, scales it through DuzScaleForm and shows it. The size functions form a pair: both
 * build their value names from the same prefix. The functions keep no state of their own between
 * calls.
 */
#include "chart/editors/forms/EditorForms.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzProcs.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace duz {

void PositionToCenter(::TForm* Form)
{
    if (!Form)
        return;
    Form->SetPosition(Form->Owner() ? poOwnerFormCenter : poScreenCenter);
}

::TComponent* DuzGetParentForm(::TComponent* AComponent)
{
    auto* control = dynamic_cast<::TControl*>(AComponent);
    if (!control)
        return AComponent;
    ::TControl* top = control;
    // Climbs to the outermost control, so for an embedded form the answer is the form around it
    // all. GetFirstParentForm stops at the nearest one instead. The component itself comes back
    // when it is no control or when the top is not a form.
    while (top->Parent())
        top = top->Parent();
    return dynamic_cast<::TForm*>(top) ? top : AComponent;
}

::TForm* GetFirstParentForm(::TControl* Control)
{
    // Starts at the parent, so a form passed in is never its own answer; DuzScaleForm relies on
    // this to find the host.
    for (::TControl* c = Control ? Control->Parent() : nullptr; c; c = c->Parent())
        if (auto* form = dynamic_cast<::TForm*>(c))
            return form;
    return nullptr;
}

void DuzScaleForm(::TForm* AForm)
{
    ::TForm* host = GetFirstParentForm(AForm);
    if (!host || host->PixelsPerInch() == AForm->PixelsPerInch())
        return;
    // With a host at 120 and the form at 96 this scales by 120/96 = 1.25. The form's own value is
    // updated afterwards, as it is the divisor here; once both are equal, a second call does
    // nothing.
    AForm->ScaleBy(host->PixelsPerInch(), AForm->PixelsPerInch());
    AForm->SetPixelsPerInch(host->PixelsPerInch());
}

void AddFormTo(::TForm* AForm, ::TWinControl* AParent, std::intptr_t ATag)
{
    // Both AForm and AParent must be non-null. Frame, border icons and positioning are switched
    // off so that the form behaves like a plain child control.
    AForm->SetParentColor(true);
    AForm->SetColor(AParent->Color());
    AForm->SetPosition(poDesigned);
    AForm->SetBorderStyle(::bsNone);
    AForm->SetBorderIcons(0);
    AForm->SetTag(ATag);
    AForm->SetParent(AParent);
    // A hidden tab sheet must not keep the form from being made and shown.
    const bool parentVisible = AParent->Visible();
    AParent->SetVisible(true);
    if (AForm->Align() == alNone) {
        AForm->SetLeft(4);
        // Centres a form that nearly fills the parent and caps the gap at 4: heights 100 and 96
        // give 2, heights 300 and 100 give 4. The absolute value keeps the top from going negative
        // when the form is taller.
        AForm->SetTop(std::min(4, std::abs(AParent->ClientHeight() - AForm->ClientHeight()) / 2));
    }
    // Must follow SetParent, because the host is found through the parent chain.
    DuzScaleForm(AForm);
    if (AForm->ParentFont())
        AForm->SetFont(AParent->Font());
    AForm->Show();
    AParent->SetVisible(parentVisible);
}

void AddFormTo(::TForm* AForm, ::TWinControl* AParent, TObject* AObject)
{
    AddFormTo(AForm, AParent, ObjectToTag(AObject));
}

void AddFormTo(::TForm* AForm, ::TWinControl* AParent)
{
    // Passes the form's present tag on, so it survives the embedding.
    AddFormTo(AForm, AParent, AForm->Tag());
}

void ShowControls(bool Visible, std::initializer_list<::TControl*> Controls)
{
    // Null entries are skipped, so a list may name controls that were not made.
    for (::TControl* c : Controls)
        if (c)
            c->SetVisible(Visible);
}

::TUpDown* MakeNumberEdit(::TComponent* Owner, ::TWinControl* Parent, const char* EditName, const char* UpDownName,
                          int Left, int Top, int Min, int Max, ::TEdit*& Edit, int Width, int Step)
{
    Edit = MakeCtl<::TEdit>(Owner, Parent, EditName, Left, Top, Width, 21);
    // Placed against the edit's right border: an edit at 10 with width 40 puts it at 50. The pair
    // therefore takes Width + 17 pixels in all.
    auto* ud = MakeCtl<::TUpDown>(Owner, Parent, UpDownName, Left + Width, Top, 17, 21);
    ud->SetMin(Min);
    ud->SetMax(Max);
    ud->SetIncrement(Step);
    ud->SetAssociate(Edit);
    return ud;
}

::TLabel* MakeLabelFor(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top,
                       const char* Caption, ::TWinControl* Focus)
{
    auto* label = MakeCtl<::TLabel>(Owner, Parent, Name, Left, Top, 60, 13, QString::fromLatin1(Caption));
    // The 60 x 13 above is only a starting size; the label then fits itself to its caption.
    label->SetAutoSize(true);
    if (Focus)
        label->SetFocusControl(Focus);
    return label;
}

::TComboBox* MakeListCombo(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                           std::initializer_list<const char*> Items)
{
    auto* combo = MakeCtl<::TComboBox>(Owner, Parent, Name, Left, Top, Width, 21);
    // The user can only pick from the list, not type. No item is selected here, so the caller sets
    // the first choice.
    combo->SetStyle(csDropDownList);
    for (const char* item : Items)
        combo->Items()->Add(QString::fromLatin1(item));
    return combo;
}

::TPanel* MakeFlatPanel(::TComponent* Owner, ::TWinControl* Parent, const char* Name, TAlign Align, int Left, int Top,
                        int Width, int Height)
{
    auto* panel = MakeCtl<::TPanel>(Owner, Parent, Name, Left, Top, Width, Height);
    panel->SetAlign(Align);
    panel->SetBevelOuter(::bvNone);
    return panel;
}

::TTabSheet* MakeSheet(::TComponent* Owner, ::TPageControl* Pages, const char* Name, const char* Caption)
{
    auto* sheet = new ::TTabSheet(Owner);
    sheet->SetName(QString::fromLatin1(Name));
    sheet->SetCaption(QString::fromLatin1(Caption));
    sheet->SetPageControl(Pages);
    return sheet;
}

std::pair<::TButton*, ::TButton*> MakeOkCancelButtons(::TForm* Form, ::TWinControl* Parent, const char* OkName,
                                                      int OkLeft, const char* CancelName, int CancelLeft, int Top)
{
    auto* ok = MakeCtl<::TButton>(Form, Parent, OkName, OkLeft, Top, 75, 25, QStringLiteral("OK"));
    ok->SetDefault(true);
    // TDuzButton::RunEditor looks for this result before it redraws the symbol and runs OnClick.
    ok->SetModalResult(mrOk);
    auto* cancel = MakeCtl<::TButton>(Form, Parent, CancelName, CancelLeft, Top, 75, 25, QStringLiteral("Cancel"));
    cancel->SetCancel(true);
    return {ok, cancel};
}

::TPageControl* MakeEditorPages(::TForm* Form, int Width, int Height, bool Sizeable, const char* Name)
{
    Form->SetAlign(alClient);
    if (Sizeable)
        Form->SetBorderStyle(::bsSizeable);
    // Set after the border style, since the frame around the client area depends on that style.
    Form->SetClientWidth(Width);
    Form->SetClientHeight(Height);
    auto* pages = MakeCtl<::TPageControl>(Form, Form, Name, 0, 0, Width, Height);
    pages->SetAlign(alClient);
    return pages;
}

bool DuzYesNo(const QString& Message, ::TControl* Owner)
{
    // A busy cursor left on by the caller would also show over the question. It is not put back
    // afterwards.
    if (Screen)
        Screen->SetCursor(crDefault);
    // Near the control that asks, a little right of and below its corner.
    return Dialogs::MessageDlgAt(QString(), Message, Dialogs::mtConfirmation, Dialogs::mbYesNo, mrYes, Owner,
                                 QPoint(20, 30)) == mrYes;
}

bool DuzYesNoDelete(const QString& AName, ::TControl* Owner)
{
    // A copy, because replace works in place and the message text is shared.
    QString text = DuzMsg_SureToDelete;
    text.replace(QLatin1String("%s"), AName);
    return DuzYesNo(text, Owner);
}

bool DuzSelectFolder(const QString& Caption, const QString& Root, QString& Folder)
{
    Dialogs::FolderRequest request;
    request.title = Caption;
    // Folder is both input and output: a non-empty one wins over Root as the starting place, and
    // it stays untouched when the dialog is cancelled.
    request.initialDir = Folder.isEmpty() ? Root : Folder;
    const Dialogs::FolderAnswer answer = Dialogs::FolderDialog(request);
    if (!answer.accepted)
        return false;
    Folder = answer.folder;
    return true;
}

void DuzSavePictureDialog(::TComponent*, TGraphic* Graphic)
{
    if (!Graphic)
        return;
    Dialogs::FileRequest request;
    request.save = true;
    // The filter follows the graphic's class, so a different kind of picture gets its own file
    // types.
    request.filter = GraphicFilter(Graphic->ClassInfo());
    request.overwritePrompt = true;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (answer.accepted)
        Graphic->SaveToFile(answer.fileName);
}

void MoveList(::TListBox* Source, ::TListBox* Dest)
{
    // Works in two passes: copying first keeps the items in their order and leaves the indexes
    // alone while they are read.
    TStrings* from = Source->Items();
    for (int i = 0; i < from->Count(); ++i)
        if (Source->Selected(i))
            Dest->Items()->AddObject(from->Strings(i), from->Objects(i));
    int i = 0;
    while (i < from->Count()) {
        // After a deletion the next item slides into the same index, so i stays. With A and B
        // selected in A, B, C, index 0 is deleted twice, then C is passed over and the loop ends.
        if (Source->Selected(i))
            from->Delete(i);
        else
            ++i;
    }
}

void MoveListAll(::TStrings* Source, ::TStrings* Dest)
{
    // Source and Dest must be different lists: Count() is read again on each turn, so a list added
    // to itself would never reach its end.
    for (int i = 0; i < Source->Count(); ++i)
        Dest->AddObject(Source->Strings(i), Source->Objects(i));
    Source->Clear();
}

QString FileSizeToStr(std::uint32_t Size)
{
    // Each unit is kept until its number reaches 1024 of the next step, and the shifts drop the
    // remainder: 1500000 gives 1464 KB, 1048576 gives 1024 KB, and 1073741824 gives 1024 MB. The
    // largest 32-bit size gives 4095 MB.
    if (Size < 1048576u) {
        QString text = DuzMsg_FileSize;
        return text.replace(QLatin1String("%d"), QString::number(Size));
    }
    if (Size < 1073741824u)
        return QStringLiteral("%1 KB").arg(Size >> 10);
    return QStringLiteral("%1 MB").arg(Size >> 20);
}

void DuzLoadArrowBitmaps(TPicture* Up, TPicture* Down)
{
    DuzLoadBitmap(Up, QStringLiteral("DuzArrowUp"));
    DuzLoadBitmap(Down, QStringLiteral("DuzArrowDown"));
}

std::shared_ptr<const QImage> DuzArrowGlyph(bool Up)
{
    TPicture picture;
    DuzLoadBitmap(&picture, Up ? QStringLiteral("DuzArrowUp") : QStringLiteral("DuzArrowDown"));
    if (!picture.Graphic())
        return nullptr;
    // White is the glyph's background.
    QImage image = picture.Graphic()->ToImage().convertToFormat(QImage::Format_ARGB32);
    // Alpha is ignored in the comparison and only exact white matches; a near white such as
    // 0xFEFEFE stays visible. The value 0 is fully transparent, which the ARGB32 format can hold.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                image.setPixel(x, y, 0);
    return std::make_shared<const QImage>(image);
}

void DuzLoadFormSize(::TForm* Form, const QString& Prefix)
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(DuzEditorKey))
        return;
    // The present size is the fallback, so a missing value leaves that dimension as it is.
    int width = Form->Width();
    int height = Form->Height();
    try {
        // Values under 100 are raised, so a stored 40 gives 100 and the form cannot come back too
        // small to use. If reading the height throws, a width already read still applies.
        if (reg.ValueExists(Prefix + QStringLiteral("Width")))
            width = std::max(100, reg.ReadInteger(Prefix + QStringLiteral("Width")));
        if (reg.ValueExists(Prefix + QStringLiteral("Height")))
            height = std::max(100, reg.ReadInteger(Prefix + QStringLiteral("Height")));
    } catch (const ERegistryException&) {
        // A value of another kind keeps the designed size.
    }
    // Only the size is restored; the form keeps its position.
    Form->SetBounds(Form->Left(), Form->Top(), width, height);
}

void DuzSaveFormSize(::TForm* Form, const QString& Prefix)
{
    // The names must stay equal to those read in DuzLoadFormSize: a prefix of "Pen" gives
    // "PenWidth" and "PenHeight".
    DuzSaveIntegerOption(Prefix + QStringLiteral("Width"), Form->Width());
    DuzSaveIntegerOption(Prefix + QStringLiteral("Height"), Form->Height());
}

}  // namespace duz
