/*
 * Walks a saved store and its re-read copy side by side and turns mismatches into lines of text.
 * The path goes from the store to its jobs, and in a job from name and atoms to the start and
 * final geometries, the steps and the modes, with small helpers for one number, text, line list or
 * vector set. A mismatch ends a part of the walk only where counts differ and items can no longer
 * be paired. The two arguments are not interchangeable, because only the saved side is rounded to
 * what the file keeps.
 */
#pragma once
// Compares a store with the store read back from its own data file: everything the file
// keeps (jobs, names, abstracts, charge and multiplicity, geometries with their names,
// atoms, coordinates, energies, dipoles and abstracts, modes with their names, values,
// displacements and abstracts). Numbers are compared as the file writes them (15
// significant digits). Used by the round-trip tests and by `qmprobe roundtrip`.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_store.h"

namespace qm::test {

class TQhdComparison {
public:
    // The differences found (empty when the stores agree).
    std::vector<std::string> differences;

    // Jobs are paired by index, so unequal counts give one note and end the comparison. The list
    // is not cleared here: a second call on the same object adds to what the first one found.
    void Compare(const TResultData& saved, const TResultData& read) {
        if (saved.JobsCount() != read.JobsCount()) {
            Note("job count " + std::to_string(saved.JobsCount()) + " != " + std::to_string(read.JobsCount()));
            return;
        }
        for (std::int32_t j = 0; j < saved.JobsCount(); ++j) CompareJob(saved.Job(j), read.Job(j), j);
    }

private:
    // Notes past the fiftieth are dropped, so 50 entries mean at least 50 differences, the
    // earliest in walking order.
    void Note(std::string text) {
        if (differences.size() < 50) differences.push_back(std::move(text));
    }

    // The value as the file keeps it.
    static double Kept(double v) { return StrToFloat(FloatToStr(v)); }

    // Only the saved value goes through the text form, as the read one comes from it already. A
    // saved 1.0/3 becomes 0.333333333333333 and must then equal the read number exactly, without a
    // tolerance.
    void Num(double saved, double read, const std::string& where) {
        if (Kept(saved) != read) Note(where + ": " + FloatToStr(saved) + " != " + FloatToStr(read));
    }

    void Text(const std::string& saved, const std::string& read, const std::string& where) {
        if (saved != read) Note(where + ": \"" + saved + "\" != \"" + read + "\"");
    }

    void Lines(const TParserList& saved, const TParserList& read, const std::string& where) {
        if (saved.Count() != read.Count()) {
            Note(where + ": " + std::to_string(saved.Count()) + " lines != " + std::to_string(read.Count()));
            return;
        }
        for (std::int32_t i = 0; i < saved.Count(); ++i)
            if (saved.AnsiLine(i) != read.AnsiLine(i)) Note(where + " line " + std::to_string(i));
    }

    // The caller passes the number of vectors expected back. It must not exceed saved.Count(),
    // since saved is indexed up to it with no check of its own size.
    void Vectors(const TVectsArray& saved, const TVectsArray& read, std::int32_t count, const std::string& where) {
        if (read.Count() != count) {
            Note(where + ": " + std::to_string(count) + " vectors != " + std::to_string(read.Count()));
            return;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            Num(saved[i].x, read[i].x, where + " x" + std::to_string(i));
            Num(saved[i].y, read[i].y, where + " y" + std::to_string(i));
            Num(saved[i].z, read[i].z, where + " z" + std::to_string(i));
        }
    }

