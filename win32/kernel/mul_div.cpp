#include <windows.h>

#include <cstdint>

// The quotient is rounded to the nearest integer, halves away from zero. The smallest int counts
// as an overflow as well: the answer -1 for it and for overflows is then the only way a
// result outside -(2^31 - 1) .. 2^31 - 1 is given.
extern "C" int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = std::int64_t{number} * numerator;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    const std::int64_t quotient =
        product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    if (quotient > INT32_MAX || quotient < -INT32_MAX) return -1;
    return static_cast<int>(quotient);
}
