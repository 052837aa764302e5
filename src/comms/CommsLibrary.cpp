#include "comms/CommsLibrary.h"

void InstallCommsLibrary() {
}
