-- Opens game functions by the ids that links in texts carry.
AutoPathManager = {windows = {[1] = "UIGuidebook", [2] = "UIJournal"}}

function AutoPathManager:CBOpenFunc(id)
    if self.windows[id] then
        Host.UIManager.Instance():OpenUI(self.windows[id])
    end
end

-- A walk into another camp goes on once the carriage has brought the player there.
SystemEntry.On("OnLevelLoad", function()
    local walker = Host.AutoPathManager.Instance()
    if walker.NeedPathToCachePos then
        walker:RecoveroOtherCampPath()
    end
end)
