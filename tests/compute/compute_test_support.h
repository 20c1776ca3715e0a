#pragma once
// Helpers of the computation tests: whether a process is gone, a busy-dialog button
// pressed while a wait pumps messages, xtb at hand, and a water molecule.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>
#include <thread>

#include "compute/simplefuncsadv_u.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/OutProcNoPercent_u.h"
#include "molecule/MolData_u.h"
#include "platform/progress_view.h"
#include "results/parserlist_u.h"
#include "support/test_env.h"

namespace qm::test {

// The process no longer runs (gone, or a zombie nobody has reaped yet); waits up to 5 s.
inline bool ProcessGone(pid_t pid) {
    for (int i = 0; i < 500; ++i) {
        if (::kill(pid, 0) != 0) return true;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Presses the busy dialog's button `ms` milliseconds from now, from inside a pumped wait.
inline void PressBusyButtonLater(int ms) {
    QTimer::singleShot(ms, [] {
        if (auto* view = dynamic_cast<MemoryProgressView*>(&OutProcNoPercentForm().View())) view->PressButton();
    });
}

// Points the user folder (QUILLOMAR_HOME) at a fresh folder while it lives.
class ScopedUserFolder {
public:
    ScopedUserFolder() : old_(std::getenv("QUILLOMAR_HOME") ? std::getenv("QUILLOMAR_HOME") : "") {
        ::setenv("QUILLOMAR_HOME", home_.path().c_str(), 1);
    }
    ~ScopedUserFolder() { ::setenv("QUILLOMAR_HOME", old_.c_str(), 1); }
    ScopedUserFolder(const ScopedUserFolder&) = delete;
    ScopedUserFolder& operator=(const ScopedUserFolder&) = delete;
    const std::filesystem::path& path() const { return home_.path(); }

private:
    TempDir home_;
    std::string old_;
};

inline bool XtbAtHand() { return !FindExecutableProgram("xtb").empty(); }

// xtb on one thread: quick for small molecules on a busy machine.
inline void UseOneXtbThread() { ::setenv("OMP_NUM_THREADS", "1", 1); }

// The lines of a text file.
inline std::vector<std::string> FileLines(const std::filesystem::path& path) {
    TParserList list;
    list.LoadFromFile(path);
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.AnsiLine(i));
    return lines;
}

// The numbers of a line, word by word.
inline std::vector<double> NumbersOf(std::string_view line) {
    std::vector<double> values;
    for (std::int32_t i = 0; i < StringsCountInString(line); ++i)
        values.push_back(StrToFloat(GetSubStringByNumInString(line, i)));
    return values;
}

// The energies of the comment lines (" energy: E ...") of an xtb log.
inline std::vector<double> LogEnergies(const std::filesystem::path& log) {
    std::vector<double> energies;
    for (const std::string& line : FileLines(log))
        if (line.rfind(" energy:", 0) == 0) energies.push_back(StrToFloat(GetSubStringByNumInString(line, 1)));
    return energies;
}

// The water molecule of the xtb fixtures (tests/data/xtb_driver/water.xyz).
inline TMolData Water() {
    TMolData water;
    water.AddAtom(8, {0.0, -0.066706, 0.0});
    water.AddAtom(1, {0.759337, 0.529337, 0.0});
    water.AddAtom(1, {-0.759337, 0.529337, 0.0});
    return water;
}

}  // namespace qm::test
