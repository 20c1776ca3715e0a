#include "platform/ui_outbox.h"

#include <utility>

namespace qm {

namespace {
thread_local TUiOutbox* tOutbox = nullptr;
}  // namespace

void TUiOutbox::Deliver() {
    std::vector<TUiAction> actions = std::exchange(FActions, {});
    for (TUiAction& action : actions) RunOnUiThread(std::move(action));
}

TUiOutbox* ThreadUiOutbox() noexcept { return tOutbox; }

void RunOnUiThread(TUiAction action) {
    if (!action) return;
    if (tOutbox != nullptr)
        tOutbox->Add(std::move(action));
    else
        action();
}

TUiOutboxScope::TUiOutboxScope(TUiOutbox& outbox) noexcept : FPrevious(std::exchange(tOutbox, &outbox)) {}

TUiOutboxScope::~TUiOutboxScope() { tOutbox = FPrevious; }

}  // namespace qm
