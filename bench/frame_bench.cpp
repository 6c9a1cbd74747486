// frame_bench.cpp: whole-run benchmark of a generated 3-D frame (default 12 x 12 columns in plan,
// 35 storeys: 30,240 equations, 10 modes), today's solver against the one of the program.
//
//   vyx_frame_bench [nx ny nz [repeats [solver|whole [today-vyx4m]]]]
//
// Stage 1: the eigen solution on the frame's K and M, assembled here (beams along the grid
// lines, lumped masses, equations storey by storey): decomp, one substitution pass of the
// iteration vectors, the K·φ products of the modes and sspace with eigerr, each with the
// solver as it was before the multi-vector and threaded rework (bench/reference/, one thread)
// and with the program's solver on 1, 2, 4, ... threads up to every CPU of the affinity mask.
// Stage 2: the whole run (mainpg) of the same frame as a deck on the same thread counts, with
// the time per phase (factorisation, substitution, products, rest); given the path of a
// vyx4m built before the rework (today-vyx4m), that program and this build's vyx4m first run
// the deck in turn, each in its own process on one CPU, and the listings and result files of
// today's program and of the runs here are compared byte for byte.
// Times are seconds, the least of the repeats: processor seconds on one thread (the measure
// of one thread on a loaded machine), else wall-clock; the load average is printed with them,
// as other work on the machine slows every figure.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/arrays.hpp"
#include "common/commons.hpp"
#include "driver/mainpg.hpp"
#include "io/deck_key.hpp"
#include "io/record_io.hpp"
#include "support/frame_deck.hpp"
#include "reference/reference_solver.hpp"
#include "solver/eigen/eigen.hpp"
#include "solver/eigen/parallel.hpp"
#include "solver/eigen/phase_times.hpp"
#include "tables/workarea.hpp"

using namespace vyx;

