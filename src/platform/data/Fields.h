#pragma once
// The fields of one data set, in column order. The data set owns them.
#include "platform/PlatformExport.h"
#include "platform/data/Field.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

class OSTRIVO_PLATFORM_EXPORT TFields {
public:
    explicit TFields(TDataSet* dataSet) : dataSet_(dataSet) {}
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;

    int Count() const { return int(fields_.size()); }
    TField* operator[](int i) const { return fields_[size_t(i)].get(); }
    TField* Field(int i) const { return fields_[size_t(i)].get(); }
    // Names compare ignoring case; nullptr when none.
    TField* FindField(const QString& name) const;
    // Raises "Field 'X' not found".
    TField* FieldByName(const QString& name) const;
    int IndexOf(const TField* field) const;
    QStringList Names() const;

    // Takes ownership; raises "Duplicate field name 'X'".
    TField* Add(std::unique_ptr<TField> field);
    // Frees the field (the data set must be closed).
    void Remove(TField* field);
    void Clear();
    void Move(int from, int to);

    // Iterates the fields as TField*: for (TField* f : ds.Fields()).
    class Iterator {
    public:
        using Base = std::vector<std::unique_ptr<TField>>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = TField*;
        using difference_type = std::ptrdiff_t;
        using pointer = TField* const*;
        using reference = TField*;
        Iterator() = default;
        explicit Iterator(Base it) : it_(it) {}
        TField* operator*() const { return it_->get(); }
        Iterator& operator++() { ++it_; return *this; }
        Iterator operator++(int) { Iterator old = *this; ++it_; return old; }
        bool operator==(const Iterator& o) const { return it_ == o.it_; }
        bool operator!=(const Iterator& o) const { return it_ != o.it_; }
    private:
        Base it_;
    };
    Iterator begin() const { return Iterator(fields_.begin()); }
    Iterator end() const { return Iterator(fields_.end()); }

private:
    friend class TDataSet;
    friend class TField;
    std::unique_ptr<TField> Release(TField* field);
    TDataSet* dataSet_;
    std::vector<std::unique_ptr<TField>> fields_;
};
