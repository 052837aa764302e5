/*
 * Adapts the inherited merge form to the edition: the constructor presets deletion of the source
 * and explains it, and the two overrides extend what the base class returns with the card number
 * and the working period.
 */
#include "records/merge/ORVUMergeMember.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "records/options/RecordsOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TORVUMergeMemberForm::TORVUMergeMemberForm(QWidget* parent) : TCustomMergeMemberForm(parent) {
    DeleteSourceCheck->setChecked(true);
    ExplanationLabel->setText(QStringLiteral("All transactions, notes, documents, registrations, history and other details "
                                             "of the incorrect record will be moved to the correct record. The correct "
                                             "record's own name, address and other values stay as they are. "
                                             "The incorrect record will be deleted."));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // The cast is unchecked, so the base constructor has to install a QGridLayout.
    static_cast<QGridLayout*>(layout())->addWidget(CloseButton, 6, 0, Qt::AlignRight);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

QString TORVUMergeMemberForm::GetMemberDescription(TDataSet& dataSet) {
    TField* card = dataSet.FindField(QStringLiteral("CARD_NUMBER"));
    // Without a CARD_NUMBER field the first line stays empty, but the line break remains.
    return (card ? card->AsString() : QString()) + QStringLiteral("\r\n") + TCustomMergeMemberForm::GetMemberDescription(dataSet);
}

TMemberMergeSettings TORVUMergeMemberForm::MergeSettings() {
    TMemberMergeSettings settings = TCustomMergeMemberForm::MergeSettings();
    settings.EditionTables = true;
    settings.TransactionSnapshots = true;
    const QString period = RecordsOption(QStringLiteral("WorkingPeriod"));
    // Both 03/31/2024 and 2024-03-31 are understood. Other text leaves the date invalid, and the
    // merge then skips the snapshots.
    settings.WorkingPeriod = QDate::fromString(period, QStringLiteral("MM/dd/yyyy"));
    if (!settings.WorkingPeriod.isValid())
        settings.WorkingPeriod = QDate::fromString(period, Qt::ISODate);
    return settings;
}
