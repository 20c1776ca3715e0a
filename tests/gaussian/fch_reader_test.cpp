// The formatted-checkpoint job reader: real checkpoints of Gaussian 16 and Q-Chem against
// what the files print and what Open Babel reads from them, the force constants against
// the frequencies the output of the same run prints, and the reader's own rules on small
// texts written in the checkpoint layout.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/matrices_u.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_u.h"
#include "molecule/obabel_support.h"
#include "readers/gaussian_gamess/gaussian_fch.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "support/fchk_text.h"
#include "support/reader_cuts.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

using test::LinesOf;
using test::ReadAs;

class FchReader : public test::ReaderTest<&RegisterGaussianReaders> {};

using test::FchkHeader;

// The checkpoints at hand: the fixtures, and the shared collection's when present.
std::vector<std::filesystem::path> Checkpoints() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(test::TestData("fchk")))
        if (e.path().extension() == ".fchk") files.push_back(e.path());
    for (const char* dir : {"FChk/basicGaussian16", "QChem/basicQChem6.0"}) {
        const std::filesystem::path shared = test::SharedSample(dir);
        if (shared.empty()) continue;
        for (const auto& e : std::filesystem::directory_iterator(shared))
            if (e.path().extension() == ".fchk") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The value text of a scalar header as the file prints it, or "" without one.
std::string PrintedScalar(const TParserList& list, std::string_view name) {
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (line.size() > 49 && line.substr(0, name.size()) == name && line[name.size()] == ' ' &&
            line.substr(47, 2) != "N=")
            return std::string(line.substr(49));
    }
    return {};
}

struct ObabelMolecule {
    std::vector<std::string> symbols;
    std::vector<TVect> positions;
};

// Open Babel's reading of every file, in order (one obabel run).
std::vector<ObabelMolecule> ObabelReadings(const std::vector<std::filesystem::path>& files) {
    QStringList args{"-ifchk"};
    for (const auto& f : files) args << QString::fromStdString(f.string());
    args << "-oxyz";
    std::string out;
    if (!test::RunObabel("obabel", args, out)) return {};
    std::istringstream in(out);
    std::vector<ObabelMolecule> mols;
    std::string line;
    while (std::getline(in, line)) {
        const int n = std::stoi(line);
        std::getline(in, line);  // title
        ObabelMolecule mol;
        for (int i = 0; i < n && std::getline(in, line); ++i) {
            std::istringstream row(line);
            std::string symbol;
            TVect p;
            row >> symbol >> p.x >> p.y >> p.z;
            mol.symbols.push_back(symbol);
            mol.positions.push_back(p);
        }
        mols.push_back(std::move(mol));
    }
    return mols;
}

TEST_F(FchReader, EveryCheckpointAsPrintedAndAsOpenBabelReadsIt) {
    const std::vector<std::filesystem::path> files = Checkpoints();
    const std::vector<ObabelMolecule> obabel = ObabelReadings(files);
    ASSERT_EQ(obabel.size(), files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE(files[f].filename().string());
        TParserList list;
        list.LoadFromFile(files[f]);
        const TResultData store = ReadAs(list, jftFCH);
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        // No read-problem suffix: the name is the type and " (checkpoint)".
        EXPECT_EQ(job.fname, std::string(JobTypeName(job.ftype)) + " (checkpoint)");
        EXPECT_TRUE(job.fCorrect);
        EXPECT_EQ(job.fCharge, std::stoi(PrintedScalar(list, "Charge")));
        EXPECT_EQ(job.fMultiplicity, std::stoi(PrintedScalar(list, "Multiplicity")));
        const std::string energy = PrintedScalar(list, "Total Energy");
        EXPECT_EQ(job.fHasEnergy, !energy.empty());
        if (!energy.empty()) {
            EXPECT_DOUBLE_EQ(job.fEnergy, std::stod(energy));
        }

        const ObabelMolecule& mol = obabel[f];
        ASSERT_EQ(job.fatoms.Count(), static_cast<std::int32_t>(mol.symbols.size()));
        const TMainGeometry& main = job.MainGeometry();
        ASSERT_EQ(main.Count(), job.fatoms.Count());
        for (std::int32_t i = 0; i < main.Count(); ++i) {
            EXPECT_EQ(AtomTypeName(job.fatoms[i]), mol.symbols[static_cast<std::size_t>(i)]) << i;
            const TVect& e = mol.positions[static_cast<std::size_t>(i)];
            EXPECT_NEAR(main[i].x, e.x, 1.01e-5) << i;
            EXPECT_NEAR(main[i].y, e.y, 1.01e-5) << i;
            EXPECT_NEAR(main[i].z, e.z, 1.01e-5) << i;
        }
    }
}

