/*
 * Shows one map with its markers, a side list of NPCs or monsters, the owner of its city and the
 * blood of war bosses. `InitWorldMap` rebuilds all of it: fixed markers come from the map's
 * position table into `mClientNpc`, and live ones, keyed by NPC id, go into `mServerNpc` if the
 * player is on that map. Between rebuilds, messages and the officials' stream add and remove live
 * markers, and `OnLateFrame` moves them. Labels, sprites and blood items are reused, so a marker's
 * widgets must be released before the marker is dropped.
 */
#include "map/windows/UIMapWrold.h"

#include "activities/CampManager.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "data/StringsMgr.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "lua/LuaScriptMgr.h"
#include "map/GameUtilsMapPositions.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "net/RemoteProcedureCall.h"
#include "social/SocialEvents.h"
#include "social/team/TeamMgr.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

using Kind = eWorldMapNpcShowType;
using MessengerKeyDefine::FamilyMsg_ShowFamilyBattleCity;
using MessengerKeyDefine::Key_AddNpc;
using MessengerKeyDefine::Key_AutoTweenTips;
using MessengerKeyDefine::Key_NationalWarApplyWarBattleInfo;
using MessengerKeyDefine::Key_OnSceneLoaded;
using MessengerKeyDefine::Key_RemoveNpc;
using MessengerKeyDefine::Key_UpdateTeammateInfo;

/// Picture units between a marker's sprite and its label.
constexpr float kLabelBelow = 30;
constexpr int32_t kSpriteDepth = 6;
constexpr int32_t kLabelDepth = 7;
constexpr Color kCyan{0, 1, 1, 1};
constexpr int32_t kWarState1 = 1;
constexpr int32_t kWarState2 = 2;

bool IsWarMapType(std::string_view type) { return type == "hulaoguan" || type == "city"; }

/// The map's NPC positions, or none.
const Dictionary<int32_t, MapManager::NpcPositions>* NpcPositionsOf(const Ref<MapSettingInfo>& map) {
    // The positions are keyed by the map's file name, not by its id, so maps that name the same
    // file share them. The pointer leads into the manager's own table.
    return map ? MapManager::Instance().dicMapNpcPos.Find(map->infoFileName) : nullptr;
}

}  // namespace

void UIMapWrold::OnCreate() {
    WorldMapPicture::OnCreate();
    // The template itself is the first item of the pool, so `GetBloodInfo` makes a copy only once
    // the template is in use.
    mCacheBloodInfo.Enqueue(mBloodInfoTemp);
    mBloodInfoTemp->Owner()->SetActive(false);
    mNpcTemp->Owner()->SetActive(false);
    UIHelper::AddBtnClickEvent(mNpcTemp->Owner(), this, "OnClickEvent", mNpcTemp->Owner());
    UIHelper::AddBtnClickEvent(mNpcBtn->Owner(), this, "OnClickEvent", mNpcBtn->Owner());
    UIHelper::AddBtnClickEvent(mMonsterBtn->Owner(), this, "OnClickEvent", mMonsterBtn->Owner());
}

void UIMapWrold::OnActivate() {
    mSubscriptions.Add<Ref<Npc>>(Key_RemoveNpc, {this, &UIMapWrold::RemoveNPC});
    mSubscriptions.Add<Ref<Npc>>(Key_AddNpc, {this, &UIMapWrold::NpcCreate});
    mSubscriptions.Add(FamilyMsg_ShowFamilyBattleCity, {this, &UIMapWrold::ShowCityInfo});
    mSubscriptions.Add(Key_UpdateTeammateInfo, {this, &UIMapWrold::UpdateTeammateInfo});
    mSubscriptions.Add(Key_OnSceneLoaded, {this, &UIMapWrold::OnSceneLoaded});
    mSubscriptions.Add<std::string>(Key_AutoTweenTips, {this, &UIMapWrold::AutoPath});
    mSubscriptions.Add(Key_NationalWarApplyWarBattleInfo, {this, &UIMapWrold::RefreshBloodInfo});
}

void UIMapWrold::OnDeactivate() {
    mSubscriptions.RemoveAll();
    // Ends the officials' stream along with the page; nothing is sent if it was not open.
    GetCampPlayerInfo(0);
}

