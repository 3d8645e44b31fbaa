#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "sistem/zil_kilidi.h"

namespace vz {

namespace {

// A name in Linux's abstract socket namespace: every user's processes see the same one, no file
// stands for it, and the kernel frees it the moment its holder ends, killed or not. A lock file
// in /tmp would have to guard against other users' files and links there and could be left
// behind. VELMORA_ZIL_KILIDI names a lock of its own, so that test runs keep apart from the
// copy that rings for the school.
std::string kilit_adi() {
    const char* ozel = std::getenv("VELMORA_ZIL_KILIDI");
    return std::string("velmora-zil/") + (ozel != nullptr && *ozel != '\0' ? ozel : "zil");
}

struct Adres {
    sockaddr_un adres{};
    socklen_t uzunluk = 0;
};

Adres adres() {
    Adres a;
    a.adres.sun_family = AF_UNIX;
    const std::string ad = kilit_adi();
    // The leading NUL puts the name in the abstract namespace.
    const size_t n = std::min(ad.size(), sizeof(a.adres.sun_path) - 1);
    std::memcpy(a.adres.sun_path + 1, ad.data(), n);
    a.uzunluk = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    return a;
}

std::string sistem_metni(int kod) {
    return std::strerror(kod) + (" (" + std::to_string(kod) + ")");
}

// Whose the holder is, by the user its socket belongs to. A holder that cannot be asked counts
// as another session's: this copy stays silent either way.
ZilKilidi::Durum sahibin_oturumu(const Adres& a) {
    const int soket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (soket < 0) return ZilKilidi::Durum::BaskaOturumda;
    ZilKilidi::Durum durum = ZilKilidi::Durum::BaskaOturumda;
    ucred kimlik{};
    socklen_t boy = sizeof(kimlik);
    if (connect(soket, reinterpret_cast<const sockaddr*>(&a.adres), a.uzunluk) == 0 &&
        getsockopt(soket, SOL_SOCKET, SO_PEERCRED, &kimlik, &boy) == 0 && kimlik.uid == getuid())
        durum = ZilKilidi::Durum::BuOturumda;
    close(soket);
    return durum;
}

}  // namespace

ZilKilidi::ZilKilidi() {
    const Adres a = adres();
    // Not inherited: a program this copy starts must not hold the bell after it has ended.
    const int soket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (soket < 0) {
        durum_ = Durum::Denetlenemedi;
        hata_ = sistem_metni(errno);
        return;
    }
    // Listening lets a later copy learn the holder's user; nothing is ever accepted.
    if (bind(soket, reinterpret_cast<const sockaddr*>(&a.adres), a.uzunluk) == 0 &&
        listen(soket, 16) == 0) {
        soket_ = soket;
        durum_ = Durum::Alindi;
        return;
    }
    const int hata = errno;
    close(soket);
    if (hata == EADDRINUSE) {
        durum_ = sahibin_oturumu(a);
        return;
    }
    durum_ = Durum::Denetlenemedi;
    hata_ = sistem_metni(hata);
}

ZilKilidi::~ZilKilidi() {
    if (soket_ >= 0) close(soket_);
}

}  // namespace vz
