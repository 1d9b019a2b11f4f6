#pragma once

#include <string>

#include "base/List.h"
#include "core/values/CostData.h"

// The records of the couple windows. Their scripts fill and read them; the client makes none itself.

enum class REFLECTED CoupleType : int32_t { emType_Player = 1, emType_RightHand = 2 };
enum class REFLECTED CoupleDivorceType : int32_t { emType_Free = 1, emType_Force = 2 };

/// A proposal: what it costs, and what it brings.
struct REFLECTED CoupleProposeData final : Object {
    int32_t id = 0;
    std::string title;
    CommonMaterialData token;
    List<CommonMaterialData> awardList;
};

struct REFLECTED CoupleFightData final : Object {
    int32_t id = 0;
    std::string tabName;
    std::string name;
    int32_t needLevel = 0;
    int32_t recommendBp = 0;
    int32_t SweepNeedLevel = 0;
};

struct REFLECTED CoupleFightAward final : Object {
    int32_t id = 0;
    List<RewardData> awardList;
};
