/*
 * Shows one picture in a widget; the image reaches the view only after the file has loaded, so a
 * failed load leaves the view unchanged.
 */
#include "viewer/MDIChild.h"

#include "platform/ui/Dialogs.h"
#include "viewer/PictureFile.h"
#include "viewer/PictureView.h"

#include <QVBoxLayout>

TMDIChild::TMDIChild(QWidget* parent) : QWidget(parent), Image1(new PictureView(this))
{
    FormCreate();
}

void TMDIChild::FormCreate()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}

bool TMDIChild::LoadPicture(const QString& fileName)
{
    // The :: selects the free function, not this method.
    const LoadedPicture picture = ::LoadPicture(fileName);
    if (!picture.ok()) {
        Dialogs::MessageDlg(QStringLiteral("Lumenar"), picture.error, Dialogs::mtError,
                            Dialogs::mbOK, Dialogs::mrOk);
        return false;
    }
    Image1->setPicture(picture.image);
    return true;
}
