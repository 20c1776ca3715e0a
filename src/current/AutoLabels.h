#pragma once
// Automatic atom labels of a display scheme: every atom shows its element symbol; atoms
// of the listed types (typically hydrogen) are merged into the label of the atom they are
// bonded to (CH3) and hidden; listed label texts are suppressed; and terminal groups of
// a listed formula are drawn as one label on their attachment atom ("CH3[Me]" shows Me),
// their other atoms hidden. The labels go into the atoms' caption texts, the hiding into
// their FSpecHide flags.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/BasicMolDecl_u.h"

#include <QStringList>

namespace qm {

// Recomputes every atom's caption text and FSpecHide from the current scheme. A group
// formula that does not read is reported once (per formula text) and skipped; the other
// labels are still made.
void UpdateLabelsOnAtoms_Visibility();
// Labels every terminal group of each formula on its attachment atom and hides the rest
// of the group.
void HideRadicalFragments(const QStringList& bruttos);
// The terminal groups of exactly the formula's composition that hang on the rest of the
// molecule by one bond: each list holds the attachment atom first, then the group's
// other atoms ascending.
std::vector<TIntArray> FindSubFragmentsInMolecule(std::string_view fragbrutto);
// The 106 per-type counts of a group formula ("C(CH3)3" gives C4 H9; the text from "["
// on is ignored). Raises "Invalid atom name (X)." for an unknown element.
TBruttoArrayBig GetBruttoArrayFromString(std::string_view bruttostr);
// The abbreviation between the last "[" and the last "]", else the whole text.
std::string GetFragNameFromString(std::string_view bruttostr);

}  // namespace qm
