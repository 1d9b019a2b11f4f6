/*
 * Keeps a character's timed conditions running and undoes them when they end. Once a tick
 * ProcessState pulses the aura, then counts down the states in arrStates, the effects in
 * dicStateGraphics and the skill states in dicStates. SetStateSkillEffect lets a new skill state
 * contest the one it collides with, applies its attributes and keeps them in a StateNode, so that
 * RemoveStateSkillEffect can reverse those same values. Domain and anger transformations arrive as
 * requests in nChangeSelf and nAngerChangeSelf.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "base/Log.h"
#include "combat/attributes/MagicModifyHelper.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "combat/states/SpecialStateMgr.h"
#include "combat/states/StateEffectManager.h"
#include "combat/states/StateNode.h"
#include "engine/animation/Animator.h"
#include "map/autoplay/AutoFightManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcRelation.h"
#include "world/player/Player.h"
#include "world/player/PlayerAnger.h"

using enum MAGIC_ATTRIB;

namespace {

// PulseAura tests the 36 only on ticks that already passed the 9, so the longer period has to stay
// a multiple of the shorter. With 40, other auras would be cast once in 360 ticks.
constexpr uint32_t kDamagingAuraTicks = 9;
constexpr uint32_t kOtherAuraTicks = 36;
constexpr int32_t kForever = -1;
constexpr int32_t kEndTransformation = -1;
constexpr MAGIC_ATTRIB kStackCounter = magic_skilladdition_superpose_magic;

// Refuse and KeepOld both leave the old state in place; SetStateSkillEffect reports the first as
// false and the second as true.
enum class Verdict { Refuse, KeepOld, Replace };

Verdict ReplaceIf(bool isBetter) { return isBetter ? Verdict::Replace : Verdict::KeepOld; }

bool AllowsNoRelation(const FightSkill& skill) {
    return skill.GetTargetRelation().nAllowRelation & Underlying(NPC_RELATION::relation_none);
}

/// How many enemies the server counted into a state that grows with them.
int32_t EnemyStacks(const List<MagicAttrib>& received, const List<MagicAttrib>& single) {
    int32_t count = 0;
    if (received.Count() != single.Count()) return count;
    // Stops at the first ratio above 1: received 30 against a single 10 gives 3. A ratio of 0 or 1
    // lets the search go on, and single values below 1 are passed over, which keeps zero out of
    // the division.
    for (int32_t index = 0; index < single.Count() && count <= 1; ++index)
        if (single[index].value[0] >= 1) count = received[index].value[0] / single[index].value[0];
    return count;
}

/// A stack counter holds its limit and then its count.
void StackOnto(StateNode& fresh, const StateNode& old) {
    fresh.superPoseCnt = 1;
    for (const MagicAttrib& attribute : old.stateMagic) {
        if (attribute.attribType != kStackCounter) continue;
        // A count of 0 belongs to a state that has not been stacked yet and stands for 1. With a
        // limit of 3, further casts give 2, 3 and then 3 again.
        const int32_t count = attribute.value[1] == 0 ? 1 : attribute.value[1];
        fresh.superPoseCnt = count + (count < attribute.value[0]);
    }
    if (MagicAttrib* counter =
            fresh.stateMagic.Find([](const MagicAttrib& attribute) { return attribute.attribType == kStackCounter; }))
        counter->value[1] = fresh.superPoseCnt;
    // The fresh attributes hold the values of one layer and are scaled here, while the old node
    // keeps its own scaled values for its removal.
    Npc::MutiplyMagic(fresh.stateMagic, fresh.superPoseCnt);
}

// Both skills must share a replace type, which then picks the rule; ties in level, time or value
// go to the fresh state. Stacking rewrites `fresh`, so this has to run before its attributes are
// applied.
Verdict Contest(StateNode& fresh, const FightSkill& skill, const StateNode& old) {
    using enum KE_STATE_REPLACETYPE;
    const Ref<FightSkill> oldSkill = FightSkillManager::Instance().GetSkill(old.skillId, 1);
    if (!oldSkill || oldSkill->GetStateGroupReplaceType() != skill.GetStateGroupReplaceType()) return Verdict::Refuse;

    const bool isAsHigh = fresh.skillLevel >= old.skillLevel;
    switch (skill.GetStateGroupReplaceType()) {
        case emKEREPLACETYPE_NONE:
        case emKEREPLACETYPE_LEVEL: return ReplaceIf(isAsHigh);
        case emKEREPLACETYPE_TIME: return ReplaceIf(fresh.leftTime == kForever || fresh.leftTime >= old.leftTime);
        case emKEREPLACETYPE_RELATION:
            // A skill that allows relation_none wins outright. Any other needs a rival that does
            // not allow it either, and at least the rival's level.
            return ReplaceIf(AllowsNoRelation(skill) || (!AllowsNoRelation(*oldSkill) && isAsHigh));
        case emKEREPLACETYPE_MAGICVALUE:
            if (fresh.stateMagic.Count() != 1 || old.stateMagic.Count() != 1 ||
                fresh.stateMagic[0].attribType != old.stateMagic[0].attribType)
                return Verdict::Refuse;
            return ReplaceIf(fresh.stateMagic[0].value[0] >= old.stateMagic[0].value[0]);
        case emKEREPLACETYPE_FIRSTREC: return Verdict::KeepOld;
        case emKEREPLACETYPE_SUPERPOSE: StackOnto(fresh, old); return Verdict::Replace;
        default: return Verdict::Replace;
    }
}

// The same skill is looked for before the conflict list, and the first match is returned, so a new
// state contests at most one old one.
Ref<StateNode> FindRival(const Npc& npc, const FightSkill& skill, int32_t skillId) {
    if (npc.dicStates.ContainsKey(skillId)) return npc.dicStates[skillId];
    for (const int32_t rivalId : skill.GetConflictingStateList())
        if (npc.dicStates.ContainsKey(rivalId)) return npc.dicStates[rivalId];
    return nullptr;
}

bool ShowsRunningState(const Npc& npc, int32_t effectId) {
    for (int32_t index = 0; index < std::ssize(npc.arrStates); ++index) {
        const auto state = static_cast<NPC_STATE>(index);
        const auto handler = npc.HaveState(state) ? SpecialStateMgr::Instance().GetState(state) : nullptr;
        if (handler && handler->GetSpecialId() == effectId) return true;
    }
    return false;
}

/// Counts a tick off each timed node and tells `tick` of it; then tells `expire` the keys of those that had run out.
template <class Nodes>
void CountDown(const Nodes& nodes, const auto& tick, const auto& expire) {
    // Both `expire` callbacks erase from the dictionary being walked, so the keys are gathered
    // first and handled after the walk.
    List<int32_t> mDeleteKeys;
    for (const auto& [key, node] : nodes) {
        if (node->isPassive) continue;
        // A node set to 2 ticks is counted to 1, then to 0, and expires on the third pass. Setting
        // leftTime to 0 makes a timed node expire on the next one.
        if (node->leftTime < 1) {
            mDeleteKeys.Add(key);
        } else {
            --node->leftTime;
            tick(*node);
        }
    }
    for (const int32_t key : mDeleteKeys) expire(key);
}

}  // namespace

bool Npc::ProcessState() {
    PulseAura();
    // A state that an end handler starts is counted in this tick when it comes later in the order.
    for (int32_t state = 0; state < std::ssize(arrStates); ++state) {
        const uint32_t bit = 1u << state;
        if ((timedStates & bit) == 0) continue;
        NpcAttribGroupState& timer = arrStates[state];
        if (timer.mRestTime <= 0) {
            // Ended otherwise, or never runs out.
            timedStates &= ~bit;
        } else if (!timer.NextTime()) {
            // Cleared before the handler runs, so that a handler starting the same state again
            // does not have its new bit wiped.
            timedStates &= ~bit;
            SpecialState::OnEndState(this, static_cast<NPC_STATE>(state));
        }
    }
    StepStateGraphics();
    StepSkillStates();
    return true;
}

void Npc::PulseAura() {
    if (activeAuraId <= 0 || mLoopFrames % kDamagingAuraTicks != 0) return;
    const Ref<FightSkill> aura = skillList->GetFightSkill(activeAuraId);
    if (aura && (aura->IsDamage() || mLoopFrames % kOtherAuraTicks == 0))
        skillList->CastAuraSkill(activeAuraId, aura->GetLevel());
}

void Npc::StepStateGraphics() {
    CountDown(
        dicStateGraphics, [this](const StateGraphicsNode& node) { KeepEffectPlaying(node.stateGraphics); },
        [this](int32_t effectId) { RemoveStateGraphicsNode(effectId); });
}

void Npc::StepSkillStates() {
    // SetStateSkillEffect itself plays nothing: a skill state's effect is started here on the next
    // pass, and again whenever it is found not playing.
    const auto keepShown = [this](const StateNode& node) {
        if (const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(node.skillId, node.skillLevel))
            KeepEffectPlaying(skill->GetStateSpecialId());
    };
    CountDown(dicStates, keepShown, [this](int32_t skillId) { RemoveStateSkillEffect(skillId); });
}

void Npc::KeepEffectPlaying(int32_t effectId) {
    StateEffectManager& effects = StateEffectManager::Instance();
    if (!effects.isPlayingOn(effectId, this)) effects.PlayEffectOn(effectId, this, true, true);
}

void Npc::SetNpcState(const List<uint32_t>& effectIds) {
    // Effects that already have a node keep it unchanged. New ones count down from INT32_MAX
    // ticks, which in practice does not run out.
    for (const uint32_t effectId : effectIds)
        if (!dicStateGraphics.ContainsKey(effectId)) AddStateGraphicsNode(effectId, INT32_MAX, kForever, 0);
    for (const auto& [effectId, node] : dicStateGraphics)
        if (!effectIds.Contains(static_cast<uint32_t>(effectId)) && !ShowsRunningState(*this, effectId))
            RemoveStateGraphicsNode(effectId);
}

// Touches the graphics nodes alone. Skill states and their attributes stay in dicStates, so
// StepSkillStates can bring their effects back on its next pass.
void Npc::ClearNpcState() {
    for (const auto& [effectId, node] : dicStateGraphics) StateEffectManager::Instance().RemoveEffectOn(effectId, this);
    dicStateGraphics.Clear();
}

// Overwrites the node if the effect has one. StepStateGraphics starts the effect on its next pass,
// provided leftTime is at least 1 by then.
void Npc::AddStateGraphicsNode(int32_t stateGraphics, int32_t leftTime, int32_t totalTime, int32_t statePriority) {
    Ref<StateGraphicsNode>& node = dicStateGraphics.GetOrAdd(stateGraphics);
    if (!node) node = New<StateGraphicsNode>();
    node->stateGraphics = stateGraphics;
    node->leftTime = leftTime;
    node->totalTime = totalTime;
    node->statePriority = statePriority;
}

// Takes the effect off even without a node, which RemoveStateSkillEffect needs, since skill states
// play theirs straight from dicStates.
void Npc::RemoveStateGraphicsNode(int32_t stateGraphics) {
    dicStateGraphics.Remove(stateGraphics);
    StateEffectManager::Instance().RemoveEffectOn(stateGraphics, this);
}

bool Npc::SetStateSkillEffect(int32_t launcher, int32_t skillId, int32_t skillLevel, List<MagicAttrib> attributes,
                              int32_t time, bool force, int32_t /*stateType*/, int32_t /*trueTime*/,
                              bool /*saveOnDeath*/, uint32_t totalTime) {
    const Ref<Npc> source = NpcManager::Instance().GetNpc(launcher);
    const Ref<FightSkill> skill = source ? FightSkillManager::Instance().GetSkill(skillId, skillLevel) : nullptr;
    if (!skill || attributes.IsEmpty()) return false;
    // A time of 0 ends a running state. It is only marked here; CountDown retires a timed one on
    // its next pass, and its attributes are reversed then.
    if (time == 0 && dicStates.ContainsKey(skillId)) {
        dicStates[skillId]->leftTime = 0;
        return true;
    }

    const Ref<StateNode> node = New<StateNode>();
    node->skillId = skillId;
    node->skillLevel = skillLevel;
    node->launcher = launcher;
    node->leftTime = time;
    node->totalTime = totalTime;
    // CountDown skips passive nodes, so such a state lasts until it is removed or replaced.
    node->isPassive = time == kForever;
    node->stateMagic = std::move(attributes);
    if (addedWithEnemy.nSkillId == skillId && addedWithEnemy.nLevel != 0)
        node->superPoseCnt = EnemyStacks(node->stateMagic, skill->GetStateMagic());

    // Settled before the new attributes are applied, because Contest may still scale them and the
    // rival's have to be reversed first. `force` skips Contest and with it the stacking, so the
    // attributes go in as received.
    if (const Ref<StateNode> rival = FindRival(*this, *skill, skillId)) {
        const Verdict verdict = force ? Verdict::Replace : Contest(*node, *skill, *rival);
        if (verdict != Verdict::Replace) return verdict == Verdict::KeepOld;
        RemoveStateSkillEffect(rival->skillId);
    }
    ModifyAttribs(source, skillId, node->stateMagic, false);
    dicStates.Set(skillId, node);
    if (skillId == AutoFightManager::NoFightSkillId && IsMainPlayer())
        AutoFightManager::Instance().StopFight(true, false);
    return true;
}

