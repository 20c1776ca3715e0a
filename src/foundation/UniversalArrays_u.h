#pragma once
// The general-purpose sequence types of the program, instantiated for its own item
// records, and four small specialisations of them.
//
// Families:
//   TAnyStandardArray<T>    class; count and capacity, grows 4 x capacity + 1000
//   TRiAnyStandardArray<T>  value; count and capacity, standard or caller-given growth
//   TAnySimpleArray<T>      class; storage length equals the count
//   TRiAnySimpleArray<T>    value; storage length equals the count
//   TSimple2dArray<T>       class; rectangular table (column first, then row)
//   TRiAnySimple2dArray<T>  value; rectangular table (column first, then row)
//
// Every family has value semantics: copying an array copies its items (items that are
// object references are copied as references). Newly allocated storage is zero-filled
// (value-initialised). Item access through operator[], Items() and the 2-D Row() does
// no range check; callers keep their indexes inside the counts. Storage beyond the count
// keeps its values when the count is lowered and shows them again when the count is
// raised within the capacity.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/qm_exception.h"

namespace qm {

namespace detail {

// One contiguous block of items whose length is its size. Unlike std::vector it holds
// bool items as real bools (addressable), and it never over-allocates.
template <class T>
class ItemBlock {
public:
    ItemBlock() noexcept = default;
    ItemBlock(const ItemBlock& other) : size_(other.size_) {
        if (size_ > 0) {
            p_ = std::make_unique<T[]>(static_cast<std::size_t>(size_));
            std::copy(other.p_.get(), other.p_.get() + size_, p_.get());
        }
    }
    ItemBlock(ItemBlock&& other) noexcept
        : p_(std::move(other.p_)), size_(std::exchange(other.size_, 0)) {}
    ItemBlock& operator=(const ItemBlock& other) {
        if (this != &other) {
            ItemBlock copy(other);
            swap(copy);
        }
        return *this;
    }
    ItemBlock& operator=(ItemBlock&& other) noexcept {
        if (this != &other) {
            p_ = std::move(other.p_);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~ItemBlock() = default;

    void swap(ItemBlock& other) noexcept {
        std::swap(p_, other.p_);
        std::swap(size_, other.size_);
    }

    // New length n: items kept up to the smaller length, new slots zero.
    void Resize(std::int32_t n) {
        if (n == size_) return;
        if (n <= 0) {
            Release();
            return;
        }
        auto fresh = std::make_unique<T[]>(static_cast<std::size_t>(n));
        const std::int32_t kept = std::min(n, size_);
        std::move(p_.get(), p_.get() + kept, fresh.get());
        p_ = std::move(fresh);
        size_ = n;
    }
    void Release() noexcept {
        p_.reset();
        size_ = 0;
    }

    std::int32_t size() const noexcept { return size_; }
    T* data() noexcept { return p_.get(); }
    const T* data() const noexcept { return p_.get(); }
    T& operator[](std::int32_t i) noexcept { return p_[static_cast<std::size_t>(i)]; }
    const T& operator[](std::int32_t i) const noexcept { return p_[static_cast<std::size_t>(i)]; }

private:
    std::unique_ptr<T[]> p_;
    std::int32_t size_ = 0;
};

template <class T>
struct IsOwningPointer : std::false_type {};
template <class T, class D>
struct IsOwningPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};

// Items that refer to objects: plain pointers and smart pointers.
template <class T>
concept ObjectReference = std::is_pointer_v<T> || IsOwningPointer<T>::value;

[[noreturn]] void ThrowNegativeSize(const char* what, std::int64_t value);
[[noreturn]] void ThrowCapacityOverflow();

inline void CheckSize(const char* what, std::int64_t value) {
    if (value < 0) [[unlikely]]
        ThrowNegativeSize(what, value);
}

// Moves items [from+1, count) one place down, lowest index first. The slot that falls
// out of the count keeps a copy of the former last item (when items can be copied).
template <class T>
void CloseGap(T* items, std::int32_t from, std::int32_t count) {
    for (std::int32_t i = from + 1; i < count; ++i) {
        if constexpr (std::is_copy_assignable_v<T>)
            items[i - 1] = items[i];
        else
            items[i - 1] = std::move(items[i]);
    }
}

// The part shared by TAnyStandardArray and TRiAnyStandardArray.
template <class T>
class StandardArrayCore {
public:
    using value_type = T;

