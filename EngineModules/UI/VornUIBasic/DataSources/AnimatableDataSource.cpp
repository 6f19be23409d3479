/*
 * Wraps an animatable as a data source. The constructor checks the pointer, copies the
 * animatable's name and key-frame count into the base fields, and marks the source as owned by its
 * holder. The value count answer depends only on the statistic asked for, never on the key frames.
 */
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Motion/Animation/AnimatableBase.h"

namespace {

constexpr const char* ANIMATABLE_DATA_SOURCE_CAPTION = "AnimatableDataSource::AnimatableDataSource";

// The check runs before the members read the animatable.
AnimatableBase* CheckedAnimatable(AnimatableBase* animatable)
{
    VORN_ASSERT(animatable, ANIMATABLE_DATA_SOURCE_CAPTION, "NULL animatable passed into constructor.");
    return animatable;
}

} // namespace

AnimatableDataSource::AnimatableDataSource(AnimatableBase* animatable) : m_animatable(CheckedAnimatable(animatable))
{
    m_name = m_animatable->GetName();
    m_valueCount = m_animatable->GetKeyFrameCount();
    m_ownedByHolder = true;
}

bool AnimatableDataSource::GetValueCount(DataSourceStatistic statistic, int* count)
{
    // m_valueCount holds the key-frame count; this answer ignores it.
    const bool counted =
        statistic == DATA_STATISTIC_MIN || statistic == DATA_STATISTIC_CURRENT || statistic == DATA_STATISTIC_MAX;
    *count = counted ? 1 : 0;
    return counted;
}
