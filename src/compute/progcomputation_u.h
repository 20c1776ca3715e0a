#pragma once
// The xtb driver: the only place that knows how to talk to the semi-empirical program
// xtb. A run writes the molecule (geom.xyz, or job.inp for scans and constrained
// optimisations) into a fresh run folder, starts xtb there with an argument list (its
// standard output going to res.out), waits with the message pump, and reads xtb's
// result files back:
//
//   energy        the total energy, the last word of the second line
//   gradient      header, cycle line, one coordinate line per atom, then one gradient
//                 line per atom (hartree/bohr)
//   charges       one atomic charge per line
//   xtbopt.log    every optimisation step as multi-structure XYZ text
//   xtbscan.log   every scan point as multi-structure XYZ text
//   molden.input  orbitals (asked for by --molden), g98.out and hessian (frequency runs):
//                 opened by the callers from LastRunFolder()
//
// Run folders: each run makes a new folder "run-XXXXXX" inside the scratch folder of
// the computation preferences and keeps it until the next run starts (or the driver
// ends); only folders the driver made itself are ever removed.
//
// One run at a time: while a run is waited for (messages are pumped), a second run is
// refused with a message. A stop (the busy dialog's Cancel, the program closing) kills
// xtb and removes its run folder, so no late file appears.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "molecule/MolMechAdv_u.h"
#include "molecule/varigeometry.h"

namespace qm {

class TMolData;
class TParserList;

// ---------------------------------------------------------------------------------------
// Scan and constraint parameters.

struct TPESScanParam {
    TVariInfo vari;           // vtRange, vtAngle or vtAngle2 with 0-based atoms
    bool autoval = false;     // hold the molecule's own value instead of `beg`
    double beg = 0;           // start or target value: angstrom, or radians for angles
    std::int32_t stepscount = 1;  // points of the scan (1 for a plain constraint)
    double step = 0;          // increment between points, in the units of `beg`
};

// Text form, one line per parameter: two to four 1-based atom numbers, then either "s"
// with the start value, the number of points and the step (angstrom or degrees), or "f"
// alone (held at its own value). Letters in either case; blank lines are ignored.
class TPESScanParamsList : public TAnyStandardArray<TPESScanParam> {
public:
    // Appends one parameter per line; false (after "Incorrect scan parameters text",
    // captioned with the product name) at the first malformed line, the parameters
    // before it staying. Words that should be numbers and are not raise EConvertError.
    bool UpdateFromStringList(const std::vector<std::string>& lines);
    // Replaces the lines by the default scan proposal of each parameter: atoms joined by
    // two blanks, "  s  ", the start value, then "  20  0.1" (distance), "  20  5.0"
    // (angle) or "  72  5.0" (dihedral).
    void UpdateStringList(std::vector<std::string>& lines) const;
};

// The parameter's 1-based atoms joined by `separator` ("1  2  3").
std::string AtomNumbers(const TVariInfo& vari, std::string_view separator);

// ---------------------------------------------------------------------------------------

// How the last run of the driver ended.
enum class TXtbRunStatus {
    None,     // no run yet
    Done,     // xtb ended by itself and its results were read
    Stopped,  // the user or the program closing stopped it
    Refused,  // not started: another run going on, xtb not runnable, charge and
              // multiplicity impossible
    Failed,   // started, but no usable result (xtb failed, a result file missing)
};

// The label and argument lists of the runs (the level word is left out when empty).
// `optcrit` 0, 1, 2 give "crude", "normal", "extreme"; other values no level.
std::string XtbOptLevel(std::int32_t optcrit);
std::vector<std::string> XtbSPArguments(std::int32_t charge, std::int32_t mult, std::int32_t gfn, bool withgrads,
                                        bool withmolden);
std::vector<std::string> XtbFreqArguments(std::int32_t charge, std::int32_t mult, std::int32_t gfn);
std::vector<std::string> XtbOptArguments(std::int32_t charge, std::int32_t mult, std::int32_t gfn,
                                         std::int32_t optcrit);
std::vector<std::string> XtbScanArguments(std::int32_t charge, std::int32_t mult, std::int32_t gfn,
                                          std::int32_t optcrit);
// The lines of job.inp: the molecule's "$coord" group, then "$fix" with "atoms: " and the
// 1-based atoms (fixed atoms given; raises "Error" when empty, "Error!" without
// `readoptonly`), or "$constrain" with " force constant=", the constraint line and, for
// more than one point, "$scan" with " 1: beg,last,count" (a single parameter; raises
// "Error" otherwise); last "$end". Numbers in the general number form.
std::vector<std::string> XtbScanJobLines(const TMolData& molecule, double fconst, const TPESScanParamsList& params,
                                         const TIntArray* fixedatoms, bool readoptonly);

class TProgComputator {
public:
    TProgComputator() = default;
    // Removes the last run folder (and this copy's scratch folder when it was the place
    // of the runs and nothing else is left in it).
    ~TProgComputator();
    TProgComputator(const TProgComputator&) = delete;
    TProgComputator& operator=(const TProgComputator&) = delete;

