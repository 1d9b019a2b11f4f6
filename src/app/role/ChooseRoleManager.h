#pragma once

#include <array>

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "core/managers/ManagerBasic.h"
#include "net/records/GatewayRecords.h"

class LuaTable;

enum class eChooseState : int32_t { CreateRole, ChooseRole, ChooseFace, Num };

/// A page of the role screen. Any of its hooks may be empty.
struct REFLECTED ChooseState final : Object {
    using OnEnter = Callback<>;
    using OnUpdate = Callback<>;
    using OnLeave = Callback<>;

    explicit ChooseState(eChooseState page, OnEnter enter = {}, OnUpdate update = {}, OnLeave leave = {})
        : state(page), onEnter(std::move(enter)), onUpdate(std::move(update)), onLeave(std::move(leave)) {}

    eChooseState state;
    OnEnter onEnter;
    OnUpdate onUpdate;
    OnLeave onLeave;
};

/// The account's roles and the page of the role screen, whose window is a script. It makes the gateway's requests, and
/// tells `ChooseRoleStage` what to show. A sex is 0 for male or 1 for female, and factions count from 1.
class REFLECTED ChooseRoleManager final : public Manager<ChooseRoleManager> {
public:
    /// Oldest first.
    List<Ref<RoleListItem>> characterList;
    Ref<ChooseState> currentState;
    int32_t curSelCampId = 0;
    int32_t curSelSex = 0;
    int32_t curSelFaction = 0;
    int32_t curSelRoleIndex = 0;
    /// The gateway's advice, for the scripts that create a role.
    Ref<LuaTable> tbCampRecommend;
    Ref<QueueInfo> EnterGameQueueInfo;

    ChooseRoleManager();
    ~ChooseRoleManager() override;

    bool InitMgr() override;
    void Update() override;
    void OnLoginEnd() override { Clear(); }
    /// Takes the gateway's whole record of the role list.
    void ProtoProcess(ByteView packet) override;
    /// Forgets the roles and the pages; the selections stay.
    void Clear();
    /// Whether the list has come, and the stage has loaded what the page needs.
    bool AllActsIsReady() const;

    /// With `trace`, `ReturnLastState` leads back to the page that is left.
    void ChangeState(eChooseState state, bool trace);
    void AddState(const Ref<ChooseState>& state) { mAllStates.TryAdd(state->state, state); }
    /// From the first page, this leaves for the login screen.
    void ReturnLastState();
    void EnterCreateRolePage() { ChangeState(eChooseState::CreateRole, true); }
    void EnterChooseRolePage() { ChangeState(eChooseState::ChooseRole, true); }
    void EnterChooseFacePage() { ChangeState(eChooseState::ChooseFace, true); }

    void ChooseRoleIndex(int32_t index);
    void ChooseCamp(int32_t camp) { curSelCampId = camp; }
    void ChooseSex(int32_t sex);
    void ChooseFaction(int32_t faction, int32_t sex);

    /// Scripts may call these, but a new role always has its faction's look.
    void ChooseClothes(int32_t /*index*/) {}
    void ChooseHair(int32_t /*index*/) {}
    void ChooseMakeUp(int32_t /*part*/, int32_t /*id*/) {}
    void ChooseMakeUp(const List<uint16_t>& /*ids*/) {}
    void ChooseEye(int32_t /*sex*/, int32_t /*id*/) {}
    void ChooseMakeUpColor(int32_t /*part*/, int32_t /*color*/) {}

    void OnCreateRole(const std::optional<std::string>& roleName, int32_t sex, int32_t faction, int32_t campId,
                      int32_t mapId, int32_t byRecommendCamp, const std::string& robotCode);
    void VerifyRoleName(const std::string& RoleName);
    void DeleteRole(const std::string& RoleName);
    void OnEnterGame(int32_t nRoleIndex);
    void ShowEnterGameQueue(const Ref<QueueInfo>& queueInfo);

private:
    Dictionary<eChooseState, Ref<ChooseState>> mAllStates;
    List<eChooseState> mStateTraceBack;
    uint32_t mCurSelWeaponId = 0;
    uint32_t mCurSelClothesId = 0;
    uint32_t mCurSelHairId = 0;
    std::array<uint16_t, kFaceFeatureCount> mCurSelFeatureIds{};
    bool mIsReady = false;
};
