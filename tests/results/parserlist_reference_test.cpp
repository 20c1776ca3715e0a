// The fast searches against plain, obviously correct searches written straight from the
// window and match rules, on many random texts with a small alphabet (so that markers
// are found often, at the edges of lines and windows).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "results/parserlist_u.h"

namespace qm {
namespace {

// ---------------------------------------------------------------------------------------
// The reference.

bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

bool BlankLine(const std::string& s) {
    for (char c : s)
        if (!Blank(c)) return false;
    return true;
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && Blank(s[b])) ++b;
    while (e > b && Blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool AtColumn(const std::string& line, const std::string& s, int col) {
    if (s.empty() || col < 1) return false;
    if (line.size() < static_cast<std::size_t>(col) - 1 + s.size()) return false;
    return line.substr(static_cast<std::size_t>(col) - 1, s.size()) == s;
}

bool TrimmedEq(const std::string& line, const std::string& s) { return !BlankLine(line) && Trim(line) == s; }

bool TrimmedStart(const std::string& line, const std::string& s) {
    if (BlankLine(line)) return false;
    std::size_t b = 0;
    while (Blank(line[b])) ++b;
    return line.size() - b >= s.size() && line.compare(b, s.size(), s) == 0;
}

bool Anywhere(const std::string& line, const std::string& s) { return !s.empty() && line.find(s) != std::string::npos; }

struct Ref {
    std::vector<std::string> lines;

    int Count() const { return static_cast<int>(lines.size()); }
    std::string Get(std::int64_t i) const { return i >= 0 && i < Count() ? lines[static_cast<std::size_t>(i)] : ""; }

    void RuleA(int& b, int& l) const {
        if (b < 0) b = 0;
        if (l > Count() - 1) l = Count() - 1;
    }
    void RuleC(int& b, int& l) const {
        RuleA(b, l);
        if (l < 0) l = 0;
        if (b > Count() - 1) b = Count() - 1;
    }

    // The first line from b to l satisfying pred; downward only when `both`.
    template <class P>
    int Scan(int b, int l, bool both, P pred) const {
        if (b <= l) {
            for (std::int64_t i = b; i <= l; ++i)
                if (pred(Get(i))) return static_cast<int>(i);
        } else if (both) {
            for (std::int64_t i = b; i >= l; --i)
                if (pred(Get(i))) return static_cast<int>(i);
        }
        return -1;
    }

    int FindFromTo(const std::string& s, int b, int l, bool ud) const {
        ud ? RuleC(b, l) : RuleA(b, l);
        return Scan(b, l, ud, [&](const std::string& line) { return line == s; });
    }
    int FindCopyFromTo(const std::string& s, int col, int b, int l) const {
        RuleA(b, l);
        return Scan(b, l, false, [&](const std::string& line) { return AtColumn(line, s, col); });
    }
    int FindCopyFromToUD(const std::string& s, int col, int b, int l) const {
        if (b > Count() - 1 || l > Count() - 1) return -1;
        if (b < 0) b = 0;
        if (l < 0) l = 0;
        return Scan(b, l, true, [&](const std::string& line) { return AtColumn(line, s, col); });
    }
    int FindAnyCase(const std::string& s, int col, int b, int l) const {
        RuleA(b, l);
        return Scan(b, l, false, [&](const std::string& line) { return AtColumn(Lower(line), s, col); });
    }
    int FindInAnyPosition(const std::string& s, int b, int l) const {
        RuleA(b, l);
        return Scan(b, l, false, [&](const std::string& line) { return Anywhere(line, s); });
    }
    int FindSubString(const std::string& s, int b, int l) const {
        return Scan(b, l, true, [&](const std::string& line) { return Anywhere(line, s); });
    }
    int FindCutten(const std::string& s, int b, int l, bool ud) const {
        ud ? RuleC(b, l) : RuleA(b, l);
        return Scan(b, l, ud, [&](const std::string& line) { return TrimmedEq(line, s); });
    }
    int FindCuttenFirst(const std::string& s, int b, int l) const {
        RuleA(b, l);
        return Scan(b, l, false, [&](const std::string& line) { return TrimmedStart(line, s); });
    }
    bool FindString(const std::string& s, int& linenum, int& pos, bool watchcase, int b, int l) const {
        if (Count() == 0) return false;
        // Rule E: the direction is that of the window as given.
        if (b <= l) {
            if (l > Count() - 1) l = Count() - 1;
            if (b > l) return false;
        } else {
            if (b > Count() - 1) b = Count() - 1;
            if (b < l) return false;
        }
        const std::string needle = watchcase ? s : Lower(s);
        std::size_t p = std::string::npos;
        const int found = Scan(b, l, true, [&](const std::string& line) {
            if (s.empty()) return false;
            p = (watchcase ? line : Lower(line)).find(needle);
            return p != std::string::npos;
        });
        if (found < 0) return false;
        linenum = found;
        pos = static_cast<int>(p) + 1;
        return true;
    }
    int FindChar(char ch, int b, int l, int& pos) const {
        std::size_t p = 0;
        const int found = Scan(b, l, true, [&](const std::string& line) {
            p = line.find(ch);
            return p != std::string::npos;
        });
        if (found >= 0) pos = static_cast<int>(p) + 1;
        return found;
    }
    int FindLastChar(char ch, int b, int l) const {
        return Scan(b, l, true, [&](const std::string& line) { return !line.empty() && line.back() == ch; });
    }
    int FindCharAbsense(char ch, int col, int b, int l) const {
        if (l > Count() - 1) l = Count() - 1;
        return Scan(b, l, false, [&](const std::string& line) {
            return !(col >= 1 && line.size() >= static_cast<std::size_t>(col) && line[static_cast<std::size_t>(col) - 1] == ch);
        });
    }
    int FindCharAbsenseInAnyPosition(char ch, int b, int l) const {
        if (l > Count() - 1) l = Count() - 1;
        return Scan(b, l, false, [&](const std::string& line) { return line.find(ch) == std::string::npos; });
    }
    int FindFreeString(int b, int l) const { return Scan(b, l, false, BlankLine); }
    int FindFreeStringUD(int b, int l) const {
        if (b > Count() - 1) b = Count() - 1;
        if (l > Count() - 1) l = Count() - 1;
        return Scan(b, l, true, BlankLine);
    }

    int PairAt(const std::string& line, const std::vector<std::string>& ss, const std::vector<int>& cols, int n) const {
        for (int i = 0; i < n; ++i)
            if (AtColumn(line, ss[static_cast<std::size_t>(i)], cols[static_cast<std::size_t>(i)])) return i;
        return -1;
    }
    int FindCopies(const std::vector<std::string>& ss, const std::vector<int>& cols, int n, int b, int l, int& foundnum,
                   bool ud) const {
        RuleA(b, l);
        int pair = -1;
        const int found = Scan(b, l, ud, [&](const std::string& line) {
            pair = PairAt(line, ss, cols, n);
            return pair >= 0;
        });
        foundnum = found >= 0 ? pair : -1;
        return found;
    }
    int FindCuttenStrings(const std::vector<std::string>& ss, int n, int b, int l, int& foundnum) const {
        RuleA(b, l);
        int pair = -1;
        const int found = Scan(b, l, false, [&](const std::string& line) {
            for (int i = 0; i < n; ++i) {
                if (TrimmedEq(line, ss[static_cast<std::size_t>(i)])) {
                    pair = i;
                    return true;
                }
            }
            return false;
        });
        foundnum = found >= 0 ? pair : -1;
        return found;
    }
    std::vector<int> FindSame(const std::vector<std::string>& ss, const std::vector<int>& cols, int n, int b, int l,
                              int& foundnum) const {
        std::vector<int> out;
        int pair = -1;
        const int first = FindCopies(ss, cols, n, b, l, pair, false);
        if (first < 0) return out;
        foundnum = pair;
        RuleA(b, l);
        out.push_back(first);
        for (int i = first + 1; i <= l; ++i)
            if (AtColumn(Get(i), ss[static_cast<std::size_t>(pair)], cols[static_cast<std::size_t>(pair)])) out.push_back(i);
        return out;
    }
    std::vector<int> FindAll(const std::vector<std::string>& ss, const std::vector<int>& cols, int n, int b, int l,
                             std::vector<int>& nums) const {
        std::vector<int> out;
        nums.clear();
        RuleA(b, l);
        for (int i = b; i <= l; ++i) {
            const int p = PairAt(Get(i), ss, cols, n);
            if (p >= 0) {
                out.push_back(i);
                nums.push_back(p);
            }
        }
        return out;
    }
};

// ---------------------------------------------------------------------------------------
// Random texts and queries.

class Gen {
public:
    explicit Gen(std::uint32_t seed) : rng_(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    char Char(std::string_view alphabet) { return alphabet[static_cast<std::size_t>(Int(0, static_cast<int>(alphabet.size()) - 1))]; }
    std::string Text(int minlen, int maxlen, std::string_view alphabet) {
        std::string s;
        const int n = Int(minlen, maxlen);
        for (int i = 0; i < n; ++i) s += Char(alphabet);
        return s;
    }

private:
    std::mt19937 rng_;
};

constexpr std::string_view kLineChars = "aabbA B \t";
constexpr std::string_view kMarkerChars = "abAB ";

std::vector<int> Values(const TIntArray& a) { return {a.begin(), a.end()}; }

TEST(ParserListReference, FastSearchesEqualThePlainOnes) {
    Gen g(20240611);
    for (int text = 0; text < 10000; ++text) {
        Ref ref;
        TParserList list;
        const int nlines = g.Int(0, 25);
        for (int i = 0; i < nlines; ++i) {
            ref.lines.push_back(g.Text(0, 14, kLineChars));
            list.Add(ref.lines.back());
        }
        const int n = nlines;
        for (int q = 0; q < 6; ++q) {
            int b = g.Int(-3, n + 3);
            int l = g.Int(-3, n + 3);
            if (g.Int(0, 3) == 0) l = b + g.Int(0, 5);
            const std::string s = g.Text(1, 4, kMarkerChars);
            const int col = g.Int(0, 8) == 0 ? g.Int(-1, 0) : g.Int(1, 8);
            const std::string ctx = "text " + std::to_string(text) + " window " + std::to_string(b) + ".." +
                                    std::to_string(l) + " string '" + s + "' col " + std::to_string(col);

            {
                const std::string whole = g.Int(0, 1) ? ref.Get(g.Int(-1, n)) : s;
                ASSERT_EQ(list.FindFromTo(whole, b, l), ref.FindFromTo(whole, b, l, false)) << ctx;
                ASSERT_EQ(list.FindFromToUD(whole, b, l), ref.FindFromTo(whole, b, l, true)) << ctx;
                const std::string trimmed = Trim(whole);
                ASSERT_EQ(list.FindCutten(trimmed, b, l), ref.FindCutten(trimmed, b, l, false)) << ctx;
                ASSERT_EQ(list.FindCuttenUD(trimmed, b, l), ref.FindCutten(trimmed, b, l, true)) << ctx;
            }
            ASSERT_EQ(list.FindCopyFromTo(s, col, b, l), ref.FindCopyFromTo(s, col, b, l)) << ctx;
            ASSERT_EQ(list.FindCopyFromToUD(s, col, b, l), ref.FindCopyFromToUD(s, col, b, l)) << ctx;
            ASSERT_EQ(list.FindAnyCaseCopyFromTo(Lower(s), col, b, l), ref.FindAnyCase(Lower(s), col, b, l)) << ctx;
            ASSERT_EQ(list.FindCopyFromToInAnyPosition(s, b, l), ref.FindInAnyPosition(s, b, l)) << ctx;
            ASSERT_EQ(list.FindSubString(s, b, l), ref.FindSubString(s, b, l)) << ctx;
            ASSERT_EQ(list.FindCuttenFirst(s, b, l), ref.FindCuttenFirst(s, b, l)) << ctx;
            ASSERT_EQ(list.FindCutten(s, b, l), ref.FindCutten(s, b, l, false)) << ctx;

            const bool watchcase = g.Int(0, 1) == 1;
            int ln1 = -7, pos1 = -7, ln2 = -7, pos2 = -7;
            ASSERT_EQ(list.FindString(s, ln1, pos1, watchcase, b, l), ref.FindString(s, ln2, pos2, watchcase, b, l)) << ctx;
            ASSERT_EQ(ln1, ln2) << ctx;
            ASSERT_EQ(pos1, pos2) << ctx;

            const char ch = g.Char(kLineChars);
            int cp1 = -7, cp2 = -7;
            ASSERT_EQ(list.FindChar(ch, b, l, cp1), ref.FindChar(ch, b, l, cp2)) << ctx;
            ASSERT_EQ(cp1, cp2) << ctx;
            ASSERT_EQ(list.FindLastChar(ch, b, l), ref.FindLastChar(ch, b, l)) << ctx;
            ASSERT_EQ(list.FindCharAbsense(ch, col, b, l), ref.FindCharAbsense(ch, col, b, l)) << ctx;
            ASSERT_EQ(list.FindCharAbsenseInAnyPosition(ch, b, l), ref.FindCharAbsenseInAnyPosition(ch, b, l)) << ctx;
            ASSERT_EQ(list.FindFreeString(b, l), ref.FindFreeString(b, l)) << ctx;
            ASSERT_EQ(list.FindFreeStringUD(b, l), ref.FindFreeStringUD(b, l)) << ctx;

            // Several markers, sometimes one marker at several columns.
            const int npairs = g.Int(1, 5);
            std::vector<std::string> ss;
            std::vector<int> cols;
            for (int i = 0; i < npairs; ++i) {
                if (i > 0 && g.Int(0, 3) == 0) {
                    ss.push_back(ss.back());
                } else {
                    ss.push_back(g.Text(1, 4, kMarkerChars));
                }
                cols.push_back(g.Int(1, 6));
            }
            const int strcount = g.Int(0, npairs);
            int f1 = -7, f2 = -7;
            ASSERT_EQ(list.FindCopiesFromTo(ss, cols, strcount, b, l, f1), ref.FindCopies(ss, cols, strcount, b, l, f2, false)) << ctx;
            ASSERT_EQ(f1, f2) << ctx;
            ASSERT_EQ(list.FindCopiesFromToUD(ss, cols, strcount, b, l, f1), ref.FindCopies(ss, cols, strcount, b, l, f2, true)) << ctx;
            ASSERT_EQ(f1, f2) << ctx;

            std::vector<std::string> cut;
            for (int i = 0; i < npairs; ++i) cut.push_back(g.Int(0, 2) == 0 ? Trim(ref.Get(g.Int(0, n))) : Trim(ss[static_cast<std::size_t>(i)]));
            ASSERT_EQ(list.FindCuttenStrings(cut, strcount, b, l, f1), ref.FindCuttenStrings(cut, strcount, b, l, f2)) << ctx;
            ASSERT_EQ(f1, f2) << ctx;

            f1 = f2 = -7;
            ASSERT_EQ(Values(list.FindSameCopiesFromTo(ss, cols, strcount, b, l, f1)), ref.FindSame(ss, cols, strcount, b, l, f2)) << ctx;
            ASSERT_EQ(f1, f2) << ctx;
            TIntArray nums;
            std::vector<int> refnums;
            ASSERT_EQ(Values(list.FindAllCopiesFromTo(ss, cols, strcount, b, l, nums)), ref.FindAll(ss, cols, strcount, b, l, refnums)) << ctx;
            ASSERT_EQ(Values(nums), refnums) << ctx;
            ASSERT_EQ(Values(list.FindAllCopiesFromTo(s, col, b, l)), ref.FindAll({s}, {col}, 1, b, l, refnums)) << ctx;
        }
    }
}

}  // namespace
}  // namespace qm
