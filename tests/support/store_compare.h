/*
 * Walks two stores in parallel and collects a labelled note for the differences it meets. The
 * store's own fields and data file lines come first, then each pair of jobs, and within a job its
 * own fields, the start and main geometries, the steps, the scan steps and the modes. Geometries
 * of all three kinds go through one routine, and the labels grow on the way down, so a note names
 * the job, step and field it came from. Neither side is the reference: swapping the stores changes
 * the texts but not which fields differ. The notes share one limited list, so the order of the
 * checks decides which are kept.
 */
#pragma once
// Compares two stores read from the same text, field by field: what the program's own
// data file keeps (its lines, QhdFileLines) and what it does not (the read-problem
// flags, abstracts and source lines of jobs and steps, the orientation slots and the
// coordinates of every slot, property columns, bonds, gradients, SCF cycles, orbital
// sets, spectra, scan steps, modes, thermochemistry, basis and Hessian). Numbers are
// compared exactly: two readings of one text must give the same bits. Used where one
// text is read two ways (in order and on worker threads).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "orbitals/resultdata_orbitals.h"
#include "results/resultdata_store.h"

namespace qm::test {

class TStoreComparison {
public:
    // The differences found (empty when the stores agree); at most 30 are kept.
    std::vector<std::string> differences;

    // Adds to the list without clearing it, so each comparison needs a new object, as
    // StoreDifferences makes. Jobs are paired by index; with unequal counts nothing below the
    // store's own fields is compared.
    void Compare(const TResultData& a, const TResultData& b) {
        Same(a.fName, b.fName, "store name");
        Same(static_cast<int>(a.fType), static_cast<int>(b.fType), "store kind");
        Same(a.FShowAsUpNode, b.FShowAsUpNode, "store FShowAsUpNode");
        if (a.JobsCount() != b.JobsCount()) {
            Note("job count " + std::to_string(a.JobsCount()) + " != " + std::to_string(b.JobsCount()));
            return;
        }
        // This check takes at most one place in the list, because Lines stops at the first
        // differing line. The field checks that follow can then still show where in the job the
        // difference lies.
        Lines(a.QhdFileLines(1), b.QhdFileLines(1), "data file");
        for (std::int32_t j = 0; j < a.JobsCount(); ++j) CompareJob(a.Job(j), b.Job(j), "job " + std::to_string(j));
    }

private:
    // Later notes are dropped silently once 30 are held. Vectors fill the list fast: ten atoms
    // that differ in x, y and z give 3 * 10 = 30 notes, and nothing checked after them is
    // reported.
    void Note(std::string text) {
        if (differences.size() < 30) differences.push_back(std::move(text));
    }

    // Works for anything with an == operator, including whole vectors, and so names only the place
    // and not the values. The label is built by the caller even when both sides agree.
    template <class T>
    void Same(const T& a, const T& b, const std::string& where) {
        if (!(a == b)) Note(where);
    }

    // Two NaNs count as equal here, although NaN == NaN is false, so a value that is NaN in both
    // readings gives no note. std::to_string prints six decimals: numbers that differ only further
    // down, such as 1.0 and 1.00000001, are reported but look the same in the text.
    void Num(double a, double b, const std::string& where) {
        if (!(a == b) && !(std::isnan(a) && std::isnan(b))) Note(where + ": " + std::to_string(a) + " != " + std::to_string(b));
    }

    // Stops at the first differing line, since one inserted or lost line would shift all that
    // follow and flood the list. The note quotes both texts.
    void Lines(const std::vector<std::string>& a, const std::vector<std::string>& b, const std::string& where) {
        if (a.size() != b.size()) {
            Note(where + ": " + std::to_string(a.size()) + " lines != " + std::to_string(b.size()));
            return;
        }
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                Note(where + " line " + std::to_string(i) + ": \"" + a[i] + "\" != \"" + b[i] + "\"");
                return;
            }
    }

    // Same rule for the program's own line lists: unequal counts or the first differing line give
    // one note, here with the line's 0-based index but without its text.
    void Lines(const TParserList& a, const TParserList& b, const std::string& where) {
        if (a.Count() != b.Count()) {
            Note(where + ": " + std::to_string(a.Count()) + " lines != " + std::to_string(b.Count()));
            return;
        }
        for (std::int32_t i = 0; i < a.Count(); ++i)
            if (a.AnsiLine(i) != b.AnsiLine(i)) {
                Note(where + " line " + std::to_string(i));
                return;
            }
    }