    StandardArrayCore() noexcept = default;
    StandardArrayCore(const StandardArrayCore&) = default;
    StandardArrayCore& operator=(const StandardArrayCore&) = default;
    // A moved-from array is empty.
    StandardArrayCore(StandardArrayCore&& other) noexcept
        : FCount(std::exchange(other.FCount, 0)),
          FCapacity(std::exchange(other.FCapacity, 0)),
          FItems(std::move(other.FItems)) {}
    StandardArrayCore& operator=(StandardArrayCore&& other) noexcept {
        if (this != &other) {
            FCount = std::exchange(other.FCount, 0);
            FCapacity = std::exchange(other.FCapacity, 0);
            FItems = std::move(other.FItems);
        }
        return *this;
    }
    ~StandardArrayCore() = default;

    std::int32_t Count() const noexcept { return FCount; }
    std::int32_t Capacity() const noexcept { return FCapacity; }

    // Nothing when equal; beyond the capacity the capacity becomes exactly newcount.
    // Lowering the count keeps the storage and the values in it.
    void SetCount(std::int32_t newcount) {
        if (newcount == FCount) return;
        CheckSize("NewCount=", newcount);
        if (newcount > FCapacity) SetCapacity(newcount);
        FCount = newcount;
    }
    // Exactly newcapacity slots: items kept up to the smaller size, new slots zero.
    // A capacity below the count lowers the count with it.
    void SetCapacity(std::int32_t newcapacity) {
        CheckSize("NewCapacity=", newcapacity);
        FItems.Resize(newcapacity);
        FCapacity = newcapacity;
        if (FCount > newcapacity) FCount = newcapacity;
    }
    // The comment names the variable for the reader of the calling code.
    void SetCapacity(std::int32_t newcapacity, std::string_view /*comment*/) {
        SetCapacity(newcapacity);
    }

    // Capacity c becomes 4c + 1000.
    void Grow() { SetCapacity(NextCapacity(std::int64_t{4} * FCapacity + 1000)); }
    // Capacity c becomes addcount + multcount x c; a step that would not enlarge the
    // capacity takes the standard step instead.
    void GrowCustom(std::int32_t addcount, std::int32_t multcount) {
        const std::int64_t next = std::int64_t{addcount} + std::int64_t{multcount} * FCapacity;
        if (next <= FCapacity)
            Grow();
        else
            SetCapacity(NextCapacity(next));
    }

    // Appends value. The value is taken before the storage grows, so an item of this
    // same array may be appended.
    void Add(T value) {
        if (FCapacity < EnsureCountCanRise() + 1) GrowUntil(FCount + 1);
        FItems[FCount] = std::move(value);
        ++FCount;
    }
    // Appends a slot without setting it (it may hold an earlier value); the caller fills
    // it in place through the returned reference.
    T& AddElement() {
        if (FCapacity < EnsureCountCanRise() + 1) GrowUntil(FCount + 1);
        return FItems[FCount++];
    }
    void sfAddCustomGrow(T value, std::int32_t addcount, std::int32_t multcount) {
        if (FCapacity < EnsureCountCanRise() + 1) GrowCustomUntil(FCount + 1, addcount, multcount);
        FItems[FCount] = std::move(value);
        ++FCount;
    }
    T& sfAddElementCustomGrow(std::int32_t addcount, std::int32_t multcount) {
        if (FCapacity < EnsureCountCanRise() + 1) GrowCustomUntil(FCount + 1, addcount, multcount);
        return FItems[FCount++];
    }
    // Makes slot index exist (standard growth) and part of the count.
    void CheckElementGrow(std::int32_t index) {
        CheckSize("Index=", index);
        if (index == std::numeric_limits<std::int32_t>::max()) ThrowCapacityOverflow();
        GrowUntil(index + 1);
        if (index >= FCount) SetCount(index + 1);
    }

