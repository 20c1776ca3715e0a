#pragma once
// The kinds of files the program opens and how a file's kind is recognised.
//
// WatchFileType decides from the file's name first (its lower-cased extension and file
// name, taken from the file-name component only, never from a folder), and where the
// name does not decide, from the content tests of filetests_u.h applied to the head of
// the file: the text of its first 4096 bytes. Only the two multi-structure XYZ tests
// read further, line by line through a bounded buffer, so a file of any size is
// classified without being loaded.
//
// A file whose content must be read but that cannot be opened (missing, unreadable, or
// not a regular file) raises EFOpenError; kinds decided by the name alone never touch
// the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "results/parserlist_u.h"

namespace qm {

// The file kinds. The order is part of the program: the dispatch of the loader selects
// the reader by this index.
enum TJobFileType : std::uint8_t {
    jftGauss,              // Gaussian output
    jftGamess,             // GAMESS or Firefly output
    jftGamessUK,           // GAMESS-UK output
    jftGaussOrGamess,      // Gaussian or GAMESS text: never chosen here; the loader decides
    jftMoldraw,            // Moldraw molecule file
    jftpriroda,            // Priroda output
    jftkced,               // output of the KCED gas-electron-diffraction program
    jftCube,               // Gaussian cube file
    jftt41cube,            // ADF TAPE41 or TAPE21 grid file
    jftPDB,                // PDB file
    jftFCH,                // Gaussian formatted checkpoint
    jftchk,                // Gaussian checkpoint (unformatted)
    jftGamPunch,           // GAMESS punch file
    jftADF,                // ADF or AMS output
    jftNWChem,             // NWChem output
    jftMultyStructXYZ,     // multi-structure XYZ text
    jftmsi,                // MSI molecule file
    jftxyz,                // single XYZ file
    jfthin,                // HyperChem file
    jftNBO31,              // NBO ".31" file
    jftCIF,                // CIF file
    jftGaussGJF,           // Gaussian input
    jftStandInp,           // standard input file of a quantum-chemistry program
    jftJaguar,             // Jaguar output
    jftDalton,             // Dalton output
    jftMolpro,             // Molpro output
    jftOrca,               // ORCA output
    jftOrcaHess,           // ORCA Hessian file
    jftTurbomole,          // Turbomole output
    jftQChem,              // Q-Chem output
    jftMolden,             // Molden file
    jftSpartanOut,         // Spartan output: never chosen here
    jftCrystal,            // CRYSTAL output
    jftCfour,              // CFOUR output
    jftVaspCar,            // VASP POSCAR or CONTCAR
    jftVaspOut,            // VASP OUTCAR
    jftMFJ,                // MOBCAL ".mfj" file
    jftShellxOut,          // SHELX ".res" file
    jftMultXYZTurbomole,   // multi-structure XYZ with Turbomole energy lines
    jftMultXYZEmpire,      // multi-structure XYZ of the Empire kind
    jftSDF,                // SDF file
    jftTinker,             // Tinker file
    jftCrystalCell,        // crystal cell file
    jftMolcas,             // Molcas or OpenMolcas output
    jftMDL,                // ".mol" file that no test recognised
    jftMDL3000,            // MDL V3000 molfile
    jftPSI,                // Psi output
    jftOFF,                // OFF mesh
    jftVaspMovie,          // VASP ".vasp" file
    jftVaspXML,            // VASP XML output
    jftTurbomoleGradient,  // Turbomole gradient file
    jftQuantumEspresso,    // Quantum ESPRESSO output
    jftMDLMol,             // MDL V2000 molfile
    jftMDLMol2,            // Sybyl mol2 file
    jftGaussFreqChk,       // Gaussian frequency text
    jftVaspXDatCar,        // VASP XDATCAR
    jftNEBCrd,             // NEB path file
    jftxtbout,             // xtb output
    jftxtbGauss,           // xtb run through Gaussian's external interface
    jftGromacsgro,         // GROMACS ".gro"
    jftGromacsxtc,         // GROMACS ".xtc" trajectory
    jftGromacstrr,         // GROMACS ".trr" trajectory
    jftGamessBomdIRC,      // GAMESS BOMD or IRC trajectory
    jftGamessTRJ,          // GAMESS ".trj" trajectory
    jftSTLSurf,            // STL mesh
    jftQuillomarData,      // the program's own data file (".qhd")
    jftQuillomarJobsList,  // the program's job-list file (".qjl")
    jftUnknown,            // not recognised; callers also pass it to ask for detection
};

inline constexpr int JobFileTypesCount = static_cast<int>(jftUnknown) + 1;

// The enumerator's name as written in the code ("jftGauss"); empty for a value outside
// the enumeration.
std::string_view JobFileTypeName(TJobFileType kind) noexcept;
// The kind whose enumerator name is `name` (exact spelling); nothing for another text.
std::optional<TJobFileType> JobFileTypeFromName(std::string_view name) noexcept;

// The kind as a chemist names it, for messages: "GAMESS output", "Gaussian input", "XYZ
// file"; and its plural ("GAMESS outputs"). A value outside the enumeration counts as
// jftUnknown ("file of an unknown kind").
std::string_view JobFileTypeReadableName(TJobFileType kind) noexcept;
std::string_view JobFileTypeReadablePlural(TJobFileType kind) noexcept;
// The program (or family of files) the kind belongs to, for grouping the kinds in the
// open dialogs ("Gaussian", "GAMESS and Firefly", "MDL"); empty for jftGaussOrGamess and
// jftUnknown.
std::string_view JobFileTypeProgram(TJobFileType kind) noexcept;
// The file-name patterns of the kind, separated by blanks ("*.log *.out", "POSCAR*"):
// the extensions that decide the kind by the name, or the usual ones of a kind found by
// its content; empty when the kind has none.
std::string_view JobFileTypePatterns(TJobFileType kind) noexcept;

// The head of a file holds at most this many bytes of it.
inline constexpr std::int64_t FileHeadSize = 4096;

// The kind of a file; jftUnknown when nothing decides. Raises EFOpenError when the
// file's content is needed and the file cannot be opened.
TJobFileType WatchFileType(const std::filesystem::path& filename);

// The head of a file: all its lines when it has at most 4096 bytes (loaded as the line
// list loads a file, a UTF-16 file with a byte-order mark converted), otherwise the
// lines of its first 4096 bytes (StringsFromBuff), the last one possibly cut. A larger
// UTF-16 file (either byte order) gives the low bytes of its first 4096 code units, so
// line 0 begins with the character 255 of the mark. Text after a zero byte is never part of
// the head. Raises EFOpenError when the file cannot be opened or is not a regular file.
TParserList GetFileHead(const std::filesystem::path& filename);

// The lines of `buff` up to its first zero byte (all of it when there is none), cut at
// CR LF, a lone CR and a lone LF; a line end at the very end adds no empty line.
TParserList StringsFromBuff(std::span<const char> buff);

// True when the file has at least 2 bytes and begins with FF FE (the UTF-16 little-endian
// byte-order mark). Raises EFOpenError when the file cannot be opened.
bool FileIsInUnicodeFormat(const std::filesystem::path& filename);

// The Gaussian content test on the head of the file.
bool FileIsGaussian(const std::filesystem::path& filename);

}  // namespace qm
