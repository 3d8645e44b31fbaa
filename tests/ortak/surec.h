#pragma once
// Programs started as child processes for the tests: any program with its arguments, changes to
// the environment it inherits, and its standard output and error caught in files; and the built
// program itself, headless, with its data folder and home in the test's folder and its sound going
// through SDL's disk driver into a file. A process is killed if the test leaves before it ended.
// POSIX only.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vz::test {

class Surec {
  public:
    // `ortam`: variables to set; a value of nothing removes the variable. `cikti_dizini` receives
    // cikti.txt and hata.txt.
    Surec(const std::filesystem::path& program, const std::vector<std::string>& argumanlar,
          const std::map<std::string, std::optional<std::string>>& ortam,
          const std::filesystem::path& cikti_dizini);
    ~Surec();
    Surec(const Surec&) = delete;
    Surec& operator=(const Surec&) = delete;

    // 0, or the errno of a start that failed.
    int baslatma_hatasi() const { return hata_; }
    pid_t pid() const { return pid_; }
    void sinyal(int s) const;
    // True once the process has ended; its wait status is then in `durum`.
    bool bitti_mi();
    // Waits up to `sure` for the end; true when it ended.
    bool bitmesini_bekle(std::chrono::milliseconds sure);
    int durum = 0;

    std::string cikti() const;
    std::string hata() const;

  private:
    pid_t pid_ = -1;
    int hata_ = 0;
    bool bitti_ = false;
    std::filesystem::path cikti_dizini_;
};

// The built program (VZ_PROGRAM) with APPDATA at `dizin`; its sound goes to `ses_cikisi`, its
// output and error into the folder `<ses_cikisi>.cikti`.
class Program : public Surec {
  public:
    Program(const std::filesystem::path& dizin, const std::filesystem::path& ses_cikisi,
            const std::vector<std::string>& argumanlar = {});
};

// Whether SDL's disk driver has written any sample that is not silence.
bool ses_duyuldu(const std::filesystem::path& cikis);

}  // namespace vz::test
