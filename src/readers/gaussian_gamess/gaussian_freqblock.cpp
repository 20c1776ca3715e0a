// Reading one mode column of a Gaussian normal-mode block.
#include "readers/gaussian_gamess/gaussian_freqblock.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "results/resultdata_job.h"

namespace qm {
namespace {

// Headings of the displacement table and the columns they stand at.
constexpr std::array<std::string_view, 3> cTableHeads{"Atom AN", "Atom  AN", "Atom AN"};
constexpr std::array<std::int32_t, 3> cTableHeadColumns{2, 3, 3};
// The heading is looked for this many lines below the line of mode numbers.
constexpr std::int32_t cTableHeadSearchLines = 12;
// Where the first row is taken to be when no heading is found.
constexpr std::int32_t cDefaultFirstRowOffset = 9;
// Label lines: the label in characters 2-13, the values after character 15.
constexpr std::size_t cLabelFirst = 2;
constexpr std::size_t cLabelLength = 12;
constexpr std::size_t cLabelAreaLength = 15;
// The atomic number of a row ends at this character; the atom number and the atomic
// number lie within the first cRowKeyChars characters.
constexpr std::size_t cAtomicNumberLastChar = 10;
constexpr std::size_t cRowKeyChars = 17;
// The first "." of a row of the newer layout.
constexpr std::size_t cNewerLayoutPointPos = 17;

// The character at 1-based position `pos`, or a blank past the line's end.
char CharAt(std::string_view line, std::size_t pos) noexcept {
    return pos >= 1 && pos <= line.size() ? line[pos - 1] : ' ';
}

// Characters first..first + count - 1 (1-based) cut at the line's end.
std::string_view Chars(std::string_view line, std::size_t first, std::size_t count) noexcept {
    if (first < 1 || first > line.size()) return {};
    return line.substr(first - 1, count);
}

// The first characters of a row, where its atom number and atomic number stand, hold
// nothing: the row does not belong to the table.
bool RowKeyIsBlank(std::string_view row) noexcept { return !StringFilled(Chars(row, 1, cRowKeyChars)); }

// A row carries an atomic number 0 (a ghost or dummy centre printed in the table).
bool RowHasZeroAtomicNumber(std::string_view row) noexcept { return CharAt(row, cAtomicNumberLastChar) == '0'; }

// Word `index` of the words, empty when there are fewer.
std::string_view WordAt(const std::vector<std::string_view>& words, std::int32_t index) noexcept {
    return index >= 0 && static_cast<std::size_t>(index) < words.size() ? words[static_cast<std::size_t>(index)]
                                                                         : std::string_view{};
}

void MarkNonSignificant(TFreqGeometry& mode) noexcept {
    if (TJobData* job = mode.ParentJob()) job->FNonSignificantReadError = true;
}

void MarkSignificant(TFreqGeometry& mode) noexcept {
    if (TJobData* job = mode.ParentJob()) job->FSignificantReadError = true;
}

// A value that must be there: 0 and a note on the job when it does not convert.
double ReadRequired(TFreqGeometry& mode, std::string_view word) {
    double value = 0;
    if (!TryStrToFloat(word, value)) {
        MarkNonSignificant(mode);
        return 0;
    }
    return value;
}

// A value with its own flag: the flag follows the conversion; a word that is there but
// does not convert is noted on the job.
bool ReadOptional(TFreqGeometry& mode, std::string_view word, double& value) {
    if (TryStrToFloat(word, value)) return true;
    MarkNonSignificant(mode);
    return false;
}

// Empties what this reader fills.
void ClearMode(TFreqGeometry& mode) {
    mode.Clear();
    mode.FFreq = 0;
    mode.FSym.clear();
    mode.FHasIRInten = false;
    mode.FIRInten = 0;
    mode.FHasRamAct = false;
    mode.FRamAct = 0;
    mode.FHasDipStr = false;
    mode.FDipStr = 0;
    mode.FHasRotStr = false;
    mode.FRotStr = 0;
}

// Whether every atom that should have a row finds one: false when the table ends (a row
// that is blank in its first characters) before the atoms do, i.e. some atoms were left
// out of the table.
bool AllRowsPresent(const TParserList& list, std::int32_t coordline, const TIntArray& atoms2) {
    std::int32_t row = coordline;
    for (std::int32_t i = 0; i < atoms2.Count(); ++i) {
        const std::string_view line = list.AnsiLine(row);
        if (atoms2[i] < 1 && !RowHasZeroAtomicNumber(line)) continue;
        if (RowKeyIsBlank(line)) return false;
        ++row;
    }
    return true;
}

// The value lines of the block, from the symmetry line to the line before the table
// heading.
void ReadLabelLines(TFreqGeometry& mode, const TParserList& list, std::int32_t begline, std::int32_t coordline,
                    std::int32_t colnum) {
    const std::int32_t shift = cGaussFreqColumnWidth * colnum;
    std::vector<std::string_view> words;
    for (std::int32_t l = begline + 1; l <= coordline - 2; ++l) {
        const std::string_view line = list.AnsiLine(l);
        words.clear();
        if (line.size() > cLabelAreaLength) SplitWords(line.substr(cLabelAreaLength), words);
        const std::string_view word = WordAt(words, colnum);
        std::string label(Chars(line, cLabelFirst, cLabelLength));
        std::int32_t rangelast = shift + 28;

        if (l == begline + 1) {
            label = cFreqDescriptSymmetry;
            mode.FSym = word;
            rangelast = std::min<std::int32_t>(rangelast, static_cast<std::int32_t>(line.size()));
        } else if (label.starts_with("Frequencies")) {
            label = cFreqDescriptFrequency;
            mode.FFreq = ReadRequired(mode, word);
        } else if (label.starts_with("IR Inten")) {
            mode.FIRInten = ReadRequired(mode, word);
            mode.FHasIRInten = true;
            label = cFreqDescriptIRInten;
        } else if (label.starts_with("Raman Activ")) {
            mode.FHasRamAct = ReadOptional(mode, word, mode.FRamAct);
            label = cFreqDescriptRamanActiv;
        } else if (label.starts_with("Dip. str.")) {
            mode.FHasDipStr = ReadOptional(mode, word, mode.FDipStr);
        } else if (label.starts_with("Rot. str.")) {
            mode.FHasRotStr = ReadOptional(mode, word, mode.FRotStr);
        }
        mode.AddSourceLine(l, shift + 16, rangelast);
        mode.Description.Add(label + std::string(word));
    }
}

}  // namespace

void ReadFreqsFromGaussList(TFreqGeometry& mode, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline, const TIntArray& atoms2, std::int32_t colnum,
                            std::int32_t& linescount) {
    ClearMode(mode);
    mode.sourcebeg = begline;
    mode.sourcelast = lastline;
    linescount = 0;
    if (colnum < 0 || colnum >= cGaussFreqColumnsPerBlock) {
        // A block of this kind has no such column: the caller took a wrong block.
        MarkNonSignificant(mode);
        return;
    }
    const std::int32_t shift = cGaussFreqColumnWidth * colnum;

    // The table heading and the first row.
    std::int32_t found = -1;
    const std::int32_t headline =
        list.FindCopiesFromTo(cTableHeads, cTableHeadColumns, static_cast<std::int32_t>(cTableHeads.size()), begline,
                              begline + cTableHeadSearchLines, found);
    const std::int32_t coordline = headline >= 0 ? headline + 1 : begline + cDefaultFirstRowOffset;

    const bool missingrows = !AllRowsPresent(list, coordline, atoms2);
    const bool newerlayout = list.AnsiLine(coordline).find('.') == cNewerLayoutPointPos - 1;

    // The displacement vectors, one per atom.
    const std::int32_t xword = 3 * colnum + 2;
    std::vector<std::string_view> words;
    std::int32_t row = coordline;
    for (std::int32_t i = 0; i < atoms2.Count(); ++i) {
        const std::string_view line = list.AnsiLine(row);
        if (atoms2[i] < 1 && !RowHasZeroAtomicNumber(line)) {
            mode.Add(TVect{});
            continue;
        }
        if (missingrows) {
            if (RowKeyIsBlank(line)) {
                mode.Add(TVect{});
                continue;
            }
            std::int32_t atomnum = 0;
            if (!TryStrToInt(FirstString(line), atomnum)) {
                // Neither a row of this table nor its end: the table is damaged.
                MarkSignificant(mode);
                linescount = row - coordline;
                return;
            }
            if (atomnum > i + 1) {
                mode.Add(TVect{});
                continue;
            }
        } else if (RowKeyIsBlank(line)) {
            MarkSignificant(mode);
            linescount = row - coordline;
            return;
        }
        words.clear();
        SplitWords(line, words);
        const double x = ReadRequired(mode, WordAt(words, xword));
        const double y = ReadRequired(mode, WordAt(words, xword + 1));
        const double z = ReadRequired(mode, WordAt(words, xword + 2));
        mode.Add(TVect{x, y, z});
        if (newerlayout)
            mode.AddSourceLine(row, shift + 11, shift + 33);
        else
            mode.AddSourceLine(row, shift + 9, shift + 31);
        ++row;
    }
    linescount = row - coordline;

    ReadLabelLines(mode, list, begline, coordline, colnum);

    if (newerlayout)
        mode.AddSourceLine(coordline - 1, shift + 17, shift + 32);
    else
        mode.AddSourceLine(coordline - 1, shift + 15, shift + 30);

    mode.Name = FormatFloatArg("Frequency %.2f", mode.FFreq) + " (" + mode.FSym + ")";
}

}  // namespace qm
