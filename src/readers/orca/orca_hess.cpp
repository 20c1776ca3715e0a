// The ORCA Hessian file reader: "$atoms" (element, mass, coordinates in bohr),
// "$hessian" (the Cartesian Hessian in column blocks), "$vibrational_frequencies" and
// "$normal_modes" (the modes as the columns of a matrix in column blocks).
#include <memory>
#include <string>
#include <vector>

#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_u.h"
#include "readers/reader_guard.h"
#include "readers/orca/orca_job.h"
#include "readers/orca/orca_text.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace orcatext;

namespace {

constexpr double cBohr = 0.529177249;

// A text holds at least this many bytes per value of a matrix it prints; a size that
// the text cannot hold is taken for a damaged file and no matrix is made for it.
constexpr std::int64_t cBytesPerMatrixValue = 4;

struct THessReading {
    TJobData& job;
    const TParserList& list;
    std::int32_t begline;
    std::int32_t lastline;
    std::int32_t atomsline = -1;
    std::int32_t hessianline = -1;
    std::int32_t freqsline = -1;
    std::int32_t modesline = -1;
    TDoubleArray masses = {};
};

// The first line of from..to holding "."; -1 for none.
std::int32_t NextRowLine(const TParserList& list, std::int32_t from, std::int32_t to) {
    return from > to ? -1 : list.FindChar('.', from, to);
}

// The first blank line from `header` on, or lastline + 1.
std::int32_t SectionEnd(const THessReading& r, std::int32_t header) {
    const std::int32_t blank = r.list.FindFreeString(header, r.lastline);
    return blank < 0 ? r.lastline + 1 : blank;
}

bool MatrixFits(const TParserList& list, std::int64_t size) {
    return size * size * cBytesPerMatrixValue <= list.GetTextSize();
}

// Word k of a line, empty when it has fewer (which no strict conversion accepts).
std::string_view WordOf(const std::vector<std::string_view>& words, std::size_t k) {
    return k < words.size() ? words[k] : std::string_view();
}

// The atoms with their masses and their coordinates (bohr) as the final geometry; false
// without "$atoms" or without a row after it.
bool ReadAtoms(THessReading& r) {
    if (r.atomsline < 0) return false;
    const std::int32_t first = NextRowLine(r.list, r.atomsline + 1, r.lastline);
    if (first < 0) return false;
    const std::int32_t end = r.list.FindCharAbsenseInAnyPositionOrMax('.', first, r.lastline);
    TMainGeometry& main = r.job.MainGeometry();
    std::vector<std::string_view> words;
    for (std::int32_t i = first; i < end; ++i) {
        words.clear();
        SplitWords(r.list.AnsiLine(i), words);
        const TAtomType type = AtomTypeNum(WordOf(words, 0));
        const double mass = StrToFloat(WordOf(words, 1));
        const TVect position{StrToFloat(WordOf(words, 2)) * cBohr, StrToFloat(WordOf(words, 3)) * cBohr,
                             StrToFloat(WordOf(words, 4)) * cBohr};
        r.job.fatoms.Add(type);
        r.masses.Add(mass);
        main.Add(position);
        main.AddSourceLine(i, r.list);
    }
    return true;
}

// A matrix printed in column blocks: each block a header line of column numbers, then
// one row per matrix row. `rows` is the number of rows a block must have (a block of
// another length marks the job); `store(row, columns, width, line)` takes the values of
// one row of the block that follows `columns` columns read before. With `checkheader`
// the header must hold one column number per column, the first one `columns`. Returns
// the number of columns read.
template <class Store>
std::int32_t ReadColumnBlocks(THessReading& r, std::int32_t from, std::int32_t sectionend, std::int32_t rows,
                              bool checkheader, Store&& store) {
    std::int32_t columns = 0;
    while (true) {
        const std::int32_t first = NextRowLine(r.list, from, r.lastline);
        if (first < 0 || first >= sectionend) break;
        const std::int32_t blockend = r.list.FindCharAbsenseInAnyPositionOrMax('.', first, r.lastline);
        if (blockend > sectionend) break;
        const std::int32_t width = CharsCountInString(r.list.AnsiLine(first), '.');
        if (blockend - first != rows) r.job.FSignificantReadError = true;
        if (checkheader) {
            const std::vector<std::string_view> header = Words(r.list.AnsiLine(first - 1));
            if (static_cast<std::int32_t>(header.size()) != width ||
                StrToInt(WordOf(header, 0)) != columns)
                r.job.FSignificantReadError = true;
        }
        for (std::int32_t k = 0; k < rows; ++k) {
            if (first + k >= sectionend) {
                // The block holds fewer rows than the matrix has.
                r.job.FSignificantReadError = true;
                break;
            }
            store(k, columns, width, first + k);
        }
        columns += width;
        from = blockend;
    }
    return columns;
}

void ReadHessian(THessReading& r) {
    if (r.hessianline < 0) return;
    const std::int32_t sectionend = SectionEnd(r, r.hessianline);
    const std::int32_t dimension = StrToInt(TrimmedView(r.list.AnsiLine(r.hessianline + 1)));
    const std::int32_t n = 3 * r.job.fatoms.Count();
    if (dimension != n) r.job.FSignificantReadError = true;
    if (!MatrixFits(r.list, n)) {
        r.job.FSignificantReadError = true;
        return;
    }
    auto hessian = std::make_shared<THessian>(r.job.fatoms);
    TDoubleArray numbers;
    const std::int32_t columns =
        ReadColumnBlocks(r, r.hessianline + 2, sectionend, dimension, true,
                         [&](std::int32_t row, std::int32_t columns, std::int32_t width, std::int32_t line) {
                             SeekDigits(r.list.AnsiLine(line), numbers);
                             if (numbers.Count() != width + 1) r.job.FSignificantReadError = true;
                             for (std::int32_t j = 1; j < numbers.Count() && j <= width; ++j) {
                                 const std::int32_t column = columns + j - 1;
                                 if (row < n && column < n)
                                     hessian->FValues(column, row) = numbers[j];
                                 else
                                     r.job.FSignificantReadError = true;  // beyond 3N x 3N: dropped
                             }
                             r.job.AddSourceLine(r.list, line);
                         });
    if (columns != dimension) r.job.FSignificantReadError = true;
    TAtomsIsotopesData& isotopes = hessian->FAtomsIsotopesData;
    isotopes.SetAtomMassesBaseType(TAtomsMassesBaseType::ambExplicVals);
    isotopes.FExplicMasses.Assign(r.masses);
    r.job.FHessian = std::move(hessian);
}

// The frequencies and the normal modes, sized by the atoms (3N modes of N vectors).
void ReadModes(THessReading& r) {
    if (r.freqsline < 0 || r.modesline < 0) return;
    const std::int32_t n = 3 * r.job.fatoms.Count();
    TDoubleArray frequencies;
    const std::int32_t ffirst = NextRowLine(r.list, r.freqsline, r.lastline);
    if (ffirst >= 0) {
        const std::int32_t fend = r.list.FindCharAbsenseInAnyPositionOrMax('.', ffirst, r.lastline);
        for (std::int32_t i = ffirst; i < fend; ++i) {
            double value = 0;
            ExtractOneFloatDigitFromString(r.list.AnsiLine(i), 0, value);
            frequencies.Add(value);
        }
    }
    const std::int32_t sectionend = SectionEnd(r, r.modesline);
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    bool sizes = false;
    try {
        const std::string_view line = r.list.AnsiLine(r.modesline + 1);
        sizes = ExtractOneIntDigitFromString(line, 0, rows) && ExtractOneIntDigitFromString(line, 1, cols);
    } catch (const std::exception&) {
        sizes = false;
    }
    if (!sizes || rows != cols || rows != n) r.job.FSignificantReadError = true;
    if (!MatrixFits(r.list, n)) {
        r.job.FSignificantReadError = true;
        return;
    }
    std::vector<double> matrix(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    TDoubleArray numbers;
    const std::int32_t columns = ReadColumnBlocks(
        r, r.modesline + 3, sectionend, n, false,
        [&](std::int32_t row, std::int32_t columns, std::int32_t width, std::int32_t line) {
            ExtractFloatDigitsFromStringByPoint(r.list.AnsiLine(line), numbers);
            for (std::int32_t j = 0; j < numbers.Count() && j < width; ++j) {
                const std::int32_t column = columns + j;
                if (column < n)
                    matrix[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) + static_cast<std::size_t>(column)] =
                        numbers[j];
                else
                    r.job.FSignificantReadError = true;
            }
        });
    if (columns != n) r.job.FSignificantReadError = true;
    const std::int32_t atoms = r.job.fatoms.Count();
    const auto at = [&](std::int32_t row, std::int32_t column) {
        return matrix[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) + static_cast<std::size_t>(column)];
    };
    for (std::int32_t m = 0; m < n; ++m) {
        TFreqGeometry& mode = r.job.GrowFrequencies();
        mode.SetCapacity(atoms);
        for (std::int32_t a = 0; a < atoms; ++a) mode.Add(TVect{at(3 * a, m), at(3 * a + 1, m), at(3 * a + 2, m)});
        mode.FFreq = frequencies.SafeGetItem(m, 0);
        mode.Description.Add("Frequency: " + FloatToStr(mode.FFreq));
    }
    r.job.ftype = jtfreq;
    r.job.FZeroFrequenciesCount = 6;
    r.job.UpdateFreqsNames();
}

// Reads the file; false when it stops before the atoms (the job stays unnamed).
bool ReadHessFile(THessReading& r) {
    r.job.ftype = jtsingle;
    r.hessianline = r.list.FindCopyFromTo("$hessian", 1, r.begline, r.lastline);
    r.freqsline = r.list.FindCopyFromTo("$vibrational_frequencies", 1, r.begline, r.lastline);
    r.modesline = r.list.FindCopyFromTo("$normal_modes", 1, r.begline, r.lastline);
    r.atomsline = r.list.FindCopyFromTo("$atoms", 1, r.begline, r.lastline);
    if (!ReadAtoms(r)) return false;
    ReadHessian(r);
    ReadModes(r);
    return true;
}

void FinishHessJob(TJobData& job) {
    FinishPlainJob(job);
    job.fname = std::string(cOrcaHessianJobName);
}

}  // namespace

void ReadFromOrcaHessList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    THessReading r{job, list, begline, lastline};
    ReadJobGuarded(
        job,
        [&] {
            if (!ReadHessFile(r)) return;
            FinishHessJob(job);
            AddReadErrorStringToName(job);
        },
        [&] { FinishHessJob(job); });
}

}  // namespace qm
