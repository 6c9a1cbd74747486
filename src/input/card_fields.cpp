// card_fields.cpp: gen_triple, gen_check, gen_ids_fit, dof_digits, dof_code_ok, dof_code_check:
// generation triples and degree-of-freedom digit codes of the deck.
#include <cmath>
#include <limits>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "input/input_pass.hpp"

namespace vyx {

// Step 0 is written back as 1 so callers use the same step; the count is (last - first) / step + 1
// in 64 bits, truncating, e.g. 10, 21, 5 gives 3 (10, 15, 20), while 10, 5, 1 gives -4.
int64_t gen_triple(int32_t first, int32_t& last, int32_t& step)
{
    if (step == 0) step = 1;
    return (static_cast<int64_t>(last) - first) / step + 1;
}

bool gen_check(const char* card, int32_t first, int32_t last, int32_t step, int64_t count,
               int32_t running, int32_t capacity, int32_t& nerr)
{
    // A non-positive count, from last lying behind first for the step's sign, yields no entry.
    if (count < 1) {
        write_fmt(runctl.lout,
                  "(' ** error => ',a,' card first=',i10,' last=',i10,' step=',i10,"
                  "' generates no entry')",
                  card, first, last, step);
        ++nerr;
        return false;
    }
    // Both operands widen to 64 bits, so a huge count cannot wrap past the capacity test.
    if (running + count > capacity) {
        write_fmt(runctl.lout,
                  "(' ** error => ',a,' card first=',i10,' generates more entries than"
                  " counted, room for',i10)",
                  card, first, capacity - running);
        ++nerr;
        return false;
    }
    return true;
}

bool gen_ids_fit(const char* card, int32_t first, int32_t step, int64_t count,
                 std::initializer_list<int32_t> bases, int32_t& nerr)
{
    // Last generated id per base: base 100, count 3, step 5 gives span 10 and last 110, which must
    // fit int32.
    const int64_t span = (count - 1) * static_cast<int64_t>(step);
    for (const int32_t b : bases) {
        const int64_t last = b + span;
        if (last < std::numeric_limits<int32_t>::min() || last > std::numeric_limits<int32_t>::max()) {
            write_fmt(runctl.lout,
                      "(' ** error => ',a,' card first=',i10,' step=',i10,"
                      "' generates an id beyond the integer range')",
                      card, first, step);
            ++nerr;
            return false;
        }
    }
    return true;
}

// Decimal digit count for code >= 1, e.g. 123456 gives floor(5.09 + 1) = 6.
int32_t dof_digits(int32_t code)
{
    return static_cast<int32_t>(std::log10(static_cast<double>(code)) + 1.0);
}

// Every digit must be 1 to 6 and there may be six at most: 135 passes, 170 fails on the 0, 1234567
// on range; repeated digits such as 11 pass.
bool dof_code_ok(int32_t code)
{
    if (code < 1 || code > 999999) return false;
    for (int32_t c = code; c > 0; c /= 10) {
        const int32_t d = c % 10;
        if (d < 1 || d > 6) return false;
    }
    return true;
}

bool dof_code_check(const char* card, int32_t id, int32_t code, int32_t& nerr)
{
    // An invalid code writes one message and adds one to nerr.
    if (dof_code_ok(code)) return true;
    write_fmt(runctl.lout,
              "(' ** error => ',a,' card id=',i10,' invalid dof code=',i12,"
              "', digits must be 1 to 6, at most six')",
              card, id, code);
    ++nerr;
    return false;
}

}  // namespace vyx
