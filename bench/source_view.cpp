// Opening a big output in the source view: the line view shows the loaded text with
// the marked lines of a job highlighted, scrolled to the first mark, and paints.
//
// The file (Gaussian-like text) is generated once in a temporary folder and removed at
// exit; its size in MiB comes from QM_BENCH_SOURCEVIEW_MB (default 100). The marks are
// those of an optimisation job: every "SCF Done" line and the coordinate lines of every
// tenth geometry block.
//
//   BM_SourceViewOpenFile        the list starts empty: loading the file into it,
//                                highlighting, showing and painting the first screen
//   BM_SourceViewShowLoadedText  the file is loaded already (as after reading it)
//   BM_SourceViewSearchToTheEnd  "Search down from the begining" for a text on the last
//                                line
//   BM_PlainTextEditOpen         for comparison: the same text put into a QPlainTextEdit
//                                (decoded and laid out as one document) with the marks
//                                as character formats
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/SourceView.h"
#include "foundation/EAnsiStringList_u.h"
#include "foundation/ui/LineTextView.h"
#include "foundation/ui/RichTextFuncs_u.h"
#include "results/sourcelines.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBlockLines = 38;  // lines of one geometry block below

void AppendBlock(std::string& text, unsigned& seed) {
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    char line[256];
    text += " ---------------------------------------------------------------------\n";
    text += " Center     Atomic      Atomic             Coordinates (Angstroms)\n";
    text += " Number     Number       Type             X           Y           Z\n";
    text += " ---------------------------------------------------------------------\n";
    for (int atom = 1; atom <= 30; ++atom) {
        std::snprintf(line, sizeof line, "   %4d          %2d           0       %9.6f   %9.6f   %9.6f\n", atom,
                      1 + static_cast<int>(next() % 17), (next() - 32768) / 9000.0, (next() - 32768) / 9000.0,
                      (next() - 32768) / 9000.0);
        text += line;
    }
    text += " ---------------------------------------------------------------------\n";
    std::snprintf(line, sizeof line, " SCF Done:  E(RB3LYP) =  -%10.9f     A.U. after   %2d cycles\n",
                  1000.0 + next() / 100.0, 8 + static_cast<int>(next() % 12));
    text += line;
    text += "\n";
    std::snprintf(line, sizeof line, " Maximum Force            0.%06d     0.000450     NO \n", next() % 1000000);
    text += line;
}

class BigOutput {
public:
    BigOutput() {
        long mb = 100;
        if (const char* env = std::getenv("QM_BENCH_SOURCEVIEW_MB")) mb = std::max(1L, std::atol(env));
        folder_ = fs::temp_directory_path() / ("qm_bench_sourceview_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = folder_ / "big_output.log";
        const std::uint64_t want = static_cast<std::uint64_t>(mb) << 20;
        std::ofstream out(path_, std::ios::binary);
        std::string buffer;
        unsigned seed = 12345;
        std::uint64_t written = 0;
        const std::string last = " Normal termination of Gaussian 16\n";
        while (written + buffer.size() + last.size() < want) {
            AppendBlock(buffer, seed);
            ++blocks_;
            if (buffer.size() > (std::size_t{8} << 20)) {
                out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                written += buffer.size();
                buffer.clear();
            }
        }
        buffer += last;
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        written += buffer.size();
        size_ = written;
        // The marks: the SCF line of every block, the atom lines of every tenth block.
        for (int block = 0; block < blocks_; ++block) {
            const int first = block * kBlockLines;
            marks_.AddSourceLine(first + 35, 1, 62);
            if (block % 10 == 0)
                for (int atom = 0; atom < 30; ++atom) marks_.AddSourceLine(first + 4 + atom, 1, 70);
        }
    }
    ~BigOutput() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& path() const { return path_; }
    std::uint64_t size() const { return size_; }
    const qm::TSourceLinesArray& marks() const { return marks_; }

private:
    fs::path folder_;
    fs::path path_;
    std::uint64_t size_ = 0;
    int blocks_ = 0;
    qm::TSourceLinesArray marks_;
};

BigOutput& Output() {
    static BigOutput output;
    return output;
}

// A source view over `list` showing the big output.
std::unique_ptr<qm::TSourceView> MakeView(qm::TParserList& list) {
    auto view = std::make_unique<qm::TSourceView>();
    qm::TSourceView::TContext context;
    context.TempSourceFile = [] { return Output().path(); };
    view->SetContext(context);
    view->SetSourceList(&list);
    view->resize(1200, 800);
    view->show();
    return view;
}

void Report(benchmark::State& state, const qm::TParserList& list) {
    state.counters["lines"] = list.Count();
    state.counters["marks"] = Output().marks().Count();
    state.counters["file_MiB"] = static_cast<double>(Output().size()) / (1 << 20);
}

void BM_SourceViewOpenFile(benchmark::State& state) {
    const BigOutput& output = Output();
    for (auto _ : state) {
        state.PauseTiming();
        qm::TParserList list;
        auto view = MakeView(list);
        state.ResumeTiming();
        view->AssignSourceLines(0, 0, &output.marks());
        view->UpdateSourceMemo();
        view->Text().viewport()->repaint();
        state.PauseTiming();
        if (list.Count() == 0) state.SkipWithError("the file was not loaded");
        Report(state, list);
        view.reset();
        state.ResumeTiming();
    }
}

void BM_SourceViewShowLoadedText(benchmark::State& state) {
    const BigOutput& output = Output();
    qm::TParserList list;
    list.LoadFromFile(output.path());
    for (auto _ : state) {
        state.PauseTiming();
        auto view = MakeView(list);
        state.ResumeTiming();
        view->AssignSourceLines(0, 0, &output.marks());
        view->UpdateSourceMemo();
        view->Text().viewport()->repaint();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    Report(state, list);
}

void BM_SourceViewSearchToTheEnd(benchmark::State& state) {
    qm::TParserList list;
    list.LoadFromFile(Output().path());
    auto view = MakeView(list);
    view->UpdateSourceMemo();
    view->SearchEdit().setText("normal TERMINATION");
    for (auto _ : state) {
        view->Text().SetCaret({0, 0});
        view->SearchDownFromBeginning();
        if (view->Text().SelectionStart().line != list.Count() - 1) state.SkipWithError("not found on the last line");
    }
    Report(state, list);
}

void BM_PlainTextEditOpen(benchmark::State& state) {
    qm::TParserList list;
    list.LoadFromFile(Output().path());
    for (auto _ : state) {
        QPlainTextEdit edit;
        edit.resize(1200, 800);
        edit.show();
        std::int32_t selbeg = 0;
        std::int32_t sellast = 0;
        qm::TBoolArray flags;
        qm::AssignRichEditWithSelection(list, edit, Output().marks().Items(), selbeg, sellast, true, flags);
        edit.viewport()->repaint();
    }
    Report(state, list);
}

}  // namespace

BENCHMARK(BM_SourceViewOpenFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SourceViewShowLoadedText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SourceViewSearchToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainTextEditOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

// The application lives in main, so that it ends before Qt's own statics (an application
// kept in a function's static outlived Qt's input devices and crashed at exit).
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
