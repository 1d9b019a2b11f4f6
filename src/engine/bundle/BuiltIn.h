#pragma once

#include <string>
#include <string_view>

#include "engine/bundle/Bundle.h"

/// The resources of content/builtin, which are always at hand and never patched.
class BuiltIn {
public:
    static constexpr const char* kBundleName = "builtin";

    /// By its path under that folder, in any case, the extension optional: "Shadow/Shadow". Empty when there is none.
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Bundle::Resolve<T>(std::string(kBundleName) + "/" + std::string(path));
    }
};
