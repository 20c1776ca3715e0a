// The fragment library: fragment records, the tree of folders and fragments, and the
// file Fragments2.bin.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "foundation/MyStreams_u.h"
#include "molecule/molfragments_u.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

TFragments fragments;
TFragmentData CopiedFragment;

// ---------------------------------------------------------------------------------
// Record operations

TFragmentData CopyFragment(const TFragmentData& source) { return source; }

void FreeFragment(TFragmentData& fragment) {
    fragment.atoms = {};
    fragment.bonds = {};
}

void SwapAtomsInFragment(TFragmentData& fragment, std::int32_t at1, std::int32_t at2) {
    const auto count = static_cast<std::int32_t>(fragment.atoms.size());
    if (at1 < 0 || at2 < 0 || at1 >= count || at2 >= count) return;
    std::swap(fragment.atoms[static_cast<std::size_t>(at1)], fragment.atoms[static_cast<std::size_t>(at2)]);
    auto renumber = [&](std::int32_t& end) {
        if (end == at1)
            end = at2;
        else if (end == at2)
            end = at1;
    };
    for (TFragmentBondInfo& bond : fragment.bonds) {
        renumber(bond.atom1);
        renumber(bond.atom2);
    }
}

void MoveFragmentCoords(TFragmentData& fragment, const TVect& addvect) {
    for (TFragmentAtomInfo& atom : fragment.atoms) atom.pos = SumVects(atom.pos, addvect);
}

void RotateFragmentCoords(TFragmentData& fragment, const TRotMatrix& rotation) {
    for (TFragmentAtomInfo& atom : fragment.atoms) atom.pos = RotateVect(atom.pos, rotation);
}

std::string FragmentName(const TFragmentData& fragment) {
    std::array<std::int32_t, AtomTypesCount> counts{};
    for (const TFragmentAtomInfo& atom : fragment.atoms)
        if (atom.typ != 0 && IsValidAtomType(atom.typ)) ++counts[atom.typ];
    std::string name = fragment.IsAttachable() ? "-" : "";
    for (const TAtomType typ : AtomTypesOrder) {
        if (counts[typ] == 0) continue;
        name += AtomTypeName(typ);
        if (counts[typ] > 1) name += std::to_string(counts[typ]);
    }
    return name;
}

// ---------------------------------------------------------------------------------
// The tree

TFragmentNode::TFragmentNode(std::shared_ptr<TFragmentData> data, std::string name)
    : fWithData(data != nullptr), fname(std::move(name)), fdata(std::move(data)) {}

TFragmentNode::~TFragmentNode() = default;

TFragmentNode& TFragmentNode::AddSubItem(std::shared_ptr<TFragmentData> data, const std::string& name) {
    fsubitems.push_back(std::make_unique<TFragmentNode>(std::move(data), name));
    return *fsubitems.back();
}

void TFragmentNode::Clear() {
    fname.clear();
    fWithData = false;
    fdata.reset();
    fsubitems.clear();
}

void TFragmentNode::DisposeDatas() {
    if (fWithData) {
        if (fdata) FreeFragment(*fdata);
        fdata.reset();
        return;
    }
    for (const auto& child : fsubitems) child->DisposeDatas();
}

