// The command line: which forms convert, the job and property parameters, and the
// output kinds.
#include <gtest/gtest.h>

#include "app/commandline.h"

namespace qm::test {
namespace {

// Takes the list by value and moves it on, so a test can pass a braced list or a row of a table,
// which is copied. The list starts with the first argument, without the program's name.
TCommandLine Line(std::vector<std::string> params) { return TCommandLine{std::move(params)}; }

TEST(CommandLine, ConversionNeedsThreeOrFourParametersAndDashC) {
    struct Case {
        std::vector<std::string> params;
        bool conversion;
    };
    const Case cases[] = {
        {{"-c", "in.log", "out.jpg"}, true},
        {{"-c", "in.log", "out.mfj", "p3"}, true},
        {{"-c", "in.log"}, false},
        {{"-c", "in.log", "out.jpg", "p3", "extra"}, false},
        {{"-C", "in.log", "out.jpg"}, false},
        {{"in.log", "-c", "out.jpg"}, false},
        {{}, false},
    };
    // The form is strict about place, case and count: -c must come first, in lower case, with two
    // or three parameters after it.
    for (const Case& c : cases) EXPECT_EQ(Line(c.params).IsConversion(), c.conversion) << c.params.size();
}

TEST(CommandLine, EveryLineIsOneOfTheFormsOrInvalid) {
    struct Case {
        std::vector<std::string> params;
        TCommandLineForm form;
    };
    using enum TCommandLineForm;
    // A line that starts with -c but has a wrong count is Invalid and does not fall back to View,
    // and so is an unknown option, even after a file name.
    const Case cases[] = {
        {{}, View},
        {{"in.log"}, View},
        {{"in.log", "2"}, View},
        {{"in.log", "two"}, View},  // a job that is not a number counts as job 1
        {{"-"}, View},              // a lone dash is a file name
        {{"-c", "in.log", "out.jpg"}, Conversion},
        {{"-c", "in.log", "out.mfj", "x3"}, Conversion},
        {{"-c", "in.log"}, Invalid},
        {{"-c"}, Invalid},
        {{"-c", "in.log", "out.jpg", "p3", "extra"}, Invalid},
        {{"--help"}, Invalid},
        {{"-h"}, Invalid},
        {{"-C", "in.log", "out.jpg"}, Invalid},
        {{"in.log", "--verbose"}, Invalid},
        {{"a.log", "2", "b.log"}, Invalid},
    };
    for (const Case& c : cases) {
        // The parameters are joined so that a failure shows the whole line.
        std::string shown;
        for (const std::string& p : c.params) shown += p + " ";
        EXPECT_EQ(Line(c.params).Form(), c.form) << shown;
    }
    // The program name is passed in and must appear in both usage forms.
    const std::string usage = UsageText("quillomar");
    EXPECT_NE(usage.find("quillomar [FILE [JOB]]"), std::string::npos);
    EXPECT_NE(usage.find("quillomar -c INPUT OUTPUT [pN]"), std::string::npos);
}

TEST(CommandLine, ConversionParts) {
    const TCommandLine line = Line({"-c", "in.log", "dir/out.jpg"});
    EXPECT_EQ(line.ConversionInput(), "in.log");
    EXPECT_EQ(line.ConversionOutput(), "dir/out.jpg");
    // A line that is no conversion gives an empty input name, although a second parameter is
    // there.
    EXPECT_EQ(Line({"-c", "in.log"}).ConversionInput(), "");
}

TEST(CommandLine, PropertyColumnFromFourthParameter) {
    // The parameter counts from 1 and the column from 0, so p3 is 2. The letter may be of either
    // case, and -1 stands for no column, whether the parameter is missing or malformed.
    EXPECT_EQ(Line({"-c", "a", "b.mfj", "p3"}).ConversionPropertyColumn(), 2);
    EXPECT_EQ(Line({"-c", "a", "b.mfj", "P1"}).ConversionPropertyColumn(), 0);
    EXPECT_EQ(Line({"-c", "a", "b.mfj", "x3"}).ConversionPropertyColumn(), -1);
    EXPECT_EQ(Line({"-c", "a", "b.mfj", "pq"}).ConversionPropertyColumn(), -1);
    EXPECT_EQ(Line({"-c", "a", "b.mfj"}).ConversionPropertyColumn(), -1);
}

TEST(CommandLine, JobNumberIsOneBasedAndLenient) {
    EXPECT_EQ(Line({"file.log"}).JobToShow(), 0);
    // The job is given from 1 and returned from 0, so "3" is 2; without a job the result is 0, the
    // first one.
    EXPECT_EQ(Line({"file.log", "3"}).JobToShow(), 2);
    EXPECT_EQ(Line({"file.log", "three"}).JobToShow(), 0);  // not a number counts as job 1
    EXPECT_EQ(Line({"file.log", "3"}).FileToOpen(), "file.log");
    EXPECT_EQ(Line({}).FileToOpen(), "");
}

TEST(CommandLine, OutputKindByLowerCasedExtensionOfTheFileName) {
    EXPECT_EQ(ConversionOutputKind("out.jpg"), TConversionOutput::Jpeg);
    EXPECT_EQ(ConversionOutputKind("out.JPG"), TConversionOutput::Jpeg);
    EXPECT_EQ(ConversionOutputKind("a/b/out.Xyz"), TConversionOutput::Xyz);
    EXPECT_EQ(ConversionOutputKind("out.mfj"), TConversionOutput::Mfj);
    EXPECT_EQ(ConversionOutputKind("out.png"), TConversionOutput::Unknown);
    EXPECT_EQ(ConversionOutputKind("out"), TConversionOutput::Unknown);
    // The dot belongs to the directory, so the file name itself has no extension.
    EXPECT_EQ(ConversionOutputKind("pictures.jpg/out"), TConversionOutput::Unknown);
}

}  // namespace
}  // namespace qm::test
