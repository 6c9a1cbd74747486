// framed_records.hpp: the records of a binary file of framed records (a 4-byte length
// before and after each record's data), and such a file made of payloads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vyx::test {

// The payloads of a file of framed records, each as long as its leading length word says.
inline std::vector<std::string> framed_payloads(const std::string& bytes)
{
    std::vector<std::string> p;
    for (size_t pos = 0; pos + 8 <= bytes.size();) {
        int32_t n;
        std::memcpy(&n, bytes.data() + pos, 4);
        p.push_back(bytes.substr(pos + 4, n));
        pos += n + 8;
    }
    return p;
}

// A file of framed records made of the payloads p.
inline std::string framed(const std::vector<std::string>& p)
{
    std::string s;
    for (const std::string& x : p) {
        const int32_t n = static_cast<int32_t>(x.size());
        s.append(reinterpret_cast<const char*>(&n), 4).append(x).append(reinterpret_cast<const char*>(&n), 4);
    }
    return s;
}

// The records of a file of equal records of lrec 4-byte words each (W: int32_t, uint32_t,
// float), after checking that the file is a whole number of records and that both length
// words of each record are 4 lrec.
template <class W>
std::vector<std::vector<W>> framed_words(const std::string& bytes, int32_t lrec)
{
    static_assert(sizeof(W) == 4);
    std::vector<std::vector<W>> recs;
    const size_t len = 4 * static_cast<size_t>(lrec) + 8;
    EXPECT_EQ(bytes.size() % len, 0u);
    for (size_t p = 0; p + len <= bytes.size(); p += len) {
        int32_t head, tail;
        std::memcpy(&head, bytes.data() + p, 4);
        std::memcpy(&tail, bytes.data() + p + 4 + 4 * lrec, 4);
        EXPECT_EQ(head, 4 * lrec);
        EXPECT_EQ(tail, 4 * lrec);
        std::vector<W> w(lrec);
        std::memcpy(w.data(), bytes.data() + p + 4, 4 * lrec);
        recs.push_back(w);
    }
    return recs;
}

}  // namespace vyx::test
