#pragma once
// A data source that stands for one animatable of a particle effect: the key-frame editors edit the
// animatable it names in place while the effect runs. Made from an "effect:" path (CreateDataSourceFromPath),
// it belongs to the widget that holds it. It counts one Min, Current and Max but answers no value read.
#include "UI/VornUIBasic/DataSources/DataSource.h"

class AnimatableBase;

class AnimatableDataSource : public DataSource
{
public:
    // A null animatable is a failed check. The animatable is the effect's, not the data source's.
    explicit AnimatableDataSource(AnimatableBase* animatable);

    // 1 for Min, Current and Max; 0 and false for every other statistic.
    bool GetValueCount(DataSourceStatistic statistic, int* count) override;

    AnimatableBase* m_animatable;
};
