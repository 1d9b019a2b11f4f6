#pragma once

#include "base/Bytes.h"
#include "items/tables/EquipmentRows.h"
#include "items/tables/ItemTemplates.h"
#include "proto/ItemEnums.h"
#include "proto/WorldEnums.h"

class Item;
struct FamousgeneralData;
namespace Kprotocol {
class KVIEWITEMINFO;
}

enum class EquipGemSlotState : int32_t { Close, Lock, Open };

/// One socket of a piece of equipment.
struct REFLECTED EquipGemData {
    EquipGemSlotState mGemSlotState = EquipGemSlotState::Close;
    Ref<Item> mGem;
};

/// One item, or one stack. The server sends only its levels and a seed: the attributes are derived from those and the
/// template, step for step as the server derives them.
class REFLECTED Item final : public Object {
public:
    /// The id of an item that the player does not own.
    static constexpr uint32_t kDisplayId = UINT32_MAX;
    static constexpr int32_t kRandomSlots = 6;
    static constexpr int32_t kSockets = 8;
    static constexpr int32_t kLinkSize = 90;
    static constexpr int32_t _poolMaxCount = 200;
    static inline bool UseItemPool = true;

    // What a tidy or a count of the bag reads of every item comes first, so that it lies on the object's first line.
    uint32_t id = 0;
    int32_t count = 0;
    uint32_t timeOut = 0;  // the server's time of expiry, or 0
    Ref<BASICPROP_BASEDATA> info;
    ItemIndex index;
    int32_t enhance = 0;
    int32_t refineLevel = 0;
    int32_t FamousGeneralId = 0, FamousGeneralLv = 0, FamousGeneralEquipLevel = 0;
    int32_t DragonSoulId = 0, DragonSoulLv = 0;
    bool bind = false;
    uint32_t randomSeed = 0;  // moves on as attributes are drawn
    /// An attribute and a level for each random slot; for a dragon ball, the levels of its four additions.
    std::array<int32_t, 2 * kRandomSlots> genInfo{};
    /// Where in its range each random attribute lies, from 0 to 255. All zeros: not rolled yet.
    std::array<uint8_t, kRandomSlots> randMaValue{};
    SERIES_TYPE series{};
    int32_t maxDur = 0, curDur = 0;
    KE_ADD_ITEM_WAY byWay{};
    bool IsTrak = true;
    int32_t timeOutType = 0;  // 1 for an item with a cool-down
    int32_t battlePoint = 0, baseBattlePoint = 0, randomBattlePoint = 0;
    int32_t exchangeForbiddenTime = 0;
    List<MagicAttrib> baseAtt, colorAtt, famousGeneralAtt, DragonBallAdditionAtt;
    List<DargonBallWashData> DragonBallWashAtt;
    List<RandomMaSet> randMaAtt;
    List<EnhanceMaSet> enhanceAtt;
    uint32_t orgRandomSeed = 0;
    /// State, particular and level of each socket's gem.
    std::array<uint8_t, 3 * kSockets> gemByteData{};
    std::array<EquipGemData, kSockets> gemData;
    std::array<KEXTRA_SKILL, 4> tabExtraSkill;
    float TotalCDTime = 0;  // in seconds
    eRuneLevel RuneLevel = eRuneLevel::None;
    int32_t StageLevel = 0;

    // ---- Making and returning. Without a template, nothing is made

    Item() = default;
    Item(const ItemIndex& itemIndex, uint32_t itemId) : id(itemId), index(itemIndex) {}

    static Ref<Item> Empty();
    NOT_REFLECTED static Ref<Item> CreateItem(const Kprotocol::KVIEWITEMINFO& view);
    /// One plain item, for display.
    static Ref<Item> CreateItem(const ItemIndex& itemIndex);
    /// How `baseItem` would be with other random attributes.
    static Ref<Item> CreateItem(const Ref<Item>& baseItem, const List<int32_t>& genInfos);
    /// From what `GetData` wrote. Also empty when the bytes are too few.
    static Ref<Item> CreateItem(ByteView data, int32_t offset);
    static Ref<Item> NewItem(const ItemIndex& itemIndex, uint32_t itemId);
    /// Move the reference in: the item is cleared and pooled only when nothing else holds it.
    static void ReturnItem(Ref<Item> item);
    /// True for whoever still holds an item that was returned: it no longer exists in the game.
    bool IsReturned() const { return mIsReturned; }

    void ClearData();
    void ClearGemData();
    void ClearExtraSkillTab() { tabExtraSkill = {}; }

    /// The form in which a chat link carries it.
    Bytes GetData() const;
    /// Takes the rest of that form, after the index.
    void InitByChatData(ByteView data, int32_t offset);

    // ---- State

