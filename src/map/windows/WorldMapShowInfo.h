#pragma once

#include "base/Math.h"
#include "lua/LuaValues.h"

class Npc;
class WidgetLabel;
class WidgetSprite;

/// What a marker of the map pictures stands for.
enum class eWorldMapNpcShowType : int32_t {
    noshow,
    npc,
    monster,
    boss,
    teleporter,
    target,
    targetpath,
    self,
    teammate,
    campOfficial
};

/// One marker on a map picture, with the widgets that it borrows from its page.
struct REFLECTED WorldMapShowInfo final : Object {
    eWorldMapNpcShowType type = eWorldMapNpcShowType::noshow;
    Ref<WidgetSprite> spr;
    Ref<WidgetLabel> label;
    /// The entity that a `self` or `teammate` marker follows.
    WeakRef<Npc> npc;
    std::string transIconName;
    /// Of a `campOfficial` marker, in engine units.
    Vector3 campPlayerPos;
};

/// The script table "NationalWarMgr".
class INationalWarMgr final : public LuaInterface {
public:
    bool IsAttackCamp(int32_t camp) const { return Call<bool>(__func__, camp); }
    bool IsDeffendCamp(int32_t camp) const { return Call<bool>(__func__, camp); }
    /// Entries with "nBossId", "nMapType", "nPosX" and "nPosY", in server units.
    Ref<LuaTable> GetWarBossBloodPos(std::string_view mapType) const { return Call<LuaTable>(__func__, mapType); }

    /// Empty while the scripts have no such table.
    static Ref<INationalWarMgr> Find();
};
