// The orbital energy diagram's levels, labels, table, HOMO-LUMO calculator and chart.
#include <gtest/gtest.h>

#include <cmath>

#include "charts/MODiagram_data.h"
#include "molecule/chemdata_u.h"
#include "platform/chart.h"
#include "results/resultdata_steprecords.h"

namespace qm {
namespace {

// Fills both spins with the same occupied count and sets no beta energies, which makes a closed
// shell. Tests of open shells override realbetaocccount, hasuorro and, where needed, betamos
// afterwards.
TMODiagramInput Input(std::vector<double> alpha, std::int32_t occ) {
    TMODiagramInput in;
    in.alphamos = std::move(alpha);
    in.alphaocccount = occ;
    in.realbetaocccount = occ;
    return in;
}

// Each energy is computed from its index, not by repeated addition, so rounding does not build up
// and tests can compare against -1.0 + 0.1 * k. Ladder(8) runs from -1.0 to -0.3; with 5 occupied
// levels the highest occupied is -0.6 and the lowest empty one -0.5.
std::vector<double> Ladder(int n, double start = -1.0, double step = 0.1) {
    std::vector<double> e;
    for (int i = 0; i < n; ++i) e.push_back(start + step * i);
    return e;
}

// The chart of a diagram with the default style.
struct Diagram {
    TChart chart;
    TMODiagramData data;
    TMODiagramStyle style = CreateMoDiagramStyle();
    // The order matters: the chart is set up before anything addresses its series by index, and
    // the data is taken before the legend and the levels are derived from it. A later change to
    // data or style reaches the chart only when the matching call is repeated.
    explicit Diagram(const TMODiagramInput& in) {
        SetupMODiagramChart(chart);
        data.Take(in);
        SetMODiagramLegend(chart, data);
        ApplyMODiagramStyle(chart, style);
        DrawMOLevels(chart, data, style);
    }
    const TChartSeries& S(std::int32_t i) const { return chart.Series(i); }
    // The cast is unchecked, so pass only the index of a bar series, cMOSeriesAlpha or
    // cMOSeriesBeta; another series type would be undefined behaviour.
    const TCustomBarSeries& Bars(std::int32_t i) const { return static_cast<const TCustomBarSeries&>(S(i)); }
    // Captions of both spins share one series, alpha first. With 8 alpha levels, beta level k
    // (from 0) has its label at index 8 + k.
    std::vector<std::string> Labels() const {
        std::vector<std::string> l;
        for (std::int32_t i = 0; i < S(cMOSeriesCaptions).Count(); ++i) l.push_back(S(cMOSeriesCaptions).Label(i));
        return l;
    }
};

TEST(MODiagram, ClosedShellOneColumnWithHomoAndLumo) {
    Diagram d(Input(Ladder(8), 5));
    const TCustomBarSeries& a = d.Bars(cMOSeriesAlpha);
    ASSERT_EQ(a.Count(), 8);
    EXPECT_EQ(d.S(cMOSeriesBeta).Count(), 0);
    // A level is a horizontal bar: Origin holds its left end and XValue its right end, so this
    // column runs from 0 to 1 about the centre 0.5.
    EXPECT_DOUBLE_EQ(a.Origin, 0.0);  // 0.5 - 1.0 / 2
    for (std::int32_t k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(a.XValue(k), 1.0);  // 0.5 + 1.0 / 2
        EXPECT_DOUBLE_EQ(a.YValue(k), -1.0 + 0.1 * k);
        EXPECT_EQ(a.DrawColor(k), k < 5 ? d.style.AlphaOccColor : d.style.AlphaUnOccColor) << k;
    }
    EXPECT_EQ(d.Labels(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_DOUBLE_EQ(d.S(cMOSeriesCaptions).XValue(0), -0.25);
    // The lists: the empty entry, then "MO n (O|U)"; HOMO 5, LUMO 6.
    const auto items = d.data.DiffItems();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].text, "");
    EXPECT_EQ(items[5].text, "MO 5 (O)");
    EXPECT_EQ(items[6].text, "MO 6 (U)");
    // Item indices double as one-based level numbers here because entry 0 is the empty one: item 5
    // is the level with index 4, at -0.6.
    EXPECT_EQ(d.data.HOMOItem(), 5);
    EXPECT_EQ(d.data.LUMOItem(), 6);
    // The second item is subtracted from the first: -0.5 - (-0.6) = 0.1. The third argument picks
    // the unit of the result.
    EXPECT_NEAR(*d.data.Difference(6, 5, 0), 0.1, 1e-12);
    EXPECT_NEAR(*d.data.Difference(6, 5, 1), 0.1 * 27.2114214632408, 1e-10);
    EXPECT_NEAR(*d.data.Difference(6, 5, 2), 0.1 * 219474.61119256122, 1e-6);
    // Item 0 stands for no selection, so there is no difference to return.
    EXPECT_FALSE(d.data.Difference(0, 5, 0).has_value());
    // The frame: -0.5 .. 1.5 and the energies widened by 6 % of their span.
    const TChartSeries& b = d.S(cMOSeriesBorder);
    ASSERT_EQ(b.Count(), 2);
    EXPECT_DOUBLE_EQ(b.XValue(0), -0.5);
    EXPECT_DOUBLE_EQ(b.XValue(1), 1.5);
    // The levels span -1.0 to -0.3, that is 0.7, so the margin is 0.042 and the frame runs from
    // -1.042 to -0.258.
    EXPECT_NEAR(b.YValue(0), -1.0 - 0.06 * 0.7, 1e-12);
    EXPECT_NEAR(b.YValue(1), -0.3 + 0.06 * 0.7, 1e-12);
    // Table: "MO num", "Energy", "Occupancy".
    EXPECT_EQ(d.data.TableHeaders(), (std::vector<std::string>{"MO num", "Energy", "Occupancy"}));
    const auto rows = d.data.TableRows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[4], (std::vector<std::string>{"5", "-0.6", "Occupied"}));
    EXPECT_EQ(rows[5][2], "Unoccupied");
    // Legend: "Alpha MOs" only.
    EXPECT_EQ(d.S(cMOSeriesAlpha).Title, "Alpha MOs");
    EXPECT_FALSE(d.S(cMOSeriesBeta).ShowInLegend);
}

TEST(MODiagram, UnrestrictedAlphaLeftBetaRight) {
    TMODiagramInput in = Input(Ladder(8), 5);
    // The shift of 0.05 interleaves the two ladders. Beta 5 at -0.55 falls between alpha 5 at -0.6
    // and alpha 6 at -0.5, so the HOMO and LUMO below come from different spins.
    in.betamos = Ladder(8, -0.95);
    in.realbetaocccount = 4;
    in.hasuorro = true;
    Diagram d(in);
    const TCustomBarSeries& a = d.Bars(cMOSeriesAlpha);
    const TCustomBarSeries& b = d.Bars(cMOSeriesBeta);
    EXPECT_DOUBLE_EQ(a.Origin, 0.0);
    // The alpha bars cover 0 to 0.7 and the beta bars 0.3 to 1, so the two columns share the
    // middle 0.4.
    EXPECT_DOUBLE_EQ(a.XValue(0), 0.7);  // 0.5 + 0.4 / 2
    EXPECT_DOUBLE_EQ(b.Origin, 0.3);     // 0.5 - 0.4 / 2
    EXPECT_DOUBLE_EQ(b.XValue(0), 1.0);
    EXPECT_EQ(b.DrawColor(3), d.style.BetaOccColor);
    EXPECT_EQ(b.DrawColor(4), d.style.BetaUnOccColor);
    // Separate beta energies rule out the restricted open-shell case even though hasuorro is set.
    EXPECT_FALSE(d.data.FIsROHF);
    const auto labels = d.Labels();
    EXPECT_EQ(labels[4], "5A");
    EXPECT_EQ(labels[8 + 4], "5B");
    EXPECT_DOUBLE_EQ(d.S(cMOSeriesCaptions).XValue(12), 1.25);
    d.style.ShownLabelsType = cMOLabelsNumbersOccupancies;
    // Redrawing replaces the earlier captions instead of appending to them, which is why the same
    // indices now give the new texts.
    DrawMOLevels(d.chart, d.data, d.style);
    EXPECT_EQ(d.Labels()[4], "5A (O)");
    EXPECT_EQ(d.Labels()[8 + 4], "5B (U)");
    const auto items = d.data.DiffItems();
    EXPECT_EQ(items[5].text, "Alpha MO 5 (O)");
    // Beta entries follow the alpha ones in the same list, with a single empty entry at the front,
    // so beta 6 is item 8 + 6.
    EXPECT_EQ(items[8 + 6].text, "Beta MO 6 (U)");
    EXPECT_TRUE(d.S(cMOSeriesBeta).ShowInLegend);
    // The HOMO is alpha 5 (-0.6), the LUMO beta 5 (-0.55).
    EXPECT_EQ(d.data.HOMOItem(), 5);
    EXPECT_EQ(d.data.LUMOItem(), 8 + 5);
    EXPECT_EQ(d.data.TableHeaders(),
              (std::vector<std::string>{"Alpha MO num", "Alpha energy", "Alpha occ.", "Beta MO num", "Beta energy",
                                        "Beta occ."}));
    EXPECT_EQ(d.data.TableRows()[4][5], "Unoccupied");
    // Arrows: one up per occupied alpha level, one down per occupied beta level.
    EXPECT_EQ(d.data.UpArrows().size(), 5u);
    EXPECT_EQ(d.data.DownArrows().size(), 4u);
}

TEST(MODiagram, RestrictedOpenShellSinglyOccupiedLevel) {
    TMODiagramInput in = Input(Ladder(8), 5);
    in.realbetaocccount = 4;
    in.hasuorro = true;
    Diagram d(in);
    // An open shell without beta energies is taken as restricted: one set of levels serves both
    // spins.
    EXPECT_TRUE(d.data.FIsROHF);
    const TCustomBarSeries& a = d.Bars(cMOSeriesAlpha);
    EXPECT_EQ(a.DrawColor(3), d.style.AlphaOccColor);
    // Index 4 is below the alpha count 5 but not below the beta count 4, so this level holds one
    // electron and gets its own colour and the "(A)" label.
    EXPECT_EQ(a.DrawColor(4), d.style.ROHFSingleColor);
    EXPECT_EQ(a.DrawColor(5), d.style.AlphaUnOccColor);
    EXPECT_EQ(d.data.AlphaLabel(4, cMOLabelsNumbersOccupancies), "5 (A)");
    EXPECT_EQ(d.data.AlphaLabel(2, cMOLabelsNumbersOccupancies), "3 (AB)");
    EXPECT_EQ(d.data.AlphaLabel(5, cMOLabelsNumbersOccupancies), "6 (U)");
    EXPECT_EQ(d.data.TableHeaders(), (std::vector<std::string>{"MO num", "Energy", "Alpha occ.", "Beta occ."}));
    EXPECT_EQ(d.data.TableRows()[4], (std::vector<std::string>{"5", "-0.6", "Occupied", "Unoccupied"}));
    EXPECT_EQ(d.data.DiffItems()[5].text, "Alpha MO 5 (O)");
    EXPECT_EQ(d.data.UpArrows().size(), 5u);
    EXPECT_EQ(d.data.DownArrows().size(), 4u);
}

TEST(MODiagram, DegenerateHomoIsTheLaterLevel) {
    Diagram d(Input({-1.0, -0.5, -0.5, 0.2, 0.2}, 3));
    // Levels 2 and 3 tie at -0.5, and levels 4 and 5 at 0.2. The later one wins in both cases, for
    // the LUMO as well as the HOMO.
    EXPECT_EQ(d.data.HOMOItem(), 3);
    EXPECT_EQ(d.data.LUMOItem(), 5);
    // Both degenerate levels lie on one line.
    EXPECT_DOUBLE_EQ(d.Bars(cMOSeriesAlpha).YValue(1), d.Bars(cMOSeriesAlpha).YValue(2));
}

TEST(MODiagram, UnitsScaleDiagramTableAndBorderButNotTheDifference) {
    Diagram d(Input(Ladder(4), 2));
    const double lo = d.S(cMOSeriesBorder).YValue(0);
    // The unit changes the table at once, but the chart keeps its old values until the levels are
    // drawn again.
    d.data.SetEnergyUnit(1);
    DrawMOLevels(d.chart, d.data, d.style);
    EXPECT_DOUBLE_EQ(d.Bars(cMOSeriesAlpha).YValue(0), -1.0 * autoevcoef);
    EXPECT_DOUBLE_EQ(d.S(cMOSeriesBorder).YValue(0), lo * autoevcoef);
    EXPECT_EQ(d.data.TableRows()[0][1], "-27.2114214632408");
    // Difference goes by its own unit argument, so it still gives 0.1 in unit 0 while the diagram
    // is in unit 1.
    EXPECT_NEAR(*d.data.Difference(3, 2, 0), 0.1, 1e-12);
    d.data.SetEnergyUnit(2);
    EXPECT_EQ(d.data.TableRows()[0][1], "-219474.611192561");
    d.data.SetEnergyUnit(0);
    // Returning to unit 0 restores "-1": the factors of successive units do not accumulate.
    EXPECT_EQ(d.data.TableRows()[0][1], "-1");
}

TEST(MODiagram, FirstOrbitalNumberAndSymmetries) {
    TMODiagramInput in = Input({-0.5, -0.3, 0.1}, 2);
    // The number is an offset: level index 0 is shown as 10 + 0 + 1 = 11, and index 2 as 13.
    in.firstalphamonum = 10;
    in.alphasyms = std::vector<std::string>{"AG", "", "BU"};
    TMODiagramData d;
    d.Take(in);
    EXPECT_EQ(d.AlphaLabel(0, cMOLabelsNumbers), "11");
    EXPECT_EQ(d.TableRows()[0][0], "11");
    // A level without a symmetry gets a single space, not an empty label.
    EXPECT_EQ(d.AlphaLabel(1, cMOLabelsSymmetries), " ");
    EXPECT_EQ(d.AlphaLabel(2, cMOLabelsNumbersSymmetries), "13 (BU)");
    EXPECT_EQ(d.LabelKinds(), (std::vector<std::string>{"MO numbers", "MO numbers+occupancies", "Symmetries",
                                                        "MO numbers+symmetries"}));
    EXPECT_EQ(d.OfferedLabelKind(3), 3);
    EXPECT_EQ(d.TableHeaders().back(), "Symmetry");
    EXPECT_EQ(d.TableRows()[2].back(), "BU");
    in.alphasyms.reset();
    d.Take(in);
    EXPECT_EQ(d.LabelKinds().size(), 2u);
    // Without symmetries only two label kinds remain, so a style that still asks for kind 3 falls
    // back to kind 0.
    EXPECT_EQ(d.OfferedLabelKind(3), 0);
}

TEST(MODiagram, NoLevelsGiveAnEmptyDiagram) {
    Diagram d(TMODiagramInput{});
    EXPECT_EQ(d.S(cMOSeriesAlpha).Count(), 0);
    EXPECT_DOUBLE_EQ(d.S(cMOSeriesBorder).YValue(0), 1);
    EXPECT_DOUBLE_EQ(d.S(cMOSeriesBorder).YValue(1), 1);
    EXPECT_TRUE(d.data.TableRows().empty());
    // With no levels both items are 0, the index that elsewhere belongs to the empty entry.
    EXPECT_EQ(d.data.HOMOItem(), 0);
    EXPECT_EQ(d.data.LUMOItem(), 0);
}

TEST(MODiagram, ArrowsSpanTheirLengthInPixelsAboutTheirLevel) {
    TMODiagramInput in = Input(Ladder(6), 3);
    Diagram d(in);
    d.style.ShowArrows = true;
    d.style.ArrowsLength = 24;
    ApplyMODiagramStyle(d.chart, d.style);
    DrawMOLevels(d.chart, d.data, d.style);
    // Arrow lengths are in pixels, so the axis needs a laid-out rectangle before PlaceMOArrows can
    // turn them into energies.
    d.chart.Layout(QRectF(0, 0, 500, 700));
    ASSERT_TRUE(PlaceMOArrows(d.chart, d.data, d.style));
    const TChartSeries& up = d.S(cMOSeriesUpArrows);
    const TChartSeries& down = d.S(cMOSeriesDownArrows);
    ASSERT_EQ(up.Count(), 3);
    ASSERT_EQ(down.Count(), 3);  // the beta occupations of a closed shell
    d.chart.Layout(QRectF(0, 0, 500, 700));
    const TChartAxis& axis = d.chart.LeftAxis;
    for (std::int32_t k = 0; k < 3; ++k) {
        const double level = axis.CalcPosValue(-1.0 + 0.1 * k);
        // Pixel positions grow downwards, so the up arrow's point lies half of 24 pixels above its
        // level, at level - 12, and the down arrow's at level + 12. The marks' arrow lengths, -24
        // and 24, then reach across the level to the other side.
        EXPECT_NEAR(axis.CalcPosValue(up.YValue(k)), level - 12, 0.5) << k;
        EXPECT_NEAR(axis.CalcPosValue(down.YValue(k)), level + 12, 0.5) << k;
        EXPECT_DOUBLE_EQ(up.XValue(k), 0.5 - 0.15 / 2);
        EXPECT_DOUBLE_EQ(down.XValue(k), 0.5 + 0.15 / 2);
        EXPECT_EQ(up.Label(k), " ");
    }
    EXPECT_EQ(up.Marks.ArrowLength, -24);
    EXPECT_EQ(down.Marks.ArrowLength, 24);
    const auto& arrows = static_cast<const TPointSeries&>(up);
    EXPECT_EQ(arrows.Pointer.Style, TSeriesPointerStyle::psTriangle);
    EXPECT_EQ(arrows.Pointer.HorizSize, 3);  // 2 * width - 1
    EXPECT_EQ(arrows.Marks.Arrow.Width, 2);
    EXPECT_EQ(arrows.Marks.BackColor, d.style.ArrowsColor);  // width above 1
    d.style.ArrowsWidth = 1;
    ApplyMODiagramStyle(d.chart, d.style);
    EXPECT_EQ(arrows.Marks.BackColor, d.style.Background);
    // Without arrows, or with no room, nothing is placed.
    d.style.ShowArrows = false;
    // Switching arrows off counts as success and clears those placed before; false is kept for a
    // chart with no room.
    EXPECT_TRUE(PlaceMOArrows(d.chart, d.data, d.style));
    EXPECT_EQ(up.Count(), 0);
    d.style.ShowArrows = true;
    // Equal start and end positions leave the axis no length, so pixels cannot be converted to
    // energies.
    d.chart.LeftAxis.StartPosition = d.chart.LeftAxis.EndPosition = 50;
    d.chart.Layout(QRectF(0, 0, 500, 700));
    EXPECT_FALSE(PlaceMOArrows(d.chart, d.data, d.style));
}

TEST(MODiagram, EnergyAxisIncrement) {
    TChart chart;
    SetupMODiagramChart(chart);
    TMODiagramStyle s = CreateMoDiagramStyle();
    struct Case {
        double lo, hi, increment;
    };
    // These increments divide the spans into 10, 15, 10 and 10 steps.
    for (const Case c : {Case{0, 1, 0.1}, Case{0, 3, 0.2}, Case{-10, 40, 5}, Case{0, 20, 2}}) {
        chart.LeftAxis.SetMinMax(c.lo, c.hi);
        UpdateMOAxisIncrement(chart, s);
        EXPECT_NEAR(chart.LeftAxis.Increment, c.increment, 1e-12) << c.lo << " " << c.hi;
        EXPECT_EQ(chart.RightAxis.Increment, chart.LeftAxis.Increment);
    }
    // A span too small changes nothing.
    chart.LeftAxis.SetMinMax(1, 1 + 1e-12);
    UpdateMOAxisIncrement(chart, s);
    // The 2 is left over from the last case of the loop, 0 to 20.
    EXPECT_NEAR(chart.LeftAxis.Increment, 2, 1e-12);
    chart.LeftAxis.Automatic = true;
    UpdateMOAxisIncrement(chart, s);
    EXPECT_EQ(chart.LeftAxis.Increment, 0);
    s.UseCustomAxisIncrement = true;
    s.CustomAxisIncrement = 0.25;
    UpdateMOAxisIncrement(chart, s);
    // The custom step applies even though the axis was switched to automatic above.
    EXPECT_EQ(chart.LeftAxis.Increment, 0.25);
    EXPECT_EQ(chart.RightAxis.Increment, 0.25);
}

TEST(MODiagram, InputFromAStepsOrbitalEnergies) {
    TMOEnergies mo;
    mo.AlphaMOsCount = 3;
    mo.AlphaMOs = TDoubleArray{-1, -0.5, 0.3};
    mo.AlphaOccMOsCount = 2;
    mo.SourceBetaOccMOsCount = 1;  // restricted open shell: no beta energies
    mo.HasSyms = true;
    mo.AlphaSyms = {"A1", "B2", "A1"};
    mo.FirstAlphaMONum = 4;
    mo.IsMCSCF = true;
    const TMODiagramInput in = MODiagramInputOf(mo);
    EXPECT_EQ(in.alphamos, (std::vector<double>{-1, -0.5, 0.3}));
    EXPECT_FALSE(in.betamos.has_value());
    EXPECT_FALSE(in.betasyms.has_value());
    EXPECT_EQ(in.alphasyms->at(1), "B2");
    EXPECT_TRUE(in.hasuorro);
    EXPECT_EQ(in.alphaocccount, 2);
    EXPECT_EQ(in.realbetaocccount, 1);
    EXPECT_EQ(in.firstalphamonum, 4);
    EXPECT_TRUE(in.ismcscf);
    TChart chart;
    SetupMODiagramChart(chart);
    TMODiagramData d;
    d.Take(in);
    SetMODiagramLegend(chart, d);
    // The IsMCSCF flag changes the legend title, which is "Alpha MOs" for an ordinary closed
    // shell.
    EXPECT_EQ(chart.Series(cMOSeriesAlpha).Title, "NOs");
    EXPECT_TRUE(d.FIsROHF);
    // Index 1 gives the number 4 + 1 + 1 = 6. It lies within the 2 alpha occupations but beyond
    // the single beta one, hence "(A)".
    EXPECT_EQ(d.AlphaLabel(1, cMOLabelsNumbersOccupancies), "6 (A)");
}

}  // namespace
}  // namespace qm
