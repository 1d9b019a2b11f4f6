// The server derives the same values from the same seed. Every step of the generator counts, also one whose result is
// thrown away, so none may be dropped or moved.

#include "base/Log.h"
#include "base/Numbers.h"
#include "combat/attributes/MagicDesc.h"
#include "core/GameUtils.h"
#include "items/Item.h"
#include "items/equipment/FamousgeneralSetting.h"
#include "items/tables/ItemSetting.h"

namespace {

using Equipment = BASICPROP_EQUIPMENT;

constexpr int32_t kFullDurability = 1000;
constexpr uint32_t kMultiplier = 3877;
constexpr uint32_t kIncrement = 29573;
// Draw takes one step for each of its three values, and SkipSlots relies on this number. If the
// two disagreed, every draw after a skipped slot would differ.
constexpr int32_t kStepsInASlot = 3;
constexpr int32_t kHighestMagicLevel = 200;
constexpr int32_t kBestQuality = 255;
constexpr int32_t kSuitGrades = 31;
constexpr int32_t kDragonBallAdditions = 4;
constexpr uint8_t kClosedSocket = 255;
constexpr int32_t kGemDetailType = 1;

/// This attribute keeps two numbers in its first value.
MagicAttrib Unpacked(MagicAttrib attribute) {
    if (attribute.attribType != MAGIC_ATTRIB::magic_addstealfeatureskill) return attribute;
    // The high part has to be taken out before the mask removes it: 773 (0x0305) becomes 3 in the
    // second value and 5 in the first.
    attribute.value[1] = attribute.value[0] >> 8;
    attribute.value[0] &= 0xFF;
    return attribute;
}

/// Where a draw from `state` lies in the range, from 0 to 255 and rounded up.
int32_t QualityOf(uint32_t state, BPT_RANGE range) {
    const int64_t width = range.nMax - range.nMin;
    // An empty or reversed range has no position to measure, and the division below needs a width
    // above zero.
    if (width <= 0) return 0;
    // In a range of 10 to 20, a draw that lands 3 above the minimum gives (3 * 255 + 9) / 10 = 77.
    // ValueAt turns 77 back into 13.
    return static_cast<int32_t>((state % (width + 1) * kBestQuality + width - 1) / width);
}

int32_t ValueAt(int32_t quality, BPT_RANGE range) {
    const int32_t scaled = (range.nMax - range.nMin) * quality;
    // Rounds to the nearest value by the remainder: quality 77 over a width of 10 gives 770, which
    // is 3 with 5 left over, so 3 is added. A remainder of 128 or more adds one.
    return range.nMin + scaled / kBestQuality + (scaled % kBestQuality > kBestQuality / 2 ? 1 : 0);
}

/// Of the slots with one attribute only the strongest counts; among equals, the first.
void ActivateStrongest(List<RandomMaSet>& slots) {
    const auto strength = [](const RandomMaSet& slot) { return std::pair(slot.nLvl, slot.sMagicAttrib.value[0]); };
    for (RandomMaSet& slot : slots) {
        // Level is compared before the first value, so level 6 with value 1 beats level 5 with
        // value 90. The address breaks ties, which leaves exactly one active slot per attribute
        // even when two are identical.
        slot.bActive = !slots.Any([&](const RandomMaSet& rival) {
            return rival.sMagicAttrib.attribType == slot.sMagicAttrib.attribType &&
                   (strength(rival) > strength(slot) || (strength(rival) == strength(slot) && &rival < &slot));
        });
    }
}

/// Where n steps of the generator lead from any state x: x * a^n + c * (a^(n-1) + ... + a + 1), which is n steps in
/// one. An item skips up to eight empty slots of three steps at a time.
struct Leap {
    // The defaults are the leap of zero steps, which leaves a state unchanged and from which the
    // table is built up.
    uint32_t multiplier = 1;
    uint32_t increment = 0;
};
constexpr auto kLeaps = [] {
    std::array<Leap, BASICPROP_EQUIPMENT::kEnhanceSlots * kStepsInASlot + 1> leaps;
    // Each entry adds one step to the entry before: two steps give 3877 * 3877 = 15031129 and
    // 29573 * 3877 + 29573 = 114684094. Unsigned arithmetic wraps the same way in a leap as in
    // single steps, so both reach the same state.
    for (size_t steps = 1; steps < leaps.size(); ++steps)
        leaps[steps] = {leaps[steps - 1].multiplier * kMultiplier,
                        leaps[steps - 1].increment * kMultiplier + kIncrement};
    return leaps;
}();

/// Makes room for the rows at once: most items are new, and their lists would otherwise grow a row at a time.
template <class T>
void MakeRoom(List<T>& list, int32_t rows) {
    list.Clear();
    if (rows > 0) list.Reserve(rows);
}

}  // namespace

