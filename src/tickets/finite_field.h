#pragma once

// The finite field GF(q) for a prime power q up to 64, elements 0..q-1 (the
// coefficients of a polynomial over GF(p), written in base p), with addition
// and multiplication by table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tickets::detail {

class FiniteField
{
public:
    /// The field of q elements, or nothing where q is not a prime power up to 64.
    static std::optional<FiniteField> of(int q);

    int size() const { return m_q; }
    int add(int a, int b) const { return m_add[index(a, b)]; }
    int mul(int a, int b) const { return m_mul[index(a, b)]; }
    int neg(int a) const { return m_neg[static_cast<unsigned>(a)]; }
    /// The inverse of a nonzero element.
    int inv(int a) const { return m_inv[static_cast<unsigned>(a)]; }

private:
    static constexpr std::size_t kCells = std::size_t {64} * 64;

    FiniteField() = default;
    static unsigned index(int a, int b)
    {
        return static_cast<unsigned>(a) * 64 + static_cast<unsigned>(b);
    }

    int m_q = 0;
    std::array<std::uint8_t, kCells> m_add {};
    std::array<std::uint8_t, kCells> m_mul {};
    std::array<std::uint8_t, 64> m_neg {};
    std::array<std::uint8_t, 64> m_inv {};
};

} // namespace tickets::detail
