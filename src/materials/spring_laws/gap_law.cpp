// gap_law.cpp: gapst, gapprt: the gap law with a bilinear spring behind it and the gap
// element of the internal-force pass.
#include "materials/spring_laws/spring_laws.hpp"

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

// Labels of the gap law's data block (Shift-JIS): initial stiffness, secondary
// stiffness, yield force; initial clearance; initial yield displacement.
constexpr const char* gap_line1 =
    "(tr2,'\x8f\x89\x8a\xfa\x8d\x84\x90\xab\x81\x81',tr2,e15.3,tr2,"
    "'\x93\xf1\x8e\x9f\x8d\x84\x90\xab\x81\x81',tr2,e15.3,tr2,"
    "'\x8d\x7e\x95\x9a\x97\xcd\x81\x81',tr2,e15.3)";
constexpr const char* gap_line2 = "(tr2,'\x8f\x89\x8a\xfa\x97\x56\x82\xd1\x97\xca\x81\x81',tr2,f10.3,/)";
constexpr const char* gap_line3 =
    "(tr2,'\x8f\x89\x8a\xfa\x8d\x7e\x95\x9a\x95\xcf\x88\xca\x81\x81',tr2,f10.3,/)";

}  // namespace

void gapst(double g0, double k1, double k2, double fy, double du, double& kt, double& f,
           int32_t& state, double& u, double& dy, int32_t nout)
{
    // 1. First call: initial yield displacement, data block; then as state 1.
    if (state == 0) {
        dy = g0 + fy / k1;
        u = 0.0;
        write_fmt(nout, gap_line1, k1, k2, fy);
        write_fmt(nout, gap_line2, g0);
        write_fmt(nout, gap_line3, dy);
    }
    // 2. Zero-force point of the contact line and the new displacement.
    double ds = dy - (fy + ((dy - g0) - fy / k1) * k2) / k1;
    const double un = u + du;
    auto yielding = [&]() {
        state = 3;
        kt = k2;
        f = (dy - ds) * k1 + (un - dy) * k2;
    };
    auto elastic = [&]() {
        state = 2;
        kt = k1;
        f = (un - ds) * k1;
    };
    auto open = [&]() {
        state = 1;
        kt = 0.0;
        f = 0.0;
    };
    switch (state) {
    case 0:
    case 1:
        // 3. Open: closes (and may yield) only when moving in the positive direction.
        if (du > 0.0 && un > dy)
            yielding();
        else if (du > 0.0 && un > ds)
            elastic();
        else
            open();
        break;
    case 2:
        // 4. Closed, elastic.
        if (du < 0.0 && un < ds)
            open();
        else if (du > 0.0 && un > dy)
            yielding();
        else
            elastic();
        break;
    case 3:
        // 5. Closed, yielding; unloading moves the yield point to the reversal.
        if (du >= 0.0) {
            yielding();
        } else {
            const double fr = (dy - ds) * k1 + (u - dy) * k2;
            dy = u;
            ds = u - fr / k1;
            if (ds <= un) {
                state = 2;
                kt = k1;
                f = fr + du * k1;
            } else {
                open();
            }
        }
        break;
    default:
        // A state the law does not know: no force, no stiffness, state kept.
        kt = 0.0;
        f = 0.0;
        break;
    }
    // 6. Commit the displacement; one line of the contact point and yield point.
    u = un;
    write_fmt(nout, "(tr2,'ds=',f10.3,tr2,'dy=',f10.3)", ds, dy);
}

void gapprt(int32_t ielem, double clear, VecR c, double& glen, VecR v, VecR f, MatR ek,
            int32_t& status, int32_t commit)
{
    const double dax = v(7) - v(1);           // axial relative displacement
    const double len = glen + dax;            // current gap length
    for (int32_t j = 1; j <= 12; ++j) {
        f(j) = 0.0;
        for (int32_t i = 1; i <= 12; ++i) ek(i, j) = 0.0;
    }
    status = len <= clear ? 1 : 0;
    if (status == 1) {
        for (int32_t i = 1; i <= 6; ++i) {
            f(i) = c(i) * (v(i) - v(i + 6));
            f(i + 6) = -f(i);
            ek(i, i) = c(i);
            ek(i + 6, i + 6) = c(i);
            ek(i, i + 6) = -c(i);
            ek(i + 6, i) = -c(i);
        }
    }
    if (runctl.idebug(1) < 2)
        write_fmt(runctl.lout, "(' ielem=',i5,'  status=',i2,' gap length=',1p,e12.5)", ielem,
                  status, len);
    if (commit > 0) glen = glen + dax;
}

}  // namespace vyx
