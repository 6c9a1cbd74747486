/*
 * Turns format text such as "(2I5, F8.3)" into a tree of Items and keeps each result in a
 * process-wide cache keyed by the text, so parse_format returns a reference that stays valid for
 * later calls. A recursive-descent Parser moves one cursor through the text: list reads items up
 * to the matching ')', recursing into each group, while number, peek and literal advance the same
 * cursor. Malformed text ends the run through bad_format instead of returning an error.
 */
#include "io/format_parse.hpp"

#include <cctype>
#include <mutex>
#include <unordered_map>

#include "common/stop.hpp"

namespace vyx::fmt {

namespace {

// The column is reported 1-based, e.g. p_ = 0 shows column 1; stop_run does not return, so callers
// carry on as if each check passed.
[[noreturn]] void bad_format(std::string_view text, size_t pos, const char* why)
{
    std::string msg = "** format error: ";
    msg += why;
    msg += " at column " + std::to_string(pos + 1) + " of " + std::string(text);
    stop_run(msg, exit_stop);
}

class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    Format parse()
    {
        Format f;
        skip();
        // Leading blanks are allowed, but the first other character must be '('; list consumes the
        // matching ')'.
        if (p_ >= t_.size() || t_[p_] != '(') bad_format(t_, p_, "format must start with '('");
        ++p_;
        f.items = list();
        skip();
        if (p_ != t_.size()) bad_format(t_, p_, "text after the closing ')'");
        // Reversion restarts at the last top-level group, or at the start.
        for (size_t k = 0; k < f.items.size(); ++k)
            if (f.items[k].kind == Item::GROUP) f.revert = k;
        f.has_data = has_data(f.items);
        return f;
    }

private:
    // True when a data descriptor occurs at any depth; a group's repeat count is not looked at, so
    // 0(I5) still counts.
    static bool has_data(const std::vector<Item>& v)
    {
        for (const Item& it : v)
            if (it.is_data() || (it.kind == Item::GROUP && has_data(it.sub))) return true;
        return false;
    }

