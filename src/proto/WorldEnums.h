#pragma once

#include <cstdint>

/// The five elements.
enum class SERIES_TYPE : int32_t {
    series_none = 0,
    series_metal = 1,
    series_wood = 2,
    series_water = 3,
    series_fire = 4,
    series_earth = 5,
    series_num = 6,
};

/// Special states of an entity, with the bounds of their ranges.
enum class NPC_STATE : int32_t {
    emSTATE_INVALID = -1,
    emSTATE_HURT = 0,
    emSTATE_SERISE_BEGIN = 0,
    emSTATE_BEGIN = 0,
    emSTATE_WEAK = 1,
    emSTATE_SLOWALL = 2,
    emSTATE_BURN = 3,
    emSTATE_STUN = 4,
    emSTATE_SERISE_END = 4,
    emSTATE_FIXED = 5,
    emSTATE_SPECIAL_BEGIN = 5,
    emSTATE_PALSY = 6,
    emSTATE_SLOWRUN = 7,
    emSTATE_FREEZE = 8,
    emSTATE_CONFUSE = 9,
    emSTATE_KNOCK = 10,
    emSTATE_DRAG = 11,
    emSTATE_SILENCE = 12,
    emSTATE_ZHICAN = 13,
    emSTATE_FLOAT = 14,
    emSTATE_SPECIAL_END = 14,
    emSTATE_POISON = 15,
    emSTATE_NUM = 15,
    emSTATE_HIDE = 16,
    emSTATE_SHIELD = 17,
    emSTATE_SUDDENDEATH = 18,
    emSTATE_IGNORETRAP = 19,
    emSTATE_ALLNUM = 20,
};

/// Kinds of floating text. The display picks its animation by the name.
enum class NPC_FLYCHAR_TYPE : int32_t {
    EMPTY = 0,
    HIT_NORMAL = 1,
    HIT_DEADLY = 2,
    HIT_HEART = 3,
    HIT_ANGRY = 4,
    HIT_EXCELLENT = 5,
    HIT_FEARLESS = 6,
    HIT_MISS = 7,
    HURT_NORMAL = 8,
    HURT_DEADLY = 9,
    HURT_HEART = 10,
    HURT_ANGRY = 11,
    HURT_EXCELLENT = 12,
    HURT_FEARLESS = 13,
    HURT_MISS = 14,
    EXP_INC = 15,
    EXP_DEC = 16,
    GATHERP_INC = 17,
    GATHERP_DEC = 18,
    MAKEP_INC = 19,
    MAKEP_DEC = 20,
    MONEY_INC = 21,
    MONEY_DEC = 22,
    BINDMONEY_INC = 23,
    BINDMONEY_DEC = 24,
    BINDGOLD_INC = 25,
    BINDGOLD_DEC = 26,
    MACHINERY_INC = 27,
    MACHINERY_DEC = 28,
    HIT_CLEAR = 29,
    HURT_CLEAR = 30,
    HIT_RESIST = 31,
    HURT_RESIST = 32,
    MAKEEXP_INC = 33,
    MAKEEXP_DEC = 34,
    ENERGY_INC = 35,
    ENERGY_DEC = 36,
    STEAL_LIFE = 37,
    STEAL_MANA = 38,
    STEAL_STAMINA = 39,
    RESTORE_LIFE = 40,
    RESTORE_MANA = 41,
    STATE_EFFECT = 42,
    STATE_EFFECT_HIT = 43,
    STATE_EFFECT_HURT = 44,
    DEATH = 45,
    DEATH_HURT = 46,
    MISSILE_GAME = 47,
    TASK_FINISH = 48,
    PLAYER_LEVELUP = 49,
    INTO_FIGHT = 50,
    LEAVE_FIGHT = 51,
    PET_HIT_NORMAL = 52,
    PET_HIT_DEADLY = 53,
    PET_HIT_HEART = 54,
    PET_HIT_ANGRY = 55,
    PET_HIT_EXCELLENT = 56,
    PET_HIT_FEARLESS = 57,
    PET_HURT_NORMAL = 58,
    PET_HURT_DEADLY = 59,
    PET_HURT_HEART = 60,
    PET_HURT_ANGRY = 61,
    PET_HURT_EXCELLENT = 62,
    PET_HURT_FEARLESS = 63,
    HIT_SHIELD = 64,
    HURT_SHIELD = 65,
    NUM = 66,
};

/// Kinds of scene object.
enum class ObjKind : int32_t {
    emMapObj = 0,
    emBody = 1,
    emBox = 2,
    emItem = 3,
    emMoney = 4,
    emLoopSound = 5,
    emRandSound = 6,
    emLight = 7,
    emDoor = 8,
    emTrap = 9,
    emProp = 10,
    emObstacle = 11,
    emPlants = 12,
    emBuilding = 13,
};

/// Whether an entity has its weapon drawn.
enum class NpcFightState : int32_t {
    eNFS_PEACE = 0,
    eNFS_FIGHT = 1,
};

/// Appearance slots of an entity.
enum class NPCRES_PART : int32_t {
    emNPCRES_PART_HELM = 0,
    emNPCRES_PART_ARMOR = 1,
    emNPCRES_PART_WEAPON = 2,
    emNPCRES_PART_HORSE = 3,
    emNPCRES_PART_FOOT = 4,
    emNPCRES_PART_BELT = 5,
    emNPCRES_PART_BACK = 6,
    emNPCRES_PART_MASK = 7,
    emNPCRES_PART_COAT = 8,
    emNPCRES_PART_PANTS = 9,
    emNPCRES_PART_HEADDRESS = 10,
};

/// Which change of appearance wins when several apply.
enum class FEATURE_PRIORITY : int32_t {
    feature_prior_normal = 0,
    feature_prior_title = 8,
    feature_prior_disguise_mask = 16,
    feature_prior_disguise_script = 32,
    feature_prior_disguise_skill = 64,
};

/// Whether an entity shows its own look, another, or none.
enum class FEATURE_STATE : int32_t {
    feature_state_normal = 0,
    feature_state_disguise = 1,
    feature_state_hidden = 2,
    feature_state_collect = 3,
    feature_state_wrap = 4,
};

/// Whether an entity is drawn alive or as a statue.
enum class FEATURE_SHOW_TYPE : int32_t {
    feature_show_normal = 0,
    feature_show_sculpture = 1,
};

/// How a player rides.
enum class emRIDEMODE : int32_t {
    RM_NULL = 0,
    RM_SINGLE = 1,
    RM_MULTI_DRIVER = 2,
    RM_MULTI_PASSENGER = 3,
};

/// Whom a player may attack.
enum class FightModeType : int32_t {
    Unknown = -1,
    Peace = 0,
    Camp = 1,
    Alliance = 2,
    Team = 3,
    Tong = 4,
    Butcher = 5,
    Count = 6,
};

/// A player's place in a team.
enum class enumPLAYER_TEAM_STATE : int32_t {
    emPLAYER_TEAM_STATE_NONE = 0,
    emPLAYER_TEAM_STATE_CAPTAIN = 1,
    emPLAYER_TEAM_STATE_MEMBER = 2,
    emPLAYER_TEAM_STATE_CAPTAIN_WITHOUTMEMEBER = 3,
};
