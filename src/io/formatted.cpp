// Formatted and list-directed records: the format interpreter for writing and reading.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/stop.hpp"
#include "io/edit_out.hpp"
#include "io/format_parse.hpp"
#include "io/record_io.hpp"
#include "io/units.hpp"

namespace vyx {

namespace {

using fmt::Item;

bool is_control(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 32 || b == 127;
}

[[noreturn]] void misuse(std::string_view format, const std::string& why)
{
    stop_run("** format/list mismatch: " + why + " in " + std::string(format), exit_stop);
}

// ---------------------------------------------------------------- the walk over a format

// FormatWalk: the walk over the items of a format common to writing and reading. It keeps
// the position in the record and the scale factor; D supplies literal(it) (a quoted
// string), skip_to(p) (a move to position p by X, TR or T), new_record() (a slash),
// has_item() (an item left in the list), blank_mode(it)
// (BZ, BN, S, SP, SS) and transfer(it) (one data item, edited out or read in).
template <class D>
class FormatWalk {
protected:
    // Executes items[from..]; false once the item list has ended (no item left for a data
    // descriptor, or a colon with no item left).
    bool exec(const std::vector<Item>& items, size_t from)
    {
        D& d = static_cast<D&>(*this);
        for (size_t k = from; k < items.size(); ++k) {
            const Item& it = items[k];
            switch (it.kind) {
            case Item::GROUP:
                for (int32_t r = 0; r < it.rep; ++r)
                    if (!exec(it.sub, 0)) return false;
                break;
            case Item::LIT: d.literal(it); break;
            case Item::SLASH:
                for (int32_t r = 0; r < it.rep; ++r) d.new_record();
                break;
            case Item::COLON:
                if (!d.has_item()) return false;
                break;
            case Item::X: case Item::TR: d.skip_to(pos_ + it.n); break;
            case Item::TL: pos_ = pos_ > static_cast<size_t>(it.n) ? pos_ - it.n : 0; break;
            case Item::T: d.skip_to(it.n > 0 ? it.n - 1 : 0); break;
            case Item::P: scale_ = it.n; break;
            case Item::BZ: case Item::BN: case Item::SIGN: d.blank_mode(it); break;
            default:
                for (int32_t r = 0; r < it.rep; ++r) {
                    if (!d.has_item()) return false;
                    d.transfer(it);
                }
            }
        }
        return true;
    }

    size_t pos_ = 0;
    int32_t scale_ = 0;
};

// ---------------------------------------------------------------- writing

// Where finished records go: to a unit as each one ends, or onto a list of strings.
struct RecordSink {
    int32_t unit = 0;
    std::vector<std::string>* recs = nullptr;
    void put(const std::string& rec) const
    {
        if (recs) recs->push_back(rec);
        else write_line(unit, rec);
    }
};

class Writer : FormatWalk<Writer> {
public:
    Writer(std::string_view ftext, const std::vector<FmtVal>& vals, RecordSink sink)
        : ftext_(ftext), vals_(vals), sink_(sink) {}

    void run()
    {
        const fmt::Format& f = fmt::parse_format(ftext_);
        bool go = exec(f.items, 0);
        while (go && idx_ < vals_.size()) {
            if (!f.has_data) misuse(ftext_, "items left but the format has no data descriptor");
            end_record();
            go = exec(f.items, f.revert);
        }
        end_record();
    }

private:
    void end_record()
    {
        sink_.put(rec_);
        rec_.clear();
        pos_ = 0;
    }
    void put(std::string_view s)
    {
        if (pos_ > rec_.size()) rec_.append(pos_ - rec_.size(), ' ');
        if (pos_ + s.size() > rec_.size()) rec_.resize(pos_ + s.size(), ' ');
        rec_.replace(pos_, s.size(), s);
        pos_ += s.size();
    }

