/*
 * Fills the wanted look of an entity from protocol records, from single changes and from another
 * entity's look. Records write their parts directly, while single changes pass through `Claim`,
 * which weighs priorities. The shown look is never filled here, but `SetHairColor` and the reset
 * methods forget some of it, so that the wanted look differs from it and is loaded again.
 */
#include "world/npc/NpcFeature.h"

#include "proto/kprotocol.pb.h"

using enum ePlayerActorEquipPart;

// Writes past `Claim`, so a part's priority stays: one set at 8 takes the record's id, but still
// refuses a later change at 0.
template <class Message>
void NpcFeature::TakeCommonParts(const Message& message) {
    Wanted(Helm).nResId = message.helm_resid();
    Wanted(Belt).nResId = message.belt_resid();
    Wanted(Mask).nResId = message.mask_resid();
    Wanted(Coat).nResId = message.coat_resid();
    Wanted(Pants).nResId = message.pant_resid();
}

template <class Message>
void NpcFeature::TakeFeatureRecord(const Message& message) {
    // The make-up is checked first, so that a bad record changes nothing.
    List<uint16_t> ids;
    List<uint8_t> colors;
    for (const auto id : message.feature_res_id()) ids.Add(CheckedCast<uint16_t>(id));
    for (const auto color : message.feature_color_id()) colors.Add(CheckedCast<uint8_t>(color));
    m_FeatureResIdList = std::move(ids);
    m_FeatureColorIdList = std::move(colors);

    TakeCommonParts(message);
    Wanted(Body).nResId = message.armor_res_id();
    Wanted(Weapon).nResId = message.weapon_res_id();
    Wanted(Horse).nResId = message.horse_res_id();
    Wanted(Back).nResId = message.back_res_id();
    Wanted(Headdress).nResId = message.base_hair_id();
}

void NpcFeature::SetNpcResBaseForm(const Kprotocol::PLAYER_SYNC& message) {
    TakeFeatureRecord(message);
    // The colour follows `base_hair_id`, which went to the headdress; the two feature records
    // leave that colour as it was.
    Wanted(Headdress).nChangeColorScheme = message.base_hair_color_scheme();
}

void NpcFeature::SetNpcResBaseForm(const Kprotocol::PLAYER_FEATURE_SYNC& message) { TakeFeatureRecord(message); }

void NpcFeature::SetNpcResBaseForm(const Kprotocol::NPC_FEATURE_SYNC& message) { TakeFeatureRecord(message); }

// Takes no make-up from this record, so both make-up lists keep what they held and no range check
// can throw.
void NpcFeature::SetNpcResBaseForm(const Kprotocol::PLAYER_NORMAL_SYNC_FULL& message) {
    TakeCommonParts(message);
    Wanted(Body).nResId = message.armor_resid();
    Wanted(Body).nChangeColorScheme = message.armor_color_scheme();
    Wanted(Body).nChangeColorScheme2 = message.armor_color_scheme2();
    Wanted(Weapon).nResId = message.weapon_resid();
    Wanted(Horse).nResId = message.horse_resid();
    Wanted(Foot).nResId = message.foot_resid();
    Wanted(Back).nResId = message.back_resid();
    Wanted(Headdress).nResId = message.headress_resid();
}

void NpcFeature::SetHairColor(uint32_t color) {
    m_nBaseHairColor = Wanted(Helm).nChangeColorScheme = color;
    // With the shown colour at 0, a wanted colour other than 0 differs from it, even when it is
    // the one already worn.
    Shown(Helm).nChangeColorScheme = 0;
}

// An equal priority may write: 0 over 0 and 8 over 8 pass, 0 over 8 doesn't. The priority belongs
// to the whole part, so a colour set at 8 also shuts out a later resource id at 0.
KNPCRESPART* NpcFeature::Claim(Part part, FEATURE_PART_PRIORITY priority) {
    KNPCRESPART& wanted = Wanted(part);
    if (priority < wanted.eFeautrePriority) return nullptr;
    wanted.eFeautrePriority = priority;
    return &wanted;
}

void NpcFeature::SetPartResourceId(Part part, int32_t /*sex*/, int32_t id, FEATURE_PART_PRIORITY priority) {
    if (KNPCRESPART* wanted = Claim(part, priority)) wanted->nResId = id;
}

void NpcFeature::SetPartColorScheme(Part part, uint32_t value, FEATURE_PART_PRIORITY priority) {
    if (KNPCRESPART* wanted = Claim(part, priority)) wanted->nChangeColorScheme = value;
}

void NpcFeature::SetPartColorScheme2(Part part, uint32_t value, FEATURE_PART_PRIORITY priority) {
    if (KNPCRESPART* wanted = Claim(part, priority)) wanted->nChangeColorScheme2 = value;
}

void NpcFeature::AssignBasePartInfo(const Ref<NpcFeature>& other) {
    for (size_t part = 0; part < m_asPartInfo.size(); ++part) {
        const KNPCRESPART& theirs = other->m_asPartInfo[part];
        // Walks every slot of the array, not just `kEquipParts`. At equal priority theirs wins;
        // our own priority stands either way.
        if (theirs.eFeautrePriority < m_asPartInfo[part].eFeautrePriority) continue;
        m_asPartInfo[part].nResId = theirs.nResId;
        m_asPartInfo[part].nChangeColorScheme = theirs.nChangeColorScheme;
    }
}

void NpcFeature::GetNpcAllPartRes(const Ref<NpcFeature>& feature, int32_t sex) {
    for (const Part part : kEquipParts)
        SetPartResourceId(part, sex, feature->Shown(part).nResId, feature->Shown(part).eFeautrePriority);
}

Dictionary<ePlayerActorEquipPart, int32_t> NpcFeature::GetPartResIds() const {
    Dictionary<Part, int32_t> ids;
    // These are the wanted ids, with `kNothing` for a part that was never set.
    for (const Part part : kEquipParts) ids.Add(part, m_asPartInfo[Underlying(part)].nResId);
    return ids;
}

void NpcFeature::ResetBaseFeature(int32_t sex) {
    // Only the base fields of a shown part are cleared; its priority survives.
    for (const Part part : kEquipParts) ResetBasePartResource(part, sex);
}

void NpcFeature::SetBaseFeature(int32_t sex, int32_t /*baseFeatureId*/, int32_t baseHairId, uint32_t baseHairColor) {
    // The hair is only remembered: unlike in `SetHairColor`, the wanted helm colour isn't touched.
    m_nBaseHairId = baseHairId;
    m_nBaseHairColor = baseHairColor;
    ResetBaseFeature(sex);
}
