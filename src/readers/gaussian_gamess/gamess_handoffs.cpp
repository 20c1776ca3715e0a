// The installed hand-offs and option source of the GAMESS readers.
#include "readers/gaussian_gamess/gamess_handoffs.h"

#include <memory>
#include <utility>

namespace qm {

namespace {

TGamessHandOffs& HandOffs() {
    static TGamessHandOffs handoffs;
    return handoffs;
}

TGamessBondSettingsSource& BondSource() {
    static TGamessBondSettingsSource source;
    return source;
}

}  // namespace

TGamessHandOffs SetGamessHandOffs(TGamessHandOffs handoffs) { return std::exchange(HandOffs(), std::move(handoffs)); }

const TGamessHandOffs& GamessHandOffs() noexcept { return HandOffs(); }

void AddGamessGrid(TJobData& job, const TParserList& list, std::int32_t line, const TIntArray& atoms,
                   const TVectsArray& coords, std::int32_t format) {
    const auto& reader = HandOffs().ReadGrid;
    if (!reader) return;
    auto grid = std::make_unique<TSurfGeometry>(&job);
    reader(*grid, list, line, atoms, coords, format);
    grid->FShowWithoutScanBordersAfterMainGeom = true;
    grid->WatchExisting();
    job.AddGeometry(std::move(grid));
}

TGamessBondSettingsSource SetGamessBondSettingsSource(TGamessBondSettingsSource source) {
    return std::exchange(BondSource(), std::move(source));
}

TGamessBondSettings GamessBondSettings() {
    const TGamessBondSettingsSource& source = BondSource();
    return source ? source() : TGamessBondSettings{};
}

}  // namespace qm
