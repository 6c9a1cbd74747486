// The record layer: numbered units, Fortran-style formatted records, list-directed
// output, framed binary records and fixed 160-byte records.
//
// Units
//   open_unit(u, name, status, form[, reclen])  status old|unknown|new|scratch|replace;
//       returns 0, or a positive I/O status when the open fails (the caller decides).
//       Use open_unit_checked where a failure is to end the run with the layer's report.
//   close_unit(u, keep)      keep = false deletes the file; a scratch file is always deleted.
//   rewind_unit(u)           back to the first record.
//   close_all_units()        end of process: every file kept, scratch files deleted.
//   Unit 6 (and screen_unit) is the screen (standard output); it is always open.
//
// Formatted records (text records end with CR LF when written; CR LF or LF on reading;
// short records are blank-padded on reading)
//   write_fmt(u, "(fmt)", items...)    one or more records
//   write_list(u, items...)            list-directed: a record starts with one blank;
//        integers I12, doubles G24.15E3, floats G15.7E2, bools L2, texts as they stand;
//        at most 80 characters a record.
//   read_fmt(u, "(fmt)", refs...)      true; false at end of file (nothing stored)
//   read_fmt_iostat(u, "(fmt)", refs...)  0, -1 at end of file, > 0 on a field that
//        cannot be converted (no stop). read_fmt stops the run on such a field with a
//        message naming the unit, the file, the line number and the line (exit status 2).
//   format_fmt("(fmt)", items...) -> the records as strings (internal write);
//   read_str(text, "(fmt)", refs...) -> 0 or > 0 (internal read, no stop);
//   read_str_fault(text, "(fmt)", fault, refs...) also describes the field it could not
//   convert (its columns and characters).
// A numeric field (I, F, E, D, G) that holds a tab cannot be converted: a tab has no column
// in a fixed field; nor can one after a tab in the columns the format passes over (X, TR, T)
// on the same record. A fields keep their characters, tabs included, and tabs after the
// last numeric field of a record are not read. The stop of read_fmt names the field (or the
// skipped columns) and any control byte in it by name; field_note(fault) gives the same
// words for the callers of the internal read.
//
// Line origin: the records of a unit may be copies of the lines of another file (the scratch
// copy of the deck). origin_file(u, name) names that file, and map_origin(u, line) after
// each record written to u gives the line it was copied from. record_line(u, &file) is then
// the line, in that file, of the record last read from u (else the record's own number and
// the unit's own file); the stops of read_fmt give it.
//
// Items: any integer, double, float, bool, const char*, std::string(_view), FmtList
// (a list built in a loop), std::vector / Vec views of int32_t, double or float.
// Refs: int32_t&, double&, float&, std::string& (A reads w characters, or the rest of
// the record without w).
//
// Binary
//   write_record(u, data, nbytes) / read_record(u, buffer, maxbytes, &nbytes): sequential
//       records framed by a 4-byte little-endian length before and after; read_record
//       returns false at end of file; a broken record (truncated, length words that
//       differ) ends the run with the layer's report.
//   write_record_parts / read_record_iostat: one record gathered from / scattered over
//       several parts (e.g. two tables that make one record); read_record_iostat
//       reports instead of stopping: 0, -1 at end of file, > 0 on a broken record, and
//       the record's true length, which may differ from the parts' total.
//   read_fixed(u, buffer, 160) -> false at end of file: raw records without framing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/arrays.hpp"