void UIMapWrold::InitWorldMap(int32_t nMapId) {
    // Widgets are taken back before the markers that refer to them are cleared below.
    ResetQueue();
    // A map without a row has nothing to show.
    curMapInfo = MapManager::Instance().GetMapSettingInfo(nMapId);
    mServerNpc.Clear();
    mClientNpc.Clear();
    if (!curMapInfo) return;
    // The officials are those of the current map: another map's page has no use for them.
    if (!IsInCurMap()) GetCampPlayerInfo(0);
    // Has no effect on another map's page, since opening is refused there.
    GetCampPlayerInfo(1);
    InitMapInfo(curMapInfo->miniMapRes);
    mMapName->SetText(curMapInfo->name);
    mDirty = true;

    if (IsInCurMap()) {
        if (TeamMgr::Instance().IsInTheTeam()) {
            for (const uint32_t id : TeammateIds()) AddTeammateMarker(id);
        } else if (const Ref<Npc> me = Player::me()->npc) {
            mServerNpc.Add(me->id, GetTeammateInfo(me));
        }
    }
    // Must come before `Refresh`, which picks the side list's rows from these markers.
    AddClientMarkers();
    Refresh(eWorldMapNpcShowType::npc);
    ShowCityInfo();
    ApplyWarBattleInfo();
}

void UIMapWrold::AddClientMarkers() {
    const auto* positions = NpcPositionsOf(curMapInfo);
    if (!positions) return;
    for (const auto& [tempId, entries] : *positions) {
        // Markers are added in the order of the table's entries, so that an index into this list
        // also finds the entry in the table. `Refresh` and `PlaceSideRow` rely on that.
        List<Ref<WorldMapShowInfo>>& markers = mClientNpc.GetOrAdd(tempId);
        for (const MapNpcPosInfo& entry : entries) {
            const Ref<WorldMapShowInfo> info = New<WorldMapShowInfo>();
            info->type = static_cast<Kind>(entry.showType);
            // A monster gets a label, a boss a sprite and a teleporter both. Any other type, `npc`
            // included, gets neither, but its marker is still added, because the side list is
            // built from the markers.
            if (info->type == Kind::monster) {
                info->label = GetLabel();
                info->label->SetGradient(false);
                // The name is drawn in opaque ink: a code with no alpha would hide it.
                info->label->SetText(Format("[000000]{0}[-]", entry.name));
            } else if (info->type == Kind::boss) {
                info->spr = GetSpr();
            } else if (info->type == Kind::teleporter) {
                info->spr = GetSpr();
                info->label = GetLabel();
                info->transIconName = entry.Icon;
                info->label->SetGradient(false);
                info->label->SetGradientBottom(kCyan);
                info->label->SetText(Format("[783615]{0}[-]", entry.name));
            }
            // Two conversions: from the server's coordinates to the engine's, then to a place on
            // the picture.
            const Vector3 at = GetWorldToUIPos(
                GameUtils::ServerToEnginePosition(curMapInfo->nMapId, ToInt(entry.posX), ToInt(entry.posY)));
            if (info->spr) {
                // The lookup is given the whole marker, so its type and icon name are set before
                // this.
                info->spr->SetSpriteName(GetSpriteName(*info));
                info->spr->GetTransform()->SetLocalPosition(at);
                info->spr->GetTransform()->SetLocalRotation({});
                info->spr->SetDepth(kSpriteDepth);
                info->spr->FitToContent();
            }
            if (info->label) {
                // Beneath a sprite at height 100 the label sits at 70; without a sprite it takes
                // the spot itself.
                info->label->GetTransform()->SetLocalPosition(info->spr ? at - Vector3(0, kLabelBelow, 0) : at);
                info->label->SetDepth(kLabelDepth);
                info->label->FitToContent();
            }
            markers.Add(info);
        }
    }
}

// ---- The side list

void UIMapWrold::SelectBtn(eWorldMapNpcShowType type) {
    mNpcBtn->ExtSpr->Owner()->SetActive(type == Kind::npc);
    mMonsterBtn->ExtSpr->Owner()->SetActive(type == Kind::monster);
}

