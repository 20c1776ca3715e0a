// The text forms of trajectories: multi-structure XYZ text (written and read), numbered
// XYZ files and MFJ job files.
#include <cmath>
#include <limits>

#include "foundation/BasicHelpers_u.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/MFJText.h"
#include "molecule/MolMechAdv_u.h"
#include "molecule/chemdata_isotopes.h"
#include "platform/program_files.h"

namespace qm {

namespace {

// One coordinate line: two blanks and the symbol, then x, y, z with `decimals` digits
// and their points at the given columns.
std::string AtomLine(const TAtomInfo& atom, std::int32_t decimals, std::int32_t colx, std::int32_t coly,
                     std::int32_t colz) {
    // A type that is not valid is written under the name of type 0. The coordinates go in from
    // left to right, each onto the line the previous insertion returned.
    std::string line = "  " + AtomTypeName(IsValidAtomType(atom.AtomType) ? atom.AtomType : 0);
    line = InsertDigitToStr(line, FormatFixed(atom.Pos.x, decimals), colx);
    line = InsertDigitToStr(line, FormatFixed(atom.Pos.y, decimals), coly);
    return InsertDigitToStr(line, FormatFixed(atom.Pos.z, decimals), colz);
}

std::string CountLine(std::int32_t atoms) { return "     " + std::to_string(atoms); }

void WriteLines(const std::filesystem::path& filename, const std::vector<std::string>& lines) {
    SaveLinesToFile(lines, filename);
}

// An item without a molecule is written as a structure of 0 atoms, so it keeps its number and its
// file. Otherwise the reference is into the item and holds only while that item keeps its
// molecule.
const TMolData& MolOf(const TMXYZMol& item) {
    static const TMolData empty;
    return item.MolData ? *item.MolData : empty;
}

// The file of structure q (1-based) of n after the template.
std::filesystem::path NumberedFile(const std::filesystem::path& filenametemplate, std::int32_t q, std::int32_t n) {
    return InsertDigitIntoFile(filenametemplate.string(), q, n);
}

// The MFJ text of one molecule, with one property value per atom or none.
std::vector<std::string> MFJLines(const TMolData& mol, std::span<const double> props) {
    std::vector<std::int32_t> types;
    std::vector<TVect> positions;
    types.reserve(static_cast<std::size_t>(mol.AtomsCount()));
    positions.reserve(static_cast<std::size_t>(mol.AtomsCount()));
    for (const TAtomInfo& a : mol.Atoms()) {
        types.push_back(a.AtomType);
        positions.push_back(a.Pos);
    }
    const TMFJStructure structure{types, positions, props};
    return MFJFileLines(std::span<const TMFJStructure>(&structure, 1));
}

bool Blank(std::string_view line) noexcept { return !StringFilled(line); }

// The first word an integer, the next three numbers.
bool LooksLikeCountLine(const std::vector<std::string_view>& words) {
    // Such a line, for example "12 0.0 0.0 0.0", would also pass as an atom line, having four
    // words with at least three numbers; UpdateFromLines therefore tests for it first.
    return words.size() >= 4 && StringCanBeIntDigit(words[0]) && withtext::StringCanBeDigit(words[1]) &&
           withtext::StringCanBeDigit(words[2]) && withtext::StringCanBeDigit(words[3]);
}

std::int32_t LineNumber(std::int64_t line) noexcept {
    return static_cast<std::int32_t>(std::min<std::int64_t>(line, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::vector<std::string> TMXYZTrajectory::CreateMultXYZFileText() const {
    std::vector<std::string> lines;
    for (std::int32_t q = 1; q <= Count(); ++q) {
        const TMXYZMol& item = Item(q - 1);
        const TMolData& mol = MolOf(item);
        lines.push_back(CountLine(mol.AtomsCount()));
        // The caption takes the place of item.str, which is not written here. For the second
        // structure with energy -76.4 it is "Step 2: E=-76.4"; when the text is read back, that
        // whole line becomes the name and the energy is not parsed from it.
        std::string caption = "Step " + std::to_string(q);
        if (item.HasEnergy) caption += ": E=" + FloatToStr(item.Energy);
        lines.push_back(std::move(caption));
        for (const TAtomInfo& a : mol.Atoms()) lines.push_back(AtomLine(a, 12, 12, 34, 58));
    }
    return lines;
}

void TMXYZTrajectory::CopyToClipboardAsMultXYZ() const {
    if (Count() == 0) return;
    hfCopyToClipboard(CreateMultXYZFileText());
}

void TMXYZTrajectory::SaveToMultXYZFile(const std::filesystem::path& filename, bool checkalreadyexists) const {
    if (Count() == 0) return;
    if (checkalreadyexists)
        hfSaveToFileCheckExistsforceDirs(CreateMultXYZFileText(), filename);
    else
        WriteLines(filename, CreateMultXYZFileText());
}

void TMXYZTrajectory::SaveToManyXYZFiles(const std::filesystem::path& filenametemplate) const {
    const std::int32_t n = Count();
    for (std::int32_t q = 1; q <= n; ++q) {
        const TMXYZMol& item = Item(q - 1);
        const TMolData& mol = MolOf(item);
        std::vector<std::string> lines{CountLine(mol.AtomsCount()), item.str};
        for (const TAtomInfo& a : mol.Atoms()) lines.push_back(AtomLine(a, 7, 12, 27, 42));
        WriteLines(NumberedFile(filenametemplate, q, n), lines);
    }
}

void TMXYZTrajectory::SaveToManyMFJFiles(const std::filesystem::path& filenametemplate, bool useorignames,
                                         std::span<const std::vector<double>> props) const {
    const std::int32_t n = Count();
    for (std::int32_t q = 1; q <= n; ++q) {
        const TMXYZMol& item = Item(q - 1);
        std::filesystem::path file;
        if (useorignames) {
            // Only the file name of the structure's name: it never leads out of the folder.
            const std::string name = std::filesystem::path(item.str).filename().string();
            file = filenametemplate.parent_path() / AddOrReplaceExtFine(name, "mfj");
        } else {
            file = NumberedFile(filenametemplate, q, n);
        }
        // props may be shorter than the list: with 2 entries and 5 structures, files 3 to 5 get an
        // empty span and so no property values.
        const std::span<const double> values =
            static_cast<std::size_t>(q - 1) < props.size() ? std::span<const double>(props[q - 1]) : std::span<const double>();
        WriteLines(file, MFJLines(MolOf(item), values));
    }
}

bool TMXYZTrajectory::UpdateFromMultXYZText(const std::vector<std::string>& text) {
    UpdateFromLines(
        [&text](std::int64_t index, std::string& line) {
            if (index < 0 || index >= static_cast<std::int64_t>(text.size())) {
                line.clear();
                return false;
            }
            line = text[static_cast<std::size_t>(index)];
            return true;
        },
        TMXYZReadOptions{});
    return true;
}

// Reads line by line with one state, inside: the first atom line opens a structure, the atom lines
// after it fill atoms and coords, and the first other line closes it and appends the result. A
// conversion that raises loses just the open structure, since nothing of it is in the list yet.
void TMXYZTrajectory::UpdateFromLines(const TGetLineFunc& getline, const TMXYZReadOptions& options) {
    TOutProcNoPercentForm* window = nullptr;
    if (options.showprogress) {
        window = &OutProcNoPercentForm();
        window->Prepare("Reading the trajectory from .xyz file");
    }
    // The window closes however the reading ends (a coordinate that does not convert
    // raises).
    const std::unique_ptr<TOutProcNoPercentForm, void (*)(TOutProcNoPercentForm*)> closer(
        window, [](TOutProcNoPercentForm* w) { w->Finish(); });
    bool inside = false;
    bool ended = false;
    std::int64_t firstatomline = 0;
    // Starts at -1 because the number is raised when a structure closes, which gives the first one
    // 0.
    std::int64_t structure = -1;
    std::string caption;
    TIntArray atoms;
    TVectsArray coords;
    std::string line, next;
    std::vector<std::string_view> words;  // views into `line`

    for (std::int64_t i = 0;; ++i) {
        // A stop from the window ends the loop at once: finished structures stay in the list, one
        // still open is dropped.
        if (window != nullptr && i % 100 == 0 && window->OutProc()) break;
        if (!getline(i, line)) {
            if (ended) break;
            ended = true;  // one blank line more closes a structure that runs to the end
            line.clear();
        }
        words.clear();
        SplitWords(line, words);
        // The next line is read into its own string because words still points into line. The test
        // is limited to the first three lines and needs a blank line after, so it cannot skip atom
        // lines further down.
        if (i <= 2 && LooksLikeCountLine(words) && getline(i + 1, next) && Blank(next)) continue;

        // Four words, three or four of them numbers.
        bool atomline = false;
        if (words.size() == 4) {
            int numbers = 0;
            // So "C 0.0 0.0 1.2" is an atom line with three numbers and "6 0.0 0.0 1.2" one with
            // four; a caption of four words with two numbers is not.
            for (const std::string_view w : words) numbers += withtext::StringCanBeDigit(w) ? 1 : 0;
            atomline = numbers >= 3;
        }
        if (!inside) {
            if (!atomline) {
                // The caption is not cleared between structures: for the lines "3", "water",
                // atoms, "3", blank, atoms, the second "3" only closes the first structure, and
                // the second structure is named "water" again.
                if (!Blank(line)) caption = line;
                continue;
            }
            inside = true;
            firstatomline = i;
            atoms.Clear();
            coords.Clear();
            if (window != nullptr && options.hideprogressformonend) window->Finish();
        } else if (!atomline) {
            inside = false;
            ++structure;
            // Structures are numbered before the filter, so skipped ones count too, but no
            // molecule is built for them.
            if (options.Keeps(structure)) {
                TMXYZMol& item = AddElement();
                item = TMXYZMol{};
                item.MolData = std::make_unique<TMolData>(TMolData::CreateFromAtomsAndCoords(atoms, coords, true));
                item.str = caption;
                item.sourcestripbeg = LineNumber(firstatomline);
                item.sourcestriplast = LineNumber(i - 1);
            }
            if (options.NoneAfter(structure)) break;  // the rest of the text is not needed
            continue;
        }
        const int type = AtomTypeNumSafe(words[0]);
        atoms.Add(type > 0 ? type : 0);
        coords.Add({StrToFloatD(words[1]), StrToFloatD(words[2]), StrToFloatD(words[3])});
    }
}

}  // namespace qm
