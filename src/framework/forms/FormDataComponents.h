#pragma once
// The data components of a form that role rights reach by name: its data sources, its SQL data sets
// and which control shows which field. Data sets and data sources are not widgets, so a form lists
// them here (the registry is a hidden child of the form and lives as long as it does).
//
// It also keeps the Tag of each listed data set and data source, where the rights remember what
// they changed.
#include "framework/FrameworkExport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <unordered_map>
#include <vector>

class TDataSource;
class TDataSet;
class TtvnCustomSQLDataset;

class OSTRIVO_FRAMEWORK_EXPORT TFormDataComponents : public QObject {
    Q_OBJECT
public:
    struct DataSourceEntry {
        QString name;
        TDataSource* source;
    };
    struct DataSetEntry {
        QString name;
        TtvnCustomSQLDataset* dataSet;
    };
    struct FieldBinding {
        QPointer<QWidget> control;
        TDataSource* source;
        QString fieldName;
    };

    // The form's registry, made on first use; Find answers null when the form has none.
    static TFormDataComponents& Of(QWidget* form);
    static TFormDataComponents* Find(const QWidget* form);

    void AddDataSource(const QString& name, TDataSource* source);
    void AddDataSet(const QString& name, TtvnCustomSQLDataset* dataSet);
    // The control shows the field of that name of the source's data set.
    void BindField(QWidget* control, TDataSource* source, const QString& fieldName);
    // Forgets a data source or data set (and the bindings of a source) before it is destroyed.
    void Remove(const void* component);

    const std::vector<DataSourceEntry>& DataSources() const { return dataSources_; }
    const std::vector<DataSetEntry>& DataSets() const { return dataSets_; }
    std::vector<FieldBinding> BindingsOf(const TDataSource* source) const;

    int Tag(const void* component) const;
    void SetTag(const void* component, int tag);

private:
    explicit TFormDataComponents(QWidget* form);
    std::vector<DataSourceEntry> dataSources_;
    std::vector<DataSetEntry> dataSets_;
    std::vector<FieldBinding> bindings_;
    std::unordered_map<const void*, int> tags_;
};
