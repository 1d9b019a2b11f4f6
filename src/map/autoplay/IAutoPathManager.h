#pragma once

#include <optional>
#include <string>

#include "lua/LuaValues.h"
#include "ui/UIBase.h"

/// The script side of automatic walking.
class IAutoPathManager final : public LuaInterface {
public:
    /// Opens a game function by its id; the scripts get nil for a missing parameter, which an empty one is not.
    void CBOpenFunc(int32_t nFunId, const std::optional<std::string>& param, const Ref<UIBase>& requestTrackUI) const {
        if (param)
            Call(__func__, nFunId, *param, requestTrackUI);
        else
            Call(__func__, nFunId, nullptr, requestTrackUI);
    }
};
