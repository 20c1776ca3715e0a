// The rows of the atomic-property tables and of the spin-spin tables.
#include "charts/atomproptables_data.h"

#include <cmath>

#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"
#include "results/resultdata_steprecords.h"

namespace qm {

namespace {

// The job's atom count as the table sees it (its element list).
std::int32_t JobAtomsCount(const TStepGeometry& step) {
    const TJobData* job = step.ParentJob();
    // A step without a parent job counts as zero atoms, so AtomPropertyValues then returns an
    // empty list.
    return job ? job->fatoms.Count() : 0;
}

// Takes a 0-based index and writes the 1-based number: index 0 of a carbon gives "C1". The index
// is not checked here, so callers must keep it inside atoms.
std::string AtomName(const std::vector<TAtomType>& atoms, std::int32_t index) {
    return AtomTypeName(atoms[static_cast<std::size_t>(index)]) + std::to_string(index + 1);
}

}  // namespace

std::vector<TAtomType> JobAtomTypes(const TStepGeometry& step) {
    std::vector<TAtomType> types;
    const TJobData* job = step.ParentJob();
    if (!job) return types;
    for (std::int32_t i = 0; i < job->fatoms.Count(); ++i) {
        const std::int32_t z = job->fatoms[i];
        // An invalid element still takes its place as 0; skipping it would shift the later atoms
        // away from their numbers and values.
        types.push_back(IsValidAtomType(z) ? static_cast<TAtomType>(z) : TAtomType{0});
    }
    return types;
}

std::vector<double> AtomPropertyValues(const TStepGeometry& step, std::int32_t propnum) {
    const auto n = static_cast<std::size_t>(JobAtomsCount(step));
    // Filled with the marker first, so that an early return or a short column or set leaves the
    // remaining atoms without a value.
    std::vector<double> values(n, cNoAtomValue);
    if (propnum >= 0) {
        if (propnum >= step.PropsCount()) return values;
        const std::vector<double>& column = step.Prop(propnum).values;
        for (std::size_t i = 0; i < n && i < column.size(); ++i) values[i] = column[i];
        return values;
    }
    // Undoes VectorComponentCode: -1012 gives c = 12, hence set k = 1 and component m = 2, the z
    // values. Codes from -1 to -999 give a negative c and select nothing.
    const std::int64_t c = -1000 - static_cast<std::int64_t>(propnum);
    if (c < 0) return values;
    const std::int64_t k = c / 10;
    const std::int64_t m = c % 10;
    const TGradientsData& sets = step.Gradients();
    // Both limits are tested before k indexes Grads, and remainders 4 to 9 name no component.
    if (k >= sets.GradsCount || k >= MaxGradsCount || m > 3) return values;
    const TVectsArray& set = sets.Grads[static_cast<std::size_t>(k)];
    for (std::size_t i = 0; i < n && static_cast<std::int64_t>(i) < set.Count(); ++i) {
        const TVect v = set.GetVect(static_cast<std::int32_t>(i));
        values[i] = m == 0 ? v.x : m == 1 ? v.y : m == 2 ? v.z : std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    }
    return values;
}

// Decodes the code with the same tests as AtomPropertyValues, so the two must change together. For
// example -1013 gives c = 13: the name of set 1 followed by " (T)".
std::string PropertyCodeName(const TStepGeometry& step, std::int32_t propnum) {
    if (propnum >= 0) return propnum < step.PropsCount() ? step.Prop(propnum).name : std::string();
    const std::int64_t c = -1000 - static_cast<std::int64_t>(propnum);
    const TGradientsData& sets = step.Gradients();
    if (c < 0 || c / 10 >= sets.GradsCount || c / 10 >= MaxGradsCount || c % 10 > 3) return {};
    static const char* const kSuffix[] = {" (X)", " (Y)", " (Z)", " (T)"};
    return sets.GradNames[static_cast<std::size_t>(c / 10)] + kSuffix[c % 10];
}

std::vector<std::int32_t> GroupLineNumbers(std::string_view line) {
    std::vector<std::int32_t> nums;
    std::string word;
    // Ends the number being collected. The empty test lets runs of separators pass without adding
    // a number.
    auto flush = [&] {
        if (!word.empty()) nums.push_back(StrToInt(word));
        word.clear();
    };
    // A minus sign is a separator like any other, so "3-5" yields 3 and 5, not a range.
    for (char ch : line) {
        if (ch >= '0' && ch <= '9') word += ch;
        else flush();
    }
    // A number at the very end of the line has no separator after it and is stored here.
    flush();
    return nums;
}

TPropGroupRow PropGroupRow(std::string_view line, const std::vector<TAtomType>& atoms,
                           const std::vector<double>& values, const TPropTableRecount& recount,
                           bool withintensities) {
    TPropGroupRow row;
    const std::vector<std::int32_t> nums = GroupLineNumbers(line);
    if (nums.empty()) {
        row.unchanged = true;
        return row;
    }
    // The shorter list sets the limit, because an accepted number indexes both atoms and values.
    const auto count = static_cast<std::int64_t>(std::min(atoms.size(), values.size()));
    std::int32_t used = 0;
    double sum = 0;
    bool novalue = false;
    // A repeated number is counted each time: "1 1 2" gives used = 3 and weights atom 1 twice in
    // the mean.
    for (std::int32_t n : nums) {
        if (!row.atoms.empty()) row.atoms += ", ";
        if (n < 1 || n > count) {
            row.atoms += "?";
            continue;
        }
        row.atoms += AtomName(atoms, n - 1);
        const double v = values[static_cast<std::size_t>(n - 1)];
        // The loop goes on after an atom without a value so that the atoms text still names the
        // whole group; the sum is then discarded.
        if (Equal(v, cNoAtomValue)) novalue = true;
        sum += v;
        ++used;
    }
    // Leaves value empty and intensity unset, and keeps the division below from running with used
    // = 0.
    if (novalue || used == 0) return row;
    const double mean = sum / used;
    // With values 50 and 70 the mean is 60; reference 183.6 and sign "-" then give 123.6.
    row.value = FloatToStr(recount.plus ? recount.reference + mean : recount.reference - mean);
    if (withintensities) row.intensity = std::to_string(used);
    return row;
}

std::vector<TNMRLine> NMRSpectrumLines(const std::vector<std::string>& values,
                                       const std::vector<std::string>& intensities, bool withintensities) {
    std::vector<TNMRLine> lines;
    for (std::size_t i = 0; i < values.size(); ++i) {
        TNMRLine l;
        // A row that does not convert is dropped together with its intensity; i still pairs the
        // later rows correctly.
        if (!TryStrToFloat(values[i], l.shift)) continue;
        if (withintensities) l.intensity = SafeStrToFloat(i < intensities.size() ? intensities[i] : "", 1);
        lines.push_back(l);
    }
    return lines;
}

// The numbers are written 1-based, the form GroupLineNumbers and PropGroupRow read back.
std::vector<std::string> NMRPreparedGroups(const std::vector<TAtomType>& atoms, std::int32_t z) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < atoms.size(); ++i)
        if (atoms[i] == z) lines.push_back(std::to_string(i + 1));
    return lines;
}

