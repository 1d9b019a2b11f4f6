-- The resident menu of things to do with another player:
--     UIPlayerInteract.Show("阿青", {{"邀請組隊", function() ... end}})
UIPlayerInteract = Class()

local headingHeight = 80
local parts, actions

function UIPlayerInteract:OpenWindow(bound)
    parts = bound
end

function UIPlayerInteract.Show(playerName, choices)
    actions = {}
    parts.menu:SetActive(true)
    parts.playerName:SetText(playerName)
    parts.plate:SetHeight(headingHeight + #choices * math.floor(parts.grid.cellHeight))
    for index, button in ipairs(Host.LuaHelper.InitGeneralItem(parts.grid:GetTransform(), parts.action, #choices)) do
        button.Description:SetText(choices[index][1])
        actions[button:Owner()] = choices[index][2]
    end
    parts.grid:Arrange()
end

function UIPlayerInteract:OnClickEvent(clicked)
    parts.menu:SetActive(false)
    if actions[clicked] then
        actions[clicked]()
    end
end
