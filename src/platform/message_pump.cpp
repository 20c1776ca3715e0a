#include "platform/message_pump.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "platform/tick_source.h"

namespace qm {

namespace {
bool gTerminating = false;
int gPumpDepth = 0;
}  // namespace

void ProcessMessages() {
    if (!QCoreApplication::instance() || gPumpDepth > 0) return;
    ++gPumpDepth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --gPumpDepth;
}

bool ApplicationTerminating() { return gTerminating; }
void SetApplicationTerminating(bool terminating) { gTerminating = terminating; }

void SleepWithMessages(unsigned ms) {
    const std::uint32_t start = GetTickCount();
    while (static_cast<std::uint32_t>(GetTickCount() - start) < ms) {
        ProcessMessages();
        if (ApplicationTerminating()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace qm
