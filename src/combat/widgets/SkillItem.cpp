/*
 * Shows one skill with its level, its lock reason and its upgrade mark, and follows changes
 * through messages while it is active. Init has to come first, because the message handlers
 * compare against the skill id, the shown level and the bonus that it stores. The static upgrade
 * checks work without an entry and read the own player's level and points. The two particle
 * effects arrive later through load callbacks, which share Adopt, and are destroyed with the
 * entry.
 */
#include "combat/widgets/SkillItem.h"

#include "combat/CombatEvents.h"
#include "data/StringsMgr.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "ui/UIHelper.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

namespace Event = MessengerKeyDefine;

/// How a skill that is learned from a book is listed until then.
constexpr int32_t kNoBook = 0;
// Until it is learned, such a skill's entry is hidden altogether.
constexpr int32_t kSecretBook = 1;
// Until it is learned, such a skill is listed as closed, with the book given as the reason.
constexpr int32_t kKnownBook = 2;

// Needs the own player to have an entity; there is no check for null here.
int32_t OwnLevel() { return static_cast<int32_t>(Player::me()->npc->level); }

}  // namespace

void SkillItem::OnActivate() {
    mSubscriptions.Add<int32_t, int32_t>(Event::Key_ChangeSkillLv, {this, &SkillItem::OnSkillLvChange});
    mSubscriptions.Add<int32_t>(Event::Key_RefreshSklLvInfo, {this, &SkillItem::OnClickSkl});
    mSubscriptions.Add<>(Event::Key_RemainFightSkillPoint, {this, &SkillItem::OnRemainPointChange});
}

void SkillItem::OnDeactivate() {
    mSubscriptions.RemoveAll();
    _mIsOpened = false;
}

// Either effect may be null, when its load has not finished or gave nothing.
void SkillItem::OnDispose() {
    for (const Ref<ParticleSystem>& effect : {_mResetPs, m_levelUpEffect})
        if (effect) DestroyLater(effect->Owner());
}

void SkillItem::Init(const UISkillData& data) {
    DynamicAtlasMgr::Instance().SetUISprite(_mSkillIconSpr, data.icon);
    _mCurSklId = data.sklId;
    _mCurSklLv = data.curLevel;
    _mCurSklMaxLv = data.maxLevel;
    // Messages about level changes carry the learned level without the bonus, so the difference is
    // kept. With a current level of 7 and a base level of 5 it is 2, and a later message with
    // level 6 is shown as 8.
    mBonusLevels = data.curLevel - data.baseLevel;
    _mIsOpened = OwnLevel() >= data.reqLevel;

    // Without a book, the player's level alone opens the skill, even when the skill is still at
    // level 0. With a book, the skill must have a level, and the player's level does not count.
    if (data.book == kNoBook ? _mIsOpened : data.curLevel > 0)
        ShowOpen();
    else if (data.book == kNoBook)
        ShowClosed(data.reqLevel, "C_STR_OPENDESC");
    else if (data.book == kKnownBook)
        ShowClosed(data.reqLevel, "book_unLock_skill");
    else if (data.book == kSecretBook)
        Owner()->SetActive(false);

    SetName(Format("skl_{0}", data.sklId));
    OnRemainPointChange();
}

void SkillItem::ShowLevel(int32_t level) const { _mSkillLvLabel->SetText(Format("{0}/{1}", level, _mCurSklMaxLv)); }

void SkillItem::ShowOpen() const {
    ShowLevel(_mCurSklLv);
    _mSkillNotOpenLabel->Owner()->SetActive(false);
    _mSkillIconSpr->SetColor(Color::White());
}

void SkillItem::ShowClosed(int32_t reqLevel, std::string_view reasonKey) const {
    // A closed entry reads 0 of its maximum, such as "0/20", whatever level was stored.
    ShowLevel(0);
    _mSkillNotOpenLabel->Owner()->SetActive(true);
    _mSkillNotOpenLabel->SetText(StringsMgr::Get("C_STR_LEVELDESC", reqLevel) + StringsMgr::Get(reasonKey));
    _mSkillIconSpr->SetColor(UIHelper::GrayColor);
}

// Looks the skill up afresh in the player's list, so the mark does not depend on the level stored
// in this entry.
void SkillItem::OnRemainPointChange() {
    if (_mUpgradeTip) _mUpgradeTip->SetActive(CheckRouteSkillCanUpgrade(_mCurSklId));
}

