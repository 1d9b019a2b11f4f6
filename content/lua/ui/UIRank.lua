-- The ranking window. It builds the menu from the table "rank_menu", opens on the first board, and asks the server
-- for each board that the menu selects; the list's columns follow the board's title bar.
UIRank = Class()

local Component = Host.LuaHelper.GetComponent
local kColumns = 5
local kMedals = 3
local kNotRanked = "未上榜"

-- The menus with groups first, each in its order, so that a group's boards come in their order too.
local function MenusInOrder()
    local menus = {}
    for _, menu in pairs(Host.RankSetting.Instance().rankMenuDic) do
        menus[#menus + 1] = menu
    end
    table.sort(menus, function(a, b)
        local aGroup, bGroup = a.parentId < 1, b.parentId < 1
        if aGroup ~= bGroup then return aGroup end
        if a.orderIndex ~= b.orderIndex then return a.orderIndex < b.orderIndex end
        return a.id < b.id
    end)
    return menus
end

function UIRank:OpenWindow(parts)
    self.parts = parts
    self.menu = Component(parts.menu, "UIRankMenu")
    self.title = Component(parts.title, "UIRankListTitle")
    self.stop = Events.Listen("RankSELECT_MENU", "RankMenuTemplateCallBack", function(board) self:ShowBoard(board) end)
    Rankings.window = self
    local first
    for _, menu in ipairs(MenusInOrder()) do
        self.menu:AddMenu(menu)
        if not first and menu.parentId > 0 then first = menu end
    end
    self.menu:SortMenu()
    if first then
        Host.LuaMessenger.Broadcast_RankMenuTemplate("RankFirstEnter", first)
    end
end

function UIRank:CloseWindow()
    if self.stop then self.stop() end
    self.stop = nil
    Rankings.window = nil
end

function UIRank:OnClickEvent(clicked)
    if clicked:Name() == "Close" then self.parts.agent:Close() end
end

function UIRank:ShowBoard(board)
    self.board = board
    self.type = Host.RankSetting.Instance():GetRankTypeTemplate(board.rankTypeId)
    self.title:Set(self.type)
    self:ShowRows({})
    self.parts.empty:SetText("讀取中……")
    local cached = Rankings.cache[board.rankTypeId]
    if cached and cached.timeout > Host.GameUtils.GetTime() then return self:ShowCache(cached) end
    Host.RemoteProcedureCall.CallServerScript("RankCmd", "GetRankList", board.rankTypeId)
end

-- The middle of each column, on the list's row, from the title bar's columns.
function UIRank:ColumnCentres()
    local centres = {}
    for index, field in ipairs(self.title.fields) do
        local place = field:GetTransform():LocalPosition().x + field.label:GetTransform():LocalPosition().x
        centres[index] = place
    end
    return centres
end

function UIRank:ShowRows(rows)
    local centres = self:ColumnCentres()
    local fields = self.type and self.type.fields or {}
    local grid = Component(self.parts.grid, "WidgetGrid")
    grid:ShowChildren(false)
    for index, row in ipairs(rows) do
        local item = grid:AddChildFromTemplate(self.parts.row, string.format("row_%03d", index))
        item:SetSiblingIndex(index - 1)
        local medal = Host.LuaHelper.GetSprite(item:Find("Medal"))
        medal:Owner():SetActive(false)
        for column = 1, kColumns do
            local label = Host.LuaHelper.GetLabel(item:Find("C" .. column))
            local field = fields[column]
            label:Owner():SetActive(field ~= nil)
            if field then
                local place = label:GetTransform():LocalPosition()
                place.x = centres[column]
                label:GetTransform():SetLocalPosition(place)
                local value = row[field.name]
                if field.name == "rank" and value <= kMedals then
                    label:SetText("")
                    medal:SetSpriteName("ph_" .. value)
                    medal:GetTransform():SetLocalPosition(place)
                    medal:Owner():SetActive(true)
                else
                    label:SetText(tostring(value))
                end
            end
        end
    end
    grid:Arrange()
    self.parts.empty:SetText(#rows == 0 and "暫無資料" or "")
end

function UIRank:ShowMine(mine)
    local field = self.board.mShowFields[1]
    self.parts.myCaption:SetText(self.board.mMyShowString)
    self.parts.myPlace:SetText(mine.rank > 0 and ("第 " .. mine.rank .. " 名") or kNotRanked)
    self.parts.myValue:SetText(field and tostring(mine[field] or "") or "")
    local award = Host.RankSetting.Instance():GetRankAward(self.board.mAwardID, mine.rank)
    self.parts.award:SetText(award and ("可得獎勵 " .. #award.mAward .. " 項") or "")
end

function UIRank:ShowCache(cache)
    self:ShowRows(cache.jRankList)
    self:ShowMine(cache.jMyRank)
end

-- The boards that the server sent, kept for a while.
Rankings = {cache = {}, kKeepSeconds = 60}

function ClientEvent.commands.RankList(typeId, rows, mine)
    local cache = Host.RankDataCache()
    cache.jData, cache.jRankList, cache.jMyRank = {rows = rows, mine = mine}, rows, mine
    cache.timeout = Host.GameUtils.GetTime() + Rankings.kKeepSeconds
    cache.template_ = Host.RankSetting.Instance():GetRankTypeTemplate(typeId)
    Rankings.cache[typeId] = cache
    local window = Rankings.window
    if window and window.board and window.board.rankTypeId == typeId then window:ShowCache(cache) end
end
