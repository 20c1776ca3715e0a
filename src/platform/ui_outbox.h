#pragma once
// What work away from the user-interface thread would show. A thread that reads part of
// a file for someone else (a worker of a parallel read) never shows anything itself:
// while an outbox is installed on it, every call of the user-interface services (Ui())
// and every action handed to RunOnUiThread is collected there, and whoever started the
// work gives the outboxes out afterwards, in the order of the work (the order a serial
// reading would have shown them in).
//
// On a thread without an outbox (the user-interface thread, a headless program's main
// thread) RunOnUiThread runs the action at once and Ui() is the installed services.
#include <functional>
#include <vector>

namespace qm {

using TUiAction = std::function<void()>;

class TUiOutbox {
public:
    TUiOutbox() = default;
    TUiOutbox(const TUiOutbox&) = delete;
    TUiOutbox& operator=(const TUiOutbox&) = delete;
    TUiOutbox(TUiOutbox&&) noexcept = default;
    TUiOutbox& operator=(TUiOutbox&&) noexcept = default;
    ~TUiOutbox() = default;

    void Add(TUiAction action) { FActions.push_back(std::move(action)); }
    bool Empty() const noexcept { return FActions.empty(); }
    // Gives the actions out in order, each one through RunOnUiThread (so on a thread
    // with an outbox of its own they move on to that one); the outbox is empty after.
    void Deliver();
    // Drops the actions without giving them out (a reading that was abandoned).
    void Discard() noexcept { FActions.clear(); }

private:
    std::vector<TUiAction> FActions;
};

// The outbox installed on this thread; null where user-interface work runs at once.
TUiOutbox* ThreadUiOutbox() noexcept;

// Runs `action` now, or adds it to this thread's outbox.
void RunOnUiThread(TUiAction action);

// Installs an outbox on this thread for the scope's lifetime (the previous one, if any,
// comes back after).
class TUiOutboxScope {
public:
    explicit TUiOutboxScope(TUiOutbox& outbox) noexcept;
    ~TUiOutboxScope();
    TUiOutboxScope(const TUiOutboxScope&) = delete;
    TUiOutboxScope& operator=(const TUiOutboxScope&) = delete;

private:
    TUiOutbox* FPrevious;
};

// A window singleton's stand-in for a thread whose user-interface work is collected: an
// instance of the thread's own that nobody sees (its view comes from the collecting
// services), so that work away from the user-interface thread never touches the real
// window. Null on a thread without an outbox.
template <class TWindow>
TWindow* UnseenOnCollectingThread() {
    if (ThreadUiOutbox() == nullptr) return nullptr;
    thread_local TWindow unseen;
    return &unseen;
}

}  // namespace qm
