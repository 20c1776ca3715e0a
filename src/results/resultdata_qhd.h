#pragma once
// The program's own computational-data file (.qhd): a plain text keeping every job of a
// store with its name, abstract, charge and multiplicity, its start, step and final
// geometries (atoms, coordinates, energy, dipole, abstract) and its vibrational modes.
// Nothing else a job holds goes through the file.
//
// One item a line; every tag stands at column 1:
//
//   Computational data saved by Quillomar build 818
//   [Job 1]                      k = 1, 2, ... in store order (not read back)
//   job name
//   [Text] / [Job abstract] / n / n lines / [/Text]
//   [Charge: c]                  0 and 0 for a job without charge and multiplicity
//   [Multiplicity: m]
//   geometry blocks: [Initial geometry] (when it exists), [Geometry N k] per step,
//                    [Final geometry] (when it exists)
//   [Frequencies] / mode count / mode blocks / [/Frequencies]   (jobs with modes)
//   [/Job]
//
//   geometry block:  [Geometry] / title / name / n / n lines "element x y z" /
//                    [Energy: e] / [Dipole: x     y     z] / [Text] block
//                    "[Geometry abstract]" / [/geometry]
//   mode block:      [Mode] / name / [Frequency f] / [IR intensity i] /
//                    [Raman activity r] / [Cartesian displacememts] / n /
//                    n lines "x     y     z" / [Text] block "[Freq abstract]" / [/Mode]
//
// Numbers are the general text of at most 15 significant digits ("." and "E").
//
// Free text (job, geometry and mode names, abstract lines) never begins with "[" in the
// file: a line that begins with any number of backslashes followed by "[" is written
// with one more backslash in front, and the reader takes that backslash off again. So a
// name or abstract line that reads like a tag ("[/Job]") cannot split a job, and files
// without such lines read as before.
//
// The reader bounds the energy, dipole and abstract of a geometry by its own block (its
// "[/geometry]" line or the next "[Geometry]" line), reads the dipole's components as
// numbers with their exponents, and reads a multiplicity of 0 (written for a job that
// had none) as no charge and multiplicity.
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::string_view cQhdHeader = "Computational data saved by Quillomar build";
inline constexpr std::string_view cQhdJob = "[Job ";
inline constexpr std::string_view cQhdJobEnd = "[/Job]";
inline constexpr std::string_view cQhdJobAbstract = "[Job abstract]";
inline constexpr std::string_view cQhdCharge = "[Charge: ";
inline constexpr std::string_view cQhdMultiplicity = "[Multiplicity: ";
inline constexpr std::string_view cQhdGeometry = "[Geometry]";
inline constexpr std::string_view cQhdGeometryEnd = "[/geometry]";
inline constexpr std::string_view cQhdInitialGeometry = "[Initial geometry]";
inline constexpr std::string_view cQhdStepGeometry = "[Geometry ";
inline constexpr std::string_view cQhdFinalGeometry = "[Final geometry]";
inline constexpr std::string_view cQhdSinglePointGeometry = "[Single point geometry]";
inline constexpr std::string_view cQhdEnergy = "[Energy: ";
inline constexpr std::string_view cQhdDipole = "[Dipole: ";
inline constexpr std::string_view cQhdGeometryAbstract = "[Geometry abstract]";
inline constexpr std::string_view cQhdFrequencies = "[Frequencies]";
inline constexpr std::string_view cQhdFrequenciesEnd = "[/Frequencies]";
inline constexpr std::string_view cQhdMode = "[Mode]";
inline constexpr std::string_view cQhdModeEnd = "[/Mode]";
inline constexpr std::string_view cQhdFrequency = "[Frequency ";
inline constexpr std::string_view cQhdIRIntensity = "[IR intensity ";
inline constexpr std::string_view cQhdRamanActivity = "[Raman activity ";
inline constexpr std::string_view cQhdDisplacements = "[Cartesian displacememts]";
inline constexpr std::string_view cQhdFreqAbstract = "[Freq abstract]";
inline constexpr std::string_view cQhdText = "[Text]";
inline constexpr std::string_view cQhdTextEnd = "[/Text]";
// The blanks between the components of a dipole or displacement line.
inline constexpr std::string_view cQhdComponentsGap = "     ";

// A free-text line as the file holds it (see above).
std::string QhdEscapeLine(std::string_view line);
// The free-text line a file line stands for.
std::string QhdUnescapeLine(std::string_view line);

}  // namespace qm
