// Reading the program's own data file (layout in resultdata_qhd.h).
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_qhd.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// The text of a tag line between the tag and its closing "]" (the rest of the line
// without one).
std::string_view TagText(std::string_view line, std::string_view tag) {
    // The tag length is clamped to the line length because substr throws when its start lies past
    // the end; a line shorter than its tag gives an empty text.
    std::string_view rest = line.substr(std::min(tag.size(), line.size()));
    // The last "]" is taken. "[Energy: -76.02]" with the tag "[Energy: " leaves "-76.02]" and then
    // "-76.02".
    const std::size_t close = rest.rfind(']');
    return close == std::string_view::npos ? rest : rest.substr(0, close);
}

// The number of a tag line such as "[Energy: -76.02]": the text inside the brackets,
// else the most plausible number of the line.
bool TagValue(std::string_view line, std::string_view tag, double& value) {
    // The bracket text must convert as a whole here; only when it does not is the whole line, tag
    // included, searched for a number.
    if (TryStrToFloat(TagText(line, tag), value)) return true;
    return TryExtractFValueFromString(line, value);
}

// The three components of a "[Dipole: x     y     z]" line, exponents included; files
// whose components do not read as three words give the numbers around the first three
// decimal points.
bool DipoleValue(std::string_view line, TVect& dipole) {
    std::vector<std::string_view> words;
    SplitWords(TagText(line, cQhdDipole), words);
    double v[3]{};
    // Exactly three words are required, so a line with components run together or with extra words
    // falls through to the search by decimal points.
    if (words.size() == 3 && TryStrToFloat(words[0], v[0]) && TryStrToFloat(words[1], v[1]) &&
        TryStrToFloat(words[2], v[2])) {
        dipole = {v[0], v[1], v[2]};
        return true;
    }
    // One component that cannot be found fails the whole dipole. The vector is assigned only after
    // all three are known, so the caller's dipole is untouched on false.
    for (std::int32_t k = 0; k < 3; ++k)
        if (!TryExtractFValueAsSubstrByPointNumFromString(line, k, v[k])) return false;
    dipole = {v[0], v[1], v[2]};
    return true;
}

// Reads one data file into the store, keeping the running position of the reading.
class TQhdReader {
public:
    TQhdReader(TResultData& store, const TParserList& list) : FStore(store), FList(list) {}

    // Cuts the file into one window per "[/Job]" line and hands each to ReadJob. Without the
    // header line nothing is added to the store, and a last job that lacks its "[/Job]" is not
    // read. A false from ReadJob ends the whole reading, while jobs added before it stay in the
    // store.
    void Read() {
        const std::int32_t last = FList.Count() - 1;
        const std::int32_t header = FList.FindCopyFromTo(cQhdHeader, 1, 0, last);
        if (header < 0) return;
        const TIntArray ends = FList.FindAllCopiesFromTo(cQhdJobEnd, 1, header, last);
        std::int32_t windowbeg = 0;
        for (std::int32_t k = 0; k < ends.Count(); ++k) {
            const std::int32_t windowend = ends[k];
            if (!ReadJob(windowbeg, windowend)) return;
            // The next window starts on the "[/Job]" line just used. That overlap does no harm,
            // since "[/Job]" does not begin with "[Job ".
            windowbeg = windowend;
        }
    }

private:
    // For free text only (names and abstract lines). Tags, counts and numbers are read raw with
    // AnsiLine, because they are written without the backslash.
    std::string Line(std::int32_t i) const { return QhdUnescapeLine(FList.AnsiLine(i)); }

    // A count line: a non-negative integer no larger than the lines left before `limit`
    // (the count of lines that must follow it), else a conversion error.
    std::int32_t CountAt(std::int32_t line, std::int32_t limit) const {
        const std::int32_t n = StrToInt(FList.AnsiLine(line));
        if (n < 0 || n > std::max(limit - line, 0))
            throw EConvertError("Incorrect count in the data file at line " + std::to_string(line + 1) + ": " +
                                std::to_string(n));
        return n;
    }

    // The text block whose count stands at `linenum`: its lines appended to `strings`.
    void ReadStrings(std::int32_t linenum, std::int32_t limit, TParserList& strings) {
        const std::int32_t n = CountAt(linenum, limit);
        for (std::int32_t i = 1; i <= n; ++i) strings.Add(Line(linenum + i));
        // Leaves FPos on the last text line, or on the count line when the block is empty.
        FPos = linenum + n;
    }

