// input_echo.cpp: echoin, prcmas: the input echo and the concentrated masses on the listing.
#include "input/input_echo.hpp"

#include <cmath>
#include <string>

#include "common/commons.hpp"
#include "common/table_layouts.hpp"
#include "io/record_io.hpp"
#include "tables/input_tables.hpp"

namespace vyx {

namespace {

// External id k of an id table, 0 for a reference outside it.
int32_t ext(const VecI& ids, int32_t k)
{
    // Maps internal number k to the external id stored at ids(k). Any k outside 1..ids.size()
    // gives 0, so an unset or stray reference prints as 0 instead of reading outside the table.
    // For example, with five ids, k = 0 or k = 6 prints 0, and k = 3 prints ids(3).
    return (k >= 1 && k <= ids.size()) ? ids(k) : 0;
}

// Straight-line length between internal nodes n1 and n2, taken from coordinate rows 1 to 3. Nodes
// at (0,0,0) and (3,4,0) give sqrt(9 + 16) = 5.
double distance(const MatR& coor, int32_t n1, int32_t n2)
{
    // Any node index outside the coordinate columns gives length 0.0 and never reads past the
    // table.
    if (n1 < 1 || n2 < 1 || n1 > coor.ncol() || n2 > coor.ncol()) return 0.0;
    double s = 0.0;
    for (int32_t i = 1; i <= 3; ++i) s += (coor(i, n2) - coor(i, n1)) * (coor(i, n2) - coor(i, n1));
    return std::sqrt(s);
}

// Layout of three strain and yield-point pairs followed by the ultimate strain. The type 0/19,
// type 10 and type 30 blocks all use it.
const char* const fmt_steel3 =
    "(/,tr7,'strain 1 ',g12.4,tr7,'yield point 1',g12.4,/,tr7,'strain 2',g12.4,tr7,'yield point 2  ',"
    "g12.4,/,tr7,'strain 3 ',g12.4,tr7,'yield point 3  ',g12.4,/,tr7,'ultimate strain',g12.4)";

// The type block of a material (name line and values); types without one print nothing.
void material_block(int32_t lout, int32_t mt, int32_t id, const VecR& m)
{
    // Collects the material column's values at the listed slots, in the order the format's labels
    // print them. The order is not ascending: for type 0, slots 10 to 15 are the three strain and
    // yield pairs, and slot 6, listed last, is the ultimate strain.
    auto r = [&](std::initializer_list<int32_t> slots) {
        FmtList l;
        for (int32_t s : slots) l.add(m(s));
        return l;
    };
    // The material type code picks the block. Any code without a case here falls to default and
    // prints nothing. materials() still prints the shared values for it.
    switch (mt) {
    // Types 0 and 19 share the trilinear steel block.
    case 0: case 19:
        write_fmt(lout, "(a)", " Trilinear (steel) model");
        write_fmt(lout, fmt_steel3, r({10, 11, 12, 13, 14, 15, 6}));
        break;
    case 1:
        write_fmt(lout, "(a)", " road V concrete model");
        write_fmt(lout,
                  "(/,tr7,'strain 1 ',g12.4,tr7,'yield point 1',g12.4,/,tr7,'Young modulus',g12.4,tr7,"
                  "'descent modulus ',g12.4,/,tr7,'elastic strain limit ',g12.4,tr7,'maximum tension strain ',"
                  "g12.4,/,tr7,'ultimate compresion strain ',g12.4,tr7,' ultimate tensile strain ',g12.4)",
                  r({10, 11, 12, 13, 8, 9, 6, 7}));
        break;
    case 2:
        write_fmt(lout, "(a)", " Trilinear (concrete) model");
        write_fmt(lout,
                  "(/,tr7,'strain 1 ',g12.4,tr7,'yield point 1',g12.4,/,tr7,'strain 2',g12.4,tr7,"
                  "'yield point 2  ',g12.4,/,tr7,'strain 3 ',g12.4,tr7,'yield point 3  ',g12.4,/,tr7,"
                  "'elastic strain limit ',g12.4,tr7,'maximum tension strain ',g12.4,/,tr7,"
                  "'ultimate compresion strain ',g12.4,tr6,'ultimate tensile strain ',g12.4)",
                  r({10, 11, 12, 13, 14, 15, 8, 9, 6, 7}));
        break;
    case 3:
        write_fmt(lout, "(a)", " Okamura(concrete) model");
        write_fmt(lout,
                  "(/,tr7,'strain_1 ',g12.4,tr7,'yield point_1',g12.4,/,tr7,'elastic strain limit ',g12.4,"
                  "tr7,'maximum tension strain ',g12.4,/,tr7,'ultimate compresion strain ',g12.4,tr6,"
                  "'ultimate tensile strain ',g12.4)",
                  r({10, 11, 8, 9, 6, 7}));
        break;
    case 4:
        write_fmt(lout, "(a)", " Menegotto Pinto(steel) model");
        write_fmt(lout,
                  "(/,tr7,'strain 1 ',g12.4,tr7,'yield point 1',g12.4,/,tr7,'strain 2',g12.4,tr7,"
                  "'yield point 2  ',g12.4,/,tr7,'ultimate strain',g12.4)",
                  r({10, 11, 12, 13, 6}));
        break;
    case 5:
        write_fmt(lout, "(a)", " Multi Linear(steel) model");
        write_fmt(lout,
                  "(/,tr7,'strain 1 ',g12.4,tr7,'yield point 1',g12.4,/,tr7,' epsst ',g12.4,tr7,' Est ',"
                  "g12.4,/,tr7,' guzi  ',g12.4,tr7,'ultimate strain',g12.4)",
                  r({10, 11, 13, 14, 15, 6}));
        break;
    case 6:
        write_fmt(lout, "(a)", " Multi Linear(steel) table model");
        write_fmt(lout,
                  "(/,tr7,'strain 1 ',g12.4,tr7,'yield point 1',g12.4,/,tr7,'strain 2',g12.4,tr7,"
                  "'yield point 2  ',g12.4,/,tr7,'strain 3 ',g12.4,tr7,'yield point 3  ',g12.4,/,tr7,"
                  "'strain 4 ',g12.4,tr7,'yield point 4  ',g12.4,/,tr7,'strain 5 ',g12.4,tr7,"
                  "'yield point 5  ',g12.4,/,tr7,'ultimate strain',g12.4)",
                  r({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 6}));
        break;
    case 7:
        write_fmt(lout, "(a)", " Concrete model(type=7)");
        write_fmt(lout, "('  matid',tr4,'epscc',tr7,'sigcc',tr7,'E0',tr10,'Edes')");
        // Unlike the labelled blocks, type 7 prints the material id and four values as one row
        // under a column heading.
        write_fmt(lout, "(i8,4(tr1,1p,4e12.4))", id, r({10, 11, 12, 13}));
        break;
    case 10:
        write_fmt(lout, "(a)", " Shear panel) table model");
        write_fmt(lout, fmt_steel3, r({10, 11, 12, 13, 14, 15, 6}));
        break;
    case 15:
        write_fmt(lout, "(a)", " Rambelg Osgood model");
        write_fmt(lout,
                  "(tr7,' gamma=max ',1p,e12.4,tr7,'tau-max ',1p,e12.4,/,tr7,'nonlinear parameter alpha ',"
                  "1p,e12.4,/,tr27,'beta ',1p,e12.4)",
                  r({10, 11, 12, 13}));
        break;
    case 21:
        write_fmt(lout, "(a)", " Non symetric nonlinear elastic model");
        write_fmt(lout,
                  "(/,tr7,'strain  ',g12.4,tr7,'yield stress(plus)',g12.4,/,tr7,'strain ',g12.4,tr7,"
                  "'yield stress(minus)  ',g12.4,/,tr7,'2-modulus(plus)',g12.4,tr1,'2-modulus(minus)',g12.4)",
                  r({10, 11, 12, 13, 14, 15}));
        break;
    case 30:
        write_fmt(lout, "(a)", " Non symetric bilinear plastic model");
        write_fmt(lout, fmt_steel3, r({10, 11, 12, 13, 14, 15}));
        break;
    default:
        break;
    }
}

// The echo: the listing unit, the counts and the tables it lists (views over the work areas
// at their start words), and one step per block of the listing.
class Echo {
public:
    // Copies the counts out of m once, at construction. input_tables builds views over a and ia at
    // the start words held in t. newnod views numnp words of ia from t.newnod, and spcrv views an
    // nsppt-by-3 real table from t.spcrv. The reference members at the end bind to the views
    // inside it, so it must stay declared before them.
    Echo(VecR a, VecI ia, const Tables& t, const Modcnt& m)
        : lout(runctl.lout), mc(m), numnp(m.numnp), numel(m.numel), numqb(m.numqb),
          numels(m.numels), nptab(m.nptab), nmtab(m.nmtab), nlay1(m.nlay1),
          it(input_tables(t, a, ia, m, runctl.numms)), newnod(&ia(t.newnod), m.numnp, "newnod"),
          spcrv(&a(t.spcrv), m.nsppt, 3, "spcrv")
    {
    }

