// Writing the program's own data file (layout in resultdata_qhd.h).
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_qhd.h"
#include "results/resultdata_store.h"

namespace qm {

// Adds one backslash when the first character that is not a backslash is "[". "[/Job]" becomes
// "\[/Job]" and "\[x" becomes "\\[x", while "\abc", an empty line and a line of backslashes alone
// stay as they are. Escaping lines that already have backslashes is what makes the way back
// unambiguous.
std::string QhdEscapeLine(std::string_view line) {
    const std::size_t p = line.find_first_not_of('\\');
    if (p != std::string_view::npos && line[p] == '[') return "\\" + std::string(line);
    return std::string(line);
}

// Exact inverse of QhdEscapeLine: takes off one backslash, and only where backslashes lead up to a
// "[". A line that begins with "[" itself has none to lose and is returned unchanged.
std::string QhdUnescapeLine(std::string_view line) {
    const std::size_t p = line.find_first_not_of('\\');
    if (p != std::string_view::npos && p > 0 && line[p] == '[') return std::string(line.substr(1));
    return std::string(line);
}

namespace {

class TQhdWriter {
public:
    explicit TQhdWriter(std::vector<std::string>& lines) : FLines(lines) {}

    // For tags, counts and numbers, which must reach the file unescaped; a tag sent through
    // AddText would get a backslash and no longer stand at column 1 for the reader.
    void Add(std::string line) { FLines.push_back(std::move(line)); }
    void AddText(std::string_view line) { FLines.push_back(QhdEscapeLine(line)); }

    // A text block: "[Text]", its name, the line count, the lines, "[/Text]".
    void WriteStrList(const TParserList& strings, std::string_view name) {
        Add(std::string(cQhdText));
        Add(std::string(name));
        // The reader takes exactly this many lines and does not look for "[/Text]". An empty list
        // still gives a full block with a count of 0.
        Add(std::to_string(strings.Count()));
        for (std::int32_t i = 0; i < strings.Count(); ++i) AddText(strings.AnsiLine(i));
        Add(std::string(cQhdTextEnd));
    }

    // Title, name and count must follow "[Geometry]" in this order with nothing between, since the
    // reader finds them by line offset.
    void WriteGeom(const TJobData& job, std::string_view title, const TStepGeometry& geometry) {
        Add(std::string(cQhdGeometry));
        Add(std::string(title));
        AddText(geometry.Name);
        // One line per atom of the job; a geometry that holds fewer positions than the
        // job has atoms gives only the atoms it has positions for.
        const std::int32_t n = std::min(job.fatoms.Count(), geometry.Count());
        Add(std::to_string(n));
        for (std::int32_t i = 0; i < n; ++i) {
            const TVect& p = geometry[i];
            // Element and coordinates are parted by single blanks; the reader splits at blanks and
            // refuses a line of fewer than four words.
            Add(std::to_string(job.fatoms[i]) + " " + FloatToStr(p.x) + " " + FloatToStr(p.y) + " " +
                FloatToStr(p.z));
        }
        // A value that is not set gets no line at all, so it reads back as missing and not as 0.
        if (geometry.FHasEnergy) Add(std::string(cQhdEnergy) + FloatToStr(geometry.FEnergy) + "]");
        if (geometry.FHasDipole)
            Add(std::string(cQhdDipole) + Components(geometry.FDipole) + "]");
        WriteStrList(geometry.Description, cQhdGeometryAbstract);
        Add(std::string(cQhdGeometryEnd));
    }

    void WriteFreq(const TFreqGeometry& mode) {
        Add(std::string(cQhdMode));
        AddText(mode.Name);
        // These lines belong right after the name, because the reader looks for them only in the
        // first lines of the mode.
        if (mode.FHasFreq) Add(std::string(cQhdFrequency) + FloatToStr(mode.FFreq) + "]");
        if (mode.FHasIRInten) Add(std::string(cQhdIRIntensity) + FloatToStr(mode.FIRInten) + "]");
        if (mode.FHasRamAct) Add(std::string(cQhdRamanActivity) + FloatToStr(mode.FRamAct) + "]");
        Add(std::string(cQhdDisplacements));
        Add(std::to_string(mode.Count()));
        for (std::int32_t i = 0; i < mode.Count(); ++i) Add(Components(mode[i]));
        WriteStrList(mode.Description, cQhdFreqAbstract);
        Add(std::string(cQhdModeEnd));
    }

    void WriteJob(const TJobData& job, std::int32_t k) {
        Add(std::string(cQhdJob) + std::to_string(k) + "]");
        AddText(job.fname);
        WriteStrList(job.fdescription, cQhdJobAbstract);
        // Both lines are written for every job. The multiplicity of 0 is what tells the reader
        // that the job had neither; a charge of 0 alone says nothing.
        Add(std::string(cQhdCharge) + std::to_string(job.fHasChargeMult ? job.fCharge : 0) + "]");
        Add(std::string(cQhdMultiplicity) + std::to_string(job.fHasChargeMult ? job.fMultiplicity : 0) + "]");
        // Existence decides, not the atom count: an existing geometry without atoms is written
        // with a count of 0 and comes back as existing.
        if (job.StartGeometry().existing) WriteGeom(job, cQhdInitialGeometry, job.StartGeometry());
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i)
            WriteGeom(job, std::string(cQhdStepGeometry) + std::to_string(i + 1) + "]", job.Geometry(i));
        if (job.MainGeometry().existing) WriteGeom(job, cQhdFinalGeometry, job.MainGeometry());
        if (job.JobHasFreq()) {
            Add(std::string(cQhdFrequencies));
            Add(std::to_string(job.FrequenciesCount()));
            for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) WriteFreq(job.Frequency(i));
            Add(std::string(cQhdFrequenciesEnd));
        }
        Add(std::string(cQhdJobEnd));
    }

private:
    static std::string Components(const TVect& v) {
        return FloatToStr(v.x) + std::string(cQhdComponentsGap) + FloatToStr(v.y) + std::string(cQhdComponentsGap) +
               FloatToStr(v.z);
    }

    // The caller's vector, filled in place; it must outlive the writer.
    std::vector<std::string>& FLines;
};

}  // namespace

std::vector<std::string> TResultData::QhdFileLines(std::int32_t buildnum) const {
    std::vector<std::string> lines;
    TQhdWriter writer(lines);
    writer.Add(std::string(cQhdHeader) + " " + std::to_string(buildnum));
    // An empty slot in the store is skipped but keeps its number, so with the second of three
    // missing the tags read "[Job 1]" and "[Job 3]".
    for (std::int32_t k = 0; k < JobsCount(); ++k)
        if (const TJobData* job = JobPtr(k)) writer.WriteJob(*job, k + 1);
    return lines;
}

void TResultData::SaveAllToQhdFile(const std::filesystem::path& savefile, std::int32_t buildnum) const {
    TEAnsiStringList list;
    // The file text is exactly what QhdFileLines returns, so a change of layout belongs there and
    // not here.
    for (const std::string& line : QhdFileLines(buildnum)) list.Add(line);
    list.SaveToFile(savefile);
}

}  // namespace qm
