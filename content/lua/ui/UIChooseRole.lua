-- The role screen: one page creates a role, and the other picks one to play or to delete.
UIChooseRole = Class()

local stories = {
    "重劍無鋒，以剛克柔。\n擅長近身搏殺，\n是隊伍最可靠的前鋒。",
    "身法輕靈，御劍千里。\n擅長遠程制敵，\n來去如行雲流水。",
}
local firstMap = 1
local turnPerUnit = 0.2

local function choice()
    return Host.ChooseRoleManager.Instance()
end

local function factionName(faction)
    return Host.FactionSetting.Instance():GetFactionName(faction)
end

local function setText(button, text)
    Host.LuaHelper.GetLabelInChildren(button:Owner(), true):SetText(text)
end

local function highlight(buttons, chosen)
    for index, button in ipairs(buttons) do
        button:SetNormalSprite(index == chosen and "row_on" or "row")
    end
end

function UIChooseRole:OpenWindow(parts)
    self:CloseWindow()
    self.parts = parts
    self.stops = {
        Events.Listen("Key_ChooseRoleState", "StringCallBack", function(page) self:ShowPage(page) end),
        Events.Listen("Key_ShowEnterGameQueue", "CallBack", function() self:ShowQueue() end),
    }
    for faction, button in ipairs(parts.factions) do
        setText(button, factionName(faction))
    end
    self:ShowPage(#choice().characterList > 0 and "ChooseRole" or "CreateRole")
end

function UIChooseRole:CloseWindow()
    for _, stop in ipairs(self.stops or {}) do
        stop()
    end
    self.stops = nil
end

function UIChooseRole:ShowPage(page)
    Host.UIManager.CloseConnectTips()
    local isCreating = page == "CreateRole"
    self.parts.createPage:SetActive(isCreating)
    self.parts.choosePage:SetActive(not isCreating)
    self.parts.title:SetText(isCreating and "拜入門派" or "選擇角色")
    self.parts.queue:SetText("")
    if isCreating then
        self.parts.name:SetValue("")
        self:Faction(1)
    else
        self:ListRoles()
    end
end

function UIChooseRole:ListRoles()
    self.roles = choice().characterList
    for index, button in ipairs(self.parts.roles) do
        local role = self.roles[index]
        button:Owner():SetActive(index <= #self.roles + 1)
        setText(button, role and ("%s\n[8A6A48]%d 級  %s[-]"):format(role.roleName, role.level, factionName(role.faction))
            or "＋ 新的角色")
    end
    self.parts.enter:SetIsEnabled(#self.roles > 0)
    self.parts.delete:SetIsEnabled(#self.roles > 0)
    if #self.roles > 0 then
        self:Role(#self.roles)
    end
end

function UIChooseRole:ShowQueue()
    local waiting = choice().EnterGameQueueInfo.QueueSize
    self.parts.queue:SetText(waiting > 0 and ("排隊中，前面還有 %d 人"):format(waiting) or "")
end

function UIChooseRole:Present(faction, sex)
    choice():ChooseFaction(faction, sex)
    highlight(self.parts.factions, faction)
    highlight(self.parts.sexes, sex + 1)
    self.parts.factionName:SetText(factionName(faction))
    self.parts.factionStory:SetText(stories[faction])
end

-- A button calls the method of its name; "Role2" calls Role(2).
function UIChooseRole:OnClickEvent(clicked)
    local action, number = clicked:Name():match("^(%a+)(%d*)$")
    self[action](self, tonumber(number))
end

-- Dragging across the stage turns its camera.
function UIChooseRole:OnEventTriggerOnClick()
    local delta = Host.TouchRouter.CurrentTouch().delta
    Host.GameEvents.PlayerJoinStickEventCall(nil, {x = delta.x * turnPerUnit, y = -delta.y * turnPerUnit}, 0)
end

function UIChooseRole:Faction(faction)
    self:Present(faction, math.max(Host.FactionSetting.Instance():Faction2Sex(faction), 0))
end

function UIChooseRole:Sex(number)
    self:Present(choice().curSelFaction, number - 1)
end

function UIChooseRole:Random()
    self.parts.name:SetValue(Host.PlayerRandName.Instance():GetName(choice().curSelFaction))
end

function UIChooseRole:Create()
    local manager = choice()
    local advice = manager.tbCampRecommend
    local isAdvised = advice ~= nil and advice.RecommendCampId > 0
    manager:ChooseCamp(isAdvised and advice.RecommendCampId or 1)
    manager:OnCreateRole(self.parts.name:Value(), manager.curSelSex, manager.curSelFaction, manager.curSelCampId,
        firstMap, isAdvised and 1 or 0, "")
end

function UIChooseRole:Role(index)
    if self.roles[index] then
        highlight(self.parts.roles, index)
        choice():ChooseRoleIndex(index - 1)
    else
        choice():EnterCreateRolePage()
    end
end

function UIChooseRole:Delete()
    local name = self.roles[choice().curSelRoleIndex + 1].roleName
    Host.UIManager.ShowMessageActionBox(("確定要刪除「%s」嗎？"):format(name), function() choice():DeleteRole(name) end)
end

function UIChooseRole:Enter()
    choice():OnEnterGame(choice().curSelRoleIndex)
end

function UIChooseRole:Back()
    choice():ReturnLastState()
end

function UIChooseRole:Settings()
    Host.UIManager.Instance():OpenUI("UISetting")
end
