// qmprobe contraction L EXP:COEF ...: one contracted shell as the basis readers finish
// it (contraction coefficients normalised, raw-primitive coefficients computed), with
// the self-overlap of the contracted x^l function those coefficients give.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "command.h"
#include "foundation/simplefuncs_text.h"
#include "orbitals/resultdata_basis.h"

namespace qmprobe {
namespace {

std::int32_t ShellType(const std::string& arg) {
    if (arg.size() == 1 && arg[0] >= '0' && arg[0] <= '5') return arg[0] - '0';
    throw Failure("the shell type must be 0..5 (S to H), not \"" + arg + "\"");
}

double Number(const std::string& text, const std::string& arg) {
    double value = 0;
    if (!qm::TryStrToFloat(text, value)) throw Failure("\"" + arg + "\" is not EXP:COEF");
    return value;
}

// Sum over i, j of c_i c_j times the overlap of x^l e^(-a_i r^2) with x^l e^(-a_j r^2).
double SelfOverlap(const qm::TBasisShell& shell) {
    const std::int32_t l = shell.PrimType;
    double res = 0;
    for (const qm::TBasisPrimitive& p : shell.prims)
        for (const qm::TBasisPrimitive& q : shell.prims) {
            const double a = p.exponent + q.exponent;
            res += p.coef * q.coef * qm::factr[static_cast<std::size_t>(l)] / std::pow(2 * a, l) *
                   std::pow(std::numbers::pi / a, 1.5);
        }
    return res;
}

nlohmann::ordered_json Contraction(const Args& args) {
    qm::TBasisData basis;
    qm::TBasisShell& shell = basis.AddFunc(static_cast<std::int32_t>(args.size() - 1));
    shell.PrimType = ShellType(args[0]);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto colon = arg.find(':');
        if (colon == std::string::npos) throw Failure("\"" + arg + "\" is not EXP:COEF");
        shell.prims[i - 1].exponent = Number(arg.substr(0, colon), arg);
        shell.prims[i - 1].origcoef = Number(arg.substr(colon + 1), arg);
        if (shell.prims[i - 1].exponent <= 0) throw Failure("an exponent must be positive: \"" + arg + "\"");
    }
    basis.NormalizeOrigCoefs();
    basis.CalculateCoefs();

    nlohmann::ordered_json j;
    j["l"] = shell.PrimType;
    nlohmann::ordered_json orig = nlohmann::ordered_json::array();
    nlohmann::ordered_json coef = nlohmann::ordered_json::array();
    for (const qm::TBasisPrimitive& p : shell.prims) {
        orig.push_back(p.origcoef);
        coef.push_back(p.coef);
    }
    j["origcoef"] = std::move(orig);
    j["coef"] = std::move(coef);
    j["self_overlap"] = SelfOverlap(shell);
    return j;
}

const Registrar reg("contraction", {"contraction L EXP:COEF ...",
                                    "one shell of type L (0..5) with the printed exponents and contraction "
                                    "coefficients, normalised as the basis readers do: the contraction "
                                    "coefficients, the raw-primitive coefficients and their self-overlap",
                                    [](const Args& args) {
                                        if (args.size() < 2)
                                            throw Failure("contraction takes a shell type and at least one EXP:COEF");
                                        return Contraction(args);
                                    }});

}  // namespace
}  // namespace qmprobe
