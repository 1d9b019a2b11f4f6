#pragma once

#include "base/Delegate.h"
#include "base/List.h"
#include "core/managers/ManagerBasic.h"
#include "tasks/tips/UplevelShowData.h"

class Transform;

/// Gathers what an unlocked system or a new level brings, and shows it all at once in "UISystemOpentips" as soon as
/// the game is calm; it tells that window where on the main screen each announcement's icon flies to.
class REFLECTED OpenSysTipsManager final : public Manager<OpenSysTipsManager> {
public:
    static constexpr std::string_view kTipsWindow = "UISystemOpentips";
    static constexpr int32_t kShowAll = 3;

    /// Where a system's button is; set by the main window while it is open.
    NOT_REFLECTED Delegate<Ref<Transform>(std::string)> NodeFindFunc;

    bool InitMgr() override;
    void UnInitMgr() override;
    void OnLoginEnd() override;
    void OnLogout() override;
    void FixedUpdate() override;

    void RegisterOpenSystemEvent();
    void UnRegisterOpenSystemEvent();
    void OnOpenSystem(int32_t sysId);
    void OnLevelUp(int32_t newLevel);

    /// While announcements wait or are shown.
    bool IsAnimationPlaying() const;
    Ref<Transform> GetCurTarget(const Ref<UplevelShowData>& data) const;
    Ref<Transform> getsubUITrans(const std::string& sysUIName) const;
    Ref<Transform> getsubUITrans(int32_t sysId) const;
    Ref<Transform> getUITrans(const Ref<UplevelShowData>& data) const { return getsubUITrans(data->SysId); }
    Ref<Transform> getgitem(const Ref<UplevelShowData>& data) const;
    Ref<Transform> getskillTrans(const Ref<UplevelShowData>& data) const { return getgitem(data); }

    const List<Ref<UplevelShowData>>& ShowList() const { return mShowList; }

private:
    List<Ref<UplevelShowData>> mShowList;
    bool mIsReady = false;
    bool mIsRegisterOpenSystem = false;
};
