// Input-file templates: the filled Gaussian and ORCA texts (golden), the section rules
// with their placeholder lines, refusals, the template list file, and the filled
// Gaussian default read back as water by ASE and by the program's own input reader.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "compute/InputFilesTextProcessing_u.h"
#include "compute/compute_test_support.h"
#include "platform/recording_ui_services.h"
#include "readers/gaussian_gamess/gaussian_gjf.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Fills Gaussian and ORCA templates with a charge line and a molecule's atoms and compares the
// result line by line. Fill runs AlterInpFileText under a recording UI and bundles the return
// value, the nocoords flag, the new text and the messages, because refusals differ in which of
// these they touch. The section finders are also checked directly by the line positions they
// return. The template list is global and is rebuilt by RecreateQLInpFilesTemplates from the saved
// file or the defaults, so tests rebuild it before relying on it.
const char* kNoCoords = "The section with coordinates was not found in the input file template.";

// The expected atom lines come from the molecule's own writer, so these tests check where the
// lines go, while the ASE test checks their numbers.
Lines WaterAtomLines() { return test::Water().WriteToStrings(false); }

Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Looks the entry up in the list at each call, so it can be used again after the list has been
// rebuilt.
const TTextsElement& Template(std::int32_t i) { return QLInpFilesTemplates()[i]; }

struct Filled {
    bool ok = false;
    // Set when the template has no usable coordinates or charge line; stays false when the
    // molecule is empty.
    bool nocoords = false;
    Lines text;
    std::vector<std::string> messages;
};

Filled Fill(TInpFileType type, const Lines& tmpl, bool chargefromtext, const TMolData& mol = test::Water()) {
    auto* ui = new RecordingUiServices;
    const ScopedUiServices scoped{std::unique_ptr<UiServices>(ui)};
    Filled f;
    f.ok = AlterInpFileText(type, tmpl, chargefromtext, mol, f.text, f.nocoords);
    // The texts are copied out because the recorder is gone once this function returns.
    for (const auto& e : ui->entries) f.messages.push_back(e.text);
    return f;
}

TEST(InputTemplates, TheDefaultTemplatesFilledWithWater) {
    // Another test may have changed the global list, so the defaults are restored before they are
    // read.
    RecreateQLInpFilesTemplates();
    ASSERT_EQ(QLInpFilesTemplates().Count(), 2);
    EXPECT_EQ(Template(0).Str, "Gaussian input file with AM1 optimization job");
    EXPECT_EQ(Template(1).Str, "ORCA input file with AM1 optimization job");

    const Filled gauss = Fill(iftGauss, *Template(0).Text, true);
    ASSERT_TRUE(gauss.ok);
    // The charge line is written anew as "0, 1", with a comma and a blank, whatever form the
    // template used.
    EXPECT_EQ(gauss.text, Concat({{"#P AM1 OPT", "", "My molecule optimization", "", "0, 1"}, WaterAtomLines()}));
    EXPECT_TRUE(gauss.messages.empty());

    const Filled orca = Fill(iftOrca, *Template(1).Text, false);
    ASSERT_TRUE(orca.ok);
    // ORCA takes the two numbers without a comma, and the closing star has to survive the exchange
    // of the atoms.
    EXPECT_EQ(orca.text, Concat({{"#My molecule optimization", "!AM1 OPT", "", "* xyz 0 1"}, WaterAtomLines(), {"*"}}));
    EXPECT_EQ(InpFilesExts[iftGauss], "gjf");
    EXPECT_EQ(InpFilesExts[iftOrca], "inp");
}

// Gaussian templates: (charge line, coordinate lines) -> the new charge line, or a
// refusal (with or without the message).
struct GaussCase {
    const char* name;
    Lines body;  // after "#p hf", "", "title", ""
    bool ok;
    // Left empty for refusals, where it is not compared.
    Lines expected;  // the whole new text after the four head lines
    // A missing coordinate section is reported to the user; a charge line that holds no number is
    // refused without a message.
    bool message;
};

