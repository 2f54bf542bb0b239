#pragma once
// Comparing and printing a point captured from the renderer. Feedback coordinates are single
// precision, so two points are the same within a tolerance; a turned view needs a wider one.
#include <array>
#include <cmath>
#include <string>

inline constexpr double kFeedbackTolerance = 1e-5;

inline bool Near(const std::array<double, 3>& a, const std::array<double, 3>& b, double tol = kFeedbackTolerance) {
    return std::abs(a[0] - b[0]) < tol && std::abs(a[1] - b[1]) < tol && std::abs(a[2] - b[2]) < tol;
}

inline std::string Show(const std::array<double, 3>& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}
