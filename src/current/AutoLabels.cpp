// Automatic atom labels.
#include "current/AutoLabels.h"

#include <QStringList>
#include <cctype>
#include <set>

#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"
#include "render/SchemeProps_u.h"

namespace qm {

namespace {

TAtom& AtomAt(std::int32_t i) { return *atoms[static_cast<std::size_t>(i)]; }
const TBond& BondAt(std::int32_t j) { return *bonds[static_cast<std::size_t>(j)]; }

// Formula texts already reported as unreadable.
std::set<std::string>& ReportedFormulas() {
    // Lives as long as the program, so a formula listed in a scheme is not reported again at each
    // label update.
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

std::string GetFragNameFromString(std::string_view bruttostr) {
    // Searching from the end picks the last bracket pair. A missing bracket, or a "]" before the
    // "[", gives the whole text back.
    const std::size_t open = bruttostr.rfind('[');
    const std::size_t close = bruttostr.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::string(bruttostr);
    return std::string(bruttostr.substr(open + 1, close - open - 1));
}

TBruttoArrayBig GetBruttoArrayFromString(std::string_view bruttostr) {
    // Without a "[", find returns npos, and the minimum then takes the full length.
    std::string text(bruttostr.substr(0, std::min(bruttostr.find('['), bruttostr.size())));
    // A group is multiplied when the first character after its digits is met. The added space
    // supplies that character for a formula ending in a group, such as "C(CH3)3".
    text += ' ';
    // Groups expanded: "(" and ")" are not copied, the digits after ")" multiply.
    std::string expanded;
    std::string group;
    bool ingroup = false;
    bool aftergroup = false;
    std::string multiplier;
    for (const char ch : text) {
        if (aftergroup) {
            if (std::isdigit(static_cast<unsigned char>(ch))) {
                multiplier += ch;
                continue;
            }
            const int times = multiplier.empty() ? 1 : StrToInt(multiplier);
            // The group was already copied once while being read, so only times - 1 copies are
            // added: "C(CH3)3" becomes "CCH3CH3CH3", which counts to C4 H9.
            for (int k = 1; k < times; ++k) expanded += group;
            aftergroup = false;
            multiplier.clear();
            group.clear();
        }
        if (ch == '(') {
            ingroup = true;
            group.clear();
            continue;
        }
        if (ch == ')') {
            ingroup = false;
            aftergroup = true;
            continue;
        }
        expanded += ch;
        if (ingroup) group += ch;
    }
    std::string spaced;
    for (const char ch : expanded) {
        // A capital letter starts a new element, so "CCl3" splits into "C" and "Cl3"; the
        // lower-case letter stays with its symbol.
        if (ch >= 'A' && ch <= 'Z') spaced += ' ';
        spaced += ch;
    }
    TBruttoArrayBig res;
    std::size_t pos = 0;
    while (pos < spaced.size()) {
        while (pos < spaced.size() && spaced[pos] == ' ') ++pos;
        std::size_t end = pos;
        while (end < spaced.size() && spaced[end] != ' ') ++end;
        if (end > pos) {
            const std::string word = spaced.substr(pos, end - pos);
            std::size_t digit = 0;
            while (digit < word.size() && !std::isdigit(static_cast<unsigned char>(word[digit]))) ++digit;
            const int type = GetAtomCharge(word.substr(0, digit));
            const int count = digit < word.size() ? StrToInt(word.substr(digit)) : 1;
            // Added rather than assigned, because an element may occur in several words of the
            // expanded text.
            if (type >= 0 && type < AtomTypesCount) res.farr[static_cast<std::size_t>(type)] += count;
        }
        pos = end;
    }
    return res;
}

std::vector<TIntArray> FindSubFragmentsInMolecule(std::string_view fragbrutto) {
    std::vector<TIntArray> result;
    const TBruttoArrayBig counts = GetBruttoArrayFromString(fragbrutto);
    int total = 0;
    for (const int c : counts.farr) total += c;
    // A formula of one atom or none yields no groups, since there would be nothing besides the
    // attachment atom to hide.
    if (total <= 1) return result;
    std::vector<std::int32_t> ends1;
    std::vector<std::int32_t> ends2;
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        // Hydrogen bonds are left out of the lists, so they neither extend a group, nor raise an
        // atom's degree, nor count as its link to the molecule.
        if (BondAt(j).Typ == btHBond) continue;
        ends1.push_back(BondAt(j).Atom1);
        ends2.push_back(BondAt(j).Atom2);
    }
    const auto n = static_cast<std::size_t>(AtomsCount);
    std::vector<char> candidate(n);
    std::vector<int> degree(n);
    // Only atoms of an element in the formula may join a group. The flag is cleared once an atom
    // has served as seed or belongs to an accepted group.
    for (std::size_t i = 0; i < n; ++i) candidate[i] = counts.farr[AtomAt(static_cast<std::int32_t>(i)).typ] > 0;
    for (std::size_t b = 0; b < ends1.size(); ++b) {
        ++degree[static_cast<std::size_t>(ends1[b])];
        ++degree[static_cast<std::size_t>(ends2[b])];
    }
    std::vector<char> marked(n);
    // Each pass starts from the lowest-numbered candidate with a single bond and grows a group
    // from it. The seed stops being a candidate at once, so the loop ends even when no group
    // completes.
    for (;;) {
        std::fill(marked.begin(), marked.end(), 0);
        std::size_t seed = n;
        for (std::size_t i = 0; i < n; ++i)
            if (candidate[i] && degree[i] == 1) {
                seed = i;
                break;
            }
        if (seed == n) break;
        TBruttoArrayBig remaining = counts;
        --remaining.farr[AtomAt(static_cast<std::int32_t>(seed)).typ];
        marked[seed] = 1;
        candidate[seed] = 0;
        const auto allzero = [&] {
            for (const int c : remaining.farr)
                if (c != 0) return false;
            return true;
        };
        bool complete = allzero();
        while (!complete) {
            bool grown = false;
            // Adds one atom per scan, then starts again from the last bond, because the newly
            // marked atom opens further bonds. An atom joins only while its element still has a
            // count left.
            for (std::size_t b = ends1.size(); b-- > 0;) {
                const auto a1 = static_cast<std::size_t>(ends1[b]);
                const auto a2 = static_cast<std::size_t>(ends2[b]);
                if (marked[a1] == marked[a2]) continue;
                const std::size_t other = marked[a1] ? a2 : a1;
                int& left = remaining.farr[AtomAt(static_cast<std::int32_t>(other)).typ];
                if (!candidate[other] || left <= 0) continue;
                --left;
                marked[other] = 1;
                complete = allzero();
                grown = true;
                break;
            }
            if (!grown) break;
        }
        // Only the seed is used up by a failed attempt; the other atoms it marked stay candidates
        // for a later seed.
        if (!complete) continue;
        std::int32_t crossing = 0;
        std::size_t attach = n;
        // Counts the bonds leading out of the group and remembers the inner end. In ethane "CH3"
        // leaves one such bond, C-C, and its carbon becomes the attachment atom; "C2H6" covers the
        // whole molecule, leaves none and is refused.
        for (std::size_t b = 0; b < ends1.size(); ++b) {
            const auto a1 = static_cast<std::size_t>(ends1[b]);
            const auto a2 = static_cast<std::size_t>(ends2[b]);
            if (marked[a1] == marked[a2]) continue;
            ++crossing;
            attach = marked[a1] ? a1 : a2;
        }
        if (crossing != 1) continue;
        TIntArray group;
        group.Add(static_cast<std::int32_t>(attach));
        for (std::size_t i = 0; i < n; ++i) {
            if (!marked[i]) continue;
            // Taking the atoms out of the candidates keeps the groups of one formula from sharing
            // atoms.
            candidate[i] = 0;
            if (i != attach) group.Add(static_cast<std::int32_t>(i));
        }
        result.push_back(std::move(group));
    }
    return result;
}

// Works on top of labels already made: the first atom of each group gets the name in place of its
// element label, the others are only flagged hidden. FSpecHide is never cleared here, so the
// caller must reset it beforehand.
void HideRadicalFragments(const QStringList& bruttos) {
    for (const QString& entry : bruttos) {
        const std::string formula = entry.toStdString();
        std::vector<TIntArray> groups;
        try {
            groups = FindSubFragmentsInMolecule(formula);
        } catch (const Exception& e) {
            // A scheme formula that does not read: said once, skipped.
            if (ReportedFormulas().insert(formula).second) Ui().ShowMessage(e.what());
            continue;
        }
        const std::string name = GetFragNameFromString(formula);
        for (const TIntArray& group : groups) {
            AtomAt(group[0]).caption.ftext = name;
            for (std::int32_t k = 1; k < group.Count(); ++k) AtomAt(group[k]).FSpecHide = true;
        }
    }
}

void UpdateLabelsOnAtoms_Visibility() {
    // The later steps only set this flag, so atoms hidden by an earlier scheme would stay hidden
    // without the reset.
    for (std::int32_t i = 0; i < AtomsCount; ++i) AtomAt(i).FSpecHide = false;
    if (!info->AutoLabelsOnAtoms) {
        for (std::int32_t i = 0; i < AtomsCount; ++i) AtomAt(i).caption.ftext.clear();
        return;
    }
    if (!info->AddHydrogensToLabels && !info->HideCertainCaptionsOnAtoms && !info->HideCertainFragments) {
        for (std::int32_t i = 0; i < AtomsCount; ++i) AtomAt(i).caption.ftext = AtomTypeName(AtomAt(i).typ);
        return;
    }
    // Merge table: -1 labelled normally, -2 never takes merged atoms, w >= 0 the position
    // in the list of merged types.
    std::vector<int> table(AtomTypesCount, -1);
    // Must come before the merged types are entered: those then overwrite the -2, so hydrogen can
    // still merge while only carbon keeps the -1 of a possible host.
    if (info->AddHydrogensToCarbonsOnly)
        for (int t = 0; t < AtomTypesCount; ++t)
            if (t != 6) table[static_cast<std::size_t>(t)] = -2;
    const TIntArray& merged = info->AddAtomToLabelsTypes;
    // Without AddHydrogensToLabels nothing merges.
    const std::int32_t mergedcount = info->AddHydrogensToLabels ? merged.Count() : 0;
    for (std::int32_t w = 0; w < mergedcount; ++w)
        if (merged[w] >= 0 && merged[w] < AtomTypesCount) table[static_cast<std::size_t>(merged[w])] = w;
    const auto n = static_cast<std::size_t>(AtomsCount);
    std::vector<std::int32_t> host(n, -1);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = BondAt(j);
        if (b.Typ == btHBond) continue;
        const int c = table[AtomAt(b.Atom1).typ];
        const int d = table[AtomAt(b.Atom2).typ];
        // Merging needs exactly one end of a merged type. With hydrogen listed, both atoms of H2
        // therefore keep their own labels.
        if (c == -2 || d == -2 || (c >= 0) == (d >= 0)) continue;
        // One host is kept per atom, the one from the last suitable bond, so an atom bridging two
        // others is counted in a single label.
        if (c >= 0) host[static_cast<std::size_t>(b.Atom1)] = b.Atom2;
        else host[static_cast<std::size_t>(b.Atom2)] = b.Atom1;
    }
    // One row per atom and one column per merged type, holding how many atoms of that type the
    // row's atom absorbs.
    std::vector<std::vector<int>> counts(n, std::vector<int>(static_cast<std::size_t>(std::max(mergedcount, 0))));
    for (std::size_t i = 0; i < n; ++i)
        if (host[i] >= 0) ++counts[static_cast<std::size_t>(host[i])][static_cast<std::size_t>(table[AtomAt(static_cast<std::int32_t>(i)).typ])];
    for (std::size_t i = 0; i < n; ++i) {
        TAtom& atom = AtomAt(static_cast<std::int32_t>(i));
        atom.caption.ftext.clear();
        // Atoms of a merged type that found no host are labelled like any other. A carbon hosting
        // three hydrogens reads "CH3", an oxygen hosting one reads "OH".
        if (table[atom.typ] == -1 || host[i] < 0) {
            std::string text = AtomTypeName(atom.typ);
            for (std::int32_t w = 0; w < mergedcount; ++w) {
                const int count = counts[i][static_cast<std::size_t>(w)];
                if (count <= 0) continue;
                text += AtomTypeName(merged[w]);
                if (count > 1) text += std::to_string(count);
            }
            atom.caption.ftext = text;
        } else {
            atom.FSpecHide = true;
        }
    }
    // Compares the finished label, so "CH3" can be suppressed while "CH2" stays. Running before
    // the fragment step, it leaves the group names alone.
    if (info->HideCertainCaptionsOnAtoms)
        for (std::size_t i = 0; i < n; ++i) {
            TAtom& atom = AtomAt(static_cast<std::int32_t>(i));
            if (info->CertainCaptionsOnAtomsToHide.contains(QString::fromStdString(atom.caption.ftext)))
                atom.caption.ftext.clear();
        }
    // Molecules of 500 atoms or more skip the group search, which rescans the bond list for each
    // atom it adds.
    if (info->HideCertainFragments && AtomsCount < 500) HideRadicalFragments(info->CertainFrasgmentsToHide);
}

}  // namespace qm
