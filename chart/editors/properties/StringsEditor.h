// The text editor ("Text Editor"): a memo over a list of lines or one text, with copy,
// load and save; modal.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TStringsEditor : public ::TForm {
public:
    explicit TStringsEditor(::TComponent* AOwner = nullptr);

    void Button3Click();  // Copy
    void Button4Click();  // Load
    void Button5Click();  // Save

    ::TMemo* Memo1 = nullptr;
    ::TPanel* Panel1 = nullptr;
    ::TButton* Button1 = nullptr;  // OK
    ::TButton* Button2 = nullptr;  // Cancel
    ::TButton* Button3 = nullptr;
    ::TButton* Button4 = nullptr;
    ::TButton* Button5 = nullptr;
    QString FileFilter;
};

// Edits the lines; on OK (unless read-only) they are taken back. True when closed with OK.
bool DuzEditStrings(::TComponent* AOwner, ::TStrings* AStrings, bool ReadOnly = false);
bool DuzEditStrings(::TComponent* AOwner, QString& AText, bool ReadOnly = false);

}  // namespace duz
