// One copy per data folder: a second start shows the first one's window and ends without touching
// the store or ringing; a lock left by a killed copy does not stop the next start; a holder that
// does not answer keeps the new copy out with a message.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLockFile>
#include <fstream>
#include <iterator>
#include <optional>

#include "acilis.h"
#include "ortak/arayuz_yardimci.h"
#include "ortak/kisit.h"
#include "ortak/surec.h"
#include "sistem/zil_kilidi.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace vz;
using test::BEKLEME_MS;
using test::KayitciDiyalog;
using test::Program;

namespace {

std::string icerik(const fs::path& yol) {
    std::ifstream akis(yol, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(akis), {});
}

// The process id written in the lock file, 0 while there is none.
long long kilit_sahibi(const fs::path& veri) {
    std::ifstream akis(veri / "velmora_zil.kilit");
    long long pid = 0;
    akis >> pid;
    return pid;
}

// Writes the lock file as Qt writes it for a holder with process number `pid`.
void kilit_yaz(const fs::path& veri, long long pid) {
    const fs::path ornek_klasor = test::yeni_dizin("ornek_kilit");
    const QString ornek = QString::fromStdString(test::utf8(ornek_klasor / "kilit"));
    QByteArray icerik;
    {
        QLockFile kilit(ornek);
        ASSERT_TRUE(kilit.tryLock(0));
        QFile dosya(ornek);
        ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
        icerik = dosya.readAll();
    }
    icerik = QByteArray::number(pid) + icerik.mid(icerik.indexOf('\n'));
    fs::create_directories(veri);
    QFile hedef(QString::fromStdString(test::utf8(veri / "velmora_zil.kilit")));
    ASSERT_TRUE(hedef.open(QIODevice::WriteOnly));
    hedef.write(icerik);
}

// A store with a bell in the current and the next minute of the real clock, so any copy that
// started its scheduler would ring at once.
void simdiki_ziller(const fs::path& db) {
    Depo depo(db);
    const auto simdi = std::chrono::system_clock::now();
    for (auto an : {simdi, simdi + 1min})
        depo.zil_ekle(yerel_an(an).saat_metni(), "Deneme", "", "", 1, "ogrenci");
}

}  // namespace

TEST(TekKopya, IkinciBaslangicIlkinPenceresiniGosterirDepoyaDokunmazCalmaz) {
    test::qt();
    const fs::path dizin = test::yeni_dizin("tek_kopya");
    const fs::path veri = dizin / "VelmoraZil";
    const fs::path db = veri / "velmora_zil.db";
    fs::create_directories(veri);
    simdiki_ziller(db);

    // The first copy: this process, on the same data folder, its clock at a bell's minute.
    TekKopya ilk(veri);
    ASSERT_EQ(ilk.baslat(), TekKopya::Sonuc::Ilk);
    EXPECT_EQ(kilit_sahibi(veri), QCoreApplication::applicationPid());
    test::KayitciSes ses;
    AppOrtami ortam;
    ortam.db_yolu = db;
    ortam.ses = ses.katman();
    ortam.tepsi_mevcut = false;
    ortam.uyanik = std::make_shared<test::KayitciUyanik>();
    ortam.diyalog = std::make_shared<KayitciDiyalog>();
    // The fixed clock below may be before this build's date: the clock check must not hold the
    // bell; no server is asked.
    ortam.yapim_tarihi = "2026-01-01";
    ortam.saat_tasiyici = [](const SaatSunucusu&, const std::vector<std::uint8_t>&,
                             std::chrono::milliseconds) {
        return SntpAktarimi{std::nullopt, "sunucu yanıt vermedi"};
    };
    const std::string saat = Depo(db).ziller().front().saat;
    ortam.saat = [saat] {
        return yerel_an_olustur(2026, 12, 14, std::stoi(saat.substr(0, 2)),
                                std::stoi(saat.substr(3, 2)), 5);
    };
    std::unique_ptr<App> pencere(new App(ortam));
    QObject::connect(&ilk, &TekKopya::goster_istendi, pencere.get(), &App::_goster_ic);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ses.calinanlar().empty(); }, BEKLEME_MS))
        << "the first copy rings";
    pencere->hide();  // in the tray
    QTest::qWait(0);
    const std::string once = icerik(db);

    const fs::path ses_cikisi = dizin / "ikinci.raw";
    Program ikinci(dizin, ses_cikisi);
    ASSERT_EQ(ikinci.baslatma_hatasi(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ikinci.bitti_mi(); }, BEKLEME_MS))
        << "the second copy did not end";
    ASSERT_TRUE(WIFEXITED(ikinci.durum));
    EXPECT_EQ(WEXITSTATUS(ikinci.durum), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pencere->isVisible(); }, BEKLEME_MS))
        << "the first copy shows its window";
    EXPECT_FALSE(fs::exists(ses_cikisi)) << "the second copy opened no sound device";
    EXPECT_EQ(icerik(db), once) << "the second copy wrote nothing to the store";
    EXPECT_EQ(kilit_sahibi(veri), QCoreApplication::applicationPid());
}