void UIMapWrold::Refresh(eWorldMapNpcShowType type) {
    SelectBtn(type);
    // Set before the rows are filled, since `PlaceSideRow` chooses its wording by it.
    mCurSelNpcShowType = type;
    struct Row {
        int32_t tempId;
        int32_t index;
    };
    List<Row> rows;
    if (const auto* positions = NpcPositionsOf(curMapInfo)) {
        for (const auto& [tempId, markers] : mClientNpc) {
            const MapManager::NpcPositions* entries = positions->Find(tempId);
            // One index serves both lists, so a template whose markers do not match its entries in
            // number is left out.
            if (!entries || entries->Count() != markers.Count()) continue;
            for (int32_t index = 0; index < markers.Count(); ++index)
                if (markers[index]->type == type) rows.Add({tempId, index});
        }
    }
    UIHelper::InitItem<UIMainGeneralItem>(
        mNpcGrid->GetTransform(), mNpcTemp, rows.Count(),
        [&](const Ref<UIMainGeneralItem>& row, int32_t at) { PlaceSideRow(row, rows[at].tempId, rows[at].index); });
    // Laid out first, so that the scroll view is reset over the new rows.
    mNpcGrid->Arrange();
    mNpcScrollView->ResetPosition();
}

void UIMapWrold::PlaceSideRow(const Ref<UIMainGeneralItem>& row, int32_t tempId, int32_t index) {
    row->Owner()->SetActive(true);
    // The second entry of template 12 is named "npcItem_12_1", from which `OnClickEvent` reads
    // both numbers back.
    row->Owner()->SetName(Format("npcItem_{0}_{1}", tempId, index));
    // Neither lookup is checked here: `Refresh` has just found the entry in this same table. A
    // call from elsewhere would have to make sure of that itself.
    const MapNpcPosInfo& entry = (*NpcPositionsOf(curMapInfo)->Find(tempId))[index];
    if (mCurSelNpcShowType == Kind::monster) {
        row->Description->SetText(Format("{0} ({1}級)", entry.name, entry.Level));
    } else {
        // The description is optional, and an empty one leaves out its brackets too.
        const std::string desc = entry.desc.empty() ? "" : Format("[00ffff]({0})[-]", entry.desc);
        row->Description->SetText(Format("{0}{1}", entry.name, desc));
    }
}

void UIMapWrold::OnClickEvent(const Ref<SceneObject>& obj) {
    const List<std::string> parts = Text::Split(obj->Name(), '_');
    // Only the part before the first underscore is compared, so the names of the buttons and of
    // the picture must have no underscore to be matched here.
    const std::string& first = parts[0];
    if (first == mNpcBtn->Owner()->Name()) {
        if (mCurSelNpcShowType != Kind::npc) Refresh(Kind::npc);
    } else if (first == mMonsterBtn->Owner()->Name()) {
        if (mCurSelNpcShowType != Kind::monster) Refresh(Kind::monster);
    } else if (first == PictureObject()->Name()) {
        TryGoToPos();
    } else if (first == "npcItem") {
        // One highlight serves the whole list. It moves under the clicked row, and its position is
        // cleared because it now counts from that row.
        mNpcSelect->GetTransform()->SetParent(obj->GetTransform());
        mNpcSelect->GetTransform()->SetLocalPosition({});
        mNpcSelect->SetActive(true);
        // "npcItem_12_1" gives three parts, hence template 12 and index 1. A name of another shape
        // still moves the highlight but leads nowhere.
        const std::optional<int32_t> tempId = parts.Count() == 3 ? TryParse<int32_t>(parts[1]) : std::nullopt;
        const std::optional<int32_t> index = parts.Count() == 3 ? TryParse<int32_t>(parts[2]) : std::nullopt;
        if (tempId && index) GotoNpc(*tempId, *index);
    }
}

// ---- Widgets