namespace {

// The deepest folder nesting read; deeper files are taken as damaged.
constexpr std::int32_t kMaxTreeDepth = 1000;
// The fewest bytes a node can take: name count, leaf flag, child count.
constexpr std::int64_t kMinNodeBytes = 9;
constexpr std::int64_t kAtomRecordBytes = 32;
constexpr std::int64_t kBondRecordBytes = 12;

[[noreturn]] void RaiseDamaged() { throw EReadError("Damaged fragments file"); }

void WriteZeros(TStream& stream, std::size_t count) {
    static constexpr std::array<std::uint8_t, 8> zeros{};
    stream.WriteBuffer(zeros.data(), count);
}

void WriteFragment(TStream& stream, const TFragmentData& data) {
    stream.hfWriteInt64(data.FirstBondType);
    stream.hfWriteInt64(static_cast<std::int64_t>(data.atoms.size()));
    for (const TFragmentAtomInfo& atom : data.atoms) {
        const std::uint8_t typ = atom.typ;
        stream.WriteBuffer(&typ, 1);
        WriteZeros(stream, 7);
        stream.hfWriteDouble(atom.pos.x);
        stream.hfWriteDouble(atom.pos.y);
        stream.hfWriteDouble(atom.pos.z);
    }
    stream.hfWriteInt64(static_cast<std::int64_t>(data.bonds.size()));
    for (const TFragmentBondInfo& bond : data.bonds) {
        const std::uint8_t typ = bond.typ;
        stream.WriteBuffer(&typ, 1);
        WriteZeros(stream, 3);
        stream.hfWriteInteger(bond.atom1);
        stream.hfWriteInteger(bond.atom2);
    }
}

// A count of records of recordbytes each that must fit in the bytes left.
std::int32_t ReadRecordCount(TStream& stream, std::int64_t recordbytes) {
    const std::int64_t count = stream.hfReadInt64();
    if (count < 0 || count > stream.BytesLeft() / recordbytes) RaiseDamaged();
    return static_cast<std::int32_t>(count);
}

std::shared_ptr<TFragmentData> ReadFragment(TStream& stream) {
    auto data = std::make_shared<TFragmentData>();
    const std::int64_t firstbondtype = stream.hfReadInt64();
    if (firstbondtype < -1 || firstbondtype > MaxBondType) RaiseDamaged();
    data->FirstBondType = static_cast<TBondTypeNum>(firstbondtype);

    const std::int32_t atomscount = ReadRecordCount(stream, kAtomRecordBytes);
    data->atoms.resize(static_cast<std::size_t>(atomscount));
    for (TFragmentAtomInfo& atom : data->atoms) {
        std::array<std::uint8_t, 8> head{};
        stream.ReadBuffer(head.data(), head.size());
        if (!IsValidAtomType(head[0])) RaiseDamaged();
        atom.typ = head[0];
        atom.pos.x = stream.hfReadDouble();
        atom.pos.y = stream.hfReadDouble();
        atom.pos.z = stream.hfReadDouble();
        if (!std::isfinite(atom.pos.x) || !std::isfinite(atom.pos.y) || !std::isfinite(atom.pos.z)) RaiseDamaged();
    }

    const std::int32_t bondscount = ReadRecordCount(stream, kBondRecordBytes);
    data->bonds.resize(static_cast<std::size_t>(bondscount));
    for (TFragmentBondInfo& bond : data->bonds) {
        std::array<std::uint8_t, 4> head{};
        stream.ReadBuffer(head.data(), head.size());
        if (!IsValidBondType(head[0])) RaiseDamaged();
        bond.typ = head[0];
        bond.atom1 = stream.hfReadInteger();
        bond.atom2 = stream.hfReadInteger();
        if (bond.atom1 < 0 || bond.atom1 >= atomscount || bond.atom2 < 0 || bond.atom2 >= atomscount)
            RaiseDamaged();
    }
    return data;
}

}  // namespace

void TFragmentNode::AddToStream(TStream& stream) const {
    stream.hfWriteString(fname);
    stream.hfWriteBoolean(fWithData);
    if (fWithData) {
        WriteFragment(stream, fdata ? *fdata : TFragmentData{});
        return;
    }
    stream.hfWriteInteger(SubItemsCount());
    for (const auto& child : fsubitems) child->AddToStream(stream);
}

void TFragmentNode::ReadFrom(TStream& stream, std::int32_t depth) {
    if (depth > kMaxTreeDepth) RaiseDamaged();
    fname = stream.hfReadStringUtf8();
    fWithData = stream.hfReadBoolean();
    if (fWithData) {
        fdata = ReadFragment(stream);
        return;
    }
    const std::int32_t count = stream.hfReadInteger();
    if (count < 0 || count > stream.BytesLeft() / kMinNodeBytes) RaiseDamaged();
    for (std::int32_t i = 0; i < count; ++i) {
        auto child = std::make_unique<TFragmentNode>();
        child->ReadFrom(stream, depth + 1);
        fsubitems.push_back(std::move(child));
    }
}

void TFragmentNode::LoadFromStream(TStream& stream) {
    TFragmentNode read;
    read.ReadFrom(stream, 0);
    fWithData = read.fWithData;
    fname = std::move(read.fname);
    fdata = std::move(read.fdata);
    fsubitems = std::move(read.fsubitems);
}

// ---------------------------------------------------------------------------------
// The library root and its file

TFragments::TFragments() : TFragmentNode(nullptr, FragmentsRootName) {}

void TFragments::Clear() {
    TFragmentNode::Clear();
    HasChanges = true;
}

void TFragments::LoadFromFile(const std::filesystem::path& path) {
    TMemoryStream stream(ReadFileStreamBytes(path));
    LoadFromStream(stream);
}

void TFragments::SaveToFile(const std::filesystem::path& path) const {
    TMemoryStream stream;
    AddToStream(stream);
    std::string error;
    if (!WriteFileAtomically(path, stream.Bytes(), &error)) throw EFCreateError(error);
}

bool TFragments::LoadFromFile() {
    const TProgramFileLoad read = LoadProgramFileWithFallback(
        FragmentsFileName, "fragment library", [this](const std::filesystem::path& file) { LoadFromFile(file); });
    if (read.loaded) {
        if (!read.problem.empty()) Ui().ShowWarning(read.problem + "The shipped fragment library is used instead.");
        return read.problem.empty();
    }
    TFragmentNode::Clear();
    fname = FragmentsRootName;
    Ui().ShowWarning(read.problem + "The fragment library is empty.");
    return false;
}

void TFragments::SaveToFile() const { SaveToFile(UserFile(FragmentsFileName)); }

}  // namespace qm