TEST(TekKopya, OldurulenKopyaninKilidiYeniBaslangiciEngellemez) {
    const fs::path dizin = test::yeni_dizin("oldurulen");
    const fs::path veri = dizin / "VelmoraZil";
    Program ilk(dizin, dizin / "ilk.raw");
    ASSERT_EQ(ilk.baslatma_hatasi(), 0);
    ASSERT_TRUE(test::bekle([&] { return kilit_sahibi(veri) == ilk.pid(); }));
    ilk.sinyal(SIGKILL);
    ASSERT_TRUE(test::bekle([&] { return ilk.bitti_mi(); }));
    ASSERT_TRUE(fs::exists(veri / "velmora_zil.kilit")) << "a killed copy leaves its lock";

    Program yeni(dizin, dizin / "yeni.raw");
    ASSERT_TRUE(test::bekle([&] { return kilit_sahibi(veri) == yeni.pid() || yeni.bitti_mi(); }))
        << "the new copy did not take the stale lock";
    ASSERT_FALSE(yeni.bitti_mi());

    // The killed copy's channel was replaced: a third start is answered by the new copy.
    Program ucuncu(dizin, dizin / "ucuncu.raw");
    ASSERT_TRUE(test::bekle([&] { return ucuncu.bitti_mi(); }));
    EXPECT_TRUE(WIFEXITED(ucuncu.durum) && WEXITSTATUS(ucuncu.durum) == 0);
    EXPECT_FALSE(yeni.bitti_mi());

    // The new copy ends through its window's quit, so it had reached its window.
    yeni.sinyal(SIGTERM);
    ASSERT_TRUE(test::bekle([&] { return yeni.bitti_mi(); }));
    ASSERT_TRUE(WIFEXITED(yeni.durum));
    EXPECT_EQ(WEXITSTATUS(yeni.durum), 0);
    EXPECT_FALSE(fs::exists(veri / "velmora_zil.kilit")) << "a copy that quits removes its lock";
}

// The installer's way: the running copy is asked to quit through its channel, ends as a user's
// quit ends it, and a second request finds none.
TEST(TekKopya, KapatmaIstegiCalisanKopyayiKapatir) {
    test::qt();
    const fs::path dizin = test::yeni_dizin("kapatma");
    const fs::path veri = dizin / "VelmoraZil";
    EXPECT_EQ(TekKopya(veri).kapatmasini_iste(2s), TekKopya::Kapatma::Yoktu);
    Program ilk(dizin, dizin / "ilk.raw");
    ASSERT_EQ(ilk.baslatma_hatasi(), 0);
    ASSERT_TRUE(test::bekle([&] { return kilit_sahibi(veri) == ilk.pid(); }));
    EXPECT_EQ(TekKopya(veri).kapatmasini_iste(60s), TekKopya::Kapatma::Kapandi);
    ASSERT_TRUE(test::bekle([&] { return ilk.bitti_mi(); }));
    ASSERT_TRUE(WIFEXITED(ilk.durum));
    EXPECT_EQ(WEXITSTATUS(ilk.durum), 0);
    EXPECT_EQ(TekKopya(veri).kapatmasini_iste(2s), TekKopya::Kapatma::Yoktu);
}

