// The shipped bonds5.bin: its switches, its ranges, and the bonds it gives ordinary
// organic and inorganic molecules when every pair of atoms is looked up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "molecule/chemdata_possiblebonds.h"
#include "platform/program_files.h"

namespace qm {
namespace {

constexpr int H = 1, C = 6, N = 7, O = 8, F = 9, S = 16, Cl = 17, Fe = 26, Pt = 78;
constexpr double kPi = 3.14159265358979323846;

struct Atom {
    int type;
    double x, y, z;
};

struct Bond {
    int a1, a2, typ;
};

struct Perceived {
    std::vector<Bond> bonds;   // types 0..3
    std::vector<Bond> hbonds;  // type 4 candidates
    int Count(int typ) const {
        int n = 0;
        for (const Bond& b : bonds) n += b.typ == typ;
        return n;
    }
};

// Every pair looked up in the table as bond perception does: nothing below 0.5 A, the
// first record whose limit exceeds the squared distance.
Perceived Perceive(const std::vector<Atom>& atoms) {
    Perceived out;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        for (std::size_t j = i + 1; j < atoms.size(); ++j) {
            const double dx = atoms[i].x - atoms[j].x, dy = atoms[i].y - atoms[j].y, dz = atoms[i].z - atoms[j].z;
            const double r2 = dx * dx + dy * dy + dz * dz;
            if (r2 < 0.25) continue;
            const int t = PossibleBond(atoms[i].type, atoms[j].type, r2);
            if (t == NoPossibleBond) continue;
            (t == btHBond ? out.hbonds : out.bonds).push_back({int(i), int(j), t});
        }
    }
    return out;
}

class ShippedBondTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        saved_ = std::make_unique<TPossibleBondsDataList>(PossibleBondsData);
        LoadBondsData(ShippedDataFolder() / BondsDataFileName);
    }
    static void TearDownTestSuite() {
        PossibleBondsData = *saved_;
        saved_.reset();
    }

private:
    static inline std::unique_ptr<TPossibleBondsDataList> saved_;
};

TEST_F(ShippedBondTable, SwitchesAreThoseAChemistExpects) {
    const TPossibleBondsDataList& d = PossibleBondsData;
    EXPECT_TRUE(d.CalculateBonds);
    EXPECT_TRUE(d.CountHBonds);
    EXPECT_TRUE(d.AdjustBondsByValences);
    EXPECT_FALSE(d.AdjustSettongDoubleBonds);  // aromatic rings stay aromatic
    EXPECT_TRUE(d.UseAngleCutoffForHBondsCounting);
    EXPECT_NEAR(d.AngleCutoffMinHBonds, 120 * kPi / 180, 1e-12);
    EXPECT_FALSE(d.UseAngleCutoffForBondsCounting);
    EXPECT_TRUE(d.DoNotIdentifyHBondsForProtonsAttachedToC);
    EXPECT_FALSE(d.DoNotIdentifyIntramHBonds);
}

TEST_F(ShippedBondTable, RangesSuitThePairSearch) {
    for (int a = 0; a < AtomTypesCount; ++a) {
        for (int b = 0; b < AtomTypesCount; ++b) {
            const TPossibleBondData& e = PossibleBondsData.Bonds[a][b];
            if (a == 0 || b == 0) {
                ASSERT_EQ(e.typescount, 0);
                continue;
            }
            ASSERT_GE(e.typescount, 1) << a << "-" << b;
            // The perception looks for partners within 3.2 A only. (Elements beyond
            // 96 have no entries in the file: the program's defaults apply to them.)
            if (a <= 96 && b <= 96) {
                ASSERT_LE(e.maxvalue, 3.2 + 1e-12) << a << "-" << b;
            }
            double previous = 0;
            for (int k = 0; k < e.typescount; ++k) {
                const TPossibleBondTypeData& r = e.types[k];
                // Each bond type owns a window after the one before it.
                ASSERT_GT(r.maxvalue2, previous) << a << "-" << b;
                previous = r.maxvalue2;
                if (r.typ == btHBond) {
                    ASSERT_TRUE(a == H || b == H) << a << "-" << b;
                }
            }
        }
    }
}

TEST_F(ShippedBondTable, CarbonCarbonWindows) {
    const std::pair<double, int> cases[] = {
        {1.20, btTriple}, {1.34, btDouble}, {1.39, btAromatic}, {1.40, btAromatic}, {1.43, btAromatic},
        {1.47, btSingle}, {1.54, btSingle}, {1.60, btSingle},   {1.75, btSingle},   {1.87, NoPossibleBond},
        {2.2, NoPossibleBond}, {2.5, NoPossibleBond}};
    for (const auto& [d, typ] : cases) EXPECT_EQ(PossibleBond(C, C, d * d), typ) << d;

    double len = 0;
    ASSERT_TRUE(StandardBondLength(C, C, btSingle, len));
    EXPECT_NEAR(len, 1.53, 0.02);
    ASSERT_TRUE(StandardBondLength(C, C, btAromatic, len));
    EXPECT_NEAR(len, 1.39, 0.01);
    ASSERT_TRUE(StandardBondLength(C, H, btSingle, len));
    EXPECT_NEAR(len, 1.09, 0.01);
}

