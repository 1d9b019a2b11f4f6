/*
 * Turns the bytes of the entity tables into records that NpcSetting keeps in dictionaries by id or
 * by name. Column lists pair a header with the field it fills; the headers are looked up once per
 * table, and the rows are then read through the columns found. ReadTemplate and ReadResType build
 * one record from one row, and the Load methods decide which rows are kept and under what key.
 * Values given beside a column are the fallbacks for that column.
 */
#include "world/npc/NpcSetting.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/IniFile.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/ItemManager.h"

namespace {

constexpr int32_t kLargestTemplateId = 65535;

// Ties a header to a pointer to member, so one loop can fill many fields of a record.
template <class Record, class Field>
using Column = TabField<Record, Field>;

// A further plain text column needs just a line here, since ReadTemplate walks the list. The
// headers are look-up keys, so their spelling has to stay that of the table.
constexpr Column<NpcTemplate, std::string> kTemplateTexts[] = {
    {"Name", &NpcTemplate::szName},
    {"SecondNme", &NpcTemplate::szSecondName},
    {"Desc", &NpcTemplate::npcDes},
    {"Title", &NpcTemplate::npcTitle},
    {"NpcResType", &NpcTemplate::res},
    {"SkillParam", &NpcTemplate::szSkillParam},
    {"PropParam", &NpcTemplate::szPropParam},
    {"Portrait", &NpcTemplate::szPortrait},
    {"ClassName", &NpcTemplate::szClassName},
    {"TipsTitle", &NpcTemplate::szTipsTitle},
    {"TipsShowName", &NpcTemplate::szTipsShowName},
    {"DialogIcon", &NpcTemplate::szDialogIcon},
    {"DialogName", &NpcTemplate::szDialogName},
    {"HeadPic", &NpcTemplate::szHeadPic},
};

// A cell of -1 leaves these false, while it would set a flag of kFlagsUnlessZero. Moving a column
// between the two lists therefore changes what negative cells mean.
constexpr Column<NpcTemplate, bool> kFlagsAboveZero[] = {
    {"Hide", &NpcTemplate::bIsHide},
    {"ShowCamp", &NpcTemplate::bShowCamp},
    {"IsImportantNPC", &NpcTemplate::IsImportantNPC},
    {"IsHideBossHead", &NpcTemplate::IsHideBossHead},
    {"QuickTeam", &NpcTemplate::IsQuickTeam},
    {"HasTalkTips", &NpcTemplate::HasTalkTips},
    {"IsHurtLimitation", &NpcTemplate::IsHurtLimitation},
};

// Any number other than 0 sets these, negative ones included.
constexpr Column<NpcTemplate, bool> kFlagsUnlessZero[] = {
    {"IsCollection", &NpcTemplate::bIsCollection}, {"IsEmptyNpc", &NpcTemplate::bIsEmptyNpc},
    {"IsHideName", &NpcTemplate::bIsHideName},     {"IsHideBlood", &NpcTemplate::bIsHideBlood},
    {"HideDamage", &NpcTemplate::bHideDamage},     {"HideDamageColor", &NpcTemplate::bHideDanageColor},
    {"HideDeadFly", &NpcTemplate::bHideDeadFly},
};

// The fallback for these isn't given here: LoadNpcGoldTemplate passes the value the field has in a
// new record.
constexpr Column<NpcGoldTemplateInfo, int32_t> kGoldNumbers[] = {
    {"Exp", &NpcGoldTemplateInfo::mExp},
    {"Life", &NpcGoldTemplateInfo::mLife},
    {"LifeReplenish", &NpcGoldTemplateInfo::mLifeReplenish},
    {"AttackRating", &NpcGoldTemplateInfo::mAttackRating},
    {"Defense", &NpcGoldTemplateInfo::mDefense},
    {"MinDamage", &NpcGoldTemplateInfo::mMinDamage},
    {"MaxDamage", &NpcGoldTemplateInfo::mMaxDamage},
    {"Treasure", &NpcGoldTemplateInfo::mTreasure},
    {"WalkSpeed", &NpcGoldTemplateInfo::mWalkSpeed},
    {"RunSpeed", &NpcGoldTemplateInfo::mRunSpeed},
    {"AttackSpeed", &NpcGoldTemplateInfo::mAttackSpeed},
    {"CastSpeed", &NpcGoldTemplateInfo::mCastSpeed},
    {"SkillId", &NpcGoldTemplateInfo::mSkill5ID},
    {"SkillLevel", &NpcGoldTemplateInfo::mSkill5Level},
    {"FireResist", &NpcGoldTemplateInfo::mFireResist},
    {"ColdResist", &NpcGoldTemplateInfo::mColdResist},
    {"LightingResist", &NpcGoldTemplateInfo::mLightingResist},
    {"PoisonResist", &NpcGoldTemplateInfo::mPoisonResist},
    {"PhycicsResist", &NpcGoldTemplateInfo::mPhycicsResist},
    {"GouHuoDrop", &NpcGoldTemplateInfo::mGouHuoDrop},
    {"BloodType", &NpcGoldTemplateInfo::mBloodType},
};

/// The columns of the table of templates.
struct TemplateColumns : TabColumns {
    using TabColumns::TabColumns;

