#pragma once
// A value between from (fraction 0) and to (fraction 1). Each value type that blends declares its own
// specialization beside its definition.
template <typename T> T Interpolate(const T& from, const T& to, float fraction);
