-- Shows what a new level or an unlocked system brings, one announcement after another, and closes after the last.
UISystemOpentips = Class()

local defaultSeconds = 3

function UISystemOpentips:OpenWindow(parts)
    self.parts = parts
    local data = Host.UIManager.Instance():GetUIData("UISystemOpentips")
    self.tips = data and data.showList or {}
    self.shown = 0
    self:ShowNext()
end

function UISystemOpentips:ShowNext()
    self.shown = self.shown + 1
    local tip = self.tips[self.shown]
    if not tip then
        return self.parts.agent:Close()
    end
    local parts = self.parts
    parts.name:SetText(tip.Name)
    parts.desc:SetText(tip.Desc)
    parts.hold.duration = tip.duringtime > 0 and tip.duringtime or defaultSeconds
    parts.pop:Restart(true)
    parts.hold:Restart(true)
end

function UISystemOpentips:OnTweenOver()
    self:ShowNext()
end