void SkillItem::OnSkillLvChange(int32_t skillId, int32_t level) {
    if (skillId != _mCurSklId) return;
    // The comparisons below need the old _mCurSklLv, so it is replaced after them. A rise restarts
    // the level effect, a fall counts as a reset and plays that effect, and an equal level plays
    // neither.
    const int32_t shown = level + mBonusLevels;
    if (shown > _mCurSklLv && _mEff) {
        // Switching it off first restarts an effect that is still active from the previous rise.
        _mEff->SetActive(false);
        _mEff->SetActive(true);
    } else if (shown < _mCurSklLv) {
        OnResetSuccess();
    }
    _mCurSklLv = shown;
    ShowLevel(shown);
}

// Each active entry gets this message, so the one selected before clears its own mark.
void SkillItem::OnClickSkl(int32_t skillId) { _mSelectSklObj->SetActive(skillId == _mCurSklId); }

// Does nothing for an effect that has not been loaded, or while the entry or one of its parents is
// hidden.
void SkillItem::Replay(const Ref<ParticleSystem>& effect) const {
    if (!effect || !Owner()->ActiveInHierarchy()) return;
    effect->Stop();
    effect->Play();
}

bool SkillItem::CheckRouteSkillCanUpgrade(int32_t skillId) {
    // Just the main route is searched, so a skill outside it gives false. The list is a local that
    // has to outlive the pointer found in it.
    const List<UISkillData> route = Player::me()->npc->skillList->GetRouteAllSkillList(NpcSkill::kMainRoute);
    const UISkillData* data = route.Find([skillId](const UISkillData& skill) { return skill.sklId == skillId; });
    return data && CheckRouteSkillCanUpgrade(*data);
}

bool SkillItem::CheckRouteSkillCanUpgrade(const UISkillData& data) {
    return CheckRouteSkillCanUpgrade(data.curLevel, data.maxLevel, data.reqLevel);
}

// Each further level asks for one more player level: a skill that requires level 10 and stands at
// 3 needs a player of level 13 or higher, besides a free point and room below the maximum.
bool SkillItem::CheckRouteSkillCanUpgrade(int32_t curLevel, int32_t maxLevel, int32_t reqLevel) {
    return curLevel >= 1 && curLevel < maxLevel && Player::me()->GetRemainSkillPoint() >= 1 &&
           OwnLevel() - reqLevel >= curLevel;
}

void SkillItem::OnLoadEffectOver(const Ref<EngineObject>& loaded, std::string_view, std::string_view,
                                 const Ref<Object>& argument) {
    Adopt(loaded, argument, &SkillItem::_mResetPs);
}

void SkillItem::OnLoadLevelEffectEffectOver(const Ref<EngineObject>& loaded, std::string_view, std::string_view,
                                            const Ref<Object>& argument) {
    Adopt(loaded, argument, &SkillItem::m_levelUpEffect);
}

// The member pointer selects which of the two effect fields is filled, so both load callbacks
// share these steps.
void SkillItem::Adopt(const Ref<EngineObject>& loaded, const Ref<Object>& argument,
                      Ref<ParticleSystem> SkillItem::*slot) {
    const Ref<SceneObject> effect = loaded.As<SceneObject>();
    const Ref<SkillItem> item = argument.As<SkillItem>();
    // With nothing loaded there is nothing to clean up, so this test comes before the one for the
    // entry.
    if (!effect) return;
    if (!item) return DestroyLater(effect);

    (*item).*slot = effect->GetComponent<ParticleSystem>();
    // The parent must be set before the search for the panel below, which climbs from the effect
    // through the entry.
    effect->SetParent(item->Owner(), Keep::Local);
    effect->GetTransform()->SetLocalScale(Vector3(1));
    effect->GetTransform()->SetLocalPosition({});
    if (const Ref<Panel> panel = effect->GetComponentInParent<Panel>()) {
        // One above the panel's order draws the particles over it. Hidden renderers are included,
        // since they may be shown later without passing through here.
        for (const Ref<Renderer>& renderer : effect->GetComponentsInChildren<Renderer>(Hidden::Include))
            renderer->sortingOrder = panel->SortingOrder() + 1;
    }
}
