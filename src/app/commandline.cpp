/*
 * Sorts the words of a command line into viewing, conversion or neither, and reads the parts of
 * each form on request. Nothing is stored beyond the words themselves; the viewing accessors do
 * not check the form, so Form has to be asked first.
 */
#include "app/commandline.h"

#include <cctype>
#include <filesystem>

#include "foundation/simplefuncs_text.h"

namespace qm {

namespace {

// A word of the command line that asks for an option: "-" followed by anything that is
// not a number ("-c", "--help", "-x"); a lone "-" or "-3" is not one.
bool IsOption(const std::string& param) {
    if (param.size() < 2 || param[0] != '-') return false;
    std::int32_t n = 0;
    // A negative number such as "-3" parses and so can stand as a job; "-c" does not parse and is
    // an option.
    return !TryStrToInt(param, n);
}

}  // namespace

std::string UsageText(const std::string& program) {
    return "Usage:\n"
           "  " + program + " [FILE [JOB]]\n"
           "      opens FILE (an output of a computation program or a structure file) in the window\n"
           "      and shows job JOB (1-based, default 1)\n"
           "  " + program + " -c INPUT OUTPUT [pN]\n"
           "      converts INPUT without a window into OUTPUT by its extension: .jpg a 400 x 300\n"
           "      picture, .xyz the molecule as XYZ text, .mfj the jobs in MOBCAL form with\n"
           "      property column N\n";
}

TCommandLineForm TCommandLine::Form() const {
    // Tested first, because "-c" is itself an option and the loop below would refuse it.
    if (IsConversion()) return TCommandLineForm::Conversion;
    if (params.size() > 2) return TCommandLineForm::Invalid;
    for (const std::string& p : params)
        if (IsOption(p)) return TCommandLineForm::Invalid;
    return TCommandLineForm::View;
}

bool TCommandLine::IsConversion() const {
    return (params.size() == 3 || params.size() == 4) && params[0] == "-c";
}

std::string TCommandLine::ConversionInput() const { return IsConversion() ? params[1] : std::string(); }

std::string TCommandLine::ConversionOutput() const { return IsConversion() ? params[2] : std::string(); }

std::int32_t PropertyColumnOf(std::string_view word) {
    // The cast keeps tolower defined for bytes above 127.
    if (word.empty() || std::tolower(static_cast<unsigned char>(word[0])) != 'p') return -1;
    std::int32_t n = 0;
    if (!TryStrToInt(word.substr(1), n)) return -1;
    // "p3" gives 2; "p0" gives -1, the same as no column.
    return n - 1;
}

std::int32_t TCommandLine::ConversionPropertyColumn() const {
    if (!IsConversion() || params.size() < 4) return -1;
    return PropertyColumnOf(params[3]);
}

std::string TCommandLine::FileToOpen() const { return params.empty() ? std::string() : params[0]; }

std::int32_t TCommandLine::JobToShow() const {
    if (params.size() < 2) return 0;
    // "3" gives 2, while "abc" falls back to 1 and gives 0.
    return SafeStrToInt(params[1], 1) - 1;
}

TConversionOutput ConversionOutputKind(const std::string& filename) {
    // "OUT.JPG" ends up as ".jpg"; ".jpeg" is unknown, and so is a file named just ".jpg", whose
    // leading dot starts no extension.
    std::string ext = std::filesystem::path(filename).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".jpg") return TConversionOutput::Jpeg;
    if (ext == ".xyz") return TConversionOutput::Xyz;
    if (ext == ".mfj") return TConversionOutput::Mfj;
    return TConversionOutput::Unknown;
}

}  // namespace qm
