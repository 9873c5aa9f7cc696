#include "FuzzSupport.h"

#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace fuzz {

namespace {

// Every question is answered at once, without keeping a record: No, or a cancelled dialog.
class Answers : public Dialogs::Responder {
public:
    int message(const Dialogs::MessageRequest&) override { return Dialogs::mrNo; }
    Dialogs::FileAnswer file(const Dialogs::FileRequest&) override { return {}; }
    Dialogs::ColorAnswer color(const Dialogs::ColorRequest&) override { return {}; }
    Dialogs::FontAnswer font(const Dialogs::FontRequest&) override { return {}; }
    Dialogs::FolderAnswer folder(const Dialogs::FolderRequest&) override { return {}; }
    Dialogs::PrinterAnswer printer(const Dialogs::PrinterRequest&) override { return {}; }
    Dialogs::InputAnswer input(const Dialogs::InputRequest&) override { return {}; }
};

}  // namespace

void Start()
{
    // Made once and never destroyed: the process ends without tearing Qt down.
    static QGuiApplication* app = nullptr;
    static Answers answers;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    Dialogs::SetResponder(&answers);
}

QString InputFile(const std::uint8_t* data, std::size_t size, const QString& suffix)
{
    static const QString folder = [] {
        const QString f = QDir::tempPath() + QStringLiteral("/ormeta-fuzz-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(f);
        return f;
    }();
    const QString path = folder + QStringLiteral("/input") + suffix;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

}  // namespace fuzz