    friend class FormatWalk<Writer>;
    void literal(const Item& it) { put(it.lit); }
    void skip_to(size_t p) { pos_ = p; }
    void new_record() { end_record(); }
    bool has_item() const { return idx_ < vals_.size(); }
    void blank_mode(const Item&) {}
    // A field at or beyond the end of the record is edited in place onto it; one that
    // starts inside the record (after TL or T) is edited apart and laid over it.
    void transfer(const Item& it)
    {
        const FmtVal& v = vals_[idx_++];
        if (pos_ >= rec_.size()) {
            rec_.append(pos_ - rec_.size(), ' ');
            edit(it, v, rec_);
            pos_ = rec_.size();
        } else {
            field_.clear();
            edit(it, v, field_);
            put(field_);
        }
    }

    // Appends the field of v under the data descriptor it to out.
    void edit(const Item& it, const FmtVal& v, std::string& out)
    {
        const bool real = v.kind == FmtVal::k_double || v.kind == FmtVal::k_float;
        const double x = v.kind == FmtVal::k_float ? static_cast<double>(v.f) : real ? v.d : 0.0;
        switch (it.kind) {
        case Item::I:
            if (v.kind != FmtVal::k_int) misuse(ftext_, "I edit of a non-integer item");
            return fmt::edit_i(out, v.i, it.w, it.d);
        case Item::F:
            if (!real) misuse(ftext_, "F edit of a non-real item");
            return fmt::edit_f(out, x, it.w, it.d, scale_);
        case Item::E: case Item::D:
            if (!real) misuse(ftext_, "E/D edit of a non-real item");
            return fmt::edit_e(out, x, it.w, it.d, it.e, scale_, it.kind == Item::E ? 'E' : 'D');
        case Item::G:
            if (v.kind == FmtVal::k_int) return fmt::edit_i(out, v.i, it.w, -1);
            if (v.kind == FmtVal::k_text) return fmt::edit_a(out, v.s(), it.w);
            if (v.kind == FmtVal::k_bool) return fmt::edit_l(out, v.l, it.w);
            return fmt::edit_g(out, x, it.w, it.d, it.e, scale_);
        case Item::A:
            if (v.kind != FmtVal::k_text) misuse(ftext_, "A edit of a non-character item");
            return fmt::edit_a(out, v.s(), it.w);
        case Item::L:
            if (v.kind != FmtVal::k_bool) misuse(ftext_, "L edit of a non-logical item");
            return fmt::edit_l(out, v.l, it.w < 0 ? 2 : it.w);
        default:
            return;
        }
    }

    std::string_view ftext_;
    const std::vector<FmtVal>& vals_;
    RecordSink sink_;
    size_t idx_ = 0;
    std::string rec_;     // the record being built
    std::string field_;   // a field edited apart
};

// ---------------------------------------------------------------- reading

// Source of input records: a unit or one internal record.
struct Source {
    int32_t unit = 0;
    bool internal = false;
    std::string_view text;
    bool text_used = false;
    std::string line;
    int64_t line_no = 0;

    // Next record into line; false at end of file.
    bool next()
    {
        if (internal) {
            if (text_used) return false;
            line = std::string(text);
            text_used = true;
            line_no = 1;
            return true;
        }
        if (!read_line(unit, line)) return false;
        line_no = detail_io::unit(unit, "read").line_no;
        return true;
    }
};

struct ReadFail {
    int32_t status;        // -1 end of file, > 0 conversion error
    FieldFault field;      // the field that could not be converted
};

class Reader : FormatWalk<Reader> {
public:
    Reader(std::string_view ftext, const std::vector<FmtRef>& refs, Source& src)
        : ftext_(ftext), refs_(refs), src_(src) {}

    void run()
    {
        const fmt::Format& f = fmt::parse_format(ftext_);
        if (!src_.next()) throw ReadFail{-1, FieldFault{}};
        bool go = exec(f.items, 0);
        while (go && idx_ < refs_.size()) {
            if (!f.has_data) misuse(ftext_, "targets left but the format has no data descriptor");
            next_record();
            go = exec(f.items, f.revert);
        }
    }

private:
    void next_record()
    {
        if (!src_.next()) throw ReadFail{-1, FieldFault{}};
        pos_ = 0;
        skip_.skipped = false;
    }