void Npc::RemoveStateSkillEffect(int32_t skillId) {
    const Ref<StateNode> node = dicStates.GetOr(skillId);
    if (!node) return;
    // First, since an attribute's handler may come back here.
    dicStates.Remove(skillId);
    // The node holds only the launcher's id, so the launcher is looked up anew and may be gone by
    // now.
    ModifyAttribs(NpcManager::Instance().GetNpc(node->launcher), skillId, node->stateMagic, true);
    if (const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1))
        RemoveStateGraphicsNode(skill->GetStateSpecialId());
}

// Scales by kind of attribute. With `times` at 3, values of 10 and 18 normally become 30 and 54;
// the first group scales value[0] alone and gives 30 and 18.
bool Npc::MutiplyMagic(List<MagicAttrib>& attributes, int32_t times) {
    for (MagicAttrib& attribute : attributes) {
        switch (attribute.attribType) {
            case magic_steallifeenhance_p:
            case magic_stealmanaenhance_p:
            case magic_ignoreskill:
            case magic_deadlystrikedamageenhance_p:
            case magic_deadlystrikeenhance_p:
            case magic_deadlystrikedamageenhance: attribute.value[0] *= times; break;
            // Left as they are. Scaling the counter would spoil the limit and the count that
            // StackOnto has just written: 5 and 2 would become 10 and 4.
            case magic_skilladdition_addstartskill:
            case magic_skilladdition_decautoskillcdtime:
            case magic_skilladdition_addflyskill:
            case magic_skilladdition_addvanishskill:
            case kStackCounter: break;
            default:
                for (int32_t& value : attribute.value) value *= times;
        }
    }
    return true;
}

