#include "tickets/design_constructions.h"

#include <algorithm>
#include <array>
#include <functional>

#include "tickets/derived_wheel.h"
#include "tickets/finite_field.h"

namespace tickets::detail {

namespace {

struct Design
{
    int v = 0;
    int k = 0;
    int t = 0;
    std::vector<Mask> (*make)(int) = nullptr;
    int order = 0;
};

std::vector<Mask> witt(int /*order*/)
{
    return wittDesign();
}

std::vector<Mask> denniston(int /*order*/)
{
    return projectiveLineDesign(27, 7, 5);
}

// Every design built here, by its parameters.
constexpr Design kDesigns[] = {
    {7, 3, 2, projectivePlane, 2}, {13, 4, 2, projectivePlane, 3}, {21, 5, 2, projectivePlane, 4},
    {31, 6, 2, projectivePlane, 5}, {57, 8, 2, projectivePlane, 7}, {9, 3, 2, affinePlane, 3},
    {16, 4, 2, affinePlane, 4}, {25, 5, 2, affinePlane, 5}, {49, 7, 2, affinePlane, 7},
    {64, 8, 2, affinePlane, 8}, {10, 4, 3, inversivePlane, 3}, {17, 5, 3, inversivePlane, 4},
    {26, 6, 3, inversivePlane, 5}, {50, 8, 3, inversivePlane, 7}, {24, 8, 5, witt, 0},
    {28, 7, 5, denniston, 0}, // S(5,7,28), derived twice to S(3,5,26)
};

// Pools this many numbers smaller than a design are still built from it.
constexpr int kMaxCut = 3;
// The orbit search on the projective line looks at no more blocks than
// this, and gives up after this many choices.
constexpr std::uint64_t kMaxLineSubsets = 2'000'000;
constexpr std::uint64_t kMaxLineNodes = 100'000;

std::vector<Mask> normalised(std::vector<Mask> blocks)
{
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return blocks;
}

// The design without the points from v on: each block keeps its other
// points and is filled up to k with the lowest points it lacks. Every
// t-subset of the points kept stays in a block.
std::vector<Mask> cut(const std::vector<Mask> &blocks, int v, int k)
{
    std::vector<Mask> result;
    const Mask kept = lowBits(v);
    for (const Mask block : blocks) {
        Mask b = block & kept;
        for (int x = 0; std::popcount(b) < k && x < v; ++x)
            b |= Mask {1} << x;
        result.push_back(b);
    }
    return normalised(std::move(result));
}

} // namespace

std::vector<Mask> projectivePlane(int q)
{
    const auto field = FiniteField::of(q);
    if (!field)
        return {};
    // Points and lines alike: (1, a, b), (0, 1, a), (0, 0, 1).
    std::vector<std::array<int, 3>> points;
    for (int a = 0; a < q; ++a)
        for (int b = 0; b < q; ++b)
            points.push_back({1, a, b});
    for (int a = 0; a < q; ++a)
        points.push_back({0, 1, a});
    points.push_back({0, 0, 1});
    if (points.size() > 64)
        return {};
    std::vector<Mask> lines;
    for (const auto &line : points) {
        Mask block = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            int dot = 0;
            for (std::size_t j = 0; j < 3; ++j)
                dot = field->add(dot, field->mul(line[j], points[i][j]));
            if (dot == 0)
                block |= Mask {1} << i;
        }
        lines.push_back(block);
    }
    return normalised(std::move(lines));
}

std::vector<Mask> affinePlane(int q)
{
    const auto field = FiniteField::of(q);
    if (!field || q * q > 64)
        return {};
    // The point (x, y) is x * q + y; lines y = mx + c and x = c.
    std::vector<Mask> lines;
    for (int m = 0; m < q; ++m)
        for (int c = 0; c < q; ++c) {
            Mask block = 0;
            for (int x = 0; x < q; ++x)
                block |= Mask {1} << (x * q + field->add(field->mul(m, x), c));
            lines.push_back(block);
        }
    for (int c = 0; c < q; ++c) {
        Mask block = 0;
        for (int y = 0; y < q; ++y)
            block |= Mask {1} << (c * q + y);
        lines.push_back(block);
    }
    return normalised(std::move(lines));
}

