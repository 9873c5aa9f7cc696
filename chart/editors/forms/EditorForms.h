// What every editor form of the chart library uses: creating a form as a dialog of its
// own or embedding it into a tab sheet or panel with the object it edits in its Tag,
// scaling it to its host, yes/no questions, folder and picture dialogs, moving items
// between lists, file sizes as text, the arrow glyphs and the size memory of forms.
#pragma once

#include "chart/canvas/DuzEditors.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

class QImage;

namespace duz {

class TGraphic;
class TPicture;

// Creates a control owned by `owner`, named, placed on `parent` at the given bounds.
template <class T>
T* MakeCtl(::TComponent* owner, ::TWinControl* parent, const char* name, int left, int top, int width, int height,
           const QString& caption = {})
{
    auto* c = new T(owner);
    c->SetName(QString::fromLatin1(name));
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    if (!caption.isEmpty())
        c->SetCaption(caption);
    return c;
}

// An edit with its up-down (Min..Max, by Step) at its right; returns the up-down.
::TUpDown* MakeNumberEdit(::TComponent* Owner, ::TWinControl* Parent, const char* EditName, const char* UpDownName,
                          int Left, int Top, int Min, int Max, ::TEdit*& Edit, int Width = 44, int Step = 1);
// An auto-sized label whose accelerator focuses Focus (when given).
::TLabel* MakeLabelFor(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top,
                       const char* Caption, ::TWinControl* Focus = nullptr);
// A drop-down list of fixed items.
::TComboBox* MakeListCombo(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                           std::initializer_list<const char*> Items);
// A panel without bevel, aligned as given.
::TPanel* MakeFlatPanel(::TComponent* Owner, ::TWinControl* Parent, const char* Name, TAlign Align, int Left, int Top,
                        int Width, int Height);
// A new last page of the page control.
::TTabSheet* MakeSheet(::TComponent* Owner, ::TPageControl* Pages, const char* Name, const char* Caption);
// A dialog's OK and Cancel buttons (75 x 25) on Parent at Top: OK the default button,
// closing the dialog with mrOk; Cancel answering Escape.
std::pair<::TButton*, ::TButton*> MakeOkCancelButtons(::TForm* Form, ::TWinControl* Parent, const char* OkName,
                                                      int OkLeft, const char* CancelName, int CancelLeft, int Top);
// The page control that fills an editor form embedded in its host: the form aligned to the
// host's client area (sizeable when asked), Width x Height as designed.
::TPageControl* MakeEditorPages(::TForm* Form, int Width, int Height, bool Sizeable = false,
                                const char* Name = "PageControl1");

// Centred on the owner's form when the form has one, else on the screen.
void PositionToCenter(::TForm* Form);
// The top-level form that contains the component (a control), else the component.
::TComponent* DuzGetParentForm(::TComponent* AComponent);
// The first form among the control's parents (not the control itself), or nullptr.
::TForm* GetFirstParentForm(::TControl* Control);

// An editor shown as a dialog of its own: owned by the owner's form, not aligned,
// centred and sizeable.
template <class F, class... Args>
F* DuzCreateForm(::TComponent* AOwner, Args&&... args)
{
    auto* form = new F(DuzGetParentForm(AOwner), std::forward<Args>(args)...);
    form->SetAlign(alNone);
    PositionToCenter(form);
    form->SetBorderStyle(::bsSizeable);
    return form;
}

// Embeds the form into the parent (a tab sheet or panel) as a borderless child with the
// edited object in its Tag, and shows it (a hidden parent is shown meanwhile so that the
// form is made and its OnShow runs, then hidden again).
void AddFormTo(::TForm* AForm, ::TWinControl* AParent, std::intptr_t ATag);
void AddFormTo(::TForm* AForm, ::TWinControl* AParent, TObject* AObject);
void AddFormTo(::TForm* AForm, ::TWinControl* AParent);
// The form embedded into the parent before, when there is one and it is a T.
template <class T>
T* FormOn(const ::TWinControl* AParent)
{
    return AParent->ControlCount() > 0 ? dynamic_cast<T*>(AParent->Controls(0)) : nullptr;
}
// Scales the form to the density of the form it is placed in.
void DuzScaleForm(::TForm* AForm);
void ShowControls(bool Visible, std::initializer_list<::TControl*> Controls);

// The edited object an editor form keeps in its Tag.
template <class T>
T* TagObject(const ::TComponent* Form)
{
    return dynamic_cast<T*>(reinterpret_cast<TObject*>(Form->Tag()));
}

// A question with Yes and No; true for Yes.
bool DuzYesNo(const QString& Message, ::TControl* Owner = nullptr);
// "Delete <name> ?"
bool DuzYesNoDelete(const QString& AName, ::TControl* Owner = nullptr);
// The folder chooser; on OK the folder is stored and true returned.
bool DuzSelectFolder(const QString& Caption, const QString& Root, QString& Folder);
// The save-picture dialog for the graphic's kind; saves on OK.
void DuzSavePictureDialog(::TComponent* AOwner, TGraphic* Graphic);
// Appends the selected items of Source (with their objects) to Dest, then deletes them
// from Source.
void MoveList(::TListBox* Source, ::TListBox* Dest);
// Appends every item to Dest and clears Source.
void MoveListAll(::TStrings* Source, ::TStrings* Dest);
// "<n> bytes" below 1 MB, "<n> KB" below 1 GB, else "<n> MB".
QString FileSizeToStr(std::uint32_t Size);
// The two arrow glyphs of the up and down buttons.
void DuzLoadArrowBitmaps(TPicture* Up, TPicture* Down);
// The arrow glyphs as button pictures.
std::shared_ptr<const QImage> DuzArrowGlyph(bool Up);

// A form's size under "<prefix>Width" and "<prefix>Height" in the editor settings.
void DuzLoadFormSize(::TForm* Form, const QString& Prefix);
void DuzSaveFormSize(::TForm* Form, const QString& Prefix);

}  // namespace duz
