// The error guard: an error thrown by a handler is shown in a message box and the program goes
// on with the next event. Handlers are connected through ConnectGuarded, so no exception ever
// crosses Qt's signal code.
#pragma once
#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

class Dialogs;

// Runs f; an error it throws is shown through dialogs (the same box the guard shows) and
// swallowed. Returns false when f threw. For code that runs outside the event loop.
bool RunGuarded(Dialogs* dialogs, const std::function<void()>& f);

// Connects signal to receiver's member slot; the slot runs under the guard, its errors shown
// through dialogs. The slot takes the signal's first arguments (or none).
template <class Sender, class Signal, class Receiver, class Base, class R, class... Args>
QMetaObject::Connection ConnectGuarded(Dialogs& dialogs, const Sender* sender, Signal signal, Receiver* receiver,
                                       R (Base::*slot)(Args...))
{
    static_assert(std::is_base_of_v<Base, Receiver>);
    Dialogs* d = &dialogs;
    return QObject::connect(sender, signal, receiver, [d, receiver, slot](Args... args) {
        RunGuarded(d, [&] { (receiver->*slot)(std::forward<Args>(args)...); });
    });
}

namespace guard_detail {
template <class Call>
struct Wrap;
template <class C, class R, class... Args>
struct Wrap<R (C::*)(Args...) const> {
    template <class F>
    static auto make(Dialogs* d, F f)
    {
        return [d, f](Args... args) { RunGuarded(d, [&] { f(std::forward<Args>(args)...); }); };
    }
};
template <class C, class R, class... Args>
struct Wrap<R (C::*)(Args...)> {
    template <class F>
    static auto make(Dialogs* d, F f)
    {
        return [d, f](Args... args) mutable { RunGuarded(d, [&] { f(std::forward<Args>(args)...); }); };
    }
};
} // namespace guard_detail

// Connects signal to a function object (a lambda) that lives as long as context; it runs under
// the guard and takes the signal's first arguments (or none).
template <class Sender, class Signal, class F>
    requires(!std::is_member_function_pointer_v<F>)
QMetaObject::Connection ConnectGuarded(Dialogs& dialogs, const Sender* sender, Signal signal, const QObject* context,
                                       F f)
{
    return QObject::connect(sender, signal, context,
                            guard_detail::Wrap<decltype(&F::operator())>::make(&dialogs, std::move(f)));
}
