// PDB texts: atoms, elements, residues and molecules.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "structfiles/pdb.h"
#include "structfiles_support.h"

namespace qm {
namespace {

using test::ReadAs;
using test::TextLines;

class PDBTexts : public test::StructFilesTest {};

// An atom record with its fields in their columns: record 1-6, serial 7-11, name 13-16,
// residue name 18-20, residue number 23-26, x, y, z 31-54, element 77-78.
std::string Atom(const char* record, int serial, const char* name, const char* resname, int resnum, double x,
                 const char* element = "") {
    char line[100];
    std::snprintf(line, sizeof line, "%-6s%5d %-4s %3s A%4d    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n", record,
                  serial, name, resname, resnum, x, 0.0, 0.0, element);
    return line;
}

std::vector<std::string> ResidueNames(const TPDBData& data) {
    std::vector<std::string> names;
    for (const TPDBRes& r : data.FReses) names.push_back(r.name);
    return names;
}

TEST_F(PDBTexts, AGromacsWaterBoxAsMDAnalysisCountsIt) {
    std::ifstream in(test::StructFixture("box_mdanalysis.txt"));
    int atoms = 0, residues = 0;
    std::string resname;
    in >> atoms >> residues >> resname;
    ASSERT_EQ(atoms, 3162);
    const TResultData store = test::LoadStructFixture("box.pdb");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "PDB data");
    EXPECT_EQ(job.ftype, jtpdb);
    EXPECT_EQ(job.fatoms.Count(), atoms);
    const TMainGeometry& main = job.MainGeometry();
    ASSERT_NE(main.FPDBData, nullptr);
    ASSERT_EQ(static_cast<int>(main.FPDBData->FReses.size()), residues);
    for (const TPDBRes& r : main.FPDBData->FReses) {
        EXPECT_EQ(r.name, resname);
        EXPECT_EQ(r.lastatom - r.begatom, 2);  // O, H, H: residues 999 and 1000 are apart
    }
    ASSERT_EQ(main.FPDBData->FMols.size(), 1u);
    EXPECT_EQ(main.FPDBData->FMols[0].lastres, residues - 1);
    for (std::int32_t i = 0; i < job.fatoms.Count(); ++i) EXPECT_EQ(job.fatoms[i], i % 3 == 0 ? 8 : 1) << i;
    EXPECT_TRUE(job.FPDBDataHasModel);
    EXPECT_EQ(main.BondsCount(), 2 * residues);
}

// Two models of a GROMACS trajectory, each closed by a bare "TER": two molecules of 220
// residues; the sodium and chloride ions ("NA", "CL") are told by their element columns.
TEST_F(PDBTexts, ModelsClosedByBareTerLinesAreMolecules) {
    const TResultData store = test::LoadStructFixture("samples/md_frames_2models.pdb");
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.fatoms.Count(), 2 * 658);
    const TPDBData& data = *job.MainGeometry().FPDBData;
    ASSERT_EQ(data.FMols.size(), 2u);
    EXPECT_EQ(data.FMols[0].lastres - data.FMols[0].begres + 1, 220);
    EXPECT_EQ(data.FMols[1].lastres - data.FMols[1].begres + 1, 220);
    EXPECT_EQ(data.FReses[static_cast<std::size_t>(data.FMols[1].begres)].begatom, 658);
    EXPECT_EQ(data.FReses.back().lastatom, 2 * 658 - 1);
    for (const int model : {0, 658}) {
        EXPECT_EQ(job.fatoms[model + 654], 11) << "Na";
        EXPECT_EQ(job.fatoms[model + 656], 17) << "Cl";
    }
}

// Open Babel lists the hydrogens after the heavy atoms, their residue numbers starting
// again from 1: residues are runs of atoms, and a lower number does not open one, so the
// first hydrogens join the last heavy-atom residue and the later ones make runs of their
// own.
TEST_F(PDBTexts, ResiduesOfOpenBabelPeptidesAreRunsOfAtoms) {
    const TResultData enk = test::LoadStructFixture("samples/met_enkephalin.pdb");
    EXPECT_EQ(enk.Job(0).fatoms.Count(), 75);
    EXPECT_EQ(ResidueNames(*enk.Job(0).MainGeometry().FPDBData),
              (std::vector<std::string>{"TYR", "GLY", "GLY", "PHE", "MET", "GLY", "GLY", "PHE", "MET"}));
    const TResultData ags = test::LoadStructFixture("samples/ags_tripeptide.pdb");
    ASSERT_EQ(ags.Job(0).fatoms.Count(), 31);
    const TPDBData& data = *ags.Job(0).MainGeometry().FPDBData;
    ASSERT_EQ(data.FReses.size(), 5u);
    EXPECT_EQ(data.FReses[0], (TPDBRes{0, 4, "ALA"}));
    EXPECT_EQ(data.FReses[1], (TPDBRes{5, 8, "GLY"}));
    EXPECT_EQ(data.FReses[2], (TPDBRes{9, 21, "SER"}));  // SER's atoms and ALA's hydrogens
    EXPECT_EQ(data.FReses[3], (TPDBRes{22, 24, "GLY"}));
    EXPECT_EQ(data.FReses[4], (TPDBRes{25, 30, "SER"}));
}

