#pragma once

#include "net/records/Protocol.h"
#include "proto/PlayerEnums.h"

struct TASKCALLBACK : WordCommandHeader {
    explicit TASKCALLBACK(TASK_SUBPROTOCOL command = TASK_SUBPROTOCOL::emKPROTOCOL_SETEVNCALLBACK)
        : WordCommandHeader(C2SProto::c2s_taskextend, command) {}

    int32_t nParam = 0;

private:
    void Fields(Wire& wire) override { wire(nParam); }
};

/// Asks for the awards, or takes the one of index `nParam`.
struct TASKAWARD : WordCommandHeader {
    explicit TASKAWARD(TASK_SUBPROTOCOL command = TASK_SUBPROTOCOL::emKPROTOCOL_AWARD)
        : WordCommandHeader(C2SProto::c2s_taskextend, command) {}

    int32_t nTaskID = 0;
    int32_t nSubTaskIdx = 0;
    int32_t nParam = 0;

private:
    void Fields(Wire& wire) override { wire(nTaskID, nSubTaskIdx, nParam); }
};

struct GENERALAWARD : WordCommandHeader {
    GENERALAWARD() : WordCommandHeader(C2SProto::c2s_taskextend, TASK_SUBPROTOCOL::emKPROTOCOL_GENERALAWARD) {}

    int32_t nParam = 0;

private:
    void Fields(Wire& wire) override { wire(nParam); }
};

/// Accepts, refuses or selects a task.
struct TASKACCEPT : WordCommandHeader {
    explicit TASKACCEPT(TASK_SUBPROTOCOL command = TASK_SUBPROTOCOL::emKPROTOCOL_ACCEPT)
        : WordCommandHeader(C2SProto::c2s_taskextend, command) {}

    int32_t nTaskID = 0;
    int32_t nSubTaskIdx = 0;
    int32_t nParam = 0;

private:
    void Fields(Wire& wire) override { wire(nTaskID, nSubTaskIdx, nParam); }
};
