-- The team window: the teams nearby, the team's goal, and the applications that a captain answers.
UITeam = Class()

local nearby = -1
local apply = 2
local rowsShown = 5

function UITeam:OpenWindow(parts)
    self.parts = parts
    self.actions = {}
    self.stops = {
        Events.Listen("Key_UpdateTeamSearch", "IntCallBack", function(key)
            if key == nearby then self:ShowTeams() end
        end),
        Events.Listen("Key_NewTeammateApplyInfo", "CallBack", function() self:ShowOwn() end),
        Events.Listen("Key_OnTeamStateChange", "CallBack", function() self:ShowOwn() end),
        Events.Listen("Key_UpdateTeamTargetInfo", "CallBack", function() self:ShowOwn() end),
    }
    parts.autoAccept:SetValue(Host.TeamMgr.Instance():AutoAcceptApply(), false)
    self:Search(false)
    self:ShowOwn()
end

function UITeam:CloseWindow()
    for _, stop in ipairs(self.stops or {}) do stop() end
    self.stops = nil
end

function UITeam:Search(immediately)
    self.teams = Host.TeamMgr.Instance():GetSearchTeam(nearby, immediately)
    self:ShowTeams()
end

function UITeam:ShowTeams()
    local team = Host.TeamMgr.Instance()
    local found = team.mCurrSearchTeam[nearby] or {}
    local shown = {}
    for _, info in ipairs(found) do
        if info.TeamId ~= team.TeamID and #shown < rowsShown then table.insert(shown, info) end
    end
    self.parts.noTeams:SetActive(#shown == 0)
    local rows = Host.LuaHelper.InitGeneralItem(self.parts.teams:GetTransform(), self.parts.teamRow, #shown)
    for index, row in ipairs(rows) do
        local info = shown[index]
        row.Description:SetText(string.format("%s的隊伍　%d級　%d/8人　%s", info.Name, info.Level, info.MemberCount,
                                              info.TargetDes))
        local join = row:Owner():Find("Join")
        self.actions[join] = function() Host.TeamProtocol.JoinTeam(info.Name, apply) end
    end
    self.parts.teams:Arrange()
end

function UITeam:ShowOwn()
    local team = Host.TeamMgr.Instance()
    local goal = team.CurTargetInfo.mSubActDes
    self.parts.target:SetText(not team:IsInTheTeam() and "尚未加入隊伍"
        or "隊伍目標：" .. (goal ~= "" and goal or "自由活動"))
    local applies = team:IsCaptain() and team:ValidApplyInfo() or {}
    self.parts.noApplies:SetActive(#applies == 0)
    self.parts.autoAccept:Owner():SetActive(team:IsCaptain())
    local rows = Host.LuaHelper.InitGeneralItem(self.parts.applies:GetTransform(), self.parts.applyRow, #applies)
    for index, row in ipairs(rows) do
        local info = applies[index]
        row.Description:SetText(string.format("%s　%d級", info.Name, info.Level))
        local answer = function(accepted)
            return function()
                Host.TeamProtocol.AcceptMember(info.TarPlayerID, accepted)
                team:RemoveApply(info.TarPlayerID, true)
            end
        end
        self.actions[row:Owner():Find("Accept")] = answer(true)
        self.actions[row:Owner():Find("Refuse")] = answer(false)
    end
    self.parts.applies:Arrange()
end

function UITeam:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then
        self.parts.agent:Close()
    elseif name == "Refresh" then
        self:Search(true)
    elseif name == "AutoAccept" then
        Host.TeamMgr.Instance():SetAutoAcceptApply(self.parts.autoAccept:Value())
    elseif self.actions[clicked] then
        self.actions[clicked]()
    end
end