    // A move forward over columns no field reads: the first such move of the record that
    // passes over a tab is kept (the columns of its first and last tab), for the numeric
    // field read after it.
    void skip_to(size_t p)
    {
        const std::string& l = src_.line;
        if (!skip_.skipped && p > pos_ && pos_ < l.size()) {
            const std::string_view over = std::string_view(l).substr(pos_, p - pos_);
            const size_t t1 = over.find('\t');
            if (t1 != std::string_view::npos) {
                const size_t t2 = over.rfind('\t');
                skip_.skipped = true;
                skip_.ctl = '\t';
                skip_.first = static_cast<int32_t>(pos_ + t1) + 1;
                skip_.last = static_cast<int32_t>(pos_ + t2) + 1;
                skip_.text = std::string(over.substr(t1, t2 - t1 + 1));
            }
        }
        pos_ = p;
    }

    std::string field(int32_t w)
    {
        const std::string& l = src_.line;
        std::string f;
        if (w < 0) {
            f = pos_ < l.size() ? l.substr(pos_) : std::string();
            pos_ = l.size() > pos_ ? l.size() : pos_;
            return f;
        }
        for (int32_t c = 0; c < w; ++c) {
            size_t p = pos_ + c;
            f += p < l.size() ? l[p] : ' ';
        }
        pos_ += w;
        return f;
    }

    friend class FormatWalk<Reader>;
    void literal(const Item& it) { pos_ += it.lit.size(); }
    void new_record() { next_record(); }
    bool has_item() const { return idx_ < refs_.size(); }
    void blank_mode(const Item& it)
    {
        if (it.kind == Item::BZ) bz_ = true;
        if (it.kind == Item::BN) bz_ = false;
    }
    void transfer(const Item& it) { input(it, refs_[idx_++]); }

    // Blanks removed (BN) or made zeros (BZ); under BZ the blanks in front of the first
    // other character are removed too, so that a right-justified sign still leads.
    std::string squeeze(const std::string& f) const
    {
        std::string s;
        for (char c : f) {
            if (c == ' ') { if (bz_ && !s.empty()) s += '0'; }
            else s += c;
        }
        // Under BZ a field of blanks only is still zero.
        return s;
    }

    void input(const Item& it, const FmtRef& r)
    {
        if (it.kind == Item::A) {
            if (r.kind != FmtRef::k_text) misuse(ftext_, "A edit into a non-character target");
            *static_cast<std::string*>(r.p) = field(it.w);
            return;
        }
        if (it.kind == Item::L) {
            std::string f = field(it.w < 0 ? 2 : it.w);
            (void)f;
            return;
        }
        if (it.w < 0) misuse(ftext_, "numeric input needs a width");
        if (r.kind == FmtRef::k_text) misuse(ftext_, "numeric edit into a character target");
        const bool to_int = it.kind == Item::I || r.kind == FmtRef::k_int;
        if (to_int) {
            if (it.kind != Item::I && it.kind != Item::G) misuse(ftext_, "real edit into an integer target");
            if (r.kind != FmtRef::k_int) misuse(ftext_, "I edit into a real target");
        }
        // The field is kept where a fault names it (no copy per field).
        cur_.first = static_cast<int32_t>(pos_) + 1;
        cur_.last = cur_.first + it.w - 1;
        cur_.text = field(it.w);
        // A tab has no column in a fixed field: a numeric field after a tab in the columns
        // passed over, or that holds one, is unreadable; so is one that holds another
        // control byte (named in the fault).
        if (skip_.skipped) {
            skip_.field_first = cur_.first;
            skip_.field_last = cur_.last;
            throw ReadFail{1, skip_};
        }
        cur_.ctl = -1;
        for (const char c : cur_.text) {
            if (c == '\t') {
                cur_.ctl = c;
                break;
            }
            if (cur_.ctl < 0 && is_control(c)) cur_.ctl = static_cast<unsigned char>(c);
        }
        if (cur_.ctl >= 0) bad();
        std::string s = squeeze(cur_.text);
        if (to_int) {
            *static_cast<int32_t*>(r.p) = parse_int(s);
            return;
        }
        std::string norm = normalise_real(s, it.d < 0 ? 0 : it.d);
        errno = 0;
        if (r.kind == FmtRef::k_float) {
            float v = std::strtof(norm.c_str(), nullptr);
            if (errno == ERANGE && std::isinf(v)) bad();
            *static_cast<float*>(r.p) = v;
        } else {
            double v = std::strtod(norm.c_str(), nullptr);
            if (errno == ERANGE && std::isinf(v)) bad();
            *static_cast<double*>(r.p) = v;
        }
    }

