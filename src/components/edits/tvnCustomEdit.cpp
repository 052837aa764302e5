/*
 * Adds a square button at the right end of a data-aware edit and runs OnButtonClick from a click
 * or Alt+Enter. Without a handler, a click does nothing and Alt+Enter goes to the base class.
 */
#include "components/edits/tvnCustomEdit.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DataSource.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QToolButton>

TtvnCustomEdit::TtvnCustomEdit(QWidget* parent) : TDBPictureEdit(parent), button_(new QToolButton(this)) {
    button_->setText(QStringLiteral("..."));
    button_->setCursor(Qt::ArrowCursor);
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, [this] { ButtonClick(); });
}

void TtvnCustomEdit::ButtonClick() {
    if (OnButtonClick)
        OnButtonClick(this);
}

bool TtvnCustomEdit::IsReadOnlyForInput() const {
    if (TDBPictureEdit::IsReadOnlyForInput())
        return true;
    // An unbound edit or another kind of data set gives null here, leaving the base class's answer
    // to stand.
    const auto* sqlDataSet = dynamic_cast<const TtvnCustomSQLDataset*>(Bound() ? DataSource()->DataSet() : nullptr);
    return sqlDataSet && !sqlDataSet->AllowUpdates();
}

void TtvnCustomEdit::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::AltModifier) &&
        OnButtonClick) {
        event->accept();
        ButtonClick();
        return;
    }
    TDBPictureEdit::keyPressEvent(event);
}

void TtvnCustomEdit::resizeEvent(QResizeEvent* event) {
    TDBPictureEdit::resizeEvent(event);
    const int side = height();
    button_->setGeometry(width() - side, 0, side, side);
    // The right margin equals the button's width, so the text does not run underneath it.
    setTextMargins(0, 0, side, 0);
}
