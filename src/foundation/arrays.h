#pragma once
// Growable typed arrays: integers, Booleans, doubles, vectors and value-pointer pairs.
//
// Every array keeps a count apart from its capacity over one contiguous block that holds
// exactly `Capacity()` elements (no block at capacity 0). Appending grows the block
// geometrically (`Grow`); `SetCount`, `AddArray` and `Insert` grow it to exactly the
// needed count. Element access (`GetItem`, `SetItem`, `operator[]`, `GetVect`, ...)
// does no range check, as these arrays carry every per-atom list of the program;
// `TDoubleArray::SafeGetItem` and `TryGetItem` are the checked reads. Operations that
// move blocks around (`Delete`, `Insert`, `SwapPoints`, ...) reject an index outside
// the array with `qm::Exception` rather than touch memory they do not own.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

#include "foundation/geometry.h"
#include "foundation/simplefuncs.h"

namespace qm {

class TStream;

// The largest element count the arrays are meant for.
inline constexpr std::int32_t maxarraycount = 50000000;

namespace detail {

// The element block shared by the typed arrays: exactly `fcapacity` elements, of which
// the first `fcount` are in use. A copy has the same count and capacity; a moved-from
// array is empty.
template <class T>
class TArrayBlock {
public:
    std::int32_t Count() const noexcept { return fcount; }
    std::int32_t Capacity() const noexcept { return fcapacity; }
    bool IsEmpty() const noexcept { return fcount == 0; }

    T* data() noexcept { return fitems.get(); }
    const T* data() const noexcept { return fitems.get(); }
    T* begin() noexcept { return fitems.get(); }
    T* end() noexcept { return fitems.get() + fcount; }
    const T* begin() const noexcept { return fitems.get(); }
    const T* end() const noexcept { return fitems.get() + fcount; }
    std::span<T> Items() noexcept { return {fitems.get(), static_cast<std::size_t>(fcount)}; }
    std::span<const T> Items() const noexcept {
        return {fitems.get(), static_cast<std::size_t>(fcount)};
    }

protected:
    TArrayBlock() = default;
    TArrayBlock(const TArrayBlock& other) { CopyFrom(other); }
    TArrayBlock(TArrayBlock&& other) noexcept { TakeFrom(other); }
    TArrayBlock& operator=(const TArrayBlock& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    TArrayBlock& operator=(TArrayBlock&& other) noexcept {
        if (this != &other) TakeFrom(other);
        return *this;
    }
    ~TArrayBlock() = default;

    // Reallocates the block to `newcapacity` elements keeping the first
    // min(old, new) of them; the new part is zero-filled. A count above the new
    // capacity is cut to it. Raises "NewCapacity=" for a negative capacity.
    void ReallocBlock(std::int32_t newcapacity);
    // The geometric growth step: `first` when the capacity is below it, else twice.
    void GrowBlock(std::int32_t first);
    // Raises unless 0 <= index < count.
    void CheckIndex(std::int32_t index) const;

    std::unique_ptr<T[]> fitems;
    std::int32_t fcount = 0;
    std::int32_t fcapacity = 0;

private:
    void CopyFrom(const TArrayBlock& other);
    void TakeFrom(TArrayBlock& other) noexcept;
};

// "NewCapacity=" with the number: a capacity below 0 or beyond the 32-bit range.
[[noreturn]] void RaiseNewCapacity(std::int64_t newcapacity);
// "NewCount=" with the number: a count below 0 or beyond the 32-bit range.
[[noreturn]] void RaiseNewCount(std::int64_t newcount);
// An index outside the array.
[[noreturn]] void RaiseBadIndex(std::int64_t index, std::int32_t count);
// The sum of two counts; raises "NewCount=" when it leaves the 32-bit range.
std::int32_t SumOfCounts(std::int64_t a, std::int64_t b);

template <class T>
void TArrayBlock<T>::ReallocBlock(std::int32_t newcapacity) {
    if (newcapacity < 0) RaiseNewCapacity(newcapacity);
    if (newcapacity == fcapacity) return;
    std::unique_ptr<T[]> block;
    if (newcapacity > 0) {
        block = std::make_unique<T[]>(static_cast<std::size_t>(newcapacity));
        const std::int32_t keep = fcapacity < newcapacity ? fcapacity : newcapacity;
        for (std::int32_t i = 0; i < keep; ++i) block[i] = fitems[i];
    }
    fitems = std::move(block);
    fcapacity = newcapacity;
    if (fcount > fcapacity) fcount = fcapacity;
}

template <class T>
void TArrayBlock<T>::GrowBlock(std::int32_t first) {
    constexpr std::int32_t kMax = 0x7FFFFFFF;
    if (fcapacity < first) {
        ReallocBlock(first);
    } else if (fcapacity > kMax / 2) {
        if (fcapacity == kMax) RaiseNewCapacity(std::int64_t{kMax} + 1);
        ReallocBlock(kMax);
    } else {
        ReallocBlock(fcapacity * 2);
    }
}

template <class T>
void TArrayBlock<T>::CheckIndex(std::int32_t index) const {
    if (index < 0 || index >= fcount) RaiseBadIndex(index, fcount);
}

template <class T>
void TArrayBlock<T>::CopyFrom(const TArrayBlock& other) {
    std::unique_ptr<T[]> block;
    if (other.fcapacity > 0) {
        block = std::make_unique<T[]>(static_cast<std::size_t>(other.fcapacity));
        for (std::int32_t i = 0; i < other.fcount; ++i) block[i] = other.fitems[i];
    }
    fitems = std::move(block);
    fcount = other.fcount;
    fcapacity = other.fcapacity;
}

template <class T>
void TArrayBlock<T>::TakeFrom(TArrayBlock& other) noexcept {
    fitems = std::move(other.fitems);
    fcount = other.fcount;
    fcapacity = other.fcapacity;
    other.fcount = 0;
    other.fcapacity = 0;
}

}  // namespace detail

// Element pointers handed out for bulk copies (`FirstPointer`, `data()`).
using PIntArr = std::int32_t*;
using PBoolArr = bool*;
using PDoubleArr = double*;
using PVectsArr = TVect*;

class TDoubleArray;

// 32-bit signed integers: atom numbers, index lists, permutations, histograms.
class TIntArray : public detail::TArrayBlock<std::int32_t> {
public:
    TIntArray() = default;
    TIntArray(std::initializer_list<std::int32_t> values);

