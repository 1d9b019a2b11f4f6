-- The escort of a cart, which the server starts and ends. Meanwhile the scripts tell the escort where the cart is, ask
-- whether the player guards it, and have the player fight for it.
Escort = Escort or {}

-- Fixed steps of 0.02 s between two looks at the cart.
local kStepsBetweenLooks = 15
local steps = 0

local function Escorter() return Host.AutoHuBiaoManager.Instance() end

function ClientEvent.commands.EscortStart(cartId, mapId, protectDistance)
    Escort.cartId, Escort.mapId = cartId, mapId
    Escorter():SetBiaoCheProtectDistance(protectDistance)
    Escorter():StartHuBiao()
end

function ClientEvent.commands.EscortEnd()
    Escort.cartId = nil
    Escorter():StopHuBiao()
end

local function LookAtTheCart()
    local cart = Host.NpcManager.Instance():GetNpc(Escort.cartId)
    if not cart then return end
    local at = cart:GetPosition()
    local escort = Escorter()
    escort:SetBiaoCheMapPos(Escort.cartId, Escort.mapId, math.floor(at.x), math.floor(at.z))
    if escort:IsProtectBiaoChe() then escort:DoFight() end
end

SystemEntry.On("OnFixedStep", function()
    if not Escort.cartId then return end
    steps = steps + 1
    if steps % kStepsBetweenLooks == 0 then LookAtTheCart() end
end)

-- An escort never outlasts its role.
Events.Listen("Key_Logout", "CallBack", function() Escort.cartId = nil end)
