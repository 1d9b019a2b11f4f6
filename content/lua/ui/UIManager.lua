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

-- Names the currency that is short, where the table names it.
function UIManager:ShowEcNumNotEnough(currency, description)
    if description == "" then
        local name = Host.CurrencyMgr.Instance():GetCurrencyName(currency)
        local format = name ~= "" and Host.StringsMgr.GetString("EcNumNotEnough")
        description = format and format:gsub("{0}", function() return name end) or "貨幣不足"
    end
    Host.UIManager.PushScreenTip(description)
end

-- The sample sells no currency.
function UIManager:ShowDirectExchange(currency)
    self:ShowEcNumNotEnough(currency, "")
end

function UIManager:DoAddCurrency()
    Host.UIManager.PushScreenTip("完成任務即可獲得")
end