// The whole new state is the result, and overflow wraps modulo 2^32 as part of the sequence. A
// seed of 1 gives 33450.
uint32_t Item::Random() { return randomSeed = randomSeed * kMultiplier + kIncrement; }

int32_t Item::getEquipRandomValue(int32_t min, int32_t max) {
    // The step comes before the width is looked at, so a reversed range, which yields `min`, uses
    // up the generator just like a valid one. State 33450 over 10 to 20 gives 33450 % 11 = 10,
    // hence 20.
    const uint32_t state = Random();
    const int32_t width = max - min;
    return width < 0 ? min : min + static_cast<int32_t>(state % (static_cast<uint32_t>(width) + 1));
}

// Takes exactly three steps, in the order of the values, even where a range holds a single number.
MagicAttrib Item::Draw(MAGIC_ATTRIB type, const std::array<BPT_RANGE, 3>& ranges) {
    MagicAttrib attribute(type, 0, 0, 0);
    for (size_t value = 0; value < ranges.size(); ++value)
        attribute.value[value] = getEquipRandomValue(ranges[value].nMin, ranges[value].nMax);
    return attribute;
}

// Stands in for the draws of slots that a template leaves empty, so that what follows starts from
// the same state however many rows there are. A list that fills or exceeds its slots skips
// nothing.
void Item::SkipSlots(int32_t slots) {
    if (slots <= 0) return;
    const Leap& leap = kLeaps.at(static_cast<size_t>(slots * kStepsInASlot));
    randomSeed = randomSeed * leap.multiplier + leap.increment;
}

// The four attribute setters share one generator, so their order is part of the result.
// SetBattlePoint comes last because it reads the random attributes, the gems and the dragon ball
// wash data that the earlier calls fill in.
void Item::Generate() {
    IsTrak = false;
    // Starting again from the original seed keeps the draws independent of any steps taken before.
    randomSeed = orgRandomSeed;
    const int32_t growth = setBaseAtt();
    setColorAtt();
    setRandAtt();
    setEnhanceAtt();
    SetGemData();
    SetCDTimeInfo();
    setFamousGeneralAtt();
    SetDurability(IsPastTimeOut() ? 0 : kFullDurability, kFullDurability);
    SetBattlePoint(growth);
}

// Returns the growth percentage of the first equipment row, which SetBattlePoint later applies to
// the battle points; without an equipment template it is 0.
int32_t Item::setBaseAtt() {
    baseAtt.Clear();
    if (const auto gem = GemKind()) {
        MakeRoom(baseAtt, gem->aryBasic.Count());
        for (const BPT_ATTR& row : gem->aryBasic) baseAtt.Add(Draw(row.nAttrib, row.aryRange));
    }

    const auto equipment = EquipmentKind();
    if (!equipment) return 0;
    MakeRoom(baseAtt, equipment->aryBasic.Count());
    // The rows of a template mostly share their growth, which is then looked up once.
    std::optional<int32_t> grownBy;
    int32_t percent = 0, added = 0, firstPercent = 0;
    for (const BPT_ATTR& row : equipment->aryBasic) {
        if (grownBy != row.growID) {
            percent = ItemSetting::GetGrowthValue(row.growID, enhance).nMin;
            added = ItemSetting::GetUpLevelGrowthValue(row.growID, refineLevel).nMin;
            // `grownBy` is empty only at the first row, so later rows with another growth do not
            // change the returned percentage.
            if (!grownBy) firstPercent = percent;
            grownBy = row.growID;
        }
        MagicAttrib attribute = Draw(row.nAttrib, row.aryRange);
        // Refinement is added before the percentage is applied, in whole numbers: 50 with 5 added
        // and 20 percent becomes 55 * 120 / 100 = 66. Values below 1 stay as drawn, so an unused
        // value does not start to grow.
        for (int32_t& value : attribute.value)
            if (value >= 1) value = (value + added) * (percent + 100) / 100;
        baseAtt.Add(Unpacked(attribute));
    }
    SkipSlots(Equipment::kAttributeSlots - baseAtt.Count());
    return firstPercent;
}

