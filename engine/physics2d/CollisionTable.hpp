#pragma once
#include <array>
#include <cstdint>

namespace eng {

// Which of the 32 layers meet which: row a, bit b. Symmetric; every pair meets by default.
class CollisionTable {
public:
    CollisionTable() { rows_.fill(0xFFFFFFFFu); }

    bool collides(int a, int b) const { return (rows_[index(a)] >> index(b)) & 1u; }
    void set(int a, int b, bool collide) {
        const int i = index(a), j = index(b);
        if (collide) {
            rows_[i] |= 1u << j;
            rows_[j] |= 1u << i;
        } else {
            rows_[i] &= ~(1u << j);
            rows_[j] &= ~(1u << i);
        }
    }
    // The mask of layers that meet layer a.
    uint32_t row(int a) const { return rows_[index(a)]; }
    // Takes the rows as given and makes them symmetric (a pair meets only if both rows say so).
    void setRows(const std::array<uint32_t, 32>& rows) {
        rows_ = rows;
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b)
                if (!((rows[a] >> b) & 1u) || !((rows[b] >> a) & 1u)) rows_[a] &= ~(1u << b);
    }
    bool operator==(const CollisionTable&) const = default;

private:
    static int index(int layer) { return layer & 31; }
    std::array<uint32_t, 32> rows_;
};

}  // namespace eng
