-- Script classes that stand behind scene objects and windows. Each object gets a copy of its class, so whatever a
-- class does not define must do nothing.
Agent = {}

local function nothing() end

for _, hook in ipairs({
    "OnCreate", "OnActivate", "OnStart", "OnDeactivate", "OnDispose", "OnAssetLoaded", "OnInstanceRequestBack",
    "OpenWindow", "CloseWindow", "OnClickEvent", "OnTweenOver", "OnToggleChange", "OnSliderChange", "RefreshEvent",
    "OnEventTriggerOnClick",
}) do
    Agent[hook] = nothing
end

function Agent:CheckEvent()
    return true
end

-- UIShop = Class() declares a class; a template names it by that global.
function Class(base)
    return setmetatable({}, {__index = base or Agent})
end
