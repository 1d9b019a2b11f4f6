-- The player's figure, which can be turned and made up.
UIRole = Class()

local kLayerNames = {[0] = "面頰", "眼影", "眉形", "額妝"}

local function Choices()
    local catalogue, choices = Host.MakeUpManager.Instance(), {}
    for _, kind in ipairs(catalogue:GetKindList()) do
        for _, layer in ipairs(catalogue:GetTypeList(kind)) do
            local records = catalogue:GetDataList(layer, Host.Player.me():GetSex()) or {}
            table.move(records, 1, #records, #choices + 1, choices)
        end
    end
    return choices
end

function UIRole:OpenWindow(parts)
    local me = Host.Player.me()
    self.parts, self.choices = parts, {}
    parts.name:SetText(string.format("%s  %d級", me.npc.name, me:GetLevel()))
    parts.display:LoadModelAndEffect({
        ClassName = "UIRole", ModelAbName = "self", ModelTex = parts.picture, RotateObj = parts.stage, AntiAliasing = 4,
    })

    local layout, original = Host.LuaHelper.GetComponent(parts.rows, "WidgetGrid"), parts.rows:Find("Row")
    for _, choice in ipairs(Choices()) do
        local row = layout:AddChildFromTemplate(original, choice.resName)
        row:SetActive(true)
        self.choices[row] = choice
    end
    layout:Arrange()
    self:Refresh()
end

function UIRole:Refresh()
    for object, choice in pairs(self.choices) do
        local row, glitter = Host.LuaHelper.GetComponent(object, "UIGeneralItem"), Host.LuaHelper.GetAutoLoadUIEffect(object)
        local isWorn = MakeUp.IsWorn(choice)
        row.Description:SetText(kLayerNames[choice.type] .. "・" .. choice.name)
        row.ExtLabel:SetText(isWorn and "已上妝" or "")
        if not isWorn then
            glitter:ReleaseEffect()
        elseif not glitter:EffectHolder() then
            glitter:InitEffect("effects/ui", "Glitter", 1, {x = 0, y = 0, z = 0}, false, 1, -1, true)
        end
    end
end

function UIRole:OnClickEvent(clicked)
    local choice = self.choices[clicked]
    if not choice then return self.parts.agent:Close() end
    MakeUp.Toggle(choice)
    self.parts.display:ModelMesh():CopyHeadDataFrom(Host.Player.me().npc.actor:mainMesh())
    self:Refresh()
end