    // These initialisers run when the struct is built from a table, after its TabColumns base,
    // which is why they can call Find.
    FoundColumnsOf<kTemplateTexts> texts = Find(kTemplateTexts);
    FoundColumnsOf<kFlagsAboveZero> flagsAboveZero = Find(kFlagsAboveZero);
    FoundColumnsOf<kFlagsUnlessZero> flagsUnlessZero = Find(kFlagsUnlessZero);
    TabColumn id = Find("Id"), idle = Find("Idle"), kind = Find("Kind"), bgmId = Find("BgmId"), noBoss = Find("NoBoss"),
              deathFrame = Find("DeathFrame"), walkSpeed = Find("WalkSpeed"), runSpeed = Find("RunSpeed"),
              talkAudioId = Find("TalkAudioId"), shadowScale = Find("ShadowScale"), pickEffect = Find("PickEff");
};

// Builds a new record for the row, so no two templates share one.
Ref<NpcTemplate> ReadTemplate(const TabRow& row, const TemplateColumns& columns) {
    const Ref<NpcTemplate> made = New<NpcTemplate>();
    NpcTemplate& npc = *made;
    // The fields start empty, as an empty cell leaves them.
    for (const auto& [column, field] : columns.texts)
        if (const std::string_view text = row.Text(column); !text.empty()) npc.*field = text;
    for (const auto& [column, field] : columns.flagsAboveZero) npc.*field = row.Int(column) > 0;
    for (const auto& [column, field] : columns.flagsUnlessZero) npc.*field = row.Int(column) != 0;
    // Stricter than the flag lists: 1 sets it, and 2 or -1 does not.
    npc.bPlayIdleState = row.Int(columns.idle) == 1;
    // Keeps the low eight bits, so a cell of 256 would be stored as 0.
    npc.byKind = static_cast<uint8_t>(row.Int(columns.kind));
    npc.nBgmId = row.Int(columns.bgmId);
    npc.nNoBoss = row.Int(columns.noBoss);
    // The fallbacks 18, 5 and 10 stand in for the frame and the two speeds; the plain Int calls
    // around them name none.
    npc.nDeathFrame = row.Int(columns.deathFrame, 18);
    npc.nWalkSpeed = row.Int(columns.walkSpeed, 5);
    npc.nRunSpeed = row.Int(columns.runSpeed, 10);
    npc.talkAudioId = row.Int(columns.talkAudioId);
    npc.nShadowScale = row.Float(columns.shadowScale, 1);
    if (const std::string_view effect = row.Text(columns.pickEffect); !effect.empty()) {
        // The bundle's name, then the effect's; a cell without the second is refused as a missing piece.
        const size_t comma = effect.find(',');
        CheckIndex(1, comma == effect.npos ? 1 : 2);
        // With "a,b,c" the comma is at 1, the rest is "b,c", and the two names become "a" and "b";
        // what follows a second comma is ignored. With "a,b" the second find gives npos, and
        // substr then takes the whole rest.
        const std::string_view rest = effect.substr(comma + 1);
        npc.szPickEffAbName = effect.substr(0, comma);
        npc.szPickEffResName = rest.substr(0, rest.find(','));
    }
    return made;
}

// Taken from the array in the record, so the number of columns looked up follows its size.
constexpr size_t kSubActions = std::tuple_size_v<decltype(NpcSetting::NpcResTypeInfo::subActionName)>;

/// The columns of the table of model kinds.
struct ResTypeColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn type = Find("NpcResType"), resName = Find("ResName"), scaleX = Find("ScaleX"), scaleY = Find("ScaleY"),
              scaleZ = Find("ScaleZ"), camPos = Find("CameraPos"), camRot = Find("CameraRotate"),
              camField = Find("fieldview"), nameOffset = Find("NpcNameOffest"), bindBone = Find("BindBoneName"),
              action = Find("ActionName"), flyDeadDistance = Find("DeadFlyDistance"),
              flyDeadHeight = Find("DeadFlyHeight"), flyDeadDuration = Find("DeadFlyDuration"),
              flyDeadScale = Find("DeadFlyAnimatorScale"), deadTimescale = Find("DeadTimescale"),
              recoverTimescale = Find("RecoverTimescale"), talkDistance = Find("TalkDistance");
    // One column for each pose of a passenger, in the order TakeSeat uses: index 0 belongs to seat
    // 2.
    std::array<TabColumn, kSubActions> subActions = Numbered<kSubActions>("SubActionName{0}");
};

