// Every structure file the molecule writes is read back by Open Babel with the same
// elements, atom order, coordinates and bonds. Skipped when obabel is not installed.
//
// Coordinates carry 10 or more decimals in the XYZ, xtb, Turbomole and Tinker files;
// MDL V2000, V3000 and SD files carry 4 decimals and PDB files 3, so those are compared
// to half a unit of their last decimal. Open Babel's CML output adds at most 5e-7.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/chemdata_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

struct ObAtom {
    std::string element;
    int hydrogens = 0;
    double x = 0, y = 0, z = 0;
};

struct ObBond {
    int atom1 = 0;  // 0-based
    int atom2 = 0;
    std::string order;
};

struct ObMolecule {
    std::vector<ObAtom> atoms;
    std::vector<ObBond> bonds;
};

QString ObabelProgram() { return QStandardPaths::findExecutable("obabel"); }

// "a12" -> 11.
int AtomIndex(QStringView ref) { return ref.mid(1).toInt() - 1; }

ObMolecule ParseCml(const QByteArray& cml) {
    ObMolecule mol;
    QXmlStreamReader xml(cml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        if (xml.name() == u"atom") {
            ObAtom atom;
            atom.element = attrs.value("elementType").toString().toStdString();
            atom.hydrogens = attrs.value("hydrogenCount").toInt();
            atom.x = attrs.value("x3").toDouble();
            atom.y = attrs.value("y3").toDouble();
            atom.z = attrs.value("z3").toDouble();
            mol.atoms.push_back(atom);
        } else if (xml.name() == u"bond") {
            const QStringList refs = attrs.value("atomRefs2").toString().split(' ', Qt::SkipEmptyParts);
            if (refs.size() != 2) continue;
            mol.bonds.push_back({AtomIndex(refs[0]), AtomIndex(refs[1]), attrs.value("order").toString().toStdString()});
        }
    }
    return mol;
}

// Open Babel's reading of `file` in its format `informat`, as CML.
ObMolecule ReadWithObabel(const QString& program, const std::string& informat, const std::filesystem::path& file,
                          std::string& log) {
    QProcess process;
    process.start(program, {QString::fromStdString("-i" + informat), QString::fromStdString(file.string()), "-ocml"});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        log = "obabel did not finish";
        return {};
    }
    log = process.readAllStandardError().toStdString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        log = "obabel failed: " + log;
        return {};
    }
    return ParseCml(process.readAllStandardOutput());
}

struct FormatCase {
    const char* name;
    const char* obformat;
    double tolerance;   // angstrom
    bool bondorders;    // the file carries bond orders
    std::function<void(const TMolData&, const std::filesystem::path&)> write;
};

const std::vector<FormatCase>& Formats() {
    static const std::vector<FormatCase> formats = {
        {"xyz", "xyz", 1e-5, false, [](const TMolData& m, const auto& f) { m.SaveToXYZFile(f); }},
        {"xtb", "xyz", 1e-5, false, [](const TMolData& m, const auto& f) { m.SaveToxtbXYZFile(f); }},
        {"turbomole", "tmol", 1e-5, false,
         [](const TMolData& m, const auto& f) {
             std::vector<std::string> lines;
             m.SaveToTurbomoleStrings(lines);
             SaveLinesToFile(f, lines);
         }},
        {"mdl2000", "mol", 6e-5, true, [](const TMolData& m, const auto& f) { m.SaveToMDLFile(f); }},
        {"mdl3000", "mol", 6e-5, true, [](const TMolData& m, const auto& f) { m.SaveToMDL3000File(f); }},
        {"sdf", "sdf", 6e-5, true,
         [](const TMolData& m, const auto& f) {
             TDoubleArray charges;
             for (int i = 0; i < m.AtomsCount(); ++i) charges.Add(0.01 * i - 0.1);
             m.SaveToSDFFile(f, "read-back test", &charges, "charges");
         }},
        {"tinker", "txyz", 1e-5, false,
         [](const TMolData& m, const auto& f) {
             TIntArray types;
             for (const TAtomInfo& a : m.Atoms()) types.Add(a.AtomType);
             m.SaveToTinkerFile(f, types);
         }},
        {"pdb", "pdb", 6e-4, false, [](const TMolData& m, const auto& f) { m.SaveToPDBFile(f); }},
    };
    return formats;
}

