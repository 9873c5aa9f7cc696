// Runs an action when a scope is left, whichever way: the undo of a temporary change
// (an update count, a loading flag, a saved setting) written once, next to the change.
#pragma once
#include <exception>
#include <utility>

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)), exceptions_(std::uncaught_exceptions()) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    // Leaving normally, a failing undo is reported like any other failure; leaving by an
    // exception, the first failure is the one that counts.
    ~ScopeExit() noexcept(false)
    {
        if (std::uncaught_exceptions() > exceptions_) {
            try {
                action_();
            } catch (...) {
            }
        } else {
            action_();
        }
    }

private:
    F action_;
    int exceptions_;
};
