-- The newbie guide: which guide runs, its steps and when each of them applies. The overlay UINewbieGuide shows the
-- steps, and asks here whether the step that it shows still applies; the server keeps which guides a role has begun.
local Guide = {MaxClickCount = 3, guideId = 0, stepIndex = 0, begun = {}}
NewbieGuideManager = Guide

local Room = Host.ITEM_ROOM
local kBagButton = "UIMain/RightTop/MainRightTop/Systems/Bag"
local kBagColumns = 5
local kFirstLogin = 1

-- The cell of the first weapon in the bag, by its path under the bag's window.
local function WeaponCell()
    for _, item in ipairs(Host.PlayerItem.GetAllItems(Room.MAINBAG)) do
        if item:IsEquip() and Host.ItemManager.GetEquipPos(item.index.nDetailType) == Host.KE_EQUIP_POSITION.WEAPON then
            local place = Host.PlayerItem.GetItemPos(item.id)
            return "UIBag/Bag/View/Cells/Cell" .. (place.y * kBagColumns + place.x)
        end
    end
end

local function IsShown(path)
    local found = path and Host.NewbieGuideManager.Instance():FindObjByPath(path)
    return found ~= nil and found:Owner():ActiveInHierarchy()
end

local function IsOpen(window) return Host.UIManager.Instance():IsOpen(window) end

local function WeaponWorn()
    return Host.PlayerItem.GetItemByPos(Host.ItemPos(Room.EQUIP, Host.KE_EQUIP_POSITION.WEAPON, 0)) ~= nil
end

-- A step round the control at `path`, which it touches when performed, with its box on the side `box`: 1 to the left,
-- 2 to the right, 3 beneath.
local function Step(number, text, path, box)
    return {
        nStep = number, szContent = text, szReceiver = path, szCirclePath = path, nPressType = 0, szTriggerFunc = "",
        nCircleType = 0, nCircleLayer = 5, nCircleOrder = 410, nCircleAnchor = 8,
        vecCirclePos = {x = 0, y = 0}, vecCircleScale = {x = 104, y = 104},
        nBoxType = box, bFlipBox = false, nAudioId = 0, nDelay = 0.3,
    }
end

-- Each step has the control that it points at, found when it is due, and whether it applies; a guide has what it leads
-- to, once done, as `done`.
Guide.guides = {
    [kFirstLogin] = {
        done = WeaponWorn,
        {path = function() return kBagButton end, box = 3, applies = function() return not IsOpen("UIBag") end,
         text = "背包裡裝著出門的家當，點這裡打開看看。"},
        {path = WeaponCell, box = 2, text = "這把青鋒劍還沒佩上，先點一下選中它。"},
        {path = function() return "UIBag/Tip/Action" end, box = 1, text = "點「裝備」，把青鋒劍佩在身上。"},
        {path = function() return "UIBag/Frame/Close" end, box = 3,
         applies = WeaponWorn,
         text = "佩好了！點這裡收起背包，出發吧。"},
    },
}

function Guide:Current()
    local guide = self.guides[self.guideId]
    return guide and guide[self.stepIndex]
end

function Guide:CheckGuideContent()
    local step = self:Current()
    if not step then return false end
    return IsShown(step.path()) and (step.applies == nil or step.applies())
end

function Guide:GetGuideId() return self.guideId end

function Guide:FinishGuide()
    if self.guideId == 0 then return end
    self.guideId, self.stepIndex, self.waiting = 0, 0, false
    Host.LuaMessenger.Broadcast(Host.MessengerKeyDefine.Key_FinishNewbieGuide)
end

-- A role that leaves, or comes in anew, ends the guide that runs, and what it had begun counts no more.
function Guide:Forget()
    self:FinishGuide()
    self.begun = {}
end

-- The one place that decides whether a guide starts: none runs, it is known, what it leads to is not done yet, and the
-- role has not begun it before, unless it starts `over`.
function Guide:Begin(guideId, over)
    local guide = self.guides[guideId]
    if self.guideId ~= 0 or not guide or (guide.done and guide.done()) or (self.begun[guideId] and not over) then return end
    self.begun[guideId] = true
    self.guideId, self.stepIndex = guideId, 1
    self.waiting = true
end

-- Windows closed all at once can take the control of the step due with them; its hole goes, and the guide starts over
-- from what the screen shows once it is back, unless what it leads to is done already. A lost connection takes the
-- whole screen, even where the main window stays; any other close-all, as that of the new-feature tips, leaves a step
-- whose control is still there as it is.
function Guide:OnCloseAll()
    local guideId = self.guideId
    if guideId == 0 then return end
    if not Host.ReconnectManager.Instance().isReconnect and self:CheckGuideContent() then return end
    self:FinishGuide()
    self:Begin(guideId, true)
end

-- A step is shown once the login has ended, its control is on the screen and it applies: a reconnection, or a move to
-- another server, has no step shown until the world is whole again, nor under the box of a reconnection given up.
function Guide:ShowWhenDue()
    if not self.waiting or not Host.GameClient.HasLoginEnded() or not self:CheckGuideContent() then return end
    self.waiting = false
    local step = self:Current()
    local content = Step(self.stepIndex, step.text, step.path(), step.box)
    Host.NewbieGuideManager.Instance():DisplayContent(content)
end

function Guide:OnStepOver()
    if self.guideId == 0 then return end
    self.stepIndex = self.stepIndex + 1
    if self:Current() then self.waiting = true else self:FinishGuide() end
end

Events.Listen("Key_NewbieGuideStepOver", "CallBack", function() Guide:OnStepOver() end)
Events.Listen("Key_CloseAllUI", "CallBack", function() Guide:OnCloseAll() end)
Events.Listen("Key_Logout", "CallBack", function() Guide:Forget() end)
SystemEntry.On("OnFrame", function() Guide:ShowWhenDue() end)

-- The server names all the guides that the role coming in has begun before. On another server, a role can carry the
-- name, or the id, of another: what was known before counts no more. Only the client's own reconnection, or the move of
-- its role to another server, brings back the same role: its guide goes on. The first login's guide begins here, and
-- its first step shows as `ShowWhenDue` says.
function ClientEvent.commands.GuideState(begun)
    if not Host.ReconnectManager.Instance().isReconnect and not Host.GameManagers.isSwitchingServer then Guide:Forget() end
    for _, guideId in ipairs(begun or {}) do Guide.begun[guideId] = true end
    Guide:Begin(kFirstLogin)
end
