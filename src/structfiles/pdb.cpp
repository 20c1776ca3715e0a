// Protein Data Bank texts: atom records by their fixed columns, and their grouping into
// residues and molecules.
#include "structfiles/pdb.h"

#include <memory>
#include <string_view>

#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"
#include "structfiles/structfile_text.h"

namespace qm {

namespace {

using structtext::Columns;

// The residue number a TER line leaves behind: no residue number exceeds it, so the next
// molecule's first residue does not start a residue of its own.
constexpr std::int32_t cAfterTerResidueNumber = 100000000;

// A TER record: "TER" followed by a blank, or alone on its line.
bool IsTerLine(std::string_view line) noexcept {
    return line.starts_with("TER") && (line.size() == 3 || CharIsBlank(line[3]));
}

bool IsAtomRecord(std::string_view line) noexcept {
    const std::string_view record = Columns(line, 1, 6);
    return record == "ATOM  " || record == "HETATM";
}

// The element of an atom record: columns 77-78 when they name an element, else the atom
// name of columns 13-16 by the standard or the MOPAC rule.
TAtomType ElementOfRecord(std::string_view line, bool mopacrule) {
    const int symbol = AtomTypeNumSafe(TrimmedView(Columns(line, 77, 2)));
    if (symbol > 0) return static_cast<TAtomType>(symbol);
    return AtomTypeNumInPDB(Columns(line, 13, 4), !mopacrule);
}

double Coordinate(std::string_view line, std::int32_t first) { return StrToFloat(TrimmedView(Columns(line, first, 8))); }

}  // namespace

TPDBData UpdateMolsReses(const std::vector<TMolResRec>& records, const std::vector<std::string>& resnames) {
    TPDBData data;
    const std::size_t n = records.size();
    std::size_t beg = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TMolResRec next = i + 1 < n ? records[i + 1] : TMolResRec{records[i].Mol + 1, 0};
        if (next.Mol <= records[i].Mol && next.Res <= records[i].Res) continue;
        TPDBRes res;
        res.begatom = static_cast<std::int32_t>(beg);
        res.lastatom = static_cast<std::int32_t>(i);
        if (beg < resnames.size()) res.name = resnames[beg];
        data.FReses.push_back(std::move(res));
        beg = i + 1;
    }
    const std::size_t count = data.FReses.size();
    for (std::size_t r = 0; r < count; ++r) {
        TPDBRes& res = data.FReses[r];
        if (StringFilled(res.name)) continue;
        res.name = count == 1 ? std::string("All atoms") : "Group " + std::to_string(r + 1);
    }
    // The molecules: runs of residues whose first atoms share the molecule number.
    for (std::size_t r = 0; r < count; ++r) {
        const std::int32_t mol = records[static_cast<std::size_t>(data.FReses[r].begatom)].Mol;
        const bool continues =
            r > 0 && records[static_cast<std::size_t>(data.FReses[r - 1].begatom)].Mol == mol;
        if (continues)
            data.FMols.back().lastres = static_cast<std::int32_t>(r);
        else
            data.FMols.push_back({static_cast<std::int32_t>(r), static_cast<std::int32_t>(r)});
    }
    return data;
}

void ReadPDB(TJobData& job, const TParserList& list) {
    const std::int32_t n = list.Count();
    const bool mopacrule = list.ContainsSubString("MOPAC, Version:");
    std::int32_t mol = 0;
    std::int32_t rescounter = -1;
    std::int32_t prevres = -1;
    bool hasmodel = false;
    std::vector<TMolResRec> records;
    std::vector<std::string> resnames;
    TMainGeometry& main = job.MainGeometry();
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (Columns(line, 1, 6) == "MODEL ") hasmodel = true;
        if (IsTerLine(line)) {
            ++mol;
            rescounter = 0;
            prevres = cAfterTerResidueNumber;
        }
        if (!IsAtomRecord(line)) continue;
        const std::int32_t resnum = SafeStrToInt(Columns(line, 23, 4), 0);
        if (resnum > prevres) ++rescounter;
        const TAtomType type = ElementOfRecord(line, mopacrule);
        main.Add({Coordinate(line, 31), Coordinate(line, 39), Coordinate(line, 47)});
        job.fatoms.Add(type);
        records.push_back({mol, rescounter});
        resnames.emplace_back(TrimmedView(Columns(line, 18, 3)));
        main.AddSourceLine(i, list);
        prevres = resnum;
    }
    job.fname = "PDB data";
    job.ftype = jtpdb;
    main.Name = "PDB data";
    if (!records.empty()) main.FPDBData = std::make_unique<TPDBData>(UpdateMolsReses(records, resnames));
    main.WatchExisting();
    UnderAssignCoords(job);
    SupplyBonds(job);
    WatchCorrect(job);
    main.sourcebeg = 0;
    main.sourcelast = n - 1;
    job.FPDBDataHasModel = hasmodel;
}

}  // namespace qm
