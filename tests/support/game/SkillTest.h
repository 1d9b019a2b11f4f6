/*
 * Sets up a player and feeds the skill manager a table built from short rows of text. Rows become
 * tab-separated lines under a header of all the columns they name, and go in the way a loaded
 * configuration file would. Skills are defined first, then learned by the player.
 */
#pragma once

#include "base/Text.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "core/managers/GameManagers.h"
#include "lua/LuaScriptMgr.h"
#include "support/game/WorldTest.h"

/// The own player in the square, and a skill table of the test's own.
class SkillTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
        GameManagers::gameFrameCount = 1000;
    }

    /// A table of rows such as "SkillId=7 MaxLevel=3". Later cells win, so a row can change `defaults`.
    static std::string TableOf(const std::vector<std::string>& rows, const std::string& defaults = "") {
        HashSet<std::string> columns;
        List<Dictionary<std::string, std::string>> cells;
        for (const std::string& row : rows) {
            auto& values = cells.Add({});
            // The defaults stand first and are overwritten: "MaxLevel=5" before "SkillId=7
            // MaxLevel=3" ends as 3. Skip drops the empty piece between two spaces.
            for (const std::string& cell : Text::Split(defaults + " " + row, ' ', Text::Empty::Skip)) {
                // Each cell needs its equals sign, and a value cannot hold a space.
                const List<std::string> pair = Text::Split(cell, '=');
                columns.Add(pair[0]);
                values.Set(pair[0], pair[1]);
            }
        }
        std::string table = Text::Join(columns.Items(), "\t") + "\n";
        for (const auto& values : cells) {
            List<std::string> line;
            // Goes by the header's columns, so a row that lacks one still keeps its later cells in
            // place.
            for (const std::string& column : columns.Items()) line.Add(values.GetOr(column));
            table += Text::Join(line, "\t") + "\n";
        }
        return table;
    }

    void DefineSkills(const std::vector<std::string>& rows, const std::string& defaults = "") {
        skills.OnLoadConfig("skill", AsBytes(TableOf(rows, "MaxLevel=5 " + defaults)));
    }

    static void RunScript(std::string_view text) { LuaScriptMgr::Instance()->DoString(text); }
    NpcSkill& own() { return *me->skillList; }
    void Learn(int32_t id, int32_t level = 1) { own().AddSkill(id, level, 0, {}, false, 0); }

    FightSkillManager& skills = FightSkillManager::Instance();
    Ref<Npc> me;
};
