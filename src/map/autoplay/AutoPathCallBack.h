#pragma once

#include "base/Delegate.h"
#include "base/Marks.h"
#include "base/Ref.h"

/// What a walk ends in.
class REFLECTED AutoPathCallBack final : public Object {
public:
    enum class eAutoPathTargetType : int32_t { none, pos, npc };
    using Callback_AutoPath = Callback<int32_t>;
    using Callback_AutoPath1 = Callback<int32_t, int32_t>;

    Callback_AutoPath callback;
    Callback_AutoPath1 callback1;
    int32_t objParamCache = 0;
    int32_t objParamCacheTwo = 0;
    /// With `npc`, the first parameter is a template, and the walk ends within talking distance of it.
    eAutoPathTargetType targetType = eAutoPathTargetType::pos;

    AutoPathCallBack(Callback_AutoPath action, int32_t param, eAutoPathTargetType target = eAutoPathTargetType::pos)
        : callback(std::move(action)), objParamCache(param), targetType(target) {}
    AutoPathCallBack(Callback_AutoPath1 action, int32_t param, int32_t paramTwo, eAutoPathTargetType target)
        : callback1(std::move(action)), objParamCache(param), objParamCacheTwo(paramTwo), targetType(target) {}
};
