#pragma once
// The main of the benchmarks that time the program's main window: an offscreen window
// whose picture is width x height, handed to the benchmarks through `window`.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "app/commandline.h"
#include "app/ui/Form.h"

namespace qm::bench {

inline int RunWindowBenchmarks(int argc, char** argv, int width, int height, TMainForm*& window) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    auto form = std::make_unique<TMainForm>();
    form->FinishCreate(TCommandLine{});
    form->show();
    QApplication::processEvents();
    form->resize(form->width() + width - form->Image1()->width(), form->height() + height - form->Image1()->height());
    QApplication::processEvents();
    window = form.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form->close();
    window = nullptr;
    return 0;
}

}  // namespace qm::bench
