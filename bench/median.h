#pragma once

#include <algorithm>
#include <vector>

// The median of the figures (the mean of the middle two for an even count);
// 0 for none.
template <class T> double median(std::vector<T> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return (double(v[v.size() / 2]) + double(v[(v.size() - 1) / 2])) / 2;
}
