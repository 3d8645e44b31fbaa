// The store against a process killed while it saves: a child saves two full timetables in turn
// and is killed with SIGKILL at random moments. After every kill the file must be intact and hold
// exactly one of the two timetables, bells and table settings alike, never a mixture.

#include <SQLiteCpp/Database.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "depo/depo.h"
#include "ortak/iki_program.h"
#include "ortak/yardimci.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace vz;

namespace {

constexpr int OLDURME = 200;

// What a timetable leaves in the store: every bell row without its id, and the tables' settings.
struct Icerik {
    using Satir = std::tuple<std::string, std::string, std::string, std::string, int, int,
                             std::string, std::string>;
    std::vector<Satir> satirlar;  // sorted
    std::map<std::string, std::string> ayarlar;
    bool operator==(const Icerik&) const = default;
};

const char* const TABLO_AYARLARI[] = {"program_gunler_ici", "program_gunler_sonu",
                                      "ders_sayisi_ici", "ders_sayisi_sonu"};

// What saving `program` must leave: each bell rings on its table's days, with no sound of its own.
Icerik beklenen(const std::vector<ProgramTablosu>& program) {
    Icerik icerik;
    for (const ProgramTablosu& tablo : program) {
        icerik.ayarlar["program_gunler_" + tablo.kapsam] = tablo.gunler;
        icerik.ayarlar["ders_sayisi_" + tablo.kapsam] = std::to_string(tablo.ders_sayisi);
        for (const auto& zil : tablo.ziller)
            icerik.satirlar.emplace_back(zil.saat, zil.etiket, tablo.gunler, "", 1, zil.sira,
                                         zil.tur, tablo.kapsam);
    }
    std::sort(icerik.satirlar.begin(), icerik.satirlar.end());
    return icerik;
}

// The store as the program finds it at its next start.
Icerik okunan(Depo& depo) {
    Icerik icerik;
    for (const Zil& z : depo.ziller())
        icerik.satirlar.emplace_back(z.saat, z.etiket, z.gunler, z.ses, z.aktif, z.sira, z.tur,
                                     z.kapsam);
    std::sort(icerik.satirlar.begin(), icerik.satirlar.end());
    for (const char* anahtar : TABLO_AYARLARI) icerik.ayarlar[anahtar] = *depo.ayar(anahtar);
    return icerik;
}

// Every line of SQLite's own check of the whole file; "ok" when it found nothing.
std::string butunluk(const fs::path& db) {
    SQLite::Database baglanti(db.string(), SQLite::OPEN_READWRITE);
    SQLite::Statement sorgu(baglanti, "PRAGMA integrity_check");
    std::string sonuc;
    while (sorgu.executeStep())
        sonuc += (sonuc.empty() ? "" : "\n") + sorgu.getColumn(0).getString();
    return sonuc;
}

// The saver as a child process whose output comes through a pipe. Killed if the test leaves
// before it was.
class Kaydedici {
  public:
    Kaydedici(const fs::path& db, int ilk) {
        int uclar[2];
        if (pipe2(uclar, O_CLOEXEC) != 0) {
            hata_ = errno;
            return;
        }
        okuma_ = uclar[0];
        posix_spawn_file_actions_t eylemler;
        posix_spawn_file_actions_init(&eylemler);
        posix_spawn_file_actions_adddup2(&eylemler, uclar[1], STDOUT_FILENO);
        std::string yol = VZ_KAYDEDICI, db_yolu = db.string(), ilk_metni = std::to_string(ilk);
        char* argv[] = {yol.data(), db_yolu.data(), ilk_metni.data(), nullptr};
        hata_ = posix_spawn(&pid_, yol.c_str(), &eylemler, nullptr, argv, environ);
        if (hata_ != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&eylemler);
        close(uclar[1]);
    }
    ~Kaydedici() {
        if (pid_ > 0 && !bitti_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (okuma_ >= 0) close(okuma_);
    }
    Kaydedici(const Kaydedici&) = delete;
    Kaydedici& operator=(const Kaydedici&) = delete;

    int baslatma_hatasi() const { return hata_; }

    // Waits for the child's first mark, which it writes just before its first save.
    bool basladi() {
        pollfd p{okuma_, POLLIN, 0};
        const int ms = static_cast<int>(std::chrono::milliseconds(test::BEKLEME_SURESI).count());
        char isaret = 0;
        return poll(&p, 1, ms) == 1 && read(okuma_, &isaret, 1) == 1 && isaret == 'h';
    }

    // Kills the child and waits for it; its wait status is then in `durum`.
    void oldur() {
        kill(pid_, SIGKILL);
        waitpid(pid_, &durum, 0);
        bitti_ = true;
    }
    int durum = 0;

    // How many saves the child reported complete after its first mark (read after its death).
    int biten_kayit() {
        int sayi = 0;
        char tampon[256];
        for (ssize_t n; (n = read(okuma_, tampon, sizeof tampon)) > 0;)
            sayi += static_cast<int>(std::count(tampon, tampon + n, 'k'));
        return sayi;
    }

  private:
    pid_t pid_ = -1;
    int okuma_ = -1;
    int hata_ = 0;
    bool bitti_ = false;
};

}  // namespace

TEST(Cokme, KaydederkenOldurulenSurecEskiYaDaYeniProgramiBirakir) {
    const fs::path dizin = test::yeni_dizin("cokme");
    const fs::path db = dizin / "velmora_zil.db";
    const fs::path gunluk = dizin / "velmora_zil.db-journal";
    const Icerik programlar[2] = {beklenen(test::iki_programdan(0)),
                                  beklenen(test::iki_programdan(1))};

    // The kill comes after a random delay of up to two saves, so it falls anywhere in a save
    // and between two saves. A save's time is measured here, on the same disk and build, as the
    // middle of several, so one stall of a busy disk does not stretch every delay; a cap keeps
    // the test's length in bounds when saves are slow.
    std::vector<std::chrono::nanoseconds> sureler;
    int durum = 0;  // which timetable the store holds
    {
        Depo depo(db);
        for (int i = 1; i <= 7; ++i) {
            const auto bas = std::chrono::steady_clock::now();
            depo.program_kaydet(test::iki_programdan(i % 2));
            sureler.push_back(std::chrono::steady_clock::now() - bas);
        }
        durum = 1;
        ASSERT_EQ(okunan(depo), programlar[durum]);
    }
    std::nth_element(sureler.begin(), sureler.begin() + 3, sureler.end());
    const std::chrono::nanoseconds kayit_suresi = sureler[3];
    const std::chrono::nanoseconds en_uzun_gecikme =
        std::min<std::chrono::nanoseconds>(2 * kayit_suresi, std::chrono::milliseconds(150));

    std::mt19937_64 rastgele(std::random_device{}());
    int oldurulen = 0, ortasinda = 0, arasinda = 0, eski = 0, yeni = 0, biten = 0;
    for (int oldurme = 1; oldurme <= OLDURME; ++oldurme) {
        SCOPED_TRACE("kill " + std::to_string(oldurme));
        Kaydedici kaydedici(db, 1 - durum);
        ASSERT_EQ(kaydedici.baslatma_hatasi(), 0) << std::strerror(kaydedici.baslatma_hatasi());
        ASSERT_TRUE(kaydedici.basladi()) << "the saver did not start";
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::uniform_int_distribution<long>(
            0, static_cast<long>(en_uzun_gecikme.count()))(rastgele)));
        kaydedici.oldur();
        ++oldurulen;
        ASSERT_TRUE(WIFSIGNALED(kaydedici.durum) && WTERMSIG(kaydedici.durum) == SIGKILL)
            << "the saver ended on its own with status " << kaydedici.durum;

