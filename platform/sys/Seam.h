// A seam: an interface that a lower layer calls and a layer above it implements.
//
// The lower layer declares the interface, named for what it reaches, and reaches it
// through an accessor that falls back on an implementation doing nothing (headless programs
// and the suites of the lower layers). The program keeps its seams in one list, which
// marks each interface as listed; the program's start-up installs the one real
// implementation of each (not owned). The compiler checks that an implementation provides
// every operation and that an accessor's interface is in the list, and a start-up test
// checks that every listed seam is installed.
#pragma once
#include <utility>

template <class Interface>
class Seam {
public:
    // The installed implementation, or null.
    static Interface* Installed() { return installed_; }
    // Installs `impl` (not owned; null uninstalls) and returns the previous one.
    static Interface* Install(Interface* impl) { return std::exchange(installed_, impl); }

private:
    static inline Interface* installed_ = nullptr;
};

// Installs an implementation for the lifetime of the guard (tests, nested runs).
template <class Interface>
class SeamGuard {
public:
    explicit SeamGuard(Interface* impl) : previous_(Seam<Interface>::Install(impl)) {}
    ~SeamGuard() { Seam<Interface>::Install(previous_); }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

private:
    Interface* previous_;
};

// True for an interface in the program's list of seams, which specialises it.
template <class Interface>
inline constexpr bool kListedSeam = false;

// The installed implementation, or `absent` when there is none. Only for an interface in
// the list of seams: one left out would never be installed, and would silently do nothing.
template <class Interface>
Interface& SeamOr(Interface& absent)
{
    static_assert(kListedSeam<Interface>,
                  "a seam's accessor needs its interface in the list of seams (include that list)");
    Interface* installed = Seam<Interface>::Installed();
    return installed ? *installed : absent;
}
