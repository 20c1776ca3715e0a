// The file bonds5.bin and the start-up of the possible-bonds table.
//
// Layout (little-endian):
//   int32 818 (not checked on reading)
//   for q = 0..105, for w = q..105: uint16 n (0..5), then n records of 24 bytes:
//     byte bond type, 7 filler bytes (kept as read), double standard length,
//     double squared limit
//   12 switches: CalculateBonds, CountHBonds, UseAngleCutoffForBondsCounting (bytes),
//     AngleCutoffMin (double), UseAngleCutoffForHBondsCounting (byte),
//     AngleCutoffMinHBonds (double), AdjustBondsByValences, AdjustSettongDoubleBonds,
//     DoNotComputeHBondsForBigMols, UseShortContactsMethod, DoNotIdentifyIntramHBonds,
//     DoNotIdentifyHBondsForProtonsAttachedToC (bytes)
//   51 reserved bytes: three Booleans false, three int64 0, three doubles 0 (not read)
// An entry read with n = 1 and a negative standard length counts as empty. Entries that
// hold only the default single bond of their pair are written with n = 0.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

[[noreturn]] void RaiseDamaged() { throw Exception("Damaged bonds data file"); }

// True for an entry that holds nothing but the default bond of its pair.
bool IsDefaultEntry(const TPossibleBondData& entry, int q, int w) {
    if (entry.typescount != 1) return false;
    const TPossibleBondTypeData& rec = entry.types[0];
    if (rec.typ != btSingle) return false;
    return Equal(rec.standardvalue, StandBondLenFromMoldenRad(q, w)) &&
           Equal(rec.maxvalue2, rec.standardvalue * rec.standardvalue);
}

void ReadRecord(TStream& stream, TPossibleBondTypeData& rec) {
    std::uint8_t head[8];
    stream.ReadBuffer(head, sizeof head);
    if (!IsValidBondType(head[0])) RaiseDamaged();
    rec.typ = head[0];
    for (std::size_t k = 0; k < rec.filler.size(); ++k) rec.filler[k] = head[k + 1];
    rec.standardvalue = stream.hfReadDouble();
    rec.maxvalue2 = stream.hfReadDouble();
    if (!std::isfinite(rec.standardvalue) || !std::isfinite(rec.maxvalue2)) RaiseDamaged();
}

void WriteRecord(TStream& stream, const TPossibleBondTypeData& rec) {
    std::uint8_t head[8];
    head[0] = rec.typ;
    for (std::size_t k = 0; k < rec.filler.size(); ++k) head[k + 1] = rec.filler[k];
    stream.WriteBuffer(head, sizeof head);
    stream.hfWriteDouble(rec.standardvalue);
    stream.hfWriteDouble(rec.maxvalue2);
}

// The file as bytes, for the atomic writer.
std::string BondsDataBytes(const TPossibleBondsDataList& list) {
    TMemoryStream stream;
    WriteBondsData(stream, list);
    return stream.Bytes();
}

}  // namespace

void ReadBondsData(TStream& stream, TPossibleBondsDataList& list) {
    stream.hfReadInteger();  // header, 818
    for (int q = 0; q < AtomTypesCount; ++q) {
        for (int w = q; w < AtomTypesCount; ++w) {
            std::uint8_t count[2];
            stream.ReadBuffer(count, sizeof count);
            const int n = count[0] | (count[1] << 8);
            if (n > MaxPossibleBondTypes) RaiseDamaged();
            TPossibleBondData& entry = list.Bonds[q][w];
            entry.typescount = n;
            for (int k = 0; k < n; ++k) ReadRecord(stream, entry.types[k]);
            if (n == 1 && entry.types[0].standardvalue < 0) entry.typescount = 0;
        }
    }
    list.CalculateBonds = stream.hfReadBoolean();
    list.CountHBonds = stream.hfReadBoolean();
    list.UseAngleCutoffForBondsCounting = stream.hfReadBoolean();
    list.AngleCutoffMin = stream.hfReadDouble();
    list.UseAngleCutoffForHBondsCounting = stream.hfReadBoolean();
    list.AngleCutoffMinHBonds = stream.hfReadDouble();
    list.AdjustBondsByValences = stream.hfReadBoolean();
    list.AdjustSettongDoubleBonds = stream.hfReadBoolean();
    list.DoNotComputeHBondsForBigMols = stream.hfReadBoolean();
    list.UseShortContactsMethod = stream.hfReadBoolean();
    list.DoNotIdentifyIntramHBonds = stream.hfReadBoolean();
    list.DoNotIdentifyHBondsForProtonsAttachedToC = stream.hfReadBoolean();
}