TEST(InputTemplates, GaussianSectionsAndChargeLines) {
    const Lines atom{"C 0.0 0.0 0.0"};
    const Lines water = WaterAtomLines();
    // Of several charge pairs on one line the last counts: "0 1 0 1 -1 2" gives "-1, 2". A
    // placeholder run of Atom1, Atom2 and dots is replaced as a whole, but a second Atom1 line is
    // no longer part of it and stays behind the atoms. Dots without an Atom1 line are not
    // coordinates. Text after the blank line that ends the atoms is kept, so the basis set's "C 0"
    // is not swallowed.
    const std::vector<GaussCase> cases{
        {"comma", Concat({{"0,1"}, atom}), true, Concat({{"0, 1"}, water}), false},
        {"blanks", Concat({{"0 1"}, atom}), true, Concat({{"0, 1"}, water}), false},
        {"comma with blanks", Concat({{" 0 , 1 "}, atom}), true, Concat({{"0, 1"}, water}), false},
        {"layered pairs", Concat({{"0 1 0 1 -1 2"}, atom}), true, Concat({{"-1, 2"}, water}), false},
        {"placeholders", {"0 1", "Atom1 X1 Y1 Z1", "Atom2 X2 Y2 Z2", "...", "", "basis"}, true,
         Concat({{"0, 1"}, water, {"", "basis"}}), false},
        {"dots alone", {"0 1", "...", ""}, false, {}, true},
        {"second Atom1 ends the run", {"0 1", "Atom1 X1 Y1 Z1", "Atom1 X1 Y1 Z1"}, true,
         Concat({{"0, 1"}, water, {"Atom1 X1 Y1 Z1"}}), false},
        {"no coordinates", {"0 1", "C a b c", "H 1.0"}, false, {}, true},
        {"text kept after the atoms", Concat({{"0 1"}, atom, atom, {"", "C 0", "6-31G(d)", "****", ""}}), true,
         Concat({{"0, 1"}, water, {"", "C 0", "6-31G(d)", "****", ""}}), false},
        {"skipped lines are replaced", {"0 1", "B1 1.5", "C 0 0 0"}, true, Concat({{"0, 1"}, water}), false},
        {"charge not a number", Concat({{"0 one"}, atom}), false, {}, false},
    };
    for (const GaussCase& c : cases) {
        const Lines head{"#p hf", "", "title", ""};
        const Filled f = Fill(iftGauss, Concat({head, c.body}), true);
        EXPECT_EQ(f.ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(f.text, Concat({head, c.expected})) << c.name;
        } else {
            // Both kinds of refusal set nocoords, so the flag alone does not tell whether the user
            // has seen a message.
            EXPECT_TRUE(f.nocoords) << c.name;
        }
        EXPECT_EQ(f.messages, c.message ? Lines{kNoCoords} : Lines{}) << c.name;
    }
}

TEST(InputTemplates, LinesBeforeTheRouteAndChargeFromThePreferences) {
    // The template asks for "1 2" but chargefromtext is false, so its numbers must give way to "0,
    // 1". The two percent lines stand before the route and must not be taken for it.
    const Lines tmpl{"%chk=water.chk", "%mem=1GB", "#P B3LYP/6-31G(d) Opt", "", "t", "", "1 2", "Li 0 0 0"};
    const Filled f = Fill(iftGauss, tmpl, false);
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.text, Concat({{"%chk=water.chk", "%mem=1GB", "#P B3LYP/6-31G(d) Opt", "", "t", "", "0, 1"},
                              WaterAtomLines()}));
}

TEST(InputTemplates, GaussianSectionFinder) {
    // Line numbers count from 0: the route covers 1 to 2, the title 4 to 5, and both blank lines
    // after it are passed over to the charge line at 8. "junk" at 9 is no atom, so the coordinates
    // cover 10 to 11.
    const Lines text{"%chk=a", "#p hf", "# opt", "", "title 1", "title 2", "", "", "0 1", "junk", "C 0 0 0",
                     "H 1 0 0", "", "end"};
    std::int32_t rb, rl, tb, tl, cs, cb, cl;
    DeterminePositionsInInpFile_Gauss(text, rb, rl, tb, tl, cs, cb, cl);
    EXPECT_EQ((std::vector<std::int32_t>{rb, rl, tb, tl, cs, cb, cl}), (std::vector<std::int32_t>{1, 2, 4, 5, 8, 10, 11}));
    // Without a blank line after them, the route and the title run to the end.
    DeterminePositionsInInpFile_Gauss({"#p hf"}, rb, rl, tb, tl, cs, cb, cl);
    // With one line the route begins and ends at 0, and the five positions of the other sections
    // are -1.
    EXPECT_EQ((std::vector<std::int32_t>{rb, rl, tb, tl, cs, cb, cl}), (std::vector<std::int32_t>{0, 0, -1, -1, -1, -1, -1}));
    DeterminePositionsInInpFile_Gauss({"no route"}, rb, rl, tb, tl, cs, cb, cl);
    EXPECT_EQ(rb, -1);
}

