#pragma once

#include <cstdint>

#include "proto/PlayerEnums.h"
#include "proto/WorldEnums.h"

enum class NpcKind : int32_t {
    Unknown = -1,
    Normal,  ///< a monster
    Player,
    Partener,
    Dialoger,
    Silencer,        ///< has no dialog
    SilencerNoname,  ///< nor a name plate
    Peace = 8,
    DialogerPeace = 10,
    SilencerPeace,
    SilencerNonamePeace,
    Guard,
    Pet,
    LingShou,    ///< a spirit beast
    Tower,       ///< never turns
    FakePlayer,  ///< built like a player
    FakePetNpc,  ///< shown as a pet
    kind_num,
};

/// What an entity is busy with, and also the kind of a command. The client ignores the values that it never enters.
enum class NPC_DOING : int32_t {
    do_none,
    do_stand,
    do_walk,
    do_run,
    do_jump,
    do_skill,
    do_magic,
    do_attack,
    do_sit,
    do_hurt,
    do_death,
    do_idle,
    do_special,
    do_special1,
    do_special2,
    do_special3,
    do_special4,
    do_runattack,
    do_manyattack,
    do_jumpattack,
    do_revive,  ///< as a doing: dead, and waiting
    do_stall,
    do_movepos,
    do_knockback,
    do_drag,
    do_rushattack,
    do_relationskill,
    do_runattackmany,
    do_anim,
    do_jumpback,
    do_flyanim,
    do_moveattack,
    do_flyup,
    do_flydown,
    do_dodge,
    do_num,
};

enum class DAMAGE_TYPE : int32_t {
    damage_physics,
    damage_magic,
    damage_gold,
    damage_wood,
    damage_cold,
    damage_fire,
    damage_light,
    damage_poison,
    damage_noarr_magic,
    damage_return,
    damage_num,
};

enum class eNpcResPartLayer : int32_t { Layer_Base, Layer_Count };

enum class FEATURE_PART_PRIORITY : int32_t { part_prior_normal = 0, part_prior_part = 8 };
