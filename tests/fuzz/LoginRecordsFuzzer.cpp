#include "app/login/LoginRecords.h"
#include "fuzz/Fuzzer.h"

/// What is written reads back the same, and whole: a damaged file is never made by writing.
static const Fuzzer kFuzzer("LoginRecords", [](ByteView input) {
    const std::string written = CRecordDataParser::FormatRecordInfo(CRecordDataParser::Parse(AsText(input)));
    int32_t damaged = 0;
    if (CRecordDataParser::FormatRecordInfo(CRecordDataParser::Parse(written, &damaged)) != written || damaged != 0)
        throw std::logic_error("What was written does not read back");
});
