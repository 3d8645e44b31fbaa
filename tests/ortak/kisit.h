#pragma once
// Real write failures for the tests, without mounts or a second user: a full disk and a
// permission check that holds for root too. Linux only.

#include <sys/resource.h>

namespace vz::test {

// While alive, no regular file of the process can grow past `sinir` bytes and writes beyond it
// fail (EFBIG, as on a full disk) instead of raising SIGXFSZ. Process-wide.
class DiskDolu {
  public:
    explicit DiskDolu(rlim_t sinir = 0);
    ~DiskDolu();
    DiskDolu(const DiskDolu&) = delete;
    DiskDolu& operator=(const DiskDolu&) = delete;

  private:
    rlimit eski_{};
    void (*eski_isleyici_)(int) = nullptr;
};

// While alive, the calling thread obeys file permissions even when it runs as root (it drops the
// capabilities that override them), so a folder of mode 0555 is read-only to it. Threads it
// starts meanwhile inherit that.
class IzinlereUy {
  public:
    IzinlereUy();
    ~IzinlereUy();
    IzinlereUy(const IzinlereUy&) = delete;
    IzinlereUy& operator=(const IzinlereUy&) = delete;

  private:
    unsigned eski_etkin_ = 0;
};

}  // namespace vz::test
