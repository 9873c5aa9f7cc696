#include "FuzzSupport.h"

#include "platform/registry/Registry.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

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
    // Settings from a store of this process's own that starts empty: an input reads the
    // same whatever the user's settings hold, a setting a reader saves stays out of them,
    // and every new chart finds no file to read and parse for its settings.
    SetRegistryFileName(QDir::tempPath() + QStringLiteral("/ormeta-fuzz-%1-settings.ini").arg(QCoreApplication::applicationPid()));
}

QString InputFile(const std::uint8_t* data, std::size_t size, const QString& suffix)
{
    static const QString folder = [] {
        const QString f = QDir::tempPath() + QStringLiteral("/ormeta-fuzz-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(f);
        return f;
    }();
    // One file per suffix, opened once: each input is written over it in place, without
    // an open, a buffer and a close per input (a large share of the fast readers' time).
    static std::map<QString, int> open;
    const QString path = folder + QStringLiteral("/input") + suffix;
    int& fd = open.try_emplace(suffix, -1).first->second;
    // A reader that removed or replaced the file leaves the descriptor on a nameless one.
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_nlink == 0)) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0)
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::ftruncate(fd, 0) != 0)
        return path;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, off_t(done));
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    return path;
}

}  // namespace fuzz
