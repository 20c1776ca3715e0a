// The file kinds as a chemist names them, the program that writes each, and the file
// names that select each kind.
#include <array>
#include <string_view>

#include "results/filetypes_u.h"

namespace qm {

namespace {

struct TKindDescription {
    std::string_view singular;
    std::string_view plural;
    std::string_view program;
    std::string_view patterns;
};

// One row per kind, in the order of TJobFileType. The patterns follow the rules of
// WatchFileType: the extensions that decide a kind by the name alone, and the usual
// extensions of the kinds recognised by their content.
constexpr std::array<TKindDescription, JobFileTypesCount> kKindDescriptions{{
    {"Gaussian output", "Gaussian outputs", "Gaussian", "*.log *.out"},                      // jftGauss
    {"GAMESS output", "GAMESS outputs", "GAMESS and Firefly", "*.log *.out"},                // jftGamess
    {"GAMESS-UK output", "GAMESS-UK outputs", "GAMESS-UK", "*.log *.out"},                   // jftGamessUK
    {"Gaussian or GAMESS output", "Gaussian or GAMESS outputs", "", ""},                     // jftGaussOrGamess
    {"Moldraw molecule file", "Moldraw molecule files", "Moldraw", "*.mol"},                 // jftMoldraw
    {"Priroda output", "Priroda outputs", "Priroda", "*.out"},                               // jftpriroda
    {"KCED output", "KCED outputs", "KCED", "*.out"},                                        // jftkced
    {"Gaussian cube file", "Gaussian cube files", "Gaussian", "*.cub *.cube"},               // jftCube
    {"ADF TAPE41 grid file", "ADF TAPE41 grid files", "ADF", "*.t41 *.t21"},                 // jftt41cube
    {"PDB file", "PDB files", "PDB", "*.pdb *.ent"},                                         // jftPDB
    {"Gaussian formatted checkpoint", "Gaussian formatted checkpoints", "Gaussian", "*.fch *.fchk"},  // jftFCH
    {"Gaussian checkpoint", "Gaussian checkpoints", "Gaussian", "*.chk"},                    // jftchk
    {"GAMESS punch file", "GAMESS punch files", "GAMESS and Firefly", "*.dat *.pun"},        // jftGamPunch
    {"ADF output", "ADF outputs", "ADF", "*.out *.log"},                                     // jftADF
    {"NWChem output", "NWChem outputs", "NWChem", "*.out *.log *.nwo"},                      // jftNWChem
    {"multi-structure XYZ file", "multi-structure XYZ files", "XYZ", "*.xyz *.trj"},         // jftMultyStructXYZ
    {"MSI molecule file", "MSI molecule files", "MSI", "*.msi"},                             // jftmsi
    {"XYZ file", "XYZ files", "XYZ", "*.xyz"},                                               // jftxyz
    {"HyperChem file", "HyperChem files", "HyperChem", "*.hin"},                             // jfthin
    {"NBO file", "NBO files", "NBO", "*.31"},                                                // jftNBO31
    {"CIF file", "CIF files", "CIF", "*.cif"},                                               // jftCIF
    {"Gaussian input", "Gaussian inputs", "Gaussian", "*.gjf"},                              // jftGaussGJF
    {"input file", "input files", "Input files", "*.inp *.com *.nw *.in"},                   // jftStandInp
    {"Jaguar output", "Jaguar outputs", "Jaguar", "*.out"},                                  // jftJaguar
    {"Dalton output", "Dalton outputs", "Dalton", "*.out"},                                  // jftDalton
    {"Molpro output", "Molpro outputs", "Molpro", "*.out"},                                  // jftMolpro
    {"ORCA output", "ORCA outputs", "ORCA", "*.out *.log"},                                  // jftOrca
    {"ORCA Hessian file", "ORCA Hessian files", "ORCA", "*.hess"},                           // jftOrcaHess
    {"Turbomole output", "Turbomole outputs", "Turbomole", "*.out *.log"},                   // jftTurbomole
    {"Q-Chem output", "Q-Chem outputs", "Q-Chem", "*.out"},                                  // jftQChem
    {"Molden file", "Molden files", "Molden", "*.molden"},                                   // jftMolden
    {"Spartan output", "Spartan outputs", "Spartan", ""},                                    // jftSpartanOut
    {"CRYSTAL output", "CRYSTAL outputs", "CRYSTAL", "*.out"},                               // jftCrystal
    {"CFOUR output", "CFOUR outputs", "CFOUR", "*.out"},                                     // jftCfour
    {"VASP POSCAR or CONTCAR file", "VASP POSCAR and CONTCAR files", "VASP", "POSCAR* CONTCAR*"},  // jftVaspCar
    {"VASP OUTCAR file", "VASP OUTCAR files", "VASP", "OUTCAR*"},                            // jftVaspOut
    {"MOBCAL file", "MOBCAL files", "MOBCAL", "*.mfj"},                                      // jftMFJ
    {"SHELX file", "SHELX files", "SHELX", "*.res"},                                         // jftShellxOut
    {"Turbomole multi-structure XYZ file", "Turbomole multi-structure XYZ files", "Turbomole", "*.xyz"},  // jftMultXYZTurbomole
    {"EMPIRE multi-structure XYZ file", "EMPIRE multi-structure XYZ files", "XYZ", "*.xyz"},  // jftMultXYZEmpire
    {"SD file", "SD files", "MDL", "*.sdf"},                                                 // jftSDF
    {"Tinker file", "Tinker files", "Tinker", "*.tnk *.txyz"},                               // jftTinker
    {"crystal cell file", "crystal cell files", "Crystal cells", "*.opt"},                   // jftCrystalCell
    {"Molcas output", "Molcas outputs", "Molcas and OpenMolcas", "*.out *.log"},             // jftMolcas
    {"MDL molfile", "MDL molfiles", "MDL", "*.mol"},                                         // jftMDL
    {"MDL V3000 molfile", "MDL V3000 molfiles", "MDL", "*.mol"},                             // jftMDL3000
    {"Psi output", "Psi outputs", "Psi", "*.out *.dat"},                                     // jftPSI
    {"OFF mesh", "OFF meshes", "Meshes", "*.off"},                                           // jftOFF
    {"VASP .vasp file", "VASP .vasp files", "VASP", "*.vasp"},                               // jftVaspMovie
    {"VASP XML output", "VASP XML outputs", "VASP", "*.xml"},                                // jftVaspXML
    {"Turbomole gradient file", "Turbomole gradient files", "Turbomole", "gradient"},        // jftTurbomoleGradient
    {"Quantum ESPRESSO output", "Quantum ESPRESSO outputs", "Quantum ESPRESSO", "*.out"},    // jftQuantumEspresso
    {"MDL V2000 molfile", "MDL V2000 molfiles", "MDL", "*.mol"},                             // jftMDLMol
    {"Sybyl mol2 file", "Sybyl mol2 files", "Sybyl", "*.mol2"},                              // jftMDLMol2
    {"Gaussian frequency text", "Gaussian frequency texts", "Gaussian", "*.txt"},            // jftGaussFreqChk
    {"VASP XDATCAR file", "VASP XDATCAR files", "VASP", "XDATCAR*"},                         // jftVaspXDatCar
    {"NEB path file", "NEB path files", "NEB", "*.crd"},                                     // jftNEBCrd
    {"xtb output", "xtb outputs", "xtb", "*.out *.log"},                                     // jftxtbout
    {"Gaussian output of an xtb run", "Gaussian outputs of xtb runs", "xtb", "*.out *.log"},  // jftxtbGauss
    {"GROMACS .gro file", "GROMACS .gro files", "GROMACS", "*.gro"},                         // jftGromacsgro
    {"GROMACS .xtc trajectory", "GROMACS .xtc trajectories", "GROMACS", "*.xtc"},            // jftGromacsxtc
    {"GROMACS .trr trajectory", "GROMACS .trr trajectories", "GROMACS", "*.trr"},            // jftGromacstrr
    {"GAMESS BOMD or IRC trajectory", "GAMESS BOMD and IRC trajectories", "GAMESS and Firefly", "*.irc IRCDATA"},  // jftGamessBomdIRC
    {"GAMESS .trj trajectory", "GAMESS .trj trajectories", "GAMESS and Firefly", "*.trj"},  // jftGamessTRJ
    {"STL mesh", "STL meshes", "Meshes", "*.stl"},                                           // jftSTLSurf
    {"Quillomar data file", "Quillomar data files", "Quillomar", "*.qhd"},                   // jftQuillomarData
    {"Quillomar job list", "Quillomar job lists", "Quillomar", "*.qjl"},                     // jftQuillomarJobsList
    {"file of an unknown kind", "files of unknown kinds", "", ""},                           // jftUnknown
}};

const TKindDescription& Description(TJobFileType kind) noexcept {
    const auto index = static_cast<std::size_t>(kind);
    return kKindDescriptions[index < kKindDescriptions.size() ? index : kKindDescriptions.size() - 1];
}

}  // namespace

std::string_view JobFileTypeReadableName(TJobFileType kind) noexcept { return Description(kind).singular; }

std::string_view JobFileTypeReadablePlural(TJobFileType kind) noexcept { return Description(kind).plural; }

std::string_view JobFileTypeProgram(TJobFileType kind) noexcept { return Description(kind).program; }

std::string_view JobFileTypePatterns(TJobFileType kind) noexcept { return Description(kind).patterns; }

}  // namespace qm