    // False when the reading of the file stops here.
    bool ReadJob(std::int32_t windowbeg, std::int32_t windowend) {
        const std::int32_t jobline = FList.FindCopyFromTo(cQhdJob, 1, windowbeg, windowend);
        if (jobline < 0) return false;
        TJobData& job = FStore.AddNewJob();
        // One reader serves all jobs of the file, so both flags must be cleared for each job;
        // otherwise a start geometry in one job would mark the next job's as existing.
        FReadStart = false;
        FReadMain = false;
        job.fname = Line(jobline + 1);
        FPos = jobline + 1;
        const std::int32_t abstract = FList.FindCopyFromTo(cQhdJobAbstract, 1, jobline, windowend);
        // The abstract block is mandatory, even with a count of 0, and the writer puts it out for
        // every job.
        if (abstract < 0) return false;
        ReadStrings(abstract + 1, windowend, job.fdescription);
        ReadChargeMult(job, jobline, windowend);

        // The closing bracket in the tag keeps step titles such as "[Geometry 3]" and the
        // "[Geometry abstract]" lines out of this list.
        const TIntArray geoms = FList.FindAllCopiesFromTo(cQhdGeometry, 1, jobline, windowend);
        for (std::int32_t k = 0; k < geoms.Count(); ++k) {
            const std::int32_t titleline = geoms[k] + 1;
            const std::string_view title = FList.AnsiLine(titleline);
            FPos = titleline;
            // The title line decides where the block goes. Steps are appended in file order and
            // their number is not read. A single point title, which the writer does not use, is
            // taken as the final geometry. A block with another title is passed over.
            if (title.starts_with(cQhdInitialGeometry)) {
                ReadGeom(job, job.StartGeometry(), titleline, windowend);
                FReadStart = true;
            } else if (title.starts_with(cQhdStepGeometry)) {
                ReadGeom(job, job.GrowGeometries(), titleline, windowend);
            } else if (title.starts_with(cQhdFinalGeometry) || title.starts_with(cQhdSinglePointGeometry)) {
                ReadGeom(job, job.MainGeometry(), titleline, windowend);
                FReadMain = true;
            }
        }

        // The search starts at the last line read, so the geometries and abstracts already taken
        // are not scanned again.
        const std::int32_t freqs = FList.FindCopyFromTo(cQhdFrequencies, 1, FPos, windowend);
        if (freqs >= 0) {
            // Modes are counted by their "[/Mode]" lines; the mode count written under
            // "[Frequencies]" is not used.
            const TIntArray modeends = FList.FindAllCopiesFromTo(cQhdModeEnd, 1, freqs, windowend);
            std::int32_t modebeg = freqs;
            for (std::int32_t k = 0; k < modeends.Count(); ++k) {
                const std::int32_t modeend = modeends[k];
                // Looked for only between the previous mode's end and this one's, so a mode cannot
                // pick up the opening line of another. An end without an opening stops the reading
                // of the file.
                const std::int32_t modeline = FList.FindCopyFromTo(cQhdMode, 1, modebeg, modeend);
                if (modeline < 0) return false;
                ReadFreq(job, job.GrowFrequencies(), modeline, modeend);
                modebeg = modeend;
            }
            // The "[Frequencies]" tag alone makes this a frequency job, even when no mode follows
            // it.
            job.ftype = jtfreq;
        }

        job.SetStandScanBorders();
        // A start or final geometry written to the file existed, with or without atoms.
        job.StartGeometry().WatchExisting();
        job.StartGeometry().existing = job.StartGeometry().existing || FReadStart;
        job.MainGeometry().WatchExisting();
        job.MainGeometry().existing = job.MainGeometry().existing || FReadMain;
        WatchCorrect(job);
        UnderAssignCoords(job);
        SupplyBonds(job);
        return true;
    }

    // Sets charge and multiplicity together or not at all: if either line is missing or unreadable
    // the job keeps what it had. "[Charge: -1]" with "[Multiplicity: 2]" gives -1, 2 and a true
    // flag.
    void ReadChargeMult(TJobData& job, std::int32_t jobline, std::int32_t windowend) const {
        const std::int32_t chargeline = FList.FindCopyFromTo(cQhdCharge, 1, jobline, windowend);
        const std::int32_t multline = FList.FindCopyFromTo(cQhdMultiplicity, 1, jobline, windowend);
        if (chargeline < 0 || multline < 0) return;
        std::int32_t charge = 0;
        std::int32_t mult = 0;
        bool ok = false;
        // Extraction works on locals, so a conversion error halfway leaves the job unchanged and
        // counts as no value instead of ending the reading.
        try {
            ok = TryExtractIntDigitFromAnyString(FList.AnsiLine(chargeline), charge) &&
                 TryExtractIntDigitFromAnyString(FList.AnsiLine(multline), mult);
        } catch (const EConvertError&) {
            ok = false;
        }
        if (!ok) return;
        job.fCharge = charge;
        job.fMultiplicity = mult;
        // A job without charge and multiplicity is written with 0 and 0.
        job.fHasChargeMult = mult != 0;
    }

