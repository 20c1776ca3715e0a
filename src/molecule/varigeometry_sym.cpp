// Atom positions made symmetric: inversion pairs, pairs on a line, mirror pairs and
// rotated copies with optional mirror planes.
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/simplefuncs.h"
#include "molecule/varigeometry.h"
#include "molecule/varigeometry_helpers.h"

namespace qm {

namespace {

using detail::AddAgreeing;

// The mean of angles taken one after another: the first as it is, each later one
// brought to within pi of the mean of those before it.
class TCircularMean {
public:
    void Add(double angle) {
        if (count_ > 0) angle = sum_ / count_ + StandardAngleFromMinPiToPi(angle - sum_ / count_);
        sum_ += angle;
        ++count_;
    }
    double Mean() const { return count_ == 0 ? 0.0 : sum_ / count_; }

private:
    double sum_ = 0.0;
    std::int32_t count_ = 0;
};

// One position in the cylindrical coordinates of the symmetry frame.
struct TCylPos {
    double z = 0.0;
    double r = 0.0;
    double phi = 0.0;
};

// The frame with its origin at the centre and z along axis.
TPosition FrameAlong(const TVect& centre, const TVect& axis) { return {centre, UnderMatrixToVect(axis)}; }

}  // namespace

void TVariVectsArray::SetElementsToCi(const TIntArray& elements) {
    for (const std::int32_t i : elements)
        if (!ValidIndex(i)) return;
    const TVect c = ElementsCenter(elements);
    const std::int32_t n = elements.Count();
    for (std::int32_t i = 0; i + 1 < n; i += 2) {
        const TVect o1 = SubstrVects((*this)[elements[i]], c);
        const TVect o2 = SubstrVects((*this)[elements[i + 1]], c);
        const TVect d = MultVect(SubstrVects(o1, o2), 0.5);
        (*this)[elements[i]] = SumVects(c, d);
        (*this)[elements[i + 1]] = SubstrVects(c, d);
    }
    if (n % 2 == 1) (*this)[elements[n - 1]] = c;
}

void TVariVectsArray::SetElementsToC8h(const TIntArray& elements) {
    const std::int32_t n = elements.Count();
    if (n < 3) return;
    for (const std::int32_t i : elements)
        if (!ValidIndex(i)) return;
    const TVect c = ElementsCenter(elements);
    const TVect line = MidLine(elements);
    for (std::int32_t i = 0; i + 1 < n; i += 2) {
        const TVect o1 = SubstrVects((*this)[elements[i]], c);
        const TVect o2 = SubstrVects((*this)[elements[i + 1]], c);
        const TVect d = MultVect(line, ScalMult(SubstrVects(o1, o2), line) * 0.5);
        (*this)[elements[i]] = SumVects(c, d);
        (*this)[elements[i + 1]] = SubstrVects(c, d);
    }
    if (n % 2 == 1) (*this)[elements[n - 1]] = c;
}

void TVariVectsArray::SetElementsToCs(const TIntArray& elements, std::int32_t numoflast) {
    const std::int32_t count = elements.Count();
    if (numoflast < 0 || numoflast > count) return;
    for (const std::int32_t i : elements)
        if (!ValidIndex(i)) return;
    const std::int32_t pairs = (count - numoflast) / 2;
    TIntArray last;
    for (std::int32_t i = count - numoflast; i < count; ++i) last.Add(elements[i]);

    TVect normal{};
    for (std::int32_t p = 0; p < pairs; ++p)
        AddAgreeing(normal, SubstrVects((*this)[elements[2 * p]], (*this)[elements[2 * p + 1]]));
    if (numoflast > 2) AddAgreeing(normal, MultVect(MidNormal(last), numoflast - 2));
    normal = NormalizedVect(normal);

    const TPosition frame = FrameAlong(ElementsCenter(elements), normal);
    MoveRotateElements(elements, frame);
    for (std::int32_t p = 0; p < pairs; ++p) {
        const std::int32_t i1 = elements[2 * p];
        const std::int32_t i2 = elements[2 * p + 1];
        const TVect a = (*this)[i1];
        const TVect b = (*this)[i2];
        const double h = (a.z - b.z) / 2;
        const double x = (a.x + b.x) / 2;
        const double y = (a.y + b.y) / 2;
        ChangeVect(i1, {x, y, h});
        ChangeVect(i2, {x, y, -h});
    }
    for (const std::int32_t i : last) ChangeVect(i, {(*this)[i].x, (*this)[i].y, 0.0});
    UnderMoveRotateElements(elements, frame);
}

void TVariVectsArray::SetElementsToCn(const TIntArray& elements, std::int32_t n, std::int32_t numoflast, bool bh,
                                      bool bv, bool srot, std::int32_t numoflastgroups) {
    const std::int32_t count = elements.Count();
    if (n < 1 || numoflast < 0 || numoflast > count) return;
    const std::int32_t groups = (count - numoflast) / n;
    if (groups < 1) return;
    for (const std::int32_t i : elements)
        if (!ValidIndex(i)) return;
    const std::int32_t axisfirst = count - numoflast;
    auto at = [&](std::int32_t copy, std::int32_t group) { return copy * groups + group; };

    // The axis: the mean normal of the groups' rings, then the line through the group
    // centres and the axis atoms.
    TVect axis{};
    if (n > 2) {
        TVect sum{};
        for (std::int32_t g = 0; g < groups; ++g) {
            TIntArray ring;
            for (std::int32_t k = 0; k < n; ++k) ring.Add(elements[at(k, g)]);
            AddAgreeing(sum, MidNormal(ring));
        }
        axis = NormalizedVect(sum);
    }
    if (groups + numoflast > 1) {
        std::vector<TVect> points;
        for (std::int32_t g = 0; g < groups; ++g) {
            TIntArray ring;
            for (std::int32_t k = 0; k < n; ++k) ring.Add(elements[at(k, g)]);
            points.push_back(ElementsCenter(ring));
        }
        for (std::int32_t i = axisfirst; i < count; ++i) points.push_back((*this)[elements[i]]);
        TVect line{};
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j) AddAgreeing(line, SubstrVects(points[j], points[i]));
        line = NormalizedVect(line);
        if (ScalMult(line, axis) < 0) line = MinVect(line);
        axis = SumVects(axis, line);
    }
    axis = NormalizedVect(axis);

