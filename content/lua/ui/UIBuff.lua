-- Lists the skill states that the player is under.
UIBuff = Class()

function UIBuff:OpenWindow(parts)
    self.parts = parts
    local names = {}
    for skillId, state in pairs(Host.Player.me().npc.dicStates) do
        local skill = Host.FightSkillManager.Instance():GetSkill(skillId, 1)
        if skill and not state.isPassive then
            table.insert(names, skill:GetFightSkillName())
        end
    end
    table.sort(names)
    parts.list:SetText(#names > 0 and table.concat(names, "\n") or "目前沒有任何狀態")
end

function UIBuff:OnClickEvent()
    self.parts.agent:Close()
end
