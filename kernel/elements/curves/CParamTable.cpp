#include "CParamTable.h"

#include <algorithm>
#include <cmath>

#include "NumericConstants.h"

double CParamTable::GetKey(int i) const
{
    return uniform ? first + i * step : keys[i];
}

void CParamTable::Reserve(int n)
{
    if (n > capacity) {
        keys = std::make_unique<double[]>(n);
        values = std::make_unique<double[]>(n);
        capacity = n;
    }
    count = n;
}

int CParamTable::FindInterval(double s) const
{
    return uniform ? FindUniformInterval(s) : FindStoredInterval(s);
}

int CParamTable::FindStoredInterval(double s) const
{
    if (count - 1 <= 1) {
        return 0;
    }
    int lo = 0;
    int hi = count - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (keys[mid] - num::kTolerance <= s) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

int CParamTable::FindUniformInterval(double s) const
{
    if (count < 1) {
        return -1;
    }
    if (count == 1) {
        return 0;
    }
    // A curve of no length has all keys at one place: its only meaningful interval is the first,
    // and its step must not be divided by.
    if (!(step >= num::kTolerance)) {
        return 0;
    }
    const double t = std::clamp(s, first, last);
    const int i = static_cast<int>(std::floor((t - first) / step));
    int result = i;
    // A key within the tolerance belongs to the interval it starts.
    if (std::fabs(t - first - (i + 1) * step) < num::kTolerance) {
        result = i + 1;
    } else if (std::fabs(t - first - (i - 1) * step) < num::kTolerance) {
        result = i - 1;
    }
    // At the last key the interval is the one that ends there.
    return std::clamp(result, 0, LastInterval());
}

double CParamTable::GetValueAt(double s) const
{
    if (count < 1) {
        return 0.0;
    }
    if (count == 1 || s > last - num::kTolerance) {
        return values[count - 1];
    }
    const int i = FindInterval(s);
    const double k = GetKey(i);
    const double d = uniform ? step : keys[i + 1] - keys[i];
    if (d * d >= num::kTolerance) {
        return values[i] + (s - k) * (values[i + 1] - values[i]) / d;
    }
    return (values[i] + values[i + 1]) / 2;
}