    // The current field cannot be converted.
    [[noreturn]] void bad() const { throw ReadFail{1, cur_}; }

    int32_t parse_int(const std::string& s) const
    {
        if (s.empty()) return 0;
        size_t p = 0;
        bool neg = false;
        if (s[0] == '+' || s[0] == '-') { neg = s[0] == '-'; p = 1; }
        if (p >= s.size()) {
            if (p == 1) return 0;   // a lone sign reads as zero
        }
        int64_t v = 0;
        for (; p < s.size(); ++p) {
            if (s[p] < '0' || s[p] > '9') bad();
            v = v * 10 + (s[p] - '0');
            if (v > 2147483648LL) bad();
        }
        if (neg) v = -v;
        if (v > 2147483647LL) bad();
        return static_cast<int32_t>(v);
    }

    // Builds "[-]digits.digitsE<exp>" from a Fortran real field: optional sign, digits with
    // or without a point (without one, the last d digits are the fraction), an optional
    // exponent (E, D or Q with an optional sign, or a sign alone); without an exponent
    // the scale factor divides the value by 10**k.
    std::string normalise_real(const std::string& s, int32_t d) const
    {
        if (s.empty()) return "0";
        size_t p = 0;
        std::string sign;
        if (s[p] == '+' || s[p] == '-') { if (s[p] == '-') sign = "-"; ++p; }
        std::string ip, fp;
        bool point = false;
        bool any = false;
        for (; p < s.size(); ++p) {
            char c = s[p];
            if (c >= '0' && c <= '9') { (point ? fp : ip) += c; any = true; }
            else if (c == '.' && !point) point = true;
            else break;
        }
        long ex = 0;
        bool has_exp = false;
        if (p < s.size()) {
            char c = s[p];
            if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') ++p;
            else if (c != '+' && c != '-') bad();
            size_t q = p;
            bool eneg = false;
            if (q < s.size() && (s[q] == '+' || s[q] == '-')) { eneg = s[q] == '-'; ++q; }
            if (q >= s.size()) {
                if (q == p) ex = 0;     // "1.5E" with nothing after reads as exponent 0
                else bad();
            }
            for (; q < s.size(); ++q) {
                if (s[q] < '0' || s[q] > '9') bad();
                ex = ex * 10 + (s[q] - '0');
                if (ex > 100000) bad();
            }
            if (eneg) ex = -ex;
            has_exp = true;
        }
        if (!any) {
            if (point || has_exp || !sign.empty()) {
                if (!point && !has_exp) return "0";   // a lone sign
                bad();
            }
            return "0";
        }
        if (!point) {   // implied point: the last d digits are the fraction
            std::string all = ip;
            if (static_cast<int32_t>(all.size()) < d) all = std::string(d - all.size(), '0') + all;
            ip = all.substr(0, all.size() - d);
            fp = all.substr(all.size() - d);
        }
        if (!has_exp) ex = -scale_;
        return sign + (ip.empty() ? "0" : ip) + "." + (fp.empty() ? "0" : fp) + "e" + std::to_string(ex);
    }

