#include "comms/framework/CommunicationsAdapter.h"

TCommunicationsAdapter::~TCommunicationsAdapter() = default;
