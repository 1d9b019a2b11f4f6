/*
 * Translates world events into plates and the kinds of widget that each plate wants. `RegEvent`
 * subscribes static handlers; those for a single entity find its plate through `ItemOf`, apply a
 * display rule and pass the answer to `Want`. `AddNpc` builds the plate with its first kinds, and
 * later events adjust them one by one. Plates are keyed by the instance id of the target's
 * transform, for entities and dropped items alike. An event for an entity without a plate changes
 * nothing.
 */
#include "hud/plates/HeadInfoEventProcess.h"

#include "activities/UIHelperCamps.h"
#include "activities/titles/AbilityTitleMgr.h"
#include "activities/titles/TitleSetting.h"
#include "actors/GameActor.h"
#include "chat/ChatEvents.h"
#include "chat/ChatManager.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/GameEvents.h"
#include "core/settings/PlayerSettings.h"
#include "hud/Hostility.h"
#include "hud/plates/UIHeadInfo.h"
#include "social/SocialEvents.h"
#include "social/SwornFriend.h"
#include "tasks/TaskEvents.h"
#include "ui/UIHelper.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace HeadInfo {
namespace {

using Kind = eHeadInfoType;

// The parts of an ordinary title. `PlayerHudTitleChange` removes them all before it picks the ones
// that the new title needs.
constexpr std::array _hudTypes{Kind::HudTitle, Kind::HudTitleLeftBg, Kind::HudTitleRightBg, Kind::HudTitleImg,
                               Kind::HudTitleBg};
constexpr Vector3 kDropOffset{0, 0.5f, 0};

// Wanting a kind that is there already refreshes its widget, so handlers may repeat an unchanged
// answer. A null item is ignored.
void Want(const Ref<HeadItem>& item, Kind kind, bool isWanted = true) {
    if (!item) return;
    if (isWanted)
        item->AddOrUpdateWidgetInfo(kind);
    else
        item->RemoveWidgetInfo(kind);
}

// Plates of dropped items are passed over, since their target is a transform and no entity.
template <class Visit>
void ForEachEntityItem(const Visit& visit) {
    for (const Ref<HeadItem>& item : UIHeadInfo::Instance()->GetAllHeadItems())
        if (const Ref<Npc> npc = item->TargetNpc()) visit(item, npc);
}

// Whether an entity can have a life bar at all, whatever the settings and hostility say. The main
// player gets none.
bool CanShowBlood(const Npc& npc) {
    using enum NpcKind;
    if (npc.templateData && npc.templateData->bIsHideBlood) return false;
    return npc.kind == FakePetNpc || npc.kind == Normal || npc.kind == Pet || npc.kind == Guard ||
           (npc.kind == Player && !npc.IsMainPlayer());
}

}  // namespace

void HeadInfoEventProcess::RegEvent() {
    using namespace MessengerKeyDefine;
    // A generic lambda, so that one listener serves both overloads of `RemoveHeadItem`.
    const auto remove = [](const auto& owner) { RemoveHeadItem(owner); };
    size_t index = 0;
    // Each call uses up one switch, so the order of the lines below is the meaning of the array. A
    // listener put in between shifts the switches of all that follow, and a nineteenth would make
    // `at` throw unless the array grows too.
    const auto isOn = [&] { return RegisterEventConfig.at(index++) > 0; };
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_AddNpc, &AddNpc);
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_SyncNpc, &AddNpc);
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_RemoveNpc, remove);
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_FamilyTitleChange, &NpcDescriptionChange);
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_SyncPlayer, &OnSyncPlayer);
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_NpcFightModeChange, &OnNpcFightModeChange);
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_UpdateABTitle, &PlayerAbtitleChange);
    if (isOn()) mSubscriptions.Add<Ref<Transform>>(Key_AddDropItemName, &AddDropItem);
    if (isOn()) mSubscriptions.Add<Ref<Transform>>(Key_RemoveDropItemName, remove);
    if (isOn()) mSubscriptions.Add(Key_OnSyncCurPlayer, &OnSetMainPlayer);
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_PlayerHudTitleChange, &PlayerHudTitleChange);
    if (isOn()) mSubscriptions.Add<Ref<Npc>, std::string>(Key_NpcChat, &OnNpcChat);
    if (isOn()) mSubscriptions.Add<int32_t, std::string>(Key_UpdateChatChannel, &OnPlayerChat);
    if (isOn()) mSubscriptions.Add(Key_isShowFriendBloodChanged, &RefreshHeadInfo);
    if (isOn()) GameEvents::AddNpcLifeChangeEvent(&OnNpcLifeChange);
    if (isOn()) GameEvents::AddNpcHeadUIEffectChangeEvent(&NpcHeadUIEffectChange);
    if (isOn()) mSubscriptions.Add<int32_t, int32_t>(Key_TaskStepChange, &OnTaskRefresh);
    if (isOn()) mSubscriptions.Add<Ref<Npc>>(Key_PlayerShowCampChange, &OnPlayerShowCampChange);
}

