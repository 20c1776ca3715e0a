// The values of a geometry shown as atom and bond captions and as vectors: the texts,
// and their writing into the current molecule from real Gaussian outputs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "current/CurShownVectors.h"
#include "current/JobGeometry.h"
#include "current/current_fixture.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_possiblebonds.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "resulttree/GeomPropsDisplay.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Checks how geometry values become captions and arrows, first with text functions on small
// hand-made data, then on the current molecule, which is global state. In the second part a
// Gaussian output is loaded into a store, and a TGeomPropsDisplayOf is bound to one job and one
// geometry. ApplyGeom has to come first there, since captions and arrows belong to the atoms it
// puts into the current molecule. The show calls then change captions, ShownVectors, SceneParams
// or the atom list, and the hide calls have to bring back the earlier state.
TEST(GeomPropTexts, WholeNumberAndRealCaptions) {
    struct Case {
        double value;
        bool integer, oniom;
        std::int32_t digits;
        const char* text;
    };
    // The two huge negative values give an empty caption instead of digits. With oniom set, 1, 2
    // and 3 read L, M and H, and 0 reads H as well. Other values are rounded, not cut: -0.00451
    // with three digits gives -0.005, and 7.6 as a whole number gives 8.
    const Case cases[] = {
        {-999999999.9999, false, false, 4, ""}, {-2147483647, true, false, 0, ""}, {1, true, true, 0, "L"},
        {2, true, true, 0, "M"},               {3, true, true, 0, "H"},          {0, true, true, 0, "H"},
        {-0.00451, false, false, 3, "-0.005"},   {0.0004, false, false, 3, "0.000"}, {7.6, true, false, 0, "8"},
    };
    for (const Case& c : cases) {
        const std::string text = c.integer ? IntegerPropCaption(c.value, c.oniom) : RealPropCaption(c.value, c.digits);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(GeomPropTexts, SelectionLimitsRealCaptionsButNotWholeNumbers) {
    TAtomPropRec real;
    real.values = {0.5, -0.25, 1};
    TAtomPropRec layers = real;
    layers.IsInteger = layers.IsOniom = true;
    layers.values = {1, 2, 3};
    // The predicate gets atom indices from 0, so this one accepts the second atom.
    const auto onlysecond = [](std::int32_t i) { return i == 1; };
    // Atoms outside the selection keep an empty string in their place, so a caption's index is
    // still its atom's index.
    EXPECT_EQ(AtomPropCaptions(real, 3, onlysecond), (std::vector<std::string>{"", "-0.250", ""}));
    EXPECT_EQ(AtomPropCaptions(layers, 3, onlysecond), (std::vector<std::string>{"L", "M", "H"}));
    // More atoms asked than values held: the captions stop at the values.
    EXPECT_EQ(AtomPropCaptions(real, 10, {}).size(), 3u);
}

TEST(GeomPropTexts, BondValuesOfGaussianAndOtherProgramsAndRepeatedPairs) {
    TStepGeometry geom;
    geom.AddBond(0, 1, btSingle);
    geom.AddBond(0, 1, btSingle);
    geom.AddBond(1, 2, btSingle);
    // Comes after all AddBond calls, because it builds the brief list from them. The pair 0-1 was
    // added twice, so three bonds shrink to two brief ones.
    geom.RecountGaussBriefBonds();
    ASSERT_EQ(geom.BriefBondsCount(), 2);
    ASSERT_TRUE(geom.AddBondProp("Bond orders"));
    ASSERT_TRUE(geom.AddBondProp("Other"));
    // Values are held per bond, repeats included. The first two belong to the pair 0-1 and are
    // joined as 0.120|0.340, and the third belongs to 1-2.
    geom.BondProp(0).values = {0.12, 0.34, -0.25};
    geom.BondProp(1).values = {0.12, 0.34, -0.25};
    // This flag decides the digits: three while it is false, two once it is set below.
    geom.FHasDuplicatedBonds = false;
    // With the last argument true the sign is dropped and a star marks the value that was
    // negative, so -0.25 becomes 0.250*.
    EXPECT_EQ(BondPropTexts(geom, 0, true), (std::vector<std::string>{"0.120|0.340", "0.250*"}));
    EXPECT_EQ(BondPropTexts(geom, 0, false), (std::vector<std::string>{"0.120|0.340", "-0.250"}));
    // Only column 0 is shown by absolute value; other columns as they are.
    EXPECT_EQ(BondPropTexts(geom, 1, true), (std::vector<std::string>{"0.120|0.340", "-0.250"}));
    geom.FHasDuplicatedBonds = true;
    EXPECT_EQ(BondPropTexts(geom, 0, true), (std::vector<std::string>{"0.12|0.34", "0.25*"}));
    // The geometry has only columns 0 and 1, and a column that does not exist gives an empty list.
    EXPECT_TRUE(BondPropTexts(geom, 5, true).empty());
}

TEST(GeomPropTexts, TransitionVectorsScaledAndZeroOnesLeftOut) {
    TSpectrumData spectrum;
    spectrum.SetBandsCount(3);
    ASSERT_TRUE(spectrum.AddSpectrum("Transitions"));
    spectrum.FSpectrums[0].HasVects = true;
    // Only bands 0 and 2 get a vector. Band 1 stays without one and has to be missing from the
    // results, which is why each result carries its band index.
    spectrum.FSpectrums[0].Bands[0].vect = {0, 0, 2};
    spectrum.FSpectrums[0].Bands[2].vect = {1, 0, 0};
    const auto all = TDMVectors(spectrum, 0, cAllTransitions, true, 8.0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, 0);
    EXPECT_NEAR(all[0].second.VectRad(), 4.0, 1e-12);  // half the molecule size
    // Both vectors are scaled by the same factor: the longest goes from 2 to 4, so the one of
    // length 1 goes to 2.
    EXPECT_NEAR(all[1].second.VectRad(), 2.0, 1e-12);
    const auto one = TDMVectors(spectrum, 0, 2, false, 8.0);
    ASSERT_EQ(one.size(), 1u);
    // With scaling off, the vector of length 1 comes out with length 10.
    EXPECT_NEAR(one[0].second.x, 10.0, 1e-12);
    EXPECT_TRUE(TDMVectors(spectrum, 0, 1, false, 8.0).empty());
    EXPECT_TRUE(TDMVectors(spectrum, 3, cAllTransitions, false, 8.0).empty());
}

// ---- On the current molecule, from real outputs.

class GeomDisplayTest : public CurrentMoleculeTest {
protected:
    void SetUp() override {
        // This override replaces the base fixture's SetUp, so the base version has to be called
        // explicitly.
        CurrentMoleculeTest::SetUp();
        RegisterGaussianReaders();
        LoadAndPrepareBondsData();
    }

    TJobData& Load(const std::string& name) {
        std::string error;
        EXPECT_TRUE(LoadFileIntoStore(store, TestData(name), jftUnknown, error)) << error;
        // Returns the last job in the store, which for a file with several jobs is the final one.
        // The load is checked with EXPECT because ASSERT cannot be used in a function that returns
        // a value.
        return store.Job(store.JobsCount() - 1);
    }

    static std::vector<std::string> Captions() {
        std::vector<std::string> res;
        for (std::int32_t i = 0; i < AtomsCount; ++i) res.push_back(atoms[static_cast<std::size_t>(i)]->caption.ftext);
        return res;
    }

    TResultData store;
};

// The values printed under a heading line, one per atom: the last number of each line.
std::vector<double> PrintedColumn(const std::string& name, const std::string& heading, int skip, int count) {
    std::ifstream in(TestData(name));
    std::string line;
    std::vector<double> res;
    while (std::getline(in, line))
        if (line.find(heading) != std::string::npos) {
            // Passes over the lines between the heading and the first value, such as the line of
            // column numbers under the Mulliken heading.
            for (int i = 0; i < skip; ++i) std::getline(in, line);
            for (int i = 0; i < count && std::getline(in, line); ++i) {
                std::istringstream words(line);
                std::string w, last;
                while (words >> w) last = w;
                res.push_back(StrToFloat(last));
            }
            // Only the first block with this heading is read. A heading that is not found gives an
            // empty vector.
            return res;
        }
    return res;
}

TEST_F(GeomDisplayTest, MullikenCaptionsAreThePrintedCharges) {
    TJobData& job = Load("gaussian/dvb_sp.out");
    TStepGeometry& geom = job.GetMainGeometry();
    TGeomPropsDisplayOf display(job, geom, cStandardOrient);
    display.ApplyGeom();
    ASSERT_EQ(AtomsCount, 20);
    // A caption set by hand after ApplyGeom, to see whether hiding brings it back.
    atoms[0]->caption.ftext = "mine";
    ASSERT_GT(geom.PropsCount(), 0);
    display.ShowProps(0);
    const std::vector<double> printed = PrintedColumn("gaussian/dvb_sp.out", " Mulliken charges:", 1, 20);
    ASSERT_EQ(printed.size(), 20u);
    const std::vector<std::string> captions = Captions();
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(captions[i], FormatFixed(printed[i], 3)) << i;
    // A second property keeps the first remembered captions; hiding gives them back.
    display.ShowProps(1);
    display.HideProps();
    EXPECT_EQ(atoms[0]->caption.ftext, "mine");
    EXPECT_EQ(atoms[1]->caption.ftext, "");
}

TEST_F(GeomDisplayTest, SelectedAtomsAloneGetChargeCaptions) {
    TJobData& job = Load("gaussian/dvb_sp.out");
    TGeomPropsDisplayOf display(job, job.GetMainGeometry(), cStandardOrient);
    display.ApplyGeom();
    selected.AddSelected(TIntArray{2, 5});
    UpdateAtomsSelectionProps(false);
    display.ShowProps(0);
    const std::vector<std::string> captions = Captions();
    // A caption has to be empty exactly when the atom is neither 2 nor 5.
    for (std::int32_t i = 0; i < 20; ++i) EXPECT_EQ(captions[static_cast<std::size_t>(i)].empty(), i != 2 && i != 5) << i;
    display.HideProps();
    // Hiding also leaves nothing selected, although two atoms had been selected before the
    // captions were shown.
    EXPECT_EQ(selected.selnum, 0);
}

TEST_F(GeomDisplayTest, ForcesWithValuesAreUnitArrowsCaptionedWithThePrintedLengths) {
    TJobData& job = Load("gaussian/steps_dvb_gopt.out");
    // The test uses step 3, so at least four geometries are needed.
    ASSERT_GE(job.GeometriesCount(), 4);
    TStepGeometry& step = job.Geometry(3);
    ASSERT_TRUE(step.HasGrad());
    TGeomPropsDisplayOf display(job, step, job.FGradOrient);
    display.ApplyGeom();
    display.ShowGradient(true);
    ASSERT_EQ(ShownVectors.VectorsCount(), 20);
    const TVectsArray& g = step.Gradients().Grads[0];
    for (std::int32_t i = 0; i < 20; ++i) {
        // In this mode an arrow shows only the direction of a force; its size is in the caption.
        EXPECT_NEAR(ShownVectors.Vector(i).vect.VectRad(), 1.0, 1e-9);
        EXPECT_EQ(atoms[static_cast<std::size_t>(i)]->caption.ftext, ExpCaption(g[i].VectRad()));
        EXPECT_EQ(ShownVectors.Vector(i).vecttype, vtForce);
    }
    EXPECT_EQ(atoms[0]->caption.ftext, "4.281e-04");  // 0.000339821, 0, 0.000260377 as printed
    EXPECT_TRUE(SceneParams.ShowBonds);
    EXPECT_FALSE(SceneParams.SmallAtoms);

    // Switches the mode with no hide in between, so the captions of the first mode have to be
    // cleared here. The arrows now carry the sizes, with the longest scaled to 10/7, and the scene
    // changes to small atoms without bonds.
    display.ShowGradient(false);
    double longest = 0;
    for (std::int32_t i = 0; i < ShownVectors.VectorsCount(); ++i)
        longest = std::max(longest, ShownVectors.Vector(i).vect.VectRad());
    EXPECT_NEAR(longest, 10.0 / 7.0, 1e-12);
    EXPECT_EQ(atoms[0]->caption.ftext, "");
    EXPECT_FALSE(SceneParams.ShowBonds);
    EXPECT_TRUE(SceneParams.SmallAtoms);
    EXPECT_DOUBLE_EQ(SceneParams.AtomSizeCoef, 0.5);

    // Has to restore the scene flags from before the first show, although the mode was switched in
    // between.
    display.HideGradient();
    EXPECT_EQ(ShownVectors.VectorsCount(), 0);
    EXPECT_TRUE(SceneParams.ShowBonds);
    EXPECT_FALSE(SceneParams.SmallAtoms);
}

TEST_F(GeomDisplayTest, SolvationSpheresComeAsDummyAtomsAndGo) {
    TJobData& job = Load("gaussian/props_water_pcm.log");
    TStepGeometry& geom = job.GetMainGeometry();
    ASSERT_TRUE(geom.FHasSpheresData);
    const std::int32_t spheres = geom.SpheresData().SpheresCount;
    ASSERT_GT(spheres, 0);
    TGeomPropsDisplayOf display(job, geom, cStandardOrient);
    display.ApplyGeom();
    // Counted after ApplyGeom. The spheres are appended behind the real atoms, so sphere s is atom
    // before + s.
    const std::int32_t before = AtomsCount;
    display.ShowPCMSpheres();
    ASSERT_EQ(AtomsCount, before + spheres);
    for (std::int32_t s = 0; s < spheres; ++s) {
        const TAtom& a = *atoms[static_cast<std::size_t>(before + s)];
        EXPECT_EQ(a.typ, 0);
        // Must stop the test when there is no individual style, because the next line reads the
        // sphere's radius through this pointer.
        ASSERT_NE(a.FIndividStyle, nullptr);
        EXPECT_DOUBLE_EQ(a.FIndividStyle->Radius, geom.SpheresData().SphereRads[s]);
        EXPECT_NEAR(SubstrVects(a.pos, geom.SpheresData().SphereCoords[s]).VectRad(), 0, 1e-12);
    }
    display.HidePCMSpheres();
    EXPECT_EQ(AtomsCount, before);
    display.HidePCMSpheres();  // nothing more to remove
    EXPECT_EQ(AtomsCount, before);
}

TEST_F(GeomDisplayTest, DisplacementArrowsHonourTheThresholdAndTheScaling) {
    TJobData& job = Load("gaussian/freq_dvb_ir.out");
    ASSERT_GT(job.FrequenciesCount(), 0);
    const TFreqGeometry& mode = job.Frequency(0);
    double longest = 0;
    std::int32_t above = 0;
    for (std::int32_t i = 0; i < mode.Count(); ++i) {
        longest = std::max(longest, mode[i].VectRad());
        // The expected number is taken from the raw displacements, with a strict comparison
        // against the threshold.
        above += mode[i].VectRad() > 0.05 ? 1 : 0;
    }
    // The threshold applies to the raw length. Applied to the finished unit arrows, 0.05 would let
    // every one of them through.
    const auto unit = DisplacementArrows(job, 0, false, 0.05, {});
    EXPECT_EQ(static_cast<std::int32_t>(unit.size()), above);
    for (const TGradArrow& a : unit) EXPECT_NEAR(a.vect.VectRad(), 1.0, 1e-9);
    // Scaled arrows keep their relative lengths, and the longest one becomes 1.
    const auto scaled = DisplacementArrows(job, 0, true, 0, {});
    double scaledmax = 0;
    for (const TGradArrow& a : scaled) scaledmax = std::max(scaledmax, a.vect.VectRad());
    EXPECT_NEAR(scaledmax, 1.0, 1e-9);
    // An index one past the last mode gives no arrows.
    EXPECT_TRUE(DisplacementArrows(job, job.FrequenciesCount(), false, 0, {}).empty());
}

TEST_F(GeomDisplayTest, ColourValuesByTagIncludingAVectorComponent) {
    TJobData& job = Load("gaussian/steps_dvb_gopt.out");
    TStepGeometry& step = job.Geometry(3);
    // The tag names a vector set and a component: 0 to 2 are x, y and z, and 3 stands for the
    // length of the vector.
    const TAdvMolData mol = ColorAtomsMolData(job, step, VectorComponentTag(0, 2));
    ASSERT_EQ(mol.AtomsCount(), 20);
    EXPECT_DOUBLE_EQ(mol.AddData(0).value, step.Gradients().Grads[0][0].z);
    EXPECT_EQ(VectorComponentTag(1, 2), -1012);
    EXPECT_DOUBLE_EQ(TaggedValue(step, VectorComponentTag(0, 3), 0), step.Gradients().Grads[0][0].VectRad());
    // A tag for a vector set the step does not have gives 0 instead of failing.
    EXPECT_DOUBLE_EQ(TaggedValue(step, -1012, 0), 0);  // no second set
}

}  // namespace
}  // namespace qm::test
