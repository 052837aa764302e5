#pragma once
// TRequestSearchForm: job requests by request number, employer name or code and worksite, open ones
// only when "Search only Requests which are not closed" is ticked (then even an empty search runs).
// Results come newest first within the employer and worksite typed; closed requests are greyed.
#include "components/ComponentsExport.h"
#include "components/search/tvnSearchForm.h"

class QCheckBox;
class QPushButton;
class TcsPropertySaver;
class TDBPictureEdit;

// The sort keys of a request search by what was typed: the request number alone; or the employer
// name (else code), then the worksite, then the request date from the newest; or the request date
// from the newest when nothing was typed. Each entry is one key, " DESC" marking the descending one.
OSTRIVO_COMPONENTS_EXPORT QStringList RequestSearchOrder(const QString& requestId, const QString& employerName, const QString& employerCode,
                               const QString& worksiteCode);

class OSTRIVO_COMPONENTS_EXPORT TRequestSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TRequestSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit* RequestIdEdit;
    TDBPictureEdit* EmployerNameEdit;
    TDBPictureEdit* EmployerCodeEdit;
    TDBPictureEdit* WorksiteCodeEdit;
    QCheckBox* cbActiveOnly;
    QPushButton* NewButton;
    TcsPropertySaver* PropertySaver;

    static inline const QString kOpenOnly = QStringLiteral("REQUEST_STATUS_CODE!CLOSED");

    void SearchBtnClick() override;
    void CalcRowColors(int row, bool current, QColor& background, QColor& text) const override;

protected:
    void FormShow() override;
};