double NMRReferenceFor(std::int32_t z) { return z == 1 ? cNMRHydrogenReference : cNMRCarbonReference; }

// ---------------------------------------------------------------------------------
// Spin-spin tables

std::vector<std::vector<std::string>> SpinSpinBigTable(const std::vector<TAtomType>& atoms,
                                                       const std::vector<TConnectionData>& constants, bool duplicate) {
    const std::size_t n = atoms.size();
    // Row 0 and column 0 are headers, so atom i (0-based) sits at index i + 1. Without atoms only
    // the blank corner cell remains.
    std::vector<std::vector<std::string>> cells(n + 1, std::vector<std::string>(n + 1, "-"));
    cells[0][0].clear();
    for (std::size_t i = 1; i <= n; ++i) {
        cells[0][i] = AtomName(atoms, static_cast<std::int32_t>(i - 1));
        cells[i][0] = cells[0][i];
    }
    for (const TConnectionData& c : constants) {
        // Negative indices are rejected before the casts, which would turn them into huge unsigned
        // numbers.
        if (c.atom1 < 0 || c.atom2 < 0 || static_cast<std::size_t>(c.atom1) >= n ||
            static_cast<std::size_t>(c.atom2) >= n)
            continue;
        // Atoms 0 and 2 fill cells[1][3]. A later constant for the same ordered pair replaces the
        // earlier one.
        cells[static_cast<std::size_t>(c.atom1) + 1][static_cast<std::size_t>(c.atom2) + 1] = FloatToStr(c.value);
    }
    // Must follow the filling of the constants, since it copies the finished cells above the
    // diagonal over those below; the diagonal itself stays as it is.
    if (duplicate)
        for (std::size_t i = 1; i <= n; ++i)
            for (std::size_t j = i + 1; j <= n; ++j) cells[j][i] = cells[i][j];
    return cells;
}

// Unlike SpinSpinBigTable this knows no atom list, so it keeps every constant, in the given order.
// The indices are widened before 1 is added so that the sum cannot overflow.
std::vector<std::array<std::string, 3>> SpinSpinNarrowRows(const std::vector<TConnectionData>& constants) {
    std::vector<std::array<std::string, 3>> rows;
    for (const TConnectionData& c : constants)
        rows.push_back({std::to_string(static_cast<std::int64_t>(c.atom1) + 1),
                        std::to_string(static_cast<std::int64_t>(c.atom2) + 1), FloatToStr(c.value)});
    return rows;
}

std::vector<TConnectionData> StepSpinSpinConstants(const TStepGeometry& step) {
    std::vector<TConnectionData> constants;
    // The constants are optional in a step; the pointer is tested before it is dereferenced.
    if (!step.FSpinSpinCoupConstants) return constants;
    const TConnectionDataArray& a = *step.FSpinSpinCoupConstants;
    for (std::int32_t i = 0; i < a.Count(); ++i) constants.push_back(a.GetItem(i));
    return constants;
}

}  // namespace qm