    // Takes any type with Count() and elements that have x, y and z, so steps, orientation slots,
    // gradient sets and modes share it. Equal counts are required before indexing, as the loop
    // bound comes from one side only.
    template <class Vectors>
    void Vects(const Vectors& a, const Vectors& b, const std::string& where) {
        if (a.Count() != b.Count()) {
            Note(where + ": " + std::to_string(a.Count()) + " vectors != " + std::to_string(b.Count()));
            return;
        }
        for (std::int32_t i = 0; i < a.Count(); ++i) {
            Num(a[i].x, b[i].x, where + " x" + std::to_string(i));
            Num(a[i].y, b[i].y, where + " y" + std::to_string(i));
            Num(a[i].z, b[i].z, where + " z" + std::to_string(i));
        }
    }

    // The loop condition tests the flag first, so lists of unequal length are never indexed and
    // the scan ends at the first mismatch. For 6, 1, 1 against 6, 1, 8 it turns false at index 2
    // and gives a single note.
    void Ints(const TIntArray& a, const TIntArray& b, const std::string& where) {
        bool same = a.Count() == b.Count();
        for (std::int32_t i = 0; same && i < a.Count(); ++i) same = a[i] == b[i];
        if (!same) Note(where);
    }

    // Used for start, main and step geometries alike. Parts with counts of their own (columns,
    // bonds, orbital sets) are each guarded separately, so a mismatch in one does not keep the
    // later ones from being compared.
    void CompareGeometry(const TStepGeometry& a, const TStepGeometry& b, const std::string& where) {
        Same(a.Name, b.Name, where + " name");
        Vects(a, b, where + " positions");
        Lines(a.Description, b.Description, where + " abstract");
        Same(a.sourcelines, b.sourcelines, where + " source lines");
        Same(a.sourcebeg, b.sourcebeg, where + " sourcebeg");
        Same(a.sourcelast, b.sourcelast, where + " sourcelast");
        Same(a.existing, b.existing, where + " existing");
        Same(a.FHasEnergy, b.FHasEnergy, where + " has energy");
        // Values are compared whatever their flags say, here and for the dipole and forces below.
        // A number left behind under a false flag therefore counts as a difference if the two
        // readings do not share it.
        Num(a.FEnergy, b.FEnergy, where + " energy");
        Same(a.FEnergyNotConverged, b.FEnergyNotConverged, where + " energy not converged");
        Same(a.FHasDipole, b.FHasDipole, where + " has dipole");
        Num(a.FDipoleVal, b.FDipoleVal, where + " dipole");
        Same(a.FHasMaxRMSGradient, b.FHasMaxRMSGradient, where + " has forces");
        Num(a.FMaxGradient, b.FMaxGradient, where + " max force");
        Num(a.FRMSGradient, b.FRMSGradient, where + " RMS force");
        Same(a.FHasSCFCycles, b.FHasSCFCycles, where + " has SCF cycles");
        Same(a.FSCFCycles.Cycles, b.FSCFCycles.Cycles, where + " SCF cycles");
        Same(a.FHasMOEnergies, b.FHasMOEnergies, where + " has MO energies");
        // Slot -1 is a valid index as well, so the loop visits cMaxOrientsCount + 1 slots. The
        // coordinates are compared even where neither slot is marked as existing.
        for (std::int32_t o = -1; o < cMaxOrientsCount; ++o) {
            const TSourceCoordsRec& ra = a.SourceCoords(o);
            const TSourceCoordsRec& rb = b.SourceCoords(o);
            Same(ra.Existing, rb.Existing, where + " slot " + std::to_string(o) + " existing");
            Vects(ra.Coords, rb.Coords, where + " slot " + std::to_string(o));
        }
        if (a.PropsCount() != b.PropsCount()) {
            Note(where + " property columns");
        } else {
            // Columns are paired by position, not by name: the same columns stored in another
            // order are reported as different.
            for (std::int32_t p = 0; p < a.PropsCount(); ++p) {
                Same(a.Prop(p).name, b.Prop(p).name, where + " property name " + std::to_string(p));
                Same(a.Prop(p).values, b.Prop(p).values, where + " property " + a.Prop(p).name);
            }
        }
        if (a.BondsCount() != b.BondsCount()) {
            Note(where + " bonds");
        } else {
            // Bonds must match in order and direction, so a bond 1-2 differs from 2-1. Only the
            // first mismatch is noted, because a shifted list would make the rest differ too.
            for (std::int32_t k = 0; k < a.BondsCount(); ++k)
                if (a.Bond(k).atom1 != b.Bond(k).atom1 || a.Bond(k).atom2 != b.Bond(k).atom2 ||
                    a.Bond(k).bondtype != b.Bond(k).bondtype) {
                    Note(where + " bond " + std::to_string(k));
                    break;
                }
        }
        Same(a.HasGrad(), b.HasGrad(), where + " has gradient");
        // The vector sets are looked at only when both geometries have them; a one-sided gradient
        // is covered by the note above.
        if (a.HasGrad() && b.HasGrad()) {
            Same(a.Gradients().GradsCount, b.Gradients().GradsCount, where + " vector sets");
            // Unequal set counts are noted but do not end the check, so the loop is bounded by
            // both counts and compares the sets they share.
            for (std::int32_t g = 0; g < a.Gradients().GradsCount && g < b.Gradients().GradsCount; ++g)
                Vects(a.Gradients().Grads[static_cast<std::size_t>(g)], b.Gradients().Grads[static_cast<std::size_t>(g)],
                      where + " vector set " + std::to_string(g));
        }
        const TOrbitalsMatrixList& oa = a.Orbitals();
        const TOrbitalsMatrixList& ob = b.Orbitals();
        if (oa.Count() != ob.Count()) {
            Note(where + " orbital sets");
        } else {
            for (std::int32_t s = 0; s < oa.Count(); ++s) {
                const TOrbitalsMatrix& ma = oa.GetMatrix(s);
                const TOrbitalsMatrix& mb = ob.GetMatrix(s);
                // Coefficients are compared as a whole, so any number of differing ones gives one
                // note for the set.
                Same(ma.FCoefs, mb.FCoefs, where + " orbital coefficients " + std::to_string(s));
                Same(ma.FMolOrbitalsData.size(), mb.FMolOrbitalsData.size(), where + " orbitals " + std::to_string(s));
                // Bounded by both sizes for the same reason as the vector sets: the size check
                // above only notes a mismatch and goes on.
                for (std::size_t k = 0; k < ma.FMolOrbitalsData.size() && k < mb.FMolOrbitalsData.size(); ++k) {
                    Same(ma.FMolOrbitalsData[k].name, mb.FMolOrbitalsData[k].name,
                         where + " orbital name " + ma.FMolOrbitalsData[k].name + " / " + mb.FMolOrbitalsData[k].name);
                    Num(ma.FMolOrbitalsData[k].Energy, mb.FMolOrbitalsData[k].Energy, where + " orbital energy");
                }
            }
        }
        const TSpectrumData& sa = a.Spectrum();
        const TSpectrumData& sb = b.Spectrum();
        Same(sa.FBandsCount, sb.FBandsCount, where + " bands");
        Same(sa.FSpectrumsCount, sb.FSpectrumsCount, where + " spectra");
        // The bound on both lists keeps the indexing in range when one reading stored fewer bands.
        for (std::size_t k = 0; k < sa.Energies.size() && k < sb.Energies.size(); ++k)
            Num(sa.Energies[k].cmm1, sb.Energies[k].cmm1, where + " band " + std::to_string(k));
    }

