#pragma once

#include <array>

#include "actors/ActorDefine.h"
#include "base/Dictionary.h"
#include "base/Numbers.h"
#include "world/npc/NpcEnums.h"

namespace Kprotocol {
class NPC_FEATURE_SYNC;
class PLAYER_FEATURE_SYNC;
class PLAYER_NORMAL_SYNC_FULL;
class PLAYER_SYNC;
}  // namespace Kprotocol

/// The resource of one part of an appearance.
struct REFLECTED KNPCRESPART_BASE {
    static constexpr int32_t kNothing = -1;

    int32_t nResId = kNothing;
    uint32_t nChangeColorScheme = 0;
    uint32_t nChangeColorScheme2 = 0;

    void ResetAll() { *this = {}; }
};

struct REFLECTED KNPCRESPART : KNPCRESPART_BASE {
    FEATURE_PART_PRIORITY eFeautrePriority = FEATURE_PART_PRIORITY::part_prior_normal;

    void ResetAll() { *this = {}; }
};

/// A part together with what it was before a buff changed it.
struct REFLECTED KNPCRESPART_BUFF : KNPCRESPART_BASE {
    int32_t nLastResId = 0;
    int32_t nLastChangeColorScheme = 0;
    int32_t nLastChangeColorScheme2 = 0;
};

/// How an entity is to look, and how it looks now. Records and the wardrobe write only what is wanted; once a tick
/// `Npc::ProcessFeature` loads what differs. Forgetting a shown part is the way to have it loaded again.
class REFLECTED NpcFeature final : public Object {
public:
    using Part = ePlayerActorEquipPart;
    using Parts = std::array<KNPCRESPART, Underlying(Part::Max)>;

    NOT_REFLECTED static constexpr std::array kEquipParts{Part::Helm, Part::Body,  Part::Weapon,   Part::Horse,
                                                          Part::Foot, Part::Belt,  Part::Back,     Part::Mask,
                                                          Part::Coat, Part::Pants, Part::Headdress};

    FEATURE_PRIORITY m_eFeaturePriority{};
    FEATURE_STATE m_eFeatureState{};
    FEATURE_STATE m_eFeatureStateBak{};
    FEATURE_SHOW_TYPE m_eFeatureShowType{};
    Parts m_asPartInfo;     // wanted
    Parts m_asCurPartInfo;  // shown
    /// The model that is worn while disguised or collecting; 0 is none.
    int32_t m_nNpcTemplateId = 0;
    int32_t m_nBaseHairId = 0;
    uint32_t m_nBaseHairColor = 0;
    /// The make-up and its colours.
    List<uint16_t> m_FeatureResIdList;
    List<uint8_t> m_FeatureColorIdList;

    NOT_REFLECTED KNPCRESPART& Wanted(Part part) { return At(m_asPartInfo, Underlying(part)); }
    NOT_REFLECTED KNPCRESPART& Shown(Part part) { return At(m_asCurPartInfo, Underlying(part)); }

    /// Takes the parts, whatever their priority, and the make-up. Throws `CastError` for make-up out of range.
    NOT_REFLECTED void SetNpcResBaseForm(const Kprotocol::PLAYER_SYNC& message);
    NOT_REFLECTED void SetNpcResBaseForm(const Kprotocol::PLAYER_FEATURE_SYNC& message);
    NOT_REFLECTED void SetNpcResBaseForm(const Kprotocol::NPC_FEATURE_SYNC& message);
    NOT_REFLECTED void SetNpcResBaseForm(const Kprotocol::PLAYER_NORMAL_SYNC_FULL& message);

    template <class Message>
    void SetBaseFeatureInfoFrom(const Message& message) {
        m_nBaseHairId = message.base_hair_id();
        SetHairColor(message.base_hair_color_scheme());
    }

    /// Weapon effects come with the weapon's own resource, so the records add nothing.
    template <class Message>
    void SetNpcWeaponResEffectFrom(const Message& /*message*/) {}

    void SetHairColor(uint32_t color);
    /// These three yield to a part that was set with a higher priority.
    void SetPartResourceId(Part part, int32_t sex, int32_t id,
                           FEATURE_PART_PRIORITY priority = FEATURE_PART_PRIORITY::part_prior_normal);
    void SetPartColorScheme(Part part, uint32_t value,
                            FEATURE_PART_PRIORITY priority = FEATURE_PART_PRIORITY::part_prior_normal);
    void SetPartColorScheme2(Part part, uint32_t value,
                             FEATURE_PART_PRIORITY priority = FEATURE_PART_PRIORITY::part_prior_normal);
    void AssignBasePartInfo(const Ref<NpcFeature>& other);
    /// Wants what `feature` shows.
    void GetNpcAllPartRes(const Ref<NpcFeature>& feature, int32_t sex = 0);
    Dictionary<Part, int32_t> GetPartResIds() const;

    /// These forget what is shown.
    void ResetBasePartResource(Part part, int32_t /*sex*/ = 0) { Shown(part).KNPCRESPART_BASE::ResetAll(); }
    void ResetBaseFeature(int32_t sex = 0);
    void SetBaseFeature(int32_t sex, int32_t baseFeatureId, int32_t baseHairId, uint32_t baseHairColor);

    void ResetAll() { *this = {}; }

private:
    template <class Message>
    void TakeFeatureRecord(const Message& message);
    template <class Message>
    void TakeCommonParts(const Message& message);
    /// The wanted part, when `priority` may write it; it then has that priority.
    KNPCRESPART* Claim(Part part, FEATURE_PART_PRIORITY priority);
};
