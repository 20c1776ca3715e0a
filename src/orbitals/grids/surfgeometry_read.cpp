// The grid readers: the value section of a cube file, a cube block of a line list and the
// GAMESS tables of grid points.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "orbitals/grids/grid_workers.h"
#include "platform/worker_bands.h"
#include "orbitals/grids/surfgeometry_grid.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

// A value the text does not give: the owning job is read with problems.
void MarkReadProblem(TSurfGeometry& grid) {
    if (TJobData* job = grid.ParentJob()) job->FNonSignificantReadError = true;
}

bool ValuesHeld(const TSurfGeometry& g) {
    return g.fValues.size() == static_cast<std::size_t>(g.fcountx) * static_cast<std::size_t>(g.fcounty) *
                                   static_cast<std::size_t>(g.fcountz);
}

// The `len` characters from the 1-based column `col` of a line (what of them it has).
std::string_view Field(std::string_view line, std::int64_t col, std::int64_t len) {
    if (col < 1 || len <= 0) return {};
    const auto from = static_cast<std::size_t>(col - 1);
    if (from >= line.size()) return {};
    return line.substr(from, static_cast<std::size_t>(len));
}

// The fixed-column value at a field; false (value 0) when it does not convert.
bool FieldValue(std::string_view field, double& value) {
    if (TryStandardStrToFloat(TrimmedView(field), value)) return true;
    value = 0;
    return false;
}

// The layout of the first data line: the start column of its first field (the column of
// its first "." less two) and the field width (the distance of its first two points).
void WatchFormat(std::string_view line, std::int32_t& digbeg, std::int32_t& digstep) {
    digbeg = 0;
    digstep = 0;
    const std::size_t first = line.find('.');
    if (first == std::string_view::npos) return;
    digbeg = static_cast<std::int32_t>(first) + 1 - 2;
    const std::size_t second = line.find('.', first + 1);
    if (second == std::string_view::npos) return;
    digstep = static_cast<std::int32_t>(second - first);
}

// The words of the lines first..last-1 as values from values[next] on (no further than the
// grid); returns the index after the last value stored. A word that does not read gives
// 0 and clears `ok`.
std::size_t ReadWords(const TParserList& list, std::int32_t first, std::int32_t last, std::vector<double>& values,
                      std::size_t next, bool& ok) {
    for (std::int32_t l = first; l < last && next < values.size(); ++l) {
        WordCursor words(list.AnsiLine(l));
        std::string_view w;
        while (next < values.size() && words.Next(w)) {
            double v = 0;
            if (!TryStandardStrToFloat(w, v)) {
                v = 0;
                ok = false;
            }
            values[next++] = v;
        }
    }
    return next;
}

// One grid alone: the words of the lines in order. A long text is cut into runs of lines
// whose words are counted, then read, on several threads.
void ReadTokens(TSurfGeometry& grid, const TParserList& list, std::int32_t begline) {
    std::vector<double>& values = grid.fValues;
    const std::int32_t first = std::max(begline, 0);
    const std::int32_t lines = std::max(list.Count() - first, 0);
    constexpr std::int32_t cLinesPerPart = 20000;
    const std::int32_t parts = std::clamp(lines / cLinesPerPart, 1, GridThreadsLimit());
    std::vector<std::size_t> counts(static_cast<std::size_t>(parts), 0);
    const auto bounds = [&](std::int32_t p) {
        return std::pair{first + static_cast<std::int32_t>(static_cast<std::int64_t>(lines) * p / parts),
                         first + static_cast<std::int32_t>(static_cast<std::int64_t>(lines) * (p + 1) / parts)};
    };
    if (parts > 1)
        RunParts(parts, [&](std::int32_t p) {
            const auto [from, to] = bounds(p);
            std::size_t n = 0;
            for (std::int32_t l = from; l < to; ++l) {
                WordCursor words(list.AnsiLine(l));
                std::string_view w;
                while (words.Next(w)) ++n;
            }
            counts[static_cast<std::size_t>(p)] = n;
        });
    std::vector<std::size_t> starts(static_cast<std::size_t>(parts), 0);
    for (std::int32_t p = 1; p < parts; ++p)
        starts[static_cast<std::size_t>(p)] = starts[static_cast<std::size_t>(p) - 1] + counts[static_cast<std::size_t>(p) - 1];
    std::vector<char> ok(static_cast<std::size_t>(parts), 1);
    std::size_t end = 0;
    RunParts(parts, [&](std::int32_t p) {
        const auto [from, to] = bounds(p);
        bool partok = true;
        const std::size_t stop = ReadWords(list, from, to, values, starts[static_cast<std::size_t>(p)], partok);
        ok[static_cast<std::size_t>(p)] = partok ? 1 : 0;
        if (p == parts - 1) end = stop;
    });
    // Counted runs tell whether the text holds every value; a single run where it stopped.
    const std::size_t held = parts > 1 ? starts.back() + counts.back() : end;
    const bool problem = std::find(ok.begin(), ok.end(), 0) != ok.end() || held < values.size();
    if (problem) MarkReadProblem(grid);
}