Ref<UIMainGeneralItem> UIMapWrold::GetBloodInfo() {
    Ref<UIMainGeneralItem> item =
        mCacheBloodInfo.IsEmpty()
            ? UIBase::Instantiate(mBloodInfoTemp->Owner(), mBloodInfoTemp->GetTransform()->Parent(),
                                  mBloodInfoTemp->Owner()->Name())
                  ->GetComponent<UIMainGeneralItem>()
            : mCacheBloodInfo.Dequeue();
    item->Owner()->SetActive(true);
    // An item is either in this list, while shown, or in the pool. `ReleaseBloodItem` moves it
    // back, which keeps one item from being handed out twice.
    listBloodItem.Add(item);
    return item;
}

void UIMapWrold::ReleaseBloodItem() {
    for (const Ref<UIMainGeneralItem>& item : listBloodItem) {
        item->Owner()->SetActive(false);
        mCacheBloodInfo.Enqueue(item);
    }
    listBloodItem.Clear();
}

void UIMapWrold::ResetQueue() {
    ReleaseMarkers();
    ReleaseBloodItem();
}

// ---- Teammates

List<uint32_t> UIMapWrold::TeammateIds() const {
    List<uint32_t> ids;
    for (const Ref<Teammate>& mate : TeamMgr::Instance().Teammates)
        if (const uint32_t id = PlayerManager::Instance().SearchInPlayerID(mate->PlayerId)) ids.Add(id);
    return ids;
}

void UIMapWrold::AddTeammateMarker(uint32_t npcId) {
    const Ref<Npc> npc = NpcManager::Instance().GetNpc(npcId);
    // An NPC that is not found leaves any marker under its id untouched.
    if (!npc) return;
    if (const Ref<WorldMapShowInfo> old = mServerNpc.GetOr(npcId)) ReleaseResource(old);
    mServerNpc.Set(npcId, GetTeammateInfo(npc));
}

void UIMapWrold::NpcCreate(const Ref<Npc>& npc) {
    // A marker that exists already is kept, so the `Add` below meets no duplicate id.
    if (!IsInCurMap() || !TeamMgr::Instance().IsInTheTeam() || mServerNpc.ContainsKey(npc->id)) return;
    if (TeammateIds().Contains(npc->id)) mServerNpc.Add(npc->id, GetTeammateInfo(npc));
}

void UIMapWrold::RemoveNPC(const Ref<Npc>& npc) {
    if (!IsInCurMap()) return;
    if (const Ref<WorldMapShowInfo> info = mServerNpc.GetOr(npc->id)) {
        ReleaseResource(info);
        mServerNpc.Remove(npc->id);
    }
}

void UIMapWrold::UpdateTeammateInfo() {
    if (!IsInCurMap()) return;
    // Stays empty outside a team, so the sweep below then removes every teammate marker.
    List<uint32_t> staying;
    if (TeamMgr::Instance().IsInTheTeam()) {
        staying = TeammateIds();
        for (const uint32_t id : staying) AddTeammateMarker(id);
    }
    for (const uint32_t id : mServerNpc.Keys()) {
        const Ref<WorldMapShowInfo> info = mServerNpc[id];
        // Officials share this dictionary and are left to `OnSyncCampPlayerInfo`, which in turn
        // removes only officials.
        if (info->type != Kind::teammate || staying.Contains(id)) continue;
        ReleaseResource(info);
        mServerNpc.Remove(id);
    }
}

// ---- Camp officials

void UIMapWrold::GetCampPlayerInfo(int32_t nOpen) {
    // The stream that this page started is stopped however the page has changed since.
    if (nOpen == 0 ? !mCampSyncOpen : !IsInCurMap()) return;
    // Remembering the state makes a second stop send nothing, while opening again on the current
    // map sends the request again.
    mCampSyncOpen = nOpen != 0;
    RemoteProcedureCall::CallServerScript("SyncCampPlayerCmd", "c2s_OpenSync", nOpen);
}