    std::string_view ftext_;
    const std::vector<FmtRef>& refs_;
    Source& src_;
    size_t idx_ = 0;
    bool bz_ = false;
    FieldFault cur_;    // the numeric field being read
    FieldFault skip_;   // a tab passed over in this record (skip_.skipped)
};

// ---------------------------------------------------------------- list-directed

void list_records(const FmtList& items, const RecordSink& sink)
{
    constexpr size_t maxrec = 80;
    std::string rec = " ", s;
    for (const FmtVal& v : items.values()) {
        s.clear();
        switch (v.kind) {
        case FmtVal::k_int: fmt::edit_i(s, v.i, 12, -1); break;
        case FmtVal::k_double: fmt::edit_g(s, v.d, 24, 15, 3, 0); break;
        case FmtVal::k_float: fmt::edit_g(s, static_cast<double>(v.f), 15, 7, 2, 0); break;
        case FmtVal::k_bool: fmt::edit_l(s, v.l, 2); break;
        case FmtVal::k_text: s = v.s(); break;
        }
        if (rec.size() > 1 && rec.size() + s.size() > maxrec) {
            sink.put(rec);
            rec = " ";
        }
        rec += s;
    }
    sink.put(rec);
}

}  // namespace

void write_fmt_list(int32_t u, std::string_view format, const FmtList& items)
{
    detail_io::unit(u, "write");   // fail before formatting when the unit is not open
    Writer(format, items.values(), RecordSink{u, nullptr}).run();
}

std::vector<std::string> format_fmt_list(std::string_view format, const FmtList& items)
{
    std::vector<std::string> recs;
    Writer(format, items.values(), RecordSink{0, &recs}).run();
    return recs;
}

void write_list_list(int32_t u, const FmtList& items)
{
    list_records(items, RecordSink{u, nullptr});
}

std::vector<std::string> format_list_list(const FmtList& items)
{
    std::vector<std::string> recs;
    list_records(items, RecordSink{0, &recs});
    return recs;
}

int32_t read_fmt_refs(int32_t u, std::string_view format, const std::vector<FmtRef>& refs, bool stop_on_error)
{
    Source src;
    src.unit = u;
    try {
        Reader(format, refs, src).run();
    } catch (const ReadFail& f) {
        if (f.status < 0) return -1;
        if (stop_on_error) {
            const detail_io::Unit& un = detail_io::unit(u, "read");
            std::string file;
            const int64_t line = record_line(u, &file);
            const std::string at = " with format " + std::string(format) + " at line " + std::to_string(line) +
                                   (un.origin_map.empty() ? std::string() : " of " + file);
            const std::string rec = shown_bytes(src.line, true);
            detail_io::io_fail(u, &un,
                               f.field.control()
                                   ? "cannot convert a field" + at + ": " + field_note(f.field) + ":\n" + rec
                                   : "cannot convert the field '" + f.field.text + "'" + at + ":\n" + rec);
        }
        return f.status;
    }
    return 0;
}

int32_t read_str_refs(std::string_view text, std::string_view format, const std::vector<FmtRef>& refs,
                      FieldFault* fault)
{
    Source src;
    src.internal = true;
    src.text = text;
    try {
        Reader(format, refs, src).run();
    } catch (const ReadFail& f) {
        if (f.status > 0 && fault) *fault = f.field;
        return f.status < 0 ? -1 : f.status;
    }
    return 0;
}

std::string shown_bytes(std::string_view s, bool keep_tabs)
{
    static const char* const names[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                          "BS",  "TAB", "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                          "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                          "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (!is_control(c) || (keep_tabs && c == '\t')) out += c;
        else out += std::string("<") + (b == 127 ? "DEL" : names[b]) + ">";
    }
    return out;
}

std::string field_note(const FieldFault& f)
{
    if (!f.control()) return std::string();
    const bool one = f.last <= f.first;
    const std::string cols = one ? "column " + std::to_string(f.first)
                                 : "columns " + std::to_string(f.first) + " to " + std::to_string(f.last);
    const std::string why = " (a tab has no column in a fixed field)";
    if (f.skipped)
        return "the skipped " + cols + " '" + shown_bytes(f.text) + "' before the field in columns " +
               std::to_string(f.field_first) + " to " + std::to_string(f.field_last) +
               (one ? " holds a tab" : " hold a tab") + why;
    const std::string head = "the field '" + shown_bytes(f.text) + "' in " + cols;
    if (f.tab()) return head + " holds a tab" + why;
    return head + " holds the control byte " + shown_bytes(std::string(1, static_cast<char>(f.ctl)));
}

}  // namespace vyx
