// The real files of Open Babel, ASE and GROMACS load with the atoms independent readers
// (RDKit, gemmi, MDAnalysis; see tests/data/structfiles/README.md) count, and with the
// bonds they list as Open Babel reads them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "structfiles_support.h"

namespace qm {
namespace {

class StructureSamples : public test::StructFilesTest {};

// Open Babel's bond count of every molecule of a file.
std::vector<std::int32_t> ObabelBonds(const std::filesystem::path& file, const std::string& informat) {
    QStringList args{QString::fromStdString(file.string()), "-otxt", "--append", "bonds"};
    if (!informat.empty()) args.prepend(QString::fromStdString("-i" + informat));
    std::string out;
    std::vector<std::int32_t> bonds;
    if (!test::RunObabel("obabel", args, out)) return bonds;
    const TParserList lines = test::TextLines(out);
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const std::vector<std::string> w = test::WordsOf(lines.AnsiLine(i));
        if (!w.empty()) bonds.push_back(std::stoi(w.back()));
    }
    return bonds;
}

TEST_F(StructureSamples, AtomsAsIndependentReadersCountThemAndBondsAsOpenBabelReadsThem) {
    struct Case {
        std::string file;
        std::vector<std::int32_t> atoms;
        std::vector<std::int32_t> bonds;  // RDKit's where the notes give them, else Open Babel's
        std::string obabelformat;         // "-" when the bonds are perceived (PDB)
    };
    const std::vector<Case> cases{
        {"ethanol.mol", {9}, {8}, ""},
        {"caffeine.mol", {24}, {25}, ""},
        {"acetate.mol", {7}, {6}, ""},
        {"cisplatin.mol", {11}, {10}, ""},
        {"aspirin_v3000.mol", {21}, {21}, ""},
        {"tetramethylammonium_v3000.mol", {17}, {16}, ""},
        {"small_molecules.sdf", {9, 21, 24, 7, 17, 18, 24}, {}, ""},
        {"metal_complexes.sdf", {11, 21, 25}, {}, ""},
        {"ions_peptide_v3000.sdf", {7, 17, 75}, {}, ""},
        {"aspirin.mol2", {21}, {}, ""},
        {"acetate.mol2", {7}, {}, ""},
        {"met_enkephalin.mol2", {75}, {}, ""},
        {"ferrocene.mol2", {21}, {}, ""},
        {"ethanol.txyz", {9}, {}, "txyz"},
        {"aspirin.txyz", {21}, {}, "txyz"},
        {"met_enkephalin_mm3.txyz", {75}, {}, "txyz"},
        {"met_enkephalin.pdb", {75}, {}, "-"},
        {"ags_tripeptide.pdb", {31}, {}, "-"},
        {"caffeine.pdb", {24}, {}, "-"},
        {"urea_crystal.pdb", {16}, {}, "-"},
        {"ase_urea.pdb", {16}, {}, "-"},
        {"ase_Pt111_CO_slab.pdb", {14}, {}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TResultData store = test::LoadStructFixture("samples/" + c.file);
        ASSERT_EQ(store.JobsCount(), static_cast<std::int32_t>(c.atoms.size()));
        std::vector<std::int32_t> atoms, bonds;
        for (std::int32_t j = 0; j < store.JobsCount(); ++j) {
            atoms.push_back(store.Job(j).fatoms.Count());
            bonds.push_back(store.Job(j).MainGeometry().BondsCount());
            EXPECT_TRUE(store.Job(j).fCorrect);
        }
        EXPECT_EQ(atoms, c.atoms);
        if (c.obabelformat == "-") continue;
        if (!c.bonds.empty()) {
            EXPECT_EQ(bonds, c.bonds);
        }
        EXPECT_EQ(bonds, ObabelBonds(test::StructFixture("samples/" + c.file), c.obabelformat));
    }
}

}  // namespace
}  // namespace qm