    // The line, 3-node and shell elements: ids, property ids, node ids (and lengths).
    void elements() const
    {
        // Writes the heading only when line elements exist. Each row holds the running number,
        // element id, external property id, both external node ids, the property type and the
        // length between the two nodes.
        if (numel > 0) {
            write_fmt(lout, "(/,tr5,'element nodal connections',/,'no   element id.',tr2,tr1,'property id.',tr4,"
                            "'incidences',tr3,'etype',tr3,'length')");
            for (int32_t i = 1; i <= numel; ++i) {
                const int32_t p = ielpr(ielpr_prop, i);
                // A property index outside 1..nptab prints type 0 instead of indexing ipr outside
                // the table.
                const int32_t pt = (p >= 1 && p <= nptab) ? ptype(p) : 0;
                write_fmt(lout, "(i6,i8,tr5,i8,tr1,2i8,tr5,i3.2,1x,g12.4)", i, idel(i), ext(idpr, p),
                          ext(idnp, ielnd(1, i)), ext(idnp, ielnd(2, i)), pt, distance(coor, ielnd(1, i), ielnd(2, i)));
            }
        }
        // Three-node elements.
        if (numqb > 0) {
            // Three-node elements carry on the running numbers after the line elements, so the
            // first row is numel + 1. The length printed is between nodes 1 and 2 only.
            write_fmt(lout, "(/,tr5,'element nodal connections',/,/,'no   element id.',tr2,tr2,'property id.',tr4,"
                            "'incidences',tr10,'length')");
            for (int32_t i = 1; i <= numqb; ++i)
                write_fmt(lout, "(i6,i8,tr5,i8,tr2,3i8,g12.4)", numel + i, idqb(i), ext(idpr, iqbpr(ielpr_prop, i)),
                          ext(idnp, iqbnd(1, i)), ext(idnp, iqbnd(2, i)), ext(idnp, iqbnd(3, i)),
                          distance(coor, iqbnd(1, i), iqbnd(2, i)));
        }
        // Shells.
        if (numels > 0) {
            write_fmt(lout, "(/,/,tr5,'/* shell nodal connections */',/,/,'no   element no.',tr4,'property id.',tr4,"
                            "'incidences')");
            // Each shell row lists four external node ids. A triangle shows its third node twice,
            // because the reader stored it again as the fourth.
            for (int32_t i = 1; i <= numels; ++i)
                write_fmt(lout, "(i6,i9,tr5,i9,tr1,4i9)", i, idsh(i), ext(idpr, ishpr(ielpr_prop, i)), ext(idnp, ishnd(1, i)),
                          ext(idnp, ishnd(2, i)), ext(idnp, ishnd(3, i)), ext(idnp, ishnd(4, i)));
        }
    }

