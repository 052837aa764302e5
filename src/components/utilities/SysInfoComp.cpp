/*
 * Takes the three groups of readings as the component is made, and answers no resource query.
 */
#include "components/utilities/SysInfoComp.h"

#include "platform/data/DatabaseError.h"

TSysInfoComp::TSysInfoComp(QObject* owner) : QObject(owner) {
    info_.CreateMemStatus().CreateSysInfo().CreateOsVerInfo();
}

int GetFreeSystemResources(int) {
    throw std::runtime_error("Free system resources are not available on this system");
}
