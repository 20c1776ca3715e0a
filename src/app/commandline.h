#pragma once
// The program's command line.
//
//   quillomar [FILE [JOB]]            opens FILE and shows job JOB (1-based; a text that
//                                     is not a number counts as 1)
//   quillomar -c INPUT OUTPUT [pN]    converts without showing a window: opens INPUT and
//                                     writes OUTPUT by its extension (".jpg": a 400 x 300
//                                     anti-aliased picture, ".xyz": the molecule as XYZ
//                                     text, ".mfj": the jobs in MOBCAL form with property
//                                     column N)
//
// The conversion form needs exactly three or four parameters and "-c" as the first. Any
// other command line ("-c" with fewer or more parameters, "--help", an unknown option,
// more than a file and a job) is none of the forms: the program prints UsageText on
// standard error and ends with UsageExitStatus, before it opens any window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The size of the picture the conversion writes.
inline constexpr int ConversionPictureWidth = 400;
inline constexpr int ConversionPictureHeight = 300;

enum class TConversionOutput { Jpeg, Xyz, Mfj, Unknown };

// Which form a command line has.
enum class TCommandLineForm { View, Conversion, Invalid };

// The exit status of a command line that is none of the forms.
inline constexpr int UsageExitStatus = 2;

// The usage text (several lines, ending with a line end); `program` names the program.
std::string UsageText(const std::string& program);

struct TCommandLine {
    // The parameters after the program name.
    std::vector<std::string> params;

    // The form: Conversion for three or four parameters with "-c" first; View for none,
    // a file, or a file and a job, where no parameter is an option (a word starting with
    // "-" that is not a number); Invalid otherwise.
    TCommandLineForm Form() const;
    // Three or four parameters and the first exactly "-c".
    bool IsConversion() const;
    // The conversion's input and output (empty when it is not the conversion form).
    std::string ConversionInput() const;
    std::string ConversionOutput() const;
    // The property column of the fourth parameter: for "pN" or "PN" the 0-based column
    // N - 1 (N the integer after the letter; -1 when it is not one); -1 without a fourth
    // parameter or with any other first letter.
    std::int32_t ConversionPropertyColumn() const;  // PropertyColumnOf(fourth parameter)
    // The file of the viewing form (the first parameter; empty without one).
    std::string FileToOpen() const;
    // The 0-based job of the viewing form: the second parameter read leniently (1 when
    // it is not a number) minus 1; 0 without it.
    std::int32_t JobToShow() const;
};

// The kind of output by the file name's extension, compared lower-cased; only the
// last component of the path counts.
// The property column of a word "pN" or "PN": the 0-based column N - 1 (N the integer
// after the letter); -1 for any other word.
std::int32_t PropertyColumnOf(std::string_view word);

TConversionOutput ConversionOutputKind(const std::string& filename);

}  // namespace qm
