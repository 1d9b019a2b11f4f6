-- Opens game functions by the ids that links in texts carry.
AutoPathManager = {windows = {[1] = "UIGuidebook", [2] = "UIJournal"}}

function AutoPathManager:CBOpenFunc(id)
    if self.windows[id] then
        Host.UIManager.Instance():OpenUI(self.windows[id])
    end
end