// The molecules, with the number of bonds the program perceives in them. Those of
// hypervalent/ (made by its make_hypervalent.sh) carry terminal oxygens on sulfur,
// phosphorus and nitrogen, which read back with their formulas only when those oxygens
// are written with their double bonds.
const std::vector<std::pair<std::string, int>> kMolecules = {
    {"ethanol", 8},           {"caffeine", 25},
    {"benzene", 12},          {"chloromethane", 4},
    {"hypervalent/dmso", 9},  {"hypervalent/sulfolane", 15},
    {"hypervalent/trimethyl_phosphate", 16}, {"hypervalent/nitrobenzene", 14},
    {"hypervalent/methanesulfonamide", 9}};

class WritersOpenBabel : public ::testing::TestWithParam<std::tuple<std::string, int>> {
protected:
    static void SetUpTestSuite() {
        saved_ = std::make_unique<TPossibleBondsDataList>(PossibleBondsData);
        LoadAndPrepareBondsData();
    }
    static void TearDownTestSuite() {
        PossibleBondsData = *saved_;
        saved_.reset();
    }
    static inline std::unique_ptr<TPossibleBondsDataList> saved_;
};

TEST_P(WritersOpenBabel, ReadsBackTheSameStructure) {
    const QString program = ObabelProgram();
    if (program.isEmpty()) GTEST_SKIP() << "obabel is not installed";
    const std::string& name = std::get<0>(GetParam());
    const FormatCase& format = Formats()[static_cast<std::size_t>(std::get<1>(GetParam()))];
    int expectedbonds = 0;
    for (const auto& [n, b] : kMolecules)
        if (n == name) expectedbonds = b;

    TMolData mol;
    mol.LoadFromFile(test::TestData(name + ".xyz"));
    mol.CountBonds(false, true, false);
    ASSERT_EQ(mol.BondsCount(), expectedbonds) << "bond perception of " << name << " changed";

    const test::TempDir dir;
    const std::filesystem::path file = dir / (std::filesystem::path(name).filename().string() + "." + format.name);
    format.write(mol, file);
    std::string log;
    const ObMolecule back = ReadWithObabel(program, format.obformat, file, log);

    ASSERT_EQ(static_cast<int>(back.atoms.size()), mol.AtomsCount()) << log;
    std::vector<int> hydrogens(back.atoms.size(), 0);
    std::set<std::pair<int, int>> ourpairs;
    std::map<std::pair<int, int>, TBondType> ourtypes;
    for (const TBondInfo& b : mol.Bonds()) {
        if (b.bondtype == btHBond) continue;
        const std::pair<int, int> key = std::minmax(b.atom1, b.atom2);
        ourpairs.insert(key);
        ourtypes[key] = b.bondtype;
        if (mol.Atom(b.atom1).AtomType == 1) ++hydrogens[static_cast<std::size_t>(b.atom2)];
        if (mol.Atom(b.atom2).AtomType == 1) ++hydrogens[static_cast<std::size_t>(b.atom1)];
    }
    for (int i = 0; i < mol.AtomsCount(); ++i) {
        const ObAtom& a = back.atoms[static_cast<std::size_t>(i)];
        const TAtomInfo& ours = mol.Atom(i);
        SCOPED_TRACE("atom " + std::to_string(i + 1));
        EXPECT_EQ(a.element, AtomTypeName(ours.AtomType));
        EXPECT_NEAR(a.x, ours.Pos.x, format.tolerance);
        EXPECT_NEAR(a.y, ours.Pos.y, format.tolerance);
        EXPECT_NEAR(a.z, ours.Pos.z, format.tolerance);
        // No hydrogens were added: every atom has the valence the bonds give it.
        if (ours.AtomType != 1) {
            EXPECT_EQ(a.hydrogens, hydrogens[static_cast<std::size_t>(i)]);
        }
    }

    std::set<std::pair<int, int>> backpairs;
    for (const ObBond& b : back.bonds) {
        const std::pair<int, int> key = std::minmax(b.atom1, b.atom2);
        backpairs.insert(key);
        if (!format.bondorders || !ourtypes.contains(key)) continue;
        SCOPED_TRACE("bond " + std::to_string(key.first + 1) + "-" + std::to_string(key.second + 1));
        switch (ourtypes[key]) {
            case btSingle: EXPECT_EQ(b.order, "1"); break;
            case btDouble: EXPECT_EQ(b.order, "2"); break;
            case btTriple: EXPECT_EQ(b.order, "3"); break;
            // Aromatic rings come back as aromatic or in a Kekule form.
            default: EXPECT_TRUE(b.order == "A" || b.order == "1" || b.order == "2") << b.order; break;
        }
    }
    EXPECT_EQ(backpairs, ourpairs) << log;
}

