#pragma once
// Windows' side of keeping the computer awake: the execution state of a thread of its own, and a
// waitable timer that may resume the computer from sleep.

#include <condition_variable>
#include <mutex>
#include <thread>

#include "sistem/uyaniklik.h"

namespace vz {

class WindowsUyanikTutucu final : public UyanikTutucu {
  public:
    WindowsUyanikTutucu();
    ~WindowsUyanikTutucu() override;
    WindowsUyanikTutucu(const WindowsUyanikTutucu&) = delete;
    WindowsUyanikTutucu& operator=(const WindowsUyanikTutucu&) = delete;

    void tut(bool tut) override;
    void uyandir(std::optional<std::chrono::system_clock::time_point> an) override;

    // Whether the holding thread runs; it lives exactly as long as the hold.
    bool tutuluyor() const { return tutucu_.joinable(); }
    // The waitable timer, for tests that wait for it to fire; nullptr when it could not be made.
    void* zamanlayici_tutamagi() const { return zamanlayici_; }

  private:
    void birak();

    // Windows keeps a thread's execution state only while that thread lives, so the hold has a
    // thread of its own that sets the state, waits for the release and clears it again.
    std::thread tutucu_;
    std::mutex kilit_;
    std::condition_variable uyandir_;
    bool birakilsin_ = false;
    void* zamanlayici_ = nullptr;
};

}  // namespace vz
