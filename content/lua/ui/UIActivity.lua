-- The activity calendar: what runs today and when, the chosen activity, the week, and the server's stage.
UIActivity = Class()

local TimeType = Host.eActTimeType
local kTabs = {Tab_0 = 0, Tab_1 = 1, Tab_2 = 2, Tab_3 = 3}
local kWeekDays = {"一", "二", "三", "四", "五", "六", "日"}
local kWeekColumns = {"day1", "day2", "day3", "day4", "day5", "day6", "day0"}
-- What the time status says: over for the day, not open now, open, opening within half an hour.
local kStates = {[-1] = {"已結束", "9A8A70"}, [0] = {"未開始", "D8C8A0"}, [1] = {"進行中", "8EE07A"},
                 [2] = {"即將開始", "FFD870"}}
local kFinished = {"已完成", "9A8A70"}
local kRefreshSeconds = 1
local kLevelClass = "OpenLevel"

local function Activities() return Host.ActivityMgr.Instance() end
local function Now() return Host.GameUtils.GetTime() end
-- The server's time as the device's calendar shows it: the fields of os.date("*t").
local function LocalTime(seconds) return os.date("!*t", seconds + Host.Time.ZoneOffsetSeconds()) end
-- The first character of a text.
local function Initial(text) return text:sub(1, (utf8.offset(text, 2) or #text + 1) - 1) end

-- The open window, which the frames refresh.
local shown = nil

SystemEntry.On("OnFrame", function()
    if shown and Now() >= shown.nextRefresh then shown:Refresh() end
end)

function UIActivity:OpenWindow(parts)
    self.parts, self.rows, self.tab = parts, {}, 0
    -- Opened on the tab that the window's data names, if it names one of them.
    local data = parts.agent:GetInfo().Data
    local named, page = pcall(function() return data.PageId end)
    if named and page and page >= 0 and page <= 3 then self.tab = page end
    for number, tab in ipairs(parts.tabs) do tab:SetValue(number - 1 == self.tab, false) end
    self.layout = Host.LuaHelper.GetComponent(parts.grid, "WidgetGrid")
    self.stops = {
        Events.Listen("Key_ActListUpdate", "CallBack", function() self:Refresh() end),
        Events.Listen("Key_Msg_ActivityNotice", "BoolCallBack", function() self:Refresh() end),
    }
    self.nextRefresh = 0
    shown = self
    Host.ActivityMgr.GetActListFromServer()
    self:ShowWeek()
    self:Refresh()
end

function UIActivity:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
    if shown == self then shown = nil end
end

-- The tab's activities that the player may see. Today's: the calendar's order, then those always open.
function UIActivity:Listed()
    local activities = Activities()
    if self.tab == 0 then
        local visible = activities:GetAllCanDisplayActivityInfos()
        local listed = Host.ActivityMgr.SortInfoByOpenTime(visible)
        for _, info in ipairs(Host.ActivityMgr.SortInfoList(visible)) do table.insert(listed, info) end
        return listed
    end
    local listed = {}
    for _, info in ipairs(activities:GetInfoListByTab(self.tab) or {}) do
        if Host.ActivityMgr.CanShowActivity(info) then table.insert(listed, info) end
    end
    return listed
end

function UIActivity:Refresh()
    self.nextRefresh = Now() + kRefreshSeconds
    local listed = self:Listed()
    self.layout:ShowChildren(false)
    self.rows = {}
    for number, info in ipairs(listed) do self:ShowRow(number, info) end
    self.layout:Arrange()
    self.parts.empty:Owner():SetActive(#listed == 0)
    for name, tab in pairs(kTabs) do
        local tip = tab > 0 and self.parts.agent:Owner():Find("Tabs/" .. name .. "/Tip")
        if tip then tip:SetActive(Activities():CheckTabCanShowNotice(tab)) end
    end
    if not self.chosen or not Activities():GetActivityInfo(self.chosen) then
        self.chosen = listed[1] and listed[1].mActId
    end
    self:ShowChosen()
    self:ShowServer()
end

local function StateOf(info)
    if info:isFinish() then return kFinished end
    if info.mTimeType == TimeType.allways then return kStates[1] end
    if not info:CheckCurrWeekOfDay() then return kStates[0] end
    return kStates[info:CheckTimeLost()] or kStates[0]
end

function UIActivity:ShowRow(number, info)
    local row = self.layout:AddChildFromTemplate(self.parts.row, "activity_" .. info.mActId)
    row:SetSiblingIndex(number - 1)
    self.rows[row:Name()] = info.mActId
    local function Label(path) return Host.LuaHelper.GetLabel(row:Find(path)) end
    Label("Seal/Mark"):SetText(Initial(info.mActName))
    Label("Name"):SetText(info.mActName)
    local isNew = info:checkshowNewIcon()
    row:Find("New"):SetActive(isNew)
    Label("Hours"):SetText(Host.ActivityMgr.ParseTimeParam(info))
    Label("Count"):SetText(info.mTaskIdList and #info.mTaskIdList > 0 and info:formatMaxTimesDesc() or "")
    local state = StateOf(info)
    Label("State/Text"):SetText(state[1])
    Label("State/Text"):SetColor(Host.GameUtils.HexToColor(state[2]))
    row:Find("Notice"):SetActive(Activities():CanShowRedNotice(info.mActId))
    Host.LuaHelper.GetSprite(row):SetSpriteName(info.mActId == self.chosen and "row_on" or "row")
end

local function RewardText(info)
    local names = {}
    for _, reward in ipairs(info.mRewards) do
        local item = Host.Item.CreateItem(reward.itemIndex)
        if item then table.insert(names, item.info.szName .. " ×" .. reward.materialNum) end
    end
    return #names > 0 and ("獎勵  " .. table.concat(names, "、")) or ""
end

function UIActivity:ShowChosen()
    local parts = self.parts
    local info = self.chosen and Activities():GetActivityInfo(self.chosen)
    parts.chosen:SetActive(info ~= nil)
    if not info then return end
    parts.name:SetText(info.mActName)
    local level = info.mLvlLimit.nMin > 0 and (info.mLvlLimit.nMin .. "級起　") or ""
    parts.hours:SetText(level .. Host.ActivityMgr.ParseTimeParam(info))
    local days = Host.ActivityMgr.ParseDayParam(info)
    parts.days:SetText(days ~= "" and days or "每日開放")
    parts.desc:SetText(info.mActDes)
    parts.rewards:SetText(RewardText(info))
    -- Nothing is left to go to once the day's runs are over or done.
    local state = StateOf(info)
    parts.go:SetIsEnabled(info:IsOpen() and info.mSignType ~= 0 and state ~= kFinished and state ~= kStates[-1])
end

function UIActivity:ShowWeek()
    local grid = Host.LuaHelper.GetComponent(self.parts.week, "WidgetGrid")
    grid:ShowChildren(false)
    local today = (LocalTime(Now()).wday + 5) % 7 + 1
    local count = 0
    local function Cell(text, highlighted)
        count = count + 1
        local cell = grid:AddChildFromTemplate(self.parts.cell, "cell_" .. count)
        Host.LuaHelper.GetLabel(cell:Find("Text")):SetText(text)
        Host.LuaHelper.GetSprite(cell):SetColor(Host.GameUtils.HexToColor(highlighted and "F2CF7A" or "EADBB8"))
    end
    Cell("時間")
    for day, name in ipairs(kWeekDays) do Cell("週" .. name, day == today) end
    local ranks = {}
    for rank in pairs(Activities():GetWeekDataListDic()) do table.insert(ranks, rank) end
    table.sort(ranks)
    for _, rank in ipairs(ranks) do
        local week = Activities():GetWeekCalendarData(rank)
        Cell(week.time)
        for day, column in ipairs(kWeekColumns) do Cell(week[column], day == today) end
    end
    grid:Arrange()
end

-- The level cap, and the next stage that the server opens.
function UIActivity:ShowServer()
    local proxy = Host.TimeFrameProxy
    local start = proxy.GetStartServerTime()
    if start == 0 then
        self.parts.server:SetText("")
        self.parts.stage:SetText("")
        return
    end
    local days = (Now() - start) // 86400 + 1
    self.parts.server:SetText("開服第 " .. days .. " 天　等級上限 " .. proxy.GetMaxLevelLimit() .. " 級")
    local next = nil
    for _, frame in ipairs(proxy.GetAllDisplayTimeFrame()) do
        if frame.TimeFrame > Now() and (not next or frame.TimeFrame < next.TimeFrame) then next = frame end
    end
    if next then
        local at = LocalTime(next.TimeFrame)
        self.parts.stage:SetText(string.format("下一階段　%s　%d月%d日 %02d:%02d", next.Name, at.month, at.day, at.hour, at.min))
    else
        self.parts.stage:SetText("")
    end
end

function UIActivity:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if kTabs[name] then
        self.tab, self.chosen = kTabs[name], nil
        return self:Refresh()
    end
    if name == "Go" then
        local info = Activities():GetActivityInfo(self.chosen)
        self.parts.agent:Close()
        return Host.UIHelper.ParseSignAction(info.mSignType, info.mSignInfo, nil)
    end
    local id = self.rows[name]
    if not id then return end
    self.chosen = id
    Activities():OnActivityExperience(Host.ActivityMgr.TaskGroupId, id)
    self:Refresh()
end
