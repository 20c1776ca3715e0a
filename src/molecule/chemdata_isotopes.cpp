// The isotope table: per-element queries, the reader of NIST-style isotope files and
// the start-up with its fallbacks.
#include "molecule/chemdata_isotopes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

constinit TIsotopesTable IsotopesData{};
std::filesystem::path IsotopesDataSourceFileName;
constinit bool IsotopesDataSourceFileIsStandard = false;

namespace {

constexpr std::int64_t kMaxIsotopesFileSize = 16 << 20;

[[noreturn]] void RaiseReadError() { throw Exception("NIST atomic masses read error"); }
[[noreturn]] void RaiseIdentification() { throw Exception("Problem with isotopes identification."); }

}  // namespace

// ---------------------------------------------------------------------------------------
// One element

double TIsotopeData::AverMass() const {
    double sum = 0;
    const int n = std::clamp(IsotopesCount, 0, MaxIsotopesCount);
    for (int k = 0; k < n; ++k) sum += Isotopes[k].mass * Isotopes[k].percent;
    return sum;
}

std::int32_t TIsotopeData::MainIsotopeInd() const {
    const int n = std::clamp(IsotopesCount, 0, MaxIsotopesCount);
    if (n == 0) return 0;
    int best = -1;
    double bestpercent = 0;
    for (int k = 0; k < n; ++k) {
        if (Isotopes[k].percent > bestpercent) {
            bestpercent = Isotopes[k].percent;
            best = k;
        }
    }
    if (best < 0) RaiseIdentification();
    return best;
}

double TIsotopeData::MainIsotopeMass() const { return Isotopes[MainIsotopeInd()].mass; }

std::int32_t TIsotopeData::FindIsotopeIndByIntMass(std::int32_t intmass) const {
    const int n = std::clamp(IsotopesCount, 0, MaxIsotopesCount);
    for (int k = 0; k < n; ++k)
        if (Isotopes[k].intmass == intmass) return k;
    RaiseIdentification();
}

int GetAtomChargeFromMass(double mass) {
    const double target = std::nearbyint(mass);
    int best = 1;
    double bestdist = 9999999;
    for (int t = 1; t <= MaxAtomType; ++t) {
        const double dist = std::fabs(std::nearbyint(IsotopesData[t].AverMass()) - target);
        if (dist < bestdist) {
            bestdist = dist;
            best = t;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------
// Reading

void ParseNistIsotopesData(std::span<const std::string> lines, TIsotopesTable& table) {
    for (int t = 1; t <= MaxAtomType; ++t) {
        TIsotopeData& data = table[t];
        data.IsotopesCount = 0;
        data.Isotopes = {};
    }
    int current = 0;
    for (const std::string& source : lines) {
        std::string line = CuttenString(source);
        if (line.empty() || line.find("//") != std::string::npos) continue;
        if (line.compare(0, 19, std::string(19, '_')) == 0) {
            current = 0;
            continue;
        }
        int points = 0;
        if (NonFloatDigitsCountInString(line) == 2 && LastString(line) != "1") {
            // Element line: atomic number, symbol, mass number, mass, abundance, then the
            // standard atomic weight, which is cut off.
            const std::int32_t z = StrToInt(FirstString(line));
            if (z < 0 || z > MaxAtomType) continue;
            current = z;
            if (const auto bracket = line.find('['); bracket != std::string::npos) line.resize(bracket);
            if (line.size() > 44) {
                if (const auto late = line.find('.', 44); late != std::string::npos) {
                    std::int32_t digitbeg = static_cast<std::int32_t>(late) + 1;
                    ExtractDigitFromStringByPoint(line, static_cast<std::int32_t>(late) + 1, digitbeg);
                    line.resize(static_cast<std::size_t>(std::max(digitbeg - 1, 0)));
                }
            }
        }
        for (const char c : line) points += c == '.';
        if (points == 1 && LastString(line) == "1") {
            line += ".0";
            points = 2;
        }
        if (points < 2) continue;
        const TDoubleArray values = ExtractFloatDigitsFromStringNoFlPoint(line);
        if (values.Count() != 2) RaiseReadError();
        const double mass = values[0];
        const double percent = values[1];
        if (!(percent > 0) || current == 0) continue;
        TIsotopeData& data = table[current];
        if (data.IsotopesCount >= MaxIsotopesCount) RaiseReadError();
        TIsotopeRec& rec = data.Isotopes[data.IsotopesCount++];
        rec.mass = mass;
        rec.percent = percent;
    }
    for (int t = 1; t <= MaxAtomType; ++t) {
        TIsotopeData& data = table[t];
        if (data.IsotopesCount == 0) continue;
        double sum = 0;
        int last = -1;
        for (int k = 0; k < data.IsotopesCount; ++k) {
            TIsotopeRec& rec = data.Isotopes[k];
            sum += rec.percent;
            const double rounded = std::nearbyint(rec.mass);
            rec.intmass = std::fabs(rounded) < 2e9 ? static_cast<std::int32_t>(rounded) : 0;
            if (rec.percent > 0) last = k;
        }
        if (!Equal(sum, 1.0)) RaiseReadError();
        data.IsotopesCount = last + 1;
        data.SelfNum = t;
    }
}

namespace {

// The lines of a text as the program's string lists hold them (CR LF, LF or CR ends a
// line; a UTF-8 byte-order mark is dropped).
std::vector<std::string> TextLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return GetStringListFromString(text, false);
}

// Parses the lines and, when they are valid, makes them the program's isotope table.
void InstallIsotopesData(std::vector<std::string> lines, const std::filesystem::path& filename, bool standard) {
    auto fresh = std::make_unique<TIsotopesTable>();
    (*fresh)[0] = IsotopesData[0];
    for (int t = 1; t <= MaxAtomType; ++t) (*fresh)[t].CurrChosenIsotopeInd = IsotopesData[t].CurrChosenIsotopeInd;
    ParseNistIsotopesData(lines, *fresh);
    IsotopesData = *fresh;
    IsotopesDataSourceText = std::move(lines);
    IsotopesDataSourceFileName = filename;
    IsotopesDataSourceFileIsStandard = standard;
}

void ReadIsotopesFile(const std::filesystem::path& filename, bool standard) {
    std::string bytes;
    {
        TFileStream stream(filename, fmOpenRead | fmShareDenyWrite);
        // An isotope table is a few ten kilobytes; anything huge is not one.
        if (stream.Size() > kMaxIsotopesFileSize) RaiseReadError();
        bytes.resize(static_cast<std::size_t>(stream.Size()));
        stream.ReadBuffer(bytes.data(), bytes.size());
    }
    InstallIsotopesData(TextLines(bytes), filename, standard);
}

}  // namespace

void ReadNistIsotopesData(bool stfile, const std::filesystem::path& filename) {
    if (stfile)
        ReadIsotopesFile(ProgramFile(IsotopesDataFileName), true);
    else
        ReadIsotopesFile(filename, false);
}

bool ReadNistIsotopesData() {
    const TProgramFileLoad read = LoadProgramFileWithFallback(
        IsotopesDataFileName, "isotope table", [](const std::filesystem::path& file) { ReadIsotopesFile(file, true); });
    const std::string& problem = read.problem;
    if (read.loaded) {
        if (!problem.empty()) Ui().ShowWarning(problem + "The program's standard isotope table is used instead.");
        return problem.empty();
    }
    InstallIsotopesData(TextLines(BuiltInIsotopesDataText()), {}, true);
    Ui().ShowWarning(problem + "The isotope table built into the program is used instead.");
    return false;
}

}  // namespace qm
