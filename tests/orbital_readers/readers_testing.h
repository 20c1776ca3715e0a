#pragma once
// Helpers of the basis and orbital reader tests: fixtures, line searches, jobs and steps
// set up as the job readers leave them before they hand over to the orbital readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "orbital_readers/ao_overlap.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"
#include "support/test_env.h"

namespace qm::test {

inline TParserList LoadFixture(const std::string& name) {
    TParserList list;
    list.LoadFromFile(TestData("orbital_readers/" + name));
    EXPECT_GT(list.Count(), 0) << name;
    return list;
}

inline TParserList Lines(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& l : lines) list.Add(l);
    return list;
}

// The first line holding `text` at column `col` (1-based), -1 when none.
inline std::int32_t LineWith(const TParserList& list, std::string_view text, std::int32_t col, std::int32_t from = 0) {
    return list.FindCopyFromTo(text, col, from, list.Count() - 1);
}

// The first line containing `text` anywhere.
inline std::int32_t LineContaining(const TParserList& list, std::string_view text, std::int32_t from = 0) {
    return list.FindCopyFromToInAnyPosition(text, from, list.Count() - 1);
}

inline std::string Printf(const char* format, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

inline std::vector<std::string_view> WordsOf(std::string_view line) {
    std::vector<std::string_view> w;
    SplitWords(line, w);
    return w;
}

// A job with its atoms (element numbers) and a step holding positions (angstrom).
struct JobWithStep {
    TJobData job;
    TStepGeometry* step = nullptr;

    explicit JobWithStep(const std::vector<std::int32_t>& atoms, const std::vector<TVect>& angstrom = {}) {
        for (const std::int32_t a : atoms) job.fatoms.Add(a);
        step = &job.GrowGeometries();
        for (const TVect& v : angstrom) step->Add(v);
    }
    TOrbitalsMatrixList& Orbitals() { return step->EditOrbitals(); }
};

// Rows "symbol/name, charge, x, y, z" (the last three words the coordinates, the word
// before them the nuclear charge) from line `first` on while they have five words; the
// coordinates multiplied by `scale` into angstrom.
inline void ReadAtomRows(const TParserList& list, std::int32_t first, double scale, std::vector<std::int32_t>& atoms,
                         std::vector<TVect>& coords) {
    for (std::int32_t l = first; l < list.Count(); ++l) {
        const std::vector<std::string_view> w = WordsOf(list.AnsiLine(l));
        if (w.size() != 5) break;
        double z = 0;
        TVect v;
        if (!TryStrToFloat(w[1], z) || !TryStrToFloat(w[2], v.x) || !TryStrToFloat(w[3], v.y) ||
            !TryStrToFloat(w[4], v.z))
            break;
        atoms.push_back(static_cast<std::int32_t>(std::lround(z)));
        coords.push_back({v.x * scale, v.y * scale, v.z * scale});
    }
}

// Σ|C| over a set.
inline double AbsSum(const TOrbitalsMatrix& set) {
    double sum = 0;
    for (const double c : set.FCoefs) sum += std::abs(c);
    return sum;
}

inline std::vector<double> EnergiesOf(const TOrbitalsMatrix& set) {
    std::vector<double> e;
    for (const TMolOrbitalData& mo : set.FMolOrbitalsData) e.push_back(mo.Energy);
    return e;
}

}  // namespace qm::test
