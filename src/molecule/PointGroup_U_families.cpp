// Building point groups from their Schoenflies names: the axial families of order n and
// the cubic and icosahedral groups, each in its standard frame (z the principal axis).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "foundation/qm_exception.h"
#include "foundation/withtextsimple.h"
#include "molecule/PointGroup_U.h"

namespace qm {

namespace {

constexpr double pi = std::numbers::pi;
constexpr TVect zaxis{0.0, 0.0, 1.0};

[[noreturn]] void RaiseIncorrectName() { throw Exception("Incorrect point group name!"); }

TPointOperation Axis(const TVect& v, double angle) { return {potAxis, NormalizedVect(v), angle}; }
TPointOperation SAxis(const TVect& v, double angle) { return {potSAxis, NormalizedVect(v), angle}; }
TPointOperation Plane(const TVect& v) { return {potPlane, NormalizedVect(v), 0.0}; }
TPointOperation Inversion() { return {potInverse, NilVect(), 0.0}; }
// The body diagonal, kept as written (not normalised).
TPointOperation Diagonal3() { return {potAxis, {1.0, 1.0, 1.0}, 2.0 * pi / 3.0}; }

// Every order must be at least 1 and leave the operations within the group's slots.
void CheckOrder(std::int32_t n, std::int64_t mainoperations) {
    if (n < 1 || mainoperations > TPointGroup::MaxMainOperations) RaiseIncorrectName();
}

// The exact threefold rotation about (1, 1, 1) used by t, td and th.
constexpr TRotMatrix CyclicPermutationMatrix() { return {0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0}; }

void AddCubicMainOperations(TPointGroup& group) {
    for (const TVect& v : {TVect{-1, 1, 1}, TVect{1, -1, 1}, TVect{1, 1, -1}, TVect{-1, -1, -1}})
        group.AddMainOperation(SAxis(v, 2.0 * pi / 3.0));
}

void BuildT(TPointGroup& group, std::string_view name) {
    group.AddGenerator(Axis(zaxis, pi));
    group.AddGenerator(Diagonal3());
    if (name == "td") group.AddGenerator(Plane({-1.0, 1.0, 0.0}));
    if (name == "th") group.AddGenerator(Inversion());
    AddCubicMainOperations(group);
    group.RecountMatrixes();
    group.SetGeneratorMatrix(1, CyclicPermutationMatrix());
}

void BuildO(TPointGroup& group) {
    const TPointOperation c4 = Axis(zaxis, pi / 2.0);
    const TPointOperation c3 = Axis({1.0, 1.0, 1.0}, 2.0 * pi / 3.0);
    const TPointOperation c2 = Axis({1.0, 1.0, 0.0}, pi);
    group.AddGenerator(c4);
    group.AddGenerator(c3);
    group.AddGenerator(c2);
    group.AddMainOperation(c4);
    for (const TPointOperation& op : {c3, c2})
        for (int k = 0; k < 4; ++k) group.AddMainOperation({op.FType, RotateVectByz(op.FVect, k * pi / 2.0), op.FAxisAngle});
    group.RecountMatrixes();
}

void BuildOh(TPointGroup& group) {
    const TPointOperation c4 = Axis(zaxis, pi / 2.0);
    const TPointOperation sh = Plane(zaxis);
    const TPointOperation sv = Plane({0.0, 1.0, 0.0});
    const TPointOperation c4x = Axis({1.0, 0.0, 0.0}, pi / 2.0);
    for (const TPointOperation& op : {c4, sh, sv, c4x}) group.AddGenerator(op);
    group.AddMainOperation(c4);
    group.AddMainOperation(sh);
    for (const TVect& v : {TVect{0, 1, 0}, TVect{1, 0, 0}, TVect{0, -1, 0}, TVect{-1, 0, 0}})
        group.AddMainOperation(Plane(v));
    group.AddMainOperation(c4x);
    group.RecountMatrixes();
}

// The icosahedral groups with a fivefold axis along z and a twofold axis in the xz plane.
void BuildI(TPointGroup& group, bool withplanes) {
    constexpr double turn = 2.0 * pi / 5.0;
    const TPointOperation c5 = Axis(zaxis, turn);
    group.AddGenerator(c5);
    group.AddMainOperation(c5);
    if (!withplanes) {
        const TVect a = NormalizedVect({1.807068349, 0.0, 2.923898012});
        const TVect b = NormalizedVect({1.576988786, 1.14574942, 2.551621458});
        group.AddGenerator(Axis(a, pi));
        group.AddGenerator(Axis(b, 2.0 * pi / 3.0));
        for (int k = 0; k < 5; ++k) group.AddMainOperation(Axis(RotateVectByz(a, k * turn), pi));
        for (int k = 0; k < 5; ++k) group.AddMainOperation(Axis(RotateVectByz(b, k * turn), 2.0 * pi / 3.0));
    } else {
        const TVect a = NormalizedVect({1.806968743, 0.0, 2.923736852});
        const TVect normal{0.0, 1.0, 0.0};
        group.AddGenerator(Axis(a, pi));
        group.AddGenerator(Plane(normal));
        for (int k = 0; k < 5; ++k) group.AddMainOperation(Axis(RotateVectByz(a, k * turn), pi));
        for (int k = 0; k < 5; ++k) group.AddMainOperation(Plane(RotateVectByz(normal, k * turn)));
    }
    group.RecountMatrixes();
}

// The decimal order between the first and the last digit of a lower-case name.
std::int32_t NameOrder(std::string_view name) {
    const std::size_t first = name.find_first_of("0123456789");
    const std::size_t last = name.find_last_of("0123456789");
    const std::string_view digits = name.substr(first, last - first + 1);
    std::int32_t n = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) RaiseIncorrectName();
    return n;
}

std::string LowerTrimmed(std::string_view name) {
    std::string s(TrimmedView(name));
    for (char& c : s) c = CharToLower(c);
    return s;
}

bool HasDigit(std::string_view s) { return s.find_first_of("0123456789") != std::string_view::npos; }

}  // namespace

