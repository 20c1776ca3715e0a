// The ORCA job reader: the order of one reading, the kind of job, the abstract, the
// atoms, the redundant internal coordinates, charge and multiplicity and the finishing.
#include "readers/orca/orca_job.h"

#include <array>
#include <string>
#include <vector>

#include "molecule/chemdata_u.h"
#include "platform/random_source.h"
#include "platform/ui_outbox.h"
#include "platform/ui_services.h"
#include "readers/reader_guard.h"
#include "readers/orca/orca_handoffs.h"
#include "readers/orca/orca_job_detail.h"
#include "readers/orca/orca_text.h"
#include "readers/reader_columns.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"

namespace qm {

const std::string_view cOrcaOrbitalsHint =
    "To visualize molecular orbitals from Orca output files, specify \"!printbasis largeprint\" options in the "
    "input file. Note that versions of Quillomar released before 07/2025 had two bugs with the visualization of MOs "
    "from Orca output files,  as explained at \"Fixed bugs\" webpage of Quillomar website. Also note that in Orca "
    "the orbitals are enumerated starting from 0 while in Quillomar from 1, and that the latest versions of "
    "Quillomar can read Orca .hess files with frequencies.";

using namespace orcatext;

namespace orcajob {

namespace {

constexpr std::array<std::string_view, 10> cTypeMarkers{
    "Single Point Calculation",      "Geometry Optimization Run",          "Relaxed Surface Scan",
    "Parameter Scan Calculation",    "TS OPTIMIZATION",                    "Energy+Gradient Calculation",
    "Surface Crossing Optimization", "Extrapolated Single Point Calculation", "Multiple XYZ Scan Calculation",
    "Conical Intersection Optimization"};
constexpr std::array<std::int32_t, 10> cTypeColumns{26, 26, 29, 26, 34, 24, 26, 22, 25, 26};
constexpr std::array<tjobtype, 10> cTypes{jtsingle, jtopt,   jtscan,   jtnonrelscan, jtopt,
                                          jtsingle, jtopt,   jtsingle, jtopt,        jtopt};

// The kind of job and the head of the abstract; false without a job-type line.
bool ReadJobType(TJobReading& r) {
    r.typeline = r.list.FindCopiesFromTo(cTypeMarkers, cTypeColumns, static_cast<std::int32_t>(cTypeMarkers.size()),
                                         r.begline, r.lastline, r.typemarker);
    if (r.typeline < 0) return false;
    r.job.ftype = cTypes[static_cast<std::size_t>(r.typemarker)];
    r.job.fdescription.Add(r.list.AnsiLine(r.typeline));
    r.job.fdescription.Add("");
    r.job.AddSourceLine(r.list, r.typeline);
    std::int32_t found = -1;
    const std::int32_t group =
        FindFirstCopyInPieces(r.list, {"Point Group (", "POINT GROUP"}, {1, 1}, r.begline, r.lastline, found);
    if (group >= 0) {
        r.job.fdescription.Add(r.list.AnsiLine(group));
        r.job.AddSourceLine(r.list, group);
    }
    return true;
}

// The atoms of the first coordinate block and the coordinate layout; false when the
// block is missing or does not end.
bool ReadAtoms(TJobReading& r, std::int32_t& firstatom) {
    const std::int32_t head = r.list.FindCopyFromTo("CARTESIAN COORDINATES (ANGSTROEM)", 1, r.begline, r.lastline);
    if (head < 0) return false;
    std::int32_t layout = -1;
    firstatom = r.list.FindCopiesFromTo({".", "."}, {10, 11}, 2, head + 1, std::min(head + 20, r.lastline), layout);
    if (firstatom < 0) return false;
    r.coordtype = layout;
    const std::int32_t blank = r.list.FindFreeString(firstatom, r.lastline);
    if (blank < 0) return false;
    TIntArray& atoms = r.job.fatoms;
    atoms.SetCount(0);
    atoms.SetCapacity(blank - firstatom);
    for (std::int32_t i = firstatom; i < blank; ++i) {
        const std::string_view symbol = TrimmedView(Field(r.list.AnsiLine(i), 1, 4));
        atoms.Add(symbol == "-" || symbol == "Q" ? 0 : readercols::CheckedAtomType(r.job, GetAtomCharge(symbol)));
    }
    r.lastused = blank;
    // Atoms of mass 0.0 in the table of masses are dummies.
    const std::int32_t masses = r.list.FindCopyFromTo("NO LB      ZA    FRAG    MASS", 3, blank + 1, blank + 10);
    const std::int32_t rows = masses < 0 ? -1 : FindPointAtColumn(r.list, 29, masses + 1, masses + 3);
    if (rows >= 0)
        for (std::int32_t i = 0; i < atoms.Count(); ++i)
            if (TrimmedView(Field(r.list.AnsiLine(rows + i), 27, 5)) == "0.0") atoms[i] = 0;
    return true;
}

// The SCF settings into the abstract: the Hamiltonian block and the general settings.
void ReadScfSettings(TJobReading& r, std::int32_t firstatom) {
    const std::int32_t scf = r.list.FindCopyFromTo("SCF SETTINGS", 1, firstatom, r.lastline);
    if (scf < 0) return;
    r.job.fdescription.Add(r.list.AnsiLine(scf));
    r.job.AddSourceLine(r.list, scf);
    std::int32_t beg = scf;
    std::int32_t last = std::min(scf + 20, r.lastline);
    if (!r.job.SearchConspectFromToE(r.list, {"Hamiltonian"}, {"Nuclear Repulsion"}, {1}, {2}, {1}, {1}, {40}, {0}, 1,
                                     1, true, beg, last))
        return;
    beg = scf;
    last = r.lastline;
    r.job.SearchConspectFromToE(r.list, {"General Settings"}, {"Nuclear Repulsion"}, {1}, {2}, {7}, {5}, {20}, {0}, 1, 1,
                                true, beg, last);
}

// The definitions of the redundant internal coordinates ("B", "A", "D" with ORCA's
// 0-based atom numbers).
void ReadOptParams(TJobReading& r) {
    const std::int32_t head = r.list.FindCopyFromTo("Redundant Internal Coordinates", 21, r.begline, r.lastline);
    if (head < 0) return;
    const std::int32_t first = FindPointAtColumn(r.list, 43, head, std::min(head + 10, r.lastline));
    if (first < 0) return;
    const std::int32_t end = r.list.FindCharAbsenseSafe('.', 43, first, r.lastline);
    r.job.FOptParams.clear();
    for (std::int32_t i = first; i < end; ++i) {
        const std::string_view line = r.list.AnsiLine(i);
        TVariInfo vari = NilVari();
        std::int32_t atomscount = 0;
        switch (CharAt(line, 10)) {
            case 'B': vari.typ = vtRange; atomscount = 2; break;
            case 'A': vari.typ = vtAngle; atomscount = 3; break;
            case 'D': vari.typ = vtAngle2; atomscount = 4; break;
            default: break;
        }
        std::array<std::int32_t, 4> nums{0, 0, 0, 0};
        bool read = atomscount > 0;
        for (std::int32_t k = 0; read && k < atomscount; ++k)
            if (!TryAnyInt(Field(line, 12 + 6 * k, 5), nums[static_cast<std::size_t>(k)]) && k == 0) read = false;
        if (!read) {
            r.job.FOptParams.push_back(NilVari());
            continue;
        }
        vari.num1 = nums[0];
        vari.num2 = nums[1];
        if (atomscount > 2) vari.num3 = nums[2];
        if (atomscount > 3) vari.num4 = nums[3];
        r.job.FOptParams.push_back(vari);
        r.job.AddSourceLine(r.list, i);
    }
    r.job.FHasOptParams = true;
}

// The frequency line and where the geometries' windows end.
void FindFrequencies(TJobReading& r) {
    r.geomend = r.lastline;
    if (r.job.ftype == jtscan) return;
    // The last one (searched in pieces: a big optimisation has none).
    const TIntArray vibs = r.list.FindAllCopiesFromTo("VIBRATIONAL FREQUENCIES", 1, r.begline, r.lastline);
    const std::int32_t vib = vibs.Count() > 0 ? vibs[vibs.Count() - 1] : -1;
    if (vib < 0 || r.list.FindCopyFromTo("NORMAL MODES", 1, vib, r.lastline) < 0) return;
    r.freqline = vib;
    if (r.job.ftype == jtsingle) r.job.ftype = jtfreq;
    if (r.job.ftype == jtopt) r.job.ftype = jtoptfreq;
    // Frequencies followed by optimisation cycles belong to the initial geometry.
    if (r.list.FindCopyFromTo("GEOMETRY OPTIMIZATION CYCLE", 27, vib, r.lastline) >= 0)
        r.earlyfreq = true;
    else
        r.geomend = vib - 1;
}

// The lines of the run time into the abstract.
void ReadRunTime(TJobReading& r) {
    r.job.fdescription.Add("");
    r.job.SearchConspect(r.list, {"TOTAL RUN TIME:"}, {1}, {0}, 1, r.lastused, r.lastline);
}

// Charge and multiplicity of the general settings in the abstract; a value that is no
// number raises.
void ReadChargeMultiplicity(TJobReading& r) {
    const TParserList& d = r.job.fdescription;
    const std::int32_t charge = d.FindCopyFromTo("Total Charge", 2, 0, d.Count() - 1);
    const std::int32_t mult = d.FindCopyFromTo("Multiplicity", 2, 0, d.Count() - 1);
    r.job.fHasChargeMult = false;
    if (charge < 0 || mult < 0) return;
    r.job.fCharge = readercols::StrictRounded(d.AnsiLine(charge), 45, 5);
    r.job.fMultiplicity = readercols::StrictRounded(d.AnsiLine(mult), 45, 5);
    r.job.fHasChargeMult = true;
}

// Reads the job up to its finishing; false when it stops early (no job-type line, no
// coordinate block): the job keeps what it has, unnamed and unfinished.
bool ReadJob(TJobReading& r) {
    if (!ReadJobType(r)) return false;
    std::int32_t firstatom = -1;
    if (!ReadAtoms(r, firstatom)) return false;
    ReadScfSettings(r, firstatom);
    if (const auto& reader = OrcaHandOffs().ReadBasis) reader(r.job.FBasisData, r.list, r.begline, r.lastline);
    ReadOptParams(r);
    FindFrequencies(r);
    ReadGeometries(r);
    if (r.freqline >= 0) {
        ReadModes(r);
        ReadThermochemistry(r);
        r.job.StandCheckZeroFreqsCount();
        r.job.UpdateFreqsNames();
    }
    ReadRunTime(r);
    ReadChargeMultiplicity(r);
    return true;
}

// Binds the orbital sets of every geometry to the job's atoms and basis (centred on the
// geometry's own coordinates; a step's parent is the job's main geometry) and turns
// ORCA's signs of the f, g and h components into the program's.
void BindOrbitals(TJobData& job) {
    const auto bind = [&job](TStepGeometry& geometry, TStepGeometry& parent) {
        if (geometry.Orbitals().Count() == 0) return;
        TOrbitalsMatrixList& orbitals = geometry.EditOrbitals();
        orbitals.SetSourceData(&parent, geometry, job.fatoms, &job.FBasisData, &geometry);
        orbitals.AssignBasisData();
        if (const auto& alter = OrcaHandOffs().AlterCoefsForFGHFuncs) alter(orbitals);
    };
    bind(job.StartGeometry(), job.StartGeometry());
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) bind(job.Geometry(i), job.GetMainGeometry());
    bind(job.MainGeometry(), job.MainGeometry());
}

// The finishing steps without the read-problem suffix.
void FinishJob(TJobReading& r) {
    FinishPlainJob(r.job);
    BindOrbitals(r.job);
    if (r.typemarker == cConicalIntersectionMarker) r.job.fname = "Conical intersection optimization";
}

}  // namespace

}  // namespace orcajob

void ReadFromOrcaList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    using namespace orcajob;
    TJobReading r{job, list, begline, lastline};
    bool finished = false;
    ReadJobGuarded(
        job,
        [&] {
            if (!ReadJob(r)) return;
            FinishJob(r);
            AddReadErrorStringToName(job);
            finished = true;
        },
        [&] {
            FinishJob(r);
            finished = true;
        });
    if (!finished) return;
    // Now and then a hint on ORCA's orbitals and Hessian files (drawn where the
    // hints are shown, so that jobs read on worker threads draw in the order of the jobs).
    RunOnUiThread([] {
        const double draw = Random();
        if (draw < cOrcaOrbitalsHintChance && !DoNotShowSpecHints()) Ui().ShowHint(std::string(cOrcaOrbitalsHint));
    });
}

}  // namespace qm
