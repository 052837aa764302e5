#pragma once
// A picture control bound to a picture (blob) field: it shows the field's picture of the current row.
#include "records/RecordsExport.h"
#include "records/photos/tvnImage.h"

#include <QString>
#include <memory>

class TDataSource;
class TField;

class OSTRIVO_RECORDS_EXPORT TDBImage : public TtvnImage {
    Q_OBJECT
public:
    explicit TDBImage(QWidget* parent = nullptr);
    ~TDBImage() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    // The bound field; null while the data set is closed or lacks it.
    TField* Field() const;

    // Shows the field's picture again.
    void LoadFromField();

private:
    class Link;
    std::unique_ptr<Link> link_;
};