    // An empty array with capacity `newcapacity`.
    static TIntArray CreateAndSetCapacity(std::int32_t newcapacity);

    void Clear();
    void SetCapacity(std::int32_t newcapacity);
    // New elements are set to 0; the capacity becomes exactly `newcount` when too small.
    void SetCount(std::int32_t newcount);
    // Capacity 1000 when below 1000, else twice the capacity.
    void Grow();

    std::int32_t GetItem(std::int32_t index) const { return fitems[index]; }
    void SetItem(std::int32_t index, std::int32_t value) { fitems[index] = value; }
    std::int32_t& operator[](std::int32_t index) { return fitems[index]; }
    std::int32_t operator[](std::int32_t index) const { return fitems[index]; }

    void Add(std::int32_t value);
    // Capacity and count := the other's count, then a copy of its elements.
    void Assign(const TIntArray& otherarray);
    // Each value rounded to the nearest integer, halves to even; values beyond the
    // 32-bit range are clamped to it and NaN becomes 0.
    void RoundAssign(const TDoubleArray& othervalarray);
    void AddArray(const TIntArray& otherarray);
    void AddNew(std::int32_t value);
    // Appends the values of the other array that this one does not hold yet, each once.
    void AddNewValuesFromArray(const TIntArray& otherarray);
    // Index of the first element equal to `value`, -1 when none.
    std::int32_t Find(std::int32_t value) const;
    std::int32_t CalculateNumberOfSpecifiedValues(std::int32_t val) const;
    void Delete(std::int32_t index);
    // `ind` = count appends.
    void Insert(std::int32_t ind, std::int32_t value);
    bool TryFindDelete(std::int32_t value);
    // Keeps the first occurrence of each value, in their order.
    void DeleteNonUnique();
    // Deletes every element that the other array contains.
    void ExcludeOtherArray(const TIntArray& otherarray);
    // Deletes every element that the other array does not contain.
    void KeepOtherArray(const TIntArray& otherarray);
    void FillWithValues(std::int32_t val);
    // `valuescount` uniform random integers of valsmin .. valsmax.
    void FillWithRandomValues(std::int32_t valuescount, std::int32_t valsmin, std::int32_t valsmax);
    // `valuescount` distinct integers of valsmin .. valsmax in random order, every
    // subset and order equally likely. Raises when the range holds fewer values.
    void FillWithRandomUniqueValues(std::int32_t valuescount, std::int32_t valsmin,
                                    std::int32_t valsmax);
    // valuesbeg, valuesbeg + 1, ..., valueslast (empty when valueslast < valuesbeg).
    void InitAndFillWithIncrValues(std::int32_t valuesbeg, std::int32_t valueslast);
    void SumWith(std::int32_t add);
    void SwapPoints(std::int32_t pointnum1, std::int32_t pointnum2);
    // Element `itemnum` moves to the front; the elements before it move up by one.
    void MoveItemToTheFirst(std::int32_t itemnum);
    // Histogram counter: appends zeros until index `ind` exists, then increments it.
    void sfAddIncrIndex(std::int32_t ind);
    // The inverse of a numbering: every element := -1, then element [other[i]] := i.
    // The caller sizes this array beforehand; values of the other array that name no
    // element of this one are skipped.
    void SetBackPointers(const TIntArray& otherarray);
    // The distinct values in the order of their first occurrence.
    TIntArray GetUniqueValsArray() const;
    // For each element, the index of its value in `GetUniqueValsArray`.
    TIntArray GetUniqueValsNumbers() const;
    bool ValuesEqual(const TIntArray& otherarray) const;
    void Sort(bool ascending);
    // The same order as `Sort`.
    void QSort(bool ascending);