    // Unlike the round-trip comparison, this does not return on differing atom lists. Each later
    // check guards its own counts, so a job that went wrong early still shows its other
    // differences, up to the limit of the list.
    void CompareJob(const TJobData& a, const TJobData& b, const std::string& where) {
        Same(a.fname, b.fname, where + " name");
        Same(static_cast<int>(a.ftype), static_cast<int>(b.ftype), where + " type");
        Same(a.fjobnum, b.fjobnum, where + " number");
        Same(a.fCorrect, b.fCorrect, where + " correct");
        // Both error flags are reduced to a bool, so only whether they are set is compared.
        Same(static_cast<bool>(a.FSignificantReadError), static_cast<bool>(b.FSignificantReadError),
             where + " not read properly");
        Same(static_cast<bool>(a.FNonSignificantReadError), static_cast<bool>(b.FNonSignificantReadError),
             where + " possibly misread");
        Same(a.fMethodString, b.fMethodString, where + " method");
        Same(a.fRouteSection, b.fRouteSection, where + " route");
        Same(a.fHasChargeMult, b.fHasChargeMult, where + " has charge");
        Same(a.fCharge, b.fCharge, where + " charge");
        Same(a.fMultiplicity, b.fMultiplicity, where + " multiplicity");
        Ints(a.fatoms, b.fatoms, where + " atoms");
        Lines(a.fdescription, b.fdescription, where + " abstract");
        Lines(a.ffulldescr, b.ffulldescr, where + " description");
        Same(a.fSourceLines, b.fSourceLines, where + " source lines");
        Same(a.FOrientsCount, b.FOrientsCount, where + " orientations");
        Same(a.FCurOrient, b.FCurOrient, where + " current orientation");
        // The same slot range as for the coordinates of a geometry, starting at -1. These are the
        // atoms that belong to each slot, while the coordinates are compared geometry by geometry.
        for (TOrient o = -1; o < cMaxOrientsCount; ++o) {
            Same(a.SourceAtoms(o).existing, b.SourceAtoms(o).existing, where + " slot " + std::to_string(o));
            Same(a.SourceAtoms(o).orientname, b.SourceAtoms(o).orientname, where + " slot name " + std::to_string(o));
            Ints(a.SourceAtoms(o).atoms, b.SourceAtoms(o).atoms, where + " slot atoms " + std::to_string(o));
        }
        Same(a.FOptComplete, b.FOptComplete, where + " optimisation complete");
        Same(a.FHasPointGroup, b.FHasPointGroup, where + " has point group");
        Same(a.FPointGroupName, b.FPointGroupName, where + " point group");
        Same(a.FHasJobCPUTime, b.FHasJobCPUTime, where + " has CPU time");
        Num(a.FJobCPUTimeSecs, b.FJobCPUTimeSecs, where + " CPU time");
        Same(a.FThermochemData.HasZPE, b.FThermochemData.HasZPE, where + " has ZPE");
        Num(a.FThermochemData.ZPE, b.FThermochemData.ZPE, where + " ZPE");
        Same(a.FBasisData.Existing, b.FBasisData.Existing, where + " basis");
        // For the basis the comparison covers its presence and the number of shells, and for the
        // Hessian below only whether there is one; their contents are not looked at.
        Same(a.FBasisData.FFuncs.Count(), b.FBasisData.FFuncs.Count(), where + " basis shells");
        Same(static_cast<bool>(a.FHessian), static_cast<bool>(b.FHessian), where + " Hessian");
        CompareGeometry(a.StartGeometry(), b.StartGeometry(), where + " start geometry");
        CompareGeometry(a.MainGeometry(), b.MainGeometry(), where + " main geometry");
        // Steps are paired by index, so unequal counts give one note in place of the step
        // comparison, and the scan steps and modes are still checked. The same pattern is used for
        // both of those.
        if (a.GeometriesCount() != b.GeometriesCount()) {
            Note(where + " steps " + std::to_string(a.GeometriesCount()) + " != " + std::to_string(b.GeometriesCount()));
        } else {
            for (std::int32_t g = 0; g < a.GeometriesCount(); ++g)
                CompareGeometry(a.Geometry(g), b.Geometry(g), where + " step " + std::to_string(g));
        }
        if (a.ScanCount() != b.ScanCount()) {
            Note(where + " scan steps");
        } else {
            for (std::int32_t s = 0; s < a.ScanCount(); ++s) {
                const TScanBorderData& x = a.ScanBorder(s);
                const TScanBorderData& y = b.ScanBorder(s);
                // The name, geometry range and source range of a scan step share one note, which
                // gives its index but not which of the five fields differs.
                if (x.name != y.name || x.firstgeometry != y.firstgeometry || x.lastgeometry != y.lastgeometry ||
                    x.sourcebeg != y.sourcebeg || x.sourcelast != y.sourcelast)
                    Note(where + " scan step " + std::to_string(s));
            }
        }
        if (a.FrequenciesCount() != b.FrequenciesCount()) {
            Note(where + " modes");
        } else {
            // Modes have a shorter comparison of their own instead of CompareGeometry: name, three
            // values, vectors and source lines. The values are compared without regard to whether
            // the mode is marked as having them.
            for (std::int32_t m = 0; m < a.FrequenciesCount(); ++m) {
                const TFreqGeometry& x = a.Frequency(m);
                const TFreqGeometry& y = b.Frequency(m);
                Same(x.Name, y.Name, where + " mode name " + std::to_string(m));
                Num(x.FFreq, y.FFreq, where + " mode " + std::to_string(m));
                Num(x.FIRInten, y.FIRInten, where + " mode IR " + std::to_string(m));
                Num(x.FRamAct, y.FRamAct, where + " mode Raman " + std::to_string(m));
                Vects(x, y, where + " mode vectors " + std::to_string(m));
                Same(x.sourcelines, y.sourcelines, where + " mode source lines " + std::to_string(m));
            }
        }
    }
};

// The differences between two stores (none when they agree).
inline std::vector<std::string> StoreDifferences(const TResultData& a, const TResultData& b) {
    // A new object for each call, so the returned list holds the differences of these two stores
    // alone.
    TStoreComparison comparison;
    comparison.Compare(a, b);
    return comparison.differences;
}

}  // namespace qm::test
