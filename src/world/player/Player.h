#pragma once

#include "base/Immortal.h"
#include "base/List.h"
#include "base/Math.h"
#include "core/CSPool.h"
#include "world/player/PlayerRecord.h"

#include <optional>

class FightSkill;
class Npc;
class PlayerAnger;
class PlayerCard;
class PlayerPets;
class PlayerRecipe;
class PlayerTaskValue;
class PlayerTitle;
class PlayerWardrobe;
struct NavigationPath;
struct PLAYER_SELECTUI_COMMAND;
enum class eCurrencyType : int32_t;
enum class emRIDEMODE : int32_t;

namespace Kprotocol {
class CURPLAYER_SYNC;
class KPLAYER_EXP_SYNC;
class KSYNC_PLAYER_VALUE;
class PLAYER_SNYC_SIMPLE_INFO;
}  // namespace Kprotocol

/// What only a player has, around the entity that stands for it. Beyond `npc` and `id`, only the record of the own
/// player is filled. Records are pooled: ask `me()` each time rather than keeping it.
class Player final : public PlayerRecord, public IPoolObjectInterface {
public:
    /// The last automatic path of the own player, for the world map.
    struct REFLECTED PlayerAutoPathPosData final : Object {
        int32_t MapId = 0;
        List<Vector3> AutoPathPos;
        Vector3 StartPos;
        bool IsDirty = false;
    };

    Ref<PlayerTaskValue> mTaskValue;
    Ref<PlayerTitle> mTitle;
    Ref<PlayerWardrobe> mWardrobe;
    Ref<PlayerPets> mPets;
    Ref<PlayerCard> mCard;
    Ref<PlayerAnger> mAnger;
    Ref<PlayerRecipe> mRecipe;

    // ---- The record (Player.cpp)

    Player();
    /// The own player's. Outside the world it is a placeholder with no entity, so it is never empty.
    static Ref<Player>& me() {
        Ref<Player>& player = Immortal<Ref<Player>, Player>();
        if (!player) [[unlikely]]
            MakeMe();
        return player;
    }

    void ClearAllData() override;
    /// Resets gold, VIP level, anger time, attributes and the protected entity, and nothing else.
    void Release();

    /// Without an entity these give 1, 1, 0 and "PlayerName".
    int32_t GetLevel() const;
    /// The own entity's camp; 0 while there is none.
    int32_t GetCamp() const;
    int32_t GetFactionId() const;
    int32_t GetSex() const;
    std::string GetPlayerName() const;
    Ref<PlayerRecipe> GetRecipe() const { return mRecipe; }

    std::string GetCoupleName() const;
    int32_t GetCoupleState() const;
    int32_t GetCoupleTime() const;

    /// An id is the group above a 16-bit number. One that "task_def" does not define is logged, and reads as 0.
    int32_t GetTaskValue(int32_t group, int32_t number) const;
    int32_t GetTaskValueEx(uint32_t taskId) const;
    /// Also tells the server, where the definition allows it.
    void SetTaskValue(int32_t group, int32_t number, int32_t value);
    void SetTaskValueEx(uint32_t taskId, int32_t value, bool sync);
    /// Stores a value that the server sent, and gives whether it is a new one, for the caller to announce.
    bool StoreTaskValue(uint32_t taskId, int32_t value);
    void ClearTaskGroup(int32_t group);

    int32_t vipTime() const;
    int32_t vipTimeLimitLevel() const;
    int32_t curVipLevel() const { return std::max(vipLevel, vipTimeLimitLevel()); }
    int32_t offlineLiveTime() const;
    int32_t totalRecharge() const;
    int32_t daysRecharge() const;
    int32_t GetCharmValue() const;
    int32_t GetCharmLevel() const;
    int32_t GetRideBattleStatus() const;
    int32_t GetAnger() const;
    bool IsShowPlayerCamp() const;

    /// How much it has of a currency.
    int32_t GetMyECNum(eCurrencyType type) const;
    NOT_REFLECTED int32_t GetMyECNum(int32_t type) const { return GetMyECNum(static_cast<eCurrencyType>(type)); }