    // Stream form at the stream position: count (int32), then the elements (int32),
    // little-endian, no header. A failing write raises EWriteError (foundation/MyStreams_u.h).
    void AddToStream(TStream& stream) const;
    void WriteToStream(TStream& stream) const;
    // Reads the stream form. A negative count or one that the bytes left cannot hold
    // raises EReadError ("Stream read error") and leaves the array unchanged.
    void ReadFromStream(TStream& stream);
};

// Booleans, one byte each: per-atom flags.
class TBoolArray : public detail::TArrayBlock<bool> {
public:
    TBoolArray() = default;
    TBoolArray(std::initializer_list<bool> values);

    void Clear();
    void SetCapacity(std::int32_t newcapacity);
    // New elements are set to false.
    void SetCount(std::int32_t newcount);
    void Grow();

    bool GetItem(std::int32_t index) const { return fitems[index]; }
    void SetItem(std::int32_t index, bool value) { fitems[index] = value; }
    bool& operator[](std::int32_t index) { return fitems[index]; }
    bool operator[](std::int32_t index) const { return fitems[index]; }

    void Add(bool value);
    void Assign(const TBoolArray& otherarray);
    std::int32_t GetTruesCount() const;
    std::int32_t GetFalsesCount() const;
};

// Doubles: per-atom values, spectra, energies.
class TDoubleArray : public detail::TArrayBlock<double> {
public:
    TDoubleArray() = default;
    TDoubleArray(std::initializer_list<double> values);

    void Clear();
    // Raises "NewCapacity=" followed by `newcapacity` when it is below the count; the
    // array is then unchanged.
    void SetCapacity(std::int32_t newcapacity);
    // New elements hold what the block holds.
    void SetCount(std::int32_t newcount);
    // Capacity 100 when below 100, else twice the capacity.
    void Grow();

    double GetItem(std::int32_t index) const { return fitems[index]; }
    void SetItem(std::int32_t index, double value) { fitems[index] = value; }
    double& operator[](std::int32_t index) { return fitems[index]; }
    double operator[](std::int32_t index) const { return fitems[index]; }

