// rubber_bearing.cpp: rbmodl, rbback, rbcnv2, rbunit, rb_stress: the rubber-bearing
// hysteresis in shear stress and strain, its backbone and the unit compositions.
#include "materials/spring_laws/spring_laws.hpp"

#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"

namespace vyx {

namespace {

constexpr double g_single = 9.800000190734863;     // 9.8 in single precision
constexpr double eps_single = 9.999999747378752e-06;   // 1e-5 in single precision
constexpr const char* unknown_unit = " ERROR:  UNKNOWN UNIT COMPOSITION";

// One coefficient row of the backbone: TMAX a1..a3, T3 b1..b3, T2 c1..c3, e1, e3 and the
// initial G1, G2, G3 (single-precision values, widened).
struct BackboneRow {
    float a[3], b[3], c[3], e1, e3, g0[3];
};

// Rows of kinds 1..6, then kind 7 with grade 10 and with grade 12.
constexpr BackboneRow rows_w[8] = {
    {{1.65f, 0.428f, 0.111f}, {1.54f, 0.565f, 0.0754f}, {0.8f, 0.349f, 0.05f}, 0.888f, 0.65f,
     {12.746f, 1.146f, 0.318f}},
    {{1.81f, 0.723f, 0.228f}, {1.34f, 0.675f, 0.125f}, {0.727f, 0.399f, 0.0736f}, 0.875f, 0.5f,
     {11.8f, 1.22f, 0.94f}},
    {{1.47f, 0.533f, 0.207f}, {1.15f, 0.485f, 0.0819f}, {0.289f, 0.167f, 0.0334f}, 0.875f, 0.6f,
     {3.99f, 1.44f, 0.8f}},
    {{1.8f, 0.624f, 0.155f}, {1.438f, 0.635f, 0.098f}, {0.777f, 0.348f, 0.053f}, 0.85f, 0.5f,
     {10.5f, 1.19f, 0.86f}},
    {{1.64f, 0.37f, 0.085f}, {1.59f, 0.579f, 0.077f}, {0.8f, 0.349f, 0.05f}, 0.888f, 0.69f,
     {12.746f, 1.146f, 0.318f}},
    {{1.99f, 0.784f, 0.197f}, {1.34f, 0.675f, 0.125f}, {0.727f, 0.399f, 0.0736f}, 0.85f, 0.5f,
     {11.8f, 1.22f, 0.94f}},
    {{2.18f, 1.03f, 0.263f}, {1.58f, 0.841f, 0.154f}, {0.806f, 0.422f, 0.0728f}, 0.875f, 0.5f,
     {13.1f, 1.54f, 1.21f}},
    {{1.81f, 0.67f, 0.198f}, {1.38f, 0.633f, 0.108f}, {0.784f, 0.376f, 0.0635f}, 0.85f, 0.5f,
     {10.5f, 1.19f, 0.86f}},
};

// c1 g - c2 g^2 + c3 g^3 of a row's coefficients.
double cubic(const float* c, double g)
{
    return static_cast<double>(c[0]) * g - static_cast<double>(c[1]) * g * g +
           static_cast<double>(c[2]) * g * g * g;
}

}  // namespace

double rb_stress(int32_t kunit, double area, double f)
{
    if (static_cast<float>(kunit) == 1.0f) return f / area;
    if (kunit == 2) return f / 1000.0 / area;
    if (kunit == 3) return f / 1000000.0 / area;
    if (kunit == 4) return f / area / 1000.0 * g_single;
    law_stop(unknown_unit);
}

void rbcnv2(int32_t kunit, double t, double area, double g, double& k)
{
    const double ga = g * area / t;
    if (static_cast<float>(kunit) == 1.0f)
        k = ga;
    else if (kunit == 2)
        k = ga * 1000.0;
    else if (kunit == 3)
        k = ga * 1000000.0;
    else if (kunit == 4)
        k = ga * 1000.0 / g_single;
    else
        law_stop(unknown_unit);
}

void rbunit(int32_t kunit, double t, double area, double g, double& k)
{
    // The older entry tests composition 1 as an integer; the values are the same.
    rbcnv2(kunit, t, area, g, k);
}

void rbback(int32_t kb, int32_t kg, double g, double& g1, double& g2, double& g3,
            double& tmax, double& t1, double& t2, double& t3, double& gama1, double& gama3)
{
    const int32_t lout = runctl.lout;
    // 1. The coefficient row of the kind (kind 7 by its grade).
    if (kb < 1 || kb > 7) law_stop(" ERROR:  UNKNOWN BEARING TYPE IS FOUND");
    const Vec<const BackboneRow> rows(rows_w, 8, "rows");   // rows(7), rows(8): kind 7 by grade
    const BackboneRow* row = nullptr;
    if (kb <= 6)
        row = &rows(kb);
    else if (kg == 10)
        row = &rows(7);
    else if (kg == 12)
        row = &rows(8);
    // 3. Kind 7 needs grade 10 or 12.
    if (row == nullptr) law_stop(" ERROR: KG SHOULD BE 10 or 12 FOR SHDR BEARINGS");
    // 2. Backbone at the amplitude, or the initial moduli at zero strain.
    if (std::fabs(g) >= eps_single) {
        tmax = cubic(row->a, g);
        t3 = cubic(row->b, g);
        t2 = cubic(row->c, g);
        gama1 = static_cast<double>(row->e1) * g;
        gama3 = static_cast<double>(row->e3) * g;
        g2 = (t3 - t2) / gama3;
        t1 = gama1 * g2 - t2;
        g3 = (tmax - t3) / (g - gama3);
        g1 = (tmax - t1) / (g - gama1);
    } else {
        tmax = t1 = t2 = t3 = gama1 = gama3 = 0.0;
        g1 = row->g0[0];
        g2 = row->g0[1];
        g3 = row->g0[2];
    }
    // 4. First and second modulus must differ; grades of kinds 1..6.
    if (std::fabs(g1 - g2) < eps_single) law_stop(" ERROR: K1=K2 OF BEARING");
    if (kb <= 6 && kg != 12) {
        if (kg != 8 && kg != 10) law_stop(" ERROR: KG SHOULD BE ONE OF 8, 10, 12");
        const double s = kg / 12.0;
        for (double* v : {&g1, &g2, &g3, &tmax, &t1, &t2, &t3}) *v = *v * s;
    }
    // 5. The backbone lines.
    write_fmt(lout, "(a)", "");
    write_fmt(lout, "(' G0=',f10.3,' G1=',f10.3,' G3=',f10.3)", g, gama1, gama3);
    write_fmt(lout, "(tr7,'G1',tr8,'G2',tr8,'G3',tr6,'TMAX',tr8,'T1',tr8,'T2',tr8,'T3')");
    write_fmt(lout, "(11f10.3)", g1, g2, g3, tmax, t1, t2, t3);
}

void rbmodl(int32_t kb, int32_t kg, int32_t kunit, double t, double area, double du,
            double& k, int32_t& s, double& d, double& f0, double& dmax, double& xa,
            double& xb)
{
    const int32_t lout = runctl.lout;
    // 1. Kinds above 7 (kinds 0 and below stop in rbback).
    if (kb > 7) law_stop(" KB SHOULD BE 1\x81\x60" "6. PLEASE CHECK AGAIN.");
    // 2. New displacement and the stress of the stored force.
    const double dn = d + du;
    const double tau0 = rb_stress(kunit, area, f0);
    double g1, g2, g3, tmax, t1, t2, t3, gama1, gama3;
    // 3. First call: data block, backbone at zero strain, the G1 range around 0.
    if (s == 0) {
        dmax = 0.0;
        const double g = 0.0 / t;
        write_fmt(lout, "(/,'KIND OF BEARING =',i10)", kb);
        write_fmt(lout, "('G OF BEARING (kgf/cm^2)=',i10)", kg);
        write_fmt(lout, "('KIND OF UNIT =',i10)", kunit);
        write_fmt(lout, "('THICKNESS OF BEARING =',e15.5)", t);
        write_fmt(lout, "('AREA OF BEARING =',e15.5)", area);
        rbback(kb, kg, g, g1, g2, g3, tmax, t1, t2, t3, gama1, gama3);
        write_fmt(lout, "(a)", "");
        write_fmt(lout, "('-- INITIAL STATE --- : G0=',f10.4)", g);
        write_fmt(lout, "(tr7,'Geq',tr8,'G1',tr8,'G2',tr8,'G3',tr6,'TMAX',tr8,'T1',tr8,'T2',"
                        "tr8,'T3',tr5,'GAMA1',tr5,'GAMA2',tr5,'GAMA3')");
        write_fmt(lout, "(tr7,'INI',10f10.3)", g1, g2, g3, tmax, t1, t2, t3, gama1, 0.0, gama3);
        d = 0.0;
        xb = t2 * t / (g1 - g2);
        xa = -xb;
    } else {
        rbback(kb, kg, dmax / t, g1, g2, g3, tmax, t1, t2, t3, gama1, gama3);
    }

    double gm = g2;   // modulus of the step
    // Weighted modulus over a step that crosses r: ga before r, gb after it.
    auto weighted = [&](double r, double ga, double gb) {
        return ((r - d) * ga + (dn - r) * gb) / du;
    };
    const double g3t = gama3 * t;
    if ((std::fabs(dn) - dmax) / t > eps_single) {
        // 4. A new amplitude: backbone there, onto the third branch.
        dmax = std::fabs(dn);
        rbback(kb, kg, std::fabs(dn) / t, g1, g2, g3, tmax, t1, t2, t3, gama1, gama3);
        gm = (tmax - std::fabs(tau0)) / std::fabs(du / t);
        if (du > 0.0) {
            s = 3;
            xa = gama3 * t;
            xb = 0.0;
        } else {
            s = -3;
            xa = 0.0;
            xb = -gama3 * t;
        }
    } else {
        // 5. Within the amplitude, by the branch.
        const double w = 2.0 * t2 * t / (g1 - g2);   // width of the G1 range after a reversal
        // A reversal at r: inside the G1 range (1) or past it onto the opposite G2 branch.
        auto reverse_down = [&](double r) {
            if (r <= dn) {
                s = 1; xa = r; xb = d; gm = g1;
            } else {
                s = -2; xb = r; xa = -g3t; gm = weighted(r, g1, g2);
            }
        };
        auto reverse_up = [&](double r) {
            if (dn <= r) {
                s = 1; xa = d; xb = r; gm = g1;
            } else {
                s = 2; xa = r; xb = g3t; gm = weighted(r, g1, g2);
            }
        };
        switch (s) {
        case 0:
        case 1:
            if (du > 0.0 && dn > xb) {
                const double r = xb;
                if (xb <= g3t) {
                    s = 2; xa = xb; xb = g3t; gm = weighted(r, g1, g2);
                } else {
                    s = 3; xa = g3t; xb = 0.0; gm = weighted(r, g1, g3);
                }
            } else if (du < 0.0 && dn < xa) {
                const double r = xa;
                if (xa >= -g3t) {
                    s = -2; xb = xa; xa = -g3t; gm = weighted(r, g1, g2);
                } else {
                    s = -3; xb = -g3t; xa = 0.0; gm = weighted(r, g1, g3);
                }
            } else {
                s = 1;
                gm = g1;
            }
            break;
        case 2:
            if (du > 0.0 && dn > xb) {
                const double r = xb;
                s = 3; xa = xb; xb = 0.0; gm = weighted(r, g2, g3);
            } else if (du < 0.0) {
                double r = d - w;
                if (r / t < -gama3) r = r - ((-r - g3t) * (g3 - g2)) / (g1 - g3);
                reverse_down(r);
            } else {
                s = 2;
                gm = g2;
            }
            break;
        case 3:
            if (du < 0.0)
                reverse_down(d - ((2.0 * t2 + (d - xa) * (g3 - g2) / t) / (g1 - g2)) * t);
            else
                gm = g3;
            break;
        case -2:
            if (du < 0.0 && dn < xa) {
                const double r = xa;
                s = -3; xb = xa; xa = 0.0; gm = weighted(r, g2, g3);
            } else if (du > 0.0) {
                double r = d + w;
                if (r / t > gama3) r = r + ((r - g3t) * (g3 - g2)) / (g1 - g3);
                reverse_up(r);
            } else {
                gm = g2;
            }
            break;
        case -3:
            if (du > 0.0)
                reverse_up(d + ((2.0 * t2 + (xb - d) * (g3 - g2) / t) / (g1 - g2)) * t);
            else
                gm = g3;
            break;
        default:
            // -1 and any other value: state unchanged, no stiffness.
            gm = 0.0;
            break;
        }
    }
    // 6. Commit: displacement, stiffness of the modulus, force.
    d = dn;
    rbcnv2(kunit, t, area, gm, k);
    f0 = f0 + k * du;
}

}  // namespace vyx
