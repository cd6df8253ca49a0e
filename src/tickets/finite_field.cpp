#include "tickets/finite_field.h"

#include <vector>

namespace tickets::detail {

namespace {

// q = p^n with p prime, or nothing.
std::optional<std::pair<int, int>> primePower(int q)
{
    if (q < 2)
        return std::nullopt;
    int p = 2;
    while (q % p != 0)
        ++p;
    int n = 0;
    for (int rest = q; rest > 1; rest /= p, ++n)
        if (rest % p != 0)
            return std::nullopt;
    return std::pair {p, n};
}

} // namespace

std::optional<FiniteField> FiniteField::of(int q)
{
    const auto power = primePower(q);
    if (!power || q > 64)
        return std::nullopt;
    const int p = power->first;
    const int n = power->second;
    FiniteField field;
    field.m_q = q;
    // Digits in base p are the coefficients; addition is digit by digit.
    const auto digits = [p, n](int a) {
        std::vector<int> d(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i, a /= p)
            d[static_cast<std::size_t>(i)] = a % p;
        return d;
    };
    const auto number = [p, n](const std::vector<int> &d) {
        int a = 0;
        for (int i = n - 1; i >= 0; --i)
            a = a * p + d[static_cast<std::size_t>(i)];
        return a;
    };
    for (int a = 0; a < q; ++a)
        for (int b = 0; b < q; ++b) {
            std::vector<int> d = digits(a);
            const std::vector<int> e = digits(b);
            for (std::size_t i = 0; i < d.size(); ++i)
                d[i] = (d[i] + e[i]) % p;
            field.m_add[index(a, b)] = static_cast<std::uint8_t>(number(d));
        }
    // Multiplication modulo a monic polynomial of degree n, the first (in
    // base-p order of its lower coefficients) under which every nonzero
    // element has an inverse: that one is irreducible.
    for (int low = 0; low < q; ++low) {
        const std::vector<int> modulus = digits(low); // x^n = -(low part)
        const auto times = [&](int a, int b) {
            const auto width = static_cast<std::size_t>(n);
            std::vector<int> product(2 * width, 0);
            const std::vector<int> x = digits(a);
            const std::vector<int> y = digits(b);
            for (std::size_t i = 0; i < width; ++i)
                for (std::size_t j = 0; j < width; ++j)
                    product[i + j] = (product[i + j] + x[i] * y[j]) % p;
            for (std::size_t i = 2 * width - 1; i >= width; --i) {
                const int c = product[i];
                if (c == 0)
                    continue;
                product[i] = 0;
                for (std::size_t j = 0; j < width; ++j) {
                    int &at = product[i - width + j];
                    at = ((at - c * modulus[j]) % p + p) % p;
                }
            }
            product.resize(width);
            return number(product);
        };
        bool field_ = true;
        for (int a = 0; a < q && field_; ++a)
            for (int b = 0; b < q; ++b)
                field.m_mul[index(a, b)] = static_cast<std::uint8_t>(times(a, b));
        for (int a = 1; a < q && field_; ++a) {
            int inverse = -1;
            for (int b = 1; b < q; ++b)
                if (field.m_mul[index(a, b)] == 1)
                    inverse = b;
            if (inverse < 0)
                field_ = false;
            else
                field.m_inv[static_cast<unsigned>(a)] = static_cast<std::uint8_t>(inverse);
        }
        if (!field_)
            continue;
        for (int a = 0; a < q; ++a)
            for (int b = 0; b < q; ++b)
                if (field.m_add[index(a, b)] == 0)
                    field.m_neg[static_cast<unsigned>(a)] = static_cast<std::uint8_t>(b);
        return field;
    }
    return std::nullopt;
}

} // namespace tickets::detail
