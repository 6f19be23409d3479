#pragma once
// A widget is bound to a data source when its DataSource property holds one and its DataSourceIndex is 0
// or more; the index is then the value index of every read it makes.
class BaseWidget;
class DataSource;

struct DataSourceBinding
{
    // Null when the widget is not bound.
    DataSource* source = nullptr;
    int valueIndex = -1;

    explicit operator bool() const { return source != nullptr; }
};

DataSourceBinding GetDataSourceBinding(const BaseWidget& widget);
