/*
 * Shows a player in two stages: a default head at once, then the real picture when it is there.
 * The setters store who is shown, and once OnStart has run ShowPlayer puts up the default head,
 * asks HeadPortraitMgr for the player's data and puts on the frame. The answer comes as a
 * Key_QueryHeadPortraitData message; OnPortraitDataBack compares its name with mPlayerName, so
 * answers for an earlier player drop out. LoadPortrait then fills the texture, and
 * OnPortraitLoaded swaps the heads. The review item goes the same way but takes its frame from
 * HeadFrameId.
 */
#include "hud/portraits/UIHeadPortraitItem.h"

#include "core/Messenger.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "hud/HudEvents.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "ui/UIHelper.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcTemplate.h"

namespace {

using enum eHeadPortraitOpt;

HeadPortraitMgr& Portraits() { return HeadPortraitMgr::Instance(); }

}  // namespace

void UIHeadPortraitItem::OnCreate() {
    mSubscriptions.Add<std::string, eHeadPortraitOpt>(MessengerKeyDefine::Key_QueryHeadPortraitData,
                                                      {this, &UIHeadPortraitItem::OnPortraitDataBack});
}

void UIHeadPortraitItem::OnDispose() {
    mSubscriptions.RemoveAll();
    Release();
}

void UIHeadPortraitItem::OnStart() {
    mIsInit = true;
    if (!mPlayerName.empty()) ShowPlayer();
}

void UIHeadPortraitItem::SetHeadPortrait(const std::string& playerName, int32_t faction, int32_t sex, bool online) {
    // Once started, the same name changes nothing, even when the sex or online state differs.
    // Release clears the name, after which the same player can be set afresh.
    if (mIsInit && playerName == mPlayerName) return;
    SetData(playerName, {}, faction, sex, online, 0);
    if (mIsInit) ShowPlayer();
}

void UIHeadPortraitItem::SetHeadPortraitFromIM(const std::string& playerName, const std::string& imUserId,
                                               int32_t faction, int32_t sex, int32_t serverId) {
    if (mIsInit && playerName == mPlayerName) return;
    SetData(playerName, imUserId, faction, sex, true, serverId);
    if (mIsInit) ShowPlayer();
}

void UIHeadPortraitItem::SetData(const std::string& playerName, const std::string& imUserId, int32_t faction,
                                 int32_t sex, bool online, int32_t serverId) {
    mFactionId = faction;
    mSex = sex;
    mIsOnline = online;
    // The flag is worked out first because the next line goes by it: a player of another server is
    // known by the IM user id from here on, in queries as well as in the answers that are matched.
    mPlayerNameIsIMUserId = HeadPortraitMgr::IsOtherServer(serverId);
    mPlayerName = mPlayerNameIsIMUserId ? imUserId : playerName;
}

void UIHeadPortraitItem::SetHeadPortrait(const Ref<Npc>& npc) {
    // Players and those like them count as online. An NPC with no template leaves the item as it
    // was.
    if (npc->IsPlayerLike())
        SetHeadPortrait(npc->name, static_cast<int32_t>(npc->factionId), npc->sex, true);
    else if (npc->templateData)
        SetHeadPortrait(npc->templateData->szHeadPic);
}

void UIHeadPortraitItem::SetHeadPortrait(const std::string& npcPortrait) {
    // This also clears mPlayerName, so an answer still on its way for the earlier player no longer
    // matches and cannot cover the icon.
    Release();
    ShowDefaultHead(true);
    DynamicAtlasMgr::Instance().SetUISprite(DefalutHeadSpr, npcPortrait);
}

void UIHeadPortraitItem::SetHeadPortrait() {
    ReleaseTex();
    // The default heads go by sex alone.
    UIHelper::SetJobHeadSprite(DefalutHeadSpr, mSex, mSex);
    DefalutHeadSpr->FitToContent();
    ShowDefaultHead(true);
    if (mPlayerNameIsIMUserId)
        Portraits().QueryHeadPortraitDataFromIM(mPlayerName);
    else
        Portraits().QueryHeadPortraitData(mPlayerName, false, mIsOnline);
}