    // Reads by fixed offsets from the title: the name one line below, the count two below, then
    // the atom lines. What follows the atoms is found by tag, so energy, dipole and abstract may
    // each be missing.
    void ReadGeom(TJobData& job, TStepGeometry& geometry, std::int32_t titleline, std::int32_t windowend) {
        geometry.Name = Line(titleline + 1);
        const std::int32_t countline = titleline + 2;
        const std::int32_t n = CountAt(countline, windowend);
        // The job has one atom list, filled by its first geometry that has atoms. Later geometries
        // give only coordinates, though their element column must still convert to an integer.
        const bool takeatoms = job.fatoms.Count() == 0;
        TVectsArray coords;
        coords.SetCapacity(n);
        TIntArray atoms = TIntArray::CreateAndSetCapacity(takeatoms ? n : 0);
        std::vector<std::string_view> words;
        for (std::int32_t i = 1; i <= n; ++i) {
            const std::int32_t line = countline + i;
            words.clear();
            SplitWords(FList.AnsiLine(line), words);
            if (words.size() < 4)
                throw EConvertError("Incorrect atom line in the data file at line " + std::to_string(line + 1));
            const std::int32_t type = StrToInt(words[0]);
            if (takeatoms) atoms.Add(type);
            coords.Add(TVect{StrToFloat(words[1]), StrToFloat(words[2]), StrToFloat(words[3])});
        }
        if (takeatoms) job.fatoms = std::move(atoms);
        geometry.Assign(coords);
        const std::int32_t lastatom = countline + n;
        FPos = lastatom;

        // The geometry's own block: up to its "[/geometry]" line or the next geometry.
        std::int32_t blockend = windowend;
        for (const std::string_view endtag : {cQhdGeometryEnd, cQhdGeometry}) {
            const std::int32_t e = FList.FindCopyFromTo(endtag, 1, lastatom + 1, blockend);
            if (e >= 0) blockend = e;
        }
        if (const std::int32_t e = FList.FindCopyFromTo(cQhdEnergy, 1, lastatom, blockend); e >= 0) {
            double v = 0;
            geometry.FHasEnergy = TagValue(FList.AnsiLine(e), cQhdEnergy, v);
            if (geometry.FHasEnergy) geometry.FEnergy = v;
        }
        if (const std::int32_t d = FList.FindCopyFromTo(cQhdDipole, 1, lastatom, blockend); d >= 0) {
            TVect dipole;
            geometry.FHasDipole = DipoleValue(FList.AnsiLine(d), dipole);
            if (geometry.FHasDipole) geometry.FDipole = dipole;
        }
        if (const std::int32_t a = FList.FindCopyFromTo(cQhdGeometryAbstract, 1, lastatom, blockend); a >= 0)
            ReadStrings(a + 1, blockend, geometry.Description);
    }

    void ReadFreq(TJobData& job, TFreqGeometry& mode, std::int32_t modeline, std::int32_t modeend) {
        mode.Name = Line(modeline + 1);
        // The name and the up to three value lines follow "[Mode]" directly, so a short stretch is
        // enough, and it is cut at the mode's end for small modes.
        const std::int32_t valuesend = std::min(modeline + 10, modeend);
        const auto value = [&](std::string_view tag, bool& flag, double& target) {
            flag = false;
            const std::int32_t line = FList.FindCopyFromTo(tag, 1, modeline, valuesend);
            // A missing tag leaves the flag false and the target as it was, so an absent value
            // stays distinct from a value of zero.
            if (line < 0) return;
            double v = 0;
            flag = TagValue(FList.AnsiLine(line), tag, v);
            if (flag) target = v;
        };
        value(cQhdFrequency, mode.FHasFreq, mode.FFreq);
        value(cQhdIRIntensity, mode.FHasIRInten, mode.FIRInten);
        value(cQhdRamanActivity, mode.FHasRamAct, mode.FRamAct);

        std::int32_t abstractfrom = modeline + 1;
        const std::int32_t displ = FList.FindCopyFromTo(cQhdDisplacements, 1, modeline, modeend);
        if (displ < 0) {
            // A mode without displacements is kept with its name and values; the job is marked and
            // the reading goes on.
            job.FSignificantReadError = true;
        } else {
            const std::int32_t n = CountAt(displ + 1, modeend);
            const TVectsArray vectors = FList.ExtractCoordsColumnFreeFormat(displ + 2, displ + 1 + n);
            mode.Assign(vectors);
            abstractfrom = displ + 1 + vectors.Count();
        }
        if (const std::int32_t a = FList.FindCopyFromTo(cQhdFreqAbstract, 1, abstractfrom, modeend); a >= 0)
            ReadStrings(a + 1, modeend, mode.Description);
    }

    TResultData& FStore;
    const TParserList& FList;
    std::int32_t FPos = 0;  // the last line read
    bool FReadStart = false;  // the job under way has a start or final geometry block
    bool FReadMain = false;
};

}  // namespace

// Jobs are added to those the store already has. A conversion error from a bad count or atom line
// is not caught here and reaches the caller.
void TResultData::AddQHDFile(const TParserList& list) { TQhdReader(*this, list).Read(); }

}  // namespace qm