TEST(InputTemplates, OrcaSectionsAndRefusals) {
    std::int32_t rb, rl, cm, cl;
    DeterminePositionsInInpFile_Orca({"! hf", "* xyz 0 1", "C 0 0 0", "*", "%pal end"}, rb, rl, cm, cl);
    EXPECT_EQ((std::vector<std::int32_t>{rb, rl, cm, cl}), (std::vector<std::int32_t>{0, -1, 1, 3}));

    // Blocks behind the closing star belong to the user and must come through unchanged, as must
    // the blank lines around the section.
    const Filled withblocks = Fill(iftOrca, {"! hf", "", "* xyz 1 2", "C 0 0 0", "*", "", "%pal nprocs 4 end"}, true);
    ASSERT_TRUE(withblocks.ok);
    EXPECT_EQ(withblocks.text, Concat({{"! hf", "", "* xyz 1 2"}, WaterAtomLines(), {"*", "", "%pal nprocs 4 end"}}));

    const Filled badcharge = Fill(iftOrca, {"! hf", "* xyz 0 one", "C 0 0 0", "*"}, true);
    EXPECT_FALSE(badcharge.ok);
    EXPECT_TRUE(badcharge.nocoords);
    EXPECT_TRUE(badcharge.messages.empty());

    // "* xyzfile" begins like "* xyz" but names a file and lists no atoms, so it must not pass as
    // a coordinate section.
    const Filled nocoords = Fill(iftOrca, {"! hf", "* xyzfile 0 1 water.xyz"}, true);
    EXPECT_FALSE(nocoords.ok);
    EXPECT_TRUE(nocoords.nocoords);
    EXPECT_EQ(nocoords.messages, Lines{kNoCoords});
}

TEST(InputTemplates, AnEmptyMoleculeOrAnUnknownKindGivesFalseSilently) {
    const Filled empty = Fill(iftGauss, {"#p", "", "t", "", "0 1", "C 0 0 0"}, true, TMolData());
    EXPECT_FALSE(empty.ok);
    // A false flag and no message separate an empty molecule from a template that cannot be
    // filled.
    EXPECT_FALSE(empty.nocoords);
    EXPECT_TRUE(empty.messages.empty());
    Lines out;
    bool nocoords = false;
    // 7 is neither of the two template kinds; the call has to refuse it although text and molecule
    // are both usable.
    EXPECT_FALSE(AlterInpFileText(7, {"#p", "", "t", "", "0 1", "C 0 0 0"}, true, test::Water(), out, nocoords));
}

class TemplateFileTest : public ::testing::Test {
protected:
    // The order matters: the user folder is released first and the list rebuilt after that. The
    // other way round, the list would be read from this test's file and passed on to later tests.
    void TearDown() override {
        home_.reset();
        RecreateQLInpFilesTemplates();
    }
    fs::path File() const { return home_->path() / std::string(InputFilesTemplatesFileName); }

    // Held by pointer so that TearDown can end the folder before the fixture itself is destroyed.
    std::unique_ptr<test::ScopedUserFolder> home_ = std::make_unique<test::ScopedUserFolder>();
};

TEST_F(TemplateFileTest, SavedListsComeBackAndOnlyAMissingOrCutFileGivesTheDefaults) {
    RecreateQLInpFilesTemplates();
    EXPECT_EQ(QLInpFilesTemplates().Count(), 2);
    EXPECT_FALSE(fs::exists(File()));  // not written until saved

    // One default goes and one own template comes, so the count is 2 again; the name at index 1 is
    // what proves that the saved list was read and not the defaults.
    QLInpFilesTemplates().DeleteItem(1);
    const Lines minelines{"! B3LYP", "", "* xyz 0 1", "C 0 0 0", "*"};
    TTextsElement& mine = QLInpFilesTemplates().AddTextElement();
    mine.Str = "mine";
    *mine.Text = minelines;
    QLInpFilesTemplates().Save();
    RecreateQLInpFilesTemplates();
    ASSERT_EQ(QLInpFilesTemplates().Count(), 2);
    EXPECT_EQ(Template(1).Str, "mine");
    EXPECT_EQ(*Template(1).Text, minelines);

    // A saved empty list is a valid choice and must stay empty; treating it like a missing file
    // would bring the deleted templates back.
    QLInpFilesTemplates().Clear();  // the user deleted every template
    QLInpFilesTemplates().Save();
    RecreateQLInpFilesTemplates();
    EXPECT_EQ(QLInpFilesTemplates().Count(), 0);

    // Each entry is a line count, a name and that many lines. "1, first, #p" is complete, but "5,
    // cut" promises five lines and has one, so the whole list is dropped for the defaults, the
    // good first entry included.
    test::WriteFile(File(), "1\r\nfirst\r\n#p\r\n5\r\ncut\r\nonly one line\r\n");
    RecreateQLInpFilesTemplates();
    EXPECT_EQ(QLInpFilesTemplates().Count(), 2);
    EXPECT_EQ(Template(0).Str, "Gaussian input file with AM1 optimization job");

    // A count that is no number only ends the reading: the entry before it is kept, unlike in the
    // cut file above.
    test::WriteFile(File(), "1\r\nfirst\r\n#p\r\nnot a count\r\n");
    RecreateQLInpFilesTemplates();
    ASSERT_EQ(QLInpFilesTemplates().Count(), 1);
    EXPECT_EQ(*Template(0).Text, Lines{"#p"});
}