void HeadInfoEventProcess::UnRegEvent() {
    mSubscriptions.RemoveAll();
    // These two events are kept outside `mSubscriptions` and have to be taken off separately.
    GameEvents::RemoveNpcLifeChangeEvent(&OnNpcLifeChange);
    GameEvents::RemoveNpcHeadUIEffectChangeEvent(&NpcHeadUIEffectChange);
}

// Nobody gets a plate before the main player's entity is known; `OnSetMainPlayer` makes up for
// those refused until then. Of the pets, only the player's own pass.
bool HeadInfoEventProcess::DisplayHeadItem(const Ref<Npc>& npc) {
    return npc && Player::me()->npc && (npc->kind != NpcKind::Pet || npc->IsMePets()) && !npc->IsInBiaoCheState();
}

bool HeadInfoEventProcess::DisplayNameWidget(const Ref<Npc>& npc) {
    if (npc->templateData && npc->templateData->bIsHideName) return false;
    return npc->kind != NpcKind::SilencerNonamePeace && npc->kind != NpcKind::SilencerNoname &&
           !npc->IsInBiaoCheState();
}

bool HeadInfoEventProcess::DisplayBloodWidget(const Ref<Npc>& npc) {
    // Enemies show their bar regardless of the setting, which matters for friends alone.
    return CanShowBlood(*npc) && (PlayerSettings::Instance().isShowFriendBlood || Hostility::IsEnemy(npc));
}

bool HeadInfoEventProcess::DisplayCamp(const Ref<Npc>& npc) {
    return npc->camp >= 1 && Player::me()->IsShowPlayerCamp();
}

bool HeadInfoEventProcess::DisplayDescriptionWidget(const Ref<Npc>& npc) {
    return !(npc->kind == NpcKind::Player ? npc->FamilyTiltle : npc->fakeTitle).empty();
}

bool HeadInfoEventProcess::DisplayCampPosition(const Ref<Npc>& npc) {
    return !UIHelper::GetNpcCampPositionIcon(npc->CampPos).empty();
}

// Checks the window, the entity and its actor, so handlers need only test the result for null.
Ref<HeadItem> HeadInfoEventProcess::ItemOf(const Ref<Npc>& npc) {
    const Ref<UIHeadInfo> window = UIHeadInfo::Instance();
    return window && npc && npc->actor ? window->GetHeadItem(npc->actor->GetTransform()->InstanceId()) : nullptr;
}

void HeadInfoEventProcess::AddNpc(const Ref<Npc>& npc) {
    if (!DisplayHeadItem(npc)) return;
    // Both the add and the sync message lead here, so the same entity can arrive more than once.
    if (ItemOf(npc)) return NpcDescriptionChange(npc);

    const Ref<Transform> node = npc->actor->GetTransform();
    const auto model = NpcManager::Instance().npcSetting->GetNpcResTypeInfo(npc->resName);
    const Ref<HeadItem> item = UIHeadInfo::Instance()->AddHeadItem(node->InstanceId());
    // A model without settings falls back to the default offset. Only `Normal` entities start
    // hidden and appear when their life changes. The plate has to be in the window by now, because
    // the handlers called below look it up again through `ItemOf`.
    item->Init(node->InstanceId(), node, model ? model->npcNameOffest : UIHeadInfo::PlayerTitleDefautOffset,
               /*autoHide=*/npc->kind == NpcKind::Normal, npc);
    Want(item, Kind::Name, DisplayNameWidget(npc));
    Want(item, Kind::Blood, DisplayBloodWidget(npc));
    if (npc->kind == NpcKind::Player) {
        Want(item, Kind::Camp, DisplayCamp(npc));
        OnSyncPlayer(npc);
    } else {
        PlayerHudTitleChange(npc);
        Want(item, Kind::Description, DisplayDescriptionWidget(npc));
        // These show their camp without the test in `DisplayCamp`, which is applied to players.
        if (npc->kind == NpcKind::FakePlayer || (npc->templateData && npc->templateData->bShowCamp)) {
            Want(item, Kind::Camp);
            NpcCampPosChange(npc);
        }
    }
    Want(item, Kind::Special);
}

