#pragma once

// The widget-free half of the panel kernel (RegisterPanel.h): a load as a list of steps, and the
// rules a family picks as values instead of writing them by hand.

#include <functional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace calderwick {

/// One read of a panel's load.
struct RegisterPanelStep
{
    /// Runs off the GUI thread and asks the service; what it returns stores the answer, on the
    /// GUI thread and only while its load is the newest. Empty for a step that asks nothing:
    /// `store` then runs at once.
    std::function<std::function<void()>(std::stop_token)> read;
    std::function<void()> store;
    /// The group of rows the stored list shows in, handed to the panel's redraw; -1 for none.
    int group = -1;

    [[nodiscard]] RegisterPanelStep inGroup(int shownIn) &&
    {
        group = shownIn;
        return std::move(*this);
    }
};

/// A step that asks `call(args..., stop)` and hands the answer to `store` on the GUI thread.
/// `args` are taken now: an identifier from a list stored earlier in the same load is read when
/// the step is planned, so each step is planned only once the one before it has stored.
template <typename Store, typename Call, typename... Args>
[[nodiscard]] RegisterPanelStep registerPanelStep(Store store, Call call, Args... args)
{
    RegisterPanelStep step;
    step.read = [store = std::move(store), call = std::move(call),
                 ... args = std::move(args)](std::stop_token stop) -> std::function<void()> {
        auto answer = call(args..., std::move(stop));
        return [store, answer = std::move(answer)]() mutable { store(std::move(answer)); };
    };
    return step;
}

/// A step that asks `call(args..., stop)` for the list kept in `lists.*slot`; `lists` outlives
/// the load (it is a member of the panel that runs it).
template <typename Lists, typename Record, typename Call, typename... Args>
[[nodiscard]] RegisterPanelStep registerPanelList(Lists &lists, std::vector<Record> Lists::*slot, Call call,
                                                  Args... args)
{
    return registerPanelStep(
        [held = &lists, slot](std::vector<Record> answer) { (*held).*slot = std::move(answer); },
        std::move(call), std::move(args)...);
}

/// A step that asks nothing and runs `store` at once (it empties a list that has nothing to be
/// read for).
[[nodiscard]] inline RegisterPanelStep registerPanelSet(std::function<void()> store)
{
    RegisterPanelStep step;
    step.store = std::move(store);
    return step;
}

/// What a panel does when the project sheet hands it new rights. Every rule redraws the panel
/// for them first.
enum class RegisterRightsRule
{
    /// Nothing is read or dropped ("刷新" loads again).
    RedrawOnly,
    /// A register that becomes readable while shown loads again.
    ReloadWhenReadable,
    /// A register that has never loaded loads once it is readable and shown; the lists a load
    /// stored stay across any later change.
    LoadOnce,
    /// A register that becomes unreadable stops its load and empties its lists; one that becomes
    /// readable while shown loads again.
    ClearWhenUnreadable,
};

/// The rules of a panel's loads, each family's own.
struct RegisterPanelRules
{
    RegisterRightsRule rights = RegisterRightsRule::RedrawOnly;
    /// Put before the failure's message on the error line.
    std::string failureText;
    /// A failed load (one that was not stopped) empties the lists.
    bool failureEmpties = false;
    /// A load asked for without read right empties the lists; otherwise it does nothing.
    bool unreadableLoadEmpties = false;
};

} // namespace calderwick
