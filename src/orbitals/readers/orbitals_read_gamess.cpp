// The orbital sections of a GAMESS step: canonical (with beta parts), initial-guess,
// natural (MCHF, MCSCF, CIS, in the AO basis), localised (Pipek-Mezey, Boys), continuum-
// model and MCQDPT natural orbitals; and the measuring of a GAMESS coefficient table.
#include <array>
#include <string>
#include <vector>

#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"

namespace qm {

namespace {

using namespace orbtext;
using namespace orbreaders;

// Finds the orbital headings of a GAMESS step window and turns the tables below them into orbital
// sets of the step's list. FindReadGamess collects the marker lines into a TGamessPass, takes the
// number of MO columns per block from the first table, and hands the markers in order to the
// reader for their kind. Those readers locate a table's first AO line, measure it and give the
// counts to ReadGamess. They share the marker lines, which the continuum reader may shorten, and
// the last table line, which closes the caption's range. FindReadAddGamessQDPT works without a
// pass and adds at most one set per call.
enum class TGamessKind { ordinary, mchf, mcscf, aonatural, irc, pipekmezey, boys, continuum, initial, cis };

struct TGamessMarker {
    std::string_view text;
    std::int32_t column;
    std::string_view caption;  // the list's caption when it is the only marker; empty: none
    TGamessKind kind;
};

// The number the list search returns for a hit is used as the index into this table, so texts and
// columns are handed over in this order. The IRC heading stands twice because it is accepted at
// column 1 and at column 2.
constexpr std::array<TGamessMarker, 12> kMarkers{{
    {"EIGENVECTORS", 11, "\"EIGENVECTORS\"", TGamessKind::ordinary},
    {"MOLECULAR ORBITALS", 11, "\"MOLECULAR ORBITALS\"", TGamessKind::ordinary},
    {"-MCHF- NATURAL ORBITALS", 11, "\"MCHF ORBITALS\"", TGamessKind::mchf},
    {"MCSCF NATURAL ORBITALS", 11, "\"MCSCF ORBITALS\"", TGamessKind::mcscf},
    {"NATURAL ORBITALS IN ATOMIC ORBITAL BASIS", 11, "\"NATURAL ORBITALS IN ATOMIC ORBITAL BASIS\"",
     TGamessKind::aonatural},
    {"CONVERGED ORBITALS AT IRC POINT", 1, "\"Converged IRC orbitals \"", TGamessKind::irc},
    {"CONVERGED ORBITALS AT IRC POINT", 2, "\"Converged IRC orbitals \"", TGamessKind::irc},
    {"THE PIPEK-MEZEY POPULATION LOCALIZED ORBITALS ARE", 11, "PIPEK-MEZEY POPULATION LOCALIZED ORBITALS",
     TGamessKind::pipekmezey},
    {"BOYS ORBITAL LOCALIZATION", 11, "", TGamessKind::boys},
    {"POLARISABLE CONTINUUM MODEL", 16, "", TGamessKind::continuum},
    {"INITIAL GUESS ORBITALS", 31, "", TGamessKind::initial},
    {"CIS NATURAL ORBITALS", 11, "", TGamessKind::cis},
}};

// How far the tables are looked for below their headings.
constexpr std::int32_t kTableWindow = 30;
constexpr std::int32_t kSecondaryTableWindow = 10;
constexpr std::int32_t kPipekMezeyBetaWindow = 50;
constexpr std::int32_t kQDPTTableWindow = 20;
// Bounds the search for further blocks; normally the search ends when no next block is found.
constexpr std::int32_t kMaxFurtherBlocks = 100000;

// The first AO line of a table: "1" at column 5 within `window` lines from `from`.
std::int32_t TableStart(const TParserList& list, std::int32_t from, std::int32_t window) {
    // Both ends are included, so a window of 30 looks at 31 lines. The 64-bit index keeps from +
    // window from overflowing, and negative lines are skipped.
    for (std::int64_t l = from; l <= std::int64_t{from} + window && l < list.Count(); ++l)
        if (l >= 0 && CharAt(list.AnsiLine(static_cast<std::int32_t>(l)), 5) == '1') return static_cast<std::int32_t>(l);
    return -1;
}

// A measured table: first AO line, MOs, AOs and last line.
struct TGamessTable {
    // A negative value means that no table was found; ReadOrdinary also uses it for a beta part
    // whose table cannot be measured.
    std::int32_t first = -1;
    std::int32_t xcount = 0;
    std::int32_t ycount = 0;
    std::int32_t last = -1;
};

bool MeasureTable(const TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t from,
                  std::int32_t window, std::int32_t lastline, TGamessTable& table) {
    // The measuring multiplies by the list's FFormatColCount, which therefore has to be set
    // before.
    table.first = TableStart(list, from, window);
    return table.first >= 0 &&
           GetGamessSectionXYCount(orbitals, list, table.first, lastline, table.xcount, table.ycount, table.last);
}

// Appends `n` sets; false (nothing more to read) when the list is full.
bool AppendSets(TOrbitalsMatrixList& orbitals, std::int32_t n) { return orbitals.AddCount(n); }

// A `back` of 0 is the newest set and 1 the one before it, which is the alpha set when a pair was
// just appended.
TOrbitalsMatrix& LastSet(TOrbitalsMatrixList& orbitals, std::int32_t back = 0) {
    return orbitals.GetMatrix(orbitals.Count() - 1 - back);
}

// The state of one pass over a step's markers.
struct TGamessPass {
    // The vectors `lines` and `kinds` run parallel, so an entry has to be removed from both.
    // ReadContinuum does this while the main loop is walking them.
    TOrbitalsMatrixList& orbitals;
    const TParserList& list;
    std::int32_t lastline;
    std::vector<std::int32_t> lines;  // marker lines, in order
    std::vector<std::size_t> kinds;   // index into kMarkers per marker line
    std::int32_t lastTableLine = -1;
    bool mcscf = false;
};

// Ordinary sections (canonical, initial guess, IRC, Pipek-Mezey). Returns whether the
// section had a beta part.
bool ReadOrdinary(TGamessPass& pass, std::int32_t marker, TGamessKind kind, bool onlymarker) {
    TOrbitalsMatrixList& orbitals = pass.orbitals;
    const TParserList& list = pass.list;
    TGamessTable alpha;
    // Nothing has been appended yet, and the false keeps the caller from skipping the next marker
    // of this kind.
    if (!MeasureTable(orbitals, list, marker, kTableWindow, pass.lastline, alpha)) return false;

    // The beta heading has three printed forms, tried in turn. The search starts below the alpha
    // table, so a heading above it is not taken.
    std::int32_t betahead = list.FindCopyFromTo("BETA SET", 9, alpha.last + 1, pass.lastline);
    if (betahead < 0) betahead = list.FindCopyFromTo("**** BETA SET ****", 11, alpha.last + 1, pass.lastline);
    if (betahead < 0) betahead = list.FindCopyFromTo("BETA ORBITAL LOCALIZATION", 18, alpha.last + 1, pass.lastline);
    TGamessTable beta;
    bool hasbeta = betahead >= 0;
    if (hasbeta && kind == TGamessKind::pipekmezey) {
        // The beta table follows the second Pipek-Mezey heading; without it the section
        // is read as one set.
        const std::int32_t pm = list.FindCopyFromTo("PIPEK-MEZEY POPULATION LOCALIZED ORBITALS", 15, betahead,
                                                    betahead + kPipekMezeyBetaWindow);
        if (pm < 0) {
            hasbeta = false;
        } else if (!MeasureTable(orbitals, list, pm, kTableWindow, pass.lastline, beta)) {
            return false;
        }
    } else if (hasbeta) {
        // A beta heading without a measurable table still gives a beta set: `first` goes back to
        // -1, the reading is left out, and the set stays without coefficients.
        beta.first = TableStart(list, betahead, kTableWindow);
        if (beta.first >= 0 &&
            !GetGamessSectionXYCount(orbitals, list, beta.first, pass.lastline, beta.xcount, beta.ycount, beta.last))
            beta.first = -1;
    }

    const bool initial = kind == TGamessKind::initial;
    const bool pipek = kind == TGamessKind::pipekmezey;
    // The pair is appended in one call, so alpha and beta stand next to each other at the end of
    // the list. When the list is full, the result still tells the caller to pass over the beta
    // marker.
    if (!AppendSets(orbitals, hasbeta ? 2 : 1)) return hasbeta;
    TOrbitalsMatrix& aset = LastSet(orbitals, hasbeta ? 1 : 0);
    ReadGamess(aset, list, alpha.first, alpha.xcount, alpha.ycount);
    pass.lastTableLine = alpha.last;
    std::vector<TOrbitalsMatrix*> sets{&aset};
    if (hasbeta) {
        TOrbitalsMatrix& bset = LastSet(orbitals);
        aset.FSecName = "Alpha orbitals";
        bset.FSecName = "Beta orbitals";
        bset.FIsBeta = true;
        sets.push_back(&bset);
        if (beta.first >= 0) {
            // The beta set takes its own MO count but the alpha table's AO count, as both spins
            // are expanded in the same basis.
            ReadGamess(bset, list, beta.first, beta.xcount, alpha.ycount);
            const std::int32_t cols = std::max(orbitals.FFormatColCount, 1);
            pass.lastTableLine =
                beta.first + alpha.ycount + ((alpha.xcount - 1) / cols) * (alpha.ycount + cols - 1);
        }
        if (pipek) {
            NameByNumbers(aset, "Alpha Pipek-Mezey population localiZed orbital ");
            NameByNumbers(bset, "Beta Pipek-Mezey population localiZed orbital ");
        } else if (initial) {
            NameByNumbers(aset, "Initial alpha molecular orbital ");
            NameByNumbers(bset, "Initial beta molecular orbital ");
        } else {
            NameByNumbers(aset, "Alpha molecular orbital ");
            NameByNumbers(bset, "Beta molecular orbital ");
        }
        // With several markers the caption is the general one, and the note on the two spins would
        // not fit it.
        if (onlymarker) orbitals.FName += " (alpha set, beta set)";
    } else {
        aset.FSecName = "EIGENVECTORS";
        // The Pipek-Mezey name hands over its brief words itself, so the brief name keeps its
        // capital; the other two go through the overload that lowers the first letter.
        if (pipek)
            NameByNumbers(aset, "Pipek-Mezey population localiZed orbital ",
                          "Pipek-Mezey population localiZed orbital ");
        else if (initial)
            NameByNumbers(aset, "Initial molecular orbital ");
        else
            NameByNumbers(aset, "Molecular orbital ");
    }
    for (TOrbitalsMatrix* s : sets) {
        s->FIsNormal = !pipek;
        s->FIsInitial = initial;
    }
    // This assigns the job's flag and does not merge it: a Pipek-Mezey section sets it to false,
    // since localised orbitals are not marked normal here, and the other kinds set it to true.
    SetJobHasOccupiedData(orbitals.FParentGeometry, !pipek);
    return hasbeta;
}

// Natural-orbital sections (MCHF, MCSCF, CIS) and the optimised orbitals after them.
void ReadNatural(TGamessPass& pass, std::int32_t marker, TGamessKind kind) {
    TOrbitalsMatrixList& orbitals = pass.orbitals;
    const TParserList& list = pass.list;
    TGamessTable table;
    if (!MeasureTable(orbitals, list, marker, kTableWindow, pass.lastline, table)) return;
    // Set as soon as the table is measured, so the job carries the flag even if the list has no
    // room for the set.
    SetJobHasOccupiedData(orbitals.FParentGeometry);
    if (!AppendSets(orbitals, 1)) return;
    TOrbitalsMatrix& set = LastSet(orbitals);
    ReadGamess(set, list, table.first, table.xcount, table.ycount);
    pass.lastTableLine = table.last;
    NameByNumbers(set, "Natural orbital ");
    set.FSecName = kind == TGamessKind::mchf    ? "MCHF NATURAL ORBITALS"
                   : kind == TGamessKind::mcscf ? "MCSCF NATURAL ORBITALS"
                                                : "CIS NATURAL ORBITALS";

    // The optimised orbitals are looked for from the last line of the natural table onwards; a
    // window without them ends with the natural set alone.
    const std::int32_t opt = list.FindCopyFromTo(
        kind == TGamessKind::mchf ? "-MCHF- OPTIMIZED ORBITALS" : "MCSCF OPTIMIZED ORBITALS", 11, table.last,
        pass.lastline);
    if (opt < 0) return;
    if (!AppendSets(orbitals, 1)) return;
    TOrbitalsMatrix& optset = LastSet(orbitals);
    optset.FSecName = "MCHF OPTIMIZED ORBITALS";
    TGamessTable opttable;
    // The set was appended before its table is looked for, so a heading without a table leaves a
    // set with a caption and no coefficients, and the last table line stays that of the natural
    // orbitals.
    if (!MeasureTable(orbitals, list, opt, kSecondaryTableWindow, pass.lastline, opttable)) return;
    ReadGamess(optset, list, opttable.first, opttable.xcount, opttable.ycount);
    pass.lastTableLine = opttable.last;
    NameByNumbers(optset, "Optimized orbital ");
}

// Appends one set read from the table found within 10 lines of the heading `from`, with
// its caption, spin and kind, its MOs named by their positions. A table that is not
// found leaves the set empty.
void ReadHeadedSet(TGamessPass& pass, std::int32_t from, std::string_view words, std::string_view secname,
                   bool isbeta, bool normal) {
    if (!AppendSets(pass.orbitals, 1)) return;
    TOrbitalsMatrix& set = LastSet(pass.orbitals);
    // Caption, spin and kind are given before the table is measured, so that a set left empty can
    // still be told apart.
    set.FSecName = std::string(secname);
    set.FIsBeta = isbeta;
    set.FIsNormal = normal;
    TGamessTable table;
    if (!MeasureTable(pass.orbitals, pass.list, from, kSecondaryTableWindow, pass.lastline, table)) return;
    ReadGamess(set, pass.list, table.first, table.xcount, table.ycount);
    pass.lastTableLine = table.last;
    NameByPositions(set, words);
}

// Boys-localised orbitals, with a beta part when one follows.
void ReadBoys(TGamessPass& pass, std::int32_t marker) {
    const TParserList& list = pass.list;
    const std::int32_t head = list.FindCopyFromTo("THE BOYS LOCALIZED ORBITALS ARE", 11, marker + 1, pass.lastline);
    if (head < 0) return;
    std::int32_t betahead = -1;
    const std::int32_t betaloc = list.FindCopyFromTo("BETA ORBITAL LOCALIZATION", 18, head + 1, pass.lastline);
    // A beta part needs two headings, the beta localisation and a second orbital heading below it.
    // If the second is absent, the section is read as a single set with the plain names, which is
    // why this is settled before the alpha set is read.
    if (betaloc >= 0)
        betahead = list.FindCopyFromTo("THE BOYS LOCALIZED ORBITALS ARE", 11, betaloc + 1, pass.lastline);
    const bool hasbeta = betahead >= 0;

    ReadHeadedSet(pass, head, hasbeta ? "Alpha Boys localized orbital " : "Boys localized orbital ",
                  hasbeta ? "ALPHA ORBITAL LOCALIZATION" : "THE BOYS LOCALIZED ORBITALS", false, false);
    if (hasbeta) ReadHeadedSet(pass, betahead, "Beta Boys localized orbital ", "BETA ORBITAL LOCALIZATION", true, false);
}

// Removes the next marker after index `k` when it stands on `line`.
void DropMarkerAt(TGamessPass& pass, std::size_t k, std::int32_t line) {
    // Looks at the entry directly after `k` and no further, so the tables have to be dropped in
    // the order in which they are read.
    if (k + 1 < pass.lines.size() && pass.lines[k + 1] == line) {
        pass.lines.erase(pass.lines.begin() + static_cast<std::ptrdiff_t>(k + 1));
        pass.kinds.erase(pass.kinds.begin() + static_cast<std::ptrdiff_t>(k + 1));
    }
}

// The orbitals of a continuum-model run: "EIGENVECTORS" after the marker, and a beta set.
void ReadContinuum(TGamessPass& pass, std::size_t k) {
    TOrbitalsMatrixList& orbitals = pass.orbitals;
    const TParserList& list = pass.list;
    // The continuum marker has no table of its own; the orbitals stand under a later heading that
    // is itself in the marker list.
    const std::int32_t head = list.FindCopyFromTo("EIGENVECTORS", 11, pass.lines[k] + 1, pass.lastline);
    if (head < 0) return;
    std::int32_t betahead = -1;
    const std::int32_t betaset = list.FindCopyFromTo("BETA SET", 9, head + 1, pass.lastline);
    if (betaset >= 0) betahead = list.FindCopyFromTo("EIGENVECTORS", 11, betaset + 1, pass.lastline);
    const bool hasbeta = betahead >= 0;

    const auto readone = [&](std::int32_t from, std::string_view words, std::string_view secname, bool isbeta) {
        // Without this the main loop would read the same table again as an ordinary section. With
        // markers at 100 (continuum), 140 and 300, reading alpha removes 140, which moves 300 to
        // the place after `k`, and reading beta removes that.
        DropMarkerAt(pass, k, from);
        ReadHeadedSet(pass, from, words, secname, isbeta, true);
    };
    readone(head, hasbeta ? "Alpha molecular orbital " : "Molecular orbital ",
            hasbeta ? "Alpha molecular orbitals" : "Molecular orbitals", false);
    if (hasbeta) readone(betahead, "Beta molecular orbital ", "BETA molecular orbitals", true);
    SetJobHasOccupiedData(orbitals.FParentGeometry);
}

// Natural orbitals in the AO basis replace every set; false when their table cannot be
// measured (the reading then stops).
bool ReadAONatural(TGamessPass& pass, std::int32_t marker) {
    TOrbitalsMatrixList& orbitals = pass.orbitals;
    TGamessTable table;
    table.first = TableStart(pass.list, marker, kTableWindow);
    // No table at all is not a reason to stop: the sets read so far stay and the pass goes on.
    if (table.first < 0) return true;
    if (!GetGamessSectionXYCount(orbitals, pass.list, table.first, pass.lastline, table.xcount, table.ycount,
                                 table.last))
        return false;
    // Cuts the list to one set and fills that, so the sets of earlier sections are given up; later
    // sections append after it.
    orbitals.SetCount(1);
    TOrbitalsMatrix& set = orbitals.GetMatrix(0);
    ReadGamess(set, pass.list, table.first, table.xcount, table.ycount);
    pass.lastTableLine = table.last;
    set.FSecName = "NATURAL ORBITALS IN ATOMIC ORBITAL BASIS";
    NameByNumbers(set, "Natural orbital ");
    return true;
}

}  // namespace

bool GetGamessSectionXYCount(const TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                             std::int32_t lastline, std::int32_t& xcount, std::int32_t& ycount,
                             std::int32_t& tablast) {
    if (begline < 0 || begline >= list.Count()) return false;
    // The AO rows of a block are taken to run to the first blank line, so a table without one
    // below it cannot be measured.
    const std::int32_t blank = list.FindFreeString(begline, list.Count() - 1);
    if (blank < 0) return false;
    std::int32_t end = blank;
    const std::string_view before = LineOf(list, std::int64_t{blank} - 1);
    // The line above the blank should be an AO row with a digit at column 5. If it is not, it is a
    // closing line and is left out, and an "... END OF" line among the six lines above the blank
    // ends the table there. With the first AO at 100, that line at 107 and the blank at 108,
    // ycount is 7.
    if (before.size() >= 5 && !CharIsDigit(before[4])) {
        end = blank - 1;
        for (std::int32_t l = blank - 1; l >= blank - 6 && l > begline; --l)
            if (At(LineOf(list, l), "... END OF", 5)) {
                end = l;
                break;
            }
    }
    ycount = end - begline;
    if (ycount <= 0) return false;

    std::int32_t cur = begline;
    std::int32_t blocks = 1;
    for (std::int32_t further = 0; further < kMaxFurtherBlocks; ++further) {
        std::int32_t next = -1;
        const std::int64_t from = std::int64_t{cur} + ycount + 2;
        for (std::int64_t l = from; l <= from + 3 && l <= lastline && l < list.Count(); ++l) {
            const std::string_view line = list.AnsiLine(static_cast<std::int32_t>(l));
            // The blanks on both sides make sure that the number is 1 itself and not part of a
            // longer one such as 10 or 21.
            if (CharAt(line, 5) == '1' && CharIsBlank(CharAt(line, 4)) && CharIsBlank(CharAt(line, 6))) {
                next = static_cast<std::int32_t>(l);
                break;
            }
        }
        if (next < 0) break;
        cur = next;
        ++blocks;
    }
    tablast = cur + ycount - 1;
    // The last block may be narrower than the others, so its columns are counted by themselves.
    // Three blocks of 5 columns with 2 in the last give (3 - 1) * 5 + 2 = 12 MOs.
    const std::int32_t lastcols = PointsFrom(LineOf(list, tablast), 16);
    xcount = (blocks - 1) * orbitals.FFormatColCount + lastcols;
    return true;
}

void FindReadGamess(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                    std::int32_t lastline) {
    std::vector<std::string_view> texts;
    std::vector<std::int32_t> columns;
    for (const TGamessMarker& m : kMarkers) {
        texts.push_back(m.text);
        columns.push_back(m.column);
    }
    TIntArray nums;
    const TIntArray found = list.FindAllCopiesFromTo(texts, columns, static_cast<std::int32_t>(texts.size()), begline,
                                                     lastline, nums);
    TGamessPass pass{orbitals, list, lastline, {}, {}};
    for (std::int32_t i = 0; i < found.Count(); ++i) {
        // This heading begins with the text of the "MOLECULAR ORBITALS" marker at the same column,
        // so the search reports it although it is not an ordinary section.
        if (At(list.AnsiLine(found[i]), "MOLECULAR ORBITALS LOCALIZED BY THE POPULATION METHOD", 11)) continue;
        pass.lines.push_back(found[i]);
        pass.kinds.push_back(static_cast<std::size_t>(nums[i]));
    }
    if (pass.lines.empty()) {
        orbitals.UpdateExisting();
        return;
    }

    const bool onlymarker = pass.lines.size() == 1;
    if (onlymarker) {
        const TGamessMarker& m = kMarkers[pass.kinds[0]];
        if (m.kind == TGamessKind::irc) {
            const std::vector<std::string_view> words = Words(list.AnsiLine(pass.lines[0]));
            // The last word of the IRC heading is added to the caption, so that it tells which
            // point the orbitals belong to.
            orbitals.FName = std::string(m.caption) + (words.empty() ? "" : std::string(words.back()));
        } else if (!m.caption.empty()) {
            orbitals.FName = std::string(m.caption);
        }
    } else {
        orbitals.FName = "Orbitals";
    }
    orbitals.FSourceBeg = pass.lines[0];

    std::int32_t firstorb = -1;
    // A continuum marker is passed over because its table is not directly below it; the first
    // other marker leads to the table that shows the layout.
    for (std::size_t k = 0; k < pass.lines.size() && firstorb < 0; ++k)
        if (kMarkers[pass.kinds[k]].kind != TGamessKind::continuum) firstorb = pass.lines[k];
    if (firstorb < 0) return;
    orbitals.FirstOrbBeg = firstorb;
    const std::int32_t firstao = TableStart(list, firstorb, kTableWindow);
    if (firstao < 0) return;
    // The first row tells how many MO columns a block has, and the count then serves the whole
    // pass. A table of only 3 MOs would give 3, which is raised to 5 so that wider tables later in
    // the step are not read with too few columns.
    orbitals.FFormatColCount = std::max(PointsFrom(list.AnsiLine(firstao), 16), 5);

    // After a section with a beta part, the next marker of the same kind heads that part.
    bool skipnext = false;
    TGamessKind betakind = TGamessKind::ordinary;
    // The size is asked for again at each turn because ReadContinuum may have removed entries
    // after `k`.
    for (std::size_t k = 0; k < pass.lines.size(); ++k) {
        const std::int32_t marker = pass.lines[k];
        const TGamessKind kind = kMarkers[pass.kinds[k]].kind;
        // The skip holds for the directly following marker alone: one of another kind is read as
        // usual and cancels it.
        if (skipnext && kind == betakind) {
            skipnext = false;
            continue;
        }
        skipnext = false;
        switch (kind) {
            case TGamessKind::ordinary:
            case TGamessKind::irc:
            case TGamessKind::pipekmezey:
            case TGamessKind::initial:
                skipnext = ReadOrdinary(pass, marker, kind, onlymarker);
                betakind = kind;
                break;
            case TGamessKind::mchf:
            case TGamessKind::mcscf:
                pass.mcscf = true;
                ReadNatural(pass, marker, kind);
                break;
            case TGamessKind::cis: ReadNatural(pass, marker, kind); break;
            case TGamessKind::aonatural:
                // Leaves at once, before the source range, the caption and the existing flags are
                // brought up to date.
                if (!ReadAONatural(pass, marker)) return;
                break;
            case TGamessKind::boys: ReadBoys(pass, marker); break;
            case TGamessKind::continuum: ReadContinuum(pass, k); break;
        }
    }
    // When no table was read, the range shrinks to the first marker line. Both ends have to be set
    // before AppendLinesToCaption, which prints them.
    orbitals.FSourceLast = pass.lastTableLine >= 0 ? pass.lastTableLine : orbitals.FSourceBeg;
    orbitals.FIsMCSCF = pass.mcscf;
    AppendLinesToCaption(orbitals);
    orbitals.UpdateExisting();
}

void FindReadAddGamessQDPT(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline) {
    const std::int32_t stateline = list.FindCopyFromTo("ZERO-ORDER PROPERTIES FOR STATE #", 2, begline, lastline);
    if (stateline < 0) return;
    const std::vector<std::string_view> words = Words(list.AnsiLine(stateline));
    std::int32_t state = 0;
    // The state number is the last word of the heading; without a readable number nothing is
    // added, as the names below are built from it.
    if (words.empty() || !TryStrToInt(words.back(), state)) return;
    const std::int32_t head = list.FindCopyFromTo("ZERO-ORDER QDPT NATURAL ORBITALS", 11, begline, lastline);
    if (head < 0) return;
    const std::int32_t first = TableStart(list, head, kQDPTTableWindow);
    if (first < 0) return;
    // A count left by an earlier reading of this list is kept. Otherwise it is taken from this
    // table's first row, since the measuring needs it for tables of several blocks.
    if (orbitals.FFormatColCount == 0) orbitals.FFormatColCount = PointsFrom(list.AnsiLine(first), 1);
    std::int32_t xcount = 0;
    std::int32_t ycount = 0;
    std::int32_t tablast = 0;
    if (!GetGamessSectionXYCount(orbitals, list, first, lastline, xcount, ycount, tablast)) return;
    if (!orbitals.AddCount(1)) return;
    TOrbitalsMatrix& set = LastSet(orbitals);
    ReadGamess(set, list, first, xcount, ycount);
    const std::string s = std::to_string(state);
    set.FSecName = "State " + s + " QDPT Natural Orbitals";
    set.FIsBeta = false;
    NameByNumbers(set, "State " + s + " QDPT natural orbital ", "state " + s + " qdpt natural orbital ");
    for (TMolOrbitalData& mo : set.FMolOrbitalsData) {
        // The numbers above the columns of this table are occupations, but ReadGamess stores them
        // as energies. They are moved over here, and HasEnergy is cleared last because
        // HasOccupiedVal is copied from it.
        mo.HasOccupiedVal = mo.HasEnergy;
        mo.OccupiedVal = mo.Energy;
        mo.HasEnergy = false;
    }
    SetJobHasOccupiedData(orbitals.FParentGeometry);
    orbitals.UpdateExisting();
}

}  // namespace qm
