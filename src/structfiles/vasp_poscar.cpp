// The VASP POSCAR and CONTCAR reader.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_job.h"
#include "structfiles/crystal_files_text.h"
#include "structfiles/vasp_readers.h"

namespace qm {

using crystaltext::WordNumber;
using crystaltext::Words;

// With scale -64 and an unscaled volume of 8 the factor is the cube root of 64 / 8, which is 2:
// doubled edges give the wanted volume of 64.
double VaspScaleFactor(double scale, const TLatticeVects& unscaled) noexcept {
    if (scale >= 0) return scale;
    const auto& v = unscaled.vects;
    // The triple product is negative for a left-handed set of vectors, hence the absolute value.
    const double volume = std::fabs(ScalMult(v[0], VectMult(v[1], v[2])));
    // Written as a negation so that a NaN volume is caught as well as zero.
    if (!(volume > 0) || !std::isfinite(volume)) return 1.0;
    return std::cbrt(-scale / volume);
}

namespace {

bool IsAsciiLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The atom type of a symbol, a number outside the element table giving a dummy atom.
TAtomType SymbolType(std::string_view symbol, TJobData& job) {
    bool bad = false;
    const TAtomType type = crystaltext::CheckedAtomType(GetAtomCharge(symbol), bad);
    if (bad) job.FNonSignificantReadError = true;
    return type;
}

// A count of atoms; a negative one counts as none.
std::int32_t AtomCount(std::string_view word, TJobData& job) {
    // Text that is no integer raises EConvertError, while a negative number only sets the job's
    // read-error flag.
    const std::int32_t n = StrToInt(word);
    if (n >= 0) return n;
    job.FNonSignificantReadError = true;
    return 0;
}

}  // namespace

void ReadFromVaspCarList(TJobData& job, const TParserList& list, std::int32_t /*begline*/,
                         std::int32_t /*lastline*/) {
    // The header lines without their comments.
    const auto cropped = [&list](std::int32_t i) { return crystaltext::CutAt(list.AnsiLine(i), '#'); };

    const double scale = StrToFloat(cropped(1));
    TLatticeVects lattice;
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::vector<std::string_view> words = Words(cropped(2 + k));
        lattice.vects[static_cast<std::size_t>(k)] = {WordNumber(words, 0), WordNumber(words, 1), WordNumber(words, 2)};
    }
    // The volume must be that of the lattice as read, so the factor is computed before the vectors
    // are scaled; it is kept for Cartesian positions.
    const double factor = VaspScaleFactor(scale, lattice);
    for (TVect& v : lattice.vects) v = MultVect(v, factor);

    const std::string_view kindsline = TrimmedView(cropped(5));
    if (kindsline.empty()) return;
    std::vector<TAtomType> types;
    std::vector<std::int32_t> counts;
    // The first character tells the two layouts apart: "Fe O" is a line of symbols with the counts
    // below it, "2 3" is already the counts.
    if (IsAsciiLetter(kindsline[0])) {
        for (const std::string_view symbol : Words(kindsline)) types.push_back(SymbolType(symbol, job));
        const std::vector<std::string_view> countwords = Words(cropped(6));
        // Each symbol needs its own count; otherwise the job is left without atoms.
        if (countwords.size() != types.size()) return;
        for (const std::string_view word : countwords) counts.push_back(AtomCount(word, job));
    } else {
        for (const std::string_view word : Words(kindsline)) counts.push_back(AtomCount(word, job));
        const std::vector<std::string_view> title = Words(list.AnsiLine(0));
        // Title words are matched to counts by position; a count beyond the last word gets type 0.
        for (std::size_t k = 0; k < counts.size(); ++k)
            types.push_back(k < title.size() ? SymbolType(title[k], job) : TAtomType{0});
    }

    std::int32_t first = -1;
    // Coordinates are known by their decimal point, so lines such as "Selective dynamics" or
    // "Direct" are passed over.
    for (std::int32_t i = 6; i < list.Count() && first < 0; ++i)
        if (crystaltext::Has(list.AnsiLine(i), '.')) first = i;
    if (first < 0) throw EConvertError("No coordinate line of the VASP structure file holds a number with a point");
    // The line just above the first coordinates names the mode, whether or not another keyword
    // line precedes it. Any text not beginning with "cart", in either case, means fractional
    // positions.
    const std::string mode = crystaltext::Lower(crystaltext::Chars(list.AnsiLine(first - 1), 1, 4));
    const bool cartesian = mode == "cart";

    TIntArray atoms;
    TVectsArray coords;
    std::int32_t line = first;
    // `line` runs on from kind to kind: counts 2 and 1 give the first two rows to kind 0 and the
    // third to kind 1.
    for (std::size_t k = 0; k < counts.size(); ++k)
        for (std::int32_t n = 0; n < counts[k]; ++n, ++line) {
            // Only three words are used, so movement flags after them do no harm.
            const std::vector<std::string_view> words = Words(list.AnsiLine(line));
            const TVect p{WordNumber(words, 0), WordNumber(words, 1), WordNumber(words, 2)};
            atoms.Add(types[k]);
            if (cartesian) {
                coords.Add(MultVect(p, factor));
            } else {
                const auto& v = lattice.vects;
                // The vectors already carry the scale factor, so it is not applied again: 0.5
                // along a scaled edge of 4 gives 2.
                coords.Add(SumVects(SumVects(MultVect(v[0], p.x), MultVect(v[1], p.y)), MultVect(v[2], p.z)));
            }
        }

    job.fatoms = atoms;
    TMainGeometry& main = job.MainGeometry();
    main.Assign(coords);
    main.FHasCrystalData = true;
    TCrystalData& crystal = main.EditCrystalData();
    crystal.flatticevects = lattice;
    crystal.flatticevectscount = 3;
    job.FHideJobNode = true;
    main.Name = cVaspPoscarJobName;
    crystaltext::FinishSingleStructureJob(job, cVaspPoscarJobName);
}

}  // namespace qm