// Several interleaved grids: fixed columns of records of whole lines.
void ReadColumns(TSurfGeometry& grid, const TParserList& list, std::int32_t begline, std::int32_t curorb,
                 std::int32_t orbcount) {
    std::int32_t digbeg = 0;
    std::int32_t digstep = 0;
    WatchFormat(list.AnsiLine(begline), digbeg, digstep);
    const std::int64_t nz = grid.fcountz;
    const std::int64_t seclen = (orbcount * nz - 1) / 6 + 1;
    bool problem = false;
    for (std::int32_t i = 0; i < grid.fcountx; ++i)
        for (std::int32_t j = 0; j < grid.fcounty; ++j) {
            const std::int64_t start = begline + seclen * (j + static_cast<std::int64_t>(i) * grid.fcounty);
            for (std::int32_t k = 0; k < grid.fcountz; ++k) {
                const std::int64_t a = orbcount * static_cast<std::int64_t>(k) + curorb;
                const std::int64_t line = start + a / 6;
                double v = 0;
                if (line >= list.Count() ||
                    !FieldValue(Field(list.AnsiLine(static_cast<int>(line)), (a % 6) * digstep + digbeg, digstep),
                                v))
                    problem = true;
                grid.Value(i, j, k) = v;
            }
        }
    if (problem) MarkReadProblem(grid);
}

std::string_view Word(const std::vector<std::string_view>& words, std::size_t n) {
    return n < words.size() ? words[n] : std::string_view{};
}

}  // namespace

void ReadPointsFromListSection(TSurfGeometry& grid, const TParserList& list, std::int32_t begline,
                               std::int32_t curorb, std::int32_t orbcount) {
    if (!ValuesHeld(grid)) return;
    std::fill(grid.fValues.begin(), grid.fValues.end(), 0.0);
    if (orbcount < 1 || curorb < 0 || curorb >= orbcount || begline < 0) {
        MarkReadProblem(grid);
    } else if (orbcount != 1 || curorb != 0) {
        ReadColumns(grid, list, begline, curorb, orbcount);
    } else {
        ReadTokens(grid, list, begline);
    }
    grid.SetMinMax();
}

void ReadFromList(TSurfGeometry& grid, const TParserList& list, std::int32_t begline, std::int32_t /*lastline*/,
                  std::int32_t code) {
    const std::vector<std::string_view> origin = WordViewsOf(list.AnsiLine(begline));
    const double ox = StrToFloat(Word(origin, 1)) * cGridBohrToAngstrom;
    const double oy = StrToFloat(Word(origin, 2)) * cGridBohrToAngstrom;
    const double oz = StrToFloat(Word(origin, 3)) * cGridBohrToAngstrom;
    grid.FReadxyz = true;
    std::int32_t counts[3];
    double steps[3];
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<std::string_view> w = WordViewsOf(list.AnsiLine(begline + 1 + axis));
        counts[axis] = StrToInt(Word(w, 0));
        steps[axis] = StrToFloat(Word(w, static_cast<std::size_t>(axis) + 1)) * cGridBohrToAngstrom;
        for (int other = 0; other < 3; ++other)
            if (other != axis && Word(w, static_cast<std::size_t>(other) + 1) != "0.000000") grid.FReadxyz = false;
    }
    grid.fxbeg = ox;
    grid.fybeg = oy;
    grid.fzbeg = oz;
    grid.fxstep = steps[0];
    grid.fystep = steps[1];
    grid.fzstep = steps[2];

    // The records: after the atom lines and every further short line.
    std::int32_t datastart = begline + 4 + grid.Count();
    while (datastart < list.Count() && list.AnsiLine(datastart).size() <= 52) ++datastart;
    const auto m = static_cast<std::int16_t>(static_cast<std::uint32_t>(code) >> 16);
    const auto o = static_cast<std::int32_t>(static_cast<std::uint32_t>(code) & 0xFFFFu);
    const std::int64_t nx = std::max(counts[0], 0), ny = std::max(counts[1], 0), nz = std::max(counts[2], 0);
    const std::int64_t blocklen = m >= 1 ? (nz * m - 1) / 6 + 1 : 0;
    // The records must be in the text before the values are allocated.
    if (m < 1 || o >= m || counts[0] < 0 || counts[1] < 0 || counts[2] < 0 ||
        blocklen * nx * ny > static_cast<std::int64_t>(list.Count()) - datastart) {
        grid.SetCubeCount(0, 0, 0);
        MarkReadProblem(grid);
        grid.SetMinMax();
        return;
    }
    grid.SetCubeCount(counts[0], counts[1], counts[2]);
    bool problem = false;
    for (std::int32_t i = 0; i < grid.fcountx; ++i)
        for (std::int32_t j = 0; j < grid.fcounty; ++j) {
            const std::int64_t start = datastart + blocklen * (static_cast<std::int64_t>(i) * ny + j);
            for (std::int32_t k = 0; k < grid.fcountz; ++k) {
                const std::int64_t a = static_cast<std::int64_t>(m) * k + o;
                double v = 0;
                if (!FieldValue(Field(list.AnsiLine(static_cast<int>(start + a / 6)), (a % 6) * 13 + 1, 13), v))
                    problem = true;
                grid.Value(i, j, k) = v;
            }
        }
    if (problem) MarkReadProblem(grid);
    grid.SetMinMax();
}

