/*
 * Runs a character's tick: FixedUpdate carries out the waiting command, advances what the
 * character is doing, then goes on to its states, scale, AI and surroundings. SendCommand leaves
 * commands in the single slot `commond`, while ProcessNetCommand bypasses it and acts at once.
 * isProcessAI tells whether the character is free; a waiting command that finds it busy is
 * dropped, save for death and revival.
 */
#include "actors/GameActor.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/casting/NpcSkill.h"
#include "core/managers/GameManagers.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"

using enum NPC_DOING;

namespace {

/// A chain of normal attacks that has rested for longer starts over.
constexpr uint32_t kAttackChainTicks = 90;

bool IsPlainMove(NPC_DOING command) { return command == do_stand || command == do_walk || command == do_run; }

bool OutranksPlainMoves(NPC_DOING command) {
    return command == do_skill || command == do_anim || command == do_flyanim || command == do_flyup ||
           command == do_flydown;
}

}  // namespace

void Npc::FixedUpdate() {
    ++mLoopFrames;
    // A death or a cast may remove the entity, after which no step applies to it.
    const auto runWhileAlive = [this](auto... steps) {
        ((IsInit ? static_cast<void>((this->*steps)()) : void()), ...);
    };
    // Commands come before ProcessDoing, so an action started now gets its first step in the same
    // tick. A command stored by a later step waits for the next tick.
    runWhileAlive(&Npc::ProcessCommand, &Npc::ProcessDoing, &Npc::ProcessFeature, &Npc::ProcessDomainState,
                  &Npc::ProcessBiaoCheState, &Npc::ProcessState, &Npc::ProcessScale, &Npc::ProcessAngerState,
                  &Npc::ProcessAi, &Npc::ProcessQuality, &Npc::ProcessGuidEffect, &Npc::ProcessBGM,
                  &Npc::ProcessCamera);
}

void Npc::SendCommand(NPC_DOING cmd, int32_t x, int32_t y, int32_t z, Vector3 p) {
    // A later command replaces the waiting one, but a plain move does not push out a pending
    // skill, animation or flight.
    if (OutranksPlainMoves(commond.CmdKind) && IsPlainMove(cmd)) return;
    OverwriteCommand(cmd, x, y, z, p);
    if (cmd == do_runattack || cmd == do_skill) actor->MarkFightState(true);
}

void Npc::OverwriteCommand(NPC_DOING cmd, int32_t x, int32_t y, int32_t z, Vector3 p) {
    commond.CmdKind = cmd;
    commond.Param_X = x;
    commond.Param_Y = y;
    commond.Param_Z = z;
    commond.pos = p;
}

void Npc::ProcessCommand() {
    if (doing == do_stand) isProcessAI = true;
    const NPC_DOING command = commond.CmdKind;
    if (command == do_none || (IsDead() && command != do_revive)) return;

    // A new skill may cut short a running do_magic or do_attack unless the active skill forbids
    // it. The ban is tested here too, or a skill that cannot start yet would still free the
    // character from its cast.
    if (command == do_skill && forbitSkill <= 0 && (doing == do_magic || doing == do_attack)) {
        const Ref<FightSkill> active = GetActiveSkill();
        if (!active || !active->IsForbitCancle()) isProcessAI = true;
    }
    const bool mayRun = isProcessAI || command == do_death || command == do_revive;
    // A busy character loses the command, whereas one held back by forbitMove or forbitSkill keeps
    // it and tries again on the next tick.
    if (!mayRun || ExecuteCommand()) ClearCommand();
}

/// False when a ban holds the command back for a later tick.
bool Npc::ExecuteCommand() {
    switch (commond.CmdKind) {
        case do_stand: DoStand(); break;
        case do_walk:
        case do_run:
            if (forbitMove > 0) return false;
            DoRun(commond.pos, commond.Param_X > 0);
            break;
        case do_skill:
        case do_magic:
            if (forbitSkill > 0) return false;
            activeSkillId = commond.Param_X;
            DoSkill(commond.Param_Y, commond.Param_Z, commond.pos);
            break;
        case do_death: DoDeath(0); break;
        case do_revive: DoRevive(); break;
        case do_anim: DoAnim(); break;
        case do_flyanim: DoFlyAnim(); break;
        case do_moveattack: DoMoveAndAttack(); break;
        default: break;
    }
    return true;
}

void Npc::ProcessDoing() {
    switch (doing) {
        case do_stand: return OnStand();
        case do_run: return OnRun(false);
        case do_skill:
        case do_magic:
        case do_attack: return OnSkill();
        case do_death: return OnDeath();
        case do_runattack: return OnRunAttack();
        case do_revive: return OnRevive();
        case do_knockback: return OnKnockBack();
        case do_drag: return OnDrag();
        case do_rushattack: return OnRushAttack();
        case do_anim: return OnAnim();
        case do_flyanim: return OnFlyAnim();
        case do_moveattack: return OnMoveAndAttack();
        case do_dodge: return OnDodge();
        default: return;
    }
}

// Checks neither isProcessAI nor the two bans itself. A dead character that is not a player
// accepts only revival.
void Npc::ProcessNetCommand(NPC_DOING eCmd, int32_t nX, int32_t nY, int32_t nParam1, int32_t /*nParam2*/) {
    if (kind != NpcKind::Player && doing == do_death && eCmd != do_revive) return;
    switch (eCmd) {
        case do_stand: return StandFree();
        case do_skill: activeSkillId = nParam1; return DoSkill(nX, nY, {});
        case do_death: return DoDeath(0);
        case do_revive: return DoRevive();
        default: return;
    }
}

void Npc::SetDoing(NPC_DOING eDoing) {
    if (eDoing == doing) return;
    // Repeating the current doing has returned above, so the path survives and Kill is called only
    // on entering do_death.
    if (IsInit) {
        actor->ClearPath();
        if (eDoing == do_death) actor->Kill();
    }
    doing = eDoing;
}

bool Npc::IsCasting() const { return doing == do_skill || doing == do_magic || doing == do_attack; }

// Returns whether the character is free afterwards; false means it is busy with something that
// this call does not break off.
bool Npc::InterruptSkill() {
    if (!isProcessAI && (IsCasting() || isBreakAI)) {
        isProcessAI = true;
        SetDoing(do_stand);
    }
    return isProcessAI;
}

// With a total of 3 it returns false, false, true and starts again from 0. A total of 0 or 1 is
// over on the first call.
bool Npc::WaitForFrame() {
    if (++mFrames.nCurrentFrame < mFrames.nTotalFrame) return false;
    mFrames.nCurrentFrame = 0;
    return true;
}

// Tests for equality, so it holds at a single point of the count: 50 percent of 15 is frame 7. The
// floor of 1 lifts points that round down to 0, as 10 percent of 5 does.
bool Npc::IsReachFrame(int32_t percent) const {
    return mFrames.nCurrentFrame == std::max(mFrames.nTotalFrame * percent / 100, 1);
}

void Npc::ProcessAi() {
    // Only the own player's AI acts, and a crowd's step is spared the others'.
    if (IsMainPlayer()) ai->Update();
    // Clearing the flag keeps the reset from being repeated on every tick of the rest.
    if (attackChainRuns && GameManagers::gameFrameCount - skillList->GetLastCastNormalSkillTime() > kAttackChainTicks) {
        skillList->ResetNormalSkill();
        attackChainRuns = false;
    }
}
