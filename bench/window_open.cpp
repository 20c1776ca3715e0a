// Opening a big Gaussian output in the main window (Qt's offscreen platform, the program's
// Qt progress windows): how long the window's event loop goes without running while the
// file is opened, and how soon a Cancel in the busy window is answered.
//
// The output (about 200 MB: the linked jobs of tests/data/gaussian/steps_dvb_gopt.out one
// after another) is made at start-up in a temporary folder and removed at exit. A timer
// of the window ticks every millisecond; the benchmarks report the longest stretch
// between two ticks:
//   BM_OpenWhole/aside    the whole opening (line list, jobs read aside on a reading
//                         thread, the tree, the first picture): max_gap_ms over all of
//                         it, reading_gap_ms between two ticks while the jobs are
//                         read;
//   BM_OpenWhole/here     the same with the jobs read on the window's thread (the road of
//                         jobs added to those already open), for comparison;
//   BM_CancelWhileReading Cancel pressed 20 ms after the busy window began to say that
//                         the jobs are read: cancel_answer_ms from the press to the end of
//                         the opening.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/commandline.h"
#include "app/ui/Form.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/ui/progress_dialogs.h"
#include "platform/ui/qt_ui_services.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

qm::TMainForm* TheWindow = nullptr;

class BigOutput {
public:
    BigOutput() {
        std::ifstream in(fs::path(QM_TESTS_DATA_DIR) / "gaussian/steps_dvb_gopt.out", std::ios::binary);
        std::stringstream job;
        job << in.rdbuf();
        const std::string text = job.str();
        if (text.empty()) return;
        folder_ = fs::temp_directory_path() / ("qm_bench_windowopen_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = folder_ / "big.log";
        std::ofstream out(path_, std::ios::binary);
        for (std::int64_t written = 0; written < 200'000'000; written += static_cast<std::int64_t>(text.size()))
            out << text;
    }
    ~BigOutput() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    BigOutput(const BigOutput&) = delete;
    BigOutput& operator=(const BigOutput&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path folder_;
    fs::path path_;
};

const BigOutput& Output() {
    static const BigOutput output;
    return output;
}

bool Reading() {
    const qm::ProgressView& busy = qm::OutProcNoPercentForm().View();
    return busy.Visible() && busy.Label().rfind("Analysing the data from file", 0) == 0;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The longest stretches between the ticks of a 1 ms timer, over everything and between
// two ticks while the jobs are read.
struct TTicks {
    double maxgap = 0;
    double readinggap = 0;
    Clock::time_point last = Clock::now();
    bool lastreading = false;

    void Tick() {
        const Clock::time_point now = Clock::now();
        const double gap = Ms(now - last);
        const bool reading = Reading();
        maxgap = std::max(maxgap, gap);
        if (reading && lastreading) readinggap = std::max(readinggap, gap);
        last = now;
        lastreading = reading;
    }
};

void BM_OpenWhole(benchmark::State& state) {
    if (Output().path().empty()) {
        state.SkipWithError("no fixture to make the output from");
        return;
    }
    const bool aside = state.range(0) != 0;
    TTicks ticks;
    for (auto _ : state) {
        TheWindow->Clear1Click();
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&] { ticks.Tick(); });
        timer.start();
        ticks.last = Clock::now();
        if (!TheWindow->OpenFile(Output().path().string(), qm::jftUnknown, 0, aside, false))
            state.SkipWithError("the output was not opened");
        ticks.Tick();
        timer.stop();
    }
    state.counters["jobs"] = qm::ResultData.JobsCount();
    state.counters["max_gap_ms"] = ticks.maxgap;
    state.counters["reading_gap_ms"] = ticks.readinggap;
}

void BM_CancelWhileReading(benchmark::State& state) {
    if (Output().path().empty()) {
        state.SkipWithError("no fixture to make the output from");
        return;
    }
    double answer = 0;
    for (auto _ : state) {
        TheWindow->Clear1Click();
        Clock::time_point readingsince{};
        Clock::time_point pressed{};
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!Reading() || pressed != Clock::time_point{}) return;
            const Clock::time_point now = Clock::now();
            if (readingsince == Clock::time_point{}) readingsince = now;
            if (Ms(now - readingsince) < 20) return;
            pressed = now;
            if (qm::OutProcNoPercentForm().View().onButton) qm::OutProcNoPercentForm().View().onButton();
        });
        timer.start();
        const bool opened = TheWindow->OpenFile(Output().path().string(), qm::jftUnknown, 0, true, false);
        const Clock::time_point end = Clock::now();
        timer.stop();
        if (opened || pressed == Clock::time_point{}) {
            state.SkipWithError("the reading ended before the Cancel");
            return;
        }
        answer = std::max(answer, Ms(end - pressed));
    }
    state.counters["cancel_answer_ms"] = answer;
}

BENCHMARK(BM_OpenWhole)->ArgName("aside")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CancelWhileReading)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    auto services = std::make_unique<qm::QtUiServices>();
    qm::RegisterProgressDialogs(*services);
    qm::InstallUiServices(std::move(services));
    qm::SetDoNotShowSpecHints(true);
    auto form = std::make_unique<qm::TMainForm>();
    form->FinishCreate(qm::TCommandLine{});
    form->show();
    QApplication::processEvents();
    TheWindow = form.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form->close();
    form.reset();
    return 0;
}
