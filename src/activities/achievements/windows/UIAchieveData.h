#pragma once

#include "ui/UIData.h"

/// What the achievement window opens on: a system, and a son type within it.
class REFLECTED UIAchieveData final : public UIData {
public:
    UIAchieveData() = default;
    UIAchieveData(int32_t system, int32_t sonType) : systemId(system), sonTypeId(sonType) {}

    int32_t systemId = 0;
    int32_t sonTypeId = 0;
};
