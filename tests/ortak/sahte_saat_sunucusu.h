#pragma once
// A tiny SNTP server on 127.0.0.1 at a port the system picks, answering every request in one
// scripted way, on a thread of its own.

#include <atomic>
#include <cstdint>
#include <thread>

namespace vz::test {

enum class SunucuDavranisi {
    Dogru,         // a good answer from a clock `fark_sn` away from ours
    YanlisKaynak,  // the origin timestamp is not the request's
    OlumOpucugu,   // kiss-o'-death RATE
    Stratum0,      // stratum 0 with no code
    Esitlenmemis,  // leap indicator 3
    Eksik,         // 30 bytes only
    Cop,           // 48 bytes of text
    Sessiz,        // reads and never answers
};

class SahteSaatSunucusu {
  public:
    explicit SahteSaatSunucusu(SunucuDavranisi davranis, double fark_sn = 0);
    ~SahteSaatSunucusu();
    SahteSaatSunucusu(const SahteSaatSunucusu&) = delete;
    SahteSaatSunucusu& operator=(const SahteSaatSunucusu&) = delete;

    std::uint16_t port() const { return port_; }
    int istek_sayisi() const { return istekler_; }

  private:
    void _calis();
    SunucuDavranisi davranis_;
    double fark_sn_;
    std::atomic<std::uint16_t> port_{0};
    std::atomic<int> istekler_{0};
    std::atomic<bool> dur_{false};
    std::thread thread_;
};

}  // namespace vz::test