namespace vyx {

inline constexpr int32_t screen_unit = 6;

enum class FileStatus { old_file, unknown, new_file, scratch, replace };
enum class FileForm { formatted, unformatted };

int32_t open_unit(int32_t u, std::string_view name, FileStatus status,
                  FileForm form = FileForm::formatted, int32_t reclen = 0);
void open_unit_checked(int32_t u, std::string_view name, FileStatus status,
                       FileForm form = FileForm::formatted, int32_t reclen = 0);
void close_unit(int32_t u, bool keep = true);
void rewind_unit(int32_t u);
void close_all_units();
bool unit_is_open(int32_t u);
std::string unit_file_name(int32_t u);
void origin_file(int32_t u, std::string_view name);
void map_origin(int32_t u, int64_t line);
int64_t record_line(int32_t u, std::string* file = nullptr);
// "line 19 of frame.ind": record_line and its file ("line 19" for a file without a name).
std::string record_place(int32_t u);
bool file_exists(std::string_view name);

// One value of an output list: its kind and the value (16 bytes, so that a list of a whole
// table stays small); a text is kept as a pointer and a length.
struct FmtVal {
    enum Kind : int32_t { k_int, k_double, k_float, k_bool, k_text } kind;
    uint32_t n = 0;   // text length
    union {
        int64_t i;
        double d;
        float f;
        bool l;
        const char* p;
    };
    explicit FmtVal(Kind k, int64_t iv = 0) : kind(k), i(iv) {}
    std::string_view s() const { return {p, n}; }
};

// An output list built item by item (e.g. in a loop).
class FmtList {
public:
    FmtList& add(int64_t v) { v_.push_back(FmtVal(FmtVal::k_int, v)); return *this; }
    FmtList& add(int32_t v) { return add(static_cast<int64_t>(v)); }
    FmtList& add(double v) { FmtVal x(FmtVal::k_double); x.d = v; v_.push_back(x); return *this; }
    FmtList& add(float v) { FmtVal x(FmtVal::k_float); x.f = v; v_.push_back(x); return *this; }
    FmtList& add(bool v) { FmtVal x(FmtVal::k_bool); x.l = v; v_.push_back(x); return *this; }
    // The text must outlive the write.
    FmtList& add(std::string_view v)
    {
        FmtVal x(FmtVal::k_text);
        x.p = v.data();
        x.n = static_cast<uint32_t>(v.size());
        v_.push_back(x);
        return *this;
    }
    FmtList& add(const char* v) { return add(std::string_view(v)); }
    FmtList& add(const std::string& v) { return add(std::string_view(v)); }
    const std::vector<FmtVal>& values() const { return v_; }
    std::vector<FmtVal>& values() { return v_; }
    bool empty() const { return v_.empty(); }
    // Room for n items, and emptying that keeps the room: a list refilled in a loop
    // (one record set per mode, say) reuses its storage.
    void reserve(size_t n) { v_.reserve(n); }
    void clear() { v_.clear(); }

private:
    std::vector<FmtVal> v_;
};

// The field an input read could not convert.
struct FieldFault {
    int32_t first = 0;   // its first column in the record
    int32_t last = 0;    // its last column
    std::string text;    // its characters
    // A control byte (0 to 31, or 127) that makes the field unreadable: a tab (a tab has no
    // column in a fixed field), else the first other control byte the field holds; -1 for
    // other faults.
    int32_t ctl = -1;
    // A tab in the columns the format passes over before the numeric field in columns
    // field_first to field_last: first and last are then the columns of the first and the
    // last tab of that skip, text their characters.
    bool skipped = false;
    int32_t field_first = 0;
    int32_t field_last = 0;

    bool tab() const { return ctl == '\t'; }
    bool control() const { return ctl >= 0; }
    // The columns moved by n (a record cut out of a longer line at column n + 1).
    void shift(int32_t n)
    {
        first += n;
        last += n;
        if (skipped) {
            field_first += n;
            field_last += n;
        }
    }
};

// The words for a fault that a control byte makes (empty for other faults), each control byte
// of the text shown by its name, e.g.
//   "the field '<TAB>3<TAB>0' in columns 1 to 10 holds a tab (a tab has no column in a fixed field)"
//   "the skipped columns 17 to 19 '<TAB>4<TAB>' before the field in columns 21 to 30 hold a tab
//    (a tab has no column in a fixed field)"
//   "the field '  12<CR>' in columns 1 to 10 holds the control byte <CR>"
// ("in column 13" for one column).
std::string field_note(const FieldFault& f);

// s with each control byte (below 32, and 127) shown by its name in angle brackets: <TAB>,
// <CR>, <NUL>, <FF>, <DEL>, ...; with keep_tabs, tabs stay as they are.
std::string shown_bytes(std::string_view s, bool keep_tabs = false);

// One target of an input list.
struct FmtRef {
    enum Kind { k_int, k_double, k_float, k_text } kind;
    void* p;
};

namespace detail {
template <class T>
inline void push_item(FmtList& l, const T& v)
{
    if constexpr (std::is_same_v<T, bool>) l.add(v);
    else if constexpr (std::is_integral_v<T>) l.add(static_cast<int64_t>(v));
    else if constexpr (std::is_same_v<T, double>) l.add(v);
    else if constexpr (std::is_same_v<T, float>) l.add(v);
    else if constexpr (std::is_same_v<T, FmtList>)
        for (const FmtVal& x : v.values()) l.values().push_back(x);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) l.add(std::string_view(v));
    else if constexpr (requires { v.size(); v(1); })
        for (int32_t k = 1; k <= v.size(); ++k) push_item(l, v(k));
    else
        for (const auto& x : v) push_item(l, x);
}
inline FmtRef make_ref(int32_t& v) { return {FmtRef::k_int, &v}; }
inline FmtRef make_ref(double& v) { return {FmtRef::k_double, &v}; }
inline FmtRef make_ref(float& v) { return {FmtRef::k_float, &v}; }
inline FmtRef make_ref(std::string& v) { return {FmtRef::k_text, &v}; }
inline FmtRef make_ref(const FmtRef& r) { return r; }
}  // namespace detail