TEST_F(WritersOpenBabel, CoordinatesTooWideForTheirFieldsNeverRunTogether) {
    // Atoms far from the origin: their numbers are wider than the fields.
    TMolData mol;
    mol.AddAtom(6, {0, 0, 0});
    mol.AddAtom(8, {12345678.5, -12345678.25, 1.0});
    mol.AddAtom(1, {-0.5, 0.9, 123456789012.5});
    const test::TempDir dir;

    // Formats read by blanks widen the field: Open Babel reads the numbers back.
    const QString program = ObabelProgram();
    for (const FormatCase& format : Formats()) {
        if (std::string(format.name) != "xyz" && std::string(format.name) != "tinker") continue;
        const std::filesystem::path file = dir / (std::string("far.") + format.name);
        format.write(mol, file);
        if (program.isEmpty()) continue;
        std::string log;
        const ObMolecule back = ReadWithObabel(program, format.obformat, file, log);
        ASSERT_EQ(back.atoms.size(), 3u) << format.name << " " << log;
        EXPECT_DOUBLE_EQ(back.atoms[1].x, 12345678.5) << format.name;
        EXPECT_DOUBLE_EQ(back.atoms[1].y, -12345678.25) << format.name;
        EXPECT_DOUBLE_EQ(back.atoms[1].z, 1.0) << format.name;
        EXPECT_DOUBLE_EQ(back.atoms[2].z, 123456789012.5) << format.name;
    }

    // Fixed columns cannot widen: those files are refused, naming the atom.
    for (const char* name : {"mdl2000", "sdf", "pdb"}) {
        for (const FormatCase& format : Formats()) {
            if (std::string(format.name) != name) continue;
            try {
                format.write(mol, dir / (std::string("far.") + name));
                ADD_FAILURE() << name << " was written";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("Atom 2 lies too far from the origin"), std::string::npos)
                    << e.what();
            }
        }
    }
    // The widest values that fit are written.
    TMolData edge;
    edge.AddAtom(6, {99999.9999, -9999.9999, 0});
    EXPECT_NO_THROW(GetMDLFileLines(edge));
    EXPECT_THROW(GetPDBFileLines(edge), std::exception);
    TMolData pdbedge;
    pdbedge.AddAtom(6, {9999.999, -999.999, 0});
    EXPECT_NO_THROW(GetPDBFileLines(pdbedge));
    pdbedge.AddAtom(6, {0, -1000.0, 0});
    EXPECT_THROW(GetPDBFileLines(pdbedge), std::exception);
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, WritersOpenBabel,
    ::testing::Combine(::testing::Values("ethanol", "caffeine", "benzene", "chloromethane", "hypervalent/dmso",
                                         "hypervalent/sulfolane", "hypervalent/trimethyl_phosphate",
                                         "hypervalent/nitrobenzene", "hypervalent/methanesulfonamide"),
                       ::testing::Range(0, static_cast<int>(Formats().size()))),
    [](const ::testing::TestParamInfo<std::tuple<std::string, int>>& info) {
        return std::filesystem::path(std::get<0>(info.param)).filename().string() + "_" +
               Formats()[static_cast<std::size_t>(std::get<1>(info.param))].name;
    });

}  // namespace
}  // namespace qm
