/*
 * Wraps dlopen, dlsym and dlclose in functions that leave their failure text in a per-thread
 * string, with two owning classes on top. Library holds one handle and works through those
 * functions; ModelLibrary adds a function pointer that is valid only while its library stays
 * loaded. LoadFx runs the whole path: load, look up the symbol, and release again when it is
 * missing. The error text must be fetched before the next load, lookup or release on the same
 * thread, since each of these overwrites it.
 */
#include "platform/dynlib/DynLib.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <utility>

namespace DynLib {

namespace {
thread_local QString lastError;

// Reading dlerror also clears it, so it is called once and its result kept; the fallback serves
// when the loader gives no text.
QString takeDlError(const QString& fallback)
{
    const char* e = dlerror();
    return e ? QString::fromLocal8Bit(e) : fallback;
}

// dlopen searches only the system paths for a name without a slash; the programs mean
// a file in the current folder when there is one.
QByteArray loaderPath(const QString& path)
{
    // With "model.so" present in the folder /work, the loader gets "/work/model.so"; a name not
    // found there is passed on as it is and searched in the system paths.
    if (!path.contains(QLatin1Char('/')) && QFileInfo::exists(path))
        return QFileInfo(path).absoluteFilePath().toLocal8Bit();
    return path.toLocal8Bit();
}
}  // namespace

HMODULE LoadLibrary(const QString& path)
{
    if (path.isEmpty()) {
        lastError = QStringLiteral("no library name given");
        return nullptr;
    }
    // Drops any message left by an earlier call, so that the text read after a failure belongs to
    // this one.
    dlerror();
    HMODULE h = dlopen(loaderPath(path).constData(), RTLD_NOW | RTLD_LOCAL);
    lastError = h ? QString() : takeDlError(QStringLiteral("cannot load ") + path);
    return h;
}

void* GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name) {
        lastError = QStringLiteral("no library or no symbol name");
        return nullptr;
    }
    dlerror();
    void* p = dlsym(module, name);
    // A symbol may legitimately have the address 0 only in exotic set-ups; the model
    // libraries export functions, so nullptr means missing.
    lastError = p ? QString() : takeDlError(QStringLiteral("symbol not found: ") + QLatin1String(name));
    return p;
}

bool FreeLibrary(HMODULE module)
{
    if (!module) {
        lastError = QStringLiteral("no library");
        return false;
    }
    dlerror();
    const bool ok = dlclose(module) == 0;
    lastError = ok ? QString() : takeDlError(QStringLiteral("cannot release the library"));
    return ok;
}

QString LastError()
{
    return lastError;
}

// ---------------------------------------------------------------- Library
Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)),
      error_(std::move(other.error_))
{
}

Library& Library::operator=(Library&& other) noexcept
{
    // Without this test a self-move would release the library it is meant to keep.
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool Library::Load(const QString& path)
{
    // The old library goes first, so a failed load leaves the object empty, with the requested
    // path and the reason kept.
    Release();
    path_ = path;
    handle_ = LoadLibrary(path);
    error_ = handle_ ? QString() : LastError();
    return handle_ != nullptr;
}

void Library::Release()
{
    // The handle is cleared as it is passed on, so a second Release, or the destructor after one,
    // does nothing.
    if (handle_)
        FreeLibrary(std::exchange(handle_, nullptr));
}

void* Library::Resolve(const char* name) const
{
    return handle_ ? GetProcAddress(handle_, name) : nullptr;
}

// ---------------------------------------------------------------- model library
void ModelLibrary::Release()
{
    // The pointer leads into the library's code, so it is cleared before the library goes.
    fx_ = nullptr;
    lib_.Release();
}

ModelLibrary LoadFx(const QString& path, LoadError& errorOut, QString* detailOut)
{
    ModelLibrary m;
    if (!m.lib_.Load(path)) {
        errorOut = LoadError::LibraryNotLoaded;
        if (detailOut)
            *detailOut = m.lib_.ErrorText();
        return m;
    }
    m.fx_ = reinterpret_cast<TFx>(m.lib_.Resolve("Fx"));
    if (!m.fx_) {
        // The detail text is copied before the release below, because a successful release empties
        // the thread's error string.
        errorOut = LoadError::ExportMissing;
        if (detailOut)
            *detailOut = LastError();
        m.lib_.Release();
        return m;
    }
    errorOut = LoadError::None;
    if (detailOut)
        detailOut->clear();
    return m;
}

}  // namespace DynLib
