#pragma once
// What the orbital sets of a step ask of, and report to, the job the step belongs to.
// The orbital model sits below the result data, so it reaches the job only through this
// interface, which the result data implements and TOrbitalsMatrixList::SetSourceData
// installs (a list without one, such as a temporary copy, asks nothing and reports
// nothing).
namespace qm {

class TOrbitalsJobLink {
public:
    // The job's reader found occupation data (the names of the MOs then show it).
    virtual bool JobHasOccupiedData() const = 0;
    // Marks the job with a significant read error (its name gets the read-problem mark).
    virtual void MarkJobSignificantReadError() = 0;

protected:
    TOrbitalsJobLink() = default;
    TOrbitalsJobLink(const TOrbitalsJobLink&) = default;
    TOrbitalsJobLink& operator=(const TOrbitalsJobLink&) = default;
    ~TOrbitalsJobLink() = default;
};

}  // namespace qm
