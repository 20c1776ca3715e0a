// The section index of a formatted checkpoint text.
#include "results/fchreader_u.h"

#include <cstddef>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"

namespace qm {

namespace {

// Characters first .. first + count - 1 (1-based) of a line, cut at its end.
std::string_view Field(std::string_view line, std::size_t first, std::size_t count) noexcept {
    if (first < 1 || first > line.size()) return {};
    return line.substr(first - 1, count);
}

// Values per data line and characters per value of an array of one type letter.
struct TArrayLayout {
    std::int32_t perline = 6;
    std::size_t width = 12;
    bool converted = true;  // character and logical values are not converted
};

TArrayLayout LayoutOf(char type) noexcept {
    switch (type) {
        case 'R': return {5, 16, true};
        case 'C': return {5, 12, false};
        case 'L': return {72, 1, false};
        default: return {6, 12, true};
    }
}

}  // namespace

TFCHReader::TFCHReader(const TParserList& list) : FSourceList(&list) {
    const std::int32_t count = list.Count();
    if (count > 0) FDescription.emplace_back(list.AnsiLine(0));
    if (count > 1) {
        FRoute = SeekStrings(list.AnsiLine(1));
        if (FRoute.size() < 3) FRoute.clear();
    }
    std::int32_t cur = 2;
    while (cur < count) {
        const std::string_view header = list.AnsiLine(cur);
        const char type = header.size() >= 44 ? header[43] : ' ';
        const bool real = type == 'R';
        const bool isarray = Field(header, 48, 2) == "N=";
        std::int32_t n = 1;
        if (isarray && !TryStrToInt(Field(header, 50, 12), n)) {
            FCountError = true;
            FCorrect = false;
            break;
        }
        const TArrayLayout layout = LayoutOf(type);
        std::int32_t datalines = 0;
        bool fits = true;
        if (isarray) {
            // An array of N values takes (N - 1) div perline + 1 lines (one for N = 0).
            datalines = n > 0 ? (n - 1) / layout.perline + 1 : 1;
            fits = n >= 0 && static_cast<std::int64_t>(cur) + datalines <= count - 1;
        }
        // A damaged count is never allocated: an array that cannot be in the text keeps
        // no values at all.
        TFCHSection& sec = AddSection(fits ? n : 0, real);
        sec.name = std::string(TrimmedView(Field(header, 1, 43)));
        sec.IsRational = real;
        sec.sourcebeg = cur;
        if (!isarray) {
            sec.DigitString = std::string(Field(header, 50, real ? 22 : 12));
            bool ok = false;
            if (real) {
                double v = 0;
                ok = TryStrToFloat(sec.DigitString, v);
                sec.RValues[0] = ok ? v : 0;
            } else {
                std::int32_t v = 0;
                ok = TryStrToInt(sec.DigitString, v);
                sec.IValues[0] = ok ? v : 0;
            }
            if (!ok) FCorrect = false;
            sec.sourcelast = cur;
            ++cur;
            continue;
        }
        if (!fits) {
            sec.sourcelast = count - 1;
            FCorrect = false;
            break;
        }
        sec.sourcelast = cur + datalines;
        if (layout.converted)
            for (std::int32_t i = 0; i < n; ++i) {
                const std::string_view line = list.AnsiLine(cur + 1 + i / layout.perline);
                const std::string_view text =
                    Field(line, static_cast<std::size_t>(i % layout.perline) * layout.width + 1, layout.width);
                if (real) {
                    double v = 0;
                    if (!TryStrToFloat(text, v)) {
                        v = 0;
                        FCorrect = false;
                    }
                    sec.RValues[static_cast<std::size_t>(i)] = v;
                } else {
                    std::int32_t v = 0;
                    if (!TryStrToInt(text, v)) {
                        v = 0;
                        FCorrect = false;
                    }
                    sec.IValues[static_cast<std::size_t>(i)] = v;
                }
            }
        cur += datalines + 1;
    }
}

TFCHSection& TFCHReader::AddSection(std::int32_t digitscount, bool isrational) {
    FSections.emplace_back();
    TFCHSection& sec = FSections.back();
    sec.ItemsCount = digitscount;
    const auto n = static_cast<std::size_t>(digitscount > 0 ? digitscount : 0);
    if (isrational)
        sec.RValues.assign(n, 0.0);
    else
        sec.IValues.assign(n, 0);
    FSectionsCount = static_cast<std::int32_t>(FSections.size());
    return sec;
}

std::int32_t TFCHReader::FindSection(std::string_view name) {
    for (std::int32_t i = 0; i < FSectionsCount; ++i)
        if (FSections[static_cast<std::size_t>(i)].name == name) {
            AddSectionSourceLines(i);
            return i;
        }
    return -1;
}

void TFCHReader::AddSectionSourceLines(std::int32_t secnum) {
    if (secnum < 0 || secnum >= FSectionsCount || !FSourceList) return;
    const TFCHSection& sec = FSections[static_cast<std::size_t>(secnum)];
    for (std::int32_t l = sec.sourcebeg; l <= sec.sourcelast; ++l) FSourceLines.AddSourceLine(l, *FSourceList);
}

}  // namespace qm
