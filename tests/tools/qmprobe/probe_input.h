#pragma once
// Input helpers shared by the qmprobe subcommands: words and numbers of a line, element
// labels, plain XYZ files, and quiet UiServices for commands whose output is JSON only.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"
#include "molecule/readbyparts.h"
#include "results/resultdata_store.h"

namespace qmprobe {

// Refuses (Failure) a path that is no readable regular file: a folder, a FIFO, a device
// (/dev/zero), a missing file. Every command that reads a file asks this first, so it
// never waits on a FIFO or reads a device without end.
void RequireInputFile(const std::filesystem::path& filename);
// The file opened for reading after RequireInputFile.
std::ifstream OpenInputFile(const std::filesystem::path& filename);

// Runs of characters above the blank (code 32).
std::vector<std::string> Words(const std::string& line);
// The whole word as a finite number ("." decimal point, C locale).
bool ParseDouble(const std::string& text, double& value);
bool ParseInt(const std::string& text, std::int32_t& value);
// An element symbol or an atomic number 1..105 (0 and "X" too when dummies are allowed);
// -1 for anything else.
int ElementOf(const std::string& word, bool allowdummy = false);

// A plain XYZ file: the atom count, a comment line, then one "El x y z" line per atom
// (further columns ignored). Anything else is refused with its line number (Failure).
struct XyzFile {
    std::string comment;
    std::vector<int> types;
    std::vector<qm::TVect> positions;

    // The atoms as a molecule of any class with AddAtom(type, pos).
    template <class Mol>
    Mol ToMolecule() const {
        Mol mol;
        for (std::size_t i = 0; i < types.size(); ++i) mol.AddAtom(static_cast<qm::TAtomType>(types[i]), positions[i]);
        return mol;
    }
};
XyzFile ReadXyz(const std::filesystem::path& filename, bool allowdummy = false, std::int64_t minatoms = 0,
                std::int64_t maxatoms = 10000000);

// What loading needs, as the program's start-up does it: the isotope masses and the bond
// table, every reader installed, no special hints.
void PrepareLoading();
// Loads a file as the program opens it (kind detected, PrepareLoading) into `store`; a
// file that cannot be read is a Failure. Multi-structure XYZ and EMPIRE files take the
// window's big-file road, GROMACS trajectories the window's road with the .gro
// `companion` (empty: the proposed one); they and the big GAMESS trajectories keep the
// frames `filter` keeps.
void LoadAsProgram(const std::filesystem::path& filename, qm::TResultData& store,
                   const qm::TReadByParts& filter = qm::TReadByParts::All(),
                   const std::filesystem::path& companion = {});
// Adds the jobs of a file to `store` as the program adds a further file (kind detected,
// every reader installed); a file that cannot be read, or from which nothing is read, is
// a Failure.
void AddAsProgram(const std::filesystem::path& filename, qm::TResultData& store);

// Step `stepnum` (1-based) of job `jobnum` (1-based) of the store, or with stepnum 0 the
// job's main geometry (the step that stands for the job); a Failure for numbers outside.
const qm::TStepGeometry& ChosenStep(qm::TResultData& store, std::int32_t jobnum, std::int32_t stepnum);

// Loads a file as `qmprobe orbitals` does (every reader, no hints) into `store` and
// returns its job `jobnum` (1-based); a file that cannot be read or a job it does not
// have is a Failure.
const qm::TJobData& LoadedJob(qm::TResultData& store, const std::string& filename, std::int32_t jobnum);

// The geometry whose orbital list `qmprobe orbitals` shows: 0 for the main geometry (when
// it has orbital sets), else the 1-based last step that has sets; -1 when none has.
std::int32_t ShownOrbitalsStep(const qm::TJobData& job);

// Keeps the program's notices (a fallback data table, say) off the command's output.
class QuietUi : public qm::UiServices {
public:
    void ShowMessage(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    void ShowError(const std::string&) override {}
};

// Collects the program's messages (and the text it puts on the clipboard) for the output.
class CollectingUi : public QuietUi {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowWarning(const std::string& text) override { messages.push_back(text); }
    void ShowError(const std::string& text) override { messages.push_back(text); }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::vector<std::string> messages;
    std::string clipboard;
};

}  // namespace qmprobe