// Takes each answer as the complete list: officials that it names are rebuilt, and those that it
// does not name are removed. An absent table therefore clears them all. In an entry, fields 1 and
// 2 are the position, 3 picks the sprite and 4 is the NPC id.
void UIMapWrold::OnSyncCampPlayerInfo(const Ref<LuaTable>& tbData) {
    const Ref<Npc>& me = Player::me()->npc;
    HashSet<uint32_t> updated;
    // Lua lists count from 1, so the length itself is the last index.
    for (int32_t at = 1; tbData && at <= tbData->Length(); ++at) {
        const Ref<LuaTable> entry = tbData->Get<LuaTable>(at);
        const auto id = entry->Get<uint32_t>(4);
        // The player's own entry is passed over, which keeps the player's live marker from being
        // replaced by an official's.
        if (me && id == me->id) continue;
        if (const Ref<WorldMapShowInfo> old = mServerNpc.GetOr(id)) ReleaseResource(old);
        const Ref<WorldMapShowInfo> info = New<WorldMapShowInfo>();
        info->type = Kind::campOfficial;
        // The two fields become x and z, with a height of 0. The place on the picture is worked
        // out from this in each frame.
        info->campPlayerPos =
            Vector3(static_cast<float>(entry->Get<int32_t>(1)), 0, static_cast<float>(entry->Get<int32_t>(2)));
        info->spr = GetSpr();
        info->spr->GetTransform()->SetLocalRotation({});
        info->spr->SetSpriteName(Format("campPlayer_{0}", entry->Get<int32_t>(3)));
        info->spr->FitToContent();
        mServerNpc.Set(id, info);
        updated.Add(id);
    }
    for (const uint32_t id : mServerNpc.Keys()) {
        const Ref<WorldMapShowInfo> info = mServerNpc[id];
        if (info->type != Kind::campOfficial || updated.Contains(id)) continue;
        ReleaseResource(info);
        mServerNpc.Remove(id);
    }
}

// ---- The frame

void UIMapWrold::OnLateFrame() {
    // Follows either Control key, and is read before the check below, so it stays current on the
    // page of another map too.
    isShiftDown = Input::IsKeyHeld(Key::LeftControl) || Input::IsKeyHeld(Key::RightControl);
    if (!IsInCurMap()) return;
    // Comes first, because the labels below take their places from the sprites, and `Recentre`
    // needs the position that it returns.
    const Vector3 selfMarker = PlaceLiveMarkers();
    for (const auto& [id, info] : mServerNpc) {
        if (info->type == Kind::campOfficial && info->spr)
            info->spr->GetTransform()->SetLocalPosition(GetWorldToUIPos(info->campPlayerPos));
        // The marker does not keep its NPC alive. Once the NPC has gone the lock gives null, and
        // the label keeps its last text and place until the marker is removed.
        const Ref<Npc> npc = info->npc.Lock();
        if (info->type != Kind::teammate || !info->label || !npc || !info->spr) continue;
        info->label->GetTransform()->SetLocalPosition(info->spr->GetTransform()->LocalPosition() -
                                                      Vector3(0, kLabelBelow, 0));
        info->label->SetText(Format("[783615]{0}[-]", npc->name));
    }
    Recentre(selfMarker);
    ShowPath();
}

// Rebuilds the page for the map just entered, even if it was showing another one.
void UIMapWrold::OnSceneLoaded() { InitWorldMap(LevelManager::Instance().currentMapId); }

// ---- The city and the war

void UIMapWrold::ShowCityInfo() {
    if (!curMapInfo) return;
    const Ref<LuaTable> city = CampManager::Instance().GetCityDataByMapId(curMapInfo->nMapId);
    const int64_t owner = city ? city->Get<int64_t>("OwnerFamilyId") : 0;
    const std::string ownerName = city ? city->Get<std::string>("OwnerFamilyName") : "";
    // An owner with a name is shown as holding the city, and an owner id of 0 means that it is not
    // seized. The last text covers both a map without city data and an owner whose name is empty.
    if (city && owner != 0 && !ownerName.empty()) {
        mCoordingDes->SetText(StringsMgr::Get("Key_CitySeized", ownerName));
    } else if (city && owner == 0) {
        mCoordingDes->SetText(StringsMgr::Get("Key_CityNotSeized"));
    } else {
        mCoordingDes->SetText(StringsMgr::Get("NoSeziedCity"));
    }
}

bool UIMapWrold::IsAttackCamp(int32_t camp) {
    const Ref<INationalWarMgr> war = INationalWarMgr::Find();
    // Without a war manager a camp is on neither side, so `CanShowBlood` refuses.
    return war && war->IsAttackCamp(camp);
}