    // The nodes in input order with their internal numbers (headings also without nodes).
    void nodes() const
    {
        // Both headings print even when there are no nodes.
        write_fmt(lout, "(/,tr5,'/* nodal coordinates */')");
        write_fmt(lout, "(/,'  no   ex_ node',tr9,'x',tr9,'y',tr9,'z',tr2)");
        // Walks the input positions i and prints the node whose internal number is k = newnod(i).
        // Rows therefore come out in input order but show internal numbers. If newnod is (2, 1),
        // the first row is internal node 2. A k outside 1..numnp drops that row.
        for (int32_t i = 1; i <= numnp; ++i) {
            const int32_t k = newnod(i);
            if (k < 1 || k > numnp) continue;
            write_fmt(lout, "(i5,i8,tr2,3f10.3)", k, idnp(k), coor(1, k), coor(2, k), coor(3, k));
        }
    }

    // The supports: node id and fixity code (heading always).
    void supports() const
    {
        // The heading always prints. Each row gives the external node id and the fixity code, with
        // one decimal digit per degree of freedom from 1 to 6 (1 means fixed). Because of i6,
        // leading zeros vanish: free dofs 1 to 3 with dofs 4 to 6 fixed prints as 111.
        write_fmt(lout, "(/,tr5,'/* support node condition /*',/,/,tr5,' node',tr2,'release',tr5,'(0:free ,1:fix)')");
        for (int32_t i = 1; i <= mc.numspc; ++i) write_fmt(lout, "(i10,tr4,i6)", ext(idnp, ispc(ispc_node, i)), ispc(ispc_kfix, i));
    }

