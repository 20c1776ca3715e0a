// The excitation tables of an ORCA geometry (TD-DFT, CIS and the correlated methods):
// absorption and CD spectra, each a spectrum of the step over the same bands.
#include <array>
#include <cmath>
#include <string_view>

#include "molecule/chemdata_u.h"
#include "readers/orca/orca_step_detail.h"
#include "readers/orca/orca_text.h"

namespace qm {

using namespace orcatext;

namespace orcastep {

namespace {

// One kind of table: its heading and column, the spectrum's name, whether it sets the
// band energies, and where its value and transition vector stand among the numbers of a
// row (the numbers with a decimal point, counted from 0; vector -1: none).
struct TTableKind {
    std::string_view marker;
    std::int32_t column;
    std::string_view name;
    bool energies;
    std::int32_t value;
    std::int32_t vector;
};

// The older programs print the energy in cm-1 first; the newer ones (column 22) print
// the transition label, then eV, cm-1 and nm: their numbers are shifted by one.
constexpr std::array<TTableKind, 13> cTables{{
    {"ABSORPTION SPECTRUM", 26, "TD-DFT absorption spectrum", true, 2, 3},
    {"ABSORPTION SPECTRUM", 33, "TD-DFT absorption spectrum", true, 2, 3},
    {"ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS", 10, "Abs. spectrum via trans. el. dip. mom.", true,
     2, 4},
    {"ABSORPTION SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS", 10, "Abs. spectrum via trans. vel. dip. mom.",
     false, 2, 4},
    {"CD SPECTRUM", 30, "CD spectrum", false, 2, 3},
    {"ABSORPTION SPECTRUM", 36, "TD-DFT absorption spectrum", true, 2, 4},
    {"CD SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS", 10, "CD spectrum via trans. vel. dip. mom.", false, 2, 3},
    {"ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS", 22, "Abs. spectrum via trans. el. dip. mom.", true,
     3, 5},
    {"ABSORPTION SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS", 22, "Abs. spectrum via trans. vel. dip. mom.",
     false, 3, 5},
    {"CD SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS", 22, "CD spectrum via trans. el. dip. mom.", false, 3, 4},
    {"CD SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS", 22, "CD spectrum via trans. vel. dip. mom.", false, 3, 4},
    {"ABSORPTION SPECTRUM COMBINED ELECTRIC DIPOLE + MAGNETIC DIPOLE + ELECTRIC QUADRUPOLE SPECTRUM    ", 22,
     "A. sp. comb. el. dip. + magn. dip. + el.q.", false, 6, -1},
    {"ABSORPTION SPECTRUM COMBINED ELECTRIC DIPOLE + MAGNETIC DIPOLE + ELECTRIC QUADRUPOLE SPECTRUM (Velocity)", 22,
     "A. sp. comb. el. dip. + magn. dip. + el.q. (vel.)", false, 6, -1},
}};
// Tables from this row on carry the transition label first.
constexpr std::int32_t cFirstShifted = 7;
constexpr std::int32_t cLastShifted = 10;
// Tables from this row on print no transition vector.
constexpr std::int32_t cFirstWithoutVectors = 11;

double NumberOr0(const TDoubleArray& numbers, std::int32_t k) { return k < numbers.Count() ? numbers[k] : 0.0; }

// One table whose heading is line `head`; false when the reading of tables ends here.
bool ReadTable(TReading& r, std::int32_t head, std::int32_t type) {
    const TTableKind& kind = cTables[static_cast<std::size_t>(type)];
    const std::int32_t first = r.list.FindCopyFromToInAnyPosition(".", head + 1, std::min(head + 20, r.lastline));
    if (first < 0) return false;
    const std::int32_t end = r.list.FindCharAbsenseInAnyPosition('.', first, r.lastline);
    if (end < 0) return false;
    TSpectrumData& sp = r.step.EditSpectrum();
    // A geometry holds seven spectra; a further table is not read.
    if (sp.FSpectrumsCount >= MaxSpectrumsCount) return false;
    const std::int32_t rows = end - first;
    sp.SetBandsCount(rows);
    sp.AddSpectrum(kind.name);
    TSpectrumRec& spectrum = sp.FSpectrums[static_cast<std::size_t>(sp.FSpectrumsCount - 1)];
    spectrum.HasVects = true;
    const std::int32_t p = type >= cFirstShifted && type <= cLastShifted ? 1 : 0;
    TDoubleArray numbers;
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::string_view line = r.list.AnsiLine(first + row);
        ExtractFloatDigitsFromStringByPoint(line, numbers);
        TBandEnergyRec& band = sp.Energies[static_cast<std::size_t>(row)];
        if (type < cFirstWithoutVectors && band.nm != 0 && std::fabs(band.nm - NumberOr0(numbers, p + 1)) > 1e-10) {
            // The table's wavelengths contradict those of an earlier table.
            spectrum.ReadError = true;
            break;
        }
        if (kind.energies) {
            band.cmm1 = NumberOr0(numbers, p);
            band.nm = NumberOr0(numbers, p + 1);
            band.ev = p == 1 ? NumberOr0(numbers, 0) : band.cmm1 / autocmm1coef * autoevcoef;
        }
        TTransDataRec& value = spectrum.Bands[static_cast<std::size_t>(row)];
        value.val = NumberOr0(numbers, kind.value);
        if (kind.vector < 0) {
            spectrum.HasVects = false;
        } else if (line.find("spin forbidden") == std::string_view::npos) {
            if (kind.vector + 2 < numbers.Count())
                value.vect = TVect{numbers[kind.vector], numbers[kind.vector + 1], numbers[kind.vector + 2]};
            else
                spectrum.HasVects = false;
        }
    }
    if (type < cFirstWithoutVectors && !spectrum.HasVects) gausstext::MarkSignificantError(r.step);
    r.step.AddSourceLineStrip(r.list, first, end - 1);
    r.current = end - 1;
    if (spectrum.ReadError) spectrum.Name += " (can't read properly)";
    return type >= 2;
}

}  // namespace

void ReadSpectra(TReading& r) {
    static const std::array<std::string_view, cTables.size()> markers = [] {
        std::array<std::string_view, cTables.size()> m{};
        for (std::size_t i = 0; i < cTables.size(); ++i) m[i] = cTables[i].marker;
        return m;
    }();
    static const std::array<std::int32_t, cTables.size()> columns = [] {
        std::array<std::int32_t, cTables.size()> c{};
        for (std::size_t i = 0; i < cTables.size(); ++i) c[i] = cTables[i].column;
        return c;
    }();
    while (true) {
        std::int32_t type = -1;
        const std::int32_t head = r.list.FindCopiesFromTo(markers, columns, static_cast<std::int32_t>(markers.size()),
                                                          r.current, r.lastline, type);
        if (head < 0 || !ReadTable(r, head, type)) return;
    }
}

}  // namespace orcastep

}  // namespace qm
