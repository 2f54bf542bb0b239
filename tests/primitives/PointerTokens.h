#pragma once
// Distinct addresses for a test to publish as pointers to objects it never builds: a token is
// compared and stored, never dereferenced.
#include <array>
#include <cstddef>

inline std::array<char, 16> g_tokens;

template <class P>
P* Token(int k) {
    return reinterpret_cast<P*>(&g_tokens[static_cast<std::size_t>(k)]);
}