// Core entry points (the templates below collect their arguments into these).
void write_fmt_list(int32_t u, std::string_view fmt, const FmtList& items);
void write_list_list(int32_t u, const FmtList& items);
std::vector<std::string> format_fmt_list(std::string_view fmt, const FmtList& items);
std::vector<std::string> format_list_list(const FmtList& items);
int32_t read_fmt_refs(int32_t u, std::string_view fmt, const std::vector<FmtRef>& refs, bool stop_on_error);
int32_t read_str_refs(std::string_view text, std::string_view fmt, const std::vector<FmtRef>& refs,
                      FieldFault* fault = nullptr);

template <class... Args>
void write_fmt(int32_t u, std::string_view fmt, const Args&... args)
{
    FmtList l;
    (detail::push_item(l, args), ...);
    write_fmt_list(u, fmt, l);
}

template <class... Args>
void write_list(int32_t u, const Args&... args)
{
    FmtList l;
    (detail::push_item(l, args), ...);
    write_list_list(u, l);
}

template <class... Args>
std::vector<std::string> format_fmt(std::string_view fmt, const Args&... args)
{
    FmtList l;
    (detail::push_item(l, args), ...);
    return format_fmt_list(fmt, l);
}

// Internal write of a format that yields one record.
template <class... Args>
std::string format_one(std::string_view fmt, const Args&... args)
{
    std::vector<std::string> r = format_fmt(fmt, args...);
    return r.empty() ? std::string() : r.front();
}

template <class... Args>
bool read_fmt(int32_t u, std::string_view fmt, Args&... refs)
{
    return read_fmt_refs(u, fmt, {detail::make_ref(refs)...}, true) == 0;
}

template <class... Args>
int32_t read_fmt_iostat(int32_t u, std::string_view fmt, Args&... refs)
{
    return read_fmt_refs(u, fmt, {detail::make_ref(refs)...}, false);
}

template <class... Args>
int32_t read_str(std::string_view text, std::string_view fmt, Args&... refs)
{
    return read_str_refs(text, fmt, {detail::make_ref(refs)...});
}

template <class... Args>
int32_t read_str_fault(std::string_view text, std::string_view fmt, FieldFault& fault, Args&... refs)
{
    return read_str_refs(text, fmt, {detail::make_ref(refs)...}, &fault);
}

// Whole text records.
void write_line(int32_t u, std::string_view record);
bool read_line(int32_t u, std::string& record);   // false at end of file; CR LF or LF

// Binary records.
struct RecPart {
    void* data;       // the part's bytes
    int64_t nbytes;   // its length
};
void write_record(int32_t u, const void* data, int32_t nbytes);
void write_record_parts(int32_t u, const RecPart* parts, int32_t nparts);
int32_t read_record_iostat(int32_t u, const RecPart* parts, int32_t nparts, int32_t& nbytes);
bool read_record(int32_t u, void* buffer, int32_t maxbytes, int32_t* nbytes = nullptr);
bool read_fixed(int32_t u, void* buffer, int32_t nbytes);
void write_fixed(int32_t u, const void* data, int32_t nbytes);

// Trailing blanks (trailing_blanks.cpp).
// lenchr: position of the last non-blank character of the first len characters of s;
// 0 when len < 1 or all are blank. len beyond s.size() is cut to s.size().
void lenchr(std::string_view s, int32_t len, int32_t& result);
// trimr: s without its trailing blanks (only ' ' counts as a blank).
std::string trimr(const std::string& s);

}  // namespace vyx
