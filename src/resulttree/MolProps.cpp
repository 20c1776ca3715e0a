/*
 * Fills the table in two passes that meet only in the row names. MolPropsNames writes atom numbers
 * through oldnums, and MolPropsTable parses each name and takes its numbers back through newnums,
 * so the two arrays have to undo each other for a row to measure the atoms it was named after.
 * Bond lengths are summed per element pair during the second pass and become the average rows at
 * the end. MolPropsFreqJobNum separately picks the job that can serve as freqjob.
 */
#include "resulttree/MolProps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <exception>
#include <optional>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/chemdata_u.h"
#include "molecule/varigeometry.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// The element comes from the measured molecule but the number from oldnums: with oldnums {4, 7},
// atom 1 being oxygen gives "O8". An atom past the end of oldnums keeps its own number.
std::string AtomLabel(const TMolData& mol, const TIntArray& oldnums, std::int32_t atom) {
    const std::int32_t current = atom < oldnums.Count() ? oldnums[atom] : atom;
    return GetAtomName(mol.Atom(atom).AtomType, 0, false) + std::to_string(current + 1);
}

// Gives no value for text that is not a whole number or lies outside 0 to 30, which the caller
// turns into the table's error.
std::optional<std::int32_t> DigitsOf(const std::string& text) {
    std::int32_t value = 0;
    if (!TryStrToInt(CuttenString(text), value) || value < 0 || value > 30) return std::nullopt;
    return value;
}

// With 30 decimals the 64-byte buffer leaves 32 characters for sign and whole part; snprintf cuts
// anything longer instead of overrunning.
std::string Fixed(double value, std::int32_t digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(digits), value);
    return buf;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative char values
// other than EOF.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<std::string> MolPropsNames(const TMolData& mol, const TIntArray& oldnums, const TJobData* freqjob) {
    std::vector<std::string> names;
    const auto bonds = mol.Bonds();
    const auto nbonds = static_cast<std::int32_t>(bonds.size());
    for (const TBondInfo& b : bonds)
        names.push_back("R(" + AtomLabel(mol, oldnums, b.atom1) + "-" + AtomLabel(mol, oldnums, b.atom2) + ")");
    // The bonds of every atom, so that each bond meets only its neighbours.
    std::vector<std::vector<std::int32_t>> atombonds(static_cast<std::size_t>(mol.AtomsCount()));
    for (std::int32_t i = 0; i < nbonds; ++i) {
        const TBondInfo& b = bonds[static_cast<std::size_t>(i)];
        if (b.atom1 >= 0 && b.atom1 < mol.AtomsCount()) atombonds[static_cast<std::size_t>(b.atom1)].push_back(i);
        // A bond with the same atom at both ends is entered once only.
        if (b.atom2 != b.atom1 && b.atom2 >= 0 && b.atom2 < mol.AtomsCount())
            atombonds[static_cast<std::size_t>(b.atom2)].push_back(i);
    }
    std::vector<std::int32_t> later;
    for (std::int32_t i = 0; i < nbonds; ++i) {
        const TBondInfo& bi = bonds[static_cast<std::size_t>(i)];
        later.clear();
        // Only bonds with a higher index are taken, so a pair of bonds is met from its first
        // member and never again from its second.
        for (const std::int32_t atom : {bi.atom1, bi.atom2}) {
            if (atom < 0 || atom >= mol.AtomsCount()) continue;
            for (const std::int32_t j : atombonds[static_cast<std::size_t>(atom)])
                if (j > i) later.push_back(j);
        }
        // Bonds gathered from two ends are not in order: {0, 3} at one atom and {0, 2} at the
        // other give 3, 2 for bond 0. Sorting restores bond order, and unique drops a bond that
        // shares both atoms with this one and was found twice.
        std::sort(later.begin(), later.end());
        later.erase(std::unique(later.begin(), later.end()), later.end());
        for (const std::int32_t j : later) {
            const TBondInfo& bj = bonds[static_cast<std::size_t>(j)];
            std::int32_t x = 0, y = 0, z = 0;
            // Finds the shared atom y and the two outer ones: bonds (0,1) and (0,2) give x = 1, y
            // = 0, z = 2. The last branch needs no test, since the list holds only bonds that
            // touch this one.
            if (bi.atom1 == bj.atom1) { x = bi.atom2; y = bi.atom1; z = bj.atom2; }
            else if (bi.atom1 == bj.atom2) { x = bi.atom2; y = bi.atom1; z = bj.atom1; }
            else if (bi.atom2 == bj.atom1) { x = bi.atom1; y = bi.atom2; z = bj.atom2; }
            else { x = bi.atom1; y = bi.atom2; z = bj.atom1; }
            names.push_back("A(" + AtomLabel(mol, oldnums, x) + "-" + AtomLabel(mol, oldnums, y) + "-" +
                            AtomLabel(mol, oldnums, z) + ")");
        }
    }
    if (freqjob != nullptr)
        for (std::int32_t i = 0; i < freqjob->FrequenciesCount(); ++i)
            names.push_back("W" + std::to_string(i + 1) + "(" + freqjob->Frequency(i).FSym + ")");
    return names;
}

