/*
 * Rethrows each nested exception in turn until one wraps none, then returns its message.
 */
#include "base/InnermostMessage.h"

std::string InnermostMessage(const std::exception& error) {
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        return InnermostMessage(inner);
    }
    return error.what();
}