void Npc::SetAnimating(bool animating) {
    if (const Ref<AvatarMesh> body = MainMesh(); body && body->GetAnimator())
        body->GetAnimator()->SetEnabled(animating);
}

void Npc::Zoom(float scale) {
    if (IsInit) actor->Zoom(scale);
}

void Npc::UnZoom() {
    if (IsInit) actor->UnZoom();
}

bool Npc::ProcessDomainState() {
    // Taking the request also resets it, so a change that fails is not tried again on the next
    // tick.
    const int32_t request = std::exchange(nChangeSelf, 0);
    if (request == 0) return true;
    // The low 16 bits carry the template and the next 16 the level: 655460 means template 100 at
    // level 10. The end marker has to be caught first, as -1 would unpack to 65535 for both.
    return request == kEndTransformation ? DomainChangeself(0, 0)
                                         : DomainChangeself(request & 0xFFFF, request >> 16 & 0xFFFF);
}

// A template of 1 or more transforms, at the character's own level if `level` is 0; a template of
// 0 restores its own speed and life limit. A failure changes nothing.
bool Npc::DomainChangeself(int32_t templateId, int32_t level) {
    if (templateId >= 1) {
        const Ref<NpcTemplate> body =
            NpcManager::Instance().GetNpcTemplate(templateId, series, level == 0 ? this->level : level);
        if (!body) {
            Log::Error("DomainChangeself({0}) error!!!", templateId);
            return false;
        }
        currentRunSpeed = body->nRunSpeed;
        currentLifeMax = body->nLifeMax;
    } else if (isInDomainChangeState) {
        currentRunSpeed = runSpeed;
        currentLifeMax = lifeMax;
    } else {
        Log::Error("DomainChangeself isInDomainChangeState == false!!!");
        return false;
    }
    isInDomainChangeState = templateId >= 1;
    // Has to follow the new limit. Life is filled up both on entering and on leaving the
    // transformation.
    SetCurrentLife(currentLifeMax);
    skillList->ResetNormalSkill();
    return true;
}

