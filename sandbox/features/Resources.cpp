// The resource server: patches and sub-packages, as the packer laid them out.

#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

const Feature kResources("Resources", [](Sandbox& sandbox) {
    if (sandbox.options.serverContent.empty()) return;
    sandbox.web.ServeFolder("/resources/", sandbox.options.serverContent);
    sandbox.clientConfig["edition"]["updateurl"] = sandbox.web.Url() + "/resources/";
});

}  // namespace
}  // namespace sandbox
