// The load dispatch over every file kind once every reader is installed: which kinds
// have a reader, which wait for theirs (and say so), which the dispatch never reads; and
// the molecule kinds (XYZ, MSI, HIN) as jobs named by their formulas.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "current/MolTextReaders.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/column_text.h"
#include "support/test_env.h"

namespace qm {
namespace {

TParserList Text(const std::vector<std::string>& lines) { return test::TextLines(lines); }

class DispatchKinds : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllReaders();
        SetDoNotShowSpecHints(true);
        LoadAndPrepareBondsData();
    }
    std::unique_ptr<RecordingUiServices> owned = std::make_unique<RecordingUiServices>();
    RecordingUiServices& ui = *owned;
    ScopedUiServices scoped{std::move(owned)};
};

// The kinds the dispatch never reads, and the kinds whose rows this tree wires (the
// others wait for the issues that bring their readers).
const std::set<TJobFileType> NeverRead{jftchk, jftSpartanOut, jftMultXYZEmpire, jftGromacsxtc, jftGromacstrr,
                                       jftUnknown};
const std::set<TJobFileType> WiredHere{jftGamess,     jftGamessUK,         jftGaussOrGamess, jftMultyStructXYZ,
                                       jftmsi,        jftxyz,              jfthin,           jftGaussGJF,
                                       jftStandInp,   jftGaussFreqChk,     jftQuillomarData, jftGamessBomdIRC,
                                       jftGamessTRJ,  jftGauss};

TEST_F(DispatchKinds, EveryKindIsInstalledMissingOrNeverRead) {
    for (int k = 0; k < JobFileTypesCount; ++k) {
        const auto kind = static_cast<TJobFileType>(k);
        const std::string name(JobFileTypeName(kind));
        const TKindReader state = KindReader(kind);
        if (NeverRead.contains(kind)) {
            EXPECT_EQ(state, TKindReader::None) << name;
            continue;
        }
        EXPECT_NE(state, TKindReader::None) << name;
        if (WiredHere.contains(kind)) {
            EXPECT_EQ(state, TKindReader::Installed) << name;
        }
        TResultData store;
        const TLoadOutcome outcome = AddFromList(store, Text({"nothing that any reader takes"}), kind, 0, 0);
        if (state == TKindReader::Missing) {
            // A kind waiting for its reader adds nothing and says so by its readable name.
            EXPECT_EQ(outcome, TLoadOutcome::NoReader) << name;
            EXPECT_EQ(store.JobsCount(), 0) << name;
            const std::string message = LoadOutcomeMessage(outcome, kind, "f");
            EXPECT_NE(message.find("There is no reader for"), std::string::npos) << message;
            EXPECT_EQ(message.find("jft"), std::string::npos) << message;
        } else if (!IsBigTrajectoryKind(kind)) {
            EXPECT_EQ(outcome, TLoadOutcome::Read) << name;
        }
    }
    // The job lists come with the computations subsystem.
    EXPECT_EQ(KindReader(jftQuillomarJobsList), TKindReader::Missing);
}

TEST_F(DispatchKinds, XyzTextIsOneHiddenJobNamedByItsFormulaWithTheConvertersBonds) {
    const TParserList list = Text({"3", "water", "O 0.000 0.000 0.117", "H 0.000 0.757 -0.467",
                                   "H 0.000 -0.757 -0.467"});
    TResultData store;
    ASSERT_EQ(AddFromList(store, list, jftxyz, 0, 2), TLoadOutcome::Read);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "H2O");
    EXPECT_TRUE(job.FHideJobNode);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(job.fatoms.Count(), 3);
    const TMolData mol = ParserListToMoldata(list, false, true, true, true, true);
    EXPECT_EQ(job.GetMainGeometry().BondsCount(), mol.BondsCount());
    EXPECT_EQ(mol.BondsCount(), 2);
}

TEST_F(DispatchKinds, XyzBondSectionIsKeptAsGiven) {
    // Two atoms far apart, bonded by the text's own bond section.
    const TParserList list = Text({"C 0.0 0.0 0.0", "O 5.0 0.0 0.0", "bonds", "1 2 d"});
    TResultData store;
    AddFromList(store, list, jftxyz, 0, 3);
    ASSERT_EQ(store.JobsCount(), 1);
    const TStepGeometry& g = store.Job(0).GetMainGeometry();
    ASSERT_EQ(g.BondsCount(), 1);
    EXPECT_EQ(g.Bond(0).bondtype, btDouble);
}

TEST_F(DispatchKinds, MoleculeTextsWithoutAtomsAddNoJob) {
    struct Case {
        TJobFileType kind;
        TParserList text;
    };
    const Case cases[] = {
        {jftxyz, Text({"0", "no atoms at all"})},
        {jftmsi, Text({"# MSI CERIUS2 DataModel File Version 4 0", "(1 Model", ")"})},
        {jfthin, Text({"forcefield mm+", "mol 1", "endmol 1"})},
    };
    for (const Case& c : cases) {
        TResultData store;
        EXPECT_EQ(AddFromList(store, c.text, c.kind, 0, c.text.Count() - 1), TLoadOutcome::Read);
        EXPECT_EQ(store.JobsCount(), 0) << JobFileTypeName(c.kind);
    }
}

TEST_F(DispatchKinds, DamagedXyzCoordinateEndsTheAtomsAndMarksTheJob) {
    const TParserList list = Text({"3", "water", "O 0.000 0.000 0.117", "H 0.000 nan -0.467", "H 0.000 -0.757 -0.467"});
    TResultData store;
    AddFromList(store, list, jftxyz, 0, 4);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fatoms.Count(), 1);
    EXPECT_EQ(store.Job(0).fname, "O" + std::string(cPossibleReadingProblemsSuffix));
}

TEST_F(DispatchKinds, HinAndMsiTextsBecomeJobs) {
    const TParserList hin = Text({"mol 1", "atom 1 - O OW - 0 0.000 0.000 0.117 2 2 s 3 s",
                                  "atom 2 - H HW - 0 0.000 0.757 -0.467 1 1 s", "atom 3 - H HW - 0 0.000 -0.757 -0.467 1 1 s",
                                  "endmol 1"});
    TResultData store;
    AddFromList(store, hin, jfthin, 0, hin.Count() - 1);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "H2O");
    EXPECT_EQ(store.Job(0).GetMainGeometry().BondsCount(), 2);

    // Objects at column 1, their attributes two blanks in: the atomic number on column 13.
    const TParserList msi = Text({"# MSI CERIUS2 DataModel File Version 4 0", "(1 Model", "(2 Atom",
                                  "  (A C ACL \"6 C\")", "  (A D XYZ (0.0 0.0 0.0))", ")", "(3 Atom",
                                  "  (A C ACL \"8 O\")", "  (A D XYZ (1.2 0.0 0.0))", ")", "(4 Bond",
                                  "  (A O Atom1 2)", "  (A O Atom2 3)", ")", ")"});
    TResultData msistore;
    AddFromList(msistore, msi, jftmsi, 0, msi.Count() - 1);
    ASSERT_EQ(msistore.JobsCount(), 1);
    EXPECT_EQ(msistore.Job(0).fname, "CO");
    EXPECT_EQ(msistore.Job(0).GetMainGeometry().BondsCount(), 1);
}

}  // namespace
}  // namespace qm