TMolPropsTable MolPropsTable(const TMolData& mol, const TIntArray& oldnums, const TIntArray& newnums,
                             const TJobData* freqjob, bool allatoms, const TMolPropsDigits& digits) {
    TMolPropsTable table;
    for (std::string& name : MolPropsNames(mol, oldnums, allatoms ? freqjob : nullptr))
        table.rows.push_back({std::move(name), {}});
    const auto ddist = DigitsOf(digits.distances);
    const auto dang = DigitsOf(digits.angles);
    const auto dfreq = DigitsOf(digits.frequencies);
    // All three edits must be readable even if no frequencies are listed. On an error the rows
    // keep their names and no value is filled.
    if (!ddist || !dang || !dfreq) {
        table.error = "The number of digits must be a whole number from 0 to 30.";
        return table;
    }
    // Count and summed length of the bonds of every element pair (lighter element first).
    std::vector<std::array<double, 2>> pairs(static_cast<std::size_t>(AtomTypesCount * AtomTypesCount), {0, 0});
    for (TMolPropsRow& row : table.rows) {
        if (row.name.size() <= 1) continue;
        const char first = row.name[0];
        if (freqjob != nullptr && (first == 'w' || first == 'W')) {
            // For "W12(A1)" the bracket is at 3, so the number is "12" and the label is the 7 - 3
            // - 2 = 2 characters "A1".
            const std::size_t open = row.name.find('(');
            const std::string number = row.name.substr(1, open == std::string::npos ? std::string::npos : open - 1);
            std::string label;
            if (open != std::string::npos && row.name.size() >= open + 2)
                label = row.name.substr(open + 1, row.name.size() - open - 2);
            std::int32_t mode = 0;
            // An unreadable mode number ends the filling, while a readable one outside the job's
            // modes only leaves its own row empty.
            if (!TryStrToInt(CuttenString(number), mode)) break;
            if (mode < 1 || mode > freqjob->FrequenciesCount()) continue;
            const TFreqGeometry& f = freqjob->Frequency(mode - 1);
            // The label must match the mode's symmetry, ignoring case, or the value stays empty; a
            // blank label matches any mode.
            if (CuttenString(label).empty() || Lower(CuttenString(label)) == Lower(CuttenString(f.FSym))) row.value = Fixed(f.FFreq, *dfreq);
            continue;
        }
        TVariInfo vari;
        try {
            vari = VariInfoFromStringSkipAtNames(row.name);
        } catch (const std::exception&) {
            break;
        }
        // Numbers without an entry in newnums become -1, which the range test below rejects.
        auto mapped = [&](std::int32_t n) { return n >= 0 && n < newnums.Count() ? newnums[n] : -1; };
        const std::array<std::int32_t, 4> nums = {mapped(vari.num1), mapped(vari.num2), mapped(vari.num3),
                                                  mapped(vari.num4)};
        // Only the atoms this kind of value uses are checked, because the remaining numbers may
        // well be -1. An unknown kind counts as 0 and the row is skipped.
        const std::int32_t used = vari.typ == vtRange ? 2 : vari.typ == vtAngle ? 3 : vari.typ == vtAngle2 ? 4 : 0;
        if (used == 0 || std::any_of(nums.begin(), nums.begin() + used,
                                     [&](std::int32_t n) { return n < 0 || n >= mol.AtomsCount(); }))
            continue;
        vari.num1 = nums[0];
        vari.num2 = nums[1];
        vari.num3 = nums[2];
        vari.num4 = nums[3];
        const double value = mol.GetVariValue(vari);
        if (vari.typ == vtRange) {
            row.value = Fixed(value, *ddist);
            std::int32_t t1 = mol.Atom(vari.num1).AtomType;
            std::int32_t t2 = mol.Atom(vari.num2).AtomType;
            // Ordering the types puts both directions of a bond into one cell: types 8 and 1 land
            // at 1 * AtomTypesCount + 8.
            if (t1 > t2) std::swap(t1, t2);
            auto& pair = pairs[static_cast<std::size_t>(t1 * AtomTypesCount + t2)];
            pair[0] += 1;
            pair[1] += value;
        } else {
            // Angles are converted from radians: 1.8242 becomes 104.5 with one digit.
            row.value = Fixed(value * 180 / 3.141592653589793, *dang);
        }
    }
    // Starting t2 at t1 visits just the cells that the ordered pairs above can fill. Means use the
    // unrounded lengths and have six decimals whatever the digits edits say; if the filling ended
    // early, they cover only the bonds measured by then.
    for (std::int32_t t1 = 0; t1 < AtomTypesCount; ++t1)
        for (std::int32_t t2 = t1; t2 < AtomTypesCount; ++t2) {
            const auto& pair = pairs[static_cast<std::size_t>(t1 * AtomTypesCount + t2)];
            if (pair[0] > 0)
                table.rows.push_back({"R(" + GetAtomName(t2, 0, false) + "-" + GetAtomName(t1, 0, false) + ") average",
                                      Fixed(pair[1] / pair[0], 6)});
        }
    return table;
}

// With three jobs of which only job 0 has modes, the answer is -1 unless job 0 is the current one.
// An out-of-range curjob is allowed and simply does not match.
std::int32_t MolPropsFreqJobNum(const TResultData& store, std::int32_t curjob) {
    std::int32_t count = 0;
    std::int32_t found = -1;
    for (std::int32_t j = 0; j < store.JobsCount(); ++j)
        if (store.Job(j).JobHasFreq()) {
            ++count;
            found = j;
        }
    if (count == 0) return -1;
    if (count == 1 && store.JobsCount() <= 2) return found;
    if (curjob >= 0 && curjob < store.JobsCount() && store.Job(curjob).JobHasFreq()) return curjob;
    return -1;
}

}  // namespace qm