    // Copies the other's items; afterwards the capacity equals the count.
    void Assign(const StandardArrayCore& other) {
        if (this == &other) {
            SetCapacity(FCount);
            return;
        }
        SetCapacity(other.FCount);
        SetCount(other.FCount);
        std::copy(other.FItems.data(), other.FItems.data() + other.FCount, FItems.data());
    }
    // Copies the other's items; the capacity is not trimmed.
    void Assign_varrec(const StandardArrayCore& other) {
        if (this == &other) return;
        SetCount(other.FCount);
        std::copy(other.FItems.data(), other.FItems.data() + other.FCount, FItems.data());
    }

    T GetItem(std::int32_t index) const { return FItems[index]; }
    void SetItem(std::int32_t index, T value) { FItems[index] = std::move(value); }
    const T& rroItem(std::int32_t index) const noexcept { return FItems[index]; }
    T& rroItem(std::int32_t index) noexcept { return FItems[index]; }

    // Closes the gap (later items one place down), then lowers the count by one. The
    // capacity does not change.
    void DeleteItem(std::int32_t itemnum) {
        CloseGap(FItems.data(), itemnum, FCount);
        SetCount(FCount - 1);
    }
    void Remove(std::int32_t itemnum) {
        CloseGap(FItems.data(), itemnum, FCount);
        --FCount;
    }

    // Count and capacity 0, storage released.
    void Clear() {
        FCount = 0;
        FCapacity = 0;
        FItems.Release();
    }
    void Finalize() { Clear(); }

    // Frees the object each item refers to, in index order, and leaves null references
    // in the items; the count is unchanged (the caller clears or refills the array).
    void FreeAllObjects()
        requires ObjectReference<T>
    {
        for (std::int32_t i = 0; i < FCount; ++i) {
            if constexpr (std::is_pointer_v<T>) {
                delete FItems[i];
                FItems[i] = nullptr;
            } else {
                FItems[i].reset();
            }
        }
    }

    // Unchecked access to the storage.
    T& operator[](std::int32_t index) noexcept { return FItems[index]; }
    const T& operator[](std::int32_t index) const noexcept { return FItems[index]; }
    T* Items() noexcept { return FItems.data(); }
    const T* Items() const noexcept { return FItems.data(); }
    T* begin() noexcept { return FItems.data(); }
    T* end() noexcept { return FItems.data() + FCount; }
    const T* begin() const noexcept { return FItems.data(); }
    const T* end() const noexcept { return FItems.data() + FCount; }

protected:
    static std::int32_t NextCapacity(std::int64_t wanted) {
        constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(std::min(wanted, kMax));
    }
    std::int32_t EnsureCountCanRise() const {
        if (FCount == std::numeric_limits<std::int32_t>::max()) [[unlikely]]
            ThrowCapacityOverflow();
        return FCount;
    }
    void GrowUntil(std::int32_t needed) {
        while (FCapacity < needed) {
            if (FCapacity == std::numeric_limits<std::int32_t>::max()) ThrowCapacityOverflow();
            Grow();
        }
    }
    void GrowCustomUntil(std::int32_t needed, std::int32_t addcount, std::int32_t multcount) {
        while (FCapacity < needed) {
            if (FCapacity == std::numeric_limits<std::int32_t>::max()) ThrowCapacityOverflow();
            GrowCustom(addcount, multcount);
        }
    }

    std::int32_t FCount = 0;
    std::int32_t FCapacity = 0;
    ItemBlock<T> FItems;
};

// The part shared by TAnySimpleArray and TRiAnySimpleArray: the storage length always
// equals the count.
template <class T>
class SimpleArrayCore {
public:
    using value_type = T;

    SimpleArrayCore() noexcept = default;
    SimpleArrayCore(const SimpleArrayCore&) = default;
    SimpleArrayCore& operator=(const SimpleArrayCore&) = default;
    // A moved-from array is empty.
    SimpleArrayCore(SimpleArrayCore&& other) noexcept
        : FCount(std::exchange(other.FCount, 0)), FItems(std::move(other.FItems)) {}
    SimpleArrayCore& operator=(SimpleArrayCore&& other) noexcept {
        if (this != &other) {
            FCount = std::exchange(other.FCount, 0);
            FItems = std::move(other.FItems);
        }
        return *this;
    }
    ~SimpleArrayCore() = default;

