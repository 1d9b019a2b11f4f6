-- Opens game functions by the ids that links in texts carry. A link's parameter, when it is a whole number, says which
-- of its kind the window shows; otherwise the window opens as it is.

-- The open data of a window of that class, with its choice in that field.
local function Choice(class, field)
    return function(choice)
        local data = Host[class]()
        data[field] = choice
        return data
    end
end

AutoPathManager = {
    windows = {
        [1] = {name = "UIGuidebook"},
        [2] = {name = "UIJournal"},
        -- The windows of the storyteller's side task, whose steps the player takes in them: the automatic task stops
        -- there, since it would open the window again each time the player stood idle.
        [11] = {name = "UIMF", endsTask = true},
        [12] = {name = "UIMoreFun", endsTask = true, data = Choice("UIMoreFunData", "id")},
        [13] = {name = "UIPintu", endsTask = true, data = Choice("UIPintuData", "mId")},
        [14] = {name = "UITaskTarget", endsTask = true},
    },
}

function AutoPathManager:CBOpenFunc(id, param)
    local window = self.windows[id]
    if not window then return end
    local choice = math.tointeger(tonumber(param))
    local data = window.data and choice and window.data(choice) or nil
    Host.UIManager.Instance():OpenUI(window.name, data)
    if window.endsTask then Host.AutoTaskManager.Instance():StopTask(false) end
end

-- A walk into another camp goes on once the carriage has brought the player there.
SystemEntry.On("OnLevelLoad", function()
    local walker = Host.AutoPathManager.Instance()
    if walker.NeedPathToCachePos then
        walker:RecoveroOtherCampPath()
    end
end)
