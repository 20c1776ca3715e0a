#pragma once
// The tables of the orbital and grid windows as cell sources of the table grid: the texts
// are written when a cell is shown or copied, so that a table of a million rows costs
// only its numbers.
//
// - TOrbitalsBasisTable: one row per AO of a set: "N", "Shell num.", "Center", "Name in
//   file", "Type", then per primitive of its shell "ExpN" (general format), "CoefN" and
//   "Norm. coefN" ("%.10f"); the primitive columns are those of the widest shell of set 0.
// - TOrbitalsVectorsTable: the same five columns, then one column per MO, titled
//   "Orbital " and the MO's printed number, coefficients "%.8f".
// - TOrbitalsCentresTable: "N", "X", "Y", "Z" of every centre ("%.6f").
// - TCubeNodesTable: "N", "X", "Y", "Z", "Value" of every node of a grid in node order
//   (x outermost, z innermost), all in the general format.
#include <cstdint>
#include <string>
#include <vector>

#include "charts/OriginGrid_cells.h"
#include "foundation/arrays.h"

namespace qm {

class TOrbitalsMatrix;
class TOrbitalsMatrixList;

// The basis and coefficient tables of set `set` of the list; the list must outlive them.
class TOrbitalsBasisTable : public TGridCellSource {
public:
    TOrbitalsBasisTable(const TOrbitalsMatrixList& list, std::int32_t set);
    std::int32_t ColCount() const { return 5 + 3 * FPrims; }
    std::int32_t RowCount() const;
    std::string CellText(std::int32_t col, std::int32_t row) const override;

private:
    const TOrbitalsMatrix& FSet;
    std::int32_t FPrims = 0;
};

class TOrbitalsVectorsTable : public TGridCellSource {
public:
    explicit TOrbitalsVectorsTable(const TOrbitalsMatrix& set) : FSet(set) {}
    std::int32_t ColCount() const;
    std::int32_t RowCount() const;
    std::string CellText(std::int32_t col, std::int32_t row) const override;

private:
    const TOrbitalsMatrix& FSet;
};

class TOrbitalsCentresTable : public TGridCellSource {
public:
    explicit TOrbitalsCentresTable(const TVectsArray& centres) : FCentres(centres) {}
    std::int32_t ColCount() const { return 4; }
    std::int32_t RowCount() const { return FCentres.Count() + 1; }
    std::string CellText(std::int32_t col, std::int32_t row) const override;

private:
    const TVectsArray& FCentres;
};

// The five AO columns the basis and coefficient tables share.
std::string AOCellText(const TOrbitalsMatrix& set, std::int32_t col, std::int32_t ao);

class TCubeNodesTable : public TGridCellSource {
public:
    // The grid's box and its values (copied) in node order.
    TCubeNodesTable(std::int32_t countx, std::int32_t county, std::int32_t countz, double xbeg, double ybeg,
                    double zbeg, double xstep, double ystep, double zstep, std::vector<double> values);
    std::int64_t NodesCount() const { return std::int64_t{FCount[0]} * FCount[1] * FCount[2]; }
    std::string CellText(std::int32_t col, std::int32_t row) const override;

private:
    std::int32_t FCount[3];
    double FBeg[3];
    double FStep[3];
    std::vector<double> FValues;
};

}  // namespace qm
