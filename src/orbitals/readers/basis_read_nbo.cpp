// The basis of an NBO FILE31 text: shell entries (atom, components, first primitive,
// primitive count, the NBO labels of the components), then the exponents and the
// raw-primitive coefficients of S, P, D, F and G shells in blocks of four values a line.
#include <array>
#include <vector>

#include "foundation/withtext.h"
#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbreaders_text.h"
#include "platform/ui_services.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

using namespace orbtext;

// Turns an NBO shell list into the shells of a TBasisData, fetching exponents and coefficients by
// position from numeric blocks further down the text. ReadFromNBOList reads those blocks first
// through ReadValuesBlock, because a shell entry holds just a 1-based start and a count into them.
// It then walks the entries up to the line of dashes, taking the shell type from NBOprimtypes and
// the components from NBOLabelComponent. The basis becomes Existing when that walk ends with at
// least one shell; an entry that points outside the blocks or has an unknown label marks the basis
// and its job instead.
constexpr const char* kNBOHFunctionsMessage = "H functions in NBO files are not supported yet.";

// Shell type and spherical flag by the number of components of an entry.
struct TNBOPrimType {
    std::int32_t type = 0;
    bool internal = false;
};
// Indexed directly by the component count: 5 is spherical D and 6 Cartesian D, 7 and 10 are the
// two F kinds, 9 and 15 the two G kinds. Eleven gives type 5, which the reader refuses. The
// element for 4 is bypassed, since the reader splits an SP entry into an S and a P shell.
constexpr std::array<TNBOPrimType, 16> NBOprimtypes{{{0, false},
                                                     {0, false},
                                                     {0, false},
                                                     {1, false},
                                                     {0, false},
                                                     {2, true},
                                                     {2, false},
                                                     {3, true},
                                                     {0, false},
                                                     {4, true},
                                                     {3, false},
                                                     {5, true},
                                                     {0, false},
                                                     {0, false},
                                                     {0, false},
                                                     {4, false}}};

// The value fields of a numeric block: four a line, 18 characters each.
constexpr std::array<std::int32_t, 4> kValueColumns{3, 21, 39, 57};
constexpr std::int32_t kValueWidth = 18;

// The D and F tables are indexed by the last two digits of the label less 1, or less 51 for
// spherical D. Label 202 thus gives subnum 3, and label 251 gives 4.
constexpr std::array<std::int32_t, 6> kDCartesian{0, 3, 4, 1, 5, 2};
constexpr std::array<std::int32_t, 5> kDSpherical{4, 1, 2, 3, 0};
constexpr std::array<std::int32_t, 10> kFCartesian{0, 3, 4, 5, 9, 7, 1, 6, 8, 2};

// The component of an NBO label; false for a label the table does not have.
bool NBOLabelComponent(std::int32_t label, TOrbitalType& t) {
    const std::int32_t l = label / 100;
    const std::int32_t k = label % 100;
    t = {static_cast<TOrbitalTypeNum>(l), 0, k >= 50};
    // A label below 100 is an S component whatever its last digits, so the flag that k >= 50 has
    // just set is reset here: 51 gives the same result as 1. Negative labels pass this test by and
    // end in the default case.
    if (label >= 0 && label < 100) {
        t = {0, 0, false};
        return true;
    }
    switch (l) {
        case 1:
            if (k < 1 || k > 3) return false;
            t.subnum = k - 1;
            return true;
        case 2:
            if (k >= 1 && k <= 6) t.subnum = kDCartesian[static_cast<std::size_t>(k - 1)];
            else if (k >= 51 && k <= 55) t.subnum = kDSpherical[static_cast<std::size_t>(k - 51)];
            else return false;
            return true;
        case 3:
            if (k >= 1 && k <= 10) t.subnum = kFCartesian[static_cast<std::size_t>(k - 1)];
            else if (k >= 51 && k <= 57) t.subnum = k - 51;
            else return false;
            return true;
        case 4:
            // The Cartesian G and H order tables are read backwards: label 401 takes element 14 of
            // GOrbsGaussOrder and label 415 element 0. Spherical labels need no table, so 451 is
            // simply subnum 0.
            if (k >= 1 && k <= 15) t.subnum = GOrbsGaussOrder[static_cast<std::size_t>(15 - k)];
            else if (k >= 51 && k <= 59) t.subnum = k - 51;
            else return false;
            return true;
        case 5:
            if (k >= 1 && k <= 21) t.subnum = HOrbsGaussOrder[static_cast<std::size_t>(21 - k)];
            else if (k >= 51 && k <= 61) t.subnum = k - 51;
            else return false;
            return true;
        default: return false;
    }
}

