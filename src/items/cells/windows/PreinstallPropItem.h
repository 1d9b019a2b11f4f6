#pragma once

#include "engine/scene/Component.h"

/// Fills the item cell on its object, once, with an item that the template names.
class PreinstallPropItem final : public Component {
public:
    int32_t nGenre = 0;
    int32_t nDetailType = 0;
    int32_t nParticular = 0;
    int32_t nLevel = 0;
    /// `ePropShowItem` flags; by default the name and the count.
    uint32_t itemforshow = 3;
    uint16_t num = 1;

private:
    void OnCreate() override;
};
