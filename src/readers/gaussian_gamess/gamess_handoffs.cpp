// The installed hand-offs and option source of the GAMESS readers.
#include "readers/gaussian_gamess/gamess_handoffs.h"

#include <utility>

namespace qm {

namespace {

// A static inside a function is built on the first call, so it is ready even for code that
// installs its readers during static initialisation.
TGamessHandOffs& HandOffs() {
    static TGamessHandOffs handoffs;
    return handoffs;
}

TGamessBondSettingsSource& BondSource() {
    static TGamessBondSettingsSource source;
    return source;
}

}  // namespace

// The previous set is moved out to the caller, who can restore it by passing it in again.
TGamessHandOffs SetGamessHandOffs(TGamessHandOffs handoffs) { return std::exchange(HandOffs(), std::move(handoffs)); }

const TGamessHandOffs& GamessHandOffs() noexcept { return HandOffs(); }

TGamessBondSettingsSource SetGamessBondSettingsSource(TGamessBondSettingsSource source) {
    return std::exchange(BondSource(), std::move(source));
}

TGamessBondSettings GamessBondSettings() {
    const TGamessBondSettingsSource& source = BondSource();
    return source ? source() : TGamessBondSettings{};
}

}  // namespace qm
