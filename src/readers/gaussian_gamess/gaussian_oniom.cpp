// ONIOM layers of a Gaussian job.
#include "readers/gaussian_gamess/gaussian_oniom.h"

#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"

namespace qm {
namespace {

// Gaussian's per-level charge and multiplicity lines:
// " Charge =  0 Multiplicity = 1 for low   level calculation on real  system."
constexpr std::string_view cLevelLineMarker = "level calculation";
constexpr std::int32_t cLevelLineColumn = 41;
// The layer word of an atom line of the echo (0-based word index).
constexpr std::size_t cLayerWord = 5;
// A coordinate table: its first row five lines below the title, or the first row with
// atom number 1 at this column within the lines after the title.
constexpr std::int32_t cTableFirstRowOffset = 5;
constexpr std::int32_t cTableRowSearchLines = 20;
constexpr std::int32_t cTableRowNumberColumn = 5;
// The word of a table row that gives the group.
constexpr std::int32_t cGroupWord = 2;

// The layers from the echo of the molecule specification; false when the echo is not
// there or does not list `atomscount` atoms.
bool ReadLayersFromEcho(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                        std::int32_t atomscount, TIntArray& values) {
    const std::int32_t levelline = list.FindCopyFromTo(cLevelLineMarker, cLevelLineColumn, begline, lastline);
    if (levelline < 0) return false;
    const std::int32_t first = list.FindCharAbsense('l', cLevelLineColumn, levelline + 1, lastline);
    if (first < 0) return false;
    std::int32_t end = list.FindFreeString(first, lastline);
    if (end < 0) end = lastline + 1;
    if (end - first != atomscount) return false;

    values.Clear();
    values.SetCapacity(atomscount);
    for (std::int32_t l = first; l < end; ++l) {
        const std::vector<std::string> words = SeekStrings(list.AnsiLine(l));
        values.Add(OniomLayerFromWord(words.size() > cLayerWord ? std::string_view(words[cLayerWord])
                                                                 : std::string_view{}));
        job.AddSourceLine(list, l);
    }
    return true;
}

// The groups of the third column of the slot's coordinate table, numbered in order of
// first appearance; false when the table is not found.
bool ReadGroupsFromTable(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                         const TOrientSlot& slot, TIntArray& values) {
    const std::int32_t title = list.FindCutten(slot.orientstring, begline, lastline);
    if (title < 0 || title + cTableFirstRowOffset > list.Count() - 1) return false;
    std::int32_t firstrow = title + cTableFirstRowOffset;
    if (FirstString(list.AnsiLine(firstrow)) != "1")
        firstrow = list.FindCopyFromTo("1", cTableRowNumberColumn, title + 1, title + cTableRowSearchLines);
    if (firstrow < 0) return false;

    const std::int32_t atomscount = slot.atoms.Count();
    TIntArray groups;  // distinct printed values in order of first appearance
    values.Clear();
    values.SetCapacity(atomscount);
    for (std::int32_t i = 0; i < atomscount; ++i) {
        const std::int32_t printed = SafeStrToInt(GetSubStringByNumInString(list.AnsiLine(firstrow + i), cGroupWord), 0);
        std::int32_t group = groups.Find(printed);
        if (group < 0) {
            groups.Add(printed);
            group = groups.Count() - 1;
        }
        values.Add(group + 1);
    }
    return true;
}

}  // namespace

std::int32_t OniomLayerFromWord(std::string_view word) noexcept {
    if (word.empty()) return cOniomHighLayer;
    switch (word.front()) {
        case 'm':
        case 'M':
            return cOniomMediumLayer;
        case 'l':
        case 'L':
            return cOniomLowLayer;
        default:
            return cOniomHighLayer;
    }
}

void ReadOniomNumbersFromGaussList(TJobData& job, const TParserList& list, std::int32_t begline,
                                   std::int32_t lastline) {
    const TOrientSlot& slot = job.SourceAtoms(job.GetFirstOrient());
    const std::int32_t atomscount = slot.atoms.Count();
    if (atomscount <= 0) return;

    TIntArray values;
    const bool layers = ReadLayersFromEcho(job, list, begline, lastline, atomscount, values);
    if (!layers && !ReadGroupsFromTable(list, begline, lastline, slot, values)) return;

    job.StartGeometry().AddPropFromIntArray(cOniomPropName, values, layers);
    job.MainGeometry().AddPropFromIntArray(cOniomPropName, values, layers);
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i)
        job.Geometry(i).AddPropFromIntArray(cOniomPropName, values, layers);
}

}  // namespace qm