TEST_F(ShippedBondTable, CommonPairsAndTheirNonBondedContacts) {
    const struct {
        int a, b;
        double d;
        int typ;
    } cases[] = {
        {C, H, 1.09, btSingle},   {C, H, 2.15, NoPossibleBond},  // geminal C...H
        {H, H, 0.74, btSingle},   {H, H, 1.52, NoPossibleBond},  // H...H of water
        {O, H, 0.96, btSingle},   {O, H, 1.95, btHBond},          {O, H, 2.9, NoPossibleBond},
        {N, H, 1.01, btSingle},   {N, H, 2.05, btHBond},
        {C, O, 1.13, btTriple},   {C, O, 1.16, btDouble},         {C, O, 1.21, btDouble},
        {C, O, 1.43, btSingle},   {C, O, 2.35, NoPossibleBond},
        {C, N, 1.15, btTriple},   {C, N, 1.47, btSingle},         {N, N, 2.2, NoPossibleBond},
        {N, O, 1.22, btDouble},   {N, O, 2.27, NoPossibleBond},   {O, O, 2.15, NoPossibleBond},
        {C, Cl, 1.79, btSingle},  {Cl, Cl, 2.89, NoPossibleBond}, {C, S, 1.82, btSingle},
        {S, S, 2.05, btSingle},   {S, O, 1.44, btDouble},         {F, F, 2.2, NoPossibleBond},
        {Fe, C, 2.05, btSingle},  {Fe, N, 2.2, btSingle},         {Fe, H, 2.8, NoPossibleBond},
        {Pt, Cl, 2.31, btSingle}, {Pt, N, 2.05, btSingle},        {S, F, 1.56, btSingle},
        {29, O, 2.35, btSingle},  // Jahn-Teller-elongated Cu-O
        {11, 17, 2.82, btSingle},  // Na-Cl
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PossibleBond(c.a, c.b, c.d * c.d), c.typ) << c.a << "-" << c.b << " at " << c.d;
        EXPECT_EQ(PossibleBond(c.b, c.a, c.d * c.d), c.typ) << c.b << "-" << c.a << " at " << c.d;
    }
}

TEST_F(ShippedBondTable, Benzene) {
    const std::vector<Atom> benzene = {
        {C, 1.38306, -0.22154, 0.00562},  {C, 0.50678, -1.30667, -0.00784}, {C, -0.87126, -1.09047, -0.01434},
        {C, -1.37298, 0.21115, -0.00417}, {C, -0.49665, 1.29618, 0.01084},  {C, 0.88127, 1.07993, 0.01424},
        {H, 2.45660, -0.38999, 0.00935},  {H, 0.89769, -2.32071, -0.01371}, {H, -1.55379, -1.93581, -0.02698},
        {H, -2.44654, 0.37950, -0.00802}, {H, -0.88766, 2.31009, 0.01946},  {H, 1.56385, 1.92534, 0.02373}};
    const Perceived p = Perceive(benzene);
    EXPECT_EQ(p.bonds.size(), 12u);
    EXPECT_EQ(p.Count(btAromatic), 6);
    EXPECT_EQ(p.Count(btSingle), 6);
    for (const Bond& b : p.bonds) {
        if (b.typ == btAromatic) {
            EXPECT_TRUE(benzene[b.a1].type == C && benzene[b.a2].type == C);
        }
    }
    EXPECT_TRUE(p.hbonds.empty());
}

TEST_F(ShippedBondTable, Caffeine) {
    const std::vector<Atom> caffeine = {
        {C, -3.24910, -1.13196, 0.02874}, {N, -2.26532, -0.07942, 0.00867}, {C, -2.51986, 1.26661, -0.00231},
        {N, -1.40601, 1.97199, -0.00623}, {C, -0.41381, 1.03868, 0.00077},  {C, -0.90844, -0.23014, 0.00629},
        {C, -0.08418, -1.38772, 0.01299}, {O, -0.54064, -2.52707, 0.01805}, {N, 1.27937, -1.08080, 0.01344},
        {C, 1.83060, 0.21812, 0.01115},   {O, 3.05349, 0.38771, 0.01487},   {N, 0.93689, 1.28967, 0.00560},
        {C, 1.42297, 2.65732, 0.00714},   {C, 2.22656, -2.17850, 0.02135},  {H, -4.25085, -0.69544, 0.00385},
        {H, -3.12104, -1.70870, 0.94820}, {H, -3.10164, -1.76475, -0.84985}, {H, -3.52240, 1.67597, -0.00505},
        {H, 2.51483, 2.70217, 0.03096},   {H, 1.03358, 3.17442, 0.88992},   {H, 1.07189, 3.16205, -0.89852},
        {H, 1.73789, -3.15584, 0.02042},  {H, 2.85645, -2.09768, 0.91339},  {H, 2.86800, -2.10167, -0.86276}};
    const Perceived p = Perceive(caffeine);
    EXPECT_EQ(p.bonds.size(), 25u);
    std::map<std::pair<int, int>, int> pairs;
    for (const Bond& b : p.bonds) {
        const int t1 = caffeine[b.a1].type, t2 = caffeine[b.a2].type;
        ++pairs[{std::min(t1, t2), std::max(t1, t2)}];
    }
    EXPECT_EQ((pairs[{H, C}]), 10);
    EXPECT_EQ((pairs[{C, O}]), 2);
    EXPECT_EQ((pairs[{C, N}]), 11);
    EXPECT_EQ((pairs[{C, C}]), 2);
    // Hydrogen-bond candidates only come from hydrogens on carbon, which the
    // perception leaves out.
    for (const Bond& hb : p.hbonds) {
        const int h = caffeine[hb.a1].type == H ? hb.a1 : hb.a2;
        bool oncarbon = false;
        for (const Bond& b : p.bonds)
            if ((b.a1 == h || b.a2 == h) && caffeine[b.a1 == h ? b.a2 : b.a1].type == C) oncarbon = true;
        EXPECT_TRUE(oncarbon) << hb.a1 << "-" << hb.a2;
    }
}

