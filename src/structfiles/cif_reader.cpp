// The CIF reader.
#include "structfiles/cif_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/AdvMolData_u.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "results/resultdata_stepconv.h"
#include "structfiles/crystal_files_text.h"

namespace qm {

using crystaltext::Word;
using crystaltext::Words;

// Turns one CIF data block into a job. ReadFromCIFList takes the cell, the symmetry operations and
// the atom rows, stores them in the main geometry and has the asymmetric unit expanded from there.
// The geometry loops come after that, because ReadStructParams looks labels up among the unique
// atoms but resolves symmetry codes in a copy of the expanded atoms, which SymAtNum may extend.
// Tags are located by line searches, and a column number is the distance of a tag line from its
// "loop_" line.
std::string_view CutBrackets(std::string_view str) noexcept { return crystaltext::CutAt(str, '('); }

// Only lower-case letters count, so a line has to be lowered before it is tested, as
// ReadOperations does.
bool CharCanBeSym(char ch) noexcept {
    return ch == ' ' || ch == '/' || ch == '+' || ch == ',' || ch == '-' || CharIsDigit(ch) || ch == 'x' ||
           ch == 'y' || ch == 'z';
}

// The arithmetic relies on moldata holding unatcount atoms for each operation in turn: with 10
// unique atoms, atom 2 under operation 3 stands at 2 + 10 * 2 = 22. Atoms appended by earlier
// calls lie behind the expanded ones and do not disturb this.
std::int32_t SymAtNum(std::int32_t atn, std::int32_t unatcount, std::string_view symstr, TMolData& moldata,
                      std::int32_t symopscount, const TCrystalCutSettings& settings) {
    std::int32_t opnum = 1;
    TVect shift;
    const std::size_t sep = symstr.find('_');
    if (sep != std::string_view::npos) {
        const std::string_view first = symstr.substr(0, sep);
        const std::string_view second = symstr.substr(sep + 1);
        // An underscore code of another shape, such as one with two underscores or a longer
        // suffix, is not decoded and keeps operation 1 without a shift.
        if (second.size() == 3 && second.find('_') == std::string_view::npos) {
            opnum = StrToInt(first);
            // Digit 5 means no move along that axis: "655" gives (1, 0, 0) and "546" gives (0, -1,
            // 1). One digit therefore reaches from -5 to +4 cells.
            const auto digit = [&](std::size_t i) { return StrToInt(second.substr(i, 1)) - 5.0; };
            shift = {digit(0), digit(1), digit(2)};
        }
    } else {
        std::int32_t n = 0;
        if (TryStrToInt(symstr, n)) opnum = n;
    }
    if (opnum < 1 || opnum > symopscount) return atn;
    // The product is formed in 64 bits, so a large operation number cannot wrap round to a valid
    // index before the range check.
    const std::int64_t source = atn + std::int64_t{unatcount} * (opnum - 1);
    if (atn < 0 || source < 0 || source >= moldata.AtomsCount()) return atn;
    const TVect target = SumVects(moldata.Atom(static_cast<std::int32_t>(source)).Pos, shift);
    if (settings.CutCoordsForCifFiles) {
        const double tol = settings.CutCoordsCifTheshold;
        // The lowest matching index wins, and atoms appended by earlier calls take part, so a
        // repeated code finds the same atom again. Coordinates are compared without folding: 0.999
        // and 0.001 are 0.998 apart here, not neighbours across a cell face.
        for (std::int32_t i = 0; i < moldata.AtomsCount(); ++i) {
            const TVect& p = moldata.Atom(i).Pos;
            if (std::fabs(p.x - target.x) < tol && std::fabs(p.y - target.y) < tol && std::fabs(p.z - target.z) < tol)
                return i;
        }
    }
    // The element is taken from the unique atom, the position from its image. With the cut setting
    // off, each code that names a valid operation appends an atom, so the list grows with the rows
    // read.
    moldata.AddAtom(moldata.Atom(atn).AtomType, target);
    return moldata.AtomsCount() - 1;
}

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

bool LineIsBlank(std::string_view line) noexcept { return !StringFilled(line); }

// The element of an atom-site word: the symbol that begins it; a word of no element (or
// of the dummy atom) gives silicon when it begins with "t" (the T sites of zeolites),
// else a dummy atom.
TAtomType CifElement(std::string_view word) {
    TAtomType type = 0;
    // The lookup raises for a word it does not know. Catching that here keeps one odd label from
    // ending the whole read, and the test for "t" comes second so that words naming an element
    // keep it.
    try {
        type = AtomTypeNumIgnoreDigits(word);
    } catch (const Exception&) {
        type = 0;
    }
    if (type == 0 && !word.empty() && CharToLower(word[0]) == 't') type = 14;
    return type;
}

// The stretch of an operation line (lower case) that holds the operation: from its first
// "x" over the characters an operation is written with. A stretch that does not stand
// in quotes loses a leading or trailing site number ("1 x,y,z").
std::string OperationStretch(std::string_view line) {
    const std::size_t x = line.find('x');
    if (x == std::string_view::npos) return {};
    // The stretch grows both ways because an operation need not begin with its "x": in "3
    // -y,x-y,z" it reaches back to the 3, which is then cut off as a site number, leaving
    // "-y,x-y,z". In "1 'x,y,z'" the quote stops it, so the number never gets in.
    std::size_t first = x;
    while (first > 0 && CharCanBeSym(line[first - 1])) --first;
    std::size_t last = x;
    while (last + 1 < line.size() && CharCanBeSym(line[last + 1])) ++last;
    const bool quotedbefore = first > 0 && (line[first - 1] == '\'' || line[first - 1] == '"');
    const bool quotedafter = last + 1 < line.size() && (line[last + 1] == '\'' || line[last + 1] == '"');
    std::string_view stretch = TrimmedView(line.substr(first, last - first + 1));
    if (!quotedbefore) {
        // Leading digits go only when a blank follows them. "1/2+x,y,z" keeps its 1, because the
        // next character is a slash.
        std::size_t d = 0;
        while (d < stretch.size() && CharIsDigit(stretch[d])) ++d;
        if (d > 0 && d < stretch.size() && CharIsBlank(stretch[d])) stretch = TrimmedView(stretch.substr(d));
    }
    if (!quotedafter) {
        // The same rule from the other end: "x,y,z 1" loses the 1, while "x,y,z+1/2" keeps the 2,
        // since a slash and not a blank stands before it.
        std::size_t d = stretch.size();
        while (d > 0 && CharIsDigit(stretch[d - 1])) --d;
        if (d < stretch.size() && d > 0 && CharIsBlank(stretch[d - 1])) stretch = TrimmedView(stretch.substr(0, d));
    }
    return std::string(stretch);
}

// The operations of the block (at least the identity).
std::vector<TSymOpRec> ReadOperations(TJobData& job, const TParserList& list, std::int32_t begline,
                                      std::int32_t lastline) {
    std::vector<TSymOpRec> ops;
    TMainGeometry& main = job.MainGeometry();
    static constexpr std::array<std::string_view, 2> tags{"_symmetry_equiv_pos_as_xyz",
                                                          "_space_group_symop_operation_xyz"};
    std::int32_t found = -1;
    const std::int32_t tagline = list.FindCuttenStrings(tags, 2, begline, lastline, found);
    if (tagline >= 0) {
        std::int32_t i = tagline + 1;
        while (i <= lastline && LineIsBlank(list.AnsiLine(i))) ++i;
        const std::int32_t firstop = i;
        // The list has no end mark, so the first line lacking one of x, y and z closes it; a blank
        // line or the next "loop_" does so.
        for (; i <= lastline; ++i) {
            const std::string line = crystaltext::Lower(list.AnsiLine(i));
            if (!crystaltext::Has(line, 'x') || !crystaltext::Has(line, 'y') || !crystaltext::Has(line, 'z')) break;
            TSymOpRec op;
            // An operation that does not parse marks the job but still takes its place in the
            // list. The later ones keep their numbers, by which the symmetry codes of the geometry
            // loops name them.
            if (!ParseSymOpText(OperationStretch(line), op)) job.FSignificantReadError = true;
            ops.push_back(op);
        }
        if (i > firstop) main.AddSourceLineStrip(list, firstop, i - 1);
    }
    // A block that lists no operations still gets an operation 1, which leaves the atoms where
    // they are.
    if (ops.empty()) ops.push_back(IdentitySymOp());
    return ops;
}

// The columns of the atom-site loop (word indices, -1 when the tag is absent).
struct TAtomSiteColumns {
    std::int32_t type = -1, label = -1, x = -1, y = -1, z = -1, occ = -1, disorder = -1;
    // The type symbol is preferred to the label, which may carry more than the element; the result
    // is -1 when neither column exists.
    std::int32_t Element() const noexcept { return type >= 0 ? type : label; }
};

TAtomSiteColumns AtomSiteColumns(const TParserList& list, std::int32_t loopline, std::int32_t lastline) {
    // Each tag counts where it first stands (a short loop may be followed by the
    // displacement loop within the window).
    TAtomSiteColumns c;
    const std::int32_t last = std::min(loopline + 15, lastline);
    for (std::int32_t i = loopline; i <= last; ++i) {
        const std::string_view tag = list.CuttenString(i);
        const std::int32_t col = i - loopline - 1;
        const auto take = [col](std::int32_t& column) {
            if (column < 0) column = col;
        };
        if (tag == "_atom_site_type_symbol") take(c.type);
        else if (tag == "_atom_site_label" || tag == "_atom_site_aniso_label") take(c.label);
        else if (tag == "_atom_site_fract_x") take(c.x);
        else if (tag == "_atom_site_fract_y") take(c.y);
        else if (tag == "_atom_site_fract_z") take(c.z);
        else if (tag == "_atom_site_occupancy") take(c.occ);
        else if (tag == "_atom_site_disorder_group") take(c.disorder);
    }
    return c;
}

// The atoms of the asymmetric unit with their occupancies and disorder groups.
struct TAsymmetricUnit {
    TAdvMolData atoms;
    // Both arrays get one entry for each atom, in the order of the atoms, with a flag telling
    // whether the file gave a value.
    TDoubleWithBoolArray occs;
    TIntWithBoolArray groups;
    std::int32_t firstrow = -1;
    std::int32_t lastrow = -1;
};

bool IsAtomRow(std::string_view line, const std::vector<std::string_view>& words, std::int32_t zcol) {
    if (words.size() <= 3) return false;
    // An underscore near the start marks a tag line. Together with the test of the z word this
    // lets ReadAtomRows start at the z tag and pass over the tags that follow it.
    if (crystaltext::CharAt(line, 1) == '_' || crystaltext::CharAt(line, 2) == '_') return false;
    return withtext::StringCanBeDigit(CutBrackets(Word(words, zcol)));
}

TAsymmetricUnit ReadAtomRows(const TParserList& list, std::int32_t zline, std::int32_t lastline,
                             const TAtomSiteColumns& c) {
    TAsymmetricUnit unit;
    for (std::int32_t i = zline; i <= lastline; ++i) {
        const std::string_view line = list.AnsiLine(i);
        const std::vector<std::string_view> words = Words(line);
        if (!IsAtomRow(line, words, c.z)) {
            // Lines before the first atom row are skipped, but once rows have begun the first line
            // that is not one ends the table.
            if (unit.firstrow >= 0) break;
            continue;
        }
        if (unit.firstrow < 0) unit.firstrow = i;
        unit.lastrow = i;
        const TAtomType type = CifElement(Word(words, c.Element()));
        const TVect pos{StrToFloat(CutBrackets(Word(words, c.x))), StrToFloat(CutBrackets(Word(words, c.y))),
                        StrToFloat(CutBrackets(Word(words, c.z)))};
        double occ = 0;
        bool hasocc = false;
        if (c.occ >= 0) {
            const std::string_view w = CutBrackets(Word(words, c.occ));
            // Unlike the coordinates, which raise when unreadable, an occupancy of "." or any
            // other non-number is stored as 0 with a false flag, so the array stays in step with
            // the atoms. Disorder groups are treated alike.
            hasocc = w != "." && TryStrToFloat(w, occ);
        }
        unit.occs.AddVal(hasocc ? occ : 0, hasocc);
        std::int32_t group = 0;
        bool hasgroup = false;
        if (c.disorder >= 0) {
            const std::string_view w = CutBrackets(Word(words, c.disorder));
            hasgroup = w != "." && TryStrToInt(w, group);
        }
        unit.groups.AddVal(hasgroup ? group : 0, hasgroup);
        unit.atoms.AddAtom(type, pos);
        // The label becomes the caption by which ReadStructParams later finds the atom.
        if (c.label >= 0) unit.atoms.AddData(unit.atoms.AtomsCount() - 1).SetCaption(std::string(Word(words, c.label)));
    }
    return unit;
}

// The geometric parameters of the geometry loops after "_geom_special_details".
void ReadStructParams(TMainGeometry& main, const TParserList& list, std::int32_t speciallline,
                      std::int32_t lastline, const TAdvMolData& unique, const TCrystalCutSettings& settings) {
    // Takes the loops after the tag one by one, and fills each row's atom indices and value into a
    // parameter. The indices refer to StructParamsAtoms, not to the atoms of the main geometry.
    TAddCrystalData& add = main.EditAddCrystalData();
    add.HasStructParams = true;
    add.StructParamsAtoms = std::make_unique<TMolData>();
    bool copied = false;
    std::int32_t cursor = speciallline;
    for (;;) {
        const std::int32_t loopline = list.FindCutten("loop_", cursor, lastline);
        if (loopline < 0) return;
        std::array<std::int32_t, 4> atomcols{-1, -1, -1, -1};
        std::array<std::int32_t, 4> symcols{-1, -1, -1, -1};
        std::int32_t valuecol = -1;
        TVariType type = vtRange;
        // The tags of the loop: its lines before the first data line, within 16 lines.
        const std::int32_t windowlast = std::min(loopline + 16, lastline);
        // The first line not starting with an underscore ends the tags. If none comes within the
        // window, datastart stays -1 and the reading stops below.
        std::int32_t datastart = -1;
        for (std::int32_t i = loopline + 1; i <= windowlast && datastart < 0; ++i)
            if (!list.CuttenString(i).starts_with("_")) datastart = i;
        const std::int32_t tagslast = datastart >= 0 ? datastart - 1 : windowlast;
        for (std::int32_t i = loopline + 1; i <= tagslast; ++i) {
            const std::string_view t = list.CuttenString(i);
            const std::int32_t col = i - loopline - 1;
            // Comparing only the endings lets one set of tests serve bonds, angles and torsions:
            // "_geom_bond_atom_site_label_1" and "_geom_angle_atom_site_label_1" both fill
            // atomcols[0].
            const auto endswith = [&t](std::string_view s) { return t.ends_with(s); };
            for (std::int32_t k = 0; k < 4; ++k) {
                const std::string digit(1, static_cast<char>('1' + k));
                if (endswith("_atom_site_label_" + digit)) atomcols[static_cast<std::size_t>(k)] = col;
                if (endswith("_site_symmetry_" + digit)) symcols[static_cast<std::size_t>(k)] = col;
            }
            if (endswith("_distance")) {
                type = vtRange;
                valuecol = col;
            } else if (endswith("_angle")) {
                type = vtAngle;
                valuecol = col;
            } else if (endswith("_torsion")) {
                type = vtAngle2;
                valuecol = col;
            }
        }
        const std::int32_t needed = VariTypeDigsCount(type);
        // A loop lacking a label column that its type needs ends the whole reading, not just this
        // loop. A loop with no value tag is judged as a distance loop, the type set at the start.
        for (std::int32_t k = 0; k < needed; ++k)
            if (atomcols[static_cast<std::size_t>(k)] < 0) return;
        if (datastart < 0) return;
        // The expanded atoms are copied once, at the first usable loop. Copying again for a later
        // loop would drop the atoms SymAtNum appended and leave the indices already stored
        // pointing at nothing.
        if (!copied) {
            if (add.CIFDuplicatedAtoms) add.StructParamsAtoms->Assign(*add.CIFDuplicatedAtoms);
            copied = true;
        }
        for (std::int32_t r = datastart; r <= lastline; ++r) {
            const std::vector<std::string_view> words = Words(list.AnsiLine(r));
            // A row needs at least four words; a blank line, a lone tag or the next "loop_"
            // therefore ends the data.
            if (words.size() < 4) break;
            std::array<std::int32_t, 4> nums{-1, -1, -1, -1};
            for (std::int32_t k = 0; k < needed; ++k) {
                const auto ks = static_cast<std::size_t>(k);
                // The expanded atoms begin with those of operation 1, so an index among the unique
                // atoms is valid there too and needs SymAtNum only when the loop has a symmetry
                // column for this atom.
                std::int32_t index = unique.FindAtomByCaption(std::string(Word(words, atomcols[ks])));
                if (index >= 0 && symcols[ks] >= 0)
                    index = SymAtNum(index, unique.AtomsCount(), Word(words, symcols[ks]), *add.StructParamsAtoms,
                                     add.symopscount, settings);
                nums[ks] = index;
            }
            TVariInfo vary;
            vary.typ = type;
            vary.num1 = nums[0];
            vary.num2 = nums[1];
            vary.num3 = nums[2];
            vary.num4 = nums[3];
            add.AddStructParam(vary, Word(words, valuecol));
            main.AddSourceLine(r, list);
        }
        // The search goes on just behind this "loop_" line; starting at the line itself would find
        // the same loop forever.
        cursor = loopline + 1;
    }
}

std::string LatticeVectorLine(const TVect& v) {
    return FormatFixed(v.x, 12) + "   " + FormatFixed(v.y, 12) + "   " + FormatFixed(v.z, 12);
}

}  // namespace

