#pragma once

#include "lua/LuaValues.h"
#include "ui/UIBase.h"

/// The script side of automatic walking.
class IAutoPathManager final : public LuaInterface {
public:
    /// Opens a game function by its id.
    void CBOpenFunc(int32_t nFunId, std::string_view param, const Ref<UIBase>& requestTrackUI) const {
        Call(__func__, nFunId, param, requestTrackUI);
    }
};
