-- What each erase game shows: the cover to rub away, the picture beneath, and what follows.
ErasePictureSetting = {
    configs = {
        [1] = {
            eraseAbName = "ui/uimorefun", eraseResName = "Cover",
            textureAbName = "ui/uimorefun", textureResName = "Picture",
            effectAbName = "effects/ui", effectResName = "Glitter",
            waitForClick = false, hideTextureWhenPlayEffect = false, waitCloseUITime = 4,
        },
    },
}

function ErasePictureSetting.GetErasePictureConfig(id)
    return ErasePictureSetting.configs[id]
end