namespace {

int32_t nx = 12, ny = 12, nz = 35, repeats = 1;
std::string today_program;   // path of a vyx4m built before the rework (Stage 2), or empty
constexpr int32_t nroot = 10, nc = 18;          // modes and iteration vectors (min(2·nroot, nroot+8))
constexpr double bay_x = 5.0, bay_y = 4.0, storey = 3.5;
constexpr double e_mod = 2.05e8, g_mod = 2.05e8 / 2.6, rho = 77.0 / 9.8;   // kN, m, t
struct Section {
    double ax, iy, iz, aj;
};
constexpr Section column{1.19e-2, 2.04e-4, 6.75e-5, 1.0e-6}, beam{6.67e-3, 2.35e-4, 1.35e-5, 3.0e-7};

double seconds_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Processor seconds of the process so far (all threads).
double cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Least time of `repeats` calls of f (prep runs untimed before each): processor seconds when
// cpu is set (the measure of one thread on a loaded machine), else wall-clock seconds.
double timed(const std::function<void()>& prep, const std::function<void()>& f, bool cpu)
{
    double best = 1e30;
    for (int32_t r = 0; r < repeats; ++r) {
        prep();
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpu_seconds();
        f();
        best = std::min(best, cpu ? cpu_seconds() - c0 : seconds_since(t0));
    }
    return best;
}

// dst = src, dst's store asked for 2 MB pages before its first touch, as the program's work
// areas are: the reference and the program then run on the same kind of pages.
void copy_large(std::vector<double>& dst, const std::vector<double>& src)
{
    if (dst.capacity() < src.size()) {
        dst = std::vector<double>();
        dst.reserve(src.size());
        advise_large_pages(dst.data(), src.size() * sizeof(double));
    }
    dst.assign(src.begin(), src.end());
}

std::string load_average()
{
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " " + b + " " + c;
}

int32_t node_id(int32_t ix, int32_t iy, int32_t k) { return 1 + ix + nx * iy + nx * ny * k; }

// The frame as a plain deck (bays bay_x, bay_y, storeys of storey, as frame_deck builds it).
std::string frame_deck() { return vyx::test::frame_deck(nx, ny, nz, nroot); }

// K (skyline, maxa 1-based in a 0-based vector) and the lumped diagonal M of the frame.
struct Frame {
    int32_t n = 0;
    std::vector<int32_t> maxa;
    std::vector<double> k, mass;
};

Frame assemble()
{
    Frame fr;
    const int32_t nfree = nx * ny * nz;   // nodes above the fixed bases
    fr.n = 6 * nfree;
    // eq(node, d): equation of dof d (0..5) of a node above the base, 0 at the base.
    auto eq = [&](int32_t node, int32_t d) { return node <= nx * ny ? 0 : 6 * (node - nx * ny - 1) + d + 1; };
    struct Member {
        int32_t n1, n2, axis;
        const Section* s;
        double len;
    };
    std::vector<Member> mem;
    for (int32_t k = 1; k <= nz; ++k)
        for (int32_t iy = 0; iy < ny; ++iy)
            for (int32_t ix = 0; ix < nx; ++ix) {
                const int32_t p = node_id(ix, iy, k);
                mem.push_back({node_id(ix, iy, k - 1), p, 2, &column, storey});
                if (ix + 1 < nx) mem.push_back({p, node_id(ix + 1, iy, k), 0, &beam, bay_x});
                if (iy + 1 < ny) mem.push_back({p, node_id(ix, iy + 1, k), 1, &beam, bay_y});
            }
    // Column heights from the lowest equation each member couples.
    std::vector<int32_t> low(fr.n + 1);
    for (int32_t i = 1; i <= fr.n; ++i) low[i] = i;
    for (const Member& m : mem) {
        int32_t lo = fr.n + 1;
        for (int32_t d = 0; d < 6; ++d)
            for (int32_t nd : {m.n1, m.n2})
                if (eq(nd, d) > 0) lo = std::min(lo, eq(nd, d));
        for (int32_t d = 0; d < 6; ++d)
            for (int32_t nd : {m.n1, m.n2})
                if (eq(nd, d) > 0) low[eq(nd, d)] = std::min(low[eq(nd, d)], lo);
    }
    fr.maxa.resize(fr.n + 2);
    fr.maxa[1] = 1;
    for (int32_t j = 1; j <= fr.n; ++j) fr.maxa[j + 1] = fr.maxa[j] + (j - low[j] + 1);
    fr.k.assign(fr.maxa[fr.n + 1] - 1, 0.0);
    fr.mass.assign(fr.n, 0.0);
    auto add = [&](int32_t i, int32_t j, double v) {
        if (i == 0 || j == 0 || i > j) return;
        fr.k[fr.maxa[j] - 1 + (j - i)] += v;
    };
    for (const Member& m : mem) {
        // Local dofs (u_a, u_b, u_c, r_a, r_b, r_c) at both ends, a the member axis, (a, b, c)
        // cyclic: 12 x 12 Euler-Bernoulli beam stiffness.
        const int32_t a = m.axis, b = (a + 1) % 3, c = (a + 2) % 3;
        const double l = m.len, ea = e_mod * m.s->ax / l, gj = g_mod * m.s->aj / l;
        const double ib = m.s->iy, ic = m.s->iz;
        double kl[12][12] = {};
        auto put = [&](int32_t p, int32_t q, double v) { kl[p][q] += v; if (p != q) kl[q][p] += v; };
        put(a, a, ea); put(6 + a, 6 + a, ea); put(a, 6 + a, -ea);
        put(3 + a, 3 + a, gj); put(9 + a, 9 + a, gj); put(3 + a, 9 + a, -gj);
        // bending: deflection along w with rotation about r, sign s (+1: w = b, r = c; -1: w = c, r = b)
        auto bend = [&](int32_t w, int32_t r, double ei, double s) {
            const double k1 = 12 * ei / (l * l * l), k2 = 6 * ei / (l * l), k3 = 4 * ei / l, k4 = 2 * ei / l;
            put(w, w, k1); put(6 + w, 6 + w, k1); put(w, 6 + w, -k1);
            put(w, 3 + r, s * k2); put(w, 9 + r, s * k2); put(6 + w, 3 + r, -s * k2); put(6 + w, 9 + r, -s * k2);
            put(3 + r, 3 + r, k3); put(9 + r, 9 + r, k3); put(3 + r, 9 + r, k4);
        };
        bend(b, c, e_mod * ic, 1.0);
        bend(c, b, e_mod * ib, -1.0);
        int32_t e[12];
        for (int32_t d = 0; d < 6; ++d) {
            e[d] = eq(m.n1, d);
            e[6 + d] = eq(m.n2, d);
        }
        for (int32_t p = 0; p < 12; ++p)
            for (int32_t q = 0; q < 12; ++q)
                if (e[p] > 0 && e[q] > 0 && e[p] <= e[q]) add(e[p], e[q], kl[p][q]);
        const double half = rho * m.s->ax * l / 2;
        for (int32_t d = 0; d < 3; ++d)
            for (int32_t nd : {m.n1, m.n2})
                if (eq(nd, d) > 0) fr.mass[eq(nd, d) - 1] += half;
    }
    return fr;
}

// Work arrays of sspace and eigerr for one solution.
struct EigenRun {
    std::vector<int32_t> maxm;
    std::vector<double> a, vec, eig, tt, w6, ar, br, red, ssd, tol, r1, r2, w;
    explicit EigenRun(int32_t n)
        : maxm(n + 1), vec(static_cast<size_t>(n) * nc), eig(nc), tt(n), w6(n), ar(nc * (nc + 1) / 2),
          br(nc * (nc + 1) / 2), red(nc * nc), ssd(nc), tol(nc), r1(nc), r2(nc), w(nc)
    {
        for (int32_t i = 0; i <= n; ++i) maxm[i] = i + 1;
    }
};

using SolveFn = void (*)(VecR, VecR, VecI, VecI, MatR, VecR, VecR, VecR, VecR, VecR, double&, MatR, VecR, VecR,
                         int32_t, int32_t, int32_t, int32_t, int32_t, int32_t&, int32_t&);
using ErrFn = void (*)(VecR, VecR, VecI, VecI, MatR, VecR, VecR, VecR, VecR, VecR, VecR, VecR, VecR, int32_t,
                       int32_t, int32_t, int32_t, double, int32_t, int32_t, int32_t);

// The program's eigerr with the reference's arguments (its status, 0 for a sound frame,
// is not needed here).
void eigerr_of_program(VecR stf, VecR smass, VecI maxa, VecI maxm, MatR ssvec, VecR sseig, VecR sstt,
                       VecR ssw6, VecR ssd, VecR sstol, VecR ssr1, VecR ssr2, VecR ssw, int32_t neqns,
                       int32_t nwktl, int32_t nwm, int32_t nroot, double toler, int32_t nc,
                       int32_t nsch, int32_t lout)
{
    int32_t ierr = 0;
    eigerr(stf, smass, maxa, maxm, ssvec, sseig, sstt, ssw6, ssd, sstol, ssr1, ssr2, ssw, neqns, nwktl, nwm,
           nroot, toler, nc, nsch, lout, ierr);
}

// sspace and eigerr (the program's or the reference) on a fresh copy of K.
void solve(const Frame& fr, EigenRun& e, SolveFn ss, ErrFn er)
{
    const int32_t n = fr.n, nk = static_cast<int32_t>(fr.k.size());
    std::vector<int32_t> maxa(fr.maxa.begin() + 1, fr.maxa.end());
    std::vector<double> mass = fr.mass;
    copy_large(e.a, fr.k);
    double toler = 0.0;
    int32_t nsch = 0, ierr = 0;
    VecR a(e.a.data(), nk), m(mass.data(), n), eig(e.eig.data(), nc), tt(e.tt.data(), n), w6(e.w6.data(), n);
    VecI mx(maxa.data(), n + 1), mm(e.maxm.data(), n + 1);
    MatR vec(e.vec.data(), n, nc), red(e.red.data(), nc, nc);
    ss(a, m, mx, mm, vec, eig, tt, w6, VecR(e.ar.data(), nc * (nc + 1) / 2), VecR(e.br.data(), nc * (nc + 1) / 2),
       toler, red, VecR(e.ssd.data(), nc), VecR(e.tol.data(), nc), n, nk, n, nroot, nc, nsch, ierr);
    if (ierr != 0) {
        std::fprintf(stderr, "sspace failed: %d\n", ierr);
        std::exit(1);
    }
    copy_large(e.a, fr.k);
    er(a, m, mx, mm, vec, eig, tt, w6, VecR(e.ssd.data(), nc), VecR(e.tol.data(), nc), VecR(e.r1.data(), nc),
       VecR(e.r2.data(), nc), VecR(e.w.data(), nc), n, nk, n, nroot, toler, nc, nsch, runctl.lout);
}

// Thread counts measured: 1, 2, 4, ... below nall, and nall.
std::vector<int32_t> thread_counts(int32_t nall)
{
    std::vector<int32_t> t;
    for (int32_t k = 1; k < nall; k *= 2) t.push_back(k);
    t.push_back(nall);
    return t;
}

struct Row {
    const char* what;
    double today;
    std::vector<double> now;   // the program's solver on each thread count
};

void print_rows(const std::vector<Row>& rows, const std::vector<int32_t>& tc)
{
    std::printf("  %-34s %9s", "seconds (speed-up)", "today 1t");
    for (const int32_t t : tc) std::printf(" %13s", ("new " + std::to_string(t) + "t").c_str());
    std::printf("\n");
    for (const Row& r : rows) {
        std::printf("  %-34s %9.3f", r.what, r.today);
        for (const double v : r.now) std::printf(" %7.3f (%3.1f)", v, r.today / v);
        std::printf("\n");
    }
}

// Stage 1: the solver on the assembled frame.
void solver_part(int32_t nall)
{
    const Frame fr = assemble();
    const int32_t n = fr.n, nk = static_cast<int32_t>(fr.k.size());
    const std::vector<int32_t> tc = thread_counts(nall);
    std::printf("Stage 1: eigen solution on the assembled frame: %d equations, %d stiffness terms (%.0f MB), "
                "load %s\n", n, nk, nk * 8e-6, load_average().c_str());
    std::vector<int32_t> maxa(fr.maxa.begin() + 1, fr.maxa.end());
    VecI mx(maxa.data(), n + 1);
    std::vector<double> a, fac;
    auto fresh = [&] { copy_large(a, fr.k); };
    auto view = [&] { return VecR(a.data(), nk); };
    int32_t ierr = 0;
    std::vector<Row> rows;
    // The program's f on every thread count (processor seconds on one thread).
    auto each_count = [&](Row& r, const std::function<void()>& prep, const std::function<void()>& f) {
        for (const int32_t t : tc) {
            eig::set_solver_threads(t);
            r.now.push_back(timed(prep, f, t == 1));
        }
    };

    // decomp of K
    Row r{"decomp of K", 0, {}};
    r.today = timed(fresh, [&] { ref::decomp(view(), mx, n, 0, ierr); }, true);
    each_count(r, fresh, [&] { decomp(view(), mx, n, 0, ierr); });
    rows.push_back(r);
    copy_large(fac, a);   // the factors for the substitutions

    // one substitution pass of the nc iteration vectors
    std::vector<double> v(static_cast<size_t>(n) * nc), v0(v.size());
    for (size_t i = 0; i < v0.size(); ++i) v0[i] = 1.0 + static_cast<double>(i % 7) * 0.125;
    VecR fv(fac.data(), nk);
    auto vfresh = [&] { v = v0; };
    r = {"substitution pass, 18 vectors", 0, {}};
    r.today = timed(vfresh, [&] {
        for (int32_t j = 0; j < nc; j += 2)
            ref::redbak2(fv, VecR(&v[static_cast<size_t>(j) * n], n), VecR(&v[static_cast<size_t>(j + 1) * n], n), mx, n);
    }, true);
    const std::vector<double> v_today = v;
    each_count(r, vfresh, [&] { redbak_multi(fv, MatR(v.data(), n, nc), mx, n, nc); });
    rows.push_back(r);
    const bool same_v = v == v_today;

    // K·φ of the modes
    std::vector<double> kk, t(static_cast<size_t>(n) * nroot);
    copy_large(kk, fr.k);
    VecR kv(kk.data(), nk);
    auto none = [] {};
    r = {"K.phi products, 10 vectors", 0, {}};
    r.today = timed(none, [&] {
        for (int32_t j = 0; j < nroot; ++j)
            ref::skymul(VecR(&t[static_cast<size_t>(j) * n], n), kv, VecR(&v0[static_cast<size_t>(j) * n], n), mx, n, nk);
    }, true);
    const std::vector<double> t_today = t;
    each_count(r, none, [&] { skymul_multi(MatR(t.data(), n, nroot), kv, MatR(v0.data(), n, nroot), mx, n, nk, nroot); });
    rows.push_back(r);
    const bool same_t = t == t_today;

    // sspace and eigerr, 10 modes
    EigenRun e(n);
    r = {"sspace + eigerr (10 modes)", 0, {}};
    r.today = timed(none, [&] { solve(fr, e, ref::sspace, ref::eigerr); }, true);
    const std::vector<double> eig_today = e.eig, vec_today = e.vec;
    std::vector<eig::PhaseTimes> ph;
    bool same_e = true;
    for (const int32_t nt : tc) {
        eig::set_solver_threads(nt);
        r.now.push_back(timed([] { eig::phase_times() = {}; }, [&] { solve(fr, e, sspace, eigerr_of_program); }, nt == 1));
        ph.push_back(eig::phase_times());
        same_e = same_e && e.eig == eig_today && e.vec == vec_today;
    }
    rows.push_back(r);
    print_rows(rows, tc);
    std::printf("  the program's sspace + eigerr by phase (threads: factorisation, substitution, products):");
    for (size_t k = 0; k < tc.size(); ++k)
        std::printf("  %dt: %.3f %.3f %.3f", tc[k], ph[k].factor, ph[k].substitution, ph[k].products);
    std::printf("\n  results of today's and the program's solver (substitution, products, eigenpairs): %s\n",
                same_v && same_t && same_e ? "identical" : "DIFFER");
    std::printf("  load %s\n", load_average().c_str());
}

// Stage 2: whole runs of the frame deck in a fresh folder.
void whole_part(int32_t nall)
{
    const std::string deck = frame_deck();
    const auto dir = std::filesystem::temp_directory_path() / ("vyx_frame_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        std::string stored;
        for (size_t p = 0; p < deck.size();) {
            const size_t e = deck.find('\n', p);
            unsigned char rec[160];
            std::memset(rec, ' ', 160);
            std::memcpy(rec, deck.data() + p, e - p);
            scramble_record(rec, deck_key(0));
            stored.append(reinterpret_cast<char*>(rec), 160);
            p = e + 1;
        }
        std::ofstream(dir / "m.bin", std::ios::binary) << stored;
        std::ofstream(dir / "m.dat", std::ios::binary) << "$      0\r\n";
        std::ofstream(dir / "run.dat", std::ios::binary) << "m.dat\r\nm.bin\r\nm.lst\r\n";
    }
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::printf("Stage 2: whole run of the frame deck (%d x %d bays, %d storeys, %d modes), load %s\n", nx - 1, ny - 1,
                nz, nroot, load_average().c_str());
    std::printf("  %-10s %10s %14s %14s %10s %10s\n", "threads", "total", "factorisation", "substitution", "products",
                "rest");
    std::fflush(stdout);
    if (!today_program.empty()) {
        // Today's program and this build's vyx4m (beside this benchmark), each in its own
        // process on the first CPU of the mask, taken in turn so that both see the same load;
        // the files of today's program are kept for the comparisons below.
        const std::string progs[2] = {std::filesystem::absolute(here / today_program).string(),
                                      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vyx4m").string()};
        cpu_set_t one;
        CPU_ZERO(&one);
        sched_getaffinity(0, sizeof one, &one);
        int32_t cpu = 0;
        while (!CPU_ISSET(cpu, &one)) ++cpu;
        const std::string cpus = std::to_string(cpu);
        double best[2] = {1e30, 1e30};
        for (int32_t r = 0; r < repeats; ++r) {
            for (int32_t w = 0; w < 2; ++w) {
                posix_spawn_file_actions_t fa;
                posix_spawn_file_actions_init(&fa);
                posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
                char* args[] = {const_cast<char*>("taskset"), const_cast<char*>("-c"), const_cast<char*>(cpus.c_str()),
                                const_cast<char*>(progs[w].c_str()), nullptr};
                const auto t0 = std::chrono::steady_clock::now();
                pid_t pid = 0;
                int status = -1;
                if (posix_spawnp(&pid, "taskset", &fa, nullptr, args, environ) == 0) waitpid(pid, &status, 0);
                best[w] = std::min(best[w], seconds_since(t0));
                posix_spawn_file_actions_destroy(&fa);
                if (status != 0) {
                    std::printf("  %s failed, status %d\n", progs[w].c_str(), status);
                    return;
                }
                if (w == 0 && r == 0)
                    for (const char* f : {"m.lst", "m.ind.md"}) std::filesystem::copy_file(f, std::string(f) + ".today");
            }
        }
        std::printf("  %-10s %10.3f   (today's program, its own process, wall-clock)\n", "1", best[0]);
        std::printf("  %-10s %10.3f   (this build's vyx4m, its own process, wall-clock: %.2f times as fast)\n", "1",
                    best[1], best[0] / best[1]);
        std::fflush(stdout);
    }
    for (const int32_t t : thread_counts(nall)) {
        eig::set_solver_threads(t);
        double best = 1e30;
        eig::PhaseTimes ph;
        for (int32_t r = 0; r < repeats; ++r) {
            eig::phase_times() = {};
            const int saved = dup(1);   // the run's screen lines go to /dev/null
            FILE* null = std::fopen("/dev/null", "w");
            dup2(fileno(null), 1);
            reset_commons();
            const auto t0 = std::chrono::steady_clock::now();
            const int32_t status = mainpg();
            const double s = seconds_since(t0);
            close_all_units();
            std::fflush(stdout);
            dup2(saved, 1);
            close(saved);
            std::fclose(null);
            if (status != 0) {
                std::printf("  run failed, status %d\n", status);
                break;
            }
            if (s < best) {
                best = s;
                ph = eig::phase_times();
            }
        }
        std::printf("  %-10d %10.3f %14.3f %14.3f %10.3f %10.3f", t, best, ph.factor, ph.substitution, ph.products,
                    best - ph.factor - ph.substitution - ph.products);
        if (!today_program.empty()) {
            bool same = true;
            for (const char* f : {"m.lst", "m.ind.md"}) {
                std::ifstream x(f, std::ios::binary), y(std::string(f) + ".today", std::ios::binary);
                same = same && std::string(std::istreambuf_iterator<char>(x), {}) ==
                                   std::string(std::istreambuf_iterator<char>(y), {});
            }
            std::printf("   listing and result file %s today's", same ? "identical to" : "DIFFER from");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("  load %s\n", load_average().c_str());
    std::filesystem::current_path(here);
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4) {
        nx = std::atoi(argv[1]);
        ny = std::atoi(argv[2]);
        nz = std::atoi(argv[3]);
    }
    if (argc >= 5) repeats = std::max(1, std::atoi(argv[4]));
    const std::string only = argc >= 6 ? argv[5] : "";   // "solver" or "whole": that part alone
    if (argc >= 7) today_program = argv[6];
    const int32_t nall = eig::solver_threads();
    reset_commons();
    open_unit(runctl.lout, "frame_bench_listing.txt", FileStatus::scratch);
    if (only != "whole") solver_part(nall);
    close_all_units();   // the scratch listing is deleted
    if (only != "solver") whole_part(nall);
    eig::set_solver_threads(0);
    return 0;
}
