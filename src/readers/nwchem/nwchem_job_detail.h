#pragma once
// The state of one reading of an NWChem task, shared by the pieces of the task reader.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm::nwchemjob {

// The first geometry table of a task, which fixes the atom list.
enum TAtomsTable : std::int32_t {
    kOutputCoords = 0,    // "Output coordinates in"
    kQmmmGeometry = 1,    // "initial QMMM geometry"
    kAtomInfo = 2,        // "Atom information"
    kGradients30 = 3,     // "ENERGY GRADIENTS" at column 30
    kGradients32 = 4,     // "ENERGY GRADIENTS" at column 32
    kIonPositions = 5,    // "initial position of ions:" (no table layout known)
    kAtomicCoordsAu = 6,  // "ATOMIC COORDINATES (A.U.)"
};

// 1 bohr in angstrom, as the coordinate tables are converted.
inline constexpr double cBohr = 0.5291772488820865;
// The factor of the "ATOMIC COORDINATES (A.U.)" tables and the cell lengths.
inline constexpr double cBohrShort = 0.529177249;

struct TNWChemReader {
    TJobData& job;
    const TParserList& list;
    std::int32_t begline = 0;
    std::int32_t lastline = 0;

    std::int32_t n = 0;            // atoms of the task (orientation 0)
    std::int32_t m = 0;            // Bq-charge atoms of a QM/MM task (orientation 1)
    std::int32_t tablekind = -1;   // the kind of the first geometry table
    std::int32_t tableline = -1;   // its heading line (C)
    std::int32_t bqline = -1;      // the heading of the Bq-charge table (Q), -1 without
    std::int32_t startend = -1;    // the line where the start geometry of an optimisation ends

    // The atom list from the first geometry table. False when the reading stops (a table
    // without rows); tablekind stays -1 when the task prints no geometry.
    bool ReadAtoms();
    // Reads the first coordinate table of coordbeg..last (coordbeg -1: beg) into `geom`,
    // or into a new step of the job when `geom` is none, then the energies and properties
    // of beg..last. True when a table was taken.
    bool FindReadGeom(TStepGeometry* geom, std::int32_t beg, std::int32_t last, std::int32_t coordbeg);
    // The QM/MM tables of beg..last into `geom`, then its energies and properties.
    bool FindReadQMMMGeom(TStepGeometry& geom, std::int32_t beg, std::int32_t last);
    // The energies and properties of beg..last into `geom`.
    void ReadStepData(TStepGeometry& geom, std::int32_t beg, std::int32_t last);

    // The normal modes with their IR intensities, and the type they give the job.
    void ReadModes();
    // The TDDFT excitations of a single point into the main geometry's spectrum.
    void ReadExcitations();
};

}  // namespace qm::nwchemjob