        // A rollback journal left behind means the kill fell inside a save's transaction.
        const bool islem_ortasinda = fs::exists(gunluk);
        (islem_ortasinda ? ortasinda : arasinda)++;
        const int tamam = kaydedici.biten_kayit();
        biten += tamam;
        // Saves alternate, so after `tamam` complete saves the last one written is known.
        const int son_tamam = tamam % 2 == 0 ? durum : 1 - durum;

        ASSERT_EQ(butunluk(db), "ok");
        Depo depo(db);
        const Icerik icerik = okunan(depo);
        if (icerik == programlar[son_tamam]) {
            ++eski;
            durum = son_tamam;
        } else if (icerik == programlar[1 - son_tamam]) {
            // The save under way had committed before the child could report it.
            ++yeni;
            durum = 1 - son_tamam;
        } else {
            ADD_FAILURE() << "the store holds neither timetable: " << icerik.satirlar.size()
                          << " bells, ders_sayisi_ici " << icerik.ayarlar.at("ders_sayisi_ici");
            break;
        }
        if (islem_ortasinda) {
            EXPECT_EQ(durum, son_tamam) << "a save cut short inside its transaction was kept";
        }
    }
    std::printf(
        "kills %d: inside a save's transaction %d, between saves %d; store held the last "
        "complete timetable %d times, the one being saved %d times; %d saves completed; save "
        "time %.2f ms\n",
        oldurulen, ortasinda, arasinda, eski, yeni, biten,
        std::chrono::duration<double, std::milli>(kayit_suresi).count());
}
