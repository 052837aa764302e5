#pragma once
// The about box of the data model: " About " + the program title, the model's about record, "&Close"
// and a help button named by the record, hidden when that name is blank.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MrwScaledForm.h"

#include <functional>

struct TmpqAbout;
class TmpqModel;
class QPushButton;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqAbout : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMpqAbout(const TmpqAbout& about, QWidget* parent = nullptr);
    // Called by the help button with the record's help context.
    std::function<void(int helpContext)> OnHelp;

private:
    int helpContext_ = 0;
};

// Shows the model's about box modally; its help button opens the model's help at the record's context.
OSTRIVO_QUERYWRITER_EXPORT void ShowModelAbout(TmpqModel& model);
