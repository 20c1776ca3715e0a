// Scan and constraint parameters: their text form, the detailed input job.inp written
// from them (its $coord group read back by Open Babel), and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "compute/compute_test_support.h"
#include "compute/progcomputation_u.h"
#include "foundation/qm_exception.h"
#include "molecule/obabel_support.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// Turns scan texts such as "1 2 s 1.5 10 0.1" into parameter lists, and those lists into the lines
// of job.inp. Parse reads a text under its own recording UI and hands back the list, the success
// flag and the number of messages; Groups cuts off the coordinates so that the constraint and scan
// groups can be compared alone. Atoms count from 1 in the texts and in job.inp but from 0 in the
// list, and angles are degrees in text but radians in the list, which is what kDeg converts.
constexpr double kDeg = std::numbers::pi / 180.0;

TPESScanParamsList Parse(const Lines& text, bool& ok, std::size_t& messages) {
    auto* ui = new RecordingUiServices;
    const ScopedUiServices scoped{std::unique_ptr<UiServices>(ui)};
    TPESScanParamsList params;
    // If the reading throws, neither ok nor messages is assigned and both keep the caller's
    // values.
    ok = params.UpdateFromStringList(text);
    messages = ui->Count("message");
    if (messages > 0) {
        EXPECT_EQ(ui->entries.back().text, "Incorrect scan parameters text");
    }
    return params;
}

// The lines of job.inp after the $coord group.
Lines Groups(const TPESScanParamsList& params, double fconst = 0.5) {
    Lines lines = XtbScanJobLines(test::Water(), fconst, params, nullptr, false);
    const auto end = std::find(lines.begin(), lines.end(), "$end");
    // The first "$end" closes $coord; stepping past it relies on that line being present.
    return Lines(end + 1, lines.end());
}

TEST(ScanParams, TextsBecomeParametersAndTheirConstraintGroups) {
    struct Case {
        const char* text;
        TVariType typ;
        // Counted from 0. Unused places also hold 0, which is a valid atom, so typ decides how
        // many of them matter.
        std::int32_t atoms[4];
        bool autoval;
        double beg;  // angstrom or degrees
        std::int32_t points;
        double step;
        Lines groups;
    };
    // The scan's end value is begin + step * (points - 1): 1.5 + 0.1 * 9 = 2.4 and 90 + 5 * 9 =
    // 135. With a single point there is nothing to scan and the $scan group is left out, and "f"
    // writes "auto" in place of a value.
    const std::vector<Case> cases{
        {"1 2 s 1.5 10 0.1", vtRange, {0, 1, 0, 0}, false, 1.5, 10, 0.1,
         {"$constrain", " force constant=0.5", " distance: 1,2,1.5", "$scan", " 1: 1.5,2.4,10", "$end"}},
        {"1 2 3 S 90 10 5", vtAngle, {0, 1, 2, 0}, false, 90, 10, 5,
         {"$constrain", " force constant=0.5", " angle: 1,2,3,90", "$scan", " 1: 90,135,10", "$end"}},
        {"  1 2 3 4 f  ", vtAngle2, {0, 1, 2, 3}, true, 0, 1, 0,
         {"$constrain", " force constant=0.5", " dihedral: 1,2,3,4,auto", "$end"}},
        {"3 1 s 0.95 1 0.1", vtRange, {2, 0, 0, 0}, false, 0.95, 1, 0.1,
         {"$constrain", " force constant=0.5", " distance: 3,1,0.95", "$end"}},
    };
    for (const Case& c : cases) {
        bool ok = false;
        std::size_t messages = 0;
        // The blank lines around the text must be skipped without a message and without adding a
        // parameter.
        const TPESScanParamsList params = Parse({"", c.text, "   "}, ok, messages);
        ASSERT_TRUE(ok) << c.text;
        EXPECT_EQ(messages, 0U);
        ASSERT_EQ(params.Count(), 1) << c.text;
        const TPESScanParam& p = params[0];
        EXPECT_EQ(p.vari.typ, c.typ) << c.text;
        EXPECT_EQ((std::vector<std::int32_t>{p.vari.num1, p.vari.num2, p.vari.num3, p.vari.num4}),
                  std::vector<std::int32_t>(c.atoms, c.atoms + 4))
            << c.text;
        EXPECT_EQ(p.autoval, c.autoval) << c.text;
        const double unit = c.typ == vtRange ? 1.0 : kDeg;
        EXPECT_NEAR(p.beg, c.beg * unit, 1e-12) << c.text;
        EXPECT_EQ(p.stepscount, c.points) << c.text;
        EXPECT_NEAR(p.step, c.step * unit, 1e-12) << c.text;
        EXPECT_EQ(Groups(params), c.groups) << c.text;
    }
}

