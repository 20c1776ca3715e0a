// The command line: which forms convert, the job and property parameters, and the
// output kinds.
#include <gtest/gtest.h>

#include "app/commandline.h"

namespace qm::test {
namespace {

TCommandLine Line(std::vector<std::string> params) { return TCommandLine{std::move(params)}; }

TEST(CommandLine, ConversionNeedsThreeOrFourParametersAndDashC) {
    struct Case {
        std::vector<std::string> params;
        bool conversion;
    };
    const Case cases[] = {
        {{"-c", "in.log", "out.jpg"}, true},
        {{"-c", "in.log", "out.mfj", "p3"}, true},
        {{"-c", "in.log"}, false},  // "-c" is then a file name
        {{"-c", "in.log", "out.jpg", "p3", "extra"}, false},
        {{"-C", "in.log", "out.jpg"}, false},
        {{"in.log", "-c", "out.jpg"}, false},
        {{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(c.params).IsConversion(), c.conversion) << c.params.size();
}

TEST(CommandLine, ConversionParts) {
    const TCommandLine line = Line({"-c", "in.log", "dir/out.jpg"});
    EXPECT_EQ(line.ConversionInput(), "in.log");
    EXPECT_EQ(line.ConversionOutput(), "dir/out.jpg");
    EXPECT_EQ(Line({"-c", "in.log"}).ConversionInput(), "");
}

TEST(CommandLine, PropertyColumnFromFourthParameter) {
    EXPECT_EQ(Line({"-c", "a", "b.mfj", "p3"}).ConversionPropertyColumn(), 2);
    EXPECT_EQ(Line({"-c", "a", "b.mfj", "P1"}).ConversionPropertyColumn(), 0);
    EXPECT_EQ(Line({"-c", "a", "b.mfj", "x3"}).ConversionPropertyColumn(), -1);
    EXPECT_EQ(Line({"-c", "a", "b.mfj", "pq"}).ConversionPropertyColumn(), -1);
    EXPECT_EQ(Line({"-c", "a", "b.mfj"}).ConversionPropertyColumn(), -1);
}

TEST(CommandLine, JobNumberIsOneBasedAndLenient) {
    EXPECT_EQ(Line({"file.log"}).JobToShow(), 0);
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
    EXPECT_EQ(ConversionOutputKind("pictures.jpg/out"), TConversionOutput::Unknown);
}

}  // namespace
}  // namespace qm::test
