#pragma once

#include "ui/UIBase.h"

/// The window in which someone speaks to the player.
class UIDialog final : public UIBase {
public:
    /// While it is shown.
    static inline bool IsDialog = false;
};