void ReadFromCIFList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    // The range is clamped to the list, and an empty one returns before the job is touched.
    begline = std::max(begline, 0);
    lastline = std::min(lastline, list.Count() - 1);
    if (lastline < begline) return;
    const TCrystalCutSettings settings = CrystalCutSettings();
    TMainGeometry& main = job.MainGeometry();
    const std::string firstline(list.AnsiLine(begline));
    // The name for a failed read is set first and replaced only after the atoms are in place, so
    // the early returns below need no clean-up.
    job.fname = firstline + " (no geometry printed)";
    main.Name = job.fname;
    job.FHideJobNode = true;
    main.existing = true;
    main.AddSourceLine(begline, list);

    // The cell.
    static constexpr std::array<std::string_view, 6> celltags{"_cell_length_a",    "_cell_length_b",
                                                              "_cell_length_c",    "_cell_angle_alpha",
                                                              "_cell_angle_beta",  "_cell_angle_gamma"};
    std::array<double, 6> cell{};
    for (std::size_t k = 0; k < celltags.size(); ++k) {
        const std::int32_t line = list.FindCuttenFirst(celltags[k], begline, lastline);
        if (line < 0) return;
        const std::vector<std::string_view> words = Words(list.AnsiLine(line));
        // The value is the last word of the line: "_cell_length_a 10.234(5)" gives 10.234. The
        // last three entries are angles and are kept in radians, so 90 becomes about 1.5708.
        cell[k] = StrToFloat(CutBrackets(words.back()));
        if (k >= 3) cell[k] *= kDegToRad;
        main.AddSourceLine(line, list);
    }

    const std::vector<TSymOpRec> ops = ReadOperations(job, list, begline, lastline);

    // The atom-site loop.
    const std::int32_t zline = list.FindCutten("_atom_site_fract_z", begline, lastline);
    if (zline < 0) return;
    // The upward search covers the same 15 lines as the window of AtomSiteColumns, so the z tag of
    // a loop found here lies within the columns read.
    const std::int32_t loopline = list.FindCuttenUD("loop_", zline, std::max(begline, zline - 15));
    if (loopline < 0) return;
    const TAtomSiteColumns columns = AtomSiteColumns(list, loopline, lastline);
    TAsymmetricUnit unit = ReadAtomRows(list, zline, lastline, columns);
    if (unit.firstrow < 0)
        job.FSignificantReadError = true;
    else
        main.AddSourceLineStrip(list, unit.firstrow, unit.lastrow);

    // The crystal extras and the cell.
    TAddCrystalData& add = main.EditAddCrystalData();
    // Operations and unique atoms must be stored before DuplicateCrystData, which is handed
    // nothing but the main geometry.
    for (const TSymOpRec& op : ops) add.AddSymop(op);
    add.CIFUniqueatoms = std::make_unique<TMolData>();
    add.CIFUniqueatoms->Assign(unit.atoms);
    // The arrays are attached only when at least one atom has a real value; a column of nothing
    // but "." leaves them unset.
    if (unit.occs.GetTrueValsCount() > 0) add.CIFUnAtomsProps.Occs = std::make_unique<TDoubleWithBoolArray>(unit.occs);
    if (unit.groups.GetTrueValsCount() > 0) {
        add.CIFUnAtomsProps.DisordGroups = std::make_unique<TIntWithBoolArray>(unit.groups);
        add.CIFUnAtomsProps.DisordGroupsNames = std::string(cCifDisorderGroupsName);
    }
    DuplicateCrystData(main);
    main.FHasCrystalData = true;
    TCrystalData& crystal = main.EditCrystalData();
    crystal.fLatticeOrigin = TVect{};
    crystal.fhasabc = true;
    crystal.fcellabc = {cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]};
    crystal.CellABCChanged();

    // The cell has to be complete by now, because turning fractional positions into Cartesian ones
    // depends on it.
    SetCroppedDuplicatedNormCoords(job, settings.CutCoordsForCifFiles, settings.CutCoordsCifTheshold);

    job.fname = firstline;
    main.Name = firstline;
    main.Description.Clear();
    main.Description.Add("Lattice vectors:");
    for (const TVect& v : crystal.flatticevects.vects) main.Description.Add(LatticeVectorLine(v));

    const std::int32_t special = list.FindCutten("_geom_special_details", begline, lastline);
    // The local unit still holds the labels and fractional positions as read, which the label
    // lookup needs.
    if (special >= 0) ReadStructParams(main, list, special, lastline, unit.atoms, settings);

    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    // The error texts are added last, when the steps that can set FSignificantReadError in this
    // reader are done and the final names, which would overwrite them, are already assigned.
    AddReadErrorStringToName(job);
    AddReadErrorStringToMainGeometryName(job);
}

}  // namespace qm