TEST(ScanParams, MalformedLinesAreRejectedKeepingTheParametersBefore) {
    // In turn: five atoms, a scan without its step, a word after "f", a single atom, and atoms
    // with no letter.
    for (const char* bad : {"1 2 3 4 5 s 0 10 1", "1 2 s 1.0 10", "1 2 f 3", "1 s 1 10 1", "1 2 3 4"}) {
        bool ok = true;
        std::size_t messages = 0;
        // Reading stops at the bad line, so "1 2 f" is kept and the valid "1 3 f" after it is not
        // reached.
        const TPESScanParamsList params = Parse({"1 2 f", bad, "1 3 f"}, ok, messages);
        EXPECT_FALSE(ok) << bad;
        EXPECT_EQ(messages, 1U) << bad;
        EXPECT_EQ(params.Count(), 1) << bad;
    }
    bool ok = false;
    std::size_t messages = 0;
    // A word where a number belongs takes another way out: an exception instead of false and a
    // message.
    EXPECT_THROW(Parse({"1 2 s x 10 0.1"}, ok, messages), EConvertError);
}

TEST(ScanParams, TheDefaultTextProposesAScanOfItsKind) {
    TPESScanParamsList params;
    params.Add({RangeVari(0, 1), false, 1.5, 3, 0.2});
    params.Add({AngleVari(0, 1, 2), false, 104.5 * kDeg, 1, 0});
    params.Add({Angle2Vari(3, 0, 1, 2), true, -60 * kDeg, 1, 0});
    Lines lines{"old"};
    params.UpdateStringList(lines);
    // Only the atoms and the begin value come from the list; its own counts, steps and autoval are
    // not written. Distances get 20 points of 0.1, angles 20 of 5 degrees, and dihedrals 72 of 5,
    // a full turn of 360. The "old" line is replaced, not kept.
    EXPECT_EQ(lines, (Lines{"1  2  s  1.5  20  0.1", "1  2  3  s  104.5  20  5.0", "4  1  2  3  s  -60  72  5.0"}));
    // The text reads back as the proposal it is.
    TPESScanParamsList back;
    ASSERT_TRUE(back.UpdateFromStringList(lines));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_NEAR(back[1].beg, 104.5 * kDeg, 1e-12);
    EXPECT_EQ(back[2].stepscount, 72);
}

TEST(ScanParams, FixedAtomsAndTheRefusedLists) {
    TPESScanParamsList none;
    const TIntArray fixed{0, 2, 5};
    TMolData six = test::Water();
    // Water has three atoms; three more make index 5 of the fixed list exist.
    for (int i = 0; i < 3; ++i) six.AddAtom(1, {3.0 + i, 0, 0});
    Lines lines = XtbScanJobLines(six, 0.5, none, &fixed, true);
    ASSERT_GE(lines.size(), 3U);
    // The indices 0, 2, 5 are written as 1, 3, 6, and the group comes last in the file.
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"$fix", "atoms: 1,3,6", "$end"}));

    // The two refusals differ only by the exclamation mark: an empty list with the flag on gives
    // "Error", a filled list with the flag off gives "Error!".
    const TIntArray empty;
    try {
        XtbScanJobLines(six, 0.5, none, &empty, true);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Error");
    }
    try {
        XtbScanJobLines(six, 0.5, none, &fixed, false);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Error!");
    }
    TPESScanParamsList two;
    two.Add({RangeVari(0, 1), true, 0, 1, 0});
    two.Add({RangeVari(0, 2), true, 0, 1, 0});
    // Without fixed atoms exactly one parameter is accepted, so both two and none throw.
    EXPECT_THROW(XtbScanJobLines(six, 0.5, two, nullptr, false), Exception);
    EXPECT_THROW(XtbScanJobLines(six, 0.5, none, nullptr, false), Exception);
}

TEST(ScanParams, OpenBabelReadsTheCoordinateGroupOfJobInpAsTheMolecule) {
    bool ok = false;
    std::size_t messages = 0;
    const TPESScanParamsList params = Parse({"1 2 s 0.9 5 0.05"}, ok, messages);
    ASSERT_TRUE(ok);
    test::TempDir dir;
    std::string bytes;
    for (const std::string& line : XtbScanJobLines(test::Water(), 0.5, params, nullptr, false)) bytes += line + "\n";
    test::WriteFile(dir / "job.inp", bytes);
    std::string out;
    // Open Babel reads the group as Turbomole coordinates, so a wrong length unit or atom order
    // would show up in the xyz text.
    ASSERT_TRUE(test::RunObabel("obabel", {"-itmol", QString::fromStdString((dir / "job.inp").string()), "-oxyz"}, out));
    const Lines xyz = [&] {
        Lines l;
        std::istringstream in(out);
        for (std::string s; std::getline(in, s);) l.push_back(s);
        return l;
    }();
    ASSERT_EQ(xyz.size(), 5U) << out;
    const TMolData water = test::Water();
    const char* symbols[] = {"O", "H", "H"};
    for (int i = 0; i < 3; ++i) {
        std::istringstream line(xyz[2 + i]);
        std::string el;
        double x, y, z;
        line >> el >> x >> y >> z;
        EXPECT_EQ(el, symbols[i]);
        EXPECT_NEAR(x, water.Atom(i).Pos.x, 1e-5);
        EXPECT_NEAR(y, water.Atom(i).Pos.y, 1e-5);
        EXPECT_NEAR(z, water.Atom(i).Pos.z, 1e-5);
    }
}

}  // namespace
}  // namespace qm
