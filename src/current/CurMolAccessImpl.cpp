// The current molecule as the molecule layer sees it (molecule/CurMolAccess.h): the
// fragment placing and the force field read and change it through this.
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "molecule/CurMolAccess.h"

namespace qm {

namespace {

// Forwards the molecule layer's calls to the current molecule's global lists and functions,
// holding no data of its own, so each call sees the molecule as it is at that moment. The qm::
// prefixes are needed because the members hide the global names; without them AtomsCount, for
// example, would refer to itself. Atom and bond numbers index the lists unchecked, so callers must
// keep them within the counts.
class TCurrentMoleculeAccess final : public TCurMolAccess {
public:
    std::int32_t AtomsCount() const override { return qm::AtomsCount; }
    std::int32_t BondsCount() const override { return qm::BondsCount; }
    TVect AtomCoord(std::int32_t atomnum) const override { return atoms[static_cast<std::size_t>(atomnum)]->pos; }
    void SetAtomCoord(std::int32_t atomnum, const TVect& pos) override {
        atoms[static_cast<std::size_t>(atomnum)]->pos = pos;
    }
    TAtomType AtomType(std::int32_t atomnum) const override { return atoms[static_cast<std::size_t>(atomnum)]->typ; }
    // Hidden bonds are returned too, with their flag as the last field; the caller has to test it.
    TCurMolBond Bond(std::int32_t bondnum) const override {
        const TBond& b = *bonds[static_cast<std::size_t>(bondnum)];
        return {b.Atom1, b.Atom2, b.Typ, b.FHide};
    }
    TIntArray SelectedAtoms() const override { return selected.GetAsIntArray(); }
    std::int32_t FindBond(std::int32_t atom1, std::int32_t atom2) const override { return qm::FindBond(atom1, atom2); }
    TIntArray BondsInGroup(const TIntArray& group, bool bothatomsonly) const override {
        return qm::BondsInGroup(group, bothatomsonly);
    }
    TIntArray FirstBondedAtoms(std::int32_t atomnum, bool withhbonds) const override {
        return qm::FirstBondedAtoms(atomnum, withhbonds);
    }
    std::int32_t FirstBondedAtom(std::int32_t atomnum) const override { return qm::FirstBondedAtom(atomnum); }
    void AddAtom(const TVect& pos, int atomtype) override { qm::AddAtom(pos, atomtype); }
    void AddBond(std::int32_t atom1, std::int32_t atom2, int typ) override { qm::AddBond(atom1, atom2, typ); }
    void RemoveAtom(std::int32_t atomnum) override { qm::RemoveAtom(atomnum); }
};

// Has static storage, so the pointer handed over by InstallCurMolAccess does not dangle when that
// function returns.
TCurrentMoleculeAccess access;

}  // namespace

void InstallCurMolAccess() { SetCurMolAccess(&access); }

}  // namespace qm