    std::int32_t Count() const noexcept { return FCount; }
    // Storage resized to exactly newcount items (kept up to the smaller size, new items
    // zero).
    void SetCount(std::int32_t newcount) {
        CheckSize("NewCount=", newcount);
        FItems.Resize(newcount);
        FCount = newcount;
    }
    T GetItem(std::int32_t index) const { return FItems[index]; }
    void SetItem(std::int32_t index, T value) { FItems[index] = std::move(value); }
    T& Item(std::int32_t index) noexcept { return FItems[index]; }
    const T& Item(std::int32_t index) const noexcept { return FItems[index]; }

    T& operator[](std::int32_t index) noexcept { return FItems[index]; }
    const T& operator[](std::int32_t index) const noexcept { return FItems[index]; }
    T* Items() noexcept { return FItems.data(); }
    const T* Items() const noexcept { return FItems.data(); }
    T* begin() noexcept { return FItems.data(); }
    T* end() noexcept { return FItems.data() + FCount; }
    const T* begin() const noexcept { return FItems.data(); }
    const T* end() const noexcept { return FItems.data() + FCount; }

protected:
    std::int32_t FCount = 0;
    ItemBlock<T> FItems;
};

// The part shared by the two rectangular tables. Row r is one block of FWidth items;
// every operation takes the column first and the row second.
template <class T>
class Simple2dCore {
public:
    using value_type = T;

    Simple2dCore() noexcept = default;
    Simple2dCore(const Simple2dCore&) = default;
    Simple2dCore& operator=(const Simple2dCore&) = default;
    // A moved-from table is empty.
    Simple2dCore(Simple2dCore&& other) noexcept
        : FWidth(std::exchange(other.FWidth, 0)),
          FHeight(std::exchange(other.FHeight, 0)),
          FItems(std::move(other.FItems)) {}
    Simple2dCore& operator=(Simple2dCore&& other) noexcept {
        if (this != &other) {
            FWidth = std::exchange(other.FWidth, 0);
            FHeight = std::exchange(other.FHeight, 0);
            FItems = std::move(other.FItems);
            other.FItems.clear();
        }
        return *this;
    }
    ~Simple2dCore() = default;

    std::int32_t Width() const noexcept { return FWidth; }
    std::int32_t Height() const noexcept { return FHeight; }

    // Discards the content: every item is zero afterwards, also with unchanged sizes.
    void SetCount(std::int32_t newwidth, std::int32_t newheight) {
        CheckSize("NewWidth=", newwidth);
        CheckSize("NewHeight=", newheight);
        FItems.clear();
        FItems.resize(static_cast<std::size_t>(newheight));
        for (auto& row : FItems) row.Resize(newwidth);
        FHeight = newheight;
        FWidth = newwidth;
    }

    T GetItem(std::int32_t col, std::int32_t row) const { return FItems[static_cast<std::size_t>(row)][col]; }
    void SetItem(std::int32_t col, std::int32_t row, T value) {
        FItems[static_cast<std::size_t>(row)][col] = std::move(value);
    }
    T& operator()(std::int32_t col, std::int32_t row) noexcept { return FItems[static_cast<std::size_t>(row)][col]; }
    const T& operator()(std::int32_t col, std::int32_t row) const noexcept {
        return FItems[static_cast<std::size_t>(row)][col];
    }
    // The items of row r, FWidth of them (unchecked).
    T* Row(std::int32_t row) noexcept { return FItems[static_cast<std::size_t>(row)].data(); }
    const T* Row(std::int32_t row) const noexcept { return FItems[static_cast<std::size_t>(row)].data(); }

    // Transposes through a temporary table of the exchanged sizes.
    void ExchangeRowsAndCols() {
        Simple2dCore tmp;
        tmp.SetCount(FHeight, FWidth);
        for (std::int32_t r = 0; r < FHeight; ++r)
            for (std::int32_t c = 0; c < FWidth; ++c) tmp(r, c) = std::move((*this)(c, r));
        *this = std::move(tmp);
    }