    // The materials: id, the block of the type, and the shared values.
    void materials() const
    {
        // Each rmat column is one material. The type block comes first, then slots 1 to 4, printed
        // in the order slot 2 (G), 3 (specific gravity), 4 (thermal expansion), 1 (E).
        if (nmtab > 0) {
            write_fmt(lout, "(/,/,tr5,'/* material data */')");
            for (int32_t m = 1; m <= nmtab; ++m) {
                VecR r = rmat.col(m);
                write_fmt(lout, "(/,tr5,' material no.',i8)", idmt(m));
                material_block(lout, mtype(m), idmt(m), r);
                write_fmt(lout, "(/,tr7,'shear modulus G ',g12.4,tr7,'specific gravity ',g12.5,/,tr7,'thermal expansion',"
                                "g12.4,tr7,' Young modulus E ',g12.4)",
                          r(2), r(3), r(4), r(1));
            }
        }
    }

    // The section properties: orientation vector, block parts and section values.
    void sections() const
    {
        // Sections are the entries of property type 0. first keeps the heading to one line,
        // written before the first section found, and leaves it out when there are none.
        bool first = true;
        for (int32_t p = 1; p <= nptab; ++p) {   // sections
            if (ptype(p) != 0) continue;
            if (first) write_fmt(lout, "(/,/,tr5,'section data')");
            first = false;
            write_fmt(lout, "(/,tr5,' section  no.  ',i8,' v-vector=',3g12.4)", idpr(p), vvec(1, p), vvec(2, p), vvec(3, p));
            // The blocks of section p sit at isec rows ipr_secoff + j for j = 1 to nblk. A row
            // outside 1..numsec is skipped. The block word is q * kblk_unit + m: a q of 0 prints
            // no block, and m is the internal material number shown through idmt.
            for (int32_t j = 1; j <= ipr(ipr_nblk, p); ++j) {
                const int32_t k = ipr(ipr_secoff, p) + j;
                if (k < 1 || k > mc.numsec) continue;
                const int32_t kblk = isec(isec_kblk, k);
                if (kblk / kblk_unit == 0) continue;
                write_fmt(lout, "(/,' block no. inner radius    deg1 -- outer radius',tr2,'  deg2  ',/,tr10,'  r-div  th-div',"
                                "'  mat id')");
                write_fmt(lout, "(i10,2g12.4,tr1,4g12.4)", j, rsec(1, k), rsec(2, k), rsec(3, k), rsec(4, k));
                write_fmt(lout, "(tr10,2i6,tr2,i8)", isec(isec_na, k), isec(isec_nb, k), ext(idmt, kblk % kblk_unit));
            }
            write_fmt(lout, "(/,tr5,'/* section properties */')");
            // Slots 1 to 7 of the section are a, gy, gz, iy, iz, iyz and j, in that order.
            write_fmt(lout, "(tr5,' a =',g12.4,tr2,' gy=',g12.4,tr2,' gz=',g12.4,tr2,/,tr5,' iy=',g12.4,tr2,'  iz=',g12.4,"
                            "tr2,' iyz=',g12.4,tr2,/,tr5,' j =',g12.4)",
                      rpr(1, p), rpr(2, p), rpr(3, p), rpr(4, p), rpr(5, p), rpr(6, p), rpr(7, p));
        }
    }

