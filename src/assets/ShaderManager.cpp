/*
 * Loads the whole shader bundle with this object as its owner, then files each shader by name for
 * Find. A failed load leaves the table as it was.
 */
#include "assets/ShaderManager.h"

#include "assets/ResourceManager.h"
#include "engine/bundle/Bundle.h"

void ShaderManager::LoadShaderBundle() {
    ResourceManager::Instance().LoadAllAssets(ShaderBundleName, eAssetLoadQueue::Slow, this,
                                              {this, &ShaderManager::OnShaderLoaded});
}

void ShaderManager::OnShaderLoaded(std::string_view, const Ref<Bundle>& bundle) {
    if (!bundle) return;
    for (const Ref<Shader>& shader : bundle->LoadAll<Shader>()) mShaderDic.Set(shader->Name(), shader);
}