    // Width and height 0, every row released.
    void Clear() { SetCount(0, 0); }

protected:
    void CopyItemsFrom(const Simple2dCore& other) {
        for (std::int32_t r = 0; r < FHeight; ++r)
            std::copy(other.Row(r), other.Row(r) + FWidth, Row(r));
    }

    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    std::vector<ItemBlock<T>> FItems;
};

}  // namespace detail

// A heap-object array with count and capacity. Descendants add operations only.
template <class T>
class TAnyStandardArray : public detail::StandardArrayCore<T> {
public:
    TAnyStandardArray() = default;
    TAnyStandardArray(const TAnyStandardArray&) = default;
    TAnyStandardArray(TAnyStandardArray&&) noexcept = default;
    TAnyStandardArray& operator=(const TAnyStandardArray&) = default;
    TAnyStandardArray& operator=(TAnyStandardArray&&) noexcept = default;
    virtual ~TAnyStandardArray() = default;
};

// A value array with count and capacity. A default-constructed value is empty and
// ready for use; Initialize and the InitAnd... forms may be applied as well.
template <class T>
class TRiAnyStandardArray : public detail::StandardArrayCore<T> {
public:
    // Count and capacity 0; the storage is released, so no earlier value comes back.
    void Initialize() { this->Clear(); }
    // newcount zero items with capacity newcount.
    void InitAndSetCount(std::int32_t newcount) {
        Initialize();
        this->SetCount(newcount);
    }
    void InitAndSetCount(std::int32_t newcount, std::string_view /*comment*/) { InitAndSetCount(newcount); }
    // SetCapacity(newcapacity), then count 0.
    void InitAndSetCapacity(std::int32_t newcapacity) {
        this->SetCapacity(newcapacity);
        this->FCount = 0;
    }
    void InitAndSetCapacity(std::int32_t newcapacity, std::string_view /*comment*/) {
        InitAndSetCapacity(newcapacity);
    }
};

// A heap-object array whose storage length equals its count.
template <class T>
class TAnySimpleArray : public detail::SimpleArrayCore<T> {
public:
    TAnySimpleArray() = default;
    TAnySimpleArray(const TAnySimpleArray&) = default;
    TAnySimpleArray(TAnySimpleArray&&) noexcept = default;
    TAnySimpleArray& operator=(const TAnySimpleArray&) = default;
    TAnySimpleArray& operator=(TAnySimpleArray&&) noexcept = default;
    virtual ~TAnySimpleArray() = default;
};

// A value array whose storage length equals its count.
template <class T>
class TRiAnySimpleArray : public detail::SimpleArrayCore<T> {
public:
    void Initialize() { this->SetCount(0); }
    void InitAndSetCount(std::int32_t newcount) { this->SetCount(newcount); }
    void InitAndSetCount(std::int32_t newcount, std::string_view /*comment*/) { this->SetCount(newcount); }
    // An independent copy of the other's items.
    void Assign(const TRiAnySimpleArray& other) {
        if (this == &other) return;
        this->SetCount(other.FCount);
        std::copy(other.FItems.data(), other.FItems.data() + other.FCount, this->FItems.data());
    }
    void Finalize() { this->SetCount(0); }
};

// A value table of FHeight rows of FWidth items.
template <class T>
class TRiAnySimple2dArray : public detail::Simple2dCore<T> {
public:
    void Initialize() { this->SetCount(0, 0); }
    void InitAndSetCount(std::int32_t newwidth, std::int32_t newheight) { this->SetCount(newwidth, newheight); }
    void Finalize() { this->SetCount(0, 0); }
    // Re-dimensions (and so zeroes) to the other's sizes, then copies every item.
    void Assign(const TRiAnySimple2dArray& other) {
        if (this == &other) return;
        this->SetCount(other.FWidth, other.FHeight);
        this->CopyItemsFrom(other);
    }
};

// A heap-object table of FHeight rows of FWidth items.
template <class T>
class TSimple2dArray : public detail::Simple2dCore<T> {
public:
    TSimple2dArray() = default;
    // CreateAndSetCount: a table of the given sizes, all items zero.
    TSimple2dArray(std::int32_t newwidth, std::int32_t newheight) { this->SetCount(newwidth, newheight); }
    TSimple2dArray(const TSimple2dArray&) = default;
    TSimple2dArray(TSimple2dArray&&) noexcept = default;
    TSimple2dArray& operator=(const TSimple2dArray&) = default;
    TSimple2dArray& operator=(TSimple2dArray&&) noexcept = default;
    virtual ~TSimple2dArray() = default;

