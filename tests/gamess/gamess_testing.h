#pragma once
// Helpers of the GAMESS reader tests: the sample outputs, jobs whose atoms were read from
// a window, and the numbers an output prints, read back from its text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gamess_atoms.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "support/test_env.h"

namespace qm::test {

inline TParserList LoadGamessSample(const std::string& name) {
    TParserList list;
    list.LoadFromFile(TestData("gamess/" + name));
    EXPECT_GT(list.Count(), 0) << name;
    return list;
}

// A job of kind `type` whose atoms were read from the whole text.
inline void PrepareJob(TJobData& job, const TParserList& list, tjobtype type) {
    job.ftype = type;
    WatchGamessAtoms(job, list, 0, list.Count() - 1);
}

// Every 0-based line that begins with `prefix`.
inline std::vector<std::int32_t> LinesStartingWith(const TParserList& list, std::string_view prefix) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (list.AnsiLine(i).starts_with(prefix)) out.push_back(i);
    return out;
}

// The number that follows `label` on line `line` (strtod after the label).
inline double NumberAfter(const TParserList& list, std::int32_t line, std::string_view label) {
    const std::string text = list.GetAnsiString(line);
    const std::size_t p = text.find(label);
    EXPECT_NE(p, std::string::npos) << label << " on line " << line;
    if (p == std::string::npos) return 0;
    return std::strtod(text.c_str() + p + label.size(), nullptr);
}

// The whitespace-separated words of a line as numbers (words that are no number give 0).
inline std::vector<double> NumbersOf(std::string_view line) {
    std::vector<double> out;
    std::string word;
    const auto flush = [&] {
        if (!word.empty()) out.push_back(std::strtod(word.c_str(), nullptr));
        word.clear();
    };
    for (const char c : line) {
        if (c == ' ' || c == '\t')
            flush();
        else
            word.push_back(c);
    }
    flush();
    return out;
}

// The index of the property column named `name`, or -1.
inline std::int32_t PropIndex(const TStepGeometry& step, std::string_view name) {
    for (std::int32_t i = 0; i < step.PropsCount(); ++i)
        if (step.Prop(i).name == name) return i;
    return -1;
}

}  // namespace qm::test

namespace qm::test {

// A line built by placing texts at 1-based columns (blanks between).
class LineBuilder {
public:
    LineBuilder& At(std::int32_t column, std::string_view text) {
        const auto start = static_cast<std::size_t>(column - 1);
        if (line_.size() < start + text.size()) line_.resize(start + text.size(), ' ');
        line_.replace(start, text.size(), text);
        return *this;
    }
    // A number printed with printf's `format` so that it ends at column `lastcol`.
    LineBuilder& Right(std::int32_t lastcol, const char* format, double value) {
        char buf[64];
        std::snprintf(buf, sizeof buf, format, value);
        const std::string text(buf);
        return At(lastcol - static_cast<std::int32_t>(text.size()) + 1, text);
    }
    operator std::string() const { return line_; }
    const std::string& str() const { return line_; }

private:
    std::string line_;
};

// A GAMESS input coordinate table in bohr: the two header lines, one row per atom
// (symbol, charge, x, y, z in bohr) and the blank line after it.
struct BohrAtom {
    std::string symbol;
    double charge;
    double x, y, z;
};
inline void AddBohrTable(std::vector<std::string>& lines, const std::vector<BohrAtom>& atoms) {
    lines.push_back(" ATOM      ATOMIC                      COORDINATES (BOHR)");
    lines.push_back("           CHARGE         X                   Y                   Z");
    for (const BohrAtom& a : atoms)
        lines.push_back(LineBuilder()
                            .At(2, a.symbol)
                            .Right(16, "%.1f", a.charge)
                            .Right(33, "%.10f", a.x)
                            .Right(53, "%.10f", a.y)
                            .Right(73, "%.10f", a.z));
    lines.push_back("");
}

// A GAMESS coordinate table in angstrom under `title` (" COORDINATES OF ALL ATOMS ARE
// (ANGS)" or the symmetry-unique one).
inline void AddAngsTable(std::vector<std::string>& lines, std::string_view title, const std::vector<BohrAtom>& atoms) {
    lines.push_back(" " + std::string(title));
    lines.push_back("   ATOM   CHARGE       X              Y              Z");
    lines.push_back(" ------------------------------------------------------------");
    for (const BohrAtom& a : atoms)
        lines.push_back(LineBuilder()
                            .At(2, a.symbol)
                            .Right(16, "%.1f", a.charge)
                            .Right(31, "%.10f", a.x)
                            .Right(46, "%.10f", a.y)
                            .Right(61, "%.10f", a.z));
}

}  // namespace qm::test