TEST_F(PDBTexts, ChainsAfterTerStartTheirResiduesAnew) {
    const std::string text = Atom("ATOM", 1, " N", "ALA", 1, 0) + Atom("ATOM", 2, " CA", "ALA", 1, 1) +
                             Atom("ATOM", 3, " N", "GLY", 2, 2) +
                             Atom("ATOM", 4, " CA", "GLY", 1, 3) +  // lower number: same residue
                             "TER       5      GLY A   2\n" + Atom("ATOM", 6, " N", "SER", 1, 10) +
                             Atom("ATOM", 7, " CA", "SER", 1, 11) + Atom("ATOM", 8, " N", "THR", 5, 12) + "END\n";
    const TResultData store = ReadAs(TextLines(text), jftPDB);
    const TPDBData& data = *store.Job(0).MainGeometry().FPDBData;
    ASSERT_EQ(data.FReses.size(), 4u);
    EXPECT_EQ(data.FReses[0], (TPDBRes{0, 1, "ALA"}));
    EXPECT_EQ(data.FReses[1], (TPDBRes{2, 3, "GLY"}));
    EXPECT_EQ(data.FReses[2], (TPDBRes{4, 5, "SER"}));
    EXPECT_EQ(data.FReses[3], (TPDBRes{6, 6, "THR"}));
    ASSERT_EQ(data.FMols.size(), 2u);
    EXPECT_EQ(data.FMols[0], (TPDBMol{0, 1}));
    EXPECT_EQ(data.FMols[1], (TPDBMol{2, 3}));
    EXPECT_FALSE(store.Job(0).FPDBDataHasModel);
}

// Residue numbers take columns 23-26: 999, 1000 and 1234 are residues of their own.
TEST_F(PDBTexts, FourDigitResidueNumbers) {
    const std::string text = Atom("ATOM", 1, " O", "HOH", 999, 0) + Atom("ATOM", 2, " O", "HOH", 1000, 3) +
                             Atom("ATOM", 3, " O", "HOH", 1234, 6);
    const TResultData store = ReadAs(TextLines(text), jftPDB);
    EXPECT_EQ(store.Job(0).MainGeometry().FPDBData->FReses.size(), 3u);
}

TEST_F(PDBTexts, ElementsByNameRulesAndElementColumns) {
    struct Case {
        std::string name;
        std::string element;  // columns 77-78
        bool mopac;
        int type;
    };
    for (const Case& c : {Case{" CA", "", false, 6}, Case{" CA", "", true, 20}, Case{"Fe", "", false, 26},
                          Case{"Fe", "", true, 26}, Case{"1HB", "", false, 0}, Case{"NA", "", false, 7},
                          Case{"NA", "Na", false, 11}, Case{"CL", "CL", false, 17}, Case{" CA", " C", true, 6},
                          Case{" CA", "Xx", false, 6}}) {
        std::string text = Atom("HETATM", 1, c.name.c_str(), "LIG", 1, 0, c.element.c_str());
        if (c.mopac) text = "REMARK   MOPAC, Version: 22.0.6\n" + text;
        const TResultData store = ReadAs(TextLines(text), jftPDB);
        ASSERT_EQ(store.Job(0).fatoms.Count(), 1);
        EXPECT_EQ(store.Job(0).fatoms[0], c.type) << "'" << c.name << "' '" << c.element << "' " << c.mopac;
    }
}

// Records are told by columns 1-6: a HETATM record whose serial reaches column 7 is an atom.
TEST_F(PDBTexts, FiveDigitHetatmSerialsStayAtoms) {
    const std::string text = Atom("HETATM", 12345, " O", "HOH", 1, 0) + Atom("HETATM", 99999, " O", "HOH", 2, 3) +
                             "ATOMS are not atoms\nANISOU    1  O   HOH A   1\n";
    const TResultData store = ReadAs(TextLines(text), jftPDB);
    EXPECT_EQ(store.Job(0).fatoms.Count(), 2);
}

TEST_F(PDBTexts, ATextWithoutAtomRecordsGivesAnEmptyJob) {
    const TResultData store = ReadAs(TextLines("HEADER    NOTHING\nREMARK nothing here\nEND\n"), jftPDB);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "PDB data");
    EXPECT_EQ(store.Job(0).fatoms.Count(), 0);
    EXPECT_EQ(store.Job(0).MainGeometry().FPDBData, nullptr);
}

TEST_F(PDBTexts, OneUnnamedResidueIsAllAtomsSeveralAreGroups) {
    EXPECT_EQ(ResidueNames(UpdateMolsReses({{0, 0}, {0, 0}}, {"", ""})), (std::vector<std::string>{"All atoms"}));
    EXPECT_EQ(ResidueNames(UpdateMolsReses({{0, 0}, {0, 1}, {1, 0}}, {"", "ALA", ""})),
              (std::vector<std::string>{"Group 1", "ALA", "Group 3"}));
    // A molecule number without atoms (two TER lines) makes no molecule.
    const TPDBData data = UpdateMolsReses({{0, 0}, {2, 0}}, {"A", "B"});
    ASSERT_EQ(data.FMols.size(), 2u);
    EXPECT_EQ(data.FMols[1], (TPDBMol{1, 1}));
}

}  // namespace
}  // namespace qm