// These rows are drawn like the base rows but take no growth from enhancement or refinement.
void Item::setColorAtt() {
    colorAtt.Clear();
    const auto equipment = EquipmentKind();
    if (!equipment) return;
    MakeRoom(colorAtt, equipment->aryColor.Count());
    for (const BPT_ATTR& row : equipment->aryColor) colorAtt.Add(Unpacked(Draw(row.nAttrib, row.aryRange)));
    SkipSlots(Equipment::kAttributeSlots - colorAtt.Count());
}

Ref<BASICPROP_MAGICATTRIB> Item::Describe(MAGIC_ATTRIB magic, int32_t level) const {
    return IsRideEquip() ? MagicDesc::GetMagicDes_RideEquip(magic, level) : MagicDesc::GetMagicDes(magic, level);
}

void Item::setRandAtt() {
    randMaAtt.Clear();
    if (!IsUseRandom()) return;
    if (const auto piece = SuiteKind()) {
        MakeRoom(randMaAtt, piece->aryRand.Count());
        DrawSuitAttributes(*piece);
    } else if (const int32_t slots = RandomSlotsInUse(); slots > 0) {
        // With no attribute named in any slot, nothing is drawn, and the generator takes no step.
        MakeRoom(randMaAtt, slots);
        // Qualities that are already there, such as those read from an item link, are used as they
        // are, and the three steps per slot of the roll are then not taken.
        if (randMaValue == decltype(randMaValue){}) RollQualities();
        DrawRandomAttributes();
        ActivateStrongest(randMaAtt);
    }
    // Invalid types are removed only after the drawing, so that their rows have still taken their
    // steps.
    randMaAtt.RemoveAll([](const RandomMaSet& slot) {
        const MAGIC_ATTRIB type = slot.sMagicAttrib.attribType;
        return type <= MAGIC_ATTRIB::magic_invalid || type >= MAGIC_ATTRIB::magic_end;
    });
}

void Item::DrawSuitAttributes(const BASICPROP_EQUIP_SUITE& piece) {
    for (const BPT_SUITE_RANDMA& row : piece.aryRand) {
        RandomMaSet& slot = randMaAtt.Add({});
        slot.sMagicAttrib.attribType = row.nAttrib;
        slot.bActive = true;
        slot.nLvl = row.nLvl;
        for (size_t value = 0; value < row.aryRange.size(); ++value) {
            const BPT_RANGE range = row.aryRange[value];
            // The enhancement picks one of 31 equal bands. For 100 to 410 a band is 10 wide, so
            // enhancement 5 gives 150 to 160 and enhancement 30 reaches 400 to 410. A range
            // narrower than 31 has bands of 0 and yields its minimum, though the step is still
            // taken.
            const int32_t grade = (range.nMax - range.nMin) / kSuitGrades;
            slot.sMagicAttrib.value[value] = range.nMin + enhance * grade + getEquipRandomValue(0, grade);
        }
    }
}

int32_t Item::RandomSlotsInUse() const {
    int32_t slots = 0;
    // `genInfo` holds pairs here, the attribute at the even place and its level at the odd one.
    // Used slots need not be adjacent, so all of them are looked at.
    for (int32_t slot = 0; slot < kRandomSlots; ++slot) slots += genInfo[2 * slot] > 0 ? 1 : 0;
    return slots;
}

