#pragma once

#include <string>
#include <vector>

#include "core/values/ItemIndex.h"

namespace sandbox {

class Sandbox;

/// A mail as the server makes it, with what is attached.
struct Letter {
    std::string sender;
    std::string caption;
    std::string content;
    std::vector<std::pair<ItemIndex, int32_t>> items;
    int32_t coins = 0;
};

/// Puts a mail into the role's mailbox, and tells the role of it when it is in the world.
void DeliverMail(Sandbox& sandbox, uint32_t roleId, Letter letter);

}  // namespace sandbox
