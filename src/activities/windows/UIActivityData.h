#pragma once

#include "ui/UIData.h"

/// The tab that the activity window opens on.
class REFLECTED UIActivityData final : public UIData {
public:
    UIActivityData() = default;
    explicit UIActivityData(int32_t pageId) : PageId(pageId) {}

    /// -1 when made without a page.
    int32_t PageId = -1;
};
