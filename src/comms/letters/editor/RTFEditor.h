#pragma once
// The letter editor the merge form opens; it repeats the layout of its base.
#include "comms/CommsExport.h"
#include "comms/letters/editor/CustTVNRTFEditor.h"

class OSTRIVO_COMMS_EXPORT TRTFEditorForm : public TCustomTVNRTFEditorForm {
    Q_OBJECT
public:
    using TCustomTVNRTFEditorForm::TCustomTVNRTFEditorForm;
};
