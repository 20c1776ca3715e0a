// The fragment library: records, the tree, the file Fragments2.bin and the shipped
// library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <memory>
#include <string>

#include "foundation/MyStreams_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/molfragments_u.h"
#include "molecule/perception_support.h"
#include "platform/program_files.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

using ::testing::HasSubstr;

std::string Utf16Name(const std::string& ascii) {
    std::string out;
    const auto n = static_cast<std::int32_t>(ascii.size());
    out.append(reinterpret_cast<const char*>(&n), 4);
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string Int64(std::int64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); }
std::string Double(double v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

std::string Bytes(const TFragmentNode& node) {
    TMemoryStream stream;
    node.AddToStream(stream);
    return stream.Bytes();
}

std::shared_ptr<TFragmentData> Fragment(TBondTypeNum firstbondtype, std::vector<TFragmentAtomInfo> atoms,
                                        std::vector<TFragmentBondInfo> bonds = {}) {
    auto data = std::make_shared<TFragmentData>();
    data->FirstBondType = firstbondtype;
    data->atoms = std::move(atoms);
    data->bonds = std::move(bonds);
    return data;
}

std::shared_ptr<TFragmentData> Methyl() {
    return Fragment(btSingle,
                    {{6, {0, 0, 0}}, {1, {1.03, 0, 0.36}}, {1, {-0.51, 0.89, 0.36}}, {1, {-0.51, -0.89, 0.36}}},
                    {{btSingle, 0, 1}, {btSingle, 0, 2}, {btSingle, 0, 3}});
}

// A small tree: two folders (one nested, one empty), three leaves.
void FillSample(TFragmentNode& root) {
    TFragmentNode& groups = root.AddSubItem(nullptr, "Groups");
    groups.AddSubItem(Methyl(), "Methyl");
    TFragmentNode& nested = groups.AddSubItem(nullptr, "Ligands \xCE\xBC-oxo");  // a non-ASCII name
    nested.AddSubItem(Fragment(-1, {{8, {0, 0, 0}}, {1, {0.76, 0, 0.59}}, {1, {-0.76, 0, 0.59}}},
                               {{btSingle, 0, 1}, {btSingle, 0, 2}}),
                      "Water");
    root.AddSubItem(nullptr, "Empty");
    root.AddSubItem(Fragment(btDouble, {{8, {0, 0, 0}}}), "Oxo");
}

TEST(FragmentsFile, AnEmptyLibraryIs35Bytes) {
    TFragments lib;
    EXPECT_EQ(lib.fname, "All fragments");
    EXPECT_FALSE(lib.HasChanges);
    const std::string bytes = Bytes(lib);
    EXPECT_EQ(bytes.size(), 35u);
    EXPECT_EQ(bytes, Utf16Name("All fragments") + std::string(1, '\0') + std::string(4, '\0'));
}

TEST(FragmentsFile, ALeafOfOneCarbonAtom) {
    TFragmentNode leaf(Fragment(-1, {{6, {0, 0, 0}}}), "C");
    std::string atom(1, '\x06');
    atom += std::string(7, '\0') + Double(0) + Double(0) + Double(0);
    EXPECT_EQ(Bytes(leaf), Utf16Name("C") + "\x01" + Int64(-1) + Int64(1) + atom + Int64(0));

    TFragmentNode bond(Fragment(btSingle, {{6, {0, 0, 0}}, {1, {0, 0, 1.5}}}, {{btTriple, 1, 0}}), "");
    const std::string bytes = Bytes(bond);
    // The last 12 bytes: bond type, 3 zero bytes, atom1, atom2.
    const std::string expected = std::string("\x03\0\0\0\x01\0\0\0\0\0\0\0", 12);
    EXPECT_EQ(bytes.substr(bytes.size() - 12), expected);
    EXPECT_EQ(bytes.substr(bytes.size() - 20, 8), Int64(1));
}

TEST(FragmentsFile, LoadingAndSavingGivesTheSameBytes) {
    TFragments lib;
    FillSample(lib);
    const std::string first = Bytes(lib);

    TFragments loaded;
    TMemoryStream in(first);
    loaded.LoadFromStream(in);
    EXPECT_FALSE(loaded.HasChanges);
    EXPECT_EQ(Bytes(loaded), first);
    ASSERT_EQ(loaded.SubItemsCount(), 3);
    const TFragmentNode& groups = loaded.GetSubItem(0);
    EXPECT_FALSE(groups.fWithData);
    EXPECT_EQ(groups.GetSubItem(1).fname, "Ligands \xCE\xBC-oxo");
    const TFragmentNode& methyl = groups.GetSubItem(0);
    ASSERT_TRUE(methyl.fWithData);
    EXPECT_EQ(methyl.fdata->FirstBondType, btSingle);
    EXPECT_EQ(methyl.fdata->atoms[1].pos, (TVect{1.03, 0, 0.36}));
    EXPECT_EQ(methyl.fdata->bonds[2].atom2, 3);
    EXPECT_EQ(loaded.GetSubItem(2).fdata->FirstBondType, btDouble);

    // The shipped library too.
    const std::filesystem::path shipped = ShippedDataFolder() / FragmentsFileName;
    const std::string file = test::ReadFile(shipped);
    ASSERT_FALSE(file.empty());
    TFragments ship;
    ship.LoadFromFile(shipped);
    EXPECT_EQ(Bytes(ship), file);
}

TEST(FragmentsFile, ADamagedStreamIsRefusedAndChangesNothing) {
    TFragments sample;
    FillSample(sample);
    const std::string good = Bytes(sample);

    auto expectRefused = [&](const std::string& bytes, const std::string& what) {
        TFragments lib;
        lib.AddSubItem(nullptr, "kept");
        TMemoryStream in(bytes);
        EXPECT_THROW(lib.LoadFromStream(in), EReadError) << what;
        EXPECT_EQ(lib.fname, "All fragments") << what;
        ASSERT_EQ(lib.SubItemsCount(), 1) << what;
        EXPECT_EQ(lib.GetSubItem(0).fname, "kept") << what;
    };
    // Every cut of the file.
    for (std::size_t n = 0; n < good.size(); ++n) expectRefused(good.substr(0, n), "cut at " + std::to_string(n));

    // The leaf "Oxo" is the last node: its fields sit at fixed places from the end.
    const std::size_t oxo = good.size() - (4 + 6 + 1 + 8 + 8 + 32 + 8);
    ASSERT_EQ(good.substr(oxo, 10), Utf16Name("Oxo"));
    const std::size_t firstbond = oxo + 11;
    const std::size_t atomscount = firstbond + 8;
    const std::size_t atomrecord = atomscount + 8;
    struct Damage {
        const char* what;
        std::size_t at;
        std::string bytes;
    };
    const Damage damages[] = {
        {"bond type 5 of the fragment", firstbond, Int64(5)},
        {"bond type -2 of the fragment", firstbond, Int64(-2)},
        {"atom count beyond the bytes left", atomscount, Int64(2)},
        {"negative atom count", atomscount, Int64(-1)},
        {"atom count beyond 32 bits", atomscount, Int64(std::int64_t{1} << 40)},
        {"atom type 106", atomrecord, std::string(1, '\x6A')},
        {"coordinate not a number", atomrecord + 8, Double(std::numeric_limits<double>::quiet_NaN())},
        {"infinite coordinate", atomrecord + 24, Double(std::numeric_limits<double>::infinity())},
        {"bond count beyond the bytes left", atomrecord + 32, Int64(1)},
        {"negative child count of the root", 4 + 26 + 1, std::string("\xFF\xFF\xFF\xFF", 4)},
        {"child count beyond the bytes left", 4 + 26 + 1, std::string("\x00\x00\x01\x00", 4)},
    };
    for (const Damage& d : damages) {
        std::string bad = good;
        bad.replace(d.at, d.bytes.size(), d.bytes);
        expectRefused(bad, d.what);
    }

    // Bonds naming atoms outside the fragment, and bond type 5.
    for (const TFragmentBondInfo bond : {TFragmentBondInfo{btSingle, 0, 4}, TFragmentBondInfo{btSingle, -1, 0},
                                          TFragmentBondInfo{5, 0, 1}}) {
        TFragments lib;
        lib.AddSubItem(Methyl(), "m").fdata->bonds.push_back(bond);
        expectRefused(Bytes(lib), "bond " + std::to_string(bond.atom1) + "-" + std::to_string(bond.atom2));
    }

    // Folders nested deeper than any library needs.
    TFragments deep;
    TFragmentNode* node = &deep;
    for (int i = 0; i < 1100; ++i) node = &node->AddSubItem(nullptr, "");
    expectRefused(Bytes(deep), "nesting");
}

TEST(FragmentsRecords, NamesCopiesSwapsAndMoves) {
    struct Case {
        std::shared_ptr<TFragmentData> fragment;
        const char* name;
    };
    const Case cases[] = {
        {Methyl(), "-CH3"},
        {Fragment(-1, {{8, {}}, {1, {}}, {1, {}}}), "H2O"},
        {Fragment(btSingle, {{6, {}}, {0, {}}, {0, {}}, {0, {}}}), "-C"},
        {Fragment(-1, {{17, {}}, {6, {}}, {17, {}}, {1, {}}, {17, {}}}), "CHCl3"},
        {Fragment(-1, {}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FragmentName(*c.fragment), c.name);

    TFragmentData f = *Fragment(-1, {{6, {0, 0, 0}}, {7, {1, 0, 0}}, {8, {2, 0, 0}}}, {{btSingle, 0, 1}, {btDouble, 1, 2}});
    TFragmentData copy = CopyFragment(f);
    SwapAtomsInFragment(f, 0, 2);
    EXPECT_EQ(f.atoms[0].typ, 8);
    EXPECT_EQ(f.atoms[2].pos, (TVect{0, 0, 0}));
    EXPECT_EQ(f.bonds[0].atom1, 2);
    EXPECT_EQ(f.bonds[0].atom2, 1);
    EXPECT_EQ(f.bonds[1].atom1, 1);
    EXPECT_EQ(f.bonds[1].atom2, 0);
    EXPECT_EQ(copy.atoms[0].typ, 6);  // the copy is independent

    MoveFragmentCoords(copy, {0, 0, 1});
    RotateFragmentCoords(copy, ZAxisRotationMatrix(std::numbers::pi / 2));
    EXPECT_NEAR(copy.atoms[1].pos.y, 1.0, 1e-15);
    EXPECT_NEAR(copy.atoms[1].pos.z, 1.0, 1e-15);
    FreeFragment(copy);
    EXPECT_TRUE(copy.atoms.empty());
    EXPECT_TRUE(copy.bonds.empty());
}

TEST(FragmentsTree, LeavesShareTheirRecordsAndDisposeDatasEmptiesThem) {
    auto record = Methyl();
    TFragments lib;
    TFragmentNode& leaf = lib.AddSubItem(record, "Methyl");
    leaf.Clear();
    EXPECT_FALSE(leaf.fWithData);
    EXPECT_EQ(leaf.fname, "");
    EXPECT_EQ(record->atoms.size(), 4u);  // clearing the leaf left the record alone

    TFragmentNode& again = lib.AddSubItem(record, "Methyl");
    lib.AddSubItem(nullptr, "F").AddSubItem(record, "Methyl again");
    lib.DisposeDatas();
    EXPECT_TRUE(record->atoms.empty());
    EXPECT_FALSE(again.fdata);

    lib.HasChanges = false;
    lib.Clear();
    EXPECT_TRUE(lib.HasChanges);
    EXPECT_EQ(lib.SubItemsCount(), 0);
}

// The user folder and the shipped folder of a test, both temporary.
class FragmentsLibraryFile : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("QUILLOMAR_DATA");
        saveddata_ = data ? data : "";
        ::setenv("QUILLOMAR_DATA", shipped_.path().c_str(), 1);
        std::filesystem::remove(UserFolder() / FragmentsFileName);
    }
    void TearDown() override {
        std::filesystem::remove(UserFolder() / FragmentsFileName);
        ::setenv("QUILLOMAR_DATA", saveddata_.c_str(), 1);
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> w;
        for (const auto& e : ui_->entries)
            if (e.kind == "warning") w.push_back(e.text);
        return w;
    }

    test::TempDir shipped_;
    std::string saveddata_;
    std::unique_ptr<RecordingUiServices> owned_ = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui_ = owned_.get();
    ScopedUiServices scoped_{std::move(owned_)};
};

TEST_F(FragmentsLibraryFile, AMissingLibraryIsEmptyWithOneWarning) {
    TFragments lib;
    lib.AddSubItem(Methyl(), "old");
    lib.fname = "Renamed";
    EXPECT_FALSE(lib.LoadFromFile());
    EXPECT_EQ(lib.fname, "All fragments");
    EXPECT_EQ(lib.SubItemsCount(), 0);
    EXPECT_FALSE(lib.HasChanges);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_THAT(Warnings()[0], HasSubstr("Fragments2.bin"));
}

TEST_F(FragmentsLibraryFile, ADamagedUserCopyGivesWayToTheShippedLibrary) {
    TFragments sample;
    FillSample(sample);
    sample.SaveToFile(shipped_.path() / FragmentsFileName);
    const std::string shippedbytes = test::ReadFile(shipped_.path() / FragmentsFileName);
    test::WriteFile(UserFolder() / FragmentsFileName, shippedbytes.substr(0, 50));

    TFragments lib;
    EXPECT_FALSE(lib.LoadFromFile());
    EXPECT_EQ(Bytes(lib), shippedbytes);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_THAT(Warnings()[0], HasSubstr((UserFolder() / FragmentsFileName).string()));
}

TEST_F(FragmentsLibraryFile, SavedChangesAreReadBackFromTheUserFolder) {
    TFragments sample;
    FillSample(sample);
    sample.SaveToFile(shipped_.path() / FragmentsFileName);

    TFragments lib;
    ASSERT_TRUE(lib.LoadFromFile());
    lib.GetSubItem(0).AddSubItem(Fragment(-1, {{10, {}}}), "Neon");
    lib.HasChanges = true;
    lib.SaveToFile();
    EXPECT_TRUE(lib.HasChanges);
    EXPECT_TRUE(std::filesystem::exists(UserFolder() / FragmentsFileName));

    TFragments reread;
    EXPECT_TRUE(reread.LoadFromFile());
    EXPECT_EQ(Bytes(reread), Bytes(lib));
    EXPECT_TRUE(Warnings().empty());
}

// ---------------------------------------------------------------------------------
// The shipped library

void ForEachLeaf(const TFragmentNode& node, const std::string& path,
                 const std::function<void(const std::string&, const TFragmentData&)>& f) {
    if (node.fWithData) {
        f(path + node.fname, *node.fdata);
        return;
    }
    for (std::int32_t i = 0; i < node.SubItemsCount(); ++i)
        ForEachLeaf(node.GetSubItem(i), path + node.fname + "/", f);
}

TEST(ShippedFragments, EveryFragmentKeepsTheConventionAndSensibleBonds) {
    test::ShippedBondsTable table;
    TFragments lib;
    lib.LoadFromFile(ShippedDataFolder() / FragmentsFileName);
    std::map<std::string, const TFragmentData*> byname;
    int count = 0;
    ForEachLeaf(lib, "", [&](const std::string& path, const TFragmentData& f) {
        ++count;
        byname[path.substr(path.rfind('/') + 1)] = &f;
        ASSERT_FALSE(f.atoms.empty()) << path;
        EXPECT_EQ(f.atoms[0].pos, (TVect{0, 0, 0})) << path;
        EXPECT_GE(f.FirstBondType, -1) << path;
        EXPECT_LE(f.FirstBondType, btTriple) << path;
        // Every bond near its standard length.
        for (const TFragmentBondInfo& b : f.bonds) {
            const double length = CoordsDist(f.atoms[b.atom1].pos, f.atoms[b.atom2].pos);
            const double standard = StandardBondLength(f.atoms[b.atom1].typ, f.atoms[b.atom2].typ, b.typ);
            EXPECT_NEAR(length, standard, 0.12 * standard) << path << " bond " << b.atom1 << "-" << b.atom2;
        }
        if (f.IsAttachable()) {
            // Nothing but atom 0 comes near the attach point.
            const TVect attach{0, 0, -FindBondLength(6, f.atoms[0].typ, f.FirstBondType)};
            for (std::size_t i = 1; i < f.atoms.size(); ++i)
                EXPECT_GT(CoordsDist(f.atoms[i].pos, attach), 1.8) << path << " atom " << i;
        } else {
            TVect sum{};
            for (const TFragmentAtomInfo& a : f.atoms) sum = SumVects(sum, a.pos);
            if (sum.VectRad() > 1e-3) {
                EXPECT_NEAR(VectsAngle(sum, {0, 0, 1}), 0.0, 1e-6) << path;
            }
        }
    });
    EXPECT_GE(count, 40);
    for (const char* name : {"Methyl", "Ethyl", "Phenyl", "Hydroxyl", "Amino", "Nitro", "Carbonyl (CO)", "Carboxyl",
                             "Cyano", "Benzene", "Cyclohexane", "Pyridine", "Triphenylphosphine",
                             "Cyclopentadienyl (eta5)"})
        EXPECT_TRUE(byname.count(name)) << name;

    const TFragmentData& methyl = *byname.at("Methyl");
    EXPECT_EQ(FragmentName(methyl), "-CH3");
    EXPECT_EQ(methyl.FirstBondType, btSingle);
    for (int h = 1; h <= 3; ++h) {
        EXPECT_NEAR(CoordsDist(methyl.atoms[0].pos, methyl.atoms[h].pos), 1.09, 0.015);
        // The hydrogens point away from the attach point.
        EXPECT_NEAR(CoordsAngle({0, 0, -1}, methyl.atoms[0].pos, methyl.atoms[h].pos) * DegreesPerRad, 110, 2);
    }
    EXPECT_EQ(FragmentName(*byname.at("Carbonyl (CO)")), "-CO");
    EXPECT_NEAR(byname.at("Carbonyl (CO)")->atoms[1].pos.z, 1.13, 0.02);
    EXPECT_EQ(FragmentName(*byname.at("Benzene")), "C6H6");
    EXPECT_EQ(byname.at("Cyclopentadienyl (eta5)")->atoms[0].typ, 0);
    EXPECT_EQ(FragmentName(*byname.at("Cyclopentadienyl (eta5)")), "-C5H5");
}

}  // namespace
}  // namespace qm
