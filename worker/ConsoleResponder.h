// Answers the worker's questions without a person: in automatic mode nobody sits at the
// worker, so every message goes to the error output and takes its default answer.
#pragma once
#include "platform/ui/Dialogs.h"

namespace ormetadv {

class ConsoleResponder : public Dialogs::Responder {
public:
    int message(const Dialogs::MessageRequest& r) override;
    Dialogs::FileAnswer file(const Dialogs::FileRequest&) override { return {}; }
    Dialogs::ColorAnswer color(const Dialogs::ColorRequest&) override { return {}; }
    Dialogs::FontAnswer font(const Dialogs::FontRequest&) override { return {}; }
    Dialogs::FolderAnswer folder(const Dialogs::FolderRequest&) override { return {}; }
    Dialogs::PrinterAnswer printer(const Dialogs::PrinterRequest&) override { return {}; }
    Dialogs::InputAnswer input(const Dialogs::InputRequest&) override { return {}; }
};

}  // namespace ormetadv
