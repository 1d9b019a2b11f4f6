#pragma once

#include <map>
#include <optional>

#include "base/Math.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/CostData.h"
#include "data/TableHandler.h"

/// Which systems the player has unlocked, and the goals that reward unlocking them. The server keeps both as task
/// values.
class REFLECTED OpenSystemManager final : public Manager<OpenSystemManager> {
public:
    static constexpr int32_t PLAYER_TASK_GROUP_ID = 4402;
    static constexpr int32_t TARGETREWARD_GROUP_ID = 4403;
    /// Broadcast in place of a system's id at the end of a login: any of them may have changed.
    static constexpr int32_t kEverySystem = -1;

    enum class eShowType : int32_t { None, Model, Pic };

    /// A row of "opensystem".
    struct OpenItem {
        int32_t sysId = 0;
        int32_t OpenLevel = 1;
        std::string szUIName;
        std::string szSysName;
        std::string szSysIcon;
        /// Hidden while the client is under store review.
        bool IsAuditForbidden = false;
    };

    /// A row of "targetrewards".
    struct REFLECTED SystemItem final : Object {
        int32_t index = 0;
        int32_t sysId = 0;
        int32_t nOrder = 0;
        bool showInGame = true;
        std::string conditionDesc;
        std::string sysDetailContent;
        std::string sysBgTexutre;
        std::string ShowName;
        /// By award group.
        Dictionary<int32_t, List<CommonMaterialData>> awards;
        /// An `eShowType`.
        int32_t ShowType = 0;
        bool ShowAwardOutside = false;
        int32_t ContentType = 0;
        int32_t ContentValue = 0;
        std::string ResAbName;
        std::string ResName;
        std::string EffectAbName;
        std::string EffectName;
        std::string EffectBindPoint;
        Vector3 EffectPosOffset;
        /// How far the shown model bobs.
        float ResAnimMoveOffset = 0;
    };

    bool InitMgr() override;
    void UnInitMgr() override;
    void OnLoginEnd() override;
    void OnLogout() override { _mIsReady = false; }

    NOT_REFLECTED void OnLoadConfig(std::string_view configName, ByteView data);
    NOT_REFLECTED void LoadTargetRewardData(std::string_view config, ByteView data);

    bool IsOpened(int32_t nSystemId) const;
    /// A tab without a row of its own follows its window, and a known window without one is open.
    bool IsOpened(const std::string& uiClassName) const;
    bool IsTabOpened(const std::string& tabClassName) const { return IsOpened(tabClassName); }
    int32_t GetOpenLevelById(int32_t id) const;
    std::optional<std::string> GetUIName(int32_t nSysId) const { return TextOf(nSysId, &OpenItem::szUIName); }
    std::optional<std::string> GetSysName(int32_t nSysId) const { return TextOf(nSysId, &OpenItem::szSysName); }
    std::optional<std::string> GetSysIcon(int32_t nSysId) const { return TextOf(nSysId, &OpenItem::szSysIcon); }

    bool IsRewarded(int32_t nID) const;
    /// The next goal to show: the first that is still to be reached, or whose awards are still to be taken.
    Ref<SystemItem> GetCurrentItem() const;
    static eShowType ConvertToEShowType(int32_t typeId) { return static_cast<eShowType>(typeId); }

    void OnTaskValueChange(int32_t groupId, int32_t taskId, int32_t val);

private:
    std::optional<std::string> TextOf(int32_t sysId, std::string OpenItem::*field) const;

    Dictionary<int32_t, Ref<SystemItem>> _mDictItemDatas;
    std::map<int32_t, int32_t> _mDictOrder2Id;
    Dictionary<int32_t, OpenItem> _mDictOpenItemDatas;
    Dictionary<std::string, int32_t> _mDictUIName2Id;
    bool _mIsReady = false;
    Subscriptions mSubscriptions;
};
