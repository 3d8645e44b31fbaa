#pragma once
// The computer-wide bell lock: of all copies of the program on one computer, whatever user's
// session they run in, only the one holding it rings. Windows lets several users be logged on at
// once (fast user switching), and each session could start its own copy; there it is a named
// mutex in the global namespace. On Linux, where several users (root, a second desktop) may run
// a copy too, it is a name in the abstract socket namespace, which all users share.

#include <string>

namespace vz {

class ZilKilidi {
  public:
    enum class Durum {
        Alindi,         // this copy rings
        BaskaOturumda,  // a copy in another user's session holds it
        BuOturumda,     // a copy in this session, on another data folder, holds it
        Denetlenemedi,  // the system would not say; this copy rings (see hata())
    };

    // Tries to take the lock, without waiting. It is held by the calling thread, which must live
    // as long as the lock is needed and destroy the object.
    ZilKilidi();
    ~ZilKilidi();
    ZilKilidi(const ZilKilidi&) = delete;
    ZilKilidi& operator=(const ZilKilidi&) = delete;

    Durum durum() const { return durum_; }
    // The system's own words when the state could not be learnt.
    const std::string& hata() const { return hata_; }

  private:
    Durum durum_ = Durum::Alindi;
    std::string hata_;
    void* genel_ = nullptr;  // the mutex in the global namespace, while held
    void* yerel_ = nullptr;  // the same in the session's namespace, while held
    int soket_ = -1;         // Linux: the socket bound to the name, while held
};

}  // namespace vz
