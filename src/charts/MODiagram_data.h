#pragma once
// The orbital energy diagram without its window: the levels of one computed geometry
// (a closed-shell set, separate alpha and beta sets, a restricted open-shell set with
// its two occupations, or natural orbitals), their labels, the table beside the diagram,
// the HOMO-LUMO difference calculator, and the chart that draws them (charts/ui/
// MODiagram_u.h shows it; qmprobe's `modiagram` prints the same data).
//
// The chart (platform/chart.h) holds six series in this order: 0 horizontal bars
// "Alpha MOs", 1 horizontal bars "Beta MOs", 2 points "Captions" (the level labels as
// marks), 3 points "Up arrows", 4 points "Down arrows", 5 points "Border" (two invisible
// points that fix the frame). The hidden bottom axis carries the level-line coordinate,
// 0 to 1 across the diagram (the frame runs from -0.5 to 1.5); every series is drawn
// against both energy axes.
//
// Energies are kept in hartree; the diagram and the table show them times
// FEnergiesRecalcCoef while FRecalcEnergies is set. The difference calculator always
// works on the raw energies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/MODiagramStyle_u.h"

namespace qm {

class TChart;
struct TMOEnergies;

// An alpha level (or the one level of a single set).
struct TAlphaMOLevel {
    double energy = 0;  // hartree
    bool occupiedalpha = false;
    bool occupiedbeta = false;
    std::int32_t orbnum = 0;  // 0-based number of the orbital in its set
    std::string sym;
};

struct TBetaMOLevel {
    double energy = 0;
    bool occupied = false;
    std::int32_t orbnum = 0;
    std::string sym;
};

// What the diagram is given (the caller keeps its own data): energies in orbital order,
// occupied orbitals first; beta energies only for separate beta orbitals; symmetry
// labels, one per energy, only when the orbitals have them.
struct TMODiagramInput {
    std::vector<double> alphamos;
    std::optional<std::vector<double>> betamos;
    std::optional<std::vector<std::string>> alphasyms;
    std::optional<std::vector<std::string>> betasyms;
    bool hasuorro = false;  // open shell: unrestricted or restricted open-shell
    std::int32_t alphaocccount = 0;
    std::int32_t realbetaocccount = 0;
    std::int32_t firstalphamonum = 0;
    std::int32_t firstbetamonum = 0;
    bool ismcscf = false;  // natural orbitals
};

// What the main window gives the diagram for a geometry's orbital energies: both sets
// (beta only when there are beta energies), the symmetries when the energies carry
// them, whether the wave function is open-shell, the occupied counts (the real beta
// count), the first orbital numbers and the natural-orbital flag.
TMODiagramInput MODiagramInputOf(const TMOEnergies& mo);

// The units of the diagram's energies ("MO energies (A.U.)", "(eV)", "(cm**-1)") and of
// the difference ("A. U.", "eV", "cm**-1"), by index.
double MOEnergyUnitCoef(std::int32_t unit);

// One entry of the difference lists: the level it names (none for the empty entry).
struct TMODiffItem {
    std::string text;
    bool beta = false;
    std::int32_t index = -1;  // into FAlphaMos or FBetaMos; -1 for the empty entry
};

class TMODiagramData {
public:
    std::vector<TAlphaMOLevel> FAlphaMos;
    std::vector<TBetaMOLevel> FBetaMos;
    bool FIsROHF = false;
    bool FHasSymmetries = false;
    bool FIsMCSCF = false;
    bool FRecalcEnergies = false;
    double FEnergiesRecalcCoef = 1;

    // Takes the orbitals (every level replaced).
    void Take(const TMODiagramInput& input);
    void Clear();
    bool HasBetaMos() const { return !FBetaMos.empty(); }
    double ShownEnergy(double energy) const { return FRecalcEnergies ? energy * FEnergiesRecalcCoef : energy; }
    // Unit 0 switches the recount off, 1 (eV) and 2 (cm**-1) on with their factors.
    void SetEnergyUnit(std::int32_t unit);