// One numeric block from line `first`: its lines run to the line before the next blank
// line; the values count is 4 L + m - 4 with m the points of the last line.
bool ReadValuesBlock(const TParserList& list, std::int32_t first, std::int32_t& nlines, std::vector<double>& values) {
    const std::int32_t blank = list.FindFreeString(first, list.Count());
    const std::int32_t last = std::min(blank, list.Count()) - 1;
    if (last < first) return false;
    nlines = last - first + 1;
    // Each value has one decimal point, so the points of the last line tell how many of its four
    // fields are filled. Three lines with two points in the last give 4 * 3 + 2 - 4 = 10 values.
    // More than four points cannot fit kValueColumns and the block is refused.
    const std::int32_t m = PointsFrom(list.AnsiLine(last), 1);
    const std::int32_t count = 4 * nlines + m - 4;
    if (count < 0 || m > 4) return false;
    values.assign(static_cast<std::size_t>(count), 0.0);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string_view line = list.AnsiLine(first + i / 4);
        values[static_cast<std::size_t>(i)] =
            StrToFloat(TrimmedView(Field(line, kValueColumns[static_cast<std::size_t>(i % 4)], kValueWidth)));
    }
    return true;
}

}  // namespace

void ReadFromNBOList(TBasisData& basis, const TParserList& list, std::int32_t begline) {
    basis.Clear();
    TJobData* job = basis.FParentJob;
    // Used for entries that contradict the blocks or the label tables. Shells added before the
    // failure stay in the basis, so callers must go by Existing and not by the shell count. The
    // plain returns in this method set none of these marks.
    const auto failed = [&] {
        basis.Existing = false;
        basis.HadReadProblems = true;
        if (job) job->FSignificantReadError = true;
    };
    std::int32_t probe = 0;
    if (!FieldInt(LineOf(list, begline), 1, 7, probe)) return;
    const std::int32_t dashes = list.FindCopyFromTo("----------------------", 2, begline + 1, list.Count() - 1);
    if (dashes < 0) return;

    // The numeric blocks: exponents, then S, P, D, F and G coefficients.
    const std::int32_t expfirst = dashes + 1;
    if (CharAt(LineOf(list, expfirst), 7) != '.') return;
    std::vector<double> exponents;
    std::int32_t nlines = 0;
    if (!ReadValuesBlock(list, expfirst, nlines, exponents)) return;
    std::array<std::vector<double>, 5> coefs;
    std::array<bool, 5> present{};
    for (std::size_t b = 0; b < coefs.size(); ++b) {
        const std::int64_t first = expfirst + static_cast<std::int64_t>(b + 1) * (nlines + 1);
        if (first + nlines > list.Count()) break;
        std::int32_t blines = 0;
        // A block of another length would put the following ones off the stride, so reading stops
        // there and the later present flags stay false. Shells that need a missing block fail
        // further down.
        present[b] = ReadValuesBlock(list, static_cast<std::int32_t>(first), blines, coefs[b]) && blines == nlines;
        if (!present[b]) break;
    }

    // The shell entries.
    std::int32_t l = begline;
    std::int32_t ordinal = 0;
    while (l < dashes) {
        const TIntArray head = SeekIntDigits(list.AnsiLine(l), 4);
        if (head.Count() != 4) return;
        const std::int32_t atom = head[0];
        const std::int32_t c = head[1];
        const std::int32_t firstprim = head[2];
        const std::int32_t nprims = head[3];
        if (c < 0 || c >= static_cast<std::int32_t>(NBOprimtypes.size())) {
            failed();
            return;
        }
        TIntArray labels = SeekIntDigits(LineOf(list, std::int64_t{l} + 1), 16);
        std::int32_t entrylines = 2;
        // More than ten components run on to a second label line, so the entry takes three lines.
        // The step at the end of the loop must use the same number, or the next head would be read
        // from a label line.
        if (c > 10) {
            labels.AddArray(SeekIntDigits(LineOf(list, std::int64_t{l} + 2), 16));
            entrylines = 3;
        }
        const TNBOPrimType kind = c == 4 ? TNBOPrimType{0, false} : NBOprimtypes[static_cast<std::size_t>(c)];
        // This must come before the coefficient block is chosen: coefs and present have five
        // elements, and type 5 would index past them. The user is told and the basis is not
        // Existing, but it is not marked as a read problem.
        if (c != 4 && kind.type == 5) {
            Ui().ShowMessage(kNBOHFunctionsMessage);
            basis.Existing = false;
            return;
        }
        // firstprim counts from 1: a start of 5 with 3 primitives uses elements 4 to 6 and needs
        // at least 7 exponents. The sum is made in 64 bits so that huge numbers in the text cannot
        // wrap round and pass.
        if (atom < 1 || nprims < 0 || firstprim < 1 ||
            std::int64_t{firstprim} - 1 + nprims > static_cast<std::int64_t>(exponents.size()) ||
            (c == 4 && labels.Count() < 4)) {
            failed();
            return;
        }
        // The halves of an SP entry, or the one shell.
        const std::int32_t halves = c == 4 ? 2 : 1;
        std::int32_t labelpos = 0;
        for (std::int32_t h = 0; h < halves; ++h) {
            // An SP entry gives type 0 with the first label, then type 1 with the next three. Both
            // halves use the same primitives and exponents but take their coefficients from
            // different blocks.
            const std::int32_t type = c == 4 ? h : kind.type;
            const std::int32_t ncomp = c == 4 ? (h == 0 ? 1 : 3) : labels.Count();
            std::size_t block = static_cast<std::size_t>(type);
            // A G shell in a text without a G block takes its coefficients from the F block.
            if (type == 4 && !present[4]) block = 3;
            // The block's own size is checked as well, because equal line counts still allow a
            // shorter last line than that of the exponents.
            if (!present[block] || std::int64_t{firstprim} - 1 + nprims > static_cast<std::int64_t>(coefs[block].size())) {
                failed();
                return;
            }
            TBasisShell& shell = basis.AddFunc(nprims, ncomp);
            shell.PrimType = type;
            shell.SetInternal(c != 4 && kind.internal);
            shell.IsSpBeg = c == 4 && h == 0;
            shell.AtomNum = atom - 1;
            // Both halves of an SP entry get the same ordinal, and IsSpBeg is set on the S half
            // alone. The ordinal runs through the whole list and does not restart at each atom.
            shell.OrigShellNum = ordinal;
            for (std::int32_t w = 0; w < nprims; ++w) {
                const auto at = static_cast<std::size_t>(firstprim - 1 + w);
                shell.prims[static_cast<std::size_t>(w)].exponent = exponents[at];
                shell.prims[static_cast<std::size_t>(w)].coef = coefs[block][at];
            }
            // The component list lies at the same index as the shell just added, so it has to be
            // fetched after AddFunc and before the next shell.
            TShellComponentList& comps = basis.FGaussiansOrderData[static_cast<std::size_t>(basis.ShellsCount() - 1)];
            for (std::int32_t k = 0; k < ncomp; ++k) {
                TOrbitalType t;
                if (!NBOLabelComponent(labels[labelpos + k], t)) {
                    failed();
                    return;
                }
                comps.Gaussians[static_cast<std::size_t>(k)] = t;
            }
            labelpos += ncomp;
        }
        ++ordinal;
        l += entrylines;
    }
    basis.Existing = basis.ShellsCount() > 0;
    basis.FHasGaussiansOrderData = true;
    // The values of the text were stored in coef, not in origcoef as the ORCA reader does, hence
    // this call in place of CalculateCoefs. It comes last, when the shells are complete.
    basis.UnderCalculateCoefs();
}

}  // namespace qm
