#pragma once
// The basis and orbital readers called in the order each program's job reader calls them,
// on a job whose atoms and coordinates are taken from the text as that reader takes them.
// Every step is skipped when the text lacks what it needs, so damaged and cut texts can be
// read the same way.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orbital_readers/readers_testing.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "orbitals/readers/orbital_readers.h"
#include "results/fchreader_u.h"

namespace qm::test {

struct ReadJob {
    TParserList list;
    std::unique_ptr<JobWithStep> j;

    TJobData& Job() { return j->job; }
    const TBasisData& Basis() const { return j->job.FBasisData; }
    const TOrbitalsMatrixList& Orbitals() const { return j->step->Orbitals(); }
};

// The number of a word, or nothing.
inline std::optional<double> WordNumber(std::string_view word) {
    double v = 0;
    if (!TryStrToFloat(word, v)) return std::nullopt;
    return v;
}

// GAMESS: electron counts, atoms in bohr, the basis, then the orbitals of the window.
inline ReadJob ReadGamessInOrder(TParserList text) {
    ReadJob r{std::move(text), nullptr};
    const TParserList& list = r.list;
    std::vector<std::int32_t> atoms;
    std::vector<TVect> coords;
    if (const std::int32_t table = LineContaining(list, "COORDINATES (BOHR)"); table >= 0)
        ReadAtomRows(list, table + 2, kBohrAngstrom, atoms, coords);
    r.j = std::make_unique<JobWithStep>(atoms, coords);
    TJobData& job = r.j->job;
    const auto count = [&](std::string_view text, std::int32_t& value) {
        const std::int32_t line = LineWith(list, text, 2);
        if (line < 0) return false;
        const std::vector<std::string_view> w = WordsOf(list.AnsiLine(line));
        return !w.empty() && TryStrToInt(w.back(), value);
    };
    job.FHasAlphaBetaElectronsCount = count("NUMBER OF OCCUPIED ORBITALS (ALPHA)          =", job.FAlphaElectronsCount) &&
                                      count("NUMBER OF OCCUPIED ORBITALS (BETA )          =", job.FBetaElectronsCount);
    if (const std::int32_t basisline = LineWith(list, "ATOMIC BASIS SET", 6); basisline >= 0)
        ReadGamessBasis(job.FBasisData, list, basisline);
    if (job.FBasisData.Existing) ReadGamessStepOrbitals(*r.j->step, list, 0, list.Count() - 1, job.fatoms, -1);
    return r;
}

// ORCA: atoms in angstrom, the basis, the step's orbitals, the finishing.
inline ReadJob ReadOrcaInOrder(TParserList text) {
    ReadJob r{std::move(text), nullptr};
    const TParserList& list = r.list;
    std::vector<std::int32_t> atoms;
    std::vector<TVect> coords;
    if (const std::int32_t table = LineWith(list, "CARTESIAN COORDINATES (ANGSTROEM)", 1); table >= 0)
        for (std::int32_t l = table + 2; l < list.Count(); ++l) {
            const std::vector<std::string_view> w = WordsOf(list.AnsiLine(l));
            if (w.size() != 4) break;
            const auto x = WordNumber(w[1]), y = WordNumber(w[2]), z = WordNumber(w[3]);
            if (!x || !y || !z) break;
            std::int32_t type = 0;
            try {
                type = AtomTypeNum(w[0]);
            } catch (const std::exception&) {
                break;
            }
            atoms.push_back(type);
            coords.push_back({*x, *y, *z});
        }
    r.j = std::make_unique<JobWithStep>(atoms, coords);
    TJobData& job = r.j->job;
    ReadOrcaBasis(job.FBasisData, list, 0, list.Count() - 1);
    if (!job.FBasisData.Existing) return r;
    ReadOrcaStepOrbitals(*r.j->step, list, 0, list.Count() - 1, job.fatoms);
    FinishOrcaOrbitals(*r.j->step);
    return r;
}

// Molden: [Atoms] (Angs or AU), [GTO], the spherical flags of the bracketed markers
// ([5D] alone: D, F and G spherical), [MO], then the finishing.
inline ReadJob ReadMoldenInOrder(TParserList text) {
    ReadJob r{std::move(text), nullptr};
    const TParserList& list = r.list;
    const std::int32_t last = list.Count() - 1;
    std::vector<std::int32_t> atoms;
    std::vector<TVect> coords;
    if (const std::int32_t atomsline = LineContaining(list, "[Atoms]"); atomsline >= 0) {
        const bool angstrom = list.AnsiLine(atomsline).find("Angs") != std::string_view::npos;
        for (std::int32_t l = atomsline + 1; l <= last; ++l) {
            const std::vector<std::string_view> w = WordsOf(list.AnsiLine(l));
            std::int32_t z = 0;
            if (w.size() != 6 || !TryStrToInt(w[2], z)) break;
            const auto x = WordNumber(w[3]), y = WordNumber(w[4]), zz = WordNumber(w[5]);
            if (!x || !y || !zz) break;
            const double scale = angstrom ? 1.0 : kBohrAngstrom;
            atoms.push_back(z);
            coords.push_back({*x * scale, *y * scale, *zz * scale});
        }
    }
    r.j = std::make_unique<JobWithStep>(atoms, coords);
    TJobData& job = r.j->job;
    const std::int32_t gto = LineContaining(list, "[GTO]");
    if (gto < 0) return r;
    ReadMoldenBasis(job.FBasisData, list, gto, last);
    const bool has5d = LineContaining(list, "[5D") >= 0;
    job.FBasisData.FInternalFuncs = {has5d, has5d, has5d, false};
    if (const std::int32_t mo = LineContaining(list, "[MO]"); mo >= 0) ReadMoldenOrbitals(*r.j->step, list, mo, last);
    FinishMoldenOrbitals(*r.j->step, job.fatoms);
    return r;
}

// A formatted checkpoint: the section index (kept for the test), atoms and coordinates,
// the basis, the orbitals of the geometry, the finishing at the end of the job.
struct FchJob {
    TParserList list;
    std::unique_ptr<TFCHReader> reader;
    std::unique_ptr<JobWithStep> j;

    explicit FchJob(TParserList text) : list(std::move(text)) {
        std::vector<std::int32_t> atoms;
        std::vector<TVect> coords;
        try {
            reader = std::make_unique<TFCHReader>(list);
        } catch (const std::exception&) {
            j = std::make_unique<JobWithStep>(atoms, coords);
            return;
        }
        if (const std::int32_t a = reader->FindSection("Atomic numbers"); a >= 0) atoms = reader->Section(a).IValues;
        if (const std::int32_t c = reader->FindSection("Current cartesian coordinates"); c >= 0) {
            const std::vector<double>& v = reader->Section(c).RValues;
            for (std::size_t i = 0; i + 2 < v.size(); i += 3)
                coords.push_back({v[i] * kBohrAngstrom, v[i + 1] * kBohrAngstrom, v[i + 2] * kBohrAngstrom});
        }
        j = std::make_unique<JobWithStep>(atoms, coords);
        ReadFCH(j->job.FBasisData, *reader);
        if (!j->job.FBasisData.Existing) return;
        ReadFCHOrbitals(*j->step, *reader);
        FinishFCHOrbitals(*j->step, j->job.fatoms);
    }
    explicit FchJob(const std::string& name) : FchJob(LoadFixture(name)) {}

    const TOrbitalsMatrixList& Orbitals() const { return j->step->Orbitals(); }
};

}  // namespace qm::test