    // Cylindrical coordinates in the frame.
    const TPosition frame = FrameAlong(ElementsCenter(elements), axis);
    std::vector<TCylPos> cyl(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const TVect p = MoveRotateVect((*this)[elements[i]], frame);
        cyl[i].z = p.z;
        RecountToPolar(p.x, p.y, cyl[i].r, cyl[i].phi);
    }
    auto c = [&](std::int32_t copy, std::int32_t group) -> TCylPos& {
        return cyl[static_cast<std::size_t>(at(copy, group))];
    };

    // The step angle between neighbouring copies, with the sense the atoms show.
    double sense = 0.0;
    if (srot) {
        sense = count > 1 ? AngleDiff(cyl[0].phi, cyl[1].phi) : 0.0;
    } else if (n > 1) {
        for (std::int32_t g = 0; g < groups; ++g) sense += AngleDiff(c(0, g).phi, c(1, g).phi);
    }
    const double s = (sense < 0 ? -2.0 : 2.0) * std::numbers::pi / n;
    const std::int32_t planepairs = std::max<std::int32_t>((groups - numoflastgroups) / 2, 0);

    if (bh) {
        if (srot)
            for (std::int32_t q = 0; q < planepairs; ++q)
                for (std::int32_t k = 0; k < n; ++k) c(k, 2 * q + 1).phi -= s / 2;
        for (std::int32_t q = 0; q < planepairs; ++q) {
            for (std::int32_t k = 0; k < n; ++k) {
                TCylPos& a = c(k, 2 * q);
                TCylPos& b = c(k, 2 * q + 1);
                const double r = (a.r + b.r) / 2;
                const double phi = MidAngle(a.phi, b.phi);
                const double h = (a.z - b.z) / 2;
                a = {h, r, phi};
                b = {-h, r, phi};
            }
        }
        for (std::int32_t g = 2 * planepairs; g < groups; ++g)
            for (std::int32_t k = 0; k < n; ++k) c(k, g).z = 0.0;
        if (srot)
            for (std::int32_t q = 0; q < planepairs; ++q)
                for (std::int32_t k = 0; k < n; ++k) c(k, 2 * q + 1).phi += s / 2;
        for (std::int32_t i = axisfirst; i + 1 < count; i += 2) {
            const double h = (cyl[i].z - cyl[i + 1].z) / 2;
            cyl[i].z = h;
            cyl[i + 1].z = -h;
        }
        if (numoflast % 2 == 1) cyl[count - 1].z = 0.0;
    }

    if (bv) {
        TCircularMean mean;
        for (std::int32_t g = 0; g < groups; ++g)
            for (std::int32_t k = 0; k < n; ++k) mean.Add(c(k, g).phi - k * s);
        const double a0 = mean.Mean();
        for (std::int32_t q = 0; q < planepairs; ++q) {
            for (std::int32_t k = 0; k < n; ++k) {
                TCylPos& a = c(k, 2 * q);
                TCylPos& b = c(k, 2 * q + 1);
                const double plane = a0 + k * s;
                const double h =
                    (StandardAngleFromMinPiToPi(a.phi - plane) - StandardAngleFromMinPiToPi(b.phi - plane)) / 2;
                const double z = (a.z + b.z) / 2;
                const double r = (a.r + b.r) / 2;
                a = {z, r, plane + h};
                b = {z, r, plane - h};
            }
        }
        for (std::int32_t g = 2 * planepairs; g < groups; ++g)
            for (std::int32_t k = 0; k < n; ++k) c(k, g).phi = a0 + k * s;
    }

    // Every copy of a group takes the mean height, radius and turned angle.
    for (std::int32_t g = 0; g < groups; ++g) {
        double z = 0.0;
        double r = 0.0;
        TCircularMean mean;
        for (std::int32_t k = 0; k < n; ++k) {
            z += c(k, g).z;
            r += c(k, g).r;
            mean.Add(c(k, g).phi - k * s);
        }
        for (std::int32_t k = 0; k < n; ++k)
            c(k, g) = {z / n, r / n, StandardAngleFromMinPiToPi(mean.Mean() + k * s)};
    }
    for (std::int32_t i = axisfirst; i < count; ++i) cyl[i].r = 0.0;

    for (std::int32_t i = 0; i < count; ++i) {
        const TVect p{cyl[i].r * std::cos(cyl[i].phi), cyl[i].r * std::sin(cyl[i].phi), cyl[i].z};
        ChangeVect(elements[i], UnderMoveRotateVect(p, frame));
    }
}

}  // namespace qm