    // ---- labels
    // The label kinds offered: numbers, numbers+occupancies, and with symmetries also
    // symmetries and numbers+symmetries.
    std::vector<std::string> LabelKinds() const;
    // The offered kind, or 0 when `kind` is not offered.
    std::int32_t OfferedLabelKind(std::int32_t kind) const;
    std::string AlphaLabel(std::int32_t k, std::int32_t kind) const;
    std::string BetaLabel(std::int32_t k, std::int32_t kind) const;

    // ---- the table: a header row, then one row per level of the longer list
    std::vector<std::string> TableHeaders() const;
    std::vector<std::vector<std::string>> TableRows() const;

    // ---- the difference calculator
    // The entries of both lists: the empty one, every alpha level, every beta level.
    std::vector<TMODiffItem> DiffItems() const;
    // The entries preselected: the lowest unoccupied level (the LUMO) and the highest
    // occupied one (the HOMO), a later level winning a tie; 0 (the empty entry) when
    // there is none.
    std::int32_t LUMOItem() const;
    std::int32_t HOMOItem() const;
    // The raw energy of an entry; none for the empty entry or one out of range.
    std::optional<double> ItemEnergy(std::int32_t item) const;
    // energy(first) - energy(second) in the difference unit; none while either is empty.
    std::optional<double> Difference(std::int32_t first, std::int32_t second, std::int32_t unit) const;

    // ---- the diagram
    // The two border energies (shown units): the lowest and highest energy of all levels
    // widened by 6 % of their span each way (both 1 without levels).
    std::pair<double, double> BorderEnergies() const;
    // The shown energies of the electron arrows: up (one per occupied alpha level),
    // down (one per occupied beta level, or per beta-occupied alpha level without beta
    // levels).
    std::vector<double> UpArrows() const;
    std::vector<double> DownArrows() const;
};

// ---- the chart

inline constexpr std::int32_t cMOSeriesAlpha = 0;
inline constexpr std::int32_t cMOSeriesBeta = 1;
inline constexpr std::int32_t cMOSeriesCaptions = 2;
inline constexpr std::int32_t cMOSeriesUpArrows = 3;
inline constexpr std::int32_t cMOSeriesDownArrows = 4;
inline constexpr std::int32_t cMOSeriesBorder = 5;

// Puts the six series into an empty chart: the bottom axis hidden, both energy axes with
// labels "#,##0.####" and no grid.
void SetupMODiagramChart(TChart& chart);
// The legend titles when orbitals are taken: "NOs" for natural orbitals, else "Alpha
// MOs"; the beta series is listed only with beta levels.
void SetMODiagramLegend(TChart& chart, const TMODiagramData& data);
// The style on the chart: colours, title, legend, bars, label marks, arrow series and
// the energy axes.
void ApplyMODiagramStyle(TChart& chart, const TMODiagramStyle& style);
// Clears series 0 to 4 and fills bars, border, labels (ShowLabels) and, through
// PlaceMOArrows, nothing yet: the arrows need the laid-out chart.
void DrawMOLevels(TChart& chart, const TMODiagramData& data, const TMODiagramStyle& style);
// After a layout: the arrows of every occupied level, ArrowsLength pixels long and
// centred on it (ShowArrows), or none. False when the energy axis is shorter than one
// pixel (nothing placed).
bool PlaceMOArrows(TChart& chart, const TMODiagramData& data, const TMODiagramStyle& style);
// The energy-axis increment: the custom one, 0 (automatic) while the left axis is
// automatic, else 2, 5 or 10 times a power of ten near 6 % of the visible span; the
// right axis takes the left one's. Nothing changes when 6 % of the span is below 1e-10.
void UpdateMOAxisIncrement(TChart& chart, const TMODiagramStyle& style);

}  // namespace qm
