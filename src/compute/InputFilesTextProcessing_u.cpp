/*
 * Puts a molecule into a Gaussian or ORCA input template by finding its sections by line index and
 * rebuilding the text around them. AlterInpFileText picks the routine for the file type; that
 * routine locates the sections, then joins the lines before the charge line, a new charge line,
 * the atoms and the lines after the old coordinates. The result is built apart and moved out at
 * the end, so a refused template leaves the output text as it was. The rest keeps one program-wide
 * list of named templates, read from the user's file or filled with two defaults.
 */
#include "compute/InputFilesTextProcessing_u.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_u.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNoCoordsMessage = "The section with coordinates was not found in the input file template.";

// The cast matters where char is signed: bytes of 128 and above, as in UTF-8 text, would be
// negative and pass as blanks.
bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlankChar(s[b])) ++b;
    while (e > b && IsBlankChar(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool IsBlankLine(std::string_view s) { return Trimmed(s).empty(); }

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlankChar(s[i])) ++i;
        const std::size_t b = i;
        while (i < s.size() && !IsBlankChar(s[i])) ++i;
        if (i > b) words.push_back(s.substr(b, i - b));
    }
    return words;
}

// At least four words, the second, third and fourth number-like.
bool IsCoordinateLine(std::string_view line) {
    const std::vector<std::string_view> w = Words(line);
    return w.size() >= 4 && simplefuncs::StringCanBeDigit(w[1]) && simplefuncs::StringCanBeDigit(w[2]) &&
           simplefuncs::StringCanBeDigit(w[3]);
}

// The coordinate-line test of one search, with the placeholder lines of templates.
class TCoordLineTest {
public:
    // A call can change metfirst_, so lines must be given in order and one object must serve a
    // whole search. For "Atom1 X1 Y1 Z1", "...", "Atom1 X1 Y1 Z1" the answers are true, true,
    // false.
    bool operator()(std::string_view line) {
        const std::string_view t = Trimmed(line);
        if (t == "Atom1 X1 Y1 Z1") {
            if (metfirst_) return false;
            metfirst_ = true;
            return true;
        }
        if (t == "Atom2 X2 Y2 Z2" || t == "Atom3 X3 Y3 Z3" || t == "...") return metfirst_;
        return IsCoordinateLine(line);
    }

private:
    bool metfirst_ = false;
};

std::int32_t Count(const Lines& lines) { return static_cast<std::int32_t>(lines.size()); }

// The first line from `from` on for which pred holds, or -1.
template <class Pred>
std::int32_t FindLine(const Lines& lines, std::int32_t from, Pred pred) {
    for (std::int32_t i = std::max(from, 0); i < Count(lines); ++i)
        if (pred(lines[static_cast<std::size_t>(i)])) return i;
    return -1;
}

// The line before the first blank line after `from`, or `fallback` when none follows.
std::int32_t LineBeforeNextBlank(const Lines& lines, std::int32_t from, std::int32_t fallback) {
    const std::int32_t blank = FindLine(lines, from + 1, IsBlankLine);
    return blank >= 0 ? blank - 1 : fallback;
}

bool ReadInt(std::string_view word, std::int32_t& value) { return TryStrToInt(word, value); }

// The charge and multiplicity of the last two words.
bool ReadChargeMult(std::string_view line, std::int32_t& charge, std::int32_t& mult) {
    // Taking the words from the end lets "* xyz 0 1" and "0 1" go through the same code. When the
    // second number fails, charge may already be changed, so callers must drop both on false.
    const std::vector<std::string_view> w = Words(line);
    if (w.size() < 2) return false;
    return ReadInt(w[w.size() - 2], charge) && ReadInt(w[w.size() - 1], mult);
}

// Both ends are inclusive and clipped to the text, so a range such as 0 to -1, from a charge line
// at index 0, adds nothing.
void AppendRange(Lines& out, const Lines& lines, std::int32_t beg, std::int32_t last) {
    for (std::int32_t i = std::max(beg, 0); i <= last && i < Count(lines); ++i)
        out.push_back(lines[static_cast<std::size_t>(i)]);
}

void AppendAtoms(Lines& out, const TMolData& moldata) {
    for (std::string& line : moldata.WriteToStrings(false)) out.push_back(std::move(line));
}

std::unique_ptr<TQLInpFilesTemplates>& TemplatesSlot() {
    static std::unique_ptr<TQLInpFilesTemplates> templates;
    return templates;
}

}  // namespace

