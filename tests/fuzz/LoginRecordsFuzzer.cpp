#include "app/login/LoginRecords.h"
#include "fuzz/Fuzzer.h"

static const Fuzzer kFuzzer("LoginRecords", [](ByteView input) {
    const std::string written = CRecordDataParser::FormatRecordInfo(CRecordDataParser::Parse(AsText(input)));
    if (CRecordDataParser::FormatRecordInfo(CRecordDataParser::Parse(written)) != written)
        throw std::logic_error("What was written does not read back");
});