    // Re-dimensions only when a size differs from the other's, then copies every item.
    void Assign(const TSimple2dArray& other) {
        if (this == &other) return;
        if (this->FWidth != other.FWidth || this->FHeight != other.FHeight)
            this->SetCount(other.FWidth, other.FHeight);
        this->CopyItemsFrom(other);
    }
};

// ---------------------------------------------------------------------------------
// Special arrays.

struct TXYPoint {
    double x = 0.0;
    double y = 0.0;
};

struct TIntWithBool {
    std::int32_t intval = 0;
    bool boolval = false;
};

struct TDoubleWithBool {
    double doubleval = 0.0;
    bool boolval = false;
};

// One named multi-line text. Copies of an element refer to the same line list.
struct TTextsElement {
    std::string Str;
    std::shared_ptr<std::vector<std::string>> Text;

    // Empties the name and lets go of the lines.
    void Clear() {
        Str.clear();
        Text.reset();
    }
};

// A list of (x, y) points: stick spectra (mass and intensity).
class TXYPointsArray : public TAnyStandardArray<TXYPoint> {
public:
    // Ascending x, equal x keeping their order (points whose x is not a number go
    // last); afterwards the capacity equals the count. Nothing with fewer than two.
    void SortByX();
    void MultX(double multcoef);
    void MultY(double multcoef);
    // Keeps, in order, the points whose y is greater than miny (a y that is not a
    // number is removed); afterwards the capacity equals the count.
    void RemovePointsWithSmallY(double miny);
    // The first point whose x equals xval within 1e-10; -1 when there is none.
    std::int32_t FindX(double xval) const;
};

class TIntWithBoolArray : public TAnyStandardArray<TIntWithBool> {
public:
    void AddVal(std::int32_t intval, bool boolval);
    std::int32_t GetTrueValsCount() const;
};

class TDoubleWithBoolArray : public TAnyStandardArray<TDoubleWithBool> {
public:
    void AddVal(double doubleval, bool boolval);
    std::int32_t GetTrueValsCount() const;
};

// A list of named multi-line texts with its own text-file form (the input-file
// templates). For each item: a line with the number N of text lines, a line with the
// name, then the N lines. No header, no end marker.
class TTextsArray : public TAnyStandardArray<TTextsElement> {
public:
    TTextsArray() = default;
    // Copies are deep: the copy has its own line lists.
    TTextsArray(const TTextsArray& other);
    TTextsArray& operator=(const TTextsArray& other);
    TTextsArray(TTextsArray&&) noexcept = default;
    TTextsArray& operator=(TTextsArray&&) noexcept = default;
    ~TTextsArray() override;

    // Appends an item with an empty name and a new empty line list.
    TTextsElement& AddTextElement();
    // Inserts an item with an empty name and a new empty line list at num
    // (0 <= num <= Count()); raises Exception for any other num.
    TTextsElement& InsertTextElement(std::int32_t num);
    // Removes item itemnum; the slot that falls out of the count is emptied so that it
    // never shares a line list with a remaining item.
    void DeleteItem(std::int32_t itemnum);
    // Lets go of every item's lines and name; no items, no storage.
    void Clear();
    // Deep copy of the other's names and lines.
    void Assign(const TTextsArray& other);

    // The text-file form, one entry per line.
    std::vector<std::string> WriteToStrings() const;
    // Writes the text-file form (LF after every line) through a temporary file; raises
    // Exception when the file cannot be written.
    void SaveToFile(const std::filesystem::path& filename) const;
    // Appends the items read from lines; on a malformed text the array is cleared and
    // the result is false.
    bool ReadFromStrings(const std::vector<std::string>& lines);
    // Clear, then the items of the file; false (and no items) when the file is missing,
    // unreadable or malformed.
    bool ReadFromFile(const std::filesystem::path& filename);
};

// Splits a loaded text file into lines: a UTF-8 byte-order mark is dropped, a UTF-16
// one (either byte order) converts the text to UTF-8; CR LF, CR and LF each end a line,
// and a final line break adds no empty line.
std::vector<std::string> SplitTextFileLines(std::string_view bytes);

}  // namespace qm