// --tatbikat hands the alarm to the running copy through its channel: 3 while none runs, 0 once
// the running copy took it, which plays it (heard on SDL's disk driver) and records it; an unknown
// name is a wrong command line.
TEST(TekKopya, TatbikatKomutuCalisanKopyayaGider) {
    test::qt();
    const fs::path dizin = test::yeni_dizin("tatbikat_komutu");
    const fs::path veri = dizin / "VelmoraZil";
    const auto bitir = [](Program& p) {
        EXPECT_TRUE(p.bitmesini_bekle(std::chrono::milliseconds(BEKLEME_MS)));
        return WIFEXITED(p.durum) ? WEXITSTATUS(p.durum) : -1;
    };
    {
        Program yok(dizin, dizin / "yok.raw", {"--tatbikat", "deprem"});
        ASSERT_EQ(yok.baslatma_hatasi(), 0);
        EXPECT_EQ(bitir(yok), 3);
        EXPECT_NE(yok.hata().find("Velmora Zil çalışmıyor; Deprem Tatbikatı çalınamadı"),
                  std::string::npos)
            << yok.hata();
    }
    {
        Program kotu(dizin, dizin / "kotu.raw", {"--tatbikat", "sel"});
        EXPECT_EQ(bitir(kotu), 2);
        EXPECT_NE(kotu.hata().find("bilinmeyen tatbikat: sel"), std::string::npos) << kotu.hata();
    }

    Program ilk(dizin, dizin / "ilk.raw");
    ASSERT_EQ(ilk.baslatma_hatasi(), 0);
    ASSERT_TRUE(test::bekle([&] { return kilit_sahibi(veri) == ilk.pid(); }));
    Program komut(dizin, dizin / "komut.raw", {"--tatbikat", "yangin"});
    EXPECT_EQ(bitir(komut), 0) << komut.hata();
    EXPECT_NE(komut.cikti().find("Yangın Alarmı çalınıyor."), std::string::npos);
    EXPECT_TRUE(test::bekle([&] { return test::ses_duyuldu(dizin / "ilk.raw"); }))
        << "the running copy plays the alarm";
    const std::vector<CalmaKaydi> gecmis =
        Depo(veri / "velmora_zil.db", Depo::SaltOkunur{}).gecmis("2000-01-01");
    ASSERT_EQ(gecmis.size(), 1u);
    EXPECT_EQ(gecmis[0].etiket, "Yangın Alarmı");
    EXPECT_EQ(gecmis[0].durum, ZilDurumu::Calindi);
    EXPECT_FALSE(test::ses_duyuldu(dizin / "komut.raw")) << "the sending copy plays nothing";
    EXPECT_EQ(TekKopya(veri).kapatmasini_iste(60s), TekKopya::Kapatma::Kapandi);
    ASSERT_TRUE(test::bekle([&] { return ilk.bitti_mi(); }));
}

TEST(TekKopya, CevapVermeyenSahipKarsisindaMesajlaCikar) {
    test::qt();
    const fs::path veri = test::yeni_dizin("cevapsiz");
    // A holder that never listens: a live process of this very program.
    const pid_t sahip = fork();
    ASSERT_GE(sahip, 0);
    if (sahip == 0)
        for (;;) pause();
    kilit_yaz(veri, sahip);
    TekKopya kopya(veri, TekKopya::SAHIBE_SABIR + 1500ms);
    KayitciDiyalog diyalog;
    EXPECT_EQ(baska_kopya(kopya, diyalog), 1);
    EXPECT_EQ(kilit_sahibi(veri), sahip) << "a live copy's lock is not taken over";
    kill(sahip, SIGKILL);
    waitpid(sahip, nullptr, 0);
    ASSERT_EQ(diyalog.kutular.size(), 1u);
    EXPECT_EQ(diyalog.kutular[0].baslik, "Hata");
    EXPECT_NE(diyalog.kutular[0].mesaj.find("yanıt vermiyor"), std::string::npos);
    EXPECT_NE(diyalog.kutular[0].mesaj.find("Görev Yöneticisi"), std::string::npos)
        << "the message says what to do";
}

