-- The script side of the server's prompts.
PushMsgManager = {}

-- Asked again in every step until the window is open.
function PushMsgManager:CBOpenUI(window)
    Host.UIManager.Instance():OpenUI(window)
end
