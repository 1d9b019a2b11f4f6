/*
 * Keeps the ride an entity shows in step with the ride it is meant to have. The wanted side is
 * mRideMode and mMultiRideData, the shown side mCurRideMode, mCurMultiRideData and the horse
 * number under Shown. RefreshRideState compares the mode and horse it is given with the shown
 * side, takes the old ride down through LeaveRide, and then mounts a horse or takes a seat behind
 * a driver. Driver and passenger are tied both ways: the passenger stores its seat, and the driver
 * lists the passenger's id.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "assets/LoadStates.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "hud/HudEvents.h"
#include "items/tables/ItemSetting.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "net/ProtocolFuns.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

using enum emRIDEMODE;

namespace {

constexpr ePlayerActorEquipPart kHorse = ePlayerActorEquipPart::Horse;
constexpr int32_t kFirstPassengerSeat = 2;
/// A real chain has one link; only entities that name each other make a longer one.
constexpr int32_t kLongestDriverChain = 8;

// A seat names its driver by player id, so that id is first turned into an entity id and then into
// the entity.
Ref<Npc> DriverOf(NPC_MultiRideData seat) {
    return NpcManager::Instance().GetNpc(PlayerManager::Instance().SearchInPlayerID(seat.dwDriverPlayerId));
}

// The wanted seat goes first; the shown seat serves when the wanted one gives no driver, as while
// a passenger is getting off.
Ref<Npc> DriverOf(const Npc& npc) {
    const Ref<Npc> wanted = npc.mRideMode == RM_MULTI_PASSENGER ? DriverOf(npc.mMultiRideData) : nullptr;
    return !wanted && npc.mCurRideMode == RM_MULTI_PASSENGER ? DriverOf(npc.mCurMultiRideData) : wanted;
}

}  // namespace

bool Npc::SetMultiRideData(NPC_MultiRideData data) {
    mMultiRideData = data;
    return true;
}

// Climbs from passenger to driver and gives the wanted horse of the last one reached, so a
// passenger reports its driver's horse and an entity without a driver its own.
int32_t Npc::GetHorseType() const {
    const Npc* rider = this;
    for (int32_t link = 0; link < kLongestDriverChain; ++link) {
        const Ref<Npc> driver = DriverOf(*rider);
        if (!driver) break;
        rider = driver.Get();
    }
    return rider->npcFeature->Wanted(kHorse).nResId;
}

// True when the ride was rebuilt, false when nothing was to be done or the mesh can't take it yet.
// A horse number of 0 or less means no ride, whatever the mode.
bool Npc::RefreshRideState(emRIDEMODE mode, eNpcResPartLayer layer, int32_t horseType) {
    if (horseType <= 0) mode = RM_NULL;
    int32_t& shown = npcFeature->Shown(kHorse).nResId;
    if (layer != eNpcResPartLayer::Layer_Base || (mode == mCurRideMode && shown == horseType)) return false;
    if ((!isProcessAI && doing != NPC_DOING::do_flyanim) || !MainMesh() || !MainMesh()->IsReady()) return false;

    // Stored before the seat is taken. If TakeSeat then finds no driver, the horse already matches
    // but mCurRideMode is still RM_NULL, and that difference makes the next call try again.
    shown = horseType;
    LeaveRide();
    // The stand starts over, on the new skeleton.
    if (doing == NPC_DOING::do_stand) doing = NPC_DOING::do_none;
    SendCommand(NPC_DOING::do_stand);

    if (mode == RM_SINGLE || mode == RM_MULTI_DRIVER)
        MountHorse(mode, horseType);
    else if (mode == RM_MULTI_PASSENGER)
        TakeSeat();
    else
        RideTitleOffst = {};
    return true;
}

void Npc::LeaveRide() {
    if (mCurRideMode == RM_NULL) return;
    if (mCurRideMode == RM_MULTI_PASSENGER) return PassengerGetOff();
    // Those who boarded a lone rider that is about to drive keep their seats.
    if (mCurRideMode == RM_MULTI_DRIVER) {
        // ClearPassenger leaves the driver's list alone; PassengerGetOff would remove entries from
        // the list this loop is walking.
        for (const uint32_t passengerId : mPassengerLst)
            if (const Ref<Npc> passenger = NpcManager::Instance().GetNpc(passengerId)) passenger->ClearPassenger();
        mPassengerLst.Clear();
    }
    PreForceUnRide();
    mCurRideMode = RM_NULL;
}

// The mode is set even when the horse has no row, in which case the skeleton stays as it was and
// the title gets no offset.
void Npc::MountHorse(emRIDEMODE mode, int32_t horseType) {
    const std::string horse = ItemSetting::ResId2Name(horseType, sex, kHorse);
    if (const Ref<AvatarMesh> mount = CreateExtraMesh(kHorse, horse)) mount->SetOverrideAnimatorLayer(factionId - 1);
    const auto row = NpcManager::Instance().npcSetting->GetNpcResTypeInfo(horse);
    RideTitleOffst = row ? row->npcNameOffest : Vector3();
    if (row) SetRidingPose(row->actionName);
    mCurRideMode = mode;
}

/// Does nothing, and so is tried again, until the driver is there and drives.
void Npc::TakeSeat() {
    const Ref<Npc> driver = mMultiRideData.IsSeated() ? DriverOf(mMultiRideData) : nullptr;
    if (!driver || driver->mRideMode != RM_MULTI_DRIVER) return;

    const std::string horse = ItemSetting::ResId2Name(driver->GetHorseType(), sex, kHorse);
    const auto row = NpcManager::Instance().npcSetting->GetNpcResTypeInfo(horse);
    // Seat 2 takes pose 0 and seat 5 pose 3. A seat below 2 wraps to a huge index, fails the size
    // test and keeps the skeleton it has.
    const auto pose = static_cast<size_t>(mMultiRideData.byPos - kFirstPassengerSeat);
    if (row && pose < row->subActionName.size()) SetRidingPose(row->subActionName[pose]);

    mCurRideMode = RM_MULTI_PASSENGER;
    // A copy of the seat really taken, so that getting off still finds this driver after
    // SetMultiRideData has stored another one.
    mCurMultiRideData = mMultiRideData;
    driver->AddPassenger(id);
    actor->SetMountOwner(driver->actor, mMultiRideData.byPos);
    RideTitleOffst = {};
}

void Npc::SetRidingPose(std::string_view actionName) {
    const ActorDesc pose =
        ActorDefine::CreatePlayerActorDesc(sex, factionId, false, false, /*isRide=*/true, actionName);
    MainMesh()->SetSkeleton(pose.skeletonBuddle, pose.skeletonName, eAssetLoadQueue::Normal);
}