void GeneratePointGroupCn(TPointGroup& group, std::int32_t n) {
    CheckOrder(n, 1);
    group.ClearOperations();
    group.AddGenerator(Axis(zaxis, 2.0 * pi / n));
    group.UpdateMainOperationsFromGenerators();
    group.RecountMatrixes();
}

void GeneratePointGroupCnh(TPointGroup& group, std::int32_t n) {
    CheckOrder(n, 2);
    group.ClearOperations();
    group.AddGenerator(Axis(zaxis, 2.0 * pi / n));
    group.AddGenerator(Plane(zaxis));
    group.UpdateMainOperationsFromGenerators();
    group.RecountMatrixes();
}

void GeneratePointGroupCnv(TPointGroup& group, std::int32_t n) {
    CheckOrder(n, 1 + std::int64_t{n});
    group.ClearOperations();
    const TPointOperation cn = Axis(zaxis, 2.0 * pi / n);
    group.AddGenerator(cn);
    group.AddGenerator(Plane({0.0, 1.0, 0.0}));
    group.AddMainOperation(cn);
    for (std::int32_t k = 0; k < n; ++k) {
        const double a = 2.0 * pi * k / n;
        group.AddMainOperation(Plane({std::sin(a), std::cos(a), 0.0}));
    }
    group.RecountMatrixes();
}

void GeneratePointGroupSn(TPointGroup& group, std::int32_t n) {
    CheckOrder(n, 1);
    group.ClearOperations();
    group.AddGenerator(SAxis(zaxis, 2.0 * pi / n));
    group.UpdateMainOperationsFromGenerators();
    group.RecountMatrixes();
}

void GeneratePointGroupDn(TPointGroup& group, std::int32_t n) {
    CheckOrder(n, 1 + std::int64_t{n});
    group.ClearOperations();
    const TPointOperation cn = Axis(zaxis, 2.0 * pi / n);
    group.AddGenerator(cn);
    group.AddGenerator(Axis({1.0, 0.0, 0.0}, pi));
    group.AddMainOperation(cn);
    for (std::int32_t k = 0; k < n; ++k) {
        const double a = 2.0 * pi * k / n;
        group.AddMainOperation(Axis({std::cos(a), std::sin(a), 0.0}, pi));
    }
    group.RecountMatrixes();
}

void GeneratePointGroupDnh(TPointGroup& group, std::int32_t n) {
    CheckOrder(n, 2 + std::int64_t{n});
    group.ClearOperations();
    const TPointOperation cn = Axis(zaxis, 2.0 * pi / n);
    const TPointOperation sh = Plane(zaxis);
    group.AddGenerator(cn);
    group.AddGenerator(sh);
    group.AddGenerator(Plane({0.0, 1.0, 0.0}));
    group.AddMainOperation(cn);
    group.AddMainOperation(sh);
    for (std::int32_t k = 0; k < n; ++k) {
        const double a = 2.0 * pi * k / n;
        group.AddMainOperation(Plane({std::sin(a), std::cos(a), 0.0}));
    }
    group.RecountMatrixes();
}

void GeneratePointGroupDnd(TPointGroup& group, std::int32_t n) {
    CheckOrder(n, 1 + 2 * std::int64_t{n});
    group.ClearOperations();
    const TPointOperation s2n = SAxis(zaxis, pi / n);
    group.AddGenerator(s2n);
    group.AddGenerator(Axis({1.0, 0.0, 0.0}, pi));
    group.AddMainOperation(s2n);
    for (std::int32_t k = 0; k < 2 * n; ++k) {
        const double a = pi * k / n;
        group.AddMainOperation(Axis({std::cos(a), std::sin(a), 0.0}, pi));
    }
    group.RecountMatrixes();
}

TPointGroup GetPointGroupFromName(std::string_view name) {
    const std::string s = LowerTrimmed(name);
    TPointGroup group;
    if (HasDigit(s)) {
        const std::int32_t n = NameOrder(s);
        const char first = s.front();
        const char last = s.back();
        if (first == 'c') {
            if (last == 'h')
                GeneratePointGroupCnh(group, n);
            else if (last == 'v')
                GeneratePointGroupCnv(group, n);
            else
                GeneratePointGroupCn(group, n);
        } else if (first == 'd') {
            if (last == 'h')
                GeneratePointGroupDnh(group, n);
            else if (last == 'd')
                GeneratePointGroupDnd(group, n);
            else
                GeneratePointGroupDn(group, n);
        } else if (first == 's') {
            GeneratePointGroupSn(group, n);
        } else {
            RaiseIncorrectName();
        }
    } else if (s == "ci") {
        group.AddGenerator(Inversion());
        group.UpdateMainOperationsFromGenerators();
        group.RecountMatrixes();
    } else if (s == "cs") {
        group.AddGenerator(Plane(zaxis));
        group.UpdateMainOperationsFromGenerators();
        group.RecountMatrixes();
    } else if (s == "t" || s == "td" || s == "th") {
        BuildT(group, s);
    } else if (s == "o") {
        BuildO(group);
    } else if (s == "oh") {
        BuildOh(group);
    } else if (s == "i" || s == "ih") {
        BuildI(group, s == "ih");
    } else {
        RaiseIncorrectName();
    }
    group.SetName(std::string(name));
    return group;
}

}  // namespace qm