// The frequencies "Frequencies --" lines of a Gaussian output print.
std::vector<double> PrintedFrequencies(const TParserList& out) {
    std::vector<double> freqs;
    for (const std::int32_t line : test::LinesWith(out, "Frequencies --")) {
        const std::vector<std::string> words = test::WordsOf(out.AnsiLine(line));
        if (words[1] != "--") continue;  // the high-precision block ("---") repeats them
        for (std::size_t i = 2; i < words.size(); ++i) freqs.push_back(std::stod(words[i]));
    }
    return freqs;
}

TEST_F(FchReader, ForceConstantsGiveThePrintedFrequencies) {
    const TResultData store = ReadAs(test::LoadFixture("fchk/dvb_ir.fchk"), jftFCH);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Frequencies (checkpoint)");
    EXPECT_EQ(job.fMethodString, "RB3LYP/STO-3G");
    ASSERT_TRUE(job.FHessian);
    ASSERT_EQ(job.FHessian->CoordsCount(), 60);

    TSqMatrix matrix = job.FHessian->GetSqMat(true);
    std::unique_ptr<TSqMatrix> vectors;
    ASSERT_TRUE(matrix.JacDiagonalize(vectors));
    std::vector<double> computed;
    for (std::int32_t i = 0; i < matrix.Size(); ++i) {
        const double v = matrix.At(i, i);
        computed.push_back(std::copysign(std::sqrt(std::abs(v)), v) * autocmm1coef);
    }
    std::sort(computed.begin(), computed.end());
    // Translations and rotations are not projected out: only the frequencies above
    // 200 cm-1 are free of them.
    std::vector<double> printed = PrintedFrequencies(test::LoadFixture("fchk/dvb_ir.out"));
    ASSERT_EQ(printed.size(), 54u);
    std::erase_if(printed, [](double f) { return f <= 200; });
    std::erase_if(computed, [](double f) { return f <= 200; });
    ASSERT_EQ(computed.size(), printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i) EXPECT_NEAR(computed[i], printed[i], 1.0) << printed[i];

    // The single point of the same molecule carries no force constants.
    const TResultData sp = ReadAs(test::LoadFixture("fchk/water_mp2.fchk"), jftFCH);
    ASSERT_EQ(sp.JobsCount(), 1);
    EXPECT_EQ(sp.Job(0).fname, "Single point (checkpoint)");
    EXPECT_FALSE(sp.Job(0).FHessian);
}

std::vector<std::int32_t> Atoms(const TJobData& job) {
    std::vector<std::int32_t> atoms;
    for (std::int32_t i = 0; i < job.fatoms.Count(); ++i) atoms.push_back(job.fatoms[i]);
    return atoms;
}

// A small checkpoint of two atoms: `route` is its second line, `extra` further lines.
TParserList SmallCheckpoint(std::string_view route, const std::vector<std::string>& extra = {},
                            std::string_view coords = "  1.00000000E+00  0.00000000E+00  0.00000000E+00  "
                                                      "0.00000000E+00  0.00000000E+00  0.00000000E+00") {
    std::vector<std::string> lines{"Two atoms",
                                   std::string(route),
                                   FchkHeader("Number of atoms", 'I', "            2"),
                                   FchkHeader("Charge", 'I', "            0"),
                                   FchkHeader("Multiplicity", 'I', "            1"),
                                   FchkHeader("Atomic numbers", 'I', "N=           2"),
                                   "           1           9",
                                   FchkHeader("Current cartesian coordinates", 'R', "N=           6"),
                                   std::string(coords.substr(0, std::min<std::size_t>(coords.size(), 80))),
                                   coords.size() > 80 ? std::string(coords.substr(80)) : std::string()};
    if (lines.back().empty()) lines.pop_back();
    lines.insert(lines.end(), extra.begin(), extra.end());
    return LinesOf(lines);
}

TEST_F(FchReader, TypeMethodAndRouteFromTheSecondLine) {
    struct Case {
        const char* route;
        const char* name;
        const char* method;
        const char* routesection;
    };
    const Case cases[] = {
        {"SP        RHF                      STO-3G", "Single point (checkpoint)", "RHF/STO-3G",
         "SP      RHF      STO-3G"},
        {"Freq      RB3LYP                   6-31G(d)", "Frequencies (checkpoint)", "RB3LYP/6-31G(d)",
         "Freq      RB3LYP      6-31G(d)"},
        {"SP        RHF", "Single point (checkpoint)", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        const TResultData store = ReadAs(SmallCheckpoint(c.route), jftFCH);
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.fname, c.name);
        EXPECT_EQ(job.fMethodString, c.method);
        EXPECT_EQ(job.fRouteSection, c.routesection);
        ASSERT_GE(job.fdescription.Count(), 2);
        EXPECT_EQ(job.fdescription.AnsiLine(0), "Two atoms");
        EXPECT_EQ(job.fdescription.AnsiLine(1), c.routesection);
        // Coordinates are bohr.
        EXPECT_DOUBLE_EQ(job.MainGeometry()[0].x, 0.529177249);
        EXPECT_EQ(Atoms(job), (std::vector<std::int32_t>{1, 9}));
        EXPECT_TRUE(job.fHasChargeMult);
    }
}

