#include "activities/ActivitiesLibrary.h"

void InstallActivitiesLibrary() {
}
