#pragma once

#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Marks.h"
#include "base/Ref.h"

/// The parameters with which a window is opened. The window's record owns them from the moment they are handed over.
class REFLECTED UIData : public Object {
public:
    /// Called when the record lets go of them.
    virtual void Release() {}
    /// Fills itself from the parameter text of a table row.
    virtual void AnalyzeToData(const std::string& /*custom*/, const Bytes& /*data*/) {}
};
