/*
 * Shows the automatic activity definitions and starts a run for the selected one. Two data sets
 * read the same table: one lists the definitions in code order, the other fetches a definition by
 * its code and is the one edited and checked before a post. The constructor hands both to the
 * list, and FormCreate opens them. After a run the listing set is closed and opened again, so the
 * list is read afresh from the database.
 */
#include "activities/autoactivity/CustAutoActivityChoice.h"

#include "activities/definitions/DefinitionList.h"
#include "activities/autoactivity/AutoActivityScreenHost.h"
#include "activities/autoactivity/CustAutoActivityEdit.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <stdexcept>

TCustomAutoActivityChoiceForm::TCustomAutoActivityChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustAutoActivityChoiceForm"));
    setWindowTitle(QStringLiteral("Automatic Activities"));
    edit_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_ACTIVITY WHERE AUTO_ACTIVITY_CODE=:AUTO_ACTIVITY_CODE"));
    view_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_ACTIVITY ORDER BY AUTO_ACTIVITY_CODE"));
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Automatic Activity");
    list->IndexField = QStringLiteral("AUTO_ACTIVITY_CODE");
    list->DisplayFields = {QStringLiteral("ACTIVITY_CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("NEXT_ACTIVITY_DATE")};
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TAutoActivityEditForm"));
    // A definition that cannot price its payments is not kept.
    edit_->BeforePost = [](TDataSet& ds) {
        // A column that the data set lacks reads as empty text, so a missing quantity counts as 0
        // in the check below.
        auto text = [&ds](const char* name) {
            TField* f = ds.FindField(QString::fromLatin1(name));
            return f ? f->AsString() : QString();
        };
        const QString problem = TCustomAutoActivityEditForm::PaymentProblem(
            text("INCLUDE_PAYMENT") == QLatin1String("T"), text("PAYMENT_METHOD"), text("CHARGE_CODE"),
            text("CHARGE_QUANTITY").toInt());
        if (!problem.isEmpty())
            throw std::runtime_error(problem.toStdString());
    };
    // A double click prepares a batch here, so the list's default action is turned off. The
    // handler tests the button so that both ways in obey the same condition.
    list->UseDefaultDblClickEvent = false;
    list->OnDblClick = [this](QObject*) {
        if (activityTB_->isEnabled())
            ActivityTBClick();
    };
    activityTB_ = AddDefinitionListButton(*this, "ActivityTB", QStringLiteral("&Prepare"), QStringLiteral("Create a batch of activities and payments"));
    connect(activityTB_, &QToolButton::clicked, this, [this] { ActivityTBClick(); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdatePrepareButton(); });
    // The selection signal comes only with a change, so the button's first state has to be set by
    // hand.
    UpdatePrepareButton();
}

// The detail form is deleted in the destructor body because the data sets are members and are
// destroyed after it; the form's data source may still point at the editing set.
TCustomAutoActivityChoiceForm::~TCustomAutoActivityChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomAutoActivityChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    OpenDefinitionList(*edit_, *view_, [this] { RefreshList(); });
    UpdatePrepareButton();
}

void TCustomAutoActivityChoiceForm::UpdatePrepareButton() {
    activityTB_->setEnabled(DBListViewer()->Selected() != nullptr);
}

void TCustomAutoActivityChoiceForm::ActivityTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    if (!item)
        return;
    // The code is copied out of the item before the run, since the refresh afterwards may replace
    // the list's items.
    const QString code = item->text(0);
    // An EAbort ends the run quietly, without an error message. Other exceptions pass on to
    // ShowingRunErrors.
    ShowingRunErrors([&] {
        try {
            activities::RunAutoActivityWithScreens(code, this);
        } catch (const EAbort&) {
        }
    });
    // The refresh has a guard of its own and also follows an aborted run. The button is updated
    // last because a refreshed list may have lost its selection.
    ShowingRunErrors([this] {
        view_->Close();
        view_->Open();
        RefreshList();
        UpdatePrepareButton();
    });
}