    // The scalar springs and dampers, the nonlinear springs with their curves, the gaps.
    void springs() const
    {
        // Each of the three property passes below has its own first flag. Its heading therefore
        // prints once, and only when that type occurs.
        bool first = true;
        for (int32_t p = 1; p <= nptab; ++p) {   // scalar springs and dampers
            if (ptype(p) != 1 && ptype(p) != 2) continue;
            if (first) {
                write_fmt(lout, "(/,tr5,'/* scaler element */')");
                write_fmt(lout, "(tr5,'scalar id   const (kx,ky,kz,kmx,kmy,kmz,krz,kry)')");
            }
            first = false;
            // The id plus eight constants make nine values, so they go in one FmtList for the
            // 8g11.4 row.
            FmtList l;
            l.add(idpr(p));
            for (int32_t s = 1; s <= 8; ++s) l.add(rpr(s, p));
            write_fmt(lout, "(tr2,i8,8g11.4)", l);
            // Type 1 is labelled spri and type 2 visc. The orientation vector line follows.
            write_fmt(lout, "(tr5,a,' v-vector =',3g12.4)", ptype(p) == 1 ? "spri" : "visc", vvec(1, p), vvec(2, p),
                      vvec(3, p));
        }
        first = true;
        for (int32_t p = 1; p <= nptab; ++p) {   // nonlinear springs
            if (ptype(p) != 3) continue;
            if (first) {
                write_fmt(lout, "(/,tr5,'/* nonlinear spring */')");
                write_fmt(lout, "(tr5,'prop id',tr2,'dof no.  yield at 50 %----2-grad. ','at 50 %',' ke/kp')");
            }
            first = false;
            write_fmt(lout, "(tr2,i8,tr5,i5,tr7,3g12.5)", idpr(p), ipr(ipr_sdof, p), rpr(1, p), rpr(2, p), rpr(3, p));
            write_fmt(lout, "(tr7,' disp ',tr2,' coef. of yield',tr1,' coef. of 2-grad.')");
            // The curve points of spring p are spcrv rows ipr_curve + j for j = 1 to npts. An
            // offset of 4 with 3 points gives rows 5, 6 and 7. Rows outside 1..nsppt are skipped.
            // The columns are displacement, yield coefficient and second-gradient coefficient.
            for (int32_t j = 1; j <= ipr(ipr_npts, p); ++j) {
                const int32_t row = ipr(ipr_curve, p) + j;
                if (row < 1 || row > mc.nsppt) continue;
                write_fmt(lout, "(i5,3g13.5)", j, spcrv(row, 1), spcrv(row, 2), spcrv(row, 3));
            }
        }
        first = true;
        for (int32_t p = 1; p <= nptab; ++p) {   // gaps
            if (ptype(p) != 6) continue;
            if (first) write_fmt(lout, "(/,tr5,'/* gap element input data */')");
            first = false;
            // Slot 1 of a gap is its length and slot 2 its spring constant. vline then prints the
            // orientation vector.
            write_fmt(lout, "(tr6,'prop id  gap_length  spring const.',/,tr2,i8,tr4,1p,e11.5,tr2,1p,e11.5)", idpr(p),
                      rpr(1, p), rpr(2, p));
            vline("(' v-vector =',3g12.4)", p);
        }
    }

