// Answers the worker's questions in automatic mode: every message goes to the error output
// (the main program does not read the worker's exit status, a script does); where a person
// can see the worker's window the message is also shown and the person answers it,
// otherwise it takes its default answer.
#pragma once
#include "platform/ui/Dialogs.h"

namespace ormetadv {

class ConsoleResponder : public Dialogs::Responder {
public:
    // onScreen: the dialogs a person answers, or none.
    explicit ConsoleResponder(Dialogs::Responder* onScreen = nullptr) : onScreen_(onScreen) {}

    int message(const Dialogs::MessageRequest& r) override;
    Dialogs::FileAnswer file(const Dialogs::FileRequest&) override { return {}; }
    Dialogs::ColorAnswer color(const Dialogs::ColorRequest&) override { return {}; }
    Dialogs::FontAnswer font(const Dialogs::FontRequest&) override { return {}; }
    Dialogs::FolderAnswer folder(const Dialogs::FolderRequest&) override { return {}; }
    Dialogs::PrinterAnswer printer(const Dialogs::PrinterRequest&) override { return {}; }
    Dialogs::InputAnswer input(const Dialogs::InputRequest&) override { return {}; }

private:
    Dialogs::Responder* onScreen_ = nullptr;
};

}  // namespace ormetadv