void DeterminePositionsInInpFile_Gauss(const Lines& gjffile, std::int32_t& routebeg, std::int32_t& routelast,
                                       std::int32_t& titlebeg, std::int32_t& titlelast,
                                       std::int32_t& chargespinline, std::int32_t& coordbeg,
                                       std::int32_t& coordlast) {
    routelast = titlebeg = titlelast = chargespinline = coordbeg = coordlast = -1;
    const std::int32_t last = Count(gjffile) - 1;
    routebeg = FindLine(gjffile, 0, [](std::string_view s) { return Trimmed(s).find('#') != std::string_view::npos; });
    if (routebeg < 0) return;
    routelast = LineBeforeNextBlank(gjffile, routebeg, last);
    titlebeg = FindLine(gjffile, routelast + 1, [](std::string_view s) { return !IsBlankLine(s); });
    if (titlebeg < 0) return;
    titlelast = LineBeforeNextBlank(gjffile, titlebeg, last);
    chargespinline = FindLine(gjffile, titlelast + 1, [](std::string_view s) { return !IsBlankLine(s); });
    if (chargespinline < 0) return;
    TCoordLineTest coordline;
    // FindLine takes its test by value; std::ref keeps the placeholder state in coordline for the
    // next search, which would otherwise reject "Atom2 X2 Y2 Z2" and "..." and end the section too
    // early.
    coordbeg = FindLine(gjffile, chargespinline + 1, std::ref(coordline));
    if (coordbeg < 0) return;
    const std::int32_t after = FindLine(gjffile, coordbeg + 1, [&coordline](std::string_view s) { return !coordline(s); });
    coordlast = after >= 0 ? after - 1 : last;
}

void DeterminePositionsInInpFile_Orca(const Lines& inpfile, std::int32_t& routebeg, std::int32_t& routelast,
                                      std::int32_t& chargemultbeg, std::int32_t& coordlast) {
    routelast = coordlast = -1;
    routebeg = FindLine(inpfile, 0, [](std::string_view s) { return Trimmed(s).find('!') != std::string_view::npos; });
    if (routebeg >= 0) routelast = LineBeforeNextBlank(inpfile, routebeg, -1);
    const auto starline = [](std::string_view s) { return Trimmed(s).starts_with('*'); };
    chargemultbeg = FindLine(inpfile, 0, starline);
    if (chargemultbeg < 0) return;
    TCoordLineTest coordline;
    // A star line counts too, so a block without atoms, "* xyz 0 1" directly followed by "*", is
    // still found.
    const auto counts = [&](std::string_view s) { return coordline(s) || starline(s); };
    const std::int32_t first = FindLine(inpfile, chargemultbeg + 1, counts);
    if (first < 0) return;
    const std::int32_t after = FindLine(inpfile, first + 1, [&counts](std::string_view s) { return !counts(s); });
    coordlast = after >= 0 ? after - 1 : Count(inpfile) - 1;
}

bool AlterInpFileText_Gauss(const Lines& firstinpfiletext, bool usechargemultfromtext, const TMolData& moldata,
                            Lines& restext, bool& nocoordsintext) {
    nocoordsintext = false;
    if (moldata.AtomsCount() == 0) return false;
    std::int32_t routebeg, routelast, titlebeg, titlelast, chargespinline, coordbeg, coordlast;
    DeterminePositionsInInpFile_Gauss(firstinpfiletext, routebeg, routelast, titlebeg, titlelast, chargespinline,
                                      coordbeg, coordlast);
    if (coordlast < 0) {
        Ui().ShowMessage(kNoCoordsMessage);
        nocoordsintext = true;
        return false;
    }
    std::int32_t charge = 0, mult = 1;
    if (usechargemultfromtext) {
        // Commas become blanks in a copy, so that "0, 1", "0,1" and "0 1" all split into the two
        // words 0 and 1.
        std::string line = firstinpfiletext[static_cast<std::size_t>(chargespinline)];
        for (char& c : line)
            if (c == ',') c = ' ';
        if (!ReadChargeMult(line, charge, mult)) {
            nocoordsintext = true;
            return false;
        }
    }
    // Everything from the charge line to coordlast is replaced, including lines that stand between
    // the charge line and the first atom.
    Lines out;
    AppendRange(out, firstinpfiletext, 0, chargespinline - 1);
    out.push_back(std::to_string(charge) + ", " + std::to_string(mult));
    AppendAtoms(out, moldata);
    AppendRange(out, firstinpfiletext, coordlast + 1, Count(firstinpfiletext) - 1);
    restext = std::move(out);
    return true;
}

