#pragma once
// "Edit Report Batch": one report batch definition — code, description, the batch file (a file name of
// the custom report folder; "Browse" keeps only the chosen file's name), "Pause On Run" and the
// reminder scheduling. It edits the list screen's definition data set.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ProcessEntry.h"

#include <functional>

class QCheckBox;
class QPushButton;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoReportEditForm : public TProcessEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoReportEditForm(QWidget* owner = nullptr);

    TDBPictureEdit* CodeEdit;
    TDBPictureEdit* DescriptionEdit;
    TDBPictureEdit* BatchFileEdit;
    QPushButton* BrowseButton;
    QCheckBox* PauseOnRunCheck;
    // Picks a batch file starting in the folder; empty when cancelled. Default: the open-file dialog
    // "Load Report Batch File".
    std::function<QString(const QString& folder)> ChooseBatchFile;

    void BrowseClick();
    void ShowRecord();

protected:
    void FormShow(QObject* sender) override;

private:
    void WriteField(const QString& name, const QVariant& value);
    bool showing_ = false;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoReportEditForm : public TCustomAutoReportEditForm {
    Q_OBJECT
public:
    explicit TAutoReportEditForm(QWidget* owner = nullptr) : TCustomAutoReportEditForm(owner) {
        setObjectName(QStringLiteral("AutoReportEditForm"));
    }
};
