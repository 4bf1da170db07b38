#pragma once
// One call from a lower subsystem up to a later one. Each hook starts on a stand-in that does
// the least its caller needs and, the first time it is called, writes "not wired: <name>" to
// the debug log, so a missing installation shows up in the log instead of as a quiet default.
// Start-up installs the real calls in one place; tests install their own to watch the calls.
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace sys {

class HookBase {
public:
    const char *Name() const { return name_; }
    // False while the stand-in answers.
    bool Installed() const { return installed_; }

protected:
    explicit HookBase(const char *name) : name_(name) {}
    // Writes the "not wired" line on the stand-in's first call.
    void NoteStandInCall() const;

    const char *name_;
    bool installed_ = false;
    mutable bool reported_ = false;
};

template <typename Signature> class Hook;

template <typename R, typename... Args> class Hook<R(Args...)> : public HookBase {
public:
    using Function = std::function<R(Args...)>;

    Hook(const char *name, Function standIn) : HookBase(name), standIn_(std::move(standIn)) {}

    // Installs a call; an empty one puts the stand-in back.
    template <typename F>
    requires(std::is_constructible_v<Function, F> && !std::is_base_of_v<HookBase, std::remove_cvref_t<F>>) Hook &
    operator=(F &&call) {
        Function f(std::forward<F>(call));
        if (!f) {
            Reset();
            return *this;
        }
        call_ = std::move(f);
        installed_ = true;
        return *this;
    }

    R operator()(Args... args) const {
        if (!installed_) {
            NoteStandInCall();
            return standIn_(std::forward<Args>(args)...);
        }
        return call_(std::forward<Args>(args)...);
    }

    // Back to the stand-in, which reports again on its next call.
    void Reset() {
        call_ = nullptr;
        installed_ = false;
        reported_ = false;
    }

private:
    Function standIn_;
    Function call_;
};

// The names of the hooks that are still on their stand-ins, in the order given.
std::vector<std::string> StandInNames(std::span<const HookBase *const> hooks);

// The same for a struct made only of hooks, given the list of all its members: a hook added to
// the struct but left out of the list would escape the start-up check, so the sizes must agree.
template <typename Hooks, size_t N>
std::vector<std::string> StandInNames(const Hooks &, const std::array<const HookBase *, N> &members) {
    static_assert(sizeof(Hooks) == N * sizeof(Hook<void()>), "every hook of the struct is in its list");
    return StandInNames(std::span<const HookBase *const>(members));
}

} // namespace sys