    void SetDurability(int32_t cur, int32_t max);
    void SetRuneLevel(eRuneLevel level);
    List<MagicAttrib> CopyBaseAtt() const { return baseAtt; }
    /// 0 for an index that the template does not have.
    int32_t GetExtParam(int32_t paramIndex) const;
    bool CanStack(const Ref<Item>& it) const;

    /// The whole cool-down, in logic ticks.
    int32_t GetCDTime() const;
    int32_t CurCDType() const;
    /// The seconds that are left.
    float CurCDTime() const;
    /// Starts what was left of its cool-down when the server described it. Only for the own player's items.
    NOT_REFLECTED void ResumeCooldown() const;

    // ---- Kinds

    static bool IsEquipGenre(int32_t genre) {
        return genre >= static_cast<int32_t>(ITEM_GENRE::item_equip_general) &&
               genre <= static_cast<int32_t>(ITEM_GENRE::item_equip_half_purple);
    }
    bool IsEquip() const { return IsEquipGenre(index.nGenre); }
    bool IsRideEquip() const;
    bool IsDragonBall() const { return IsEquip() && HasDragonBallSlots(); }
    /// Whether it gets random attributes.
    bool IsUseRandom() const;
    bool IsFakeEquip() const;
    bool CanBeAdvanced() const;
    bool CanBeResolved() const;
    bool IsRideGem() const;
    bool IsWrap() const;
    bool CanSellToNPC() const { return info->nPrice != -1; }
    bool IsEquipBroken() const { return IsEquip() && curDur < 1; }
    bool HasEquipSkill() const;
    bool IsValuable() const;
    bool IsGarbageEquip() const;
    bool IsExpire() const;
    bool IsRealProp() const { return orgRandomSeed != 0; }
    bool IsWrapItem() const;
    bool IsPartnerItem() const { return info->szClass == "PartnerItem"; }
    bool HasGemStudded() const;
    bool HasAddedRune() const { return RuneLevel > eRuneLevel::None; }
    /// A box that may still be opened, unless quick use offers another item of its group.
    bool CanOpen() const { return IsBoxInTime() && QuickUseLetsOpen(index); }
    /// The part of `CanOpen` that goes by the item itself.
    bool IsBoxInTime() const;
    /// The part that goes by its template: quick use offers nothing for it, or offers the template itself.
    static bool QuickUseLetsOpen(const ItemIndex& index);
    /// Whether the suit tables have a rune for it, and it is good enough to take one.
    bool CanAddRune() const;
    eEquipGroupType EquipGroupType() const;

    // ---- The generator (ItemAttributes.cpp)

    /// One step.
    uint32_t Random();
    /// One step, also when the range is empty; that gives `min`.
    int32_t getEquipRandomValue(int32_t min, int32_t max);

private:
    // The template as one of its kinds; null when it is another, or when there is none. It lasts as long as `info`.
    const BASICPROP_OTHER* OtherKind() const { return info ? info->AsOther() : nullptr; }
    const BASICPROP_EQUIPMENT* EquipmentKind() const { return info ? info->AsEquipment() : nullptr; }
    const BASICPROP_EQUIP_SUITE* SuiteKind() const { return info ? info->AsSuite() : nullptr; }
    const BASICPROP_GEM* GemKind() const { return info ? info->AsGem() : nullptr; }

    static Ref<Item> NewOrLog(const ItemIndex& itemIndex, uint32_t itemId);
    void CopyFrom(const Kprotocol::KVIEWITEMINFO& view);
    void CopyFrom(const Item& other);
    bool HasDragonBallSlots() const {
        return index.nDetailType == static_cast<int32_t>(ITEM_EQUIP_DETAILTYPE::equip_signet);
    }
    bool IsPastTimeOut() const;
    KE_EQUIP_POSITION EquipPosition() const;

    /// Everything that follows from a whole description.
    void Generate();
    /// Gives the enhancement's growth of the first base row, in percent, which the battle point grows by too.
    int32_t setBaseAtt();
    void setColorAtt();
    void setRandAtt();
    void setEnhanceAtt();
    void SetGemData();
    void SetCDTimeInfo();
    void setFamousGeneralAtt();
    /// `percent`: what `setBaseAtt` gave.
    void SetBattlePoint(int32_t percent);

    MagicAttrib Draw(MAGIC_ATTRIB type, const std::array<BPT_RANGE, 3>& ranges);
    void SkipSlots(int32_t slots);
    Ref<BASICPROP_MAGICATTRIB> Describe(MAGIC_ATTRIB magic, int32_t level) const;
    void DrawSuitAttributes(const BASICPROP_EQUIP_SUITE& piece);
    /// The random slots that name an attribute.
    int32_t RandomSlotsInUse() const;
    void RollQualities();
    void DrawRandomAttributes();
    int32_t DragonBallPoints() const;
    Ref<FamousgeneralData> FamousGeneralRow() const;

    int32_t mCooldownLeft = 0;  // in logic ticks
    bool mIsReturned = false;
};
