#pragma once

#include "lua/LuaValues.h"

/// What the guide scripts decide: which guide runs, and when it is done.
class INewbieGuideManager final : public LuaInterface {
public:
    int32_t MaxClickCount() const { return Get<int32_t>(__func__); }
    bool CheckGuideContent() const { return Call<bool>(__func__); }
    void FinishGuide() const { Call(__func__); }
    /// Below 1 when no guide runs.
    int32_t GetGuideId() const { return Call<int32_t>(__func__); }
};
