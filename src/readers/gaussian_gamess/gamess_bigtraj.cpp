// GAMESS BOMD, IRC and TRJ trajectories read frame by frame through the large-file line
// window.
#include "readers/gaussian_gamess/gamess_bigtraj.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/OutProcNoPercent_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "results/resultdata_finish.h"

namespace qm {

namespace {

using gausstext::CharAt;
using gausstext::Field;

constexpr double cBohrToAngstrom = 0.529177249;
constexpr double cKcalMolPerHartree = 627.5095;
constexpr std::int64_t cToTheEnd = std::numeric_limits<std::int64_t>::max();

// How the steps kept so far are polled for a stop request: before every frame while
// their number is a multiple of 10.
bool StopRequested(const TJobData& job) {
    return job.GeometriesCount() % 10 == 0 && OutProcNoPercentForm().OutProc();
}

// The rows of a table that starts at `first`: up to the line before the first one
// without "." at `column` (the end of the file ends it too), and never past `last`.
std::int64_t TableEnd(TBigFilesParser& parser, std::int32_t column, std::int64_t first, std::int64_t last) {
    const std::int64_t after = parser.FindCharAbsense('.', column, first, last);
    return after < 0 ? last : after - 1;
}

// The atomic numbers of the rows (characters first .. first + count - 1, rounded); an
// element number outside the tables is a dummy atom. False when a field is no number.
bool ReadAtomNumbers(TBigFilesParser& parser, std::int64_t tabbeg, std::int64_t tablast, std::int32_t first,
                     std::int32_t count, TIntArray& atoms, bool& readproblem) {
    const TDoubleArray values = parser.ExtractDoubleColumn(tabbeg, tablast, first, count);
    atoms.Clear();
    if (values.Count() == 0) return false;
    atoms.SetCapacity(values.Count());
    for (std::int32_t i = 0; i < values.Count(); ++i) {
        const double v = std::nearbyint(values[i]);
        const bool valid = std::fabs(v) <= MaxAtomType && IsValidAtomType(static_cast<std::int32_t>(v));
        if (!valid) readproblem = true;
        atoms.Add(valid ? static_cast<std::int32_t>(v) : 0);
    }
    return true;
}

// The atoms of the first frame fixed the job's atoms; a frame gives a step only when its
// table has that many rows.
struct TFrameReading {
    TJobData& job;
    TBigFilesParser& parser;
    const TReadByParts& parts;
    bool readproblem = false;  // the job gets " (possible reading problems)"
    std::int64_t frames = 0;   // frames numbered so far

    // Atom numbers while the job has no step: a text that is no number leaves the list
    // empty and marks the job.
    void TakeAtoms(std::int64_t tabbeg, std::int64_t tablast, std::int32_t first, std::int32_t count) {
        if (job.GeometriesCount() > 0) return;
        if (!ReadAtomNumbers(parser, tabbeg, tablast, first, count, job.fatoms, readproblem)) readproblem = true;
    }

    // The positions of a kept frame, or none (the reading ends, `stop`) when a
    // coordinate does not convert. A table that does not fit the atoms gives none too.
    bool ReadPositions(std::int64_t tabbeg, std::int64_t tablast, const std::int32_t (&cols)[3],
                       std::int32_t width, double scale, TVectsArray& res, bool& stop) {
        try {
            res = parser.ExtractCoordsColumn(tabbeg, tablast, cols[0], width, cols[1], width, cols[2], width);
        } catch (const EConvertError&) {
            readproblem = true;
            stop = true;
            return false;
        }
        if (res.Count() == 0 || res.Count() != job.fatoms.Count()) {
            readproblem = true;
            return false;
        }
        if (scale != 1.0) res.MultVects(scale);
        return true;
    }

