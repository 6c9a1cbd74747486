// setup0.cpp: setup0 and section_cell_count: internal numbering of nodes, elements,
// properties and constraints, running numbers, cell offsets, rigid groups and slaves.
#include "model/setup0.hpp"

#include <cmath>

#include "common/commons.hpp"
#include "io/record_io.hpp"
#include "model/id_index.hpp"

namespace vyx {

namespace {

// Property type codes used here.
constexpr int32_t pt_section = 0, pt_gap = 6, pt_rod = 10, pt_truss = 11, pt_truss_nl = 111,
                  pt_shell4 = 20, pt_shell3 = 21, pt_rigid = 99;
constexpr int32_t ipr_ptype = 5;    // word 5: property type code
constexpr int32_t ipr_celoff = 8;   // word 8: first-cell offset of a section
constexpr int32_t kblk_unit = 1000000;

bool is_spring_type(int32_t t)
{
    switch (t) {
    case 3: case 4: case 5: case 7: case 8: case 9: case 30: case 31: case 32: case 33:
    case 50:
        return true;
    default:
        return false;
    }
}

// Scratch words handed out from iwk, front to back; a piece that does not fit comes
// back empty (its index then searches linearly).
struct ScratchChain {
    VecI iwk;
    int32_t next;   // first free word
    VecI take(int32_t n)
    {
        if (n <= 0 || next - 1 + n > iwk.size()) return VecI();
        VecI v = iwk.from(next, n);
        next += n;
        return v;
    }
};

}  // namespace

int32_t section_cell_count(const MatI& iprm, const MatI& isecm, int32_t p)
{
    // Only a section property has parts; words 1, 2 and 4 of any other property mean
    // something else (a 3-node element given a beam or spring property has no cells).
    if (iprm(ipr_ptype, p) != pt_section) return 0;
    int32_t ncell = 0;
    const int32_t nparts = iprm(1, p) + iprm(2, p);
    for (int32_t k = 1; k <= nparts; ++k) {
        const int32_t part = iprm(4, p) + k;
        ncell += isecm(1, part) * isecm(2, part);
    }
    return ncell;
}

void setup0(int32_t& numcel, int32_t& numns, int32_t& numgap, int32_t& numrod,
            int32_t& numtrs, VecI ielnd, VecI iqbnd, VecR coor, VecR xyz, VecI ispc,
            VecI newnod, VecI ielpr, VecI ishnd, VecR vvec, VecI ipr, VecI isec, VecI impc,
            VecI indeq, VecI mstnod, int32_t numnp, int32_t numel, int32_t numqb,
            int32_t numspc, int32_t nummpc, int32_t numndeq, int32_t nptab, int32_t nmtab,
            int32_t nipw, int32_t numsec, int32_t& nrlink, int32_t numels, VecR ipt,
            int32_t nlay1, int32_t nusir, VecI idnp, VecI idel, VecI idmt, VecI idpr,
            VecI iwk, int32_t liwk, int32_t& ierr)
{
    const int32_t lout = runctl.lout;
    const int32_t nelt = numel + numqb + numels;
    MatI eln(ielnd.data(), 2, numel, "ielnd");      // eln(a, k): node a of line element k
    MatI qbn(iqbnd.data(), 3, numqb, "iqbnd");      // qbn(a, k): node a of 3-node element k
    MatI shn(ishnd.data(), 4, numels, "ishnd");     // shn(a, k): corner a of shell k
    MatR xy0(coor.data(), 3, numnp, "coor");        // xy0(i, n): coordinate i of node n
    MatR xyn(xyz.data(), 3, numnp, "xyz");
    MatI spc(ispc.data(), 2, numspc, "ispc");       // spc: node, kfix
    MatI epr(ielpr.data(), 2, nelt, "ielpr");       // epr(w, k): line, 3-node, shell records
    MatR vv(vvec.data(), 3, nptab, "vvec");
    MatI prm(ipr.data(), nipw, nptab, "ipr");       // prm(w, p): integer word w of property p
    MatI sec(isec.data(), 4, numsec, "isec");       // sec: nr, nt, cell offset, kblk
    MatI mpc(impc.data(), 3, nummpc, "impc");       // mpc: master, slave, kdof
    MatI ndq(indeq.data(), 3, numndeq, "indeq");
    const int32_t nset = (nlay1 > 0) ? nusir : 0;
    MatR lay(ipt.data(), nlay1, 3 * nset, "ipt");   // lay(j, 3 (s - 1) + c): column c of set s

    // 1. Scratch: numnp words for the node reordering.
    if (numnp > liwk) {
        ierr = -1;
        write_list(lout, " ** fatal error * iwk momory over **");
        return;
    }
    ierr = 0;
    int32_t nerr = 0;
    auto count_error = [&]() { ++nerr; ierr = nerr; };

    // Indexes of the id tables, in the scratch behind the reordering words.
    ScratchChain chain{iwk.from(1, liwk), numnp + 1};
    IdIndex nodes, props, mats;
    VecI node_scratch = chain.take(IdIndex::words(numnp));
    nodes.build(idnp, numnp, node_scratch);   // input order
    props.build(idpr, nptab, chain.take(IdIndex::words(nptab)));
    mats.build(idmt, nmtab, chain.take(IdIndex::words(nmtab)));

    // 2. Element nodes: input index -> internal number.
    for (int32_t k = 1; k <= numel; ++k)
        for (int32_t a = 1; a <= 2; ++a) eln(a, k) = newnod(eln(a, k));
    for (int32_t k = 1; k <= numqb; ++k)
        for (int32_t a = 1; a <= 3; ++a) qbn(a, k) = newnod(qbn(a, k));
    for (int32_t k = 1; k <= numels; ++k)
        for (int32_t a = 1; a <= 4; ++a) shn(a, k) = newnod(shn(a, k));

    // 3. Supports: node id -> internal number (idnp still in input order).
    for (int32_t i = 1; i <= numspc; ++i) {
        const int32_t id = spc(1, i);
        const int32_t j = nodes.find(id);
        if (j > 0) {
            spc(1, i) = newnod(j);
        } else {
            count_error();
            write_list(lout, "** error * support node not found(setup0) ");
            write_fmt(lout, "(a,i8)", " node id=", id);
        }
    }

    // 4. Node table in internal order; the node index follows it.
    if (numnp > 0) {
        for (int32_t i = 1; i <= numnp; ++i) {
            const int32_t n = newnod(i);
            iwk(n) = idnp(i);
            for (int32_t c = 1; c <= 3; ++c) xyn(c, n) = xy0(c, i);
        }
        for (int32_t n = 1; n <= numnp; ++n) {
            idnp(n) = iwk(n);
            for (int32_t c = 1; c <= 3; ++c) xy0(c, n) = xyn(c, n);
        }
        nodes.build(idnp, numnp, node_scratch);   // internal order from here on
    }

    // 5. Debug: the internal node table.
    if (runctl.idebug(1) > 0) {
        write_fmt(lout, "(/,' internal node table(setup0)  **')");
        for (int32_t n = 1; n <= numnp; ++n)
            write_fmt(lout, "(i8,'(',i8,' )',3g12.4)", idnp(n), n, xy0(1, n), xy0(2, n),
                      xy0(3, n));
    }

    // Property ids of elements k1..k2 -> index; an unknown id is an error, its first
    // listing line led by text.
    auto resolve_properties = [&](int32_t k1, int32_t k2, const char* text) {
        for (int32_t k = k1; k <= k2; ++k) {
            const int32_t id = epr(1, k);
            const int32_t p = props.find(id);
            if (p > 0) {
                epr(1, k) = p;
            } else {
                count_error();
                write_list(lout, text, id, ")not found");
                write_fmt(lout, "(a,i8)", " in element id=", idel(k));
            }
        }
    };
    // 6. Properties of line and 3-node elements: id -> index.
    resolve_properties(1, numel + numqb, "** error * property id(");
    // 7. Properties of shells.
    resolve_properties(numel + numqb + 1, nelt, "** error property id(");
    // 8. Material ids and master nodes of the properties.
    if (nerr != 0) return;
    auto material_miss = [&](const char* text, int32_t id, const char* label, int32_t p) {
        count_error();
        write_list(lout, text, id, " not found ", "(setup0)");
        write_fmt(lout, "(a,i8)", label, idpr(p));
    };
    int32_t celoff = 0;   // cells of the section properties so far
    for (int32_t p = 1; p <= nptab; ++p) {
        const int32_t ptype = prm(ipr_ptype, p);
        if (ptype == pt_section) {
            // Cell offsets of the property and of its parts; block materials.
            prm(ipr_celoff, p) = celoff;
            int32_t ncell = 0;
            const int32_t nparts = prm(1, p) + prm(2, p);
            for (int32_t k = 1; k <= nparts; ++k) {
                const int32_t part = prm(4, p) + k;
                sec(3, part) = ncell;
                ncell += sec(1, part) * sec(2, part);
                const int32_t kind = sec(4, part) / kblk_unit;
                const int32_t mid = sec(4, part) % kblk_unit;
                const int32_t m = mats.find(mid);
                if (m > 0)
                    sec(4, part) = kind * kblk_unit + m;
                else
                    material_miss("** error *  material id ", mid, " in section =", p);
            }
            celoff += ncell;
        } else if (ptype == pt_rod || ptype == pt_shell3) {
            const int32_t m = mats.find(prm(1, p));
            if (m > 0)
                prm(1, p) = m;
            else
                material_miss("**error * material id ", prm(1, p),
                              ptype == pt_rod ? " in rod =" : " in pshell =", p);
        } else if (ptype == pt_truss || ptype == pt_truss_nl) {
            for (int32_t w = 1; w <= 3; ++w) {
                if (prm(w, p) <= 0) continue;
                const int32_t m = mats.find(prm(w, p));
                if (m > 0)
                    prm(w, p) = m;
                else
                    material_miss("**error * material id ", prm(w, p), " in section =", p);
            }
        } else if (ptype == pt_shell4) {
            const int32_t m = mats.find(prm(1, p));
            if (m > 0)
                prm(1, p) = m;
            else
                material_miss("**error * material id ", prm(1, p), " in pshell =", p);
            // Layer materials of a user layer table (rule type 2 or more).
            if (prm(3, p) >= 2) {
                const int32_t s = -prm(4, p);
                for (int32_t j = 1; j <= prm(2, p); ++j) {
                    double& w = lay(j, 3 * (s - 1) + 3);
                    const int32_t mid = static_cast<int32_t>(w);
                    const int32_t ml = mats.find(mid);
                    if (ml > 0) {
                        w = ml;
                    } else if (mid > 0) {
                        count_error();
                        write_list(lout, "**error * material id ", mid, " not found ",
                                   "(setup0)");
                        write_fmt(lout, "(a,i3,a,i8)", " in integral rule layer=", j, " pid=",
                                  idpr(p));
                    }
                }
            }
        } else if (ptype == pt_rigid) {
            const int32_t id = prm(1, p);
            const int32_t n = nodes.find(id);
            if (n > 0) {
                prm(1, p) = n;
            } else {
                count_error();
                write_list(lout, "* error * master node ", id, " not found", "(setup0)");
                write_fmt(lout, "(a,i8)", " in rigid =", idpr(p));
            }
        }
    }

    // 9. MPC entries and 10. node-equalisation records: master and slave ids.
    auto convert_pairs = [&](MatI& rec, int32_t nrec) {
        for (int32_t i = 1; i <= nrec; ++i) {
            const int32_t nm = nodes.find(rec(1, i));
            const int32_t ns = nodes.find(rec(2, i));
            if (nm > 0 && ns > 0) {
                rec(1, i) = nm;
                rec(2, i) = ns;
            } else {
                count_error();
                write_fmt(lout, "('** error master or slave node not found',' msnd=',i8,"
                          "' nsnd=',i8)", rec(1, i), rec(2, i));
            }
        }
    };
    convert_pairs(mpc, nummpc);
    convert_pairs(ndq, numndeq);

    // 11. Running numbers of the line elements; rigid-link groups.
    if (nerr != 0) return;
    numcel = numns = numgap = numrod = numtrs = nrlink = 0;
    for (int32_t n = 1; n <= numnp; ++n) mstnod(n) = 0;
    for (int32_t k = 1; k <= numel; ++k) {
        const int32_t p = epr(1, k);
        const int32_t ptype = prm(ipr_ptype, p);
        if (ptype == pt_section) {
            epr(2, k) = numcel;
            numcel += section_cell_count(prm, sec, p);
        } else if (is_spring_type(ptype)) {
            epr(2, k) = ++numns;
        } else if (ptype == pt_gap) {
            epr(2, k) = ++numgap;
        } else if (ptype == pt_rod) {
            epr(2, k) = ++numrod;
        } else if (ptype == pt_truss || ptype == pt_truss_nl) {
            epr(2, k) = ++numtrs;
        } else if (ptype == pt_rigid) {
            ++nrlink;
            const int32_t na = eln(1, k);
            const int32_t nb = eln(2, k);
            bool ok = true;
            for (const int32_t n : {na, nb}) {
                if (mstnod(n) <= 0 || mstnod(n) == p) {
                    mstnod(n) = p;
                } else {
                    count_error();
                    write_fmt(lout,
                              "('**error Master node must be only one on the same ',"
                              "' rigid group',/,' Master node=',i8,' Refer rigid link=',i8,"
                              "' refer rigid id=',i8)",
                              idnp(prm(1, p)), idel(k), idpr(p));
                    ok = false;
                    break;
                }
            }
            if (ok) {
                // Reference vector of the link's property.
                const double dx = xy0(1, nb) - xy0(1, na);
                const double dy = xy0(2, nb) - xy0(2, na);
                const double dz = xy0(3, nb) - xy0(3, na);
                const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
                if (len == 0.0 || std::fabs(dx) / len > 0.0001) {
                    vv(2, p) = 1.0;
                    vv(3, p) = 1.0;
                } else {
                    vv(1, p) = 1.0;
                }
            }
        }
    }

    // 12. Three-node cell offsets, shell property types, group masters, constraint slaves.
    if (nerr != 0) return;
    for (int32_t k = 1; k <= numqb; ++k) {
        const int32_t p = epr(1, numel + k);
        epr(2, numel + k) = numcel;
        numcel += 2 * section_cell_count(prm, sec, p);
    }
    for (int32_t k = 1; k <= numels; ++k) {
        const int32_t p = epr(1, numel + numqb + k);
        const int32_t ptype = prm(ipr_ptype, p);
        const int32_t want = (shn(3, k) == shn(4, k)) ? pt_shell3 : pt_shell4;
        if (ptype != want) {
            count_error();
            write_fmt(lout, "('** invalid property reference **','elid=',i8,' element type=',"
                      "i3)", idel(numel + numqb + k), ptype);
        }
    }
    // Rigid groups: each node of group p points to the group's master, the master to 0.
    for (int32_t n = 1; n <= numnp; ++n) {
        const int32_t p = mstnod(n);
        if (p == 0) continue;
        const int32_t m = prm(1, p);
        mstnod(n) = (m == n) ? 0 : m;
    }
    // Constraint slaves: -i for MPC entry i, -(nummpc + i) for equalisation record i.
    auto mark_slave = [&](int32_t s, int32_t code) {
        if (mstnod(s) == 0) {
            mstnod(s) = code;
        } else {
            count_error();
            write_fmt(lout, "('** error  Master node=',i8,' must not be a slave node')",
                      idnp(s));
        }
    };
    for (int32_t i = 1; i <= nummpc; ++i) mark_slave(mpc(2, i), -i);
    for (int32_t i = 1; i <= numndeq; ++i) mark_slave(ndq(2, i), -(nummpc + i));
    // A master (of a rigid group, an MPC entry or an equalisation record) must not be a
    // slave of any kind: the equation numbering takes a master's numbers as they stand.
    auto master_is_slave = [&](int32_t m, int32_t s) {
        count_error();
        write_fmt(lout, "('** error  Master node=',i8,' must not be a slave node',"
                  "'  slave node=',i8)", idnp(m), idnp(s));
    };
    for (int32_t n = 1; n <= numnp; ++n) {
        const int32_t m = mstnod(n);
        if (m > 0 && mstnod(m) != 0) master_is_slave(m, n);
    }
    for (int32_t i = 1; i <= nummpc; ++i)
        if (mstnod(mpc(1, i)) != 0) master_is_slave(mpc(1, i), mpc(2, i));
    for (int32_t i = 1; i <= numndeq; ++i)
        if (mstnod(ndq(1, i)) != 0) master_is_slave(ndq(1, i), ndq(2, i));
}

}  // namespace vyx
