#pragma once
// Row tables of the per-pixel buffers (scene bitmap, depth buffer, identity buffer).
//
// A table covers an inclusive window of scene coordinates, y upward. table[y] gives
// the row of scene line y and table[y][x] the element of scene pixel (x, y); both
// indices are scene coordinates, translated to the buffer once per access, so the
// buffers never need out-of-range pointers. The tables are sized from the window
// whenever a buffer is prepared; nothing here allocates per drawing.
//
// No index is checked: callers clip to the window first (Contains tells).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

// One row of a buffer, addressed by scene x.
template <class T>
class TRowRef {
public:
    constexpr TRowRef() = default;
    constexpr TRowRef(T* first, int begx) : first_(first), begx_(begx) {}

    // The element of scene column x.
    constexpr T& operator[](int x) const { return first_[x - begx_]; }
    // Its address, for stepping along the row.
    constexpr T* Ptr(int x) const { return first_ + (x - begx_); }
    // The element of the window's first column.
    constexpr T* First() const { return first_; }
    constexpr explicit operator bool() const { return first_ != nullptr; }

private:
    T* first_ = nullptr;
    int begx_ = 0;
};

// A table's row pointers and origin copied for a tight loop. The table itself is a
// global, which the compiler must read again after every pixel store; a local view
// stays in registers. Valid while the table is not reset.
template <class T>
struct TRowsView {
    T* const* rows = nullptr;
    int begx = 0;
    int begy = 0;

    T* Ptr(int x, int y) const { return rows[y - begy] + (x - begx); }
};

// The rows of one window.
template <class T>
class TRowTable {
public:
    TRowRef<T> operator[](int y) const { return {rows_[static_cast<std::size_t>(y - begy_)], begx_}; }
    // The address of pixel (x, y).
    T* Ptr(int x, int y) const { return rows_[static_cast<std::size_t>(y - begy_)] + (x - begx_); }

    TRowsView<T> View() const { return {rows_.data(), begx_, begy_}; }

    // The covered window.
    int BegX() const { return begx_; }
    int BegY() const { return begy_; }
    int LastX() const { return begx_ + width_ - 1; }
    int LastY() const { return begy_ + static_cast<int>(rows_.size()) - 1; }
    int Width() const { return width_; }
    int Height() const { return static_cast<int>(rows_.size()); }
    bool Contains(int x, int y) const {
        return x >= begx_ && x - begx_ < width_ && y >= begy_ &&
               static_cast<std::size_t>(y - begy_) < rows_.size();
    }
    // How many times the table has been reset, released or had a row set: while it stays
    // the same, so do the window and every row pointer.
    std::uint64_t Changes() const { return changes_; }

    // Covers begx..begx + width - 1 by begy..begy + height - 1; the row pointers are
    // left null until set. Reallocates only when the row count grows.
    void Reset(int begx, int begy, int width, int height) {
        ++changes_;
        begx_ = begx;
        begy_ = begy;
        width_ = width < 0 ? 0 : width;
        rows_.assign(static_cast<std::size_t>(height < 0 ? 0 : height), nullptr);
        even_ = false;
    }
    // Row y starts (at column BegX) at first.
    void SetRow(int y, T* first) {
        ++changes_;
        rows_[static_cast<std::size_t>(y - begy_)] = first;
        even_ = false;
    }
    // Empties the table (no window, no rows).
    void Release() {
        ++changes_;
        rows_.clear();
        rows_.shrink_to_fit();
        begx_ = begy_ = width_ = 0;
        even_ = false;
    }

    // Whether every row starts Stride() elements after the one before (as the rows of one
    // block of memory do; the stride may be negative or 0 for a single row), so that
    // Ptr(x, y) is First() + (y - BegY) x Stride() + (x - BegX). Found by MeasureStride once
    // the rows are set; any change of the rows clears it until it is measured again.
    bool Even() const { return even_; }
    std::ptrdiff_t Stride() const { return stride_; }
    // The first row's first element (null without rows).
    T* First() const { return rows_.empty() ? nullptr : rows_[0]; }
    void MeasureStride() {
        even_ = false;
        stride_ = 0;
        const std::size_t n = rows_.size();
        if (n == 0) return;
        for (T* r : rows_)
            if (r == nullptr) return;
        const auto at = [this](std::size_t i) { return reinterpret_cast<std::uintptr_t>(rows_[i]); };
        const std::uintptr_t bytes = n >= 2 ? at(1) - at(0) : 0;
        for (std::size_t i = 2; i < n; ++i)
            if (at(i) - at(i - 1) != bytes) return;
        const auto signedbytes = static_cast<std::ptrdiff_t>(bytes);
        if (signedbytes % static_cast<std::ptrdiff_t>(sizeof(T)) != 0) return;
        stride_ = signedbytes / static_cast<std::ptrdiff_t>(sizeof(T));
        even_ = true;
    }

private:
    std::vector<T*> rows_;
    int begx_ = 0;
    int begy_ = 0;
    int width_ = 0;
    std::ptrdiff_t stride_ = 0;
    bool even_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace qm