    void Add(double value);
    void Assign(const TDoubleArray& otherarray);
    void AddArray(const TDoubleArray& otherarray);
    // Adds `newval` and returns true when no value lies within 1e-10 of it.
    bool AddNew(double newval);
    // Index of the first value within 1e-10 of `val`, -1 when none.
    std::int32_t Find(double val) const;
    double SafeGetItem(std::int32_t ind, double errval) const;
    bool TryGetItem(std::int32_t ind, double& res) const;
    // SetCapacity(newcount), then `newcount` zeros appended.
    void SetZeroValues(std::int32_t newcount);
    // SetCapacity(newcount), then `newcount` copies of `newval` appended.
    void SetBlankValues(std::int32_t newcount, double newval);
    void AddValues(double val);
    void MultValues(double val);
    double SumValues() const;
    // The largest value, 0 for an empty array.
    double MaxValue() const;
    bool HasNonZeroValues() const;
    void SwapPoints(std::int32_t pointnum1, std::int32_t pointnum2);
    // Copies the values into `arr`; raises when it is shorter than the count.
    void CopyToSimpleArray(std::span<double> arr) const;
    PDoubleArr FirstPointer() { return fitems.get(); }
    const double* FirstPointer() const { return fitems.get(); }
    // True when the counts agree and every value equals the integer at its index exactly.
    bool ValuesEqual(const TIntArray& otherarray) const;
    // Ascending selection sort (the first of equal minima taken).
    void SortByGrowing();
    // The indices that order the values (selection sort of the indices); the values stay.
    TIntArray GetSortedNums(bool ascending) const;

    // Alternative sorts, all in place, giving ascending order unless an `ascending`
    // argument says otherwise. Values that do not compare (NaN) never hang or break a
    // sort; where they end up is not defined.
    void QSort(bool ascending);
    void QSort1Old(bool ascending);
    void QSort2GPT();
    void QSort3My();
    void QSort4MyNoFloatSum();
    void QSort5GPTNoExtraArr();
    void QSort6MyNoFloatSumBest();
    void QSort7FloatGetMem();
    void QSort8StBest();
    void QSort9MyOpt(bool ascending);
    // Sorts large arrays by spreading the values over 100 sections of the value range.
    void QSort10Sections();

    // Linear interpolation at the fractional index `kx`; 0 outside 0 .. count - 1.
    double LinInterValue(double kx) const;
    // Lagrange interpolation at `kx` through up to `polnum` neighbouring points.
    double LagrInterpValue(double kx, std::int32_t polnum) const;
    // Moving average over `numpoints` div 2 values on each side, cut at the ends.
    void SmoothAdjacentAveraging(std::int32_t numpoints);
    // True when the values form an arithmetic progression beg, beg + step, ...
    bool ValuesAreSubsequent(double& beg, double& step) const;
    // True when every value lies on one grid beg + k * step starting at the smallest value.
    bool ValuesAreEquiDistant(double& beg, double& step) const;
    // For an ascending array: minn .. maxn are the indices of the values in
    // (minval, maxval]; minn > maxn means none.
    void GetValuesInterval(double minval, double maxval, std::int32_t& minn,
                           std::int32_t& maxn) const;
};

// Vectors: coordinates, gradients, displacements. Base of the geometry classes.
class TVectsArray : public detail::TArrayBlock<TVect> {
public:
    TVectsArray() = default;
    TVectsArray(std::initializer_list<TVect> values);
    virtual ~TVectsArray() = default;
    TVectsArray(const TVectsArray&) = default;
    TVectsArray(TVectsArray&&) noexcept = default;
    TVectsArray& operator=(const TVectsArray&) = default;
    TVectsArray& operator=(TVectsArray&&) noexcept = default;

    void Clear();
    void SetCapacity(std::int32_t newcapacity);
    // New elements hold what the block holds.
    void SetCount(std::int32_t newcount);
    void Grow();

    const TVect& GetVect(std::int32_t index) const { return fitems[index]; }
    void SetVect(std::int32_t index, const TVect& value) { fitems[index] = value; }
    TVect& operator[](std::int32_t index) { return fitems[index]; }
    const TVect& operator[](std::int32_t index) const { return fitems[index]; }

