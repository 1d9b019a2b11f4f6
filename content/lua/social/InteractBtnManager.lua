-- The menu of what can be done with another player, for a tap on the target frame, on a teammate of the main screen
-- or on a family member. It opens at once with what the client knows; the server's word about the player, when it
-- comes, is kept for the next opening.
InteractBtnManager = {known = {}}

local invite, apply = 1, 2

local function TeamChoices(name, choices)
    local team = Host.TeamMgr.Instance()
    local mate = team:GetTeammate(name)
    if mate then
        if team:IsCaptain() then
            table.insert(choices, {"轉交隊長", function() team:MoveCaptain(mate.PlayerId) end})
            table.insert(choices, {"請離隊伍", function() Host.TeamProtocol.KickTeammate(mate.PlayerId) end})
        end
        return
    end
    local other = InteractBtnManager.known[name]
    if other and other.nTeamState ~= 0 and not team:IsInTheTeam() then
        table.insert(choices, {"申請入隊", function() Host.TeamProtocol.JoinTeam(name, apply) end})
    elseif not team:IsTeamFull() then
        table.insert(choices, {"邀請組隊", function() Host.TeamProtocol.JoinTeam(name, invite) end})
    end
end

function InteractBtnManager:OpenPlayerInteractUI(name, callUI)
    local choices = {}
    TeamChoices(name, choices)
    local relations = Host.Relations.RelationsManager.Instance()
    if relations:IsStranger(name) then
        table.insert(choices, {"加為好友", function() relations:RequestAddFriend(name) end})
    end
    table.insert(choices, {"發送訊息", function() UIRelations.TalkWith(name) end})
    table.insert(choices, {"查看資料", function() Host.ProtocolFuns.PlayerProfile(name) end})
    local families = Host.FamilyManager
    local member = families.Instance().SelfFamily:GetMemberByName(name)
    if not member then
        table.insert(choices, {"邀請入家族", function() families.Instance():InvitePlayer(name) end})
    elseif callUI == Host.eInteractCallUI.Family and families.CheckSelfMemberRight(Host.FamilyRights.ExpelPeople) then
        table.insert(choices, {"逐出家族", function() families.Instance():ExpelMember(member.Id) end})
    end
    UIPlayerInteract.Show(name, choices)
end

function InteractBtnManager:OpenNpcInteractUI(npc, callUI)
    if npc.kind == Host.NpcKind.Player then
        self:OpenPlayerInteractUI(npc.name, callUI)
    end
end

function InteractBtnManager:PushInteractInfo(info)
    self.known[info.szPlayerName] = info
end