    NOT_REFLECTED void S2CSetExp(const Kprotocol::KPLAYER_EXP_SYNC& sync);
    NOT_REFLECTED void S2CSyncMakePoint(const Kprotocol::PLAYER_SNYC_SIMPLE_INFO& sync);
    NOT_REFLECTED void S2CSyncMakePointEx(const Kprotocol::PLAYER_SNYC_SIMPLE_INFO& sync);
    NOT_REFLECTED void SetSyncPlayerValue(const Kprotocol::KSYNC_PLAYER_VALUE& sync);
    /// A `total` above 0 holds over `change`.
    void OnChangeGoldMoney(int32_t change, int32_t total);
    void OnVipLevelChange(int32_t value);
    void OnVipExpChange(int32_t value);
    void ChangeBattlePoint(int32_t change, bool broadcast);
    /// Counts beyond the room's limit are ignored.
    void SetBagExtendCount(int32_t itemExtendCount, int32_t vipExtendCount);
    void SetRepExtendCount(int32_t itemExtendCount, int32_t vipExtendCount);
    void SetCurTitle(uint8_t byGenre, uint8_t byDetail, uint8_t byLevel, uint32_t dwParam);
    void SetRemainSkillPoint(int32_t point);
    /// Moves the end of a running transformation too.
    void ChangeAngerTime(int32_t change);

    // ---- Level and attributes (PlayerLevel.cpp); each change goes on into the entity's sheet

    /// Only `force` passes the highest level.
    bool ChangeLevel(int32_t levelChange, bool force);
    /// False at the highest level.
    bool LevelUp(int32_t nNewLevel);
    NOT_REFLECTED void S2CSyncCurPlayer(const Kprotocol::CURPLAYER_SYNC& info);
    bool AssignPotential(int16_t nStrengthAssign, int16_t nDexterityAssign, int16_t nVitalityAssign,
                         int16_t nEnergyAssign, bool bNegativePermit);
    /// These change the base value, and the current one with it.
    void ChangeStrength(int32_t valueChange);
    void ChangeDexterity(int32_t valueChange);
    void ChangeVitality(int32_t valueChange);
    void ChangeEnergy(int32_t valueChange);
    void ChangeCurStrength(int32_t valueChange);
    void ChangeCurDexterity(int32_t valueChange);
    void ChangeCurVitality(int32_t valueChange);
    void ChangeCurEnergy(int32_t valueChange);
    int64_t GetBaseAwardExp() const;
    bool CheckPlayerMakePoint(int32_t rMakePoint) const;

    // ---- What the own player does (PlayerActions.cpp); without an entity, nothing

    /// One frame of the stick, in a direction of the world.
    void ClientMove(Vector3 move);
    void ClientMove2Pos(Vector3 pos, bool bPath);
    /// With `force` at once, and else at the entity's next step.
    void ClientStand(bool force);
    void SetTarget(uint32_t npcId);
    bool DoRideHorse(emRIDEMODE eRideMode);

    /// These give true when the cast was issued or queued.
    bool ClientUseSkill(int32_t skillID, std::optional<Vector3> selectPos = std::nullopt);
    bool ClientUseNormalSkill();
    bool ClientUseDodgeSkill();
    bool ClientUseAngerSkill(bool isBreak);
    /// Also true when there is no target.
    bool CheckSkillDistance(const Ref<FightSkill>& fightSkill) const;
    /// False inside a safe area, where `bMsg` says so at most once a second.
    bool CheckSafeArea(bool bMsg);

    /// Walks there, and then opens its dialog.
    void TalkTo(const Ref<Npc>& other);
    void DialogNpc(int32_t nId);
    /// `eUiInfo` is the kind of the server's UI script that is answered.
    NOT_REFLECTED void SelectFromUi(PLAYER_SELECTUI_COMMAND& refSelect, int32_t eUiInfo);
    void AnswerQuestion(int32_t nIndex);
    void EndTalk();
    /// Asks a chat channel for the answer to a quiz question.
    void GuessGameHelp(int32_t channelType, int32_t questionId);

    // ---- Paths and camera views (PlayerViews.cpp)

    static Ref<PlayerAutoPathPosData> AutoPathPosData();
    /// The corners of a complete path, and else none.
    List<Vector3> CalculatePath(Vector3 vecStartPosition, Vector3 vecEndPosition, int32_t areaMask) const;
    void CachePlayerAutoPath(const NavigationPath& path);
    /// The own camp's map of the first type in a comma-separated list, or 0.
    int32_t GetCampMap(std::string_view area) const;
    void StopAutoPath(const std::string& reason);

    /// The close-up of the own face.
    void EnterInLspView(float h, int32_t fov, float distance, float cullDistance, float moveSpeed, float rotSpeed);
    void LeaveLspView(float h, int32_t fov, float distance, float cullDistance);
    void EnterNationalWarView(float lookDistance);
    void LeaveNationalWarView();

private:
    void ApplyLevelDifference(int32_t oldLevel, int32_t newLevel);
    void RecalculateSheet();
    void ReportLevelUp() const;
    bool HasLostCart() const;
    void CastAhead(int32_t skillId, const FightSkill& skill);

private:
    static void MakeMe();
};
