// The Moldraw and NBO FILE31 readers.
#include "structfiles/moldraw_nbo31.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "structfiles/crystal_files_text.h"
#include "structfiles/structfile_text.h"

namespace qm {

using crystaltext::CharAt;
using crystaltext::Chars;

namespace {

// The first line that is exactly `text`; -1 for none.
std::int32_t FindLine(const TParserList& list, std::string_view text) {
    // The whole line is compared, without trimming or case folding, so a line "COORD " with a
    // trailing blank does not match "COORD".
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (list.AnsiLine(i) == text) return i;
    return -1;
}

// The word `back` places from the end of a line (1 = the last), strictly converted.
double WordFromEnd(const std::vector<std::string_view>& words, std::size_t back) {
    // Checked before the unsigned subtraction below, which would wrap on a short row: two words
    // with back 3 raise here with index -1.
    if (words.size() < back) crystaltext::RaiseListError(static_cast<std::int64_t>(words.size()) - static_cast<std::int64_t>(back));
    return StrToFloat(words[words.size() - back]);
}

void ReadMainGeom(TJobData& job, const TParserList& list) {
    const std::int32_t coord = FindLine(list, "COORD");
    if (coord < 0) return;
    TMainGeometry& main = job.MainGeometry();
    std::int32_t i = coord + 1;
    for (; i < list.Count(); ++i) {
        const std::vector<std::string_view> words = crystaltext::Words(list.AnsiLine(i));
        std::int32_t number = 0;
        TVect p{};
        if (words.size() < 4 || !TryStrToInt(words[0], number) || !TryStrToFloat(words[1], p.x) ||
            !TryStrToFloat(words[2], p.y) || !TryStrToFloat(words[3], p.z))
            return;  // the atoms read so far stay; the block's range is not set
        // The ending line must itself hold four convertible words to get here; a lone "0" has
        // already left through the return above.
        if (number <= 0) break;
        job.fatoms.Add(crystaltext::CheckedAtomType(number, job));
        main.Add(p);
        main.AddSourceLine(i, list);
    }
    main.sourcebeg = coord + 1;
    main.sourcelast = i - 1;
}

void ReadFreqs(TJobData& job, const TParserList& list, std::int32_t vibrations) {
    const std::int32_t modes = crystaltext::WordInteger(crystaltext::Words(list.AnsiLine(vibrations + 1)), 0);
    // Only atoms with a type above 0 are counted, so a block is taken to hold no displacement row
    // for the others.
    const std::int32_t n = static_cast<std::int32_t>(
        std::count_if(job.fatoms.begin(), job.fatoms.end(), [](std::int32_t a) { return a > 0; }));
    for (std::int32_t m = 0; m < modes; ++m) {
        const std::int32_t first = vibrations + 2 + m * (n + 5);
        // Tests the last row of the block before the mode is added, so a text cut short raises
        // without leaving an empty mode for that block.
        if (first + n + 4 >= list.Count()) crystaltext::RaiseListError(first + n + 4);
        TFreqGeometry& mode = job.GrowFrequencies();
        const std::vector<std::string_view> head = crystaltext::Words(list.AnsiLine(first));
        // The frequency is the last word of the block's first line; an empty line gives 0.
        mode.FFreq = head.empty() ? 0 : SafeStrToFloat(head.back(), 0);
        for (std::int32_t k = 0; k < 5; ++k) {
            mode.Description.Add(list.AnsiLine(first + k));
            mode.AddSourceLine(first + k, list);
        }
        for (std::int32_t a = 0; a < n; ++a) {
            const std::int32_t row = first + 5 + a;
            const std::vector<std::string_view> words = crystaltext::Words(list.AnsiLine(row));
            // The displacements are counted from the end of the row, so any labels in front of
            // them do not matter.
            mode.Add({WordFromEnd(words, 3), WordFromEnd(words, 2), WordFromEnd(words, 1)});
            mode.AddSourceLine(row, list);
        }
        mode.sourcebeg = first;
        mode.sourcelast = first + n + 4;
    }
    job.UpdateFreqsNames();
}

// Needs the atoms from ReadMainGeom, since their count sets how many rows are read. The charge is
// the last word of its row; a missing or unreadable one raises before the property is added.
void ReadCharges(TJobData& job, const TParserList& list) {
    const std::int32_t charge = FindLine(list, "CHARGE ");
    if (charge < 0) return;
    TDoubleArray values;
    for (std::int32_t a = 0; a < job.fatoms.Count(); ++a) {
        const std::int32_t row = charge + 1 + a;
        if (row >= list.Count()) crystaltext::RaiseListError(row);
        values.Add(WordFromEnd(crystaltext::Words(list.AnsiLine(row)), 1));
        job.MainGeometry().AddSourceLine(row, list);
    }
    job.MainGeometry().AddPropFromArray("Atomic charges", values);
}

// The first coordinate line of a FILE31 with the point of x at `column`; -1 for none.
std::int32_t FirstCoordLine(const TParserList& list, std::int32_t header, std::int32_t column) {
    // At most ten lines after the header are tried, fewer when the text ends sooner.
    for (std::int32_t i = header + 1; i <= std::min(header + 10, list.Count() - 1); ++i)
        if (CharAt(list.AnsiLine(i), column) == '.') return i;
    return -1;
}

}  // namespace

void ReadMol(TJobData& job, const TParserList& list) {
    job.Clear();
    job.fsourcebeg = 0;
    job.fsourcelast = list.Count() - 1;
    if (list.Count() > 1) job.fdescription.Add(list.AnsiLine(1));
    const std::int32_t vibrations = FindLine(list, "VIBRATIONS");
    job.ftype = vibrations >= 0 ? jtfreq : jtsingle;
    // The atoms must come first: the mode blocks and the charge rows are both measured by
    // job.fatoms.
    ReadMainGeom(job, list);
    if (vibrations >= 0) ReadFreqs(job, list, vibrations);
    ReadCharges(job, list);
    job.fname = std::string(JobTypeName(job.ftype));
    job.MainGeometry().WatchExisting();
    UnderAssignCoords(job);
    SupplyBonds(job);
    WatchCorrect(job);
}

void ReadFromNBO31List(TJobData& job, const TParserList& list) {
    TMainGeometry& main = job.MainGeometry();
    main.Name = cFile31GeometryName;
    job.FHideJobNode = true;
    job.ftype = jtsingle;
    const std::int32_t header = list.FindCopyFromTo("Basis set information", 2, 0, list.Count() - 1);
    if (header < 0) return;
    std::int32_t column = 10;
    std::int32_t first = FirstCoordLine(list, header, column);
    // Column 13 is tried only when no line has its point in column 10. Both lie within the x
    // field, columns 6 to 19, so the same slices serve either layout.
    if (first < 0) {
        column = 13;
        first = FirstCoordLine(list, header, column);
    }
    if (first < 0) return;
    std::int32_t end = -1;
    for (std::int32_t i = first + 1; i < list.Count() && end < 0; ++i)
        if (CharAt(list.AnsiLine(i), column) != '.') end = i;
    // The end is settled before any atom is added, because it both bounds the atom rows and tells
    // ReadNBOBasis where to start. Without it the job keeps its name and type but gets no atoms.
    if (end < 0) return;
    for (std::int32_t i = first; i < end; ++i) {
        const std::string_view row = list.AnsiLine(i);
        job.fatoms.Add(crystaltext::CheckedAtomType(StrToInt(TrimmedView(Chars(row, 2, 5))), job));
        main.Add({StrToFloat(TrimmedView(Chars(row, 6, 19))), StrToFloat(TrimmedView(Chars(row, 20, 33))),
                  StrToFloat(TrimmedView(Chars(row, 34, 47)))});
        main.AddSourceLine(i, list);
    }
    ReadNBOBasis(job.FBasisData, list, end);
    for (std::int32_t i = 0; i < std::min(2, list.Count()); ++i) main.Description.Add(list.AnsiLine(i));
    main.WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
}

}  // namespace qm