std::vector<Mask> inversivePlane(int q)
{
    const int n = q * q;
    const auto field = FiniteField::of(n);
    if (!field || n + 1 > 64)
        return {};
    const int infinity = n;
    // The subfield GF(q): the elements with x^q = x.
    std::vector<int> line;
    for (int x = 0; x < n; ++x) {
        int power = 1;
        for (int i = 0; i < q; ++i)
            power = field->mul(power, x);
        if (power == x)
            line.push_back(x);
    }
    line.push_back(infinity);
    const auto image = [&](int a, int b, int c, int d, int x) {
        if (x == infinity)
            return c == 0 ? infinity : field->mul(a, field->inv(c));
        const int below = field->add(field->mul(c, x), d);
        if (below == 0)
            return infinity;
        return field->mul(field->add(field->mul(a, x), b), field->inv(below));
    };
    std::vector<Mask> circles;
    const auto add = [&](int a, int b, int c, int d) {
        Mask block = 0;
        for (const int x : line)
            block |= Mask {1} << image(a, b, c, d, x);
        circles.push_back(block);
    };
    // Each map once up to a scalar: c = 0 and d = 1, or c = 1.
    for (int a = 1; a < n; ++a)
        for (int b = 0; b < n; ++b)
            add(a, b, 0, 1);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int d = 0; d < n; ++d)
                if (field->mul(a, d) != b)
                    add(a, b, 1, d);
    return normalised(std::move(circles));
}

std::vector<Mask> wittDesign()
{
    // The binary Golay code of length 23 is cyclic with generator polynomial
    // 1 + x^2 + x^4 + x^5 + x^6 + x^10 + x^11; a parity bit extends it to 24.
    constexpr Mask kGenerator = 0b110001110101;
    std::vector<Mask> octads;
    for (std::uint32_t message = 0; message < (1U << 12); ++message) {
        Mask word = 0;
        for (int i = 0; i < 12; ++i)
            if ((message >> i) & 1)
                word ^= kGenerator << i;
        if (std::popcount(word) % 2 != 0)
            word |= Mask {1} << 23;
        if (std::popcount(word) == 8)
            octads.push_back(word);
    }
    return normalised(std::move(octads));
}

