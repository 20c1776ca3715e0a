// Bond perception against Open Babel: for organic molecules built by Open Babel from
// SMILES, the pairs of bonded atoms we perceive from the XYZ coordinates are the pairs
// Open Babel perceives from the same file (bond orders are not compared). Skipped when
// the obabel program is not installed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "obabel_support.h"
#include "perception_support.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::RunObabel;

struct OrganicMolecule {
    const char* name;
    const char* smiles;
};

void PrintTo(const OrganicMolecule& m, std::ostream* os) { *os << m.name << " " << m.smiles; }

const OrganicMolecule kMolecules[] = {
    {"methane", "C"},
    {"ethane", "CC"},
    {"isobutane", "CC(C)C"},
    {"cyclohexane", "C1CCCCC1"},
    {"ethanol", "CCO"},
    {"glycerol", "OCC(O)CO"},
    {"methylamine", "CN"},
    {"triethylamine", "CCN(CC)CC"},
    {"benzene", "c1ccccc1"},
    {"toluene", "Cc1ccccc1"},
    {"naphthalene", "c1ccc2ccccc2c1"},
    {"phenol", "Oc1ccccc1"},
    {"aniline", "Nc1ccccc1"},
    {"pyridine", "c1ccncc1"},
    {"pyrrole", "c1cc[nH]c1"},
    {"furan", "c1ccoc1"},
    {"thiophene", "c1ccsc1"},
    {"imidazole", "c1cnc[nH]1"},
    {"caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"},
    {"acetone", "CC(=O)C"},
    {"acetaldehyde", "CC=O"},
    {"acetic acid", "CC(=O)O"},
    {"ethyl acetate", "CCOC(C)=O"},
    {"acetamide", "CC(N)=O"},
    {"urea", "NC(N)=O"},
    {"nitromethane", "C[N+](=O)[O-]"},
    {"nitrobenzene", "[O-][N+](=O)c1ccccc1"},
    {"dimethyl sulfone", "CS(C)(=O)=O"},
    {"dimethyl sulfoxide", "CS(C)=O"},
    {"benzenesulfonamide", "NS(=O)(=O)c1ccccc1"},
    {"chloroform", "ClC(Cl)Cl"},
    {"bromobenzene", "Brc1ccccc1"},
    {"iodomethane", "CI"},
    {"fluorobenzene", "Fc1ccccc1"},
    {"acetonitrile", "CC#N"},
    {"ethylene", "C=C"},
    {"trimethyl phosphate", "COP(=O)(OC)OC"},
    {"dimethyl disulfide", "CSSC"},
    {"glucose", "OCC1OC(O)C(O)C(O)C1O"},
    {"aspirin", "CC(=O)Oc1ccccc1C(=O)O"},
    {"ibuprofen", "CC(C)Cc1ccc(cc1)C(C)C(=O)O"},
    {"Gly-Ala-Ser", "NCC(=O)NC(C)C(=O)NC(CO)C(=O)O"},
};

// The bonded atom pairs (0-based, lower first) of the first molecule of an MDL molfile
// or SD text in the V2000 form.
bool PairsOfMolfile(const std::string& text, std::set<std::pair<int, int>>& pairs) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 4 || lines[3].size() < 6) return false;
    const int atoms = std::stoi(lines[3].substr(0, 3));
    const int bonds = std::stoi(lines[3].substr(3, 3));
    if (lines.size() < static_cast<std::size_t>(4 + atoms + bonds)) return false;
    for (int k = 0; k < bonds; ++k) {
        const std::string& l = lines[static_cast<std::size_t>(4 + atoms + k)];
        if (l.size() < 6) return false;
        const int a = std::stoi(l.substr(0, 3)) - 1;
        const int b = std::stoi(l.substr(3, 3)) - 1;
        pairs.insert(std::minmax(a, b));
    }
    return true;
}

class OpenBabelComparison : public ::testing::TestWithParam<OrganicMolecule> {};

TEST_P(OpenBabelComparison, SameBondedPairsAsOpenBabel) {
    const QString obabel = QStandardPaths::findExecutable("obabel");
    if (obabel.isEmpty()) GTEST_SKIP() << "obabel is not installed";

    const OrganicMolecule& m = GetParam();
    const test::TempDir dir;
    const QString xyz = QString::fromStdString((dir / "molecule.xyz").string());
    std::string out;
    ASSERT_TRUE(RunObabel(obabel, {"-:" + QString::fromLatin1(m.smiles), "-oxyz", "--gen3d", "-O", xyz}, out));
    ASSERT_TRUE(RunObabel(obabel, {xyz, "-osdf"}, out));
    std::set<std::pair<int, int>> theirs;
    ASSERT_TRUE(PairsOfMolfile(out, theirs)) << out;

    TMolData mol;
    ASSERT_TRUE(test::ParseXyz(test::ReadFile(dir / "molecule.xyz"), mol));
    ASSERT_GT(mol.AtomsCount(), 0);
    const test::ShippedBondsTable table;
    mol.CountBonds(false, true, false);

    EXPECT_EQ(test::BondedPairs(mol), theirs) << m.name << " (" << m.smiles << ")";
}

INSTANTIATE_TEST_SUITE_P(OrganicMolecules, OpenBabelComparison, ::testing::ValuesIn(kMolecules),
                         [](const ::testing::TestParamInfo<OrganicMolecule>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
}  // namespace qm
