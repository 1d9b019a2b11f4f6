-- Runs first. The client then runs these scripts in order, and calls Init.
tbLoadScript = {
    "core/Class",
    "core/Events",
    "SystemEntry",
    "ClientEvent",
}

function Init(isVerbose)
    IsVerbose = isVerbose
end
