#pragma once
// What the service asks of an adapter: the source it sends for and a ready message (the caller's to
// free, through the returned owner).
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsClasses.h"

#include <memory>

class OSTRIVO_COMMS_EXPORT TCommunicationsAdapter {
public:
    virtual ~TCommunicationsAdapter();
    virtual QString CommunicationSource() const = 0;
    virtual std::unique_ptr<TCommunicationsMessage> GetMessage() = 0;
};