TEST_F(FchReader, DipoleLineShownEvenWhenAFieldDoesNotConvert) {
    const std::string good = "  1.00000000E+00 -2.00000000E+00  3.00000000E-01";
    const std::string bad = "  1.00000000E+00 -2.00000000E+00  ************";
    for (const std::string& line : {good, bad}) {
        const TResultData store =
            ReadAs(SmallCheckpoint("SP RHF STO-3G", {FchkHeader("Dipole Moment", 'R', "N=           3"), line}),
                   jftFCH);
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.fdescription.AnsiLine(job.fdescription.Count() - 1), "Dipole Moment  " + line);
        const TMainGeometry& main = job.MainGeometry();
        EXPECT_EQ(main.FHasDipole, line == good);
        if (main.FHasDipole) {
            EXPECT_DOUBLE_EQ(main.FDipole.z, 0.3);
        }
        // The value that did not convert is a reading problem of the index.
        EXPECT_EQ(job.fname, line == good ? "Single point (checkpoint)"
                                          : "Single point (checkpoint) (possible reading problems)");
    }
}

TEST_F(FchReader, DamagedCheckpoints) {
    // Without coordinates the job has nothing and is removed again.
    {
        TResultData store;
        store.AddNewJob();
        const TParserList list = LinesOf({"Title", "SP RHF STO-3G", FchkHeader("Number of atoms", 'I', "            2")});
        AddFromList(store, list, jftFCH, 0, list.Count() - 1);
        EXPECT_EQ(store.JobsCount(), 1);
    }
    // Coordinates that do not cover the atoms: none, and the job is marked (the loading
    // road then removes it, as it has nothing to show).
    {
        const TParserList list =
            SmallCheckpoint("SP RHF STO-3G", {}, "  1.00000000E+00  0.00000000E+00  0.00000000E+00");
        TResultData store;
        TJobData& job = store.AddNewJob();
        ReadGaussFCH(job, list);
        EXPECT_EQ(job.fname, "Single point (checkpoint) (can't read properly)");
        EXPECT_EQ(job.MainGeometry().Count(), 0);
        EXPECT_EQ(ReadAs(list, jftFCH).JobsCount(), 0);
    }
    // A header whose count does not convert ends the reading; what came before stays.
    {
        const TResultData store = ReadAs(
            SmallCheckpoint("SP RHF STO-3G", {FchkHeader("Total Energy", 'R', "-1.00000000000000E+02"),
                                              FchkHeader("Broken", 'I', "N=       ten"), "  1"}),
            jftFCH);
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.fname, "Single point (checkpoint) (can't read properly)");
        EXPECT_EQ(job.MainGeometry().Count(), 2);
        EXPECT_TRUE(job.fHasEnergy);
    }
    // Atomic numbers beyond the element table are dummy atoms.
    {
        TParserList list = SmallCheckpoint("SP RHF STO-3G");
        TParserList patched;
        for (std::int32_t i = 0; i < list.Count(); ++i)
            patched.Add(i == 6 ? std::string("           1         999") : std::string(list.AnsiLine(i)));
        const TResultData store = ReadAs(patched, jftFCH);
        ASSERT_EQ(store.JobsCount(), 1);
        EXPECT_EQ(Atoms(store.Job(0)), (std::vector<std::int32_t>{1, 0}));
        EXPECT_EQ(store.Job(0).fname, "Single point (checkpoint) (possible reading problems)");
    }
}

TEST_F(FchReader, SourceLinesAreTheSectionsLookedUp) {
    const TParserList list = SmallCheckpoint("SP RHF STO-3G");
    const TResultData store = ReadAs(list, jftFCH);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    std::vector<std::int32_t> lines;
    for (std::int32_t i = 0; i < job.fSourceLines.Count(); ++i) lines.push_back(job.fSourceLines.GetItem(i).line);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    // Every line from the atom count on; the title and route are not sections.
    EXPECT_EQ(lines, (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(job.MainGeometry().sourcelines.Count(), job.fSourceLines.Count());
    EXPECT_EQ(job.fsourcelast, list.Count() - 1);
}

TEST_F(FchReader, CutCheckpointsLoadWithoutCrash) {
    for (const char* name : {"fchk/dvb_ir.fchk", "fchk/CO_TD_delta.fchk", "fchk/water_hf_solvent_smd.fchk"})
        test::LoadCutCopies(test::TestData(name), jftFCH, 10);
}

}  // namespace
}  // namespace qm
