// Which addresses a download may use at all.
#include "platform/WebFetch.h"
#include <gtest/gtest.h>

// Runs IsFetchableAddress over a table in which https passes whatever the case of its letters, and
// plain http passes only for a literal loopback address.
TEST(WebFetch, OnlyHttpsOrPlainHttpToThisComputer)
{
    const struct {
        const char* address;
        bool fetchable;
    } cases[] = {
        {"https://summits.example.org/summitslist.csv", true},
        {"HTTPS://summits.example.org/summitslist.csv", true},
        {"http://summits.example.org/summitslist.csv", false},
        {"http://127.0.0.1:8080/summitslist.csv", true},
        {"http://127.255.3.4/summitslist.csv", true},
        {"http://[::1]:8080/summitslist.csv", true},
        {"http://localhost/summitslist.csv", false},   // a name may resolve anywhere
        {"http://127.0.0.1.example.org/x", false},
        {"http://128.0.0.1/x", false},
        {"http://127.0.0.256/x", false},
        {"http://user:pw@127.0.0.1/x", false},
        {"ftp://127.0.0.1/summitslist.csv", false},
        {"file:///etc/passwd", false},
        {"summits.example.org/summitslist.csv", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFetchableAddress(QString::fromLatin1(c.address)), c.fetchable) << c.address;
}