bool Npc::ProcessAngerState() {
    const int32_t request = std::exchange(nAngerChangeSelf, 0);
    return request == 0 || AngerChangeSelf(request == kEndTransformation ? 0 : request);
}

// Unlike DomainChangeself, this copies nothing from the template and merely checks that it exists.
// Ending a change that is not running returns false.
bool Npc::AngerChangeSelf(int32_t templateId) {
    const bool begins = templateId >= 1;
    if (!begins && !isInAngerChangeState) return false;
    if (begins && !NpcManager::Instance().GetNpcTemplate(templateId, series, 1)) {
        Log::Error("AngerChangeSelf({0}) error!!!", templateId);
        return false;
    }
    // ApplyPower runs before the flag changes and ClearPower after it, so on a plain start and end
    // neither finds the flag set.
    if (begins && IsMainPlayer()) Player::me()->mAnger->ApplyPower();
    isInAngerChangeState = begins;
    if (!begins && IsMainPlayer()) Player::me()->mAnger->ClearPower();
    skillList->ResetNormalSkill();
    return true;
}

// For attributes from outside a skill state: the character itself is passed as the attacker, with
// skill id 0. Equipment is refused during a domain change, and RemoveMagicAttrib applies the same
// test.
bool Npc::ApplyMagicAttrib(const MagicAttrib& magic, bool fromEquip) {
    if (magic.attribType <= magic_invalid || (fromEquip && isInDomainChangeState)) return false;
    ModifyAttrib(this, 0, magic, false);
    return true;
}

void Npc::RemoveMagicAttrib(const MagicAttrib& magic, bool fromEquip) {
    if (magic.attribType > magic_invalid && !(fromEquip && isInDomainChangeState)) ModifyAttrib(this, 0, magic, true);
}

void Npc::ModifyAttrib(const Ref<Npc>& attacker, int32_t skillId, const MagicAttrib& magic, bool isEndProcess) {
    MagicModifyHelper::ModifyAttrib(attacker, this, skillId, magic, isEndProcess);
}

void Npc::ModifyAttribs(const Ref<Npc>& attacker, int32_t skillId, const List<MagicAttrib>& attributes, bool isEnd) {
    for (const MagicAttrib& attribute : attributes) ModifyAttrib(attacker, skillId, attribute, isEnd);
}
