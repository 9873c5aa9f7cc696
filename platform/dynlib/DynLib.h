// Loading shared libraries at run time (dlopen), and binding a model library's "Fx".
#pragma once
#include <QString>
#include <cstddef>
#include <utility>

namespace DynLib {

using HMODULE = void*;

// Loads a shared library (all symbols resolved now, kept local). nullptr on failure;
// LastError() then holds the loader's reason. A bare file name found in the current
// folder is loaded from there.
HMODULE LoadLibrary(const QString& path);
// Address of an exported symbol, nullptr when missing (LastError() says why).
void* GetProcAddress(HMODULE module, const char* name);
// Releases a library loaded by LoadLibrary; false on failure.
bool FreeLibrary(HMODULE module);
// Reason of the last failed call on this thread (empty after a success).
QString LastError();

// Owns one loaded library and releases it when destroyed.
class Library {
public:
    Library() = default;
    explicit Library(const QString& path) { Load(path); }
    ~Library() { Release(); }
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool Load(const QString& path);  // releases any library held before
    void Release();
    bool IsLoaded() const { return handle_ != nullptr; }
    void* Resolve(const char* name) const;
    HMODULE Handle() const { return handle_; }
    const QString& Path() const { return path_; }
    const QString& ErrorText() const { return error_; }

private:
    HMODULE handle_ = nullptr;
    QString path_;
    QString error_;
};

// The model library contract: value of formula `CisloModelu` for the values P[0..High].
// (A Free Pascal `function Fx(CisloModelu: integer; P: array of double): double`
// exported from a library compiled with -Mdelphi has exactly this ABI on x86-64: the
// open array is passed as pointer and highest index.)
using TFx = double (*)(int CisloModelu, const double* P, std::ptrdiff_t High);

enum class LoadError {
    None,
    LibraryNotLoaded,  // the file is missing or is not a loadable library
    ExportMissing,     // the library has no "Fx"
};

// A loaded model library with its bound "Fx"; released when destroyed.
class ModelLibrary {
public:
    ModelLibrary() = default;
    ModelLibrary(ModelLibrary&& o) noexcept : lib_(std::move(o.lib_)), fx_(std::exchange(o.fx_, nullptr)) {}
    ModelLibrary& operator=(ModelLibrary&& o) noexcept
    {
        if (this != &o) {
            lib_ = std::move(o.lib_);
            fx_ = std::exchange(o.fx_, nullptr);
        }
        return *this;
    }
    bool IsLoaded() const { return fx_ != nullptr; }
    TFx Fx() const { return fx_; }
    double Call(int model, const double* P, std::ptrdiff_t high) const { return fx_(model, P, high); }
    const QString& Path() const { return lib_.Path(); }
    void Release();

private:
    friend ModelLibrary LoadFx(const QString&, LoadError&, QString*);
    Library lib_;
    TFx fx_ = nullptr;
};

// Loads the library at `path` and binds its "Fx". On failure the result is not loaded,
// `errorOut` tells which of the two failures it was (the library is released again when
// only the export is missing) and `detailOut`, when given, gets the loader's text.
ModelLibrary LoadFx(const QString& path, LoadError& errorOut, QString* detailOut = nullptr);

}  // namespace DynLib
