#include "querywriter/QueryWriterLibrary.h"

void InstallQueryWriterLibrary() {
}