void Item::RollQualities() {
    for (int32_t slot = 0; slot < kRandomSlots; ++slot) {
        const int32_t magic = genInfo[2 * slot];
        if (magic <= 0) continue;
        const int32_t level = std::clamp(genInfo[2 * slot + 1], 1, kHighestMagicLevel);
        const auto plain = Describe(static_cast<MAGIC_ATTRIB>(magic), level);
        // The enhancement is added after the clamp, so this level may exceed the highest one.
        const auto enhanced = Describe(static_cast<MAGIC_ATTRIB>(magic), level + enhance);
        if (!plain || !enhanced) {
            Log::Warning("no desc for magic {0}", magic);
            continue;
        }
        // One state serves both ranges; the two steps after it bring the slot to three, and their
        // results are not used.
        const uint32_t state = Random();
        Random();
        Random();
        // The better of the two placings is kept. State 7 lies at 7 of 0 to 10, quality 179, but
        // at 7 % 5 = 2 of 0 to 4, quality 128, so 179 is stored.
        randMaValue[slot] = static_cast<uint8_t>(
            std::max(QualityOf(state, plain->sMA.aryRange[0]), QualityOf(state, enhanced->sMA.aryRange[0])));
    }
}

void Item::DrawRandomAttributes() {
    for (int32_t slot = 0; slot < kRandomSlots; ++slot) {
        const int32_t magic = genInfo[2 * slot];
        if (magic <= 0) continue;
        // The plain level is used, without the enhancement, which has its effect only through the
        // quality in RollQualities.
        const int32_t level = std::clamp(genInfo[2 * slot + 1], 1, kHighestMagicLevel);
        const auto description = Describe(static_cast<MAGIC_ATTRIB>(magic), level);
        if (!description) {
            Log::Warning("no desc for magic {0}", magic);
            continue;
        }
        const auto& ranges = description->sMA.aryRange;
        RandomMaSet& drawn = randMaAtt.Add({});
        drawn.nLvl = level;
        drawn.sMagicAttrib.attribType = description->sMA.nAttrib;
        for (size_t value = 0; value < ranges.size(); ++value) {
            // This step is taken for every value. The first value then comes from the stored
            // quality without another step, while the others take a second one.
            Random();
            drawn.sMagicAttrib.value[value] = value == 0 ? ValueAt(randMaValue[slot], ranges[0])
                                                         : getEquipRandomValue(ranges[value].nMin, ranges[value].nMax);
        }
    }
}

void Item::setEnhanceAtt() {
    enhanceAtt.Clear();
    const auto equipment = EquipmentKind();
    if (!IsEquip() || !equipment) return;
    MakeRoom(enhanceAtt, equipment->aryEnh.Count());
    for (const BPT_EQUIP_ENHMA& row : equipment->aryEnh)
        enhanceAtt.Add({{.sMagicAttrib = Draw(row.nAttrib, row.aryRange)}, row.nTimes});
    // Brings the generator to the same state whatever the number of enhancement rows.
    SkipSlots(Equipment::kEnhanceSlots - enhanceAtt.Count());
}

void Item::SetGemData() {
    DragonBallWashAtt.Clear();
    if (HasDragonBallSlots()) {
        // On a dragon ball the same three bytes per socket describe wash attributes instead of
        // gems.
        for (int32_t slot = 0; slot < kSockets; ++slot)
            DragonBallWashAtt.Add({gemByteData[3 * slot], gemByteData[3 * slot + 1], gemByteData[3 * slot + 2]});
        return;
    }
    for (int32_t slot = 0; slot < kSockets; ++slot) {
        const uint8_t state = gemByteData[3 * slot];
        const uint8_t particular = gemByteData[3 * slot + 1];
        EquipGemData& socket = gemData[slot];
        // The byte 255 means closed; any other is shifted up by one, so 0 becomes the state
        // numbered 1.
        socket.mGemSlotState = state == kClosedSocket ? EquipGemSlotState::Close : EquipGemSlotState{state + 1};
        // Most sockets are empty, and were left so by the last clearing: their reference is not written again.
        if (particular != 0)
            socket.mGem = CreateItem(
                ItemIndex{Underlying(ITEM_GENRE::item_Gem), kGemDetailType, particular, gemByteData[3 * slot + 2]});
        else if (socket.mGem)
            socket.mGem = nullptr;
    }
}