bool UIMapWrold::IsDeffendCamp(int32_t camp) {
    const Ref<INationalWarMgr> war = INationalWarMgr::Find();
    return war && war->IsDeffendCamp(camp);
}

bool UIMapWrold::CanShowBlood(const Ref<MapSettingInfo>& mapInfo) {
    if (!mapInfo) return false;
    const Ref<LuaFunction> atWar = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("NationalWarMgr.CheckNationalWarTime");
    if (!atWar || atWar->Call<int32_t>() != 1) return false;
    const int32_t camp = Player::me()->GetCamp();
    // If camp 1 attacks camp 2, players of both see the blood on camp 2's war maps. Players of
    // camp 3 see none, and no one sees any on camp 1's maps.
    return (IsAttackCamp(camp) || IsDeffendCamp(camp)) && IsWarMapType(mapInfo->mapType) &&
           IsDeffendCamp(mapInfo->nCampId);
}

void UIMapWrold::ApplyWarBattleInfo() {
    // Only the request is made here. The items are built in `RefreshBloodInfo`, when the message
    // of the battle information arrives.
    if (!CanShowBlood(curMapInfo)) return;
    if (const Ref<LuaFunction> apply =
            LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("NationalWarMgr.ApplyWarBattleInfo"))
        apply->Call();
}

void UIMapWrold::RefreshBloodInfo() {
    const Ref<INationalWarMgr> war = INationalWarMgr::Find();
    const Ref<LuaTable> warInfo = LuaScriptMgr::GetLuaMemberInPath<LuaTable>("NationalWarMgr.tbWarInfo");
    if (!war || !warInfo || !curMapInfo) return;
    // A second answer replaces the items of the first.
    ReleaseBloodItem();
    const Ref<LuaTable> battle = warInfo->Get<LuaTable>("tbBattleInfo");
    const Ref<LuaTable> bosses = war->GetWarBossBloodPos(curMapInfo->mapType);
    const bool attacking = IsAttackCamp(Player::me()->GetCamp());
    for (int32_t at = 1; bosses && at <= bosses->Length(); ++at) {
        const Ref<LuaTable> boss = bosses->Get<LuaTable>(at);
        const Ref<UIMainGeneralItem> item = GetBloodInfo();
        item->GetTransform()->SetLocalPosition(GetWorldToUIPos(GameUtils::ServerToEnginePosition(
            curMapInfo->nMapId, boss->Get<int32_t>("nPosX"), boss->Get<int32_t>("nPosY"))));
        // The positions come from the war manager and the life from the scripts, joined by the
        // boss id.
        const Ref<LuaTable> state = battle ? battle->Get<LuaTable>(boss->Get<int32_t>("nBossId")) : nullptr;
        if (!state) continue;
        const auto life = state->Get<int64_t>("llCurLife");
        const auto maxLife = state->Get<int64_t>("llMaxLife");
        const auto phase = state->Get<int32_t>("nState");
        // Life is a whole number, so these two conditions are opposites: at 0 the first object
        // shows, and from 1 on the other.
        item->ExtObj->SetActive(life < 1);
        if (!item->mExtendObj.IsEmpty()) item->mExtendObj[0]->SetActive(life > 0);
        if (life <= 0) continue;
        // The two sprites swap their meaning with the player's side: `Icon` stands for state 2 to
        // an attacker and for state 1 to a defender, and `ExtSpr` for the other state.
        const int32_t iconState = attacking ? kWarState2 : kWarState1;
        const int32_t extState = attacking ? kWarState1 : kWarState2;
        item->Icon->Owner()->SetActive(phase == iconState);
        item->ExtSpr->Owner()->SetActive(phase == extState);
        // Life 300 of 1200 gives 0.25; dividing the integers would give 0. The share goes to the
        // sprite that the phase has made visible: in state 1 that is `ExtSpr` for an attacker and
        // `Icon` for a defender.
        const float share = static_cast<float>(life) / static_cast<float>(maxLife);
        (phase == kWarState1 ? (attacking ? item->ExtSpr : item->Icon) : (attacking ? item->Icon : item->ExtSpr))
            ->SetFillAmount(share);
    }
}
