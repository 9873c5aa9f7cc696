// References to components that must not outlive them.
//
// A global or long-lived table that keeps a pointer to a window or a control holds it in
// a TComponentRef: the reference turns null when the component is destroyed, so a stale
// pointer can never be followed. WhenDestroyed runs a routine when a component goes,
// for wiring (registries) that must be undone with its window.
#pragma once
#include "platform/ui/Classes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace compref {

// Watches one component; `gone` runs once when it is destroyed. Destroying the watcher
// first simply stops watching.
class TWatcher : public TComponent {
public:
    TWatcher(TComponent* target, std::function<void()> gone);
    ~TWatcher() override;
    TComponent* Target() const { return target_; }

protected:
    void Notification(TComponent* c, TOperation operation) override;

private:
    TComponent* target_;
    std::function<void()> gone_;
};

}  // namespace compref

template <class T>
class TComponentRef {
public:
    TComponentRef() = default;
    TComponentRef(std::nullptr_t) {}  // NOLINT: stands in for a plain pointer
    TComponentRef(T* target) { reset(target); }  // NOLINT: stands in for a plain pointer
    TComponentRef(const TComponentRef& other) { reset(other.get()); }
    TComponentRef& operator=(const TComponentRef& other)
    {
        reset(other.get());
        return *this;
    }
    TComponentRef& operator=(T* target)
    {
        reset(target);
        return *this;
    }

    T* get() const { return target_; }
    operator T*() const { return target_; }
    T* operator->() const { return target_; }
    explicit operator bool() const { return target_ != nullptr; }

    void reset(T* target = nullptr)
    {
        if (target == target_)
            return;
        watcher_.reset();
        target_ = target;
        if (target_)
            watcher_ = std::make_unique<compref::TWatcher>(target_, [this] { target_ = nullptr; });
    }

private:
    T* target_ = nullptr;
    std::unique_ptr<compref::TWatcher> watcher_;
};

// Runs `gone` when `c` is destroyed. The watch lives as long as `c` does.
void WhenDestroyed(TComponent* c, std::function<void()> gone);
