/*
 * Reports a widget's binding; the DataSourceIndex id is looked up once, and no source or a
 * negative index gives the empty, unbound result.
 */
#include "UI/VornUIBasic/DataSources/DataSourceBinding.h"

#include "UI/VornUIBasic/Widgets/BaseWidget.h"

DataSourceBinding GetDataSourceBinding(const BaseWidget& widget)
{
    static const PropertyId s_indexId = GetPropertyId("DataSourceIndex");
    DataSource* source = widget.GetDataSource();
    if (!source) {
        return {};
    }
    const int index = widget.ReadProperty<int>(s_indexId);
    if (index < 0) {
        return {};
    }
    return {source, index};
}
