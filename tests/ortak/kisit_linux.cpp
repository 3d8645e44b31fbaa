#include "ortak/kisit.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace vz::test {

DiskDolu::DiskDolu(rlim_t sinir) {
    if (getrlimit(RLIMIT_FSIZE, &eski_) != 0) throw std::runtime_error("getrlimit");
    eski_isleyici_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit yeni{sinir, eski_.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &yeni) != 0) throw std::runtime_error("setrlimit");
}

DiskDolu::~DiskDolu() {
    setrlimit(RLIMIT_FSIZE, &eski_);
    std::signal(SIGXFSZ, eski_isleyici_);
}

namespace {

// The raw calls: glibc has no wrapper, and the test needs only these two bits of one thread.
struct Yetkiler {
    __user_cap_header_struct baslik{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct veri[_LINUX_CAPABILITY_U32S_3]{};

    Yetkiler() {
        if (syscall(SYS_capget, &baslik, veri) != 0) throw std::runtime_error("capget");
    }
    void uygula() {
        if (syscall(SYS_capset, &baslik, veri) != 0) throw std::runtime_error("capset");
    }
};

constexpr unsigned IZIN_ASAN = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;

}  // namespace

IzinlereUy::IzinlereUy() {
    Yetkiler y;
    eski_etkin_ = y.veri[0].effective;
    y.veri[0].effective &= ~IZIN_ASAN;
    y.uygula();
}

IzinlereUy::~IzinlereUy() {
    try {
        Yetkiler y;
        y.veri[0].effective = eski_etkin_;
        y.uygula();
    } catch (const std::exception&) {
        // Taking back what this thread had never fails; nothing to do if it did.
    }
}

}  // namespace vz::test