// Undoes the looks of a ride and leaves mCurRideMode and the seat to the caller. While
// changeTypeBackup is set, the skeleton isn't put back.
void Npc::PreForceUnRide() {
    actor->ReleaseMesh(Actor::eMeshType::RideMesh);
    if (MainMesh() && !changeTypeBackup)
        MainMesh()->SetSkeleton(actor->desc.skeletonBuddle, actor->desc.skeletonName, eAssetLoadQueue::Normal);
    actor->SetMountOwner(nullptr, 0);
}

void Npc::PassengerGetOff() {
    if (!mCurMultiRideData.IsSeated()) return PreForceUnRide();
    // Looked up first, because ClearPassenger resets the seat that names the driver.
    const Ref<Npc> driver = DriverOf(mCurMultiRideData);
    ClearPassenger();
    if (driver) driver->RemovePassenger(id);
}

void Npc::ClearPassenger() {
    PreForceUnRide();
    mCurRideMode = RM_NULL;
    mCurMultiRideData.ResetAll();
}

bool Npc::AddPassenger(uint32_t npcId) {
    if (mPassengerLst.Contains(npcId)) return false;
    mPassengerLst.Add(npcId);
    return true;
}

// Sends a request and changes no ride state here. Nothing is sent when the entity already rides as
// asked, sits, or has no horse equipped.
void Npc::ClientDoRide(bool isRide) {
    if (!IsMainPlayer() || IsRideHorse() == isRide || (isRide && IsInBiaoCheState()) || doing == NPC_DOING::do_sit)
        return;
    const auto horses = Player::me()->mWardrobe->GetWardrobe(KE_WardrobeType::emWARDROBE_HORSE);
    if (!horses || !horses->mCurEquipItem) return;
    if (!isRide) return ProtocolFuns::ApplyItemRide(RM_NULL);

    // A horse keeps its number of seats in its first colour parameter.
    const int32_t seats = horses->mCurEquipItem->GetColorParam(0);
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_BoxTipsIconSet, StringsMgr::Get("ChuanSongIcon"));
    // 0 or 1 seats ask for a lone ride, 2 or more for one with passengers.
    ProtocolFuns::ApplyItemRide(seats < kFirstPassengerSeat ? RM_SINGLE : RM_MULTI_DRIVER);
}
