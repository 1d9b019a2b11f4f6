-- The scripted parts of the family window: which of its areas shows, its notices, the list of families with the
-- founding of one, the quitting of the family and the choice of a group leader's suffix.

local Manager = Host.FamilyManager
local Rights = Host.FamilyRights
local kWindow = "UIFamily"

local function Window()
    local window = Host.UIManager.Instance():GetUIByName(kWindow)
    if window and Host.IsAlive(window) then return window end
end

local function ShowArea()
    local window = Window()
    if not window then return end
    if Manager.HaveFamily() then window:OpenMainPage() else window:OpenRequestPage() end
end

local function ShowNotices()
    local window = Window()
    if not window or not Manager.HaveFamily() then return end
    local families = Manager.Instance()
    window:OnNotifyBuildUpgrade(families:FamilyBuildCanUpgrade())
    window:OnNotifyMilitaryNotice(families:HasMilitarySkillUpgrage())
    window:ApplycationNoticeChange(Host.FamilyProxy.ApplyFamilyCount())
end

-- The window opens on the family's own area, or on the families to join; leaving the family goes back to the list.
Events.Listen("Key_UIOpened", "StringCallBack", function(name)
    if name ~= kWindow then return end
    ShowArea()
    ShowNotices()
end)
Events.Listen("FamilyMsg_QuitFamily", "CallBack", ShowArea)
Events.Listen("FamilyMsg_UpgradeBuildNotice", "CallBack", ShowNotices)
Events.Listen("FamilyMsg_CultivateNotice", "CallBack", ShowNotices)

-- The family's own tab shows the main page; the others show the tabbed pages.
UIFamilyTabs = Class()

function UIFamilyTabs:OnCreate(parts)
    self.parts = parts
end

function UIFamilyTabs:OnToggleChange(toggle)
    self.parts.main:SetActive(toggle:Value())
    self.parts.pages:SetActive(not toggle:Value())
end

-- The families to join: one row each, with the application; below it the founding of a new one.
UIFamilyList = Class()

function UIFamilyList:OnCreate(parts)
    self.parts, self.actions = parts, {}
    self.stop = Events.Listen("FamilyMsg_ShowFamilyList", "LuaTableCallBack", function(rows) self:Show(rows) end)
end

function UIFamilyList:OnDispose()
    self.stop()
end

function UIFamilyList:OnActivate()
    Manager.Instance():ShowFamilyList(0)
end

function UIFamilyList:Show(families)
    local own = Manager.Instance().SelfFamily.Id
    local shown = {}
    for _, family in ipairs(families) do
        if family.nId ~= own then table.insert(shown, family) end
    end
    self.parts.empty:Owner():SetActive(#shown == 0)
    local rows = Host.LuaHelper.InitGeneralItem(self.parts.rows:GetTransform(), self.parts.row, #shown)
    self.actions = {}
    for index, row in ipairs(rows) do
        local family = shown[index]
        row.Description:SetText(family.szName)
        row.ExtLabel:SetText(string.format("%d級　%d人　族長 %s", family.nLevel, family.nMemberCount, family.szCaptainName))
        local apply = row:Owner():Find("Apply")
        apply:SetActive(not Manager.HaveFamily())
        self.actions[apply] = function()
            Manager.Instance():ApplyFamily(family.nId)
            Host.UIManager.PushScreenTip("已送出申請，請等候答覆")
        end
    end
    self.parts.rows:Arrange()
end

function UIFamilyList:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Create" then
        local familyName = Host.LuaHelper.GetComponent(self.parts.sceneObject:Find("Name"), "TextInput"):Value()
        if familyName == "" then return Host.UIManager.PushScreenTip("請先為家族取個名字") end
        Manager.Instance():CreateFamily(familyName, "")
    elseif name == "Invites" then
        Host.LuaMessenger.Broadcast_String("FamilyMsg_OpenSinglePage", "InvitedList")
    elseif name == "Close" then
        self.parts.sceneObject:Parent():SetActive(false)
    elseif self.actions[clicked] then
        self.actions[clicked]()
    end
end

-- The button under the member list, which quits the family or, for its captain, dissolves it.
UIFamilyQuit = Class()

function UIFamilyQuit:OnCreate(parts)
    self.parts = parts
end

function UIFamilyQuit:OnClickEvent(clicked)
    local families = Manager.Instance()
    if clicked:Name() == "dissolve" then
        Host.UIManager.ShowMessageActionBox("解散之後，家族與其建築都將不復存在。確定解散家族？",
            function() families:DissolveFamily() end)
    elseif clicked:Name() == "quit" then
        Host.UIManager.ShowMessageActionBox("確定退出家族？", function() families:QuitFamily() end)
    end
end

-- The suffixes that a group leader can take.
UIFamilyGroupSuffix = Class()

function UIFamilyGroupSuffix:OnCreate(parts)
    self.parts = parts
end

function UIFamilyGroupSuffix:OnClickEvent(clicked)
    local number = tonumber(clicked:Name():match("^suffix_(%d+)$"))
    if not number then return end
    if Manager.CheckSelfMemberRight(Rights.ChangerGroupName) or Manager.CheckSelfPosition(Host.FamilyPosition.GroupLeader) then
        Manager.Instance():ChangeGroupTitleSuffix(number)
    end
    self.parts.sceneObject:SetActive(false)
end
