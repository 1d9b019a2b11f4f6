#pragma once

#include "base/Dictionary.h"
#include "core/managers/ManagerBasic.h"

/// The timing of one action of one model. Frames are logic ticks, and percentages are of the action's length.
struct REFLECTED NpcCtrlData final : Object {
    int32_t totalFrame = 0;
    int32_t framePercentHit = 0;
    int32_t framePercentIdle = 0;   // from here a new command may follow
    int32_t framePercentBreak = 0;  // from here a move may cut it short
    int32_t framePercentShake = 0;
    int32_t nShakeCnt = 0;
    float fShakeRange = 0;
    float fShakeDuration = 0;
    int32_t animEffFrame = 0, animEffId = 0;
    int32_t animSndFrame = 0, animSndId = 0;
};

/// The timing of every action of every model.
class REFLECTED NpcCtrlManager final : public Manager<NpcCtrlManager> {
public:
    void OnLoadConfig(std::string_view configName, ByteView data);
    /// Empty when the table has no such row.
    Ref<NpcCtrlData> GetData(std::string_view resName, std::string_view actionName) const;

private:
    Dictionary<std::string, Dictionary<std::string, Ref<NpcCtrlData>>> mDicNpcCtrlDatas;
};