    void Geometry(const TJobData& savedjob, const TStepGeometry& saved, const TStepGeometry& read,
                  const std::string& where) {
        Text(saved.Name, read.Name, where + " name");
        // Positions beyond the job's atom list are not expected back: 12 positions in a job of 10
        // atoms must read as 10, and a geometry without positions as 0.
        Vectors(saved, read, std::min(saved.Count(), savedjob.fatoms.Count()), where);
        if (saved.FHasEnergy != read.FHasEnergy) Note(where + " energy flag");
        // A value present on one side only is reported by the flag note above, so the numbers are
        // compared just when both exist.
        if (saved.FHasEnergy && read.FHasEnergy) Num(saved.FEnergy, read.FEnergy, where + " energy");
        if (saved.FHasDipole != read.FHasDipole) Note(where + " dipole flag");
        if (saved.FHasDipole && read.FHasDipole) {
            Num(saved.FDipole.x, read.FDipole.x, where + " dipole x");
            Num(saved.FDipole.y, read.FDipole.y, where + " dipole y");
            Num(saved.FDipole.z, read.FDipole.z, where + " dipole z");
        }
        Lines(saved.Description, read.Description, where + " abstract");
    }

    void CompareJob(const TJobData& saved, const TJobData& read, std::int32_t j) {
        const std::string where = "job " + std::to_string(j + 1);
        Text(saved.fname, read.fname, where + " name");
        Lines(saved.fdescription, read.fdescription, where + " abstract");
        if (saved.fHasChargeMult != read.fHasChargeMult) Note(where + " charge flag");
        if (saved.fHasChargeMult && read.fHasChargeMult &&
            (saved.fCharge != read.fCharge || saved.fMultiplicity != read.fMultiplicity))
            Note(where + " charge or multiplicity");
        if (saved.fatoms.Count() != read.fatoms.Count()) {
            Note(where + " atom count " + std::to_string(saved.fatoms.Count()) + " != " +
                 std::to_string(read.fatoms.Count()));
            // Elements and positions cannot be paired without equal atom lists, so the rest of
            // this job is left out; later jobs are still compared.
            return;
        }
        for (std::int32_t i = 0; i < saved.fatoms.Count(); ++i)
            if (saved.fatoms[i] != read.fatoms[i]) Note(where + " element of atom " + std::to_string(i));
        for (const bool start : {true, false}) {
            const TMainGeometry& s = start ? saved.StartGeometry() : saved.MainGeometry();
            const TMainGeometry& r = start ? read.StartGeometry() : read.MainGeometry();
            const std::string w = where + (start ? " start" : " final");
            if (s.existing != r.existing) Note(w + " existence");
            if (s.existing && r.existing) Geometry(saved, s, r, w);
        }
        // Unequal step counts skip the steps but not the modes below, which do not depend on them.
        if (saved.GeometriesCount() != read.GeometriesCount()) {
            Note(where + " step count " + std::to_string(saved.GeometriesCount()) + " != " +
                 std::to_string(read.GeometriesCount()));
        } else {
            for (std::int32_t i = 0; i < saved.GeometriesCount(); ++i)
                Geometry(saved, saved.Geometry(i), read.Geometry(i), where + " step " + std::to_string(i + 1));
        }
        // When JobHasFreq() is false the file is expected to give back no modes, whatever
        // FrequenciesCount() says for the saved job.
        const std::int32_t modes = saved.JobHasFreq() ? saved.FrequenciesCount() : 0;
        if (modes != read.FrequenciesCount()) {
            Note(where + " mode count " + std::to_string(modes) + " != " + std::to_string(read.FrequenciesCount()));
            return;
        }
        for (std::int32_t i = 0; i < modes; ++i) {
            const TFreqGeometry& s = saved.Frequency(i);
            const TFreqGeometry& r = read.Frequency(i);
            const std::string w = where + " mode " + std::to_string(i + 1);
            Text(s.Name, r.Name, w + " name");
            if (s.FHasFreq != r.FHasFreq || s.FHasIRInten != r.FHasIRInten || s.FHasRamAct != r.FHasRamAct)
                Note(w + " value flags");
            if (s.FHasFreq) Num(s.FFreq, r.FFreq, w + " frequency");
            if (s.FHasIRInten) Num(s.FIRInten, r.FIRInten, w + " IR");
            if (s.FHasRamAct) Num(s.FRamAct, r.FRamAct, w + " Raman");
            Vectors(s, r, s.Count(), w + " displacement");
            Lines(s.Description, r.Description, w + " abstract");
        }
    }
};

}  // namespace qm::test
