#pragma once

struct ifaddrs;

namespace eng {

// Whether the machine can reach the network, judged from its interfaces alone (no traffic is
// sent): some interface other than loopback is up and running with an IPv4 address or a
// non-link-local IPv6 address. --offline (or the offline option) forces false.
class Reachability {
public:
    explicit Reachability(bool forcedOffline = false) : forcedOffline_(forcedOffline) {}

    bool reachable() const;
    bool forcedOffline() const { return forcedOffline_; }
    void setForcedOffline(bool offline) { forcedOffline_ = offline; }

    // The rule above, applied to a list from getifaddrs.
    static bool anyRoutableInterface(const ifaddrs* list);

private:
    bool forcedOffline_;
};

}  // namespace eng