void HeadInfoEventProcess::RemoveHeadItem(const Ref<Npc>& npc) {
    if (const Ref<HeadItem> item = ItemOf(npc)) UIHeadInfo::Instance()->RemoveHeadItem(item->Id);
}

void HeadInfoEventProcess::AddDropItem(const Ref<Transform>& node) {
    const Ref<UIHeadInfo> window = UIHeadInfo::Instance();
    if (window->GetHeadItem(node->InstanceId())) return;
    const Ref<HeadItem> item = window->AddHeadItem(node->InstanceId());
    // The node is passed as the target value as well, so `TargetNpc` finds no entity and the
    // handlers that go over all entities leave this plate alone.
    item->Init(node->InstanceId(), node, kDropOffset, /*autoHide=*/false, node);
    Want(item, Kind::Name);
}

void HeadInfoEventProcess::RemoveHeadItem(const Ref<Transform>& node) {
    UIHeadInfo::Instance()->RemoveHeadItem(node->InstanceId());
}

void HeadInfoEventProcess::OnSetMainPlayer() {
    for (const auto& [id, npc] : NpcManager::Instance().Npcs()) {
        // The main player's plate is built anew, because one made before the entity was known as
        // the main player could hold a life bar, and `AddNpc` would not remove it. The others get
        // a plate if they had been refused one, or else a refresh.
        if (npc->IsMainPlayer()) RemoveHeadItem(npc);
        AddNpc(npc);
    }
}

void HeadInfoEventProcess::OnSyncPlayer(const Ref<Npc>& npc) {
    NpcCampPosChange(npc);
    NpcDescriptionChange(npc);
    PlayerAbtitleChange(npc);
    PlayerHudTitleChange(npc);
}

void HeadInfoEventProcess::NpcDescriptionChange(const Ref<Npc>& npc) {
    const Ref<HeadItem> item = ItemOf(npc);
    if (!item) return;
    Want(item, Kind::Description, DisplayDescriptionWidget(npc));
    Want(item, Kind::Medal, npc->MedalId >= 1);
}

void HeadInfoEventProcess::NpcCampPosChange(const Ref<Npc>& npc) {
    if (const Ref<HeadItem> item = ItemOf(npc)) Want(item, Kind::CampPosition, DisplayCampPosition(npc));
}

void HeadInfoEventProcess::PlayerAbtitleChange(const Ref<Npc>& npc) {
    const Ref<HeadItem> item = ItemOf(npc);
    if (!item) return;
    const bool hasTitle = AbilityTitleMgr::HasAbTitle(npc->GetCurABTitleLevel());
    // One widget serves both the ability title and the nobility, so either is reason enough to
    // show it.
    Want(item, Kind::AbTitle, hasTitle || npc->nobilityLevel > 0);
}

void HeadInfoEventProcess::PlayerHudTitleChange(const Ref<Npc>& npc) {
    const Ref<HeadItem> item = ItemOf(npc);
    if (!item) return;
    // Titles differ in the parts they use, so parts of the former title would stay behind if they
    // were not cleared first.
    for (const Kind kind : _hudTypes) item->RemoveWidgetInfo(kind);
    const bool isSworn = npc->SwornData->SwornId() != 0 && npc->SwornData->IsSwornTitleEquiped();
    Want(item, Kind::SwornIcon, isSworn);
    Want(item, Kind::SwornTitle, isSworn);
    // A sworn title takes the place of the ordinary one. Ids below 1 mean that there is no title.
    if (isSworn || npc->hudTitleId < 1) return;

    const auto title = TitleSetting::GetTitleLevelAttrById(npc->hudTitleId);
    if (!title) return;
    // A title with a name icon is drawn as that image alone. Otherwise it is text on a background,
    // with side pieces only when it has an image for them.
    if (!title->szTitleNameIcon.empty()) return Want(item, Kind::HudTitleImg);
    Want(item, Kind::HudTitle);
    Want(item, Kind::HudTitleBg);
    Want(item, Kind::HudTitleLeftBg, !title->szTitleImage.empty());
    Want(item, Kind::HudTitleRightBg, !title->szTitleImage.empty());
}

