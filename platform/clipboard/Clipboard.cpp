/*
 * Gives access to the toolkit's clipboard through one lookup that may return null. Each function
 * asks for the clipboard anew and turns null into false or an empty value, so no pointer is kept
 * between calls. The setters' true means that the data was handed to the toolkit.
 */
#include "platform/clipboard/Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace Clipboard {

namespace {

// The toolkit's clipboard exists only in a program with a window system.
QClipboard* desktopClipboard()
{
    // The cast also gives null while no application object exists, so a call made that early is
    // answered like one in a console program.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

}  // namespace

bool Available() { return desktopClipboard() != nullptr; }

bool SetText(const QString& text)
{
    QClipboard* clipboard = desktopClipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

bool SetImage(const QImage& image)
{
    QClipboard* clipboard = desktopClipboard();
    if (!clipboard)
        return false;
    clipboard->setImage(image);
    return true;
}

bool SetData(const QString& mimeType, const QByteArray& data)
{
    QClipboard* clipboard = desktopClipboard();
    if (!clipboard)
        return false;
    auto* mime = new QMimeData;  // the clipboard takes it over
    mime->setData(mimeType, data);
    clipboard->setMimeData(mime);
    return true;
}

QString Text()
{
    QClipboard* clipboard = desktopClipboard();
    return clipboard ? clipboard->text() : QString();
}

QImage Image()
{
    QClipboard* clipboard = desktopClipboard();
    return clipboard ? clipboard->image() : QImage();
}

QByteArray Data(const QString& mimeType)
{
    QClipboard* clipboard = desktopClipboard();
    // The mime data still belongs to the clipboard and is only read here, never deleted.
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    return mime ? mime->data(mimeType) : QByteArray();
}

}  // namespace Clipboard
