// A seam: an interface that a lower layer calls and a layer above it implements.
//
// The lower layer declares the interface, named for what it needs, and reaches it through
// an accessor that falls back on an implementation doing nothing (headless programs and the
// suites of the lower layers). The program's start-up installs the one real implementation
// (not owned); the compiler checks that it provides every operation, and a start-up test
// checks that it is installed.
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

// The installed implementation, or `absent` when there is none.
template <class Interface>
Interface& SeamOr(Interface& absent)
{
    Interface* installed = Seam<Interface>::Installed();
    return installed ? *installed : absent;
}
