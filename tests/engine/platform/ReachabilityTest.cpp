/*
 * Feeds hand-built interface lists to the check for a usable route, then tries the switch that
 * forces the offline answer.
 */
#include "engine/platform/Reachability.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

namespace {
// One list node with its own address storage. ifa_addr points into the same object, so a copy
// would still refer to the original; keep it in place while the list is in use.
struct Interface {
    ifaddrs entry{};
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    Interface(const char* address, unsigned flags) {
        entry.ifa_flags = flags;
        if (std::strchr(address, ':')) {
            v6.sin6_family = AF_INET6;
            inet_pton(AF_INET6, address, &v6.sin6_addr);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&v6);
        } else {
            v4.sin_family = AF_INET;
            inet_pton(AF_INET, address, &v4.sin_addr);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
        }
    }
};
}  // namespace

TEST(Reachability, JudgesFromTheInterfaces) {
    const unsigned up = IFF_UP | IFF_RUNNING;
    const struct {
        const char* address;
        unsigned flags;
        bool reachable;
    } cases[] = {
        {"192.168.1.4", up, true},
        {"2001:db8::1", up, true},
        {"127.0.0.1", up | IFF_LOOPBACK, false},
        {"192.168.1.4", IFF_UP, false},  // cable out
        {"192.168.1.4", 0, false},
        {"fe80::1", up, false},  // link-local only
    };
    for (auto& c : cases) {
        Interface i(c.address, c.flags);
        EXPECT_EQ(eng::Reachability::anyRoutableInterface(&i.entry), c.reachable) << c.address;
    }
    // The loopback entry comes first and does not count, so a true result shows the walk goes on
    // through ifa_next.
    Interface loop("127.0.0.1", up | IFF_LOOPBACK), wifi("10.0.0.2", up);
    loop.entry.ifa_next = &wifi.entry;
    EXPECT_TRUE(eng::Reachability::anyRoutableInterface(&loop.entry));
    EXPECT_FALSE(eng::Reachability::anyRoutableInterface(nullptr));
}

TEST(Reachability, OfflineForcesFalse) {
    eng::Reachability offline(true);
    EXPECT_FALSE(offline.reachable());
    offline.setForcedOffline(false);
    // Compared with a fresh object, not with true, because the machine running the test may have
    // no network.
    EXPECT_EQ(offline.reachable(), eng::Reachability().reachable());
}
