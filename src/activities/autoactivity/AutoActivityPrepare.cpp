#include "activities/autoactivity/AutoActivityPrepare.h"

#include "activities/autoactivity/AutoActivityPreparation.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TAutoActivityPrepareForm::TAutoActivityPrepareForm(TClientDataSet& rows, const QString& description, QWidget* parent)
    : TScaledForm(parent), rows_(rows), source_(std::make_unique<TDataSource>()) {
    setObjectName(QStringLiteral("AutoActivityPrepareForm"));
    setWindowTitle(QStringLiteral("Prepare Automatic Activities"));
    auto* layout = new QVBoxLayout(this);
    HeadingLabel = new QLabel(description, this);
    HeadingLabel->setObjectName(QStringLiteral("HeadingLabel"));
    layout->addWidget(HeadingLabel);
    source_->SetDataSet(&rows_);
    RowsGrid = new QTableView(this);
    RowsGrid->setObjectName(QStringLiteral("RowsGrid"));
    model_ = new TDataSetModel(RowsGrid);
    model_->SetDataSource(source_.get());
    RowsGrid->setModel(model_);
    if (TField* key = rows_.FindField(QStringLiteral("MEMBER_TABLE_ID")))
        RowsGrid->setColumnHidden(key->Index(), true);
    RowsGrid->horizontalHeader()->setSectionsClickable(true);
    // A click on a column's header sorts the rows by it; the order is kept with the batch.
    connect(RowsGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= rows_.FieldCount())
            return;
        rows_.SetIndexFieldNames(rows_.Fields().Field(section)->FieldName());
        rows_.First();
    });
    layout->addWidget(RowsGrid);
    TotalLabel = new QLabel(this);
    TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
    layout->addWidget(TotalLabel);
    auto* buttons = new QHBoxLayout;
    FinishButton = new QPushButton(QStringLiteral("&Finish"), this);
    FinishButton->setObjectName(QStringLiteral("FinishButton"));
    LeaveButton = new QPushButton(QStringLiteral("&Leave"), this);
    LeaveButton->setObjectName(QStringLiteral("LeaveButton"));
    DeleteButton = new QPushButton(QStringLiteral("&Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    buttons->addWidget(FinishButton);
    buttons->addStretch();
    buttons->addWidget(LeaveButton);
    buttons->addWidget(DeleteButton);
    layout->addLayout(buttons);
    connect(FinishButton, &QPushButton::clicked, this, [this] {
        choice_ = chFinish;
        accept();
    });
    connect(LeaveButton, &QPushButton::clicked, this, [this] {
        choice_ = chLeave;
        accept();
    });
    connect(DeleteButton, &QPushButton::clicked, this, [this] {
        if (MessageDlg(QStringLiteral("Delete this prepared batch?"), mtConfirmation, mbYesNo) != mrYes)
            return;
        choice_ = chDelete;
        accept();
    });
    ShowTotal();
    resize(760, 420);
}

TAutoActivityPrepareForm::~TAutoActivityPrepareForm() {
    RowsGrid->setModel(nullptr);
    source_->SetDataSet(nullptr);
}

void TAutoActivityPrepareForm::ShowTotal() {
    if (!rows_.FindField(QStringLiteral("AMOUNT"))) {
        TotalLabel->setText(QStringLiteral("%1 members").arg(rows_.RecordCount()));
        return;
    }
    TotalLabel->setText(QStringLiteral("%1 members, Total Amount %2")
                            .arg(rows_.RecordCount())
                            .arg(activities::TAutoActivityPreparation::TotalAmount(rows_).ToDisplayString(2)));
}
