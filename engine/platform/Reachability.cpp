/*
 * Judges whether a network is available without sending anything: an interface that is up, running
 * and not loopback must carry an IPv4 address or a suitable IPv6 one, while a browser build asks
 * the page.
 */
#include "engine/platform/Reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

bool Reachability::anyRoutableInterface(const ifaddrs* list) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // getifaddrs may list an interface with no address, leaving this pointer null.
        if (!i->ifa_addr) continue;
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (i->ifa_addr->sa_family == AF_INET) return true;
        if (i->ifa_addr->sa_family == AF_INET6) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            // A link-local address works only on its own link, so it is no sign of a wider
            // network.
            if (!IN6_IS_ADDR_LINKLOCAL(&a->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&a->sin6_addr))
                return true;
        }
    }
    return false;
}

bool Reachability::reachable() const {
    if (forcedOffline_) return false;
#ifdef __EMSCRIPTEN__
    // A page sees no network interfaces; the browser knows whether it is online.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#endif
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    const bool any = anyRoutableInterface(list);
    freeifaddrs(list);
    return any;
}

}  // namespace eng