    // The general elastic beams and the trusses.
    void beams_and_trusses() const
    {
        bool first = true;
        for (int32_t p = 1; p <= nptab; ++p) {   // general elastic beams
            if (ptype(p) != 10) continue;
            if (first) {
                write_fmt(lout, "(/,tr5,'/* general elastic beam element properties */')");
                write_fmt(lout, "(tr6,'prop_id       AX       IY            IZ           AJ',/,tr10,'       GY        Gz    "
                                "    IYZ      AKY     AKZ')");
            }
            first = false;
            // The first row takes slots 1, 4, 5, 7 (AX, IY, IZ, AJ). The next row takes slots 2,
            // 3, 6, 8, 9 (GY, GZ, IYZ, AKY, AKZ).
            write_fmt(lout, "(tr2,i8,tr4,1p,e11.4,tr2,1p,e11.4,tr2,1p,e11.4,tr2,1p,e11.4)", idpr(p), rpr(1, p), rpr(4, p),
                      rpr(5, p), rpr(7, p));
            write_fmt(lout, "(tr14,1p,e11.4,tr1,1p,e11.4,tr1,1p,e12.4,tr1,1p,e12.4,tr1,1p,e12.4)", rpr(2, p), rpr(3, p),
                      rpr(6, p), rpr(8, p), rpr(9, p));
            vline("(' v-vector =',3g12.4)", p);
        }
        first = true;
        for (int32_t p = 1; p <= nptab; ++p) {   // trusses
            // Property types 11 and 111 both list as trusses.
            if (ptype(p) != 11 && ptype(p) != 111) continue;
            if (first) {
                write_fmt(lout, "(/,tr5,'/* general truss element properties')");
                write_fmt(lout, "(tr6,'prop_id       AX       Emat      Gmat','     AKY        AKZ')");
            }
            first = false;
            // A material index below 1 prints 0. An index above the table also prints 0, through
            // ext.
            const int32_t m1 = ipr(ipr_mat, p) >= 1 ? ext(idmt, ipr(ipr_mat, p)) : 0;
            const int32_t m2 = ipr(ipr_mat2, p) >= 1 ? ext(idmt, ipr(ipr_mat2, p)) : 0;
            write_fmt(lout, "(tr2,i8,tr4,1p,e11.4,i8,tr2,i8,tr2,1p,e11.4,tr2,1p,e11.4)", idpr(p), rpr(1, p), m1, m2,
                      rpr(8, p), rpr(9, p));
            vline("(' v-vector =',3g12.4)", p);
        }
    }

    // The multi-point constraints with their coefficients and the node equalisations.
    void constraints() const
    {
        // Multi-point constraints.
        if (mc.nummpc > 0) {
            // The heading prints only when multi-point constraints exist. Each one gets a row of
            // master, slave and dof code, then its 6-by-6 coefficient block.
            write_fmt(lout, "(/,tr5,'MPC ',/,tr3,'Master node',tr4,'Slave node',tr5,'dof')");
            write_fmt(lout, "(' msnd comp =>  coeficients')");
            for (int32_t i = 1; i <= mc.nummpc; ++i) {
                write_fmt(lout, "(tr5,i8,tr5,i8,tr5,i6)", ext(idnp, impc(impc_master, i)), ext(idnp, impc(impc_slave, i)), impc(impc_kdof, i));
                // w views 36 reals starting at column i of cmpc. Printed line r is w(r, 1..6),
                // that is, every sixth word starting from word r.
                MatR w(&cmpc(1, i), 6, 6, "cmpc");
                for (int32_t r = 1; r <= 6; ++r)
                    write_fmt(lout, "('=>',1p,6e12.4)", w(r, 1), w(r, 2), w(r, 3), w(r, 4), w(r, 5), w(r, 6));
            }
        }
        // Node equalisation.
        if (mc.numndeq > 0) {
            // Node equalisations use the same master, slave and dof rows as the constraint table.
            write_fmt(lout, "(/,tr5,'node equalization',/,tr3,'Master node',tr4,'Slave node',tr5,'dof')");
            for (int32_t i = 1; i <= mc.numndeq; ++i)
                write_fmt(lout, "(tr5,i8,tr5,i8,tr5,i6)", ext(idnp, indeq(impc_master, i)), ext(idnp, indeq(impc_slave, i)), indeq(impc_kdof, i));
        }
    }