    // True when the configured xtb program can be run; otherwise shows why.
    bool CheckCorrectChars();

    // A single point (with gradients, orbitals as asked). False when the run was
    // refused or stopped; true otherwise, whether or not xtb succeeded.
    bool DoSPComputation(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity, bool withgrads,
                         bool withmolden);
    // The same for a copy of the current molecule.
    bool DoSPComputation(std::int32_t charge, std::int32_t multiplicity, bool withgrads, bool withmolden);

    // The energy of the molecule (hartree); true when it was read.
    bool ComputeEnergy(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity, double& energy);
    bool ComputeEnergy(std::int32_t charge, std::int32_t multiplicity, double& energy);
    // One gradient vector per atom (hartree/bohr) and the energy; none when either was
    // not read or the count does not match the atoms.
    std::optional<TVectsArray> ComputeEnergyAndGradients(const TMolData& molecule, std::int32_t charge,
                                                         std::int32_t multiplicity, double& energy);
    // One charge per line of xtb's charges file for the current molecule (or the one
    // given); the energy of the run goes to FLastEnergy when it was read.
    std::optional<TDoubleArray> ComputeMullCharges(std::int32_t charge, std::int32_t multiplicity);
    std::optional<TDoubleArray> ComputeMullCharges(const TMolData& molecule, std::int32_t charge,
                                                   std::int32_t multiplicity);
    // A frequency run (g98.out and hessian in LastRunFolder()); true when xtb ended by
    // itself.
    bool DoFreqComputation(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity);
    // xtb's optimisation: one structure with energy per step of xtbopt.log; none when
    // refused, stopped, or the log could not be read.
    std::optional<TMMGeomsTrajectory> DoOPtComputation(const TMolData& molecule, std::int32_t charge,
                                                       std::int32_t multiplicity, std::int32_t optcrit);
    // A relaxed scan or constrained optimisation (job.inp): the structures of
    // xtbopt.log with `readoptonly`, else of xtbscan.log; with the busy dialog when
    // `showoutproc`. Raises "Error"/"Error!" for parameter lists it cannot write.
    std::optional<TMMGeomsTrajectory> DoScanComputation(const TMolData& molecule, std::int32_t charge,
                                                        std::int32_t multiplicity, std::int32_t optcrit,
                                                        double fconst, const TPESScanParamsList& params,
                                                        const TIntArray* fixedatoms, bool readoptonly,
                                                        bool showoutproc);
    std::optional<TMMGeomsTrajectory> DoScanComputation(const TMolData& molecule, std::int32_t charge,
                                                        std::int32_t multiplicity, std::int32_t optcrit,
                                                        double fconst, const TPESScanParamsList& params,
                                                        bool readoptonly, bool showoutproc) {
        return DoScanComputation(molecule, charge, multiplicity, optcrit, fconst, params, nullptr, readoptonly,
                                 showoutproc);
    }

    // The folder of the last run (empty before the first, and after a stop); the
    // callers open molden.input, g98.out and hessian from it.
    const std::filesystem::path& LastRunFolder() const noexcept { return FRunFolder; }
    TXtbRunStatus LastRunStatus() const noexcept { return FLastStatus; }
    // A run is being waited for.
    bool Running() const noexcept { return FRunning; }

    // The energy read by the last charge computation.
    bool FHasLastEnergy = false;
    double FLastEnergy = 0;

private:
    // The checks before a run and a fresh run folder; false (status Refused or Failed)
    // when the run must not go on.
    bool BeginRun(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity);
    // Runs xtb in the run folder; false after a stop (the folder is then gone).
    bool RunXtb(const std::vector<std::string>& arguments, bool showstop);
    void RemoveRunFolder();
    // Writes a file of the run folder whole; raises qm::Exception when it cannot.
    void WriteRunFile(const char* name, const std::string& text) const;
    // A result file of the run folder loaded into `list`; false, with the message,
    // when it is missing or unreadable (status Failed).
    bool LoadResultFile(TParserList& list, const char* name);
    bool ReadEnergyFile(double& energy);
    std::optional<TMMGeomsTrajectory> ReadTrajectoryLog(const char* name);

    std::filesystem::path FRunFolder;
    std::filesystem::path FRunBase;  // where the last run folder was made
    TXtbRunStatus FLastStatus = TXtbRunStatus::None;
    bool FRunning = false;
};

// The one driver, created on first use.
TProgComputator& ProgComputator();

// Loads an xtb result file into the line list; false, after "xtb computation error:
// can't read the file "NAME" which must be computed by xtb.", when it is missing or
// cannot be read.
bool hfSafeLoadXtbFromFile(TParserList& list, const std::filesystem::path& filename);
// True when the file is missing or cannot be opened for reading.
bool IsFileInUseOrNotExists(const std::filesystem::path& filename);

}  // namespace qm