bool AlterInpFileText_Orca(const Lines& firstinpfiletext, bool usechargemultfromtext, const TMolData& moldata,
                           Lines& restext, bool& nocoordsintext) {
    nocoordsintext = false;
    if (moldata.AtomsCount() == 0) return false;
    std::int32_t routebeg, routelast, chargemultbeg, coordlast;
    DeterminePositionsInInpFile_Orca(firstinpfiletext, routebeg, routelast, chargemultbeg, coordlast);
    if (coordlast < 0) {
        Ui().ShowMessage(kNoCoordsMessage);
        nocoordsintext = true;
        return false;
    }
    std::int32_t charge = 0, mult = 1;
    if (usechargemultfromtext &&
        !ReadChargeMult(firstinpfiletext[static_cast<std::size_t>(chargemultbeg)], charge, mult)) {
        nocoordsintext = true;
        return false;
    }
    Lines out;
    AppendRange(out, firstinpfiletext, 0, chargemultbeg - 1);
    out.push_back("* xyz " + std::to_string(charge) + " " + std::to_string(mult));
    AppendAtoms(out, moldata);
    // An old closing star right after the atoms lies within the dropped block, so writing one here
    // does not double it. A template that ends after its atoms, like the default one, gains its
    // closing line here.
    out.emplace_back("*");
    AppendRange(out, firstinpfiletext, coordlast + 1, Count(firstinpfiletext) - 1);
    restext = std::move(out);
    return true;
}

bool AlterInpFileText(TInpFileType filetype, const Lines& firstinpfiletext, bool usechargemultfromtext,
                      const TMolData& moldata, Lines& restext, bool& nocoordsintext) {
    // The cast selects the overload for integers; passing filetype as it is would call this
    // function again without end.
    return AlterInpFileText(static_cast<std::int32_t>(filetype), firstinpfiletext, usechargemultfromtext, moldata,
                            restext, nocoordsintext);
}

bool AlterInpFileText(std::int32_t filetype, const Lines& firstinpfiletext, bool usechargemultfromtext,
                      const TMolData& moldata, Lines& restext, bool& nocoordsintext) {
    switch (filetype) {
        case iftGauss:
            return AlterInpFileText_Gauss(firstinpfiletext, usechargemultfromtext, moldata, restext, nocoordsintext);
        case iftOrca:
            return AlterInpFileText_Orca(firstinpfiletext, usechargemultfromtext, moldata, restext, nocoordsintext);
        // Neither nocoordsintext nor restext is touched here, so a caller that reads them after
        // false must have set them before.
        default: return false;
    }
}

// ---------------------------------------------------------------------------------------

TQLInpFilesTemplates::TQLInpFilesTemplates() {
    if (!Load()) SetDefaultTemplates();
}

bool TQLInpFilesTemplates::Load() {
    return ReadFromFile(UserFolder() / InputFilesTemplatesFileName);
}

void TQLInpFilesTemplates::Save() const { SaveToFile(UserFile(InputFilesTemplatesFileName)); }

void TQLInpFilesTemplates::SetDefaultTemplates() {
    // A water molecule with the atomic number first; four words a line make these coordinate
    // lines, so the default templates pass the section search.
    static const Lines atoms{"8        0.000000000     -0.066706077      0.000000000",
                             "1        0.759337000      0.529336923      0.000000000",
                             "1       -0.759337000      0.529336923      0.000000000"};
    Clear();
    TTextsElement& gauss = AddTextElement();
    gauss.Str = "Gaussian input file with AM1 optimization job";
    *gauss.Text = {"#P AM1 OPT", "", "My molecule optimization", "", "0, 1"};
    gauss.Text->insert(gauss.Text->end(), atoms.begin(), atoms.end());
    TTextsElement& orca = AddTextElement();
    orca.Str = "ORCA input file with AM1 optimization job";
    *orca.Text = {"#My molecule optimization", "!AM1 OPT", "", "* xyz 0 1"};
    orca.Text->insert(orca.Text->end(), atoms.begin(), atoms.end());
}

TQLInpFilesTemplates& QLInpFilesTemplates() {
    std::unique_ptr<TQLInpFilesTemplates>& slot = TemplatesSlot();
    if (!slot) slot = std::make_unique<TQLInpFilesTemplates>();
    return *slot;
}

// The new list is built, and its file read, before the old one is destroyed. References got
// earlier from QLInpFilesTemplates then dangle and must be fetched anew.
void RecreateQLInpFilesTemplates() { TemplatesSlot() = std::make_unique<TQLInpFilesTemplates>(); }

}  // namespace qm