    // The velocities of the step as its one vector set; a table that does not convert or
    // does not fit the atoms leaves the step without them.
    void ReadVelocities(TStepGeometry& step, std::int64_t beg, std::int64_t last, const std::int32_t (&cols)[3],
                        std::int32_t width, double scale, const char* caption) {
        TVectsArray v;
        try {
            v = parser.ExtractCoordsColumn(beg, last, cols[0], width, cols[1], width, cols[2], width);
        } catch (const EConvertError&) {
            readproblem = true;
            return;
        }
        if (v.Count() != job.fatoms.Count()) {
            readproblem = true;
            return;
        }
        if (scale != 1.0) v.MultVects(scale);
        TGradientsData& grads = step.EditGradients();
        grads.GradsCount = 1;
        grads.Grads[0] = std::move(v);
        grads.GradNames[0] = caption;
        grads.NameGradsAsVects = true;
        grads.ShowGradsAsVectsByDef = true;
    }

    // The table lines as the step's source lines (only while the file is held whole) and
    // the step's name from its frame number and energy.
    void FinishStep(TStepGeometry& step, std::int64_t frame, std::int64_t tabbeg, std::int64_t tablast) {
        if (const TParserList* list = parser.ParserList())
            step.AddSourceLineStrip(*list, static_cast<std::int32_t>(tabbeg), static_cast<std::int32_t>(tablast));
        if (step.FHasEnergy) step.Name = std::to_string(frame + 1) + ": Energy = " + FloatToStr(step.FEnergy);
    }