// A lock whose holder is not a copy of this program is taken over at once, without the wait for
// an answer: above all one that names the starting process itself, as the lock of a killed copy
// does when the new copy gets its process number (a new Wine session, a restart).
TEST(TekKopya, BaskasininVeyaKendiNumarasininKilidiniDevralir) {
    test::qt();
    const pid_t yabanci = fork();
    ASSERT_GE(yabanci, 0);
    if (yabanci == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Until the child has become "sleep" it is still this program.
    ASSERT_TRUE(test::bekle([&] {
        return fs::read_symlink("/proc/" + std::to_string(yabanci) + "/exe").filename() == "sleep";
    }));
    const struct {
        const char* ad;
        long long pid;
    } durumlar[] = {{"its own number", getpid()}, {"another program", yabanci}};
    for (const auto& d : durumlar) {
        const fs::path veri = test::yeni_dizin("bayat_kilit");
        kilit_yaz(veri, d.pid);
        const auto bas = std::chrono::steady_clock::now();
        TekKopya kopya(veri, 20s);
        EXPECT_EQ(kopya.baslat(), TekKopya::Sonuc::Ilk) << d.ad;
        EXPECT_LT(std::chrono::steady_clock::now() - bas, 10s) << d.ad;
        EXPECT_EQ(kilit_sahibi(veri), getpid()) << d.ad;
    }
    kill(yabanci, SIGKILL);
    waitpid(yabanci, nullptr, 0);
}

// One bell per computer: a copy on a second data folder starts no scheduler and says why; its own
// folder is free again for when the ringing copy has ended.
TEST(TekKopya, IkinciVeriKlasoruCalmazNedeniniSoyler) {
    test::qt();
    const fs::path klasor_b = test::yeni_dizin("klasor_b");
    std::optional<TekKopya> a(std::in_place, test::yeni_dizin("klasor_a"));
    ASSERT_EQ(a->baslat(), TekKopya::Sonuc::Ilk);
    KayitciDiyalog diyalog;
    {
        TekKopya b(klasor_b);
        EXPECT_NE(a->kanal(), b.kanal());
        EXPECT_EQ(baska_kopya(b, diyalog), 0);
    }
    ASSERT_EQ(diyalog.kutular.size(), 1u);
    EXPECT_NE(diyalog.kutular[0].mesaj.find("başka bir veri klasörüyle zaten çalışıyor"),
              std::string::npos)
        << diyalog.kutular[0].mesaj;
    a.reset();
    TekKopya yeniden(klasor_b);
    EXPECT_EQ(yeniden.baslat(), TekKopya::Sonuc::Ilk) << "free once the ringing copy has ended";
}

namespace {

// The bell lock's state as a child process sees it, run as user `kullanici` (none: this one).
// The child waits for `bekle_fd` to close before it lets go, when given.
pid_t cocukta_kilit(int sonuc_fd, std::optional<uid_t> kullanici, int bekle_fd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (kullanici && setuid(*kullanici) != 0) _exit(2);
    ZilKilidi kilit;
    const char durum = static_cast<char>('0' + static_cast<int>(kilit.durum()));
    if (write(sonuc_fd, &durum, 1) != 1) _exit(3);
    char c;
    if (bekle_fd >= 0) (void)!read(bekle_fd, &c, 1);
    _exit(0);
}

ZilKilidi::Durum oku(int fd) {
    char c = 0;
    EXPECT_EQ(read(fd, &c, 1), 1);
    return static_cast<ZilKilidi::Durum>(c - '0');
}

}  // namespace

// The lock holds across users (root and nobody each ring their own copy otherwise), tells a copy of
// the same user apart from another user's, and is free the moment its holder is killed.
TEST(ZilKilidi, KullanicilarArasiTekZilOlenSahipBirakir) {
    int sonuc[2], bekle_boru[2];
    ASSERT_EQ(pipe(sonuc), 0);
    ASSERT_EQ(pipe(bekle_boru), 0);
    const pid_t sahip = cocukta_kilit(sonuc[1], std::nullopt, bekle_boru[0]);
    ASSERT_EQ(oku(sonuc[0]), ZilKilidi::Durum::Alindi);
    {
        ZilKilidi ayni_kullanici;
        EXPECT_EQ(ayni_kullanici.durum(), ZilKilidi::Durum::BuOturumda);
    }
    if (getuid() == 0) {
        const pid_t nobody = cocukta_kilit(sonuc[1], 65534);
        EXPECT_EQ(oku(sonuc[0]), ZilKilidi::Durum::BaskaOturumda) << "another user's copy";
        waitpid(nobody, nullptr, 0);
    }
    kill(sahip, SIGKILL);
    waitpid(sahip, nullptr, 0);
    ZilKilidi sonra;
    EXPECT_EQ(sonra.durum(), ZilKilidi::Durum::Alindi) << "a killed holder leaves nothing behind";
    for (int fd : {sonuc[0], sonuc[1], bekle_boru[0], bekle_boru[1]}) close(fd);
    if (getuid() != 0) GTEST_SKIP() << "another user's copy needs root to be started";
}

TEST(TekKopya, KilitDosyasiYapilamazsaMesajlaCikar) {
    test::qt();
    const fs::path veri = test::yeni_dizin("salt_okunur");
    chmod(veri.c_str(), 0555);
    KayitciDiyalog diyalog;
    std::optional<int> durum;
    {
        test::IzinlereUy izin;
        TekKopya kopya(veri, 300ms);
        durum = baska_kopya(kopya, diyalog);
    }
    chmod(veri.c_str(), 0755);
    EXPECT_EQ(durum, 1);
    ASSERT_EQ(diyalog.kutular.size(), 1u);
    EXPECT_NE(diyalog.kutular[0].mesaj.find("kilit dosyası"), std::string::npos);
    EXPECT_NE(diyalog.kutular[0].mesaj.find(test::utf8(veri)), std::string::npos);
}
