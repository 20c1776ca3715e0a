#pragma once
// Helpers of the Gaussian step-reader tests: sample outputs, orientation tables written
// as Gaussian writes them, and jobs with their orientation slots set.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"
#include "gaussian/gauss_test_helpers.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "support/test_env.h"

namespace qm::test {

inline TParserList LoadGaussSample(const std::string& name) {
    TParserList list;
    list.LoadFromFile(TestData("gaussian/" + name));
    EXPECT_GT(list.Count(), 0) << name;
    return list;
}

// Every 0-based line whose trimmed text equals `text`.
inline std::vector<std::int32_t> LinesEqual(const TParserList& list, std::string_view text) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (list.CuttenString(i) == text) out.push_back(i);
    return out;
}

struct TableAtom {
    std::int32_t atomicnum;
    TVect pos;
};

inline std::string Printf(const char* format, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// An orientation table as Gaussian 16 prints it: title, header, one row per atom.
inline void AddOrientTable(std::vector<std::string>& lines, std::string_view title,
                           const std::vector<TableAtom>& atoms) {
    lines.push_back("                         " + std::string(title) + "                         ");
    lines.push_back(" ---------------------------------------------------------------------");
    lines.push_back(" Center     Atomic      Atomic             Coordinates (Angstroms)");
    lines.push_back(" Number     Number       Type             X           Y           Z");
    lines.push_back(" ---------------------------------------------------------------------");
    for (std::size_t i = 0; i < atoms.size(); ++i)
        lines.push_back(Printf("%7d%11d%12d    %12.6f%12.6f%12.6f", static_cast<int>(i + 1), atoms[i].atomicnum, 0,
                               atoms[i].pos.x, atoms[i].pos.y, atoms[i].pos.z));
    lines.push_back(" ---------------------------------------------------------------------");
}

// Slot `o` of a job set by hand.
inline void SetSlot(TJobData& job, TOrient o, std::string_view title, std::string_view name,
                    const std::vector<std::int32_t>& atoms) {
    TOrientSlot& slot = job.SourceAtoms(o);
    slot.existing = true;
    slot.orientstring = std::string(title);
    slot.orientname = std::string(name);
    slot.atoms.Clear();
    for (const std::int32_t a : atoms) slot.atoms.Add(a);
}

inline std::vector<std::string> DescriptionOf(const TStepGeometry& step) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < step.Description.Count(); ++i) out.emplace_back(step.Description.AnsiLine(i));
    return out;
}

inline bool DescriptionHas(const TStepGeometry& step, std::string_view text) {
    for (std::int32_t i = 0; i < step.Description.Count(); ++i)
        if (step.Description.AnsiLine(i).find(text) != std::string_view::npos) return true;
    return false;
}

}  // namespace qm::test
