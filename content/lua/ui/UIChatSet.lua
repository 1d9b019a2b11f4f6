-- The chat settings: per channel, whether the strip on the main screen shows its lines and whether its voice messages
-- play by themselves. The choices are the role's, kept by the chat manager.
UIChatSet = Class()

local channels = {3, 2, 4, 0}

local function chat()
    return Host.ChatManager.Instance()
end

function UIChatSet:OpenWindow(parts)
    self.parts = parts
    for _, channel in ipairs(channels) do
        parts["Strip_" .. channel]:SetValue(chat():CanDisplayChatMsg(channel), false)
        parts["Voice_" .. channel]:SetValue(chat():AutoPlayIM(channel), false)
    end
end

function UIChatSet:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then
        return self.parts.agent:Close()
    end
    local kind, channel = string.match(name, "^(%a+)_(%-?%d+)$")
    local toggle = self.parts[name]
    if kind == "Strip" then
        chat():SaveQuickChatSetValue(tonumber(channel), toggle:Value())
    elseif kind == "Voice" then
        chat():SaveImPlaySetValue(tonumber(channel), toggle:Value())
    end
end