    // The finishing of both readers; true when the source view may show the file.
    bool FinishJob(const char* scanname, const char* jobname) {
        job.ftype = jtBOMD;
        WatchCorrect(job);
        UnderAssignCoords(job);
        SupplyBonds(job, true);
        job.SetStandScanBorders();
        if (job.ScanCount() > 0) job.ScanBorder(0).name = scanname;
        job.fname = jobname;
        if (readproblem) job.FNonSignificantReadError = true;
        AddReadErrorStringToName(job);
        return parser.SimplyKeepingParserList();
    }
};

// Characters first .. first + count - 1 of a line as a number.
bool FieldNumber(std::string_view line, std::int32_t first, std::int32_t count, double& value) {
    return TryStrToFloat(Field(line, first, count), value);
}

// The BOMD energies of a step from the value line of its abstract.
void ReadBomdEnergies(TStepGeometry& step) {
    const std::int32_t lines = std::min<std::int32_t>(step.Description.Count(), 5);
    for (std::int32_t k = 0; k < lines; ++k) {
        const std::string_view line = step.Description.AnsiLine(k);
        if (CharAt(line, 18) != '.') continue;
        step.FHasBOMDTimeFS = FieldNumber(line, 1, 10, step.FBOMDTimeFS);
        step.FHasBOMDKinPotEnergy = FieldNumber(line, 11, 13, step.FBOMDKinEnergy) &&
                                    FieldNumber(line, 24, 13, step.FBOMDPotEnergy) &&
                                    FieldNumber(line, 39, 13, step.FBOMDTotEnergy);
        break;
    }
    step.FHasEnergy = step.FHasBOMDKinPotEnergy;
    if (step.FHasEnergy) step.FEnergy = step.FBOMDPotEnergy;
}

// A line of the TRJ energy block into the step's abstract (and source lines).
void TakeTrjLine(TStepGeometry& step, TBigFilesParser& parser, std::int64_t line, std::string_view text) {
    step.Description.Add(text);
    if (parser.ParserList() != nullptr) step.AddSourceLine(static_cast<std::int32_t>(line), *parser.ParserList());
}

// The time and energies of a TRJ frame from the lines just before it.
void ReadTrjEnergies(TStepGeometry& step, TBigFilesParser& parser, std::int64_t start) {
    const std::int64_t lo = std::max<std::int64_t>(0, start - 4);
    const std::int64_t hi = start - 1;
    std::string text;
    const std::int64_t timeline = parser.FindCopyFromTo("TTOTAL=", 1, lo, hi);
    if (timeline < 0 || !parser.GetStr(timeline, text)) return;
    step.FHasBOMDTimeFS = FieldNumber(text, 8, 12, step.FBOMDTimeFS);
    TakeTrjLine(step, parser, timeline, text);
    const std::int64_t kinline = parser.FindCopyFromTo("KIN. E=", 1, lo, hi);
    if (kinline < 0 || !parser.GetStr(kinline, text)) return;
    double kin = 0;
    const bool haskin = FieldNumber(text, 8, 21, kin);
    step.FHasBOMDKinPotEnergy = haskin;
    if (haskin) step.FBOMDKinEnergy = kin / cKcalMolPerHartree;
    TakeTrjLine(step, parser, kinline, text);
    const std::int64_t potline = parser.FindCopyFromTo("POT. E=", 1, lo, hi);
    if (potline >= 0 && parser.GetStr(potline, text)) {
        if (haskin) {
            double pot = 0;
            const bool haspot = FieldNumber(text, 8, 21, pot);
            if (haspot) {
                step.FBOMDPotEnergy = pot / cKcalMolPerHartree;
                step.FBOMDTotEnergy = step.FBOMDKinEnergy + step.FBOMDPotEnergy;
            }
            step.FHasBOMDKinPotEnergy = haspot;
        }
        TakeTrjLine(step, parser, potline, text);
    } else {
        step.FHasBOMDKinPotEnergy = false;
    }
    step.FHasEnergy = step.FHasBOMDKinPotEnergy;
    if (step.FHasEnergy) step.FEnergy = step.FBOMDPotEnergy;
}

}  // namespace

void CompleteTimesMS(TJobData& job) {
    if (job.GeometriesCount() < 2) return;
    const TStepGeometry& s0 = job.Geometry(0);
    const TStepGeometry& s1 = job.Geometry(1);
    if (!s0.FHasBOMDTimeFS || !s1.FHasBOMDTimeFS) return;
    const double t0 = s0.FBOMDTimeFS;
    const double dt = s1.FBOMDTimeFS - t0;
    for (std::int32_t i = 2; i < job.GeometriesCount(); ++i) {
        TStepGeometry& step = job.Geometry(i);
        const double expected = t0 + dt * i;
        if (step.FHasBOMDTimeFS) {
            if (std::fabs(step.FBOMDTimeFS - expected) > 1e-10) break;
            continue;
        }
        step.FHasBOMDTimeFS = true;
        step.FBOMDTimeFS = expected;
    }
}

bool ReadGamessBomdIRCTrajectory(TJobData& job, TBigFilesParser& parser, const TReadByParts& parts) {
    static constexpr std::string_view cFrameMarker = "CARTESIAN COORDINATES";
    static constexpr std::int32_t cPositionCols[3] = {7, 18, 29};
    static constexpr std::int32_t cVelocityCols[3] = {43, 54, 65};
    TFrameReading r{job, parser, parts};
    OutProcNoPercentForm().Prepare("Reading the trajectory from .irc file");
    std::int64_t start = parser.FindCopyFromTo(cFrameMarker, 12, 0, cToTheEnd);
    while (start >= 0 && !StopRequested(job)) {
        const std::int64_t next = parser.FindCopyFromTo(cFrameMarker, 12, start + 1, cToTheEnd);
        const std::int64_t frameend = next >= 0 ? next - 1 : cToTheEnd;
        const std::int64_t tabbeg = parser.FindCopyFromTo(".", 12, start, frameend);
        if (tabbeg < 0) {  // no table: not a frame
            start = next;
            continue;
        }
        const std::int64_t tablast = TableEnd(parser, 12, tabbeg, frameend);
        r.TakeAtoms(tabbeg, tablast, 1, 5);
        const std::int64_t frame = r.frames++;
        if (!parts.Keeps(frame)) {
            if (parts.PassedAll(frame)) break;
            start = next;
            continue;
        }
        TVectsArray positions;
        bool stop = false;
        if (r.ReadPositions(tabbeg, tablast, cPositionCols, 11, cBohrToAngstrom, positions, stop)) {
            TStepGeometry& step = job.GrowGeometries();
            step.Assign(positions);
            r.ReadVelocities(step, tabbeg, tablast, cVelocityCols, 11, cBohrToAngstrom, "VELOCITY (ANGS/FS)");
            if (step.SearchConspect(parser, {"KINETIC       POTENTIAL       TOTAL"}, {16}, {3}, 1,
                                    std::max<std::int64_t>(0, start - 5), start))
                ReadBomdEnergies(step);
            r.FinishStep(step, frame, tabbeg, tablast);
        }
        if (stop) break;
        start = next;
    }
    OutProcNoPercentForm().Finish();
    CompleteTimesMS(job);
    return r.FinishJob("BOMD steps", "Gamess BOMD file");
}

bool ReadGamessTRJTrajectory(TJobData& job, TBigFilesParser& parser, const TReadByParts& parts) {
    static constexpr std::string_view cFrameMarker = "COORDINATES FOR $DATA GROUP";
    static constexpr std::int32_t cPositionCols[3] = {16, 36, 56};
    static constexpr std::int32_t cVelocityCols[3] = {1, 19, 37};
    TFrameReading r{job, parser, parts};
    OutProcNoPercentForm().Prepare("Reading the trajectory from .trj file");
    std::int64_t start = parser.FindCopyFromTo(cFrameMarker, 19, 0, cToTheEnd);
    while (start >= 0 && !StopRequested(job)) {
        const std::int64_t tabbeg = parser.FindCopyFromTo(".", 14, start + 1, cToTheEnd);
        if (tabbeg < 0) break;
        const std::int64_t tablast = TableEnd(parser, 14, tabbeg, cToTheEnd);
        r.TakeAtoms(tabbeg, tablast, 11, 3);
        const std::int64_t frame = r.frames++;
        if (!parts.Keeps(frame)) {
            if (parts.PassedAll(frame)) break;
            start = parser.FindCopyFromTo(cFrameMarker, 19, start + 1, cToTheEnd);
            continue;
        }
        TVectsArray positions;
        bool stop = false;
        if (r.ReadPositions(tabbeg, tablast, cPositionCols, 20, 1.0, positions, stop)) {
            TStepGeometry& step = job.GrowGeometries();
            step.Assign(positions);
            ReadTrjEnergies(step, parser, start);
            r.FinishStep(step, frame, tabbeg, tablast);
            const std::int64_t velocities = parser.FindCopyFromTo("ATOM TRANS. VELOCITIES (", 21, tablast, tablast + 16);
            if (velocities >= 0) {
                const std::int64_t vbeg = parser.FindCopyFromTo(".", 5, velocities + 1, cToTheEnd);
                if (vbeg < 0) break;
                r.ReadVelocities(step, vbeg, TableEnd(parser, 5, vbeg, cToTheEnd), cVelocityCols, 18, 1.0,
                                 "ATOM TRANS. VELOCITIES (BOHR/PS)");
            }
        }
        if (stop) break;
        start = parser.FindCopyFromTo(cFrameMarker, 19, start + 1, cToTheEnd);
    }
    OutProcNoPercentForm().Finish();
    return r.FinishJob("TRJ steps", "Gamess  TRJ file");
}

namespace {

std::int64_t FileSizeOf(const std::filesystem::path& filename) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(filename, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace

void ReadMultXYZFromBigGamessBomdIRCFile(TJobData& job, const std::filesystem::path& filename, bool& showsource,
                                         const TReadByParts& parts) {
    TBigFilesParser parser(filename, FileSizeOf(filename));
    showsource = ReadGamessBomdIRCTrajectory(job, parser, parts);
}

void ReadMultXYZFromBigGamessTRJFile(TJobData& job, const std::filesystem::path& filename, bool& showsource,
                                     const TReadByParts& parts) {
    TBigFilesParser parser(filename, FileSizeOf(filename));
    showsource = ReadGamessTRJTrajectory(job, parser, parts);
}

}  // namespace qm
