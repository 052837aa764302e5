#include "activities/autoactivity/AutoActivityPrepare.h"

#include "activities/autoactivity/AutoActivityPreparation.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TAutoActivityPrepareForm::TAutoActivityPrepareForm(TClientDataSet& rows, const QString& description, QWidget* parent)
    : TScaledForm(parent), rows_(rows), source_(std::make_unique<TDataSource>()) {
    setObjectName(QStringLiteral("AutoActivityPrepareForm"));
    setWindowTitle(description);
    auto* layout = new QVBoxLayout(this);
    HeadingLabel = new QLabel(description, this);
    HeadingLabel->setObjectName(QStringLiteral("HeadingLabel"));
    layout->addWidget(HeadingLabel);
    // The member's key is for the run, not the clerk.
    if (TField* key = rows_.FindField(QStringLiteral("MEMBER_TABLE_ID")))
        key->SetVisible(false);
    source_->SetDataSet(&rows_);
    RowsGrid = new QTableView(this);
    RowsGrid->setObjectName(QStringLiteral("RowsGrid"));
    model_ = new TDataSetModel(RowsGrid);
    model_->SetDataSource(source_.get());
    RowsGrid->setModel(model_);
    // The columns' display widths are in characters; a title never gets less room than it needs.
    const int charWidth = RowsGrid->fontMetrics().averageCharWidth();
    for (int column = 0; column < model_->columnCount(); ++column)
        if (TField* f = model_->FieldForColumn(column))
            RowsGrid->setColumnWidth(column, std::max(f->DisplayWidth() * charWidth + 12,
                                                      RowsGrid->horizontalHeader()->sectionSizeHint(column)));
    RowsGrid->horizontalHeader()->setSectionsClickable(true);
    // A click on a column's header sorts the rows by it (a name by last then first name); the order
    // is kept with the batch.
    connect(RowsGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        TField* f = model_->FieldForColumn(section);
        if (!f)
            return;
        QString order = f->FieldName();
        if (order.compare(QLatin1String("LAST_NAME"), Qt::CaseInsensitive) == 0 && rows_.FindField(QStringLiteral("FIRST_NAME")))
            order += QStringLiteral(";FIRST_NAME");
        rows_.SetIndexFieldNames(order);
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
    DeleteButton->setToolTip(QStringLiteral("Delete this batch without creating transactions"));
    // Cancel of the question keeps the batch: it is stored as on leaving.
    connect(DeleteButton, &QPushButton::clicked, this, [this] {
        choice_ = MessageDlg(QStringLiteral("You are about to delete a prepared batch. This work cannot be recovered. "
                                            "Continue?"),
                             mtWarning, TMsgDlgButtons(mbYes) | mbCancel) == mrYes
                      ? chDelete
                      : chLeave;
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
