-- The script side of the window manager.
UIManager = {vetoes = {}, isWorldCovered = false}

-- A script keeps a window or tab shut with UIManager.vetoes[name] = function() return true end.
function UIManager:CanOpenUI(name)
    local veto = self.vetoes[name]
    return not (veto and veto())
end

function UIManager:OptMainCameraWhenUIOpen(isCovered)
    self.isWorldCovered = isCovered
end

function UIManager:ShowEcNumNotEnough(_, description)
    Host.UIManager.PushScreenTip(description ~= "" and description or "貨幣不足")
end

-- The sample sells no currency.
function UIManager:ShowDirectExchange(currency)
    self:ShowEcNumNotEnough(currency, "")
end

function UIManager:DoAddCurrency()
    Host.UIManager.PushScreenTip("完成任務即可獲得")
end