    void Add(const TVect& value);
    // Count := the other's count and capacity exactly that count, then a copy.
    void Assign(const TVectsArray& otherarray);
    // The mean of the vectors; the zero vector for an empty array.
    TVect CentCoord() const;
    // The largest vector length, 0 for an empty array.
    double MaxRad() const;
    // The largest of 0 and every component (signed) of every vector.
    double MaxAbs() const;
    void MultVects(double coef);
    void RotateVects(const TRotMatrix& rotmat);
    // Drops the last vector; nothing for an empty array.
    void RemoveLast();
    // Copies the vectors into `arr`; raises when it is shorter than the count.
    void CopyToSimpleArray(std::span<TVect> arr) const;

    // Stream form at the stream position: count (int32), then x, y, z of every vector
    // (IEEE doubles, 24 bytes), little-endian. Reading a damaged stream raises EReadError
    // and leaves the array unchanged.
    void AddToStream(TStream& stream) const;
    void ReadFromStream(TStream& stream);

protected:
    // Descendants address the vectors directly.
    TVect* fvects() noexcept { return fitems.get(); }
    const TVect* fvects() const noexcept { return fitems.get(); }
};

// A value with an object of the caller carried along when sorting by the value.
struct TDoubleWithPointer {
    double val = 0.0;
    void* point = nullptr;  // not owned
};

struct TIntWithPointer {
    std::int32_t val = 0;
    void* point = nullptr;  // not owned
};

TDoubleWithPointer GetDoubleWithPointer(double doubl, void* point);

class TDoubleWithPointerArray : public detail::TArrayBlock<TDoubleWithPointer> {
public:
    TDoubleWithPointerArray() = default;

    void Clear();
    void SetCapacity(std::int32_t newcapacity);
    void SetCount(std::int32_t newcount);
    void Grow();

    const TDoubleWithPointer& GetValue(std::int32_t index) const { return fitems[index]; }
    void SetValue(std::int32_t index, const TDoubleWithPointer& value) { fitems[index] = value; }
    TDoubleWithPointer& operator[](std::int32_t index) { return fitems[index]; }
    const TDoubleWithPointer& operator[](std::int32_t index) const { return fitems[index]; }

    void Add(const TDoubleWithPointer& value);
    void Add(double val, void* point);
    // Sorts the pairs by `val` with the mean-split sort; ascending order is stable.
    void QSort(bool Ascending);
};

class TIntWithPointerArray : public detail::TArrayBlock<TIntWithPointer> {
public:
    TIntWithPointerArray() = default;

    void Clear();
    void SetCapacity(std::int32_t newcapacity);
    void SetCount(std::int32_t newcount);
    void Grow();

    const TIntWithPointer& GetValue(std::int32_t index) const { return fitems[index]; }
    void SetValue(std::int32_t index, const TIntWithPointer& value) { fitems[index] = value; }
    TIntWithPointer& operator[](std::int32_t index) { return fitems[index]; }
    const TIntWithPointer& operator[](std::int32_t index) const { return fitems[index]; }

    void Add(const TIntWithPointer& value);
    void Add(std::int32_t val, void* point);
    // Selection sort by `val`, the first of equal extremes taken.
    void Sort(bool Ascending);
    void QSort(bool Ascending);

    // Marks pairs with repeated keys: one flag per pair, true for a pair to drop. Of the
    // pairs sharing a key the one with the smallest criterion survives
    // (`removebiggerkriterias` true; the later pair loses ties) or the one with the
    // largest (false; the earlier pair loses ties). `kriterias` holds one criterion per
    // pair (raises when it holds fewer). After each bucket of keys an assigned
    // `progressshowproccancel` receives begperc + allperc * (fraction done); when it
    // returns true the work stops and no array is returned.
    std::optional<TBoolArray> QQRemoveRepeatingValues(std::int32_t intervalscount,
                                                      const TDoubleArray& kriterias,
                                                      bool removebiggerkriterias,
                                                      const TPercentOutProc& progressshowproccancel,
                                                      double begperc, double allperc) const;
};

}  // namespace qm
