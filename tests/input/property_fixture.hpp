// Property tables for the reader tests: nptab = 8 properties, record widths 8 and 24.
#pragma once

#include <algorithm>
#include <vector>

#include "input/card_fixture.hpp"

namespace vyx::test {

// Gives each test eight property rows whose integer, real, vector and value tables start filled
// with -7, with helpers that read them back by 1-based word and property.
class PropCardTest : public CardTest {
protected:
    static constexpr int32_t nptab = 8, nipw = 8, nrpw = 24;
    std::vector<int32_t> idpr_ = std::vector<int32_t>(nptab), ipr_ = std::vector<int32_t>(nipw * nptab);
    std::vector<double> rpr_ = std::vector<double>(nrpw * nptab), vvec_ = std::vector<double>(3 * nptab),
                        prval_ = std::vector<double>(nptab);
    int32_t nprop = 0;
    int32_t nerr = 0;

    void clear_tables()
    {
        // The -7 filler lets a test tell a word the reader never wrote from one it set to zero.
        std::fill(idpr_.begin(), idpr_.end(), -7);
        std::fill(ipr_.begin(), ipr_.end(), -7);
        std::fill(rpr_.begin(), rpr_.end(), -7.0);
        std::fill(vvec_.begin(), vvec_.end(), -7.0);
        std::fill(prval_.begin(), prval_.end(), -7.0);
        nprop = 0;
        nerr = 0;
    }
    void SetUp() override
    {
        // The base setup runs first, then the tables are refilled for the test.
        CardTest::SetUp();
        clear_tables();
    }

    // Each view wraps the member vector's own storage, so the reader's writes land where the
    // accessors below read.
    VecI idpr() { return VecI(idpr_.data(), nptab, "idpr"); }
    VecI ipr() { return VecI(ipr_.data(), nipw * nptab, "ipr"); }
    VecR rpr() { return VecR(rpr_.data(), nrpw * nptab, "rpr"); }
    VecR vvec() { return VecR(vvec_.data(), 3 * nptab, "vvec"); }
    VecR prval() { return VecR(prval_.data(), nptab, "prval"); }

    // Word w of property p sits at (p - 1) * nipw + w - 1: iw(2, 1) reads ipr_[1], iw(1, 2) reads
    // ipr_[8].
    int32_t iw(int32_t w, int32_t p) const { return ipr_[(p - 1) * nipw + w - 1]; }
    double rw(int32_t s, int32_t p) const { return rpr_[(p - 1) * nrpw + s - 1]; }
    double vv(int32_t i, int32_t p) const { return vvec_[(p - 1) * 3 + i - 1]; }
    double pv(int32_t p) const { return prval_[p - 1]; }
};

}  // namespace vyx::test