void WriteBondsData(TStream& stream, const TPossibleBondsDataList& list) {
    stream.hfWriteInteger(BondsDataFileHeader);
    for (int q = 0; q < AtomTypesCount; ++q) {
        for (int w = q; w < AtomTypesCount; ++w) {
            const TPossibleBondData& entry = list.Bonds[q][w];
            int n = std::clamp(entry.typescount, 0, MaxPossibleBondTypes);
            if (IsDefaultEntry(entry, q, w)) n = 0;
            const std::uint8_t count[2] = {static_cast<std::uint8_t>(n), 0};
            stream.WriteBuffer(count, sizeof count);
            for (int k = 0; k < n; ++k) WriteRecord(stream, entry.types[k]);
        }
    }
    stream.hfWriteBoolean(list.CalculateBonds);
    stream.hfWriteBoolean(list.CountHBonds);
    stream.hfWriteBoolean(list.UseAngleCutoffForBondsCounting);
    stream.hfWriteDouble(list.AngleCutoffMin);
    stream.hfWriteBoolean(list.UseAngleCutoffForHBondsCounting);
    stream.hfWriteDouble(list.AngleCutoffMinHBonds);
    stream.hfWriteBoolean(list.AdjustBondsByValences);
    stream.hfWriteBoolean(list.AdjustSettongDoubleBonds);
    stream.hfWriteBoolean(list.DoNotComputeHBondsForBigMols);
    stream.hfWriteBoolean(list.UseShortContactsMethod);
    stream.hfWriteBoolean(list.DoNotIdentifyIntramHBonds);
    stream.hfWriteBoolean(list.DoNotIdentifyHBondsForProtonsAttachedToC);
    for (int k = 0; k < 3; ++k) stream.hfWriteBoolean(false);
    for (int k = 0; k < 3; ++k) stream.hfWriteInt64(0);
    for (int k = 0; k < 3; ++k) stream.hfWriteDouble(0.0);
}

void LoadBondsData(const std::filesystem::path& filename) {
    auto fresh = std::make_unique<TPossibleBondsDataList>();
    {
        TMemoryStream stream(ReadFileStreamBytes(filename));
        ReadBondsData(stream, *fresh);
    }
    fresh->fSavedOptionCalculateBonds = PossibleBondsData.fSavedOptionCalculateBonds;
    FinishPossibleBondsData(*fresh);
    PossibleBondsData = *fresh;
}

void LoadBondsData() { LoadBondsData(ProgramFile(BondsDataFileName)); }

void SaveBondsData(const std::filesystem::path& filename) {
    const std::string bytes = BondsDataBytes(PossibleBondsData);
    std::string error;
    if (!WriteFileAtomically(filename, bytes, &error))
        throw EFCreateError("Cannot create file \"" + filename.string() + "\". " + error);
}

void SaveBondsData() { SaveBondsData(UserFile(BondsDataFileName)); }

bool LoadAndPrepareBondsData() {
    SetGroups();
    SetValences();
    SetPriors();
    SetVanRadii();

    // The user's copy first, then the shipped table.
    const TProgramFileLoad read = LoadProgramFileWithFallback(
        BondsDataFileName, "bond table", [](const std::filesystem::path& file) { LoadBondsData(file); });
    const std::string& problem = read.problem;
    if (read.loaded) {
        if (!problem.empty()) Ui().ShowWarning(problem + "The program's standard bond table is used instead.");
        return problem.empty();
    }

    // No readable file: bond lengths from the covalent radii, bonds perceived.
    auto fallback = std::make_unique<TPossibleBondsDataList>();
    fallback->CalculateBonds = true;
    FinishPossibleBondsData(*fallback);
    PossibleBondsData = *fallback;
    Ui().ShowWarning(problem + "Default bond lengths from covalent radii are used.");
    return false;
}

}  // namespace qm
