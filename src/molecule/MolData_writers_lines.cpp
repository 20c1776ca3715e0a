// Column placement of the structure-file lines and the saving of a file's lines.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_writers.h"
#include "platform/program_files.h"

namespace qm {

namespace writers {

namespace {

// The length of the line without its trailing blanks.
std::int64_t UsedLength(const std::string& line) noexcept {
    const std::size_t last = line.find_last_not_of(' ');
    return last == std::string::npos ? 0 : static_cast<std::int64_t>(last) + 1;
}

}  // namespace

void PutFrom(std::string& line, std::string_view text, std::int32_t startcol, std::int32_t mingap) {
    const std::int64_t used = UsedLength(line);
    std::int64_t start = startcol;
    if (start < used + 1 + std::max<std::int32_t>(mingap, 0) || start < 1) start = used == 0 ? 1 : used + 2;
    const auto begin = static_cast<std::size_t>(start - 1);
    if (line.size() < begin + text.size()) line.resize(begin + text.size(), ' ');
    line.replace(begin, text.size(), text);
}

void PutEndingAt(std::string& line, std::string_view text, std::int32_t endcol, std::int32_t mingap) {
    const std::int64_t start = std::int64_t{endcol} - static_cast<std::int64_t>(text.size()) + 1;
    PutFrom(line, text, static_cast<std::int32_t>(std::clamp<std::int64_t>(start, -1, INT32_MAX)), mingap);
}

void RequireCoordsFit(const TVect& pos, std::int32_t decimals, std::int32_t intwidth, std::int32_t atomnum,
                      std::string_view formatname) {
    for (const double v : {pos.x, pos.y, pos.z}) {
        const std::string text = FormatFixed(v, decimals);
        const std::size_t point = text.find('.');
        if (std::isfinite(v) && (point == std::string::npos ? text.size() : point) <= static_cast<std::size_t>(intwidth))
            continue;
        const std::string most(static_cast<std::size_t>(intwidth), '9');
        const std::string least(static_cast<std::size_t>(std::max(intwidth - 1, 1)), '9');
        const std::string fraction = "." + std::string(static_cast<std::size_t>(decimals), '9');
        throw Exception("Atom " + std::to_string(std::int64_t{atomnum} + 1) + " lies too far from the origin for the columns of " +
                        std::string(formatname) + ": every coordinate must lie between -" + least + fraction + " and " +
                        most + fraction + " angstrom (" + text + ").");
    }
}

void PutAtPoint(std::string& line, std::string_view text, std::int32_t pointcol, std::int32_t mingap) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) {
        PutEndingAt(line, text, pointcol - 1, mingap);
        return;
    }
    const std::int64_t start = std::int64_t{pointcol} - static_cast<std::int64_t>(point);
    PutFrom(line, text, static_cast<std::int32_t>(std::clamp<std::int64_t>(start, -1, INT32_MAX)), mingap);
}

}  // namespace writers

char XYZBondLetter(TBondType bondtype) noexcept {
    switch (bondtype) {
        case btAromatic: return 'A';
        case btDouble: return 'D';
        case btTriple: return 'T';
        case btHBond: return 'H';
        default: return 'S';
    }
}

std::int32_t MDLBondType(TBondType bondtype) noexcept {
    switch (bondtype) {
        case btAromatic: return 4;
        case btDouble: return 2;
        case btTriple: return 3;
        case btHBond: return 0;
        default: return 1;
    }
}

void SaveLinesToFile(const std::filesystem::path& filename, std::span<const std::string> lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    std::string error;
    if (!WriteFileAtomically(filename, bytes, &error))
        throw Exception(error.empty() ? "Cannot write file: " + filename.string() : error);
}

}  // namespace qm
