#pragma once

#include "base/List.h"
#include "base/Marks.h"

/// A grid of item ids, of which 0 is an empty cell. Cells outside the size in use read as empty and take nothing.
class REFLECTED ItemRoom final : public Object {
public:
    /// A negative size or count means all that there is.
    void Init(int32_t columns, int32_t rows, int32_t usedColumns, int32_t usedRows, int32_t usableCells);
    void Clear();

    int32_t maxWidth() const { return mMaxWidth; }
    int32_t maxHeight() const { return mMaxHeight; }
    int32_t width() const { return mWidth; }
    int32_t height() const { return mHeight; }
    bool CanResize(int32_t w, int32_t h) const { return w >= 0 && w <= mMaxWidth && h >= 0 && h <= mMaxHeight; }
    bool Resize(int32_t w, int32_t h);

    int32_t canUseNum() const { return mCanUseNum; }
    int32_t GetCanUseNum() const { return mCanUseNum; }
    /// Resizes to the whole rows of `cells`. When they do not fit it gives false, but keeps the count.
    bool SetCanUseNum(int32_t cells);
    /// With the cells that a smaller size has hidden, unlike `CountUsed`.
    int32_t UsedCount() const { return mUsedCount; }
    int32_t CountUsed() const;
    int32_t CountFree() const { return mCanUseNum - CountUsed(); }

    uint32_t GetCell(int32_t x, int32_t y) const { return Contains(x, y) ? items[x * mMaxHeight + y] : 0; }
    bool SetCell(uint32_t n, int32_t x, int32_t y);
    /// Empties the cell if it holds `n`.
    bool PickItem(uint32_t n, int32_t x, int32_t y) { return n != 0 && GetCell(x, y) == n && SetCell(0, x, y); }
    /// Fills the cell if it is empty.
    bool DropItem(uint32_t n, int32_t x, int32_t y) { return n != 0 && GetCell(x, y) == 0 && SetCell(n, x, y); }
    /// Empties whichever cell holds `n`, even a hidden one.
    void Forget(uint32_t n);
    /// Column by column.
    List<uint32_t> Ids() const;

private:
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && x < mWidth && y >= 0 && y < mHeight; }

    int32_t mMaxWidth = 0, mMaxHeight = 0;
    int32_t mWidth = 0, mHeight = 0;
    int32_t mCanUseNum = 0;
    int32_t mUsedCount = 0;
    List<uint32_t> items;  // column by column
};