void UIHeadPortraitItem::ShowPlayer() {
    // SetHeadFrame is virtual, so a review item puts on its chosen frame here.
    SetHeadPortrait();
    SetHeadFrame();
}

void UIHeadPortraitItem::ShowDefaultHead(bool isShown) {
    DefalutHeadSpr->Owner()->SetActive(isShown);
    HeadPortraitTex->Owner()->SetActive(!isShown);
}

void UIHeadPortraitItem::OnPortraitDataBack(const std::string& playerName, eHeadPortraitOpt opt) {
    if (playerName != mPlayerName) return;
    // The two tests are crossed: UpdateHeadFrame skips the portrait, UpdatePortrait skips the
    // frame, and UpdateAll passes both.
    if (opt != UpdateHeadFrame) LoadPortrait();
    if (opt != UpdatePortrait) SetHeadFrame();
}

void UIHeadPortraitItem::LoadPortrait() {
    // Held in a local because the assignment below overwrites mContext. It is released only after
    // the new load has begun, and not when the manager hands back the same context, which is still
    // in use.
    const Ref<HeadPortraitContext> old = mContext;
    mContext =
        Portraits().LoadHeadPortrait(mPlayerName, HeadPortraitTex, {this, &UIHeadPortraitItem::OnPortraitLoaded});
    // The player's portrait id may have changed.
    if (old && old != mContext) old->Release();
}

// A load may end without a texture; the default head then stays.
void UIHeadPortraitItem::OnPortraitLoaded() { ShowDefaultHead(!HeadPortraitTex->MainTexture()); }

void UIHeadPortraitItem::SetHeadFrame() {
    if (Portraits().IsSameHeadFrame(HeadFrameObj, mPlayerName)) return;
    ReleaseFrame();
    Wear(Portraits().GetHeadFrameRes(mPlayerName));
}

void UIHeadPortraitItem::Wear(const Ref<SceneObject>& frame) {
    HeadFrameObj = frame;
    frame->SetParent(Owner(), Keep::Local);
    // Place and scale are set outright, so nothing the frame had under another parent carries
    // over.
    frame->GetTransform()->SetLocalPosition({});
    frame->GetTransform()->SetLocalScale(Vector3(1));
    frame->SetActive(true);
}

void UIHeadPortraitItem::ReleaseFrame() {
    const Ref<SceneObject> frame = std::exchange(HeadFrameObj, nullptr);
    // OnDispose leads here too, so the manager is reached only while it exists.
    if (HeadPortraitMgr::Exists()) Portraits().ReleaseHeadFrameRes(frame);
}

void UIHeadPortraitItem::ReleaseTex() {
    // The member is emptied before the release, so a second call finds null and gives nothing back
    // twice.
    if (const Ref<HeadPortraitContext> context = std::exchange(mContext, nullptr)) context->Release();
    if (HeadPortraitTex) HeadPortraitTex->SetMainTexture(nullptr);
}

void UIHeadPortraitItem::Release() {
    ReleaseTex();
    ReleaseFrame();
    mPlayerNameIsIMUserId = false;
    mPlayerName.clear();
}

void UIHeadPortraitReviewItem::SetReviewHeadFrame(int32_t targetFrameId) {
    // The exchange stores the new id and yields the old one: from 0, a call with 5 redraws, and a
    // second call with 5 does nothing. Before the start the id is only stored, for OnStart to use.
    if (std::exchange(HeadFrameId, targetFrameId) != targetFrameId && mIsInit) SetHeadFrame();
}

void UIHeadPortraitReviewItem::OnPortraitDataBack(const std::string& playerName, eHeadPortraitOpt opt) {
    if (playerName == mPlayerName && (opt == UpdatePortrait || opt == UpdateAll)) LoadPortrait();
}

void UIHeadPortraitReviewItem::SetHeadFrame() {
    if (Portraits().IsSameHeadFrame(HeadFrameObj, HeadFrameId)) return;
    ReleaseFrame();
    Wear(Portraits().GetHeadFrameRes(HeadFrameId));
}
