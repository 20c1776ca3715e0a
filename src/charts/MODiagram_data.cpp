// The orbital energy diagram's levels, labels, table, difference calculator and chart.
#include "charts/MODiagram_data.h"

#include <algorithm>
#include <cmath>

#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "platform/chart.h"
#include "results/resultdata_steprecords.h"

namespace qm {

namespace {

// Turns one geometry's orbital energies into lists of levels and draws them as horizontal bars
// with labels and electron arrows. Take fills the level lists and the flags beside them; labels,
// table rows, difference entries, arrows and borders are computed from these on request. The
// stored energies stay in hartree, and ShownEnergy converts them only on the way out. On the chart
// side SetupMODiagramChart comes first, because the other functions address its series by fixed
// index. PlaceMOArrows comes last, after a layout, because it converts pixels into axis units.
std::string Num(std::int32_t orbnum) { return std::to_string(static_cast<std::int64_t>(orbnum) + 1); }
// Returns a reference to the argument or to the static blank, so the argument must outlive the use
// of the result. A level without a symmetry is then labelled "5 ( )" in the combined kind.
const std::string& SymOrBlank(const std::string& sym) {
    static const std::string blank = " ";
    return sym.empty() ? blank : sym;
}
const char* Occupancy(bool occupied) { return occupied ? "Occupied" : "Unoccupied"; }
const char* OU(bool occupied) { return occupied ? " (O)" : " (U)"; }

// The count kept beside the array may be larger than the array, so the smaller of the two decides;
// a zero or negative count gives an empty list.
std::vector<double> Items(const TDoubleArray& a, std::int32_t count) {
    std::vector<double> v;
    const std::int32_t n = std::min(count, a.Count());
    for (std::int32_t i = 0; i < n; ++i) v.push_back(a[i]);
    return v;
}

}  // namespace

TMODiagramInput MODiagramInputOf(const TMOEnergies& mo) {
    TMODiagramInput in;
    in.alphamos = Items(mo.AlphaMOs, mo.AlphaMOsCount);
    // betamos stays unset without beta energies. Take tests its presence to choose between
    // separate beta levels and beta occupations stored on the alpha levels.
    if (mo.BetaMOsCount > 0) in.betamos = Items(mo.BetaMOs, mo.BetaMOsCount);
    if (mo.HasSyms) {
        // The symmetry lists are copied whole, without matching their length to the energies; Take
        // reads a missing entry as an empty string.
        in.alphasyms = mo.AlphaSyms;
        if (in.betamos) in.betasyms = mo.BetaSyms;
    }
    in.hasuorro = mo.IsUOrROHF();
    in.alphaocccount = mo.AlphaOccMOsCount;
    in.realbetaocccount = mo.GetRealBetaOccCount();
    in.firstalphamonum = mo.FirstAlphaMONum;
    in.firstbetamonum = mo.FirstBetaMONum;
    in.ismcscf = mo.IsMCSCF;
    return in;
}

// The factor multiplies hartree. Unit 0 and any index not listed give 1, which leaves the energies
// as they are.
double MOEnergyUnitCoef(std::int32_t unit) {
    switch (unit) {
        case 1: return autoevcoef;
        case 2: return autocmm1coef;
        default: return 1;
    }
}

// ---------------------------------------------------------------------------------
// Levels

void TMODiagramData::Take(const TMODiagramInput& in) {
    // The alpha list alone decides whether symmetry columns and label kinds are offered, even when
    // its strings are empty.
    FHasSymmetries = in.alphasyms.has_value();
    FIsMCSCF = in.ismcscf;
    // Covers both an absent list and one shorter than the energies, so the level loops need no
    // check of their own.
    auto symof = [](const std::optional<std::vector<std::string>>& syms, std::size_t k) {
        return syms && k < syms->size() ? (*syms)[k] : std::string();
    };
    FAlphaMos.assign(in.alphamos.size(), {});
    for (std::size_t k = 0; k < in.alphamos.size(); ++k) {
        TAlphaMOLevel& l = FAlphaMos[k];
        const auto ik = static_cast<std::int64_t>(k);
        // The first number shifts the whole set: with firstalphamonum 10 the first level gets
        // orbnum 10, which Num shows as 11.
        l.orbnum = in.firstalphamonum + static_cast<std::int32_t>(k);
        l.energy = in.alphamos[k];
        // Occupation follows from position alone: with alphaocccount 5, the levels at indices 0 to
        // 4 are occupied whatever their energies. The index is compared as a signed value, so a
        // negative count occupies nothing.
        l.occupiedalpha = ik < in.alphaocccount;
        l.sym = symof(in.alphasyms, k);
    }
    // Emptied before the test, so that beta levels of the previous geometry cannot survive when
    // the new one has none; HasBetaMos depends on this.
    FBetaMos.clear();
    if (in.betamos) {
        FBetaMos.assign(in.betamos->size(), {});
        for (std::size_t k = 0; k < in.betamos->size(); ++k) {
            TBetaMOLevel& l = FBetaMos[k];
            l.orbnum = in.firstbetamonum + static_cast<std::int32_t>(k);
            l.energy = (*in.betamos)[k];
            l.occupied = static_cast<std::int64_t>(k) < in.realbetaocccount;
            l.sym = symof(in.betasyms, k);
        }
        // With separate sets the beta electrons belong to FBetaMos, so the alpha levels carry
        // none.
        for (TAlphaMOLevel& l : FAlphaMos) l.occupiedbeta = false;
        // hasuorro is also set for unrestricted wave functions, so it means a restricted open
        // shell only in the branch without beta energies.
        FIsROHF = false;
    } else {
        FIsROHF = in.hasuorro;
        for (std::size_t k = 0; k < FAlphaMos.size(); ++k) {
            TAlphaMOLevel& l = FAlphaMos[k];
            // With 5 alpha and 4 beta electrons in a restricted open shell, the level at index 4
            // has alpha set and beta clear, which marks it as singly occupied. In a closed shell
            // the alpha flag is repeated, so every occupied level gets an arrow of each direction.
            l.occupiedbeta = FIsROHF ? static_cast<std::int64_t>(k) < in.realbetaocccount : l.occupiedalpha;
        }
    }
}

// Only the levels go. The flags last until the next Take, and the energy unit until the next
// SetEnergyUnit.
void TMODiagramData::Clear() {
    FAlphaMos.clear();
    FBetaMos.clear();
}

// The stored energies are not touched, so switching units back and forth adds no rounding error.
void TMODiagramData::SetEnergyUnit(std::int32_t unit) {
    FEnergiesRecalcCoef = MOEnergyUnitCoef(unit);
    FRecalcEnergies = unit == 1 || unit == 2;
}

// ---------------------------------------------------------------------------------
// Labels

std::vector<std::string> TMODiagramData::LabelKinds() const {
    // The position in this list is the kind's number, so the order must match the cMOLabels
    // constants. The two symmetry kinds stand at the end, so leaving them out does not renumber
    // the others.
    std::vector<std::string> kinds{"MO numbers", "MO numbers+occupancies"};
    if (FHasSymmetries) {
        kinds.emplace_back("Symmetries");
        kinds.emplace_back("MO numbers+symmetries");
    }
    return kinds;
}

// Needed when a style asks for symmetries but the geometry has none: kind 3 against a list of two
// entries falls back to 0, plain numbers.
std::int32_t TMODiagramData::OfferedLabelKind(std::int32_t kind) const {
    return kind >= 0 && kind < static_cast<std::int32_t>(LabelKinds().size()) ? kind : 0;
}

// k indexes FAlphaMos directly and must be in range. The "A" is added only beside separate beta
// levels, so orbnum 4 reads "5A" there and "5" in a single set.
std::string TMODiagramData::AlphaLabel(std::int32_t k, std::int32_t kind) const {
    const TAlphaMOLevel& l = FAlphaMos[static_cast<std::size_t>(k)];
    const std::string n = Num(l.orbnum) + (HasBetaMos() ? "A" : "");
    switch (kind) {
        case cMOLabelsNumbers: return n;
        case cMOLabelsNumbersOccupancies:
            // A restricted open-shell level names the spins it holds: "5 (AB)" when doubly
            // occupied, "5 (A)" when singly occupied, "5 (U)" when empty.
            if (FIsROHF) {
                std::string o = " (";
                if (l.occupiedalpha) o += "A";
                if (l.occupiedbeta) o += "B";
                if (!l.occupiedalpha && !l.occupiedbeta) o += "U";
                return n + o + ")";
            }
            return n + OU(l.occupiedalpha);
        case cMOLabelsSymmetries: return SymOrBlank(l.sym);
        case cMOLabelsNumbersSymmetries: return n + " (" + SymOrBlank(l.sym) + ")";
        default: return n;
    }
}

// A beta level exists only in a separate set, so the "B" needs no condition. Plain numbers are
// handled by the default case.
std::string TMODiagramData::BetaLabel(std::int32_t k, std::int32_t kind) const {
    const TBetaMOLevel& l = FBetaMos[static_cast<std::size_t>(k)];
    const std::string n = Num(l.orbnum) + "B";
    switch (kind) {
        case cMOLabelsNumbersOccupancies: return n + OU(l.occupied);
        case cMOLabelsSymmetries: return SymOrBlank(l.sym);
        case cMOLabelsNumbersSymmetries: return n + " (" + SymOrBlank(l.sym) + ")";
        default: return n;
    }
}

// ---------------------------------------------------------------------------------
// Table

std::vector<std::string> TMODiagramData::TableHeaders() const {
    // TableRows fills its cells by position in this same order, so a column added here must be
    // added there at the same place.
    std::vector<std::string> h;
    if (HasBetaMos()) {
        h = {"Alpha MO num", "Alpha energy", "Alpha occ."};
        if (FHasSymmetries) h.emplace_back("Alpha symm.");
        for (const char* s : {"Beta MO num", "Beta energy", "Beta occ."}) h.emplace_back(s);
        if (FHasSymmetries) h.emplace_back("Beta symm.");
    } else if (FIsROHF) {
        h = {"MO num", "Energy", "Alpha occ.", "Beta occ."};
        if (FHasSymmetries) h.emplace_back("Symmetry");
    } else {
        h = {"MO num", "Energy", "Occupancy"};
        if (FHasSymmetries) h.emplace_back("Symmetry");
    }
    return h;
}

std::vector<std::vector<std::string>> TMODiagramData::TableRows() const {
    // The width comes from the headers and the height from the longer set; where one set is
    // shorter, its cells in the remaining rows stay empty.
    const std::size_t cols = TableHeaders().size();
    const std::size_t n = std::max(FAlphaMos.size(), FBetaMos.size());
    std::vector<std::vector<std::string>> rows(n, std::vector<std::string>(cols));
    for (std::size_t k = 0; k < FAlphaMos.size(); ++k) {
        const TAlphaMOLevel& l = FAlphaMos[k];
        std::vector<std::string>& r = rows[k];
        std::size_t c = 0;
        r[c++] = Num(l.orbnum);
        r[c++] = FloatToStr(ShownEnergy(l.energy));
        r[c++] = Occupancy(l.occupiedalpha);
        // The extra beta occupancy column exists only in the restricted open-shell layout and must
        // stand before the symmetry, as in the headers.
        if (FIsROHF && !HasBetaMos()) r[c++] = Occupancy(l.occupiedbeta);
        if (FHasSymmetries) r[c++] = l.sym;
    }
    // The beta columns start right after the alpha block: number, energy and occupancy make 3, a
    // symmetry column makes 4.
    const std::size_t first = FHasSymmetries ? 4 : 3;
    for (std::size_t k = 0; k < FBetaMos.size(); ++k) {
        const TBetaMOLevel& l = FBetaMos[k];
        std::vector<std::string>& r = rows[k];
        std::size_t c = first;
        r[c++] = Num(l.orbnum);
        r[c++] = FloatToStr(ShownEnergy(l.energy));
        r[c++] = Occupancy(l.occupied);
        if (FHasSymmetries) r[c++] = l.sym;
    }
    return rows;
}

// ---------------------------------------------------------------------------------
// Difference calculator

std::vector<TMODiffItem> TMODiagramData::DiffItems() const {
    // The list starts with one default entry, the empty one. Alpha level k is therefore item k +
    // 1, and beta level k follows at the alpha count + k + 1; ItemEnergy and FindLevelItem rely on
    // this numbering.
    std::vector<TMODiffItem> items(1);
    // A restricted open-shell set also gets the "Alpha" prefix, because the occupancy printed with
    // its entries is the alpha one.
    const bool spin = HasBetaMos() || FIsROHF;
    for (std::size_t k = 0; k < FAlphaMos.size(); ++k) {
        const TAlphaMOLevel& l = FAlphaMos[k];
        items.push_back({std::string(spin ? "Alpha " : "") + "MO " + Num(l.orbnum) + OU(l.occupiedalpha), false,
                         static_cast<std::int32_t>(k)});
    }
    for (std::size_t k = 0; k < FBetaMos.size(); ++k) {
        const TBetaMOLevel& l = FBetaMos[k];
        items.push_back({std::string(spin ? "Beta " : "") + "MO " + Num(l.orbnum) + OU(l.occupied), true,
                         static_cast<std::int32_t>(k)});
    }
    return items;
}

namespace {

// The entry of the level that `better` prefers among those `pick` admits, a later one
// winning a tie (entries count from 1: 0 is the empty entry).
template <class TPick, class TBetter>
std::int32_t FindLevelItem(const TMODiagramData& d, TPick pick, TBetter better) {
    // found doubles as the "nothing yet" mark: while it is 0 the first admitted level is taken
    // without looking at best, whose starting 0 is not a real energy.
    std::int32_t found = 0;
    double best = 0;
    std::int32_t item = 1;
    auto consider = [&](bool admitted, double energy) {
        if (admitted && (found == 0 || !better(best, energy))) {
            found = item;
            best = energy;
        }
        // Counted for refused levels too, so that the result is a position in DiffItems and not a
        // position among the admitted levels.
        ++item;
    };
    // Alpha before beta, the order in which DiffItems lists them; swapping the loops would make
    // the result name the wrong entries.
    for (const TAlphaMOLevel& l : d.FAlphaMos) consider(pick(l.occupiedalpha), l.energy);
    for (const TBetaMOLevel& l : d.FBetaMos) consider(pick(l.occupied), l.energy);
    return found;
}

}  // namespace

// Both spin sets compete: with the lowest empty alpha level at -0.05 and the lowest empty beta
// level at -0.08, the beta entry is returned.
std::int32_t TMODiagramData::LUMOItem() const {
    // The lowest unoccupied level: a kept one is better only when strictly lower.
    return FindLevelItem(*this, [](bool occupied) { return !occupied; }, [](double kept, double e) { return kept < e; });
}

// Occupied energies -0.5, -0.3 and -0.3 at items 1 to 3 give item 3. In a restricted open shell
// the alpha flag decides, so a singly occupied level counts as occupied.
std::int32_t TMODiagramData::HOMOItem() const {
    return FindLevelItem(*this, [](bool occupied) { return occupied; }, [](double kept, double e) { return kept > e; });
}

// Undoes the numbering of DiffItems: with 10 alpha levels, item 12 becomes k = 11 and so beta
// index 1. The subtraction cannot wrap, because a k below the alpha count has already returned.
std::optional<double> TMODiagramData::ItemEnergy(std::int32_t item) const {
    if (item < 1) return std::nullopt;
    const auto k = static_cast<std::size_t>(item - 1);
    if (k < FAlphaMos.size()) return FAlphaMos[k].energy;
    if (k - FAlphaMos.size() < FBetaMos.size()) return FBetaMos[k - FAlphaMos.size()].energy;
    return std::nullopt;
}

// The order of the arguments sets the sign: -0.05 as first and -0.30 as second give 0.25 in unit
// 0. The unit here is independent of the one set by SetEnergyUnit.
std::optional<double> TMODiagramData::Difference(std::int32_t first, std::int32_t second, std::int32_t unit) const {
    const std::optional<double> e1 = ItemEnergy(first);
    const std::optional<double> e2 = ItemEnergy(second);
    if (!e1 || !e2) return std::nullopt;
    return (*e1 - *e2) * MOEnergyUnitCoef(unit);
}

// ---------------------------------------------------------------------------------
// Diagram data

std::pair<double, double> TMODiagramData::BorderEnergies() const {
    // The placeholder 1 is in hartree and is converted like a real energy, so in eV both borders
    // equal the eV factor.
    if (FAlphaMos.empty() && FBetaMos.empty()) return {ShownEnergy(1), ShownEnergy(1)};
    double lo = HUGE_VAL;
    double hi = -HUGE_VAL;
    for (const TAlphaMOLevel& l : FAlphaMos) {
        lo = std::min(lo, l.energy);
        hi = std::max(hi, l.energy);
    }
    for (const TBetaMOLevel& l : FBetaMos) {
        lo = std::min(lo, l.energy);
        hi = std::max(hi, l.energy);
    }
    // Levels from -20 to 5 span 25, so the margin is 1.5 and the borders become -21.5 and 6.5. A
    // single level, or several of equal energy, has no span and both borders fall on it.
    const double span = hi - lo;
    if (span != 0) {
        lo -= 0.06 * span;
        hi += 0.06 * span;
    }
    return {ShownEnergy(lo), ShownEnergy(hi)};
}

std::vector<double> TMODiagramData::UpArrows() const {
    std::vector<double> up;
    for (const TAlphaMOLevel& l : FAlphaMos)
        if (l.occupiedalpha) up.push_back(ShownEnergy(l.energy));
    return up;
}

// Without beta levels the beta occupation stored on the alpha levels is used; a doubly occupied
// level thus appears in both arrow lists, a singly occupied one only in UpArrows.
std::vector<double> TMODiagramData::DownArrows() const {
    std::vector<double> down;
    if (!HasBetaMos())
        for (const TAlphaMOLevel& l : FAlphaMos)
            if (l.occupiedbeta) down.push_back(ShownEnergy(l.energy));
    for (const TBetaMOLevel& l : FBetaMos)
        if (l.occupied) down.push_back(ShownEnergy(l.energy));
    return down;
}

// ---------------------------------------------------------------------------------
// Chart

void SetupMODiagramChart(TChart& chart) {
    // The cMOSeries constants are positions in the chart, so old series must go before the six are
    // added; otherwise every index would be shifted.
    chart.RemoveAllSeries();
    chart.BottomAxis.Visible = false;
    chart.TopAxis.Visible = false;
    for (TChartAxis* a : {&chart.LeftAxis, &chart.RightAxis}) {
        a->AxisValuesFormat = "#,##0.####";
        a->Grid.Visible = false;
    }
    // The order of the titles in this loop and the next fixes the series indices and must agree
    // with the cMOSeries constants.
    for (const char* title : {"Alpha MOs", "Beta MOs"}) {
        auto& bars = chart.AddSeries<THorizBarSeries>(title);
        bars.ColorEachPoint = true;
        bars.VertAxis = TVertAxis::aBothVertAxis;
        bars.BarPen.Visible = false;
        // A bar then runs from the series' Origin to its value, which lets DrawMOLevels place both
        // ends of a level line.
        bars.UseOrigin = true;
    }
    for (const char* title : {"Captions", "Up arrows", "Down arrows", "Border"}) {
        auto& points = chart.AddSeries<TPointSeries>(title);
        points.VertAxis = TVertAxis::aBothVertAxis;
        points.XOrder = TChartValueOrder::loNone;
        points.ShowInLegend = false;
        // Pointers are off for all four point series; only the two arrow series switch them on
        // again below, as arrow heads.
        points.Pointer.Visible = false;
    }
    TChartSeries& captions = chart.Series(cMOSeriesCaptions);
    captions.Marks.Visible = true;
    captions.Marks.Style = TSeriesMarksStyle::smsLabel;
    captions.Marks.ArrowLength = -7;
    for (std::int32_t i : {cMOSeriesUpArrows, cMOSeriesDownArrows}) {
        auto& arrows = static_cast<TPointSeries&>(chart.Series(i));
        arrows.Pointer.Visible = true;
        arrows.Pointer.Style =
            i == cMOSeriesUpArrows ? TSeriesPointerStyle::psTriangle : TSeriesPointerStyle::psDownTriangle;
        arrows.Marks.Visible = true;
        arrows.Marks.Style = TSeriesMarksStyle::smsLabel;
        // The mark of an arrow is the blank label at the end of its shaft: a box of one
        // pixel's font, so that only a stub of it shows.
        arrows.Marks.Font.SetSize(1);
    }
}

// ApplyMODiagramStyle writes the alpha title as well, so whichever of the two runs last decides
// what the legend shows.
void SetMODiagramLegend(TChart& chart, const TMODiagramData& data) {
    chart.Series(cMOSeriesAlpha).Title = data.FIsMCSCF ? "NOs" : "Alpha MOs";
    chart.Series(cMOSeriesBeta).ShowInLegend = data.HasBetaMos();
}

void ApplyMODiagramStyle(TChart& chart, const TMODiagramStyle& s) {
    chart.Color = s.Background;
    chart.Title.Text.clear();
    // An empty title leaves the list without a line instead of adding a blank one.
    if (!s.Title.empty()) chart.Title.Text.push_back(s.Title);
    chart.Title.Font = s.TitleFont;
    chart.Title.Color = s.TitleBackColor;
    chart.Legend.Visible = s.ShowLegend;
    chart.Legend.Font = s.LegendFont;
    chart.Legend.Color = s.LegendBackColor;
    for (std::int32_t i : {cMOSeriesUpArrows, cMOSeriesDownArrows}) {
        auto& arrows = static_cast<TPointSeries&>(chart.Series(i));
        arrows.Pointer.Color = s.ArrowsColor;
        arrows.Pointer.Pen = TChartPen(s.ArrowsColor, 1);
        // The head grows with the shaft and its size stays odd: width 1 gives 1, width 2 gives 3,
        // width 3 gives 5.
        arrows.Pointer.HorizSize = 2 * s.ArrowsWidth - 1;
        arrows.Pointer.VertSize = 2 * s.ArrowsWidth - 1;
        arrows.Marks.Arrow = TChartPen(s.ArrowsColor, s.ArrowsWidth);
        // For a shaft one pixel wide the label box takes the background colour and does not show;
        // for wider shafts it takes the arrow colour and merges with the shaft.
        const TColor box = s.ArrowsWidth == 1 ? s.Background : s.ArrowsColor;
        arrows.Marks.BackColor = box;
        arrows.Marks.Font.Color = box;
        arrows.Marks.Frame = TChartPen(box, 1);
        arrows.SeriesColor = s.ArrowsColor;
    }
    // These are the colours of the series as a whole; each bar gets its own occupied or unoccupied
    // colour in DrawMOLevels.
    const std::pair<std::int32_t, TColor> bars[] = {{cMOSeriesAlpha, s.AlphaOccColor}, {cMOSeriesBeta, s.BetaOccColor}};
    for (const auto& [i, colour] : bars) {
        auto& b = static_cast<THorizBarSeries&>(chart.Series(i));
        b.Title = i == cMOSeriesAlpha ? s.AlphaMOsTitle : s.BetaMOsTitle;
        b.BarPen = TChartPen(colour, s.HorizWidth, false);
        b.SeriesColor = colour;
        // The level lines are as thick as their outline would be.
        b.CustomBarWidth = std::max(1, s.HorizWidth);
    }
    TSeriesMarks& labels = chart.Series(cMOSeriesCaptions).Marks;
    labels.Font = s.LabelsFont;
    labels.BackColor = s.LabelsBackCol;
    labels.Frame = TChartPen(s.LabelsBorderCol, 1);
    for (TChartAxis* a : {&chart.LeftAxis, &chart.RightAxis}) {
        a->Visible = s.ShowAxes;
        a->LabelsFont = s.YAxisFont;
    }
    UpdateMOAxisIncrement(chart, s);
}

void DrawMOLevels(TChart& chart, const TMODiagramData& data, const TMODiagramStyle& s) {
    // Walks the indices from the bars to the down arrows, so it depends on these constants being
    // consecutive. The arrow series stay empty until PlaceMOArrows runs.
    for (std::int32_t i = cMOSeriesAlpha; i <= cMOSeriesDownArrows; ++i) chart.Series(i).Clear();
    auto& alpha = static_cast<THorizBarSeries&>(chart.Series(cMOSeriesAlpha));
    auto& beta = static_cast<THorizBarSeries&>(chart.Series(cMOSeriesBeta));
    TChartSeries& captions = chart.Series(cMOSeriesCaptions);
    TChartSeries& border = chart.Series(cMOSeriesBorder);
    const double L = s.HorizLength;
    const double I = s.albethorintersection;
    // With L = 1 and I = 0.4 the alpha lines run from 0 to 0.7 and the beta lines from 0.3 to 1,
    // sharing the middle 0.4. Without beta levels the alpha lines run the full 0 to 1.
    alpha.Origin = 0.5 - L / 2;
    beta.Origin = 0.5 - I / 2;
    border.Clear();
    const auto [lo, hi] = data.BorderEnergies();
    // The frame reaches half a unit beyond the lines on each side, which leaves room for the
    // labels at -0.25 and 1.25.
    border.Add(-0.5, lo);
    border.Add(1.5, hi);
    const bool withbeta = data.HasBetaMos();
    for (std::size_t k = 0; k < data.FAlphaMos.size(); ++k) {
        const TAlphaMOLevel& l = data.FAlphaMos[k];
        TColor colour = l.occupiedalpha ? s.AlphaOccColor : s.AlphaUnOccColor;
        // Replaces the alpha colour only where the two occupations differ, so doubly occupied and
        // empty levels keep theirs.
        if (data.FIsROHF && l.occupiedalpha != l.occupiedbeta) colour = s.ROHFSingleColor;
        const double e = data.ShownEnergy(l.energy);
        alpha.Add(withbeta ? 0.5 + I / 2 : 0.5 + L / 2, e, {}, colour);
        if (s.ShowLabels)
            captions.Add(-0.25, e, data.AlphaLabel(static_cast<std::int32_t>(k), s.ShownLabelsType));
    }
    for (std::size_t k = 0; k < data.FBetaMos.size(); ++k) {
        const TBetaMOLevel& l = data.FBetaMos[k];
        const double e = data.ShownEnergy(l.energy);
        beta.Add(0.5 + L / 2, e, {}, l.occupied ? s.BetaOccColor : s.BetaUnOccColor);
        if (s.ShowLabels) captions.Add(1.25, e, data.BetaLabel(static_cast<std::int32_t>(k), s.ShownLabelsType));
    }
}

bool PlaceMOArrows(TChart& chart, const TMODiagramData& data, const TMODiagramStyle& s) {
    TChartSeries& up = chart.Series(cMOSeriesUpArrows);
    TChartSeries& down = chart.Series(cMOSeriesDownArrows);
    // Cleared before any return, so that switching arrows off, or failing to place them, leaves no
    // old ones behind.
    up.Clear();
    down.Clear();
    if (!s.ShowArrows) return true;
    const TChartAxis& axis = chart.LeftAxis;
    const double pixels = std::fabs(axis.IAxisSize());
    if (pixels < 1) return false;
    // Energy per pixel: a visible range of 20 over 400 pixels gives 0.05, and an arrow 20 pixels
    // long then reaches 0.5 to each side of its level. After a zoom or resize the arrows must be
    // placed again to keep their pixel length.
    const double h = (axis.DrawMax() - axis.DrawMin()) / pixels;
    const double D = s.ArrowsDistance;
    const double half = h * s.ArrowsLength / 2;
    // The signs are opposite because each shaft runs from its head back across the level:
    // downwards from an up arrow, upwards from a down arrow.
    up.Marks.ArrowLength = -s.ArrowsLength;
    down.Marks.ArrowLength = s.ArrowsLength;
    // A distance of 0.15 puts the up arrows at 0.425 and the down arrows at 0.575, on either side
    // of the centre.
    for (double e : data.UpArrows()) up.Add(0.5 - D / 2, e + half, " ");
    for (double e : data.DownArrows()) down.Add(0.5 + D / 2, e - half, " ");
    return true;
}

void UpdateMOAxisIncrement(TChart& chart, const TMODiagramStyle& s) {
    TChartAxis& left = chart.LeftAxis;
    if (s.UseCustomAxisIncrement) {
        left.Increment = s.CustomAxisIncrement;
    } else if (left.Automatic) {
        left.Increment = 0;
    } else {
        // A visible span of 25 gives a = 1.5, p = 1 and b = 1.5, hence steps of 2; a span of 60
        // gives 3.6 and steps of 5; a span of 100 gives 6 and steps of 10.
        const double a = 0.06 * (left.DrawMax() - left.DrawMin());
        // Also keeps a zero or negative span away from the logarithm; both axes then keep the
        // increments they had.
        if (a < 1e-10) return;
        const double p = std::pow(10.0, std::floor(std::log10(a)));
        const double b = a / p;
        left.Increment = b <= 2 ? 2 * p : b <= 5 ? 5 * p : 10 * p;
    }
    chart.RightAxis.Increment = left.Increment;
}

}  // namespace qm
