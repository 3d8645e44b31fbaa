#pragma once
// The built program as a process of its own, for the tests that need the real thing: its data
// folder and home in the test's folder, headless, its sound going through SDL's disk driver into a
// file. POSIX only.

#include <sys/types.h>

#include <filesystem>

namespace vz::test {

class Program {
  public:
    // Starts VZ_PROGRAM with APPDATA at `dizin`; its sound goes to `ses_cikisi`, its error output
    // to `hata_cikisi` when one is given. Killed when the object goes, if still running.
    Program(const std::filesystem::path& dizin, const std::filesystem::path& ses_cikisi,
            const std::filesystem::path& hata_cikisi = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The error of posix_spawn, 0 when the process started.
    int baslatma_hatasi() const { return hata_; }
    pid_t pid() const { return pid_; }
    void sinyal(int s) const;
    // True once the process has ended; its wait status is then in `durum`.
    bool bitti_mi();
    int durum = 0;

  private:
    pid_t pid_ = -1;
    int hata_ = 0;
    bool bitti_ = false;
};

// Whether SDL's disk driver has written any sample that is not silence.
bool ses_duyuldu(const std::filesystem::path& cikis);

}  // namespace vz::test
