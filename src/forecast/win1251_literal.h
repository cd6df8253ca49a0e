#pragma once

#include <cstddef>
#include <string_view>

namespace forecast {

/// A fixed text written in the source as UTF-8 and held as Windows-1251
/// bytes, converted at compile time, so tables read like the texts they hold.
/// Only ASCII, Cyrillic А..я, Ё, ё and № occur in the program's texts; any
/// other character fails to compile.
template<std::size_t Capacity> class Win1251Literal
{
public:
    template<std::size_t N>
    consteval Win1251Literal(const char (&utf8)[N]) // NOLINT(google-explicit-constructor)
    {
        std::size_t i = 0;
        while (i + 1 < N) {
            const auto b0 = static_cast<unsigned char>(utf8[i]);
            unsigned code = b0;
            if (b0 >= 0x80) {
                const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
                if ((b0 & 0xE0U) == 0xC0U) {
                    code = ((b0 & 0x1FU) << 6U) | (b1 & 0x3FU);
                    i += 2;
                } else {
                    const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
                    code = ((b0 & 0x0FU) << 12U) | ((b1 & 0x3FU) << 6U) | (b2 & 0x3FU);
                    i += 3;
                }
            } else {
                ++i;
            }
            push(toByte(code));
        }
    }

    constexpr std::string_view view() const { return {m_bytes, m_size}; }
    constexpr operator std::string_view() const
    {
        return view();
    } // NOLINT(google-explicit-constructor)

private:
    static consteval unsigned char toByte(unsigned code)
    {
        if (code < 0x80U)
            return static_cast<unsigned char>(code);
        if (code >= 0x410U && code <= 0x44FU) // А..я
            return static_cast<unsigned char>(code - 0x410U + 0xC0U);
        if (code == 0x401U) // Ё
            return 0xA8;
        if (code == 0x451U) // ё
            return 0xB8;
        if (code == 0x2116U) // №
            return 0xB9;
        throw "character without a Windows-1251 byte in a fixed text";
    }

    consteval void push(unsigned char byte)
    {
        if (m_size >= Capacity)
            throw "fixed text too long";
        m_bytes[m_size++] = static_cast<char>(byte);
    }

    char m_bytes[Capacity] {};
    std::size_t m_size = 0;
};

} // namespace forecast
