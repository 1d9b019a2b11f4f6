-- The sample's cards: the rules that the compiled collection reads, the card shop's answers handed to the compiled
-- shop, and the requests of the card window.
CardsSetting = {MaxStartNum = 5}
Card = {}

local Shop = Host.Card.CardShopMgr

function ClientEvent.commands.CardShopInfo(reply) Shop.Instance():SetData(reply) end
function ClientEvent.commands.CardShopBuy(slot, goodId, state) Shop.Instance():GoodSellPro(slot, goodId, state) end

function Card.ShopRequest(request, ...)
    Host.RemoteProcedureCall.CallServerScript("CardShopCmd", request, ...)
end

-- Copies, soldiers and their tasks are task values; the open window redraws when one changes.
function Card:OnTaskValueChange()
    if Card.window then Card.window:Refresh() end
end
Host.TaskValueMessenger.LuaAddListener("Card", {2068, 4670, 4416})

-- The whole collection's bonuses go on the player once the login has brought all of it; each activation and new star
-- level after that brings its own.
Events.Listen("Key_PlayerLoginEnd", "CallBack", function()
    local cards = Host.Card.CardMgr.Instance()
    cards:ApplyAllCardsAttrib(true)
    cards:ApplySectionMagic(true)
end)