std::vector<Mask> projectiveLineDesign(int q, int k, int t)
{
    const auto field = FiniteField::of(q);
    const int v = q + 1;
    if (!field || v > 64 || t >= k || k > v)
        return {};
    const int infinity = q;
    std::vector<bool> square(static_cast<std::size_t>(q), false);
    for (int x = 1; x < q; ++x)
        square[static_cast<std::size_t>(field->mul(x, x))] = true;
    // PSL(2, q): the maps x -> (ax+b)/(cx+d) whose determinant is a square,
    // each once up to a scalar (c = 0 and d = 1, or c = 1).
    using Permutation = std::array<std::uint8_t, 64>;
    std::vector<Permutation> group;
    const auto image = [&](int a, int b, int c, int d, int x) {
        if (x == infinity)
            return c == 0 ? infinity : field->mul(a, field->inv(c));
        const int below = field->add(field->mul(c, x), d);
        if (below == 0)
            return infinity;
        return field->mul(field->add(field->mul(a, x), b), field->inv(below));
    };
    const auto add = [&](int a, int b, int c, int d) {
        const int det = field->add(field->mul(a, d), field->neg(field->mul(b, c)));
        if (det == 0 || !square[static_cast<std::size_t>(det)])
            return;
        Permutation map {};
        for (int x = 0; x < v; ++x)
            map[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(image(a, b, c, d, x));
        group.push_back(map);
    };
    for (int a = 1; a < q; ++a)
        for (int b = 0; b < q; ++b)
            add(a, b, 0, 1);
    for (int a = 0; a < q; ++a)
        for (int b = 0; b < q; ++b)
            for (int d = 0; d < q; ++d)
                add(a, b, 1, d);
    const auto apply = [](const Permutation &map, Mask set) {
        Mask result = 0;
        for (; set != 0; set &= set - 1)
            result |= Mask {1} << map[static_cast<std::size_t>(std::countr_zero(set))];
        return result;
    };
    struct Orbits
    {
        std::vector<std::int32_t> of; ///< per rank
        std::vector<Mask> first;
        std::vector<std::uint64_t> size;
    };
    const auto orbits = [&](int size) {
        Orbits o;
        const std::uint64_t count = binomial(v, size);
        o.of.assign(count, -1);
        for (std::uint64_t r = 0; r < count; ++r) {
            if (o.of[r] >= 0)
                continue;
            const auto id = static_cast<std::int32_t>(o.first.size());
            const Mask set = unrank(r, size);
            std::uint64_t members = 0;
            for (const Permutation &map : group) {
                std::int32_t &at = o.of[rank(apply(map, set))];
                if (at < 0) {
                    at = id;
                    ++members;
                }
            }
            o.first.push_back(set);
            o.size.push_back(members);
        }
        return o;
    };
    if (binomial(v, k) > kMaxLineSubsets)
        return {};
    const Orbits blocks = orbits(k);
    const Orbits subsets = orbits(t);
    // The Kramer-Mesner matrix: how many blocks of block orbit j hold a given
    // t-subset of orbit i. A Steiner system is a choice of block orbits that
    // sums to 1 in every row.
    const std::size_t rows = subsets.first.size();
    const std::size_t columns = blocks.first.size();
    std::vector<std::uint64_t> matrix(rows * columns, 0);
    for (std::size_t j = 0; j < columns; ++j) {
        std::vector<std::uint64_t> held(rows, 0);
        forEachSubset(blocks.first[j], t, [&](Mask subset) {
            ++held[static_cast<std::size_t>(subsets.of[rank(subset)])];
            return true;
        });
        for (std::size_t i = 0; i < rows; ++i)
            matrix[i * columns + j] = held[i] * blocks.size[j] / subsets.size[i];
    }
    std::vector<std::uint64_t> met(rows, 0);
    std::vector<std::size_t> chosen;
    std::uint64_t nodes = 0;
    const std::function<bool()> choose = [&]() {
        if (++nodes > kMaxLineNodes)
            return false;
        const auto open = std::find(met.begin(), met.end(), 0);
        if (open == met.end())
            return true;
        const auto row = static_cast<std::size_t>(open - met.begin());
        for (std::size_t j = 0; j < columns; ++j) {
            if (matrix[row * columns + j] != 1)
                continue;
            bool fits = true;
            for (std::size_t i = 0; i < rows && fits; ++i)
                fits = met[i] + matrix[i * columns + j] <= 1;
            if (!fits)
                continue;
            for (std::size_t i = 0; i < rows; ++i)
                met[i] += matrix[i * columns + j];
            chosen.push_back(j);
            if (choose())
                return true;
            chosen.pop_back();
            for (std::size_t i = 0; i < rows; ++i)
                met[i] -= matrix[i * columns + j];
        }
        return false;
    };
    if (!choose())
        return {};
    std::vector<Mask> design;
    for (const std::size_t j : chosen)
        for (const Permutation &map : group)
            design.push_back(apply(map, blocks.first[j]));
    return normalised(std::move(design));
}

std::vector<Mask> constructedWheel(const Shape &s)
{
    std::vector<Mask> best;
    if (s.t != s.p)
        return best;
    for (const Design &design : kDesigns) {
        const int d = design.t - s.t;
        if (d < 0 || design.k - s.k != d || design.v - d < s.v || design.v - d - s.v > kMaxCut)
            continue;
        std::vector<Mask> blocks = design.make(design.order);
        int v = design.v;
        for (int i = 0; i < d && !blocks.empty(); ++i, --v)
            blocks = derivedWheel(blocks, v);
        if (blocks.empty())
            continue;
        if (v > s.v)
            blocks = cut(blocks, s.v, s.k);
        if (best.empty() || blocks.size() < best.size())
            best = std::move(blocks);
    }
    return best;
}

} // namespace tickets::detail