// The filled Gaussian default, read back by other readers.
class FilledDefaultReadBack : public ::testing::Test {
protected:
    void SetUp() override {
        RecreateQLInpFilesTemplates();
        const Filled f = Fill(iftGauss, *Template(0).Text, true);
        ASSERT_TRUE(f.ok);
        text_ = f.text;
        std::string bytes;
        for (const std::string& line : text_) bytes += line + "\n";
        test::WriteFile(dir_ / "water.gjf", bytes);
        // ASE 3.22 accepts "0, 1" by its pattern but then splits the line at blanks only
        // and fails on "0,"; its copy gets the charge line with a blank alone.
        ASSERT_EQ(text_.at(4), "0, 1");
        // The 6 characters are "0, 1" with the line break on either side; the breaks keep the
        // match to a whole line.
        bytes.replace(bytes.find("\n0, 1\n"), 6, "\n0 1\n");
        test::WriteFile(dir_ / "water_ase.gjf", bytes);
    }
    Lines text_;
    test::TempDir dir_;
};

TEST_F(FilledDefaultReadBack, ByTheProgramsInputReader) {
    TParserList list;
    for (const std::string& line : text_) list.Add(line);
    TResultData store;
    TJobData& job = store.AddNewJob();
    // The last argument is the index of the last line, not a count.
    ReadFromGaussGJFList(job, list, 0, list.Count() - 1);
    const TMolData water = test::Water();
    ASSERT_EQ(job.fatoms.Count(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(job.fatoms[i], water.Atom(i).AtomType);
        EXPECT_NEAR(job.MainGeometry()[i].x, water.Atom(i).Pos.x, 1e-9);
        EXPECT_NEAR(job.MainGeometry()[i].y, water.Atom(i).Pos.y, 1e-9);
        EXPECT_NEAR(job.MainGeometry()[i].z, water.Atom(i).Pos.z, 1e-9);
    }
}

TEST_F(FilledDefaultReadBack, ByAsesGaussianInputReader) {
    // With a folder given, Qt searches only there, so another python3 earlier in PATH is not
    // picked up.
    const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    if (python.isEmpty()) GTEST_SKIP() << "no python3";
    QProcess proc;
    proc.start(python, {"-c",
                        "import sys, ase.io\n"
                        "a = ase.io.read(sys.argv[1], format='gaussian-in')\n"
                        "for s, p in zip(a.get_chemical_symbols(), a.get_positions()):\n"
                        "    print(s, '%.9f %.9f %.9f' % tuple(p))\n",
                        QString::fromStdString((dir_ / "water_ase.gjf").string())});
    ASSERT_TRUE(proc.waitForFinished(60000));
    const std::string err = proc.readAllStandardError().toStdString();
    // Only a missing ase module skips the test; any other Python error goes on to fail at the exit
    // code.
    if (err.find("No module named 'ase'") != std::string::npos) GTEST_SKIP() << "python3-ase is not installed";
    ASSERT_EQ(proc.exitCode(), 0) << err;
    std::ostringstream expected;
    // These numbers are written out, not taken from test::Water(), so they also pin the positions
    // themselves.
    expected << "O 0.000000000 -0.066706000 0.000000000\n"
             << "H 0.759337000 0.529337000 0.000000000\n"
             << "H -0.759337000 0.529337000 0.000000000\n";
    EXPECT_EQ(proc.readAllStandardOutput().toStdString(), expected.str());
}

}  // namespace
}  // namespace qm
