/*
 * Builds a modal memo dialog in code and wraps it in two DuzEditStrings calls, one for a list of
 * lines and one for a single text. Both copy the caller's text into Memo1, run the dialog, and
 * copy the memo back only after OK without ReadOnly. Copy, Load and Save work on the memo alone,
 * so the caller's data stays as it was until the dialog closes.
 */
#include "chart/editors/properties/StringsEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TStringsEditor::TStringsEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("StringsEditor"));
    SetCaption(QStringLiteral("Text Editor"));
    SetPosition(poScreenCenter);
    // Key preview lets the form's OnKeyDown see Escape before the focused memo does.
    SetKeyPreview(true);
    SetClientWidth(420);
    SetClientHeight(300);
    Panel1 = MakeFlatPanel(this, this, "Panel1", alBottom, 0, 266, 420, 34);
    Button3 = MakeCtl<::TButton>(this, Panel1, "Button3", 6, 5, 66, 25, QStringLiteral("&Copy"));
    Button4 = MakeCtl<::TButton>(this, Panel1, "Button4", 76, 5, 66, 25, QStringLiteral("&Load.."));
    Button5 = MakeCtl<::TButton>(this, Panel1, "Button5", 146, 5, 66, 25, QStringLiteral("&Save..."));
    Button1 = MakeCtl<::TButton>(this, Panel1, "Button1", 262, 5, 75, 25, QStringLiteral("OK"));
    // The modal result closes the dialog; mrOk is the value both DuzEditStrings overloads test
    // before they take the text back.
    Button1->SetModalResult(mrOk);
    Button2 = MakeCtl<::TButton>(this, Panel1, "Button2", 340, 5, 75, 25, QStringLiteral("Cancel"));
    Button2->SetModalResult(mrCancel);
    Button2->SetCancel(true);
    Button2->SetDefault(true);
    Button3->OnClick = [this](::TObject*) { Button3Click(); };
    Button4->OnClick = [this](::TObject*) { Button4Click(); };
    Button5->OnClick = [this](::TObject*) { Button5Click(); };
    Memo1 = MakeCtl<::TMemo>(this, this, "Memo1", 0, 0, 420, 266);
    Memo1->SetAlign(alClient);
    Memo1->SetScrollBars(ssBoth);
    // Without wrapping, one row on screen is one line of the list, and long lines are reached with
    // the horizontal scroll bar.
    Memo1->SetWordWrap(false);
    SetActiveControl(Memo1);
    // The window opens with the keys in the lines: typing and Return go into the memo.
    OnShow = [this](::TObject*) { Memo1->SetFocus(); };
    // A description and a pattern parted by a bar; Load and Save share it.
    FileFilter = DuzMsg_TextFile + QStringLiteral("|*.txt");
    OnKeyDown = [this](::TObject*, ::TKey& Key, ::TShiftState) {
        if (Key == VK_ESCAPE)
            SetModalResult(mrCancel);
    };
}

void TStringsEditor::Button3Click()
{
    // The selection, or the whole text without one.
    DuzCopyClipboard(Memo1->SelText().isEmpty() ? Memo1->Text() : Memo1->SelText());
}

void TStringsEditor::Button4Click()
{
    Dialogs::FileRequest request;
    request.title = DuzMsg_SelectTextFile;
    request.filter = FileFilter;
    request.defaultExt = QStringLiteral("txt");
    request.fileMustExist = true;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    // A cancelled file dialog leaves the memo alone; a loaded file replaces all its lines.
    if (answer.accepted)
        Memo1->Lines()->LoadFromFile(answer.fileName);
}

void TStringsEditor::Button5Click()
{
    Dialogs::FileRequest request;
    request.save = true;
    request.title = DuzMsg_SaveTextFile;
    request.filter = FileFilter;
    request.defaultExt = QStringLiteral("txt");
    request.overwritePrompt = true;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (answer.accepted)
        Memo1->Lines()->SaveToFile(answer.fileName);
}

bool DuzEditStrings(::TComponent* AOwner, ::TStrings* AStrings, bool ReadOnly)
{
    // Owned by the opener, so that a centred editor opens over the opener's window.
    TStringsEditor editor(AOwner);
    // Centred on an owner that is itself a window of its own.
    if (AOwner && !AOwner->Owner())
        PositionToCenter(&editor);
    // AStrings is dereferenced here and must not be null. The memo holds a copy, so Cancel has
    // nothing to undo.
    editor.Memo1->Lines()->Assign(*AStrings);
    editor.Memo1->SetReadOnly(ReadOnly);
    DuzTranslateControl(&editor);
    const bool ok = editor.ShowModal() == mrOk;
    // The result reports the button, not a change: with ReadOnly, OK still returns true while
    // AStrings keeps its lines.
    if (ok && !ReadOnly)
        AStrings->Assign(*editor.Memo1->Lines());
    return ok;
}

bool DuzEditStrings(::TComponent* AOwner, QString& AText, bool ReadOnly)
{
    TStringsEditor editor(AOwner);
    if (AOwner)
        PositionToCenter(&editor);
    editor.Memo1->SetText(AText);
    editor.Memo1->SetReadOnly(ReadOnly);
    DuzTranslateControl(&editor);
    const bool ok = editor.ShowModal() == mrOk;
    // Any result other than OK leaves AText as it was passed in.
    if (ok && !ReadOnly)
        AText = editor.Memo1->Text();
    return ok;
}

}  // namespace duz