    void skip()
    {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t')) ++p_;
    }
    char peek()
    {
        skip();
        // Lower-cased so callers compare against lower-case letters only; '\0' marks the end of
        // the text.
        return p_ < t_.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(t_[p_]))) : '\0';
    }
    bool number(int32_t& v)
    {
        skip();
        size_t q = p_;
        // A sign counts only when a digit follows it; otherwise p_ stays just after the skipped
        // blanks and false is returned.
        if (q < t_.size() && (t_[q] == '-' || t_[q] == '+')) ++q;
        if (q >= t_.size() || !std::isdigit(static_cast<unsigned char>(t_[q]))) return false;
        bool neg = t_[p_] == '-';
        p_ = q;
        int64_t x = 0;
        // Blanks inside a number are ignored, so "1 2" reads as 12; the limit is checked after
        // each digit, so x cannot overflow.
        while (p_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[p_])) || t_[p_] == ' ')) {
            if (t_[p_] != ' ') x = x * 10 + (t_[p_] - '0');
            if (x > 1000000) bad_format(t_, p_, "number too large");
            ++p_;
        }
        v = static_cast<int32_t>(neg ? -x : x);
        return true;
    }
    int32_t need_number(const char* what)
    {
        int32_t v;
        if (!number(v)) bad_format(t_, p_, what);
        return v;
    }

    std::vector<Item> list()
    {
        std::vector<Item> out;
        for (;;) {
            char c = peek();
            if (c == '\0') bad_format(t_, p_, "missing ')'");
            // Commas only separate, so repeated or missing commas are both accepted.
            if (c == ',') { ++p_; continue; }
            if (c == ')') { ++p_; return out; }
            if (c == '\'' || c == '"') {
                Item it{Item::LIT};
                it.lit = literal();
                out.push_back(std::move(it));
                continue;
            }
            // A leading number is read before its meaning is known: before P it is the scale
            // factor and may be negative (-2P), otherwise a repeat count.
            int32_t num = 0;
            bool has_num = number(num);
            c = peek();
            if (c == '\0') bad_format(t_, p_, "format ends early");
            if (c == 'p') {
                ++p_;
                Item it{Item::P};
                it.n = has_num ? num : 0;
                out.push_back(it);
                continue;   // a descriptor may follow without a comma
            }
            if (has_num && num < 0) bad_format(t_, p_, "negative repeat count");
            int32_t rep = has_num ? num : 1;
            if (c == '(') {
                ++p_;
                Item it{Item::GROUP};
                it.rep = rep;
                it.sub = list();
                out.push_back(std::move(it));
                continue;
            }
            if (c == '\'' || c == '"') {   // repeated literal, e.g. 2'ab'
                Item g{Item::GROUP};
                g.rep = rep;
                Item it{Item::LIT};
                it.lit = literal();
                g.sub.push_back(std::move(it));
                out.push_back(std::move(g));
                continue;
            }
            ++p_;
            switch (c) {
            case '/': { Item it{Item::SLASH}; it.rep = rep; out.push_back(it); break; }
            case ':': out.push_back(Item{Item::COLON}); break;
            // The count goes to n, not rep; a bare X skips one column.
            case 'x': { Item it{Item::X}; it.n = rep; out.push_back(it); break; }
            case 'h': {   // Hollerith nH...
                // The next rep characters are taken raw, blanks, quotes and case included, e.g.
                // 3Habc gives abc.
                if (!has_num || p_ + rep > t_.size()) bad_format(t_, p_, "bad H descriptor");
                Item it{Item::LIT};
                it.lit = std::string(t_.substr(p_, rep));
                p_ += rep;
                out.push_back(std::move(it));
                break;
            }
            case 't': {
                char c2 = peek();
                Item it{Item::T};
                if (c2 == 'l') { ++p_; it.kind = Item::TL; }
                else if (c2 == 'r') { ++p_; it.kind = Item::TR; }
                it.n = need_number("T, TL and TR need a count");
                out.push_back(it);
                break;
            }
            case 'b': {
                char c2 = peek();
                if (c2 == 'z') out.push_back(Item{Item::BZ});
                else if (c2 == 'n') out.push_back(Item{Item::BN});
                else bad_format(t_, p_, "B must be BZ or BN");
                ++p_;
                break;
            }
            case 's': {
                char c2 = peek();
                // SP and SS are consumed, but all three forms give the same SIGN item.
                if (c2 == 'p' || c2 == 's') ++p_;
                out.push_back(Item{Item::SIGN});
                break;
            }
            case 'i': case 'f': case 'e': case 'd': case 'g': case 'a': case 'l': {
                Item it{Item::I};
                it.kind = c == 'i' ? Item::I : c == 'f' ? Item::F : c == 'e' ? Item::E
                        : c == 'd' ? Item::D : c == 'g' ? Item::G : c == 'a' ? Item::A : Item::L;
                it.rep = rep;
                int32_t w;
                if (number(w)) {
                    if (w < 0) bad_format(t_, p_, "negative width");
                    it.w = w;
                    if (peek() == '.') {
                        ++p_;
                        it.d = need_number("digits expected after '.'");
                        if ((it.kind == Item::E || it.kind == Item::G || it.kind == Item::D) && peek() == 'e') {
                            ++p_;
                            it.e = need_number("exponent digits expected");
                        }
                    }
                } else if (it.kind != Item::A && it.kind != Item::L) {
                    bad_format(t_, p_, "width expected");
                }
                if ((it.kind == Item::F || it.kind == Item::E || it.kind == Item::D) && it.d < 0)
                    bad_format(t_, p_, "F, E and D need w.d");
                if (it.kind == Item::G && it.d < 0) it.d = 0;
                out.push_back(it);
                break;
            }
            default:
                bad_format(t_, p_ - 1, "unknown edit descriptor");
            }
        }
    }

    std::string literal()
    {
        // Entered with p_ on the opening quote; a doubled quote inside stands for one, so 'it''s'
        // gives it's.
        char q = t_[p_++];
        std::string s;
        for (;;) {
            if (p_ >= t_.size()) bad_format(t_, p_, "unterminated literal");
            char c = t_[p_++];
            if (c == q) {
                if (p_ < t_.size() && t_[p_] == q) { s += q; ++p_; continue; }
                return s;
            }
            s += c;
        }
    }

    std::string_view t_;
    size_t p_ = 0;
};

}  // namespace

const Format& parse_format(std::string_view text)
{
    // Keyed by the exact text, so (i5) and (I5) are stored apart; unique_ptr keeps each Format at
    // one address as the map grows.
    static std::unordered_map<std::string, std::unique_ptr<Format>> cache;
    static std::mutex lock;
    // The lock covers lookup and parse, so a text first used by two threads at once is parsed only
    // once.
    std::lock_guard<std::mutex> g(lock);
    auto it = cache.find(std::string(text));
    if (it != cache.end()) return *it->second;
    auto f = std::make_unique<Format>(Parser(text).parse());
    const Format& ref = *f;
    cache.emplace(std::string(text), std::move(f));
    return ref;
}

}  // namespace vyx::fmt
