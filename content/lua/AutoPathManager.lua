-- Opens game functions by the ids that links in texts carry. A link's parameter, when it has one, says which of its
-- kind the window shows.
AutoPathManager = {
    windows = {
        [1] = {name = "UIGuidebook"},
        [2] = {name = "UIJournal"},
        -- The windows of the storyteller's side task, whose steps the player takes in them: the automatic task stops
        -- there, since it would open the window again each time the player stood idle.
        [11] = {name = "UIMF", endsTask = true},
        [12] = {name = "UIMoreFun", endsTask = true, data = function(param)
            local data = Host.UIMoreFunData()
            data.id = param
            return data
        end},
        [13] = {name = "UIPintu", endsTask = true, data = function(param)
            local data = Host.UIPintuData()
            data.mId = param
            return data
        end},
        [14] = {name = "UITaskTarget", endsTask = true},
    },
}

function AutoPathManager:CBOpenFunc(id, param)
    local window = self.windows[id]
    if not window then return end
    local number = tonumber(param)
    local data = window.data and number and window.data(number) or nil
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
