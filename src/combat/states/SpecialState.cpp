/*
 * Applies control states to entities through two tables of handlers, one for the start of a state
 * and one for its end. Init fills both tables; Define gives the two handlers of a state the same
 * bans, so that the end takes back what the start counted. OnReceiveState ends a running state,
 * starts the new one, stores its parameter and destination for the handlers, runs them and then
 * shows the graphics. The tables and the destination are shared by all entities.
 */
#include "combat/states/SpecialState.h"

#include "combat/CombatEvents.h"
#include "combat/states/SpecialStateMgr.h"
#include "core/Messenger.h"
#include "data/TabFileEx.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using enum NPC_STATE;

namespace {

using Handlers = std::array<SpecialState::Handler, Underlying(emSTATE_ALLNUM)>;

// Indexed by the state's number. Null means that the state has no handler, and Run then does
// nothing.
Handlers receiveFuncs{};
Handlers endFuncs{};
/// Of the state that was received last, for the handlers that move an entity.
glm::ivec2 gDestination;

// Also guards the indexing of the tables, as Run itself checks no range.
bool IsValid(NPC_STATE state) { return state >= emSTATE_BEGIN && state < emSTATE_ALLNUM; }

void Register(Handlers& handlers, NPC_STATE state, SpecialState::Handler handler) {
    if (!IsValid(state)) throw ArgumentError("Invalid state id.");
    if (handlers[Underlying(state)]) throw ArgumentError("Duplicated state handler registering.");
    handlers[Underlying(state)] = handler;
}

void Run(const Handlers& handlers, Npc& npc, NPC_STATE state) {
    if (const SpecialState::Handler handler = handlers[Underlying(state)]) handler(npc, npc.State(state));
}

// Bits that may be combined: kMoveAndSkill is 1 | 2 = 3, and kAll is 7.
enum Bans { kNone = 0, kMove = 1, kSkill = 2, kUse = 4, kMoveAndSkill = kMove | kSkill, kAll = kMove | kSkill | kUse };

/// Counts the bans up or down, so that states may overlap, and then does the rest.
template <Bans Banned, int32_t Step, SpecialState::Handler Then>
void Handle(Npc& npc, NpcAttribGroupState& state) {
    if (Banned & kMove) npc.forbitMove += Step;
    // With a stun and a silence together this count is 2. When the stun ends it falls to 1, and
    // skills stay banned.
    if (Banned & kSkill) npc.forbitSkill += Step;
    if (Banned & kUse) npc.forbitUse += Step;
    // Comes after the counting, so whatever Then calls meets the new counts.
    if constexpr (Then != nullptr) Then(npc, state);
}

template <Bans Banned, SpecialState::Handler Start = nullptr, SpecialState::Handler End = nullptr>
void Define(NPC_STATE state) {
    SpecialState::AddReceiveHandler(state, Handle<Banned, 1, Start>);
    SpecialState::AddEndHandler(state, Handle<Banned, -1, End>);
}

// Fits a plain operation of Npc to the handler's signature.
template <void (Npc::*Operation)()>
void Call(Npc& npc, NpcAttribGroupState&) {
    (npc.*Operation)();
}

template <NPC_DOING Doing>
void StandIfIn(Npc& npc, NpcAttribGroupState&) {
    // Leaves an entity alone that has gone on to do something else.
    if (npc.doing == Doing) npc.DoStand(true);
}

template <int32_t Sign>
void ChangeSpeed(Npc& npc, NpcAttribGroupState& state) {
    // Start and end pass the same parameter with opposite signs, for example -30 and then 30. They
    // cancel out only while m_nParam is the same at both calls.
    npc.ChangeRunSpeed(0, Sign * state.m_nParam, 0);
}

void StartKnock(Npc& npc, NpcAttribGroupState& state) {
    npc.DoKnockBack(state.mRestTime, gDestination.x, gDestination.y);
}

void StartDrag(Npc& npc, NpcAttribGroupState& state) {
    npc.DoDrag(state.mRestTime, state.m_nParam, gDestination.x, gDestination.y);
}

void StartFloat(Npc& npc, NpcAttribGroupState& state) { npc.DoFloat(state.mRestTime); }

void EndFloat(Npc& npc, NpcAttribGroupState&) {
    // One that died in the air stays dead.
    if (npc.IsDead()) return;
    npc.doing = NPC_DOING::do_none;
    npc.DoStand(true);
}

}  // namespace

