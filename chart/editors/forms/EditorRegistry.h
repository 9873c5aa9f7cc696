// The editor forms of the chart library by class name: every chart object names the form
// that edits it (GetEditorClass), and the hosts create it through this registry. A name
// that is not registered means that the object has no editor; that is no error.
#pragma once

#include <QString>

#include <functional>

class TComponent;
class TForm;

namespace duz {

class TObject;

// Makes an editor form owned by Owner for the edited object (which may be none).
using TEditorFormFactory = std::function<::TForm*(::TComponent* Owner, TObject* Edited)>;

struct TEditorFormClass {
    QString Name;
    TEditorFormFactory Create;
};

// Registering a name again replaces the entry; names compare case-insensitively.
void RegisterEditorForm(const QString& ClassName, TEditorFormFactory Factory);
void UnRegisterEditorForm(const QString& ClassName);
// The entry of that name, or nullptr.
const TEditorFormClass* DuzGetFormClass(const QString& ClassName);
// A new form of the registered class, or nullptr when the name is not registered.
::TForm* DuzCreateEditorForm(const QString& ClassName, ::TComponent* Owner, TObject* Edited = nullptr);

// The series editors register as the class names their series return.
void RegisterSeriesEditor(const QString& ClassName, TEditorFormFactory Factory);

// Registers every editor form of this library and installs the gallery hooks of the
// series list. Called once at start-up (ui's chart bridge); running it again changes
// nothing.
void RegisterDuzEditors();
// Removes the registrations and hooks again (tests).
void UnRegisterDuzEditors();

}  // namespace duz
