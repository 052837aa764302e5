#include "activities/autoactivity/AutoActivityScreenHost.h"

#include "activities/autoactivity/ORVUAutoActivityCreation.h"
#include "activities/autoactivity/AutoActivityPrepare.h"
#include "activities/autoactivity/AutoActivityPreparation.h"
#include "activities/autoactivity/SelectAutoActivity.h"
#include "activities/autocharge/AutoChargeScreenHost.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QApplication>
#include <stdexcept>

namespace activities {

namespace {

TDataForm& Data() {
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not open.");
    return *data;
}

QString OptionText(const char* name) {
    TtvnOptionItem* option = FindOption(QString::fromLatin1(name));
    return option ? option->AsString() : QString();
}

class TPrepareScreenHost : public IAutoActivityPrepareHost {
public:
    TQueryPromptAnswers MemberQuery(const QString& activityQuery, const QString& queryFile) override {
        return PersonsMemberQuery(activityQuery, queryFile);
    }
    QString AskOpenInUse(const QString& prompt) override {
        QString typed;
        if (!InputQuery(QStringLiteral("Batch in use"), prompt, typed))
            return QString();
        return typed;
    }
};

class TCreateScreenHost : public IAutoActivityHost {
public:
    void GroupWritten(int) override { QApplication::processEvents(); }
    void ShowInformation(const QString& text) override { MessageDlg(text, mtInformation, mbOK); }
};

}  // namespace

bool AutoActivityExists(const QString& code) {
    return SelectOne(Data().Database(), QStringLiteral("select count(*) from AUTO_ACTIVITY where AUTO_ACTIVITY_CODE = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

void RunAutoActivityWithScreens(const QString& code, QWidget* owner) {
    TDataForm& data = Data();
    TDatabase& database = data.Database();
    TPrepareScreenHost prepareHost;
    TAutoActivityPreparation preparation(database, prepareHost);
    preparation.UserID = data.CurrentUserID();
    preparation.Storage = OptionText("AutoActivityDataStorage").toInt();
    preparation.SaveDirectory = OptionText("AddedReportDirectory");
    if (preparation.Storage == 1 && preparation.SaveDirectory.trimmed().isEmpty())
        throw std::runtime_error("The prepared rows are kept in files, but no folder is set in the option AddedReportDirectory.");

    // A prepared batch to continue, or a new one.
    TSelectAutoActivityBatchDlg chooser(database, code, owner ? owner->window() : nullptr);
    TPreparedBatch batch;
    batch.Code = code;
    TClientDataSet rows;
    if (chooser.HasBatches()) {
        if (chooser.ShowModal() != QDialog::Accepted)
            Abort();
        batch.SaveDate = chooser.ChosenSaveDate();
    }
    if (batch.SaveDate.isValid()) {
        if (!preparation.Open(batch, rows))
            Abort();
    } else {
        QString name = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" AutoActivity ") + code;
        if (!InputQuery(QStringLiteral("Auto Activity Preparation:"), QStringLiteral("Batch Name:"), name))
            Abort();
        if (name.trimmed().size() > 50)
            throw std::runtime_error("The batch name is longer than 50 characters.");
        batch.BatchName = name.trimmed();
        preparation.Prepare(code, rows);
        preparation.Save(batch, rows);
        preparation.Open(batch, rows);
    }
    const QString description =
        SelectOne(database, QStringLiteral("select DESCRIPTION from AUTO_ACTIVITY where AUTO_ACTIVITY_CODE = :C"),
                  {{QStringLiteral("C"), code}})
            .toString();
    TAutoActivityPrepareForm review(rows, description + QStringLiteral(" - ") + batch.BatchName,
                                    owner ? owner->window() : nullptr);
    review.ShowModal();
    switch (review.Choice()) {
    case TAutoActivityPrepareForm::chDelete:
        preparation.Delete(batch);
        return;
    case TAutoActivityPrepareForm::chLeave:
        preparation.Save(batch, rows);
        return;
    case TAutoActivityPrepareForm::chFinish:
        break;
    }
    // The sort order stays with the batch should the creation stop.
    preparation.Save(batch, rows);
    TAutoActivityAnswers answers;
    answers.BatchName = batch.BatchName;
    if (!InputQuery(QStringLiteral("Auto Activity Creation:"), QStringLiteral("Batch Name:"), answers.BatchName))
        Abort();
    const QDate working = data.Database().WorkingPeriod;
    answers.BatchPeriod = working.isValid() ? working : QDate::currentDate();
    answers.TransDate = QDateTime::currentDateTime();
    answers.ChargeQuantity = batch.ChargeQuantity;
    TCreateScreenHost createHost;
    TORVUAutoActivityCreation creation(database, createHost);
    creation.UserCode = data.CurrentUserID();
    creation.Create(code, rows, answers, batch.SaveDate);
}

}  // namespace activities