void SpecialState::LoadData(NPC_STATE state, const TabRow& row, const Columns& columns) {
    mNpcState = state;
    mBaseName = row.String(columns.name);
    mHeadWord = row.String(columns.headWord);
    mStateSpecialId = row.Int(columns.specialId);
    mStatePriority = row.Int(columns.priority);
    mDesc = row.String(columns.description);
    // Exactly 1 locks; any other number does not.
    LockItem = row.Int(columns.lockItem) == 1;
    LockSkill = row.Int(columns.lockSkill) == 1;
}

void SpecialState::Init() {
    // Must come first, because Register refuses a state that has a handler, and a second Init
    // would throw. Handlers added from elsewhere before this call are dropped too.
    receiveFuncs = endFuncs = {};
    Define<kMoveAndSkill, Call<&Npc::DoHurt>, StandIfIn<NPC_DOING::do_hurt>>(emSTATE_HURT);
    Define<kAll, StandIfIn<NPC_DOING::do_run>>(emSTATE_STUN);
    Define<kMove, StandIfIn<NPC_DOING::do_run>>(emSTATE_FIXED);
    // Bans as much as a stun does, but does not stop a run.
    Define<kAll>(emSTATE_PALSY);
    Define<kNone, ChangeSpeed<-1>, ChangeSpeed<1>>(emSTATE_SLOWRUN);
    Define<kNone, ChangeSpeed<-1>, ChangeSpeed<1>>(emSTATE_SLOWALL);
    Define<kMoveAndSkill, Call<&Npc::Freeze>, Call<&Npc::UnFreeze>>(emSTATE_FREEZE);
    Define<kMoveAndSkill>(emSTATE_CONFUSE);
    Define<kMoveAndSkill, StartKnock>(emSTATE_KNOCK);
    Define<kMoveAndSkill, StartDrag>(emSTATE_DRAG);
    Define<kSkill>(emSTATE_SILENCE);
    Define<kNone, Call<&Npc::Hide>, Call<&Npc::UnHide>>(emSTATE_HIDE);
    // Bans nothing, yet it takes both places in the tables, so adding another handler for this
    // state throws.
    Define<kNone>(emSTATE_ZHICAN);
    Define<kMoveAndSkill, StartFloat, EndFloat>(emSTATE_FLOAT);
}

void SpecialState::AddReceiveHandler(NPC_STATE state, Handler handler) { Register(receiveFuncs, state, handler); }

void SpecialState::AddEndHandler(NPC_STATE state, Handler handler) { Register(endFuncs, state, handler); }

void SpecialState::OnReceiveState(const Ref<Npc>& npc, NPC_STATE state, int32_t time, int32_t parameter, int32_t x,
                                  int32_t y, uint32_t launcherId) {
    if (!IsValid(state)) return;
    // May be empty. The handlers run all the same, and just the graphics are left out.
    const Ref<SpecialState> definition = SpecialStateMgr::Instance().GetState(state);
    NpcAttribGroupState& own = npc->State(state);
    // A renewed state is ended first, or its bans would be counted twice: forbitMove goes from 1
    // to 0 and back to 1.
    if (npc->HaveState(state)) {
        own.ClearState();
        OnEndState(npc, state);
    }
    // The end handler has run by now if the state was active. The graphics node is removed in
    // either case.
    if (time == 0) {
        if (definition) npc->RemoveStateGraphicsNode(definition->mStateSpecialId);
        return;
    }
    npc->StartState(state, time);
    // The parameter and the destination must be in place before Run. The handler is given this
    // same state object, and a knock or a drag reads gDestination.
    own.m_nParam = parameter;
    gDestination = {x, y};
    Run(receiveFuncs, *npc, state);
    if (definition) definition->ShowOn(npc, time, launcherId);
}

// Just runs the handler: it neither clears the state nor removes the graphics node.
void SpecialState::OnEndState(const Ref<Npc>& npc, NPC_STATE state) {
    if (IsValid(state)) Run(endFuncs, *npc, state);
}

void SpecialState::ShowOn(const Ref<Npc>& npc, int32_t time, uint32_t launcherId) const {
    const Ref<Npc> own = Player::me()->npc;
    const bool concernsOwnPlayer = own && (npc == own || launcherId == own->id);
    // Announced when the own player bears or launched the state, and before the node is added. A
    // renewal finds the node still there and stays silent.
    if (concernsOwnPlayer && mNpcState < emSTATE_NUM && !npc->dicStateGraphics.ContainsKey(mStateSpecialId))
        Messenger<Ref<Npc>, NPC_STATE>::Broadcast(MessengerKeyDefine::Key_JumpwordNpc_state, npc, mNpcState);
    // An endless time of -1 is passed as INT32_MAX and then as -1; a time of 30 is passed as 30
    // twice.
    npc->AddStateGraphicsNode(mStateSpecialId, time < 0 ? INT32_MAX : time, time, mStatePriority);
}
