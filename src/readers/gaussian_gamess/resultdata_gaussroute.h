#pragma once
// The method, basis and route keywords of a Gaussian job.
//
// A Gaussian job is labelled in the result tree and in exports by a method string such
// as RB3LYP/6-31G(d) (the job's fMethodString). It comes from the archive entry when the
// job has one; otherwise it is pieced together from the words of the route section with
// the help of three fixed word lists. This unit also holds the whole-token keyword test
// on the route section, and the scan for general-basis printouts and electron counts.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orbitals/resultdata_basis.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// Word lists of the route parser. Each entry is a lower-case fragment looked for inside a
// lower-cased route word: a word matches a list when some entry occurs anywhere in it.
// The lists are filled once and never change.

// Method words: "hf", "b3lyp", "blyp", ... (23 entries).
const TParserList& MethodsStrings();
// Basis words: "sto-", "-31", "1g", ... (13 entries).
const TParserList& BasisesStrings();
// Keywords that are neither method nor basis: "test", "opt", "scan", ... (19 entries).
const TParserList& KeywordsStrings();
// Fills the three lists; safe to call more than once (the lists are also filled on
// their first use).
void PrepareMethodsStrings();

// True when some entry of `strings` occurs in `lowerword` (already lower-cased).
bool WordMatchesStrings(std::string_view lowerword, const TParserList& strings);

// ---------------------------------------------------------------------------------------
// Keyword test on a route section.

// True when `keyword` (lower-cased here) equals a whole token of `searchstr`; a token is
// a maximal run of the characters 0-9 and a-z, every other character (upper-case letters
// included, so callers lower-case `searchstr`) separates tokens. `charpos` receives the
// 1-based position of the first matching token. False when either text is empty.
// So "opt" matches in "opt=(ts,calcfc)" and "b3lyp opt", not in "optcyc" or "nopt".
bool KeywordIsInString(std::string_view searchstr, std::string_view keyword, std::int32_t& charpos);

// KeywordIsInString on the lower-cased route section of the job with the lower-cased
// keyword.
bool KeywordIsInRouteSection(const TJobData& job, std::string_view keyword);

// ---------------------------------------------------------------------------------------
// The method string.

// Sets job.fMethodString: from archive fragments 4 and 5 when the job has an archive
// entry (method + "/" + basis, or the method alone when both are equal; the fragments
// are recorded as used), else from the words of the route section when the job has
// one, else leaves it unchanged. Returns true when the string was built from the route
// section: its "R"/"U" prefix is then still to be decided by UpdateRU once the job's
// charge and multiplicity have been read.
bool WatchMethod(TJobData& job, const TParserList& list);

// The method string that the words of a route section give, before the "R"/"U" prefix:
// the first method word, else the first word holding "/", else "RHF/", "???/" or "???"
// with the basis of FindBasisStr; stars of the basis written as Gaussian's "(d)" and
// "(d,p)". A method word keeps its text as written, without a leading "#" (old routes
// write "#HF/6-31G*").
std::string MethodStringFromRoute(std::string_view routesection);

// Deletes every blank inside brackets: a "(" opens and any ")" closes a region.
void DeleteSpacesInBrackets(std::string& str);

// The basis word of a route's words: the candidates are the words after the first one
// that match no keyword of KeywordsStrings. The first candidate that matches
// BasisesStrings gives the result with `apparent` true; else a single candidate is the
// result (`apparent` false); without any candidate the result is "STO-3G" with
// `apparent` true. With at most one word: empty, `apparent` false.
std::string FindBasisStr(const std::vector<std::string>& words, bool& apparent);

// One "*" becomes "(d)"; with exactly two, the two characters from the first "*" become
// "(d,p)"; any other count leaves the text unchanged. 6-31G** becomes 6-31G(d,p).
void UpdateBasisBrackets(std::string& str);

// Puts "R" (closed shell or unknown multiplicity) or "U" (multiplicity above 1) in front
// of a method string longer than one character that does not begin with r or u in either
// case. The prefix is lower case when the first character is unchanged by lower-casing
// (b3lyp/6-31g(d) becomes rb3lyp/6-31g(d)).
void UpdateRU(const TJobData& job, std::string& mstr);

// ---------------------------------------------------------------------------------------
// General-basis printouts and electron counts.

// Reads a Gaussian general-basis printout that starts at `begline` into a basis set
// (clearing it first); `g03format` for the "AO basis set in the form of general basis
// input" variant. Provided by the orbitals code and installed at start-up.
using TGaussBasisListReader = std::function<void(TBasisData& basis, const TParserList& list, std::int32_t begline,
                                                 std::int32_t lastline, bool g03format)>;
// Installs the basis printout reader (an empty function removes it) and returns the one
// installed before. Without a reader the printouts are passed over.
TGaussBasisListReader SetGaussBasisListReader(TGaussBasisListReader reader);

// Scans the job window after its route line for general-basis printouts (handed to the
// installed basis reader with job.FBasisData) and for the "alpha electrons" line (the
// alpha count in characters 1-6, the beta count in characters 26-31; both must be
// integers, then the line is recorded as a source line and a later line overwrites the
// counts). The first "Alpha  occ. eigenvalues" line ends the scan.
void WatchBasis_alphabetaelectronscount(TJobData& job, const TParserList& list, std::int32_t begline,
                                        std::int32_t lastline);

}  // namespace qm
