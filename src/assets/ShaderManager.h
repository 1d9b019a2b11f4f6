#pragma once

#include "base/Dictionary.h"
#include "core/Singleton.h"
#include "engine/render/shaders/Shader.h"

class Bundle;

/// The shaders of their bundle, loaded once before login.
class ShaderManager final : public Singleton<ShaderManager> {
public:
    static constexpr std::string_view ShaderBundleName = "shader";

    void LoadShaderBundle();
    /// Empty until the bundle has loaded.
    Ref<Shader> Find(std::string_view shaderName) const { return mShaderDic.GetOr(shaderName); }

private:
    void OnShaderLoaded(std::string_view abName, const Ref<Bundle>& bundle);

    Dictionary<std::string, Ref<Shader>> mShaderDic;
};