    // The rigid links: property id and master node id.
    void rigid_links() const
    {
        bool first = true;
        for (int32_t p = 1; p <= nptab; ++p) {
            // Property type 99 is a rigid link. Its master node is held as an internal number and
            // printed as an external id.
            if (ptype(p) != 99) continue;
            if (first) write_fmt(lout, "(/,tr5,' rigid link',/,tr5,'prop=id    Master node')");
            first = false;
            write_fmt(lout, "(tr5,i8,tr2,i8)", idpr(p), ext(idnp, ipr(ipr_master, p)));
        }
    }

    // The shell properties (types 20 and 21) with the integration table of a type 20 entry.
    void shell_properties() const
    {
        // first belongs to the type 20 heading alone. Every type 21 entry prints its own heading
        // line before its row.
        bool first = true;
        for (int32_t p = 1; p <= nptab; ++p) {
            const int32_t pt = ptype(p);
            if (pt != 20 && pt != 21) continue;
            if (pt == 20 && first) {
                write_fmt(lout, "(/,tr5,'/* shell element properties */')");
                write_fmt(lout, "(tr3,'prop_id    mat=id     Kappa         npnts      ','  Integral',/,tr10,'    fibl(1)  "
                                "  fibl(2)    Fibl(3)   fibl(4)     zbar')");
                first = false;
            }
            if (pt == 21)
                write_fmt(lout, "(tr3,'prop_id    mat=id     Kappa         npnts      ','  Integral',/,tr10,'    fibl(1) ')");
            // The shared row holds the property id, external material id and slots 1, 2 and 4. A
            // type 21 entry then prints only slot 9 and goes on to the next property.
            write_fmt(lout, "(tr1,i8,tr1,i8,tr1,1p,e11.4,tr2,1p,e11.4,tr2,1p,e11.4,tr2,1p,e11.4)", idpr(p),
                      ext(idmt, ipr(ipr_mat, p)), rpr(1, p), rpr(2, p), rpr(4, p));
            if (pt == 21) {
                write_fmt(lout, "(tr10,5(1p,e11.4,tr2))", rpr(9, p));
                continue;
            }
            write_fmt(lout, "(tr10,5(1p,e11.4,tr2))", rpr(9, p), rpr(10, p), rpr(11, p), rpr(12, p), rpr(13, p));
            // An integration table prints only for a rule above 1. The switch word holds the table
            // number negated, so s = -ipr_rswitch.
            if (ipr(ipr_rule, p) > 1) {
                write_fmt(lout, "('  Integral table ',/,tr2,'  zsi',tr5,'weight',tr6,'mid')");
                const int32_t s = -ipr(ipr_rswitch, p);
                for (int32_t j = 1; j <= ipr(ipr_npts, p); ++j) {
                    // The table stops at the first j for which s lies outside 1..nusir or j goes
                    // past nlay1.
                    if (s < 1 || s > mc.nusir || j > nlay1) break;
                    // For example, nlay1 = 5, s = 2, j = 1 and column 3 read ipt(1 + 10 + 30) =
                    // ipt(41). Column 3 holds an internal material number as a real, which is
                    // truncated to an integer.
                    auto at = [&](int32_t c) { return ipt(j + nlay1 * (c - 1) + 3 * nlay1 * (s - 1)); };
                    write_fmt(lout, "(f8.5,tr2,f8.4,tr2,i8)", at(1), at(2), ext(idmt, static_cast<int32_t>(at(3))));
                }
            }
        }
    }

private:
    const int32_t lout;
    const Modcnt& mc;
    const int32_t numnp, numel, numqb, numels, nptab, nmtab, nlay1;
    const InputTables it;
    const VecI newnod;   // new number of each node, in input order
    const MatR spcrv;    // spcrv(row, column): spring curve points
    // The input tables by their names.
    const VecI &idnp = it.idnp, &idel = it.idel, &idqb = it.idqb, &idsh = it.idsh;
    const VecI &idpr = it.idpr, &idmt = it.idmt, &mtype = it.mtype;
    const MatR &coor = it.coor, &rpr = it.rpr, &vvec = it.vvec, &rmat = it.rmat, &rsec = it.rsec;
    const MatR& cmpc = it.cmpc;
    const MatI &ielnd = it.ielnd, &ielpr = it.ielpr, &iqbnd = it.iqbnd, &iqbpr = it.iqbpr;
    const MatI &ishnd = it.ishnd, &ishpr = it.ishpr, &ispc = it.ispc, &ipr = it.ipr;
    const MatI &isec = it.isec, &impc = it.impc, &indeq = it.indeq;
    const VecR& ipt = it.ipt;   // ipt(j, c, s) at j + nlay1 (c-1) + 3 nlay1 (s-1)

