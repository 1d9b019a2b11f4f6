-- Friends, the requests that wait for an answer and the blacklist, with the conversation with the chosen friend. The
-- friends' page also lists the others who have a conversation with the player, so that a line from someone who is no
-- friend is read where a friend's would be.
UIRelations = Class()

local Type = Host.KEPLAYERRELATION_TYPE
local Relations = Host.Relations
local kPages = {Tab_Friends = "friends", Tab_Applies = "applies", Tab_Blacklist = "blacklist", Tab_Recommend = "recommend"}
local kEmpty = {
    friends = "還沒有好友。\n在下方輸入角色名，\n就能向對方發出申請。",
    applies = "沒有等待回覆的好友申請。",
    blacklist = "黑名單是空的。",
    recommend = "附近沒有可以結識的旅人。",
}
local kFactions = {[1] = "蒼嶽", [2] = "流雲"}
local kOnline, kOffline, kStranger = "[3C8A3C]在線[-]", "[8A7458]離線[-]", "[8A7458]陌生人[-]"
local kEvents = {
    ["RelationMessages.AddRelation"] = "IntCallBack", ["RelationMessages.DelRelation"] = "IntCallBack",
    ["RelationMessages.UpdateRelation"] = "IntCallBack", ["RelationMessages.RequestAddFriend"] = "BoolCallBack",
    ["RelationMessages.NotifyOnline"] = "RelationNotifyOnlineCallBack",
}

local function Manager() return Relations.RelationsManager.Instance() end
local function Chat() return Host.ChatManager.Instance() end

-- The open window, and the player whom the next opening talks to.
local shown, wanted

local function Describe(level, faction)
    return string.format("%d級 · %s", level, kFactions[faction] or "江湖")
end

-- Those who have a conversation with the player and are neither friends nor on the blacklist.
local function Strangers(friends)
    local listed = {}
    for _, entry in ipairs(friends) do listed[entry.name] = true end
    local strangers = {}
    for _, conversation in pairs(Chat():PrivateChats()) do
        local name = conversation.Target
        if not listed[name] and not conversation:IsEmpty() and
            not Relations.KRelationList.Instance():HasRelation(Type.emKPLAYERRELATION_TYPE_BLACKLIST, name) then
            listed[name] = true
            table.insert(strangers, {name = name, info = Describe(conversation.Level, conversation.Faction),
                                     faction = conversation.Faction, sex = conversation.Sex, online = false,
                                     stranger = true})
        end
    end
    return strangers
end

-- The rows of a page, each {name, info, faction, sex, online, stranger}.
local function Entries(page, recommended)
    local entries = {}
    if page == "recommend" then
        for _, player in ipairs(recommended or {}) do
            table.insert(entries, {name = player.playerName, info = Describe(player.level, player.faction),
                                   faction = player.faction, sex = player.sex, online = true})
        end
    elseif page == "applies" then
        for name, request in pairs(Manager().FriendsApply) do
            table.insert(entries, {name = name, info = Describe(request.wLevel, request.byFaction),
                                   faction = request.byFaction, sex = request.Sex, online = true})
        end
    else
        local type = page == "friends" and Type.emKPLAYERRELATION_TYPE_BINDFRIEND or Type.emKPLAYERRELATION_TYPE_BLACKLIST
        for _, relation in ipairs(Relations.KRelationList.Instance():GetRelationByType(type)) do
            local contact = Relations.RelationsManager.ParseRelationData(relation)
            local info = Describe(contact.level, contact.faction)
            if page == "friends" and contact.Favor > 0 then info = info .. " · 好感 " .. contact.Favor end
            table.insert(entries, {name = contact.name, info = info, faction = contact.faction, sex = contact.sex,
                                   online = contact.online ~= 0})
        end
        if page == "friends" then
            for _, stranger in ipairs(Strangers(entries)) do table.insert(entries, stranger) end
        end
    end
    -- Friends before the others; those who are in the world first, then by name.
    table.sort(entries, function(a, b)
        if (a.stranger == true) ~= (b.stranger == true) then return not a.stranger end
        if a.online ~= b.online then return a.online end
        return a.name < b.name
    end)
    return entries
end

-- The first, by name, of those whose lines wait to be read; none when none wait.
local function UnreadPartner()
    local first
    for name, count in pairs(Chat():GetPrivateChatReview()) do
        if count > 0 and (first == nil or name < first) then first = name end
    end
    return first
end

-- The conversation with any player, a friend or not: the player menu's "send a message".
function UIRelations.TalkWith(name)
    if shown then
        if shown.partner == name and shown.page == "friends" then return end
        shown.partner, shown.talkTo = name, name
        return shown:ShowPage("friends")
    end
    wanted = name
    Host.UIManager.Instance():OpenUI("UIRelations")
end

function UIRelations:OpenWindow(parts)
    self.parts, self.page, self.stops, self.rows = parts, "friends", {}, {}
    self.partner, self.talkTo, wanted, shown = wanted or UnreadPartner(), wanted, nil, self
    self.layout = Host.LuaHelper.GetComponent(parts.grid, "WidgetGrid")
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function() self:Refresh() end))
    end
    -- A private line may come from someone who is not listed yet.
    table.insert(self.stops, Events.Listen("Key_UpdateChatChannel", "Int_StringCallBack", function(channel)
        if channel == -1 then self:Refresh() end
    end))
    table.insert(self.stops, Events.Listen("FriendRecommends", "LuaTableCallBack", function(answer)
        self.recommended = answer.msg.recommends
        self:Refresh()
    end))
    self:Refresh()
