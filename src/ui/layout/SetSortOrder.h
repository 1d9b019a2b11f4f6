#pragma once

#include "engine/scene/Component.h"

/// Gives every renderer on and beneath its object one sorting order, whenever it is shown.
class SetSortOrder final : public Component {
public:
    int32_t order = 0;
    /// Takes the order of the panel above, plus `offset`.
    bool autoFindPanel = false;
    int32_t offset = 1;

private:
    void OnActivate() override { Apply(); }
    void OnStart() override { Apply(); }
    void Apply();
};

/// Puts the renderers that a template marks with the orders 1, 0 and -1 before, level with and behind their panel.
class SetSortOrderEx final : public Component {
public:
    /// That of the panel, once there is one.
    int32_t order = 0;

private:
    void OnActivate() override;
};
