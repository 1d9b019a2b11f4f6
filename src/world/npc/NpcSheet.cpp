/*
 * Works out the values in force on an attribute sheet from bases, percentages and flat additions.
 * The Calc methods build a result anew from its parts, while the Change methods move a base and
 * its percentage and add just the growth to a running total, which keeps what other sources have
 * put into that total. The bases and rates of those totals should therefore change through these
 * methods, or a later growth is reckoned from the wrong start.
 */
#include "world/npc/NpcSheet.h"

namespace {

constexpr int32_t kPerMille = 1000;

/// In single precision, like the server, whose numbers the player compares these with.
int32_t Boosted(int32_t base, int32_t addPercent, int32_t flat) {
    return ToInt(static_cast<float>(base * (addPercent + 100)) / 100 + static_cast<float>(flat));
}

// The second percentage works on the boosted sum, flat part included: 100 with 20 percent and 30
// flat is 150, and 50 percent more makes 225. The result never drops below 0.
int32_t ResistInForce(int32_t base, int32_t addPercent, int32_t flat, int32_t sumPercent) {
    const auto inner = static_cast<float>(Boosted(base, addPercent, flat));
    return std::max(0, ToInt((static_cast<float>(sumPercent) / 100 + 1) * inner));
}

/// Moves a base and its percentage, and gives by how much their product has grown.
int32_t ChangeShare(int32_t& base, int32_t baseChange, int32_t& rate, int32_t rateChange, int32_t whole) {
    // With base 1000, rate 100 and whole 1000 the share is 100; adding 500 and 100 makes it 1500 *
    // 200 / 1000 = 300, so 200 is returned. Both shares are cut to whole numbers alike, so taking
    // the same changes back returns exactly -200.
    const int32_t before = base * rate / whole;
    base += baseChange;
    rate += rateChange;
    return base * rate / whole - before;
}

NpcSheet::Pair ChangeShares(NpcSheet::Pair& bases, NpcSheet::Pair baseChanges, int32_t& rate, int32_t rateChange) {
    // Both halves must start from the old rate, so the physical one moves a copy and the real rate
    // is raised once.
    int32_t physicsRate = rate;
    return {ChangeShare(bases[0], baseChanges[0], physicsRate, rateChange, kPerMille),
            ChangeShare(bases[1], baseChanges[1], rate, rateChange, kPerMille)};
}

}  // namespace

// A negative time counts as having the state, since it never runs out. A value outside the
// enumeration gives false, where State would throw.
bool NpcSheet::HaveState(NPC_STATE state) const {
    const auto index = static_cast<size_t>(state);
    return index < arrStates.size() && arrStates[index].mRestTime != 0;
}

int32_t NpcSheet::CurPhysicsAttack() const {
    return Boosted(currentAddPhysicsDamage, addPhysicsDamageP, addPhysicsDamage);
}

int32_t NpcSheet::CurMagicAttack() const {
    return Boosted(magicDamage.value[0], currentMagicPhysicsEnhanceP, magicPhysicsDamage.value[0]);
}

void NpcSheet::CalcDefend() { currentDefend = Boosted(baseDefend, defendAddP, defend); }

void NpcSheet::CalcAttackRating() { currentAttackRating = Boosted(baseAttackRating, attackRatingAddP, attackRating); }

// SetResist overwrites both the plain and the current resistance of the damage type, so amounts
// put there by AddResist or AddCurResist are lost here.
void NpcSheet::CalcPhysicsResist() {
    currentPhysicsResist = ResistInForce(basePhysicsResist, physicsResistP, physicsResistV, sumPhysicsResistP);
    SetResist(DAMAGE_TYPE::damage_physics, currentPhysicsResist);
}

void NpcSheet::CalcMagicResist() {
    currentMagicResist = ResistInForce(baseMagicResist, magicResistP, magicResistV, sumMagicResistP);
    SetResist(DAMAGE_TYPE::damage_magic, currentMagicResist);
}

// With manaMax 1000 at 10 percent, changes of 100, 10 and 50 raise the share from 100 to 220, and
// the total by 100 + 50 + 120 = 270.
void NpcSheet::ChangeManaMax(int32_t baseChange, int32_t addPChange, int32_t addVChange) {
    currentManaMax += baseChange + addVChange + ChangeShare(manaMax, baseChange, manaMaxAddP, addPChange, 100);
}

void NpcSheet::ChangeStaminaMax(int32_t baseChange, int32_t addPChange, int32_t addVChange) {
    currentStaminaMax += baseChange + addVChange + ChangeShare(staminaMax, baseChange, staminaMaxAddP, addPChange, 100);
}

void NpcSheet::ChangeAllLife(int32_t baseChange, int32_t percentChange) {
    const auto share = [this] {
        return ToInt<int64_t>(static_cast<float>(baseLife) / kPerMille * static_cast<float>(allLifeP));
    };
    // The old share comes out before the base and rate move, and the new one goes in after. The
    // base itself isn't added: at a rate of 100, raising baseLife from 2000 to 3000 lifts the
    // maximum by 100.
    currentLifeMax -= share();
    baseLife += baseChange;
    allLifeP += percentChange;
    currentLifeMax += share();
}

void NpcSheet::ChangeAllArmorBreaking(int32_t baseChange, int32_t percentChange) {
    physicsAndMagicArmorBreaking +=
        ChangeShare(baseArmorBreaking, baseChange, allArmorBreakingP, percentChange, kPerMille);
}

void NpcSheet::ChangeAllDamage(int32_t physicsChange, int32_t magicChange, int32_t percentChange) {
    const auto [physics, magic] = ChangeShares(baseDamage, {physicsChange, magicChange}, allDamageP, percentChange);
    addPhysicsDamage += physics;
    // The least and the most damage move by the same amount, so the spread between them stays.
    magicPhysicsDamage.value[0] += magic;
    magicPhysicsDamage.value[2] += magic;
}

void NpcSheet::ChangeAllResist(int32_t physicsChange, int32_t magicChange, int32_t percentChange) {
    const auto [physics, magic] = ChangeShares(baseResist, {physicsChange, magicChange}, allResistP, percentChange);
    physicsResistV += physics;
    magicResistV += magic;
    // The resistances in force are built from the two flat values just changed and would be stale
    // without this.
    CalcPhysicsResist();
    CalcMagicResist();
}

void NpcSheet::ChangeAllDamageResist(int32_t physicsChange, int32_t magicChange, int32_t percentChange) {
    const auto [physics, magic] =
        ChangeShares(baseDamageResist, {physicsChange, magicChange}, allDamageResistP, percentChange);
    physicsDamageResist += physics;
    magicDamageResist += magic;
}

// Scales the stored values in place, so calls add up: 30 percent turns 250 into 175, and a second
// call works on the 175. It lowers lifeMax and leaves currentLifeMax as it is.
void NpcSheet::ReuceAttribInBattle(int32_t percent) {
    const auto reduce = [kept = 100 - percent](auto&... values) { ((values = values * kept / 100), ...); };
    reduce(lifeMax, addPhysicsDamage, magicPhysicsDamage.value[0], magicPhysicsDamage.value[2]);
    reduce(physicsResistV, magicResistV, physicsDamageResist, magicDamageResist);
    for (const size_t group : {0, 1})
        reduce(deadlyStrike[group].nDeadlystrikeDamage, deadlyStrike[group].nDefenceDeadlyStrikeDamageTrim);
    CalcPhysicsResist();
    CalcMagicResist();
}
