#include "results/ArcLines_u.h"

#include <algorithm>
#include <string>

#include "foundation/qm_exception.h"

namespace qm {

void TArcLines::SyncPositions() { FPositions.resize(static_cast<std::size_t>(Count())); }

std::int32_t TArcLines::AddWithPos(std::string_view S, std::int32_t line, std::int32_t pos) {
    if (S.size() > kMaxFragmentLength) return -1;
    SyncPositions();
    FPositions.emplace_back();  // a slot first: a failing Add leaves the tables aligned
    std::int32_t index = -1;
    try {
        index = Add(S);
    } catch (...) {
        FPositions.pop_back();
        throw;
    }
    FPositions.back() =
        TSourceLineRec::Make(line, pos, std::int64_t{pos} + static_cast<std::int64_t>(S.size()) - 1);
    return index;
}

bool TArcLines::TryGetLine(std::int32_t n, TSourceLineRec& rec) const noexcept {
    if (!HasLine(n)) return false;
    rec = *FPositions[static_cast<std::size_t>(n)];
    return true;
}

bool TArcLines::HasLine(std::int32_t n) const noexcept {
    return n >= 0 && n < Count() && static_cast<std::size_t>(n) < FPositions.size() &&
           FPositions[static_cast<std::size_t>(n)].has_value();
}

TSourceLineRec TArcLines::GetLine(std::int32_t n) const {
    TSourceLineRec rec;
    if (!TryGetLine(n, rec)) throw Exception("Archive fragment " + std::to_string(n) + " has no position");
    return rec;
}

void TArcLines::TryDisposeLine(std::int32_t n) noexcept {
    if (n >= 0 && static_cast<std::size_t>(n) < FPositions.size()) FPositions[static_cast<std::size_t>(n)].reset();
}

void TArcLines::Clear() noexcept {
    FPositions.clear();
    TParserList::Clear();
}

void TArcLines::Delete(std::int32_t index) {
    if (index < 0 || index >= Count()) return;
    SyncPositions();
    TParserList::Delete(index);
    FPositions.erase(FPositions.begin() + index);
}

void TArcLines::Insert(std::int32_t index, std::string_view s) {
    SyncPositions();
    const std::int32_t at = std::clamp(index, 0, Count());
    TParserList::Insert(at, s);
    FPositions.insert(FPositions.begin() + at, std::nullopt);
}

void TArcLines::Insert(std::int32_t index, const QString& s) {
    SyncPositions();
    const std::int32_t at = std::clamp(index, 0, Count());
    TParserList::Insert(at, s);
    FPositions.insert(FPositions.begin() + at, std::nullopt);
}

}  // namespace qm
