/*
 * Keeps one unowned, process-wide pointer to the report services and returns whatever was
 * installed last.
 */
#include "dues/posting/BatchReportServices.h"

namespace dues {

namespace {
IBatchReportServices* installed = nullptr;
}

void InstallBatchReportServices(IBatchReportServices* services) { installed = services; }

IBatchReportServices* BatchReportServices() { return installed; }

}  // namespace dues
