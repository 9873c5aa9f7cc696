// The picture open dialog with a preview of the chosen file, and the responder that
// puts it in front of the program's file questions.
#pragma once

#include "platform/ui/Dialogs.h"

class QWidget;

// Shows the dialog (a real Qt dialog, modal) and returns the user's answer.
Dialogs::FileAnswer RunPictureOpenDialog(const Dialogs::FileRequest& request, QWidget* parent);

// "Desc (*.a;*.b)|*.a;*.b|..." as Qt name filters ("Desc (*.a *.b)").
QStringList PictureNameFilters(const QString& filter);

// Answers open-file questions with the picture dialog and passes every other
// question to the responder it wraps (not owned).
class PictureDialogResponder : public Dialogs::Responder {
public:
    explicit PictureDialogResponder(Dialogs::Responder* inner) : inner_(inner) {}

    int message(const Dialogs::MessageRequest& r) override { return inner_->message(r); }
    Dialogs::FileAnswer file(const Dialogs::FileRequest& r) override;
    Dialogs::ColorAnswer color(const Dialogs::ColorRequest& r) override { return inner_->color(r); }
    Dialogs::FontAnswer font(const Dialogs::FontRequest& r) override { return inner_->font(r); }
    Dialogs::FolderAnswer folder(const Dialogs::FolderRequest& r) override { return inner_->folder(r); }
    Dialogs::PrinterAnswer printer(const Dialogs::PrinterRequest& r) override { return inner_->printer(r); }
    Dialogs::InputAnswer input(const Dialogs::InputRequest& r) override { return inner_->input(r); }

private:
    Dialogs::Responder* inner_;
};