void ReadFromGamPunchGrid(TSurfGeometry& grid, const TParserList& list, std::int32_t begline,
                          const TIntArray& /*geomatoms*/, const TVectsArray& geomcoords, std::int32_t format) {
    grid.Name = format != 0 ? "Cube from Gamess output file" : "Cube from Gamess punch file";
    if (format == 0 && begline > 0) {
        grid.Name = std::string(list.AnsiLine(begline - 1));
        grid.AddSourceLine(begline - 1, list);
    }
    const auto pointat13 = [&list](std::int32_t l) {
        const std::string_view s = list.AnsiLine(l);
        return s.size() >= 13 && s[12] == '.';
    };
    std::int32_t first = -1;
    for (std::int32_t l = std::max(begline, 0); l < list.Count(); ++l)
        if (pointat13(l)) {
            first = l;
            break;
        }
    if (first < 0) return;
    std::int32_t last = first;
    while (last + 1 < list.Count() && pointat13(last + 1)) ++last;
    grid.Assign(geomcoords);

    // Columns (1-based start, width) of x, y, z and the value.
    static constexpr std::int32_t punch[4][2] = {{9, 10}, {19, 10}, {29, 10}, {39, 15}};
    static constexpr std::int32_t output[4][2] = {{8, 11}, {19, 11}, {30, 11}, {77, 11}};
    const auto& cols = format == 0 ? punch : output;
    struct TPoint4 {
        double c[3];
        double v;
    };
    std::vector<TPoint4> points;
    points.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::int32_t l = first; l <= last; ++l) {
        const std::string_view s = list.AnsiLine(l);
        TPoint4 p{};
        for (int a = 0; a < 3; ++a) p.c[a] = SafeStrToFloat(Field(s, cols[a][0], cols[a][1]), 0.0) * cGridBohrToAngstrom;
        p.v = SafeStrToFloat(Field(s, cols[3][0], cols[3][1]), 0.0);
        points.push_back(p);
    }
    double mn[3], mx[3], next[3], step[3];
    std::int64_t counts[3];
    for (int a = 0; a < 3; ++a) {
        mn[a] = 1e50;
        mx[a] = -1e50;
        for (const TPoint4& p : points) {
            mn[a] = std::min(mn[a], p.c[a]);
            mx[a] = std::max(mx[a], p.c[a]);
        }
        next[a] = 1e50;
        for (const TPoint4& p : points)
            if (p.c[a] - mn[a] > 1e-10) next[a] = std::min(next[a], p.c[a]);
        step[a] = next[a] - mn[a];
        if (step[a] > 5e49) return;
        const double n = std::nearbyint((mx[a] - mn[a]) / step[a]) + 1;
        if (!(n <= 2147483647.0)) return;
        counts[a] = static_cast<std::int64_t>(n);
    }
    // A table of scattered points is no lattice.
    const double nodes = static_cast<double>(counts[0]) * static_cast<double>(counts[1]) * static_cast<double>(counts[2]);
    if (nodes > 100.0 * static_cast<double>(points.size()) + 1000.0) return;
    grid.SetCubeCoords(mn[0], mn[1], mn[2], step[0], step[1], step[2], static_cast<std::int32_t>(counts[0]),
                       static_cast<std::int32_t>(counts[1]), static_cast<std::int32_t>(counts[2]));
    for (const TPoint4& p : points) {
        std::int64_t node[3];
        for (int a = 0; a < 3; ++a)
            node[a] = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::nearbyint((p.c[a] - mn[a]) / step[a])), 0,
                                               counts[a] - 1);
        grid.Value(static_cast<std::int32_t>(node[0]), static_cast<std::int32_t>(node[1]),
                   static_cast<std::int32_t>(node[2])) = p.v;
    }
    grid.AddSourceLineStrip(list, first, last);
    grid.SetMinMax();
}

}  // namespace qm