    // Type code of property p.
    int32_t ptype(int32_t p) const { return ipr(ipr_ptype, p); }
    // Prints the orientation vector rows 1 to 3 of property p with format f.
    void vline(const char* f, int32_t p) const
    {
        write_fmt(lout, f, vvec(1, p), vvec(2, p), vvec(3, p));
    }
};

}  // namespace

void echoin(VecR a, VecI ia, const Tables& t)
{
    // Builds the views from the global model counts. The order of the calls below fixes the order
    // of the listing blocks.
    const Echo x(a, ia, t, modcnt);
    // 1. Title.  2. Elements.  3. Nodes.  4. Supports.  5. Materials.
    write_fmt(runctl.lout, "(a72)", titcom.title);
    x.elements();
    x.nodes();
    x.supports();
    x.materials();
    // 6. Property blocks, one pass over the properties each.
    x.sections();
    x.springs();
    x.beams_and_trusses();
    // 7. Constraints and rigid links.  8. Shell properties.
    x.constraints();
    x.rigid_links();
    x.shell_properties();
}

void prcmas(VecR a, VecI ia, const Tables& t, int32_t kanal, double ralpha, double rbeta)
{
    (void)ralpha;
    (void)rbeta;
    const int32_t lout = runctl.lout;
    const int32_t numms = runctl.numms;
    // The mass list appears only when the mass card generated items. Each item gives an internal
    // node (written as its external id), a direction from imass row 2 and a mass from amass.
    if (numms > 0) {
        const InputTables it = input_tables(t, a, ia, modcnt, numms);
        const VecI& idnp = it.idnp;
        const MatI& imass = it.imass;
        const VecR& amass = it.amass;
        write_fmt(lout, "(/,tr5,'concentrated mass input data',/,tr6,'node no.',tr3,'direction',tr5,'mass')");
        for (int32_t i = 1; i <= numms; ++i)
            write_fmt(lout, "(i10,tr3,i10,tr5,g12.5)", ext(idnp, imass(1, i)), imass(2, i), amass(i));
    }
    // This part prints whether or not masses exist. A kanal of 0 means material nonlinearity
    // alone, and any other value means material and geometric nonlinearity.
    write_fmt(lout, "(/,' modal  analysis ',/)");
    write_list(lout, kanal == 0 ? "** material nonlinear only **" : "** material & geometory nonlinear**");
    // nroot is the figure the counting pass took from the eige data line.
    write_fmt(lout, "(tr5,' nroot=',i5,tr5,' kanal =',i5)", runctl.nroot, kanal);
}

}  // namespace vyx
