// qmprobe harmonics L: the Cartesian and spherical components of a shell of type L
// (2..5) as the program keeps them: labels, monomials, normalisation factors and each
// normalised spherical component over the normalised Cartesian ones.
#include <cstdint>
#include <string>

#include "command.h"
#include "orbitals/QuantMech_u.h"

namespace qmprobe {
namespace {

// Exactly one character is accepted, so "3" gives '3' - '0' = 3, while an empty text, "03" and "6"
// all throw. Harmonics relies on this range: it casts the number straight to TOrbitalTypeNum and
// indexes the coefficient table with it, with no check of its own.
std::int32_t ShellType(const std::string& arg) {
    if (arg.size() == 1 && arg[0] >= '2' && arg[0] <= '5') return arg[0] - '0';
    throw Failure("the shell type must be 2..5 (D to H), not \"" + arg + "\"");
}

nlohmann::ordered_json Harmonics(std::int32_t l) {
    nlohmann::ordered_json j;
    j["l"] = l;
    j["orbital_norm_s1"] = qm::OrbitalNormCoef(0, 1);
    // This count also fixes the length of each spherical row further down. A Cartesian D shell has
    // 6 components and a spherical one 5, which is why the two loops ask for their counts
    // separately.
    const std::int32_t cartcount = qm::ShellComponentsCount(l, false);
    nlohmann::ordered_json cartesian = nlohmann::ordered_json::array();
    for (std::int32_t k = 0; k < cartcount; ++k) {
        const qm::TOrbitalType t{static_cast<qm::TOrbitalTypeNum>(l), k, false};
        std::int32_t a = 0;
        std::int32_t b = 0;
        std::int32_t c = 0;
        qm::GetOrbTypePowers(t, a, b, c);
        // OrbTypeName is the shell letter and the GAMESS label in lower case.
        cartesian.push_back({{"subnum", k},
                             {"label", qm::OrbTypeName(t).substr(1)},
                             {"powers", {a, b, c}},
                             {"addition_norm", qm::AdditionNormCoef(t)}});
    }
    j["cartesian"] = std::move(cartesian);
    // The table is indexed by l itself, not by l - 2. Within it the row is the spherical component
    // and the column the Cartesian one, numbered like "subnum" above, so coefficient k of a row
    // belongs to entry k of "cartesian".
    const auto& table = qm::GaussInternalFuncsCoefs()[static_cast<std::size_t>(l)];
    nlohmann::ordered_json spherical = nlohmann::ordered_json::array();
    for (std::int32_t s = 0; s < qm::ShellComponentsCount(l, true); ++s) {
        const qm::TOrbitalType t{static_cast<qm::TOrbitalTypeNum>(l), s, true};
        nlohmann::ordered_json coefs = nlohmann::ordered_json::array();
        for (std::int32_t k = 0; k < cartcount; ++k)
            coefs.push_back(table[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)]);
        spherical.push_back({{"subnum", s},
                             {"m", t.GetM()},
                             {"name", qm::OrbTypeName(t)},
                             {"addition_norm", qm::AdditionNormCoef(t)},
                             {"coefficients", std::move(coefs)}});
    }
    j["spherical"] = std::move(spherical);
    return j;
}

const Registrar reg("harmonics", {"harmonics L",
                                  "the components of a shell of type L (2..5): Cartesian ones with GAMESS label, "
                                  "powers and normalisation factor; spherical ones with m, name, factor and their "
                                  "coefficients over the normalised Cartesian components",
                                  [](const Args& args) {
                                      // The count is tested first because the next line reads
                                      // args[0].
                                      if (args.size() != 1) throw Failure("harmonics takes one shell type");
                                      return Harmonics(ShellType(args[0]));
                                  }});

}  // namespace
}  // namespace qmprobe
