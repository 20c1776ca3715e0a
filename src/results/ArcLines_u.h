#pragma once
// The archive entry of a Gaussian job, cut into its fragments, each with the place in
// the file where it starts; and the prefixes of the archive's result fragments.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/parserlist_u.h"
#include "results/sourcelines.h"

namespace qm {

// The prefixes of the result fragments of an archive entry, in the order the energy of a
// job tries them (the first seven) and the description lists them (all eight).
inline constexpr std::array<std::string_view, 8> GaussEnChars{"HF",  "MP2",  "MP3",   "MP4",
                                                              "MP5", "CISD", "QCISD", "Dipole="};

// Item n is the text of fragment n; its position record tells the 0-based file line on
// which the fragment starts, the 1-based column of its first character there and
// last = first + length - 1 (beyond the line's end when the fragment runs on into the
// next lines). The list owns the records.
//
// Records follow their fragments through Delete, Insert and Clear of this class. A
// fragment added by the base list's own operations has no record until one is given.
class TArcLines : public TParserList {
public:
    // The longest fragment the list accepts.
    static constexpr std::size_t kMaxFragmentLength = 1000;

    // Appends S with the record (line, pos, pos + length(S) - 1) and returns its index;
    // a text longer than kMaxFragmentLength is refused with -1 and nothing is added.
    std::int32_t AddWithPos(std::string_view S, std::int32_t line, std::int32_t pos);
    // The position record of fragment n; raises qm::Exception when it has none.
    TSourceLineRec GetLine(std::int32_t n) const;
    // The position record of fragment n into `rec`; false (rec unchanged) when it has none.
    bool TryGetLine(std::int32_t n, TSourceLineRec& rec) const noexcept;
    bool HasLine(std::int32_t n) const noexcept;
    // Frees the record of fragment n when it has one; anything else changes nothing.
    void TryDisposeLine(std::int32_t n) noexcept;
    // Frees every record, then empties the list.
    void Clear() noexcept;
    // Removes fragment `index` with its record; an index outside the list does nothing.
    void Delete(std::int32_t index);
    // Inserts a fragment without a record before `index` (clamped to 0..Count()).
    void Insert(std::int32_t index, std::string_view s);
    void Insert(std::int32_t index, const char* s) { Insert(index, std::string_view(s)); }
    void Insert(std::int32_t index, const std::string& s) { Insert(index, std::string_view(s)); }
    void Insert(std::int32_t index, const QString& s);

private:
    // Makes the record table as long as the list (new fragments without a record).
    void SyncPositions();

    std::vector<std::optional<TSourceLineRec>> FPositions;
};

}  // namespace qm
