#pragma once
// TJobInfo: the summary of one computed job that the jobs archive keeps (where the job
// lies in its file, its names, date, kind of computation, energy, charge and
// multiplicity, atoms and final coordinates, route section and method). The result store
// fills these records from its jobs (TResultData::ExportInfos); the archive stores them.
//
// This record holds the fields the store fills. The archive adds what it derives from
// them (its position, the structure name, the formula and filter texts) and its file
// form.
#include <cstdint>
#include <string>

#include "foundation/arrays.h"
#include "results/filetypes_u.h"
#include "results/parserlist_u.h"

namespace qm {

struct TJobInfo {
    std::int32_t JobNum = 0;     // 0-based index of the job in its source file
    std::string Name;            // file name, with " job N" when the file holds several
    double DateTime = 0;         // the source file's date (days since 1899-12-30)
    std::string SourceFile;      // full path of the source output
    bool Zipped = false;         // the source lies inside a compressed file
    std::int32_t SourceBeg = 0;  // first and last line of the job in the source text
    std::int32_t SourceLast = 0;
    TJobFileType FileType = jftGauss;
    std::uint8_t JobType = 0;    // tjobtype of the job
    bool HasEnergy = false;
    double Energy = 0;           // hartree
    bool HasChargeSpin = false;
    std::int32_t Charge = 0;
    std::int32_t Spin = 0;       // multiplicity
    TIntArray Atoms;             // element numbers (0 or below: dummy)
    TVectsArray Coords;          // final geometry, angstrom
    TParserList Description;     // the full description, an empty line, the abstract
    std::string RouteSection;
    std::string MethodString;    // method/basis
    bool Optimized = false;      // the optimisation completed
};

}  // namespace qm
