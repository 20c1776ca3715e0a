// The anharmonic tables of a Gaussian frequency job ("Anharmonic Infrared
// Spectroscopy": fundamental bands, overtones, combination bands) as five stick spectra.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"

namespace qm::gaussjob {

namespace {

// The rows of one table: from the first line holding "." in the 20 lines after the
// table's title up to the line before the first line without "." (to `last` when every
// line has one).
struct TAnharmRows {
    std::int32_t first = -1;
    std::int32_t last = -1;
};

// A line that opens another part of the anharmonic output: a table title, a units
// line or a banner.
bool OpensAnotherPart(std::string_view line) {
    std::size_t b = 0;
    while (b < line.size() && static_cast<unsigned char>(line[b]) <= 32) ++b;
    const std::string_view text = line.substr(b);
    return text.starts_with("Units:") || text.starts_with("=") || AtColumn(line, "Fundamental Bands", 2) ||
           AtColumn(line, "Overtones", 2) || AtColumn(line, "Combination Bands", 2) ||
           line.find("Anharmonic Infrared Spectroscopy") != std::string_view::npos;
}

// A table without rows (a molecule with one mode has no combination bands) must not take
// the lines of the next part ("Dipole strengths (DS) in 10^-40 esu^2.cm^2") as its rows,
// so the first row is never looked for past such a line.
bool FindAnharmRows(const TParserList& list, std::int32_t title, std::int32_t last, TAnharmRows& rows) {
    rows.first = -1;
    for (std::int32_t i = title + 1; i <= std::min(title + 20, last); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (OpensAnotherPart(line)) break;
        if (line.find('.') != std::string_view::npos) {
            rows.first = i;
            break;
        }
    }
    if (rows.first < 0) return false;
    rows.last = last;
    for (std::int32_t i = rows.first; i <= last; ++i)
        if (list.AnsiLine(i).find('.') == std::string_view::npos) {
            rows.last = i - 1;
            break;
        }
    return true;
}

// The last `count` values of a row (0 for a number that is not there), in row order.
std::vector<double> LastValues(std::string_view row, std::size_t count) {
    std::vector<double> all = AnharmRowNumbers(row);
    std::vector<double> values(count, 0.0);
    const std::size_t take = std::min(count, all.size());
    std::copy(all.end() - static_cast<std::ptrdiff_t>(take), all.end(),
              values.end() - static_cast<std::ptrdiff_t>(take));
    return values;
}

}  // namespace

std::vector<double> AnharmRowNumbers(std::string_view row) {
    std::vector<double> numbers;
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] != '.') continue;
        // The number is the word the decimal point stands in.
        std::size_t b = i;
        while (b > 0 && !blank(row[b - 1])) --b;
        std::size_t e = i + 1;
        while (e < row.size() && !blank(row[e])) ++e;
        numbers.push_back(SafeStrToFloat(row.substr(b, e - b), 0));
        i = e;  // one number per word, whatever else it holds
    }
    return numbers;
}

bool ReadAnharmFreqData(TJobData& job, const TParserList& list, std::int32_t beg, std::int32_t last) {
    last = std::min(last, list.Count() - 1);
    beg = std::max(beg, 0);
    if (beg > last) return false;

    const std::int32_t head = list.FindCopyFromTo("Anharmonic Infrared Spectroscopy", 15, beg, last);
    if (head < 0) return false;
    const std::int32_t fundtitle = list.FindCopyFromTo("Fundamental Bands", 2, head + 1, std::min(head + 20, last));
    TAnharmRows fund;
    if (fundtitle < 0 || !FindAnharmRows(list, fundtitle, last, fund)) return false;
    const std::int32_t overtitle = list.FindCopyFromTo("Overtones", 2, fund.last + 1, std::min(fund.last + 10, last));
    TAnharmRows over;
    if (overtitle < 0 || !FindAnharmRows(list, overtitle, last, over)) return false;
    const std::int32_t combtitle =
        list.FindCopyFromTo("Combination Bands", 2, over.last + 1, std::min(over.last + 10, last));
    TAnharmRows comb;
    if (combtitle < 0 || !FindAnharmRows(list, combtitle, last, comb)) return false;

    TDoubleArray harmfreqs;
    TDoubleArray harmintens;
    TDoubleArray fundfreqs;
    TDoubleArray fundintens;
    for (std::int32_t i = fund.first; i <= fund.last; ++i) {
        std::vector<double> v = AnharmRowNumbers(list.AnsiLine(i));
        v.resize(std::max<std::size_t>(v.size(), 4), 0.0);
        harmfreqs.Add(v[0]);
        fundfreqs.Add(v[1]);
        harmintens.Add(v[2]);
        fundintens.Add(v[3]);
    }
    const auto lasttwo = [&list](const TAnharmRows& rows, TDoubleArray& freqs, TDoubleArray& intens) {
        for (std::int32_t i = rows.first; i <= rows.last; ++i) {
            const std::vector<double> v = LastValues(list.AnsiLine(i), 2);
            freqs.Add(v[0]);
            intens.Add(v[1]);
        }
    };
    TDoubleArray overfreqs;
    TDoubleArray overintens;
    lasttwo(over, overfreqs, overintens);
    TDoubleArray combfreqs;
    TDoubleArray combintens;
    lasttwo(comb, combfreqs, combintens);

    for (const TAnharmRows& rows : {fund, over, comb})
        for (std::int32_t i = rows.first; i <= rows.last; ++i) job.AddSourceLine(list, i);

    TDoubleArray allfreqs(fundfreqs);
    allfreqs.AddArray(overfreqs);
    allfreqs.AddArray(combfreqs);
    TDoubleArray allintens(fundintens);
    allintens.AddArray(overintens);
    allintens.AddArray(combintens);

    job.FHasAnharmSpectra = true;
    job.FAnharmSpectraData.SpecName = "Anharmonic spectrum";
    job.FAnharmSpectraData.FSpectrumsCount = 0;
    job.AddAnharmSpectrum(harmfreqs, harmintens, "Fund. bands (Eharm-Iharm)");
    job.AddAnharmSpectrum(fundfreqs, fundintens, "Fund. bands (Eanharm-Ianharm)");
    job.AddAnharmSpectrum(overfreqs, overintens, "Overtones (anharm)");
    job.AddAnharmSpectrum(combfreqs, combintens, "Combination Bands (anharm)");
    job.AddAnharmSpectrum(allfreqs, allintens, "All together (anharm)");
    return true;
}

}  // namespace qm::gaussjob