// The fallbacks here differ in places from the initial values of the struct: camField falls back
// to 20 rather than 0, and flyDeadDistance to 5 rather than 0. A record made without a row
// therefore doesn't match one read from a row of empty cells.
Ref<NpcSetting::NpcResTypeInfo> ReadResType(const TabRow& row, const ResTypeColumns& columns) {
    const auto info = New<NpcSetting::NpcResTypeInfo>();
    info->resName = row.String(columns.resName);
    info->scaleX = row.Float(columns.scaleX, 1);
    info->scaleY = row.Float(columns.scaleY, 1);
    info->scaleZ = row.Float(columns.scaleZ, 1);
    // The fallbacks of the vectors are texts as well, so that they go through the same parsing as
    // a filled cell.
    info->camPos = Utils::String2Vector3(row.String(columns.camPos, "(0,2,7.3)"));
    info->camRot = Utils::String2Vector3(row.String(columns.camRot, "(0,180,0)"));
    info->camField = row.Float(columns.camField, 20);
    info->npcNameOffest = Utils::String2Vector3(row.String(columns.nameOffset, "(0,0,0)"));
    info->bindBoneName = row.String(columns.bindBone);
    info->actionName = row.String(columns.action);
    for (size_t index = 0; index < columns.subActions.size(); ++index)
        info->subActionName[index] = row.String(columns.subActions[index]);
    info->flyDeadDistance = row.Float(columns.flyDeadDistance, 5);
    info->flyDeadHeight = row.Float(columns.flyDeadHeight, 1);
    info->flyDeadDuration = row.Float(columns.flyDeadDuration, 0.8f);
    info->flyDeadAnimatorScale = row.Float(columns.flyDeadScale, 1);
    // The fallback of -1 keeps the slow-down at death off for models that don't ask for it.
    info->DeadTimescale = row.Float(columns.deadTimescale, -1);
    info->RecoverTimescale = row.Float(columns.recoverTimescale, 2);
    info->TalkDistance = row.Float(columns.talkDistance, 2);
    return info;
}

}  // namespace

// A row whose id lies outside 1 to 65535 is logged and passed over, and the rows after it are
// still loaded. The test also makes sure that the signed id keeps its value as the unsigned key.
void NpcSetting::LoadNpcData(ByteView bytes) {
    const TabFileEx table(bytes);
    const TemplateColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        const int32_t id = row.Int(columns.id);
        if (id < 1 || id > kLargestTemplateId)
            Log::Error("NpcTemplateId <=0");
        else
            npcTemplates.Add(id, ReadTemplate(row, columns));
    }
}

// Keyed by the text of the type column. The riding code looks up a horse's name here for its title
// offset, its riding pose and the poses of its passengers.
void NpcSetting::LoadResTypeInfo(ByteView bytes) {
    const TabFileEx table(bytes);
    const ResTypeColumns columns(table);
    for (const TabRow& row : table.Rows()) npcResTypeInfo.Set(row.String(columns.type), ReadResType(row, columns));
}

// Rows with an id of 0 or less are skipped without a message, unlike in LoadNpcData.
void NpcSetting::LoadNpcGoldTemplate(ByteView bytes) {
    const TabFileEx table(bytes);
    const auto numbers = FindColumns(table, kGoldNumbers);
    const TabColumn idColumn = table.Column("Id"), name = table.Column("Name"), color = table.Column("Color");
    for (const TabRow& row : table.Rows()) {
        const int32_t id = row.Int(idColumn);
        if (id <= 0) continue;
        const auto info = New<NpcGoldTemplateInfo>();
        // The field's present value is the fallback, so the defaults live in NpcGoldTemplateInfo
        // and needn't be repeated here.
        for (const auto& [column, field] : numbers) (*info).*field = row.Int(column, (*info).*field);
        info->mName = row.String(name);
        // The cell holds a text for the colour, and the record keeps the quality that ItemManager
        // finds for it.
        info->mColor = ItemManager::GetPropQuality(row.String(color));
        npcGoldTemplateInfo.Set(id, info);
    }
}

// This one is an ini file rather than a table. Without the key, the text "0" is parsed and the
// frame becomes 0.
void NpcSetting::LoadPlayerBaseAttribData(ByteView bytes) {
    baseAttrib.deadFrameForFake = Parse<int32_t>(IniFile(bytes).GetString("Common", "DeathFrameForFake", "0"));
}
