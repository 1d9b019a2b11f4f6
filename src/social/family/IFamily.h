#pragma once

#include <string>

#include "lua/LuaValues.h"

/// The script object "Family": the rights of each position, position texts, costs, the probation and the building
/// rules, all of which the family scripts decide.
class IFamily final : public LuaInterface {
public:
    std::string GetFigureDesc(int32_t pos) const { return Call<std::string>(__func__, pos); }
    bool CheckFamilyMemberRight(int32_t pos, int32_t targetRight) const {
        return Call<bool>(__func__, pos, targetRight);
    }
    std::string GetInvalidRightDesc(int32_t p) const { return Call<std::string>(__func__, p); }
    std::string GetSendMailMoneySprite() const { return Call<std::string>(__func__); }
    int32_t GetSendMailCost() const { return Call<int32_t>(__func__); }
    std::string GetBonusDesc() const { return Call<std::string>(__func__); }
    int32_t GetCreateFamilyCostMoneyType() const { return Call<int32_t>(__func__); }
    int32_t GetCreateCost() const { return Call<int32_t>(__func__); }
    int32_t GetSendMailMoneyType() const { return Call<int32_t>(__func__); }
    /// In seconds.
    uint32_t GetPromoteTime() const { return Call<uint32_t>(__func__); }
    bool CheckBuildCanUpgrade(int32_t buildIdx, int32_t level) const { return Call<bool>(__func__, buildIdx, level); }
};
