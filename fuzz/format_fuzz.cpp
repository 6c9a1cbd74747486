// format_fuzz.cpp: libFuzzer target: the format interpreter reading arbitrary fields. Byte 1
// picks a read format of the table below (the deck's layouts and every edit descriptor the
// reader knows: I, F, E, D, G, A, L, kP, BZ, BN, T, TL, TR, X, "/", ":", groups, repeat
// counts, reversion); the rest is the record read (an internal read of one record). Whatever
// was read is written back through the output edits (I, F, E, G, D, A, list-directed),
// so arbitrary values also reach the writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/stop.hpp"
#include "io/record_io.hpp"

namespace {

struct Layout {
    const char* fmt;     // read format
    const char* kinds;   // one target per letter: i int, d double, f float, a text
};

const Layout layouts[] = {
    {"(3i10,3e15.0,3f10.0)", "iiiddddddd"},
    {"(i10,6i1,tr4,2i10)", "iiiiiiiii"},
    {"(2i10,3e10.0,i10,i5)", "iidddii"},
    {"(2i10,6d10.0,i5)", "iiddddddi"},
    {"(5i10,3(e10.0,i10))", "iiiiididid"},
    {"(bz,2i10,e10.0,3i10)", "iidiii"},
    {"(bz,tr10,f10.0,i5)", "di"},
    {"(tr2,i6)", "i"},
    {"(tr10,a40)", "a"},
    {"(a5)", "a"},
    {"(a)", "a"},
    {"(2e10.0,i10)", "ddi"},
    {"(3e10.0,i10,2f10.0)", "dddidd"},
    {"(g12.4,g15.7e3,d10.3)", "ddd"},
    {"(2p,f10.0,-1p,e12.0,0p,f8.0)", "ddd"},
    {"(t11,i5,tl10,i5,5x,f5.0)", "iid"},
    {"(i3,/,i3,:,i3)", "iii"},
    {"(2(i4,f6.0),bn,i5)", "ididi"},
    {"(i5.3,e10.3e2,f10.3)", "idf"},
    {"(3f8.0)", "fff"},
    {"(l2,i4)", "ii"},
    {"(10i8)", "iiiiiiiiiiiiiiiiiiii"},
    {"(bz,8e10.0)", "dddddddd"},
    {"(i10,a10)", "iaia"},
    {"(4i10,bz,12i1,tr3,i10,3e10.0,2f10.0,i10,2e10.0,f10.0)", "iiiiiiiiiiiiiiiiidddddiddd"},
};
constexpr size_t nlayout = sizeof(layouts) / sizeof(layouts[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vyx;
    if (size < 1) return 0;
    const Layout& l = layouts[data[0] % nlayout];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<int32_t> iv;
    std::vector<double> dv;
    std::vector<float> fv;
    std::vector<std::string> av;
    const std::string_view kinds(l.kinds);
    iv.reserve(kinds.size());
    dv.reserve(kinds.size());
    fv.reserve(kinds.size());
    av.reserve(kinds.size());
    std::vector<FmtRef> refs;
    for (const char k : kinds) {
        switch (k) {
        case 'i': iv.push_back(0); refs.push_back(detail::make_ref(iv.back())); break;
        case 'd': dv.push_back(0.0); refs.push_back(detail::make_ref(dv.back())); break;
        case 'f': fv.push_back(0.0f); refs.push_back(detail::make_ref(fv.back())); break;
        default: av.emplace_back(); refs.push_back(detail::make_ref(av.back())); break;
        }
    }
    try {
        if (read_str_refs(text, l.fmt, refs) != 0) return 0;
        FmtList out;
        for (const int32_t v : iv) out.add(v);
        for (const double v : dv) out.add(v);
        for (const float v : fv) out.add(v);
        for (const std::string& v : av) out.add(v);
        format_list_list(out);
        FmtList nums;
        for (const int32_t v : iv) nums.add(v);
        format_fmt_list("(5i12.3)", nums);
        for (const double v : dv) {
            format_one("(f12.4,e15.6e3,g12.4,d13.5,1p,e12.3)", v, v, v, v, v);
            format_one("(2p,f15.3,g10.2)", v, v);
        }
        for (const float v : fv) format_one("(f8.2,e12.4,g12.4)", v, v, v);
        for (const std::string& v : av) format_one("(a,a3,a20)", v, v, v);
    } catch (const RunStop&) {
        // A misuse of the layer: never from these layouts.
    }
    return 0;
}