void HeadInfoEventProcess::OnNpcLifeChange(const Ref<Npc>& npc) {
    // The empty value makes the bar refresh itself. It also brings an auto-hiding plate into view,
    // as `UpdateWidgetValue` restarts the time for bars.
    if (const Ref<HeadItem> item = ItemOf(npc)) item->UpdateWidgetValue(Kind::Blood, {});
}

void HeadInfoEventProcess::NpcHeadUIEffectChange(const Ref<Npc>& npc, const Ref<SceneObject>& obj) {
    // A null object is passed as an empty `Any`, not as one that holds a null reference.
    if (const Ref<HeadItem> item = ItemOf(npc)) item->UpdateWidgetValue(Kind::Special, obj ? Any(obj) : Any());
}

void HeadInfoEventProcess::OnNpcFightModeChange(const Ref<Npc>& npc) {
    const auto refresh = [](const Ref<HeadItem>& item, const Ref<Npc>& owner) {
        // The name is only ever added here, whereas the life bar can also go.
        if (DisplayNameWidget(owner)) Want(item, Kind::Name);
        Want(item, Kind::Blood, DisplayBloodWidget(owner));
    };
    // Hostility is judged relative to the main player, so a change of that player's mode can
    // affect every plate; anyone else's affects just their own.
    if (npc->IsMainPlayer())
        ForEachEntityItem(refresh);
    else if (const Ref<HeadItem> item = ItemOf(npc))
        refresh(item, npc);
}

void HeadInfoEventProcess::RefreshHeadInfo() {
    ForEachEntityItem([](const Ref<HeadItem>& item, const Ref<Npc>& npc) {
        // Bars of enemies do not depend on this setting and are left as they are.
        if (CanShowBlood(*npc) && !Hostility::IsEnemy(npc))
            Want(item, Kind::Blood, PlayerSettings::Instance().isShowFriendBlood);
    });
}

void HeadInfoEventProcess::OnPlayerShowCampChange(const Ref<Npc>&) {
    // Whether camps are shown is asked of the main player, so all players' plates are judged
    // again, whoever the message names.
    ForEachEntityItem([](const Ref<HeadItem>& item, const Ref<Npc>& npc) {
        if (npc->kind == NpcKind::Player) Want(item, Kind::Camp, DisplayCamp(npc));
    });
}

void HeadInfoEventProcess::OnTaskRefresh(int32_t, int32_t) {
    ForEachEntityItem([](const Ref<HeadItem>& item, const Ref<Npc>& npc) {
        // The task and step are not looked at: every entity that offers dialogue has its mark
        // refreshed.
        if (npc->kind == NpcKind::Dialoger || npc->kind == NpcKind::DialogerPeace) Want(item, Kind::Special);
    });
}

Ref<HeadItem> HeadInfoEventProcess::GetHeadItemWithChatWidget(const Ref<Npc>& npc) {
    const Ref<HeadItem> item = ItemOf(npc);
    // Chat cannot wait for the usual request, because the text follows at once and
    // `UpdateWidgetValue` drops a value while the kind has no widget.
    return item && UIHeadInfo::Instance()->AddWidgetImmediately(item, Kind::Chat) ? item : nullptr;
}

void HeadInfoEventProcess::OnNpcChat(const Ref<Npc>& npc, const std::string& text) {
    if (const Ref<HeadItem> item = GetHeadItemWithChatWidget(npc)) item->UpdateWidgetValue(Kind::Chat, text);
}

void HeadInfoEventProcess::OnPlayerChat(int32_t channel, const std::string& target) {
    const Ref<Chat::ChatInfo> last = ChatManager::Instance().LastChatInfo;
    const bool isOwnWhisper =
        channel == Underlying(Chat::eChatChannel::Private) && last && last->ChatType == Chat::eChatType::SelfToOne;
    const Ref<Npc> main = Player::me()->npc;
    // For a whisper that the player sent, the bubble belongs over the player's own head; in other
    // cases `target` names the speaker. If no such player is found, `ItemOf` gives null and no
    // bubble appears.
    const Ref<Npc> speaker = isOwnWhisper && main ? main : NpcManager::Instance().GetNpcByName(target, NpcKind::Player);
    if (const Ref<HeadItem> item = GetHeadItemWithChatWidget(speaker)) item->UpdateWidgetValue(Kind::Chat, {});
}

}  // namespace HeadInfo
