// The basis set of a Gaussian formatted checkpoint: shell types, primitive counts, shell
// centres, exponents and contraction coefficients (with the P halves of SP shells).
#include <cstddef>
#include <vector>

#include "orbitals/readers/orbital_readers.h"
#include "results/fchreader_u.h"

namespace qm {

namespace {

// The section of that name, or none.
const TFCHSection* FindFCHSection(TFCHReader& reader, std::string_view name) {
    // A negative index means that the section is absent. The pointer returned leads into the
    // reader's own data and is not owned by the caller.
    const std::int32_t i = reader.FindSection(name);
    return i >= 0 ? &reader.Section(i) : nullptr;
}

// The values of a section as integers (real sections give none).
const std::vector<std::int32_t>* IntValues(const TFCHSection* sec) {
    // A missing section and one of the wrong kind both give null, so ReadFCH needs a single test
    // for either.
    return sec && !sec->IsRational ? &sec->IValues : nullptr;
}
const std::vector<double>* RealValues(const TFCHSection* sec) {
    return sec && sec->IsRational ? &sec->RValues : nullptr;
}

}  // namespace

// Existing is set only at the end, after all checks have passed. An early return inside the loop
// can leave the shells added so far in the basis.
void ReadFCH(TBasisData& basis, TFCHReader& reader) {
    basis.Clear();
    const auto* shellscount = IntValues(FindFCHSection(reader, "Number of contracted shells"));
    const auto* primscount = IntValues(FindFCHSection(reader, "Number of primitive shells"));
    const auto* types = IntValues(FindFCHSection(reader, "Shell types"));
    const auto* perShell = IntValues(FindFCHSection(reader, "Number of primitives per shell"));
    const auto* atommap = IntValues(FindFCHSection(reader, "Shell to atom map"));
    const auto* exponents = RealValues(FindFCHSection(reader, "Primitive exponents"));
    const auto* coefs = RealValues(FindFCHSection(reader, "Contraction coefficients"));
    if (!shellscount || !primscount || !types || !perShell || !atommap || !exponents || !coefs) return;
    if (shellscount->empty() || primscount->empty()) return;
    // This section is optional and therefore not part of the test above; without it the P halves
    // get zero coefficients.
    const auto* pcoefs = RealValues(FindFCHSection(reader, "P(S=P) Contraction coefficients"));

    const std::int32_t nshells = shellscount->front();
    // Every array must hold what the counts promise.
    if (nshells < 0 || static_cast<std::size_t>(nshells) > types->size() ||
        static_cast<std::size_t>(nshells) > perShell->size() || static_cast<std::size_t>(nshells) > atommap->size())
        return;

    // Start of the current shell's primitives in the exponent and coefficient arrays. Shells with
    // 3 and 1 primitives start at 0 and 3 and leave it at 4.
    std::size_t consumed = 0;
    for (std::int32_t q = 0; q < nshells; ++q) {
        const std::int32_t t = (*types)[static_cast<std::size_t>(q)];
        const std::int32_t n = (*perShell)[static_cast<std::size_t>(q)];
        if (t >= 6 || t <= -6) {
            basis.FHasIFuncs = true;
            return;
        }
        if (n < 0 || consumed + static_cast<std::size_t>(n) > exponents->size() ||
            consumed + static_cast<std::size_t>(n) > coefs->size() || (*atommap)[static_cast<std::size_t>(q)] < 1)
            return;
        // The map counts atoms from 1, the basis from 0.
        const std::int32_t atom = (*atommap)[static_cast<std::size_t>(q)] - 1;
        const bool sp = t == -1;
        TBasisShell& shell = basis.AddFunc(n);
        shell.OrigShellNum = q;
        shell.AtomNum = atom;
        // The sign of the type tells the kind: 3 is a Cartesian F shell and -3 a spherical one,
        // both with PrimType 3. The value -1 is an SP pair, whose first half is stored as S.
        shell.PrimType = sp ? 0 : (t >= 0 ? t : -t);
        shell.SetInternal(t < -1);
        shell.IsSpBeg = sp;
        for (std::int32_t w = 0; w < n; ++w) {
            shell.prims[static_cast<std::size_t>(w)].exponent = (*exponents)[consumed + static_cast<std::size_t>(w)];
            shell.prims[static_cast<std::size_t>(w)].origcoef = (*coefs)[consumed + static_cast<std::size_t>(w)];
        }
        if (sp) {
            // The P half directly follows its S half and shares its shell number and exponents.
            // All fields of the S half are set before this call, so its reference is not needed
            // afterwards.
            TBasisShell& phalf = basis.AddFunc(n);
            phalf.OrigShellNum = q;
            phalf.AtomNum = atom;
            phalf.PrimType = 1;
            const bool haspcoefs = pcoefs && consumed + static_cast<std::size_t>(n) <= pcoefs->size();
            for (std::int32_t w = 0; w < n; ++w) {
                phalf.prims[static_cast<std::size_t>(w)].exponent =
                    (*exponents)[consumed + static_cast<std::size_t>(w)];
                phalf.prims[static_cast<std::size_t>(w)].origcoef =
                    haspcoefs ? (*pcoefs)[consumed + static_cast<std::size_t>(w)] : 0.0;
            }
        }
        // An SP pair advances by n only once, as both halves use the same primitives.
        consumed += static_cast<std::size_t>(n);
    }
    // The shells must use up exactly the number of primitives that the file announces.
    if (static_cast<std::int64_t>(consumed) != primscount->front()) return;
    basis.NormalizeOrigCoefs();
    basis.CalculateCoefs();
    basis.Existing = true;
    basis.FOutputType = TOrbsOutputType::ootGauss;
    // The shell types have already told spherical from Cartesian shells, unlike in
    // ReadFromGaussList, which sets this to false.
    basis.FAssignedGaussInternal = true;
}

}  // namespace qm