// Points on a circle of radius r at height z, starting at angle phase (degrees).
void Ring(std::vector<Atom>& atoms, int type, int n, double r, double z, double phase) {
    for (int k = 0; k < n; ++k) {
        const double a = (phase + 360.0 * k / n) * kPi / 180;
        atoms.push_back({type, r * std::cos(a), r * std::sin(a), z});
    }
}

TEST_F(ShippedBondTable, Ferrocene) {
    const double ringradius = 1.43 / (2 * std::sin(kPi / 5));  // C-C 1.43 A
    std::vector<Atom> fc = {{Fe, 0, 0, 0}};
    Ring(fc, C, 5, ringradius, 1.66, 0);
    Ring(fc, C, 5, ringradius, -1.66, 36);
    Ring(fc, H, 5, ringradius + 1.08, 1.66, 0);
    Ring(fc, H, 5, ringradius + 1.08, -1.66, 36);
    const Perceived p = Perceive(fc);
    EXPECT_EQ(p.bonds.size(), 30u);
    EXPECT_EQ(p.Count(btAromatic), 10);  // the ring bonds
    int fec = 0;
    for (const Bond& b : p.bonds) fec += b.a1 == 0;
    EXPECT_EQ(fec, 10);
}

TEST_F(ShippedBondTable, SulfurHexafluorideAndCisplatin) {
    std::vector<Atom> sf6 = {{S, 0, 0, 0}};
    for (const auto& [x, y, z] : std::array<std::array<double, 3>, 6>{
             {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}})
        sf6.push_back({F, 1.56 * x, 1.56 * y, 1.56 * z});
    EXPECT_EQ(Perceive(sf6).bonds.size(), 6u);

    // cis-[PtCl2(NH3)2]: square planar, the hydrogens staggered away from the metal.
    std::vector<Atom> cis = {{Pt, 0, 0, 0}, {N, 2.05, 0, 0}, {N, 0, 2.05, 0}, {Cl, -2.31, 0, 0}, {Cl, 0, -2.31, 0}};
    const double along = 1.01 * std::cos(70.5 * kPi / 180), across = 1.01 * std::sin(70.5 * kPi / 180);
    for (int k = 0; k < 3; ++k) {
        const double phi = (60 + 120 * k) * kPi / 180;
        cis.push_back({H, 2.05 + along, across * std::cos(phi), across * std::sin(phi)});
        cis.push_back({H, across * std::cos(phi), 2.05 + along, across * std::sin(phi)});
    }
    const Perceived p = Perceive(cis);
    EXPECT_EQ(p.bonds.size(), 10u);  // 2 Pt-N, 2 Pt-Cl, 6 N-H
    for (const Bond& b : p.bonds) EXPECT_EQ(b.typ, btSingle);
}

TEST_F(ShippedBondTable, WaterDimerHasOneHydrogenBond) {
    const double a = 104.5 * kPi / 180;
    const std::vector<Atom> dimer = {
        {O, 0, 0, 0},
        {H, 0.957, 0, 0},
        {H, 0.957 * std::cos(a), 0.957 * std::sin(a), 0},
        {O, 0.957 + 1.95, 0, 0},
        {H, 2.907 + 0.957 * std::cos(a / 2), 0, 0.957 * std::sin(a / 2)},
        {H, 2.907 + 0.957 * std::cos(a / 2), 0, -0.957 * std::sin(a / 2)}};
    const Perceived p = Perceive(dimer);
    EXPECT_EQ(p.bonds.size(), 4u);
    ASSERT_EQ(p.hbonds.size(), 1u);
    EXPECT_EQ(p.hbonds[0].a1, 1);
    EXPECT_EQ(p.hbonds[0].a2, 3);
}

}  // namespace
}  // namespace qm