end

function UIRelations:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
    if shown == self then shown = nil end
end

function UIRelations:Refresh()
    local parts = self.parts
    -- First, since reading the conversation takes its mark off its row.
    self:ShowConversation()
    local entries = Entries(self.page, self.recommended)
    self.layout:ShowChildren(false)
    self.rows = {}
    for number, entry in ipairs(entries) do self:ShowRow(entry):SetSiblingIndex(number - 1) end
    self.layout:Arrange()
    parts.empty:SetText(#entries == 0 and kEmpty[self.page] or "")
    local friends = #Relations.KRelationList.Instance():GetRelationByType(Type.emKPLAYERRELATION_TYPE_BINDFRIEND)
    parts.count:SetText(string.format("好友  %d / %d", friends, Manager():GetFriendMaxCount()))
    parts.tabs[2]:Owner():Find("Tip"):SetActive(next(Manager().FriendsApply) ~= nil)
    if self.page == "applies" and next(Manager().FriendsApply) == nil then
        Host.LuaMessenger.Broadcast_String_Bool("Key_SystemTabTips", "UIFriends", false)
    end
end

function UIRelations:ShowRow(entry)
    local row = self.layout:AddChildFromTemplate(self.parts.row, "friend_" .. entry.name)
    self.rows[row:Name()] = entry
    Host.LuaHelper.GetHeadPortraitItem(row:Find("Portrait")):SetHeadPortrait(entry.name, entry.faction, entry.sex,
                                                                            entry.online)
    Host.LuaHelper.GetLabel(row:Find("Name")):SetText(entry.name)
    Host.LuaHelper.GetLabel(row:Find("Info")):SetText(entry.info)
    local isFriend = self.page == "friends"
    row:Find("State"):SetActive(isFriend)
    Host.LuaHelper.GetLabel(row:Find("State")):SetText(entry.stranger and kStranger or entry.online and kOnline or kOffline)
    row:Find("Unread"):SetActive(isFriend and Chat():GetPrivateChatReviewNum(entry.name) > 0)
    row:Find("Accept"):SetActive(self.page == "applies")
    row:Find("Refuse"):SetActive(self.page == "applies")
    row:Find("Unblock"):SetActive(self.page == "blacklist")
    row:Find("Befriend"):SetActive(self.page == "recommend" and Manager():IsStranger(entry.name))
    if isFriend and self.partner == entry.name then
        Host.LuaHelper.GetSprite(row):SetSpriteName("row_on")
    else
        Host.LuaHelper.GetSprite(row):SetSpriteName("row")
    end
    return row
end

-- The conversation follows the chosen row of the friends' page, or the player that the window was opened to talk to,
-- or one whose lines wait to be read, or the first friend.
function UIRelations:ShowConversation()
    local entries = Entries("friends")
    local function Listed(name)
        for _, entry in ipairs(entries) do
            if entry.name == name then return entry end
        end
    end
    local chosen = Listed(self.partner) and self.partner
    if not chosen and self.partner and self.partner == self.talkTo then chosen = self.partner end
    if not chosen then chosen = UnreadPartner() end
    if not chosen and entries[1] then chosen = entries[1].name end
    self.parts.conversation:SetActive(chosen ~= nil)
    self.parts.noPartner:SetActive(chosen == nil)
    if not chosen then return end
    local entry = Listed(chosen)
    self.parts.conversation:Find("Unfriend"):SetActive(entry ~= nil and not entry.stranger)
    if chosen ~= self.shownPartner then
        self.shownPartner = chosen
        Host.LuaHelper.GetComponent(self.parts.communicate, "UICommunicate"):SetTarget(chosen)
    end
    self.partner = chosen
    self.parts.partner:SetText("與 " .. chosen .. " 交談")
end

function UIRelations:ShowPage(page)
    self.page = page
    if page == "recommend" then Manager():RequestFriendRecommend() end
    self:Refresh()
end

function UIRelations:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if kPages[name] then return self:ShowPage(kPages[name]) end
    if name == "AddFriend" or name == "Block" then
        local who = self.parts.nameInput:Value()
        if who == "" then return Host.UIManager.PushScreenTip("請先輸入角色名") end
        if name == "AddFriend" then Manager():RequestAddFriend(who) else Manager():RequestAddBlockList(who) end
        return
    end
    if name == "Unfriend" and self.partner then
        return Manager():DelRelation(self.partner, Type.emKPLAYERRELATION_TYPE_BINDFRIEND)
    end
    local row = self.rows[name] and clicked or clicked:Parent()
    local entry = self.rows[row:Name()]
    if not entry then return end
    if name == "Accept" or name == "Refuse" then
        Manager():ReplyAddFriend(entry.name, name == "Accept")
        self:Refresh()
    elseif name == "Befriend" then
        Manager():RequestAddFriend(entry.name)
    elseif name == "Unblock" then
        Manager():DelRelation(entry.name, Type.emKPLAYERRELATION_TYPE_BLACKLIST)
    elseif self.page == "friends" then
        self.partner = entry.name
        self:Refresh()
    end
end