void Item::SetCDTimeInfo() {
    TotalCDTime = GameUtils::ServerToEngineTime(GetCDTime());
    if (TotalCDTime <= 0) return;
    timeOutType = 1;
    // For an item with a cooldown, `timeOut` carries the time left of it. It is moved out and
    // zeroed, so a second call without a fresh `timeOut` would set the cooldown left to 0.
    mCooldownLeft = static_cast<int32_t>(std::exchange(timeOut, 0));
}

Ref<FamousgeneralData> Item::FamousGeneralRow() const {
    return FamousgeneralSetting::GetFamousgeneralData(FamousGeneralId, index.nDetailType, FamousGeneralEquipLevel,
                                                      FamousGeneralLv);
}

void Item::setFamousGeneralAtt() {
    if (HasDragonBallSlots()) {
        DragonBallAdditionAtt.Clear();
        // On a dragon ball the first four numbers of `genInfo` are one per addition, not pairs,
        // and the additions are numbered from 1.
        for (int32_t addition = 0; addition < kDragonBallAdditions; ++addition)
            DragonBallAdditionAtt.Add(ItemSetting::GetDragonBallAdditionMagic(addition + 1, genInfo[addition]));
        return;
    }
    if (!IsEquip() || FamousGeneralId < 1) return;
    if (const Ref<FamousgeneralData> bond = FamousGeneralRow())
        famousGeneralAtt = FamousgeneralSetting::GetMaigcs(bond->MagicID).value_or(List<MagicAttrib>());
}

// Reads DragonBallWashAtt, so SetGemData must have run before. Washes whose state is 0 add
// nothing.
int32_t Item::DragonBallPoints() const {
    int32_t points = 0;
    for (int32_t addition = 0; addition < kDragonBallAdditions; ++addition)
        points += ItemSetting::GetDragonBallAdditionFightPower(addition + 1, genInfo[addition]);
    for (const DargonBallWashData& wash : DragonBallWashAtt)
        if (wash.state > 0) points += ItemSetting::GetDragonBallWashFightPower(wash.MagicId, wash.level);
    return points;
}

void Item::SetBattlePoint(int32_t percent) {
    battlePoint = baseBattlePoint = info->nValue;
    if (!IsEquip()) return;
    if (IsDragonBall()) {
        battlePoint += DragonBallPoints();
        return;
    }

    const Ref<EquipUpLevelInfo> upLevel = ItemSetting::GetEquipUpLevelInfo(index.nDetailType, refineLevel);
    const int32_t plain = baseBattlePoint + (upLevel ? upLevel->Ability : 0);
    // The growth covers the template's value and the refinement together: 1000 and 200 at 25
    // percent give 1500. Gems, random attributes and the general's bond are added afterwards and
    // do not grow.
    battlePoint = ToInt((static_cast<float>(percent) / 100 + 1) * static_cast<float>(plain));

    for (const EquipGemData& socket : gemData)
        if (socket.mGem) battlePoint += socket.mGem->battlePoint;

    randomBattlePoint = 0;
    // Slots that ActivateStrongest turned off stay in the list but add no points.
    for (const RandomMaSet& slot : randMaAtt)
        if (const auto description = Describe(slot.sMagicAttrib.attribType, slot.nLvl); description && slot.bActive)
            randomBattlePoint += description->nValue;
    battlePoint += randomBattlePoint;

    if (FamousGeneralId == 0) return;
    if (const Ref<FamousgeneralData> bond = FamousGeneralRow()) battlePoint += bond->FightPower;
}
