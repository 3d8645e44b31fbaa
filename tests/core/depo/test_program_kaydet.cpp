// Saving the timetable is one transaction: all of it or none of it, and never half of it for a
// reader on another thread.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "depo/depo.h"
#include "ortak/yardimci.h"

using namespace vz;

namespace {

std::vector<ProgramTablosu> program(int ders, const std::string& saat_on_ek = "08") {
    ProgramTablosu ici{"ici", "1111100", ders, {}};
    ProgramTablosu sonu{"sonu", "0000011", 4, {}};
    for (int n = 1; n <= ders; ++n)
        ici.ziller.push_back({saat_on_ek + ":" + (n < 10 ? "0" : "") + std::to_string(n),
                              std::to_string(n) + ". Ders — Öğrenci", "ogrenci", n});
    sonu.ziller.push_back({"10:00", "(Hafta Sonu) 1. Ders — Çıkış", "cikis", 1});
    return {ici, sonu};
}

}  // namespace

TEST(ProgramKaydet, TumZilleriVeAyarlariDegistirir) {
    Depo depo(test::yeni_dizin("program") / "p.db");
    depo.zil_ekle("07:00", "eski, türsüz", "1111111", "klasik_zil.wav");
    depo.program_kaydet(program(3));
    const auto ziller = depo.ziller();
    ASSERT_EQ(ziller.size(), 4u);
    EXPECT_EQ(ziller[0].saat, "08:01");
    EXPECT_EQ(ziller[0].gunler, "1111100");
    EXPECT_EQ(ziller[0].sira, 1);
    EXPECT_EQ(ziller[0].ses, "");
    EXPECT_EQ(ziller[0].aktif, 1);
    EXPECT_EQ(ziller[3].kapsam, "sonu");
    EXPECT_EQ(ziller[3].gunler, "0000011");
    EXPECT_EQ(depo.ayar("ders_sayisi_ici"), "3");
    EXPECT_EQ(depo.ayar("ders_sayisi_sonu"), "4");
    EXPECT_EQ(depo.ayar("program_gunler_sonu"), "0000011");
}

TEST(ProgramKaydet, YarimdaHataEskiProgramiKorur) {
    Depo depo(test::yeni_dizin("program") / "p.db");
    depo.program_kaydet(program(5));
    depo.ayar_kaydet("program_gunler_ici", "1010100");
    // A real database failure after the deletion: the weekend bell's insert is refused.
    SQLite::Database(depo.yol().string(), SQLite::OPEN_READWRITE)
        .exec(
            "CREATE TRIGGER ret BEFORE INSERT ON ziller WHEN NEW.kapsam = 'sonu' "
            "BEGIN SELECT RAISE(ABORT, 'kayıt reddedildi'); END");
    const auto once = depo.ziller();
    try {
        depo.program_kaydet(program(9, "09"));
        FAIL() << "expected the save to fail";
    } catch (const SQLite::Exception& hata) {
        EXPECT_NE(std::string(hata.what()).find("kayıt reddedildi"), std::string::npos);
    }
    const auto sonra = depo.ziller();
    ASSERT_EQ(sonra.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i) EXPECT_EQ(sonra[i].saat, once[i].saat);
    EXPECT_EQ(depo.ayar("ders_sayisi_ici"), "5");
    EXPECT_EQ(depo.ayar("program_gunler_ici"), "1010100");
    depo.zil_ekle("12:00", "", "1111111", "");  // the store is usable afterwards
}

TEST(ProgramKaydet, OkuyucuYarimProgramGormez) {
    Depo depo(test::yeni_dizin("program") / "p.db");
    depo.program_kaydet(program(16));
    std::atomic<bool> bitti{false};
    std::atomic<int> okuma{0}, yarim{0};
    std::thread okuyucu([&] {
        while (!bitti) {
            const size_t n = depo.ziller().size();
            if (n != 17 && n != 11) ++yarim;
            ++okuma;
        }
    });
    // Saves and reads interleave: each save waits for a read after it, since the store's mutex is
    // not fair and a busy writer could otherwise starve the reader.
    for (int i = 0; i < 60; ++i) {
        depo.program_kaydet(program(i % 2 ? 10 : 16));
        const int once = okuma;
        const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (okuma == once && std::chrono::steady_clock::now() < son) std::this_thread::yield();
    }
    bitti = true;
    okuyucu.join();
    EXPECT_GT(okuma.load(), 10);
    EXPECT_EQ(yarim.load(), 0) << "a reader saw a timetable between its deletion and its writes";
}

// Saving the two tables of the editor leaves the bells of the other day plans as they were.
TEST(ProgramKaydet, DigerPlanlarinZilleriKalir) {
    Depo depo(test::yeni_dizin("program_plan") / "z.db");
    const std::string sinav = depo.plan_ekle("Sınav Günü", "#c0392b");
    depo.zil_ekle("09:00", "Sınav", "0000000", "", 1, "ogrenci", 1, sinav);
    depo.zil_ekle("07:00", "eski", "1111100", "", 1, "ogrenci", 1, "ici");
    depo.program_kaydet(
        {{"ici", "1111100", 8, {{"08:30", "1. Ders", "ogrenci", 1}}}, {"sonu", "0000011", 8, {}}});
    std::vector<std::string> kalan;
    for (const Zil& z : depo.ziller()) kalan.push_back(z.saat + " " + z.etiket + " " + z.kapsam);
    EXPECT_EQ(kalan, (std::vector<std::string>{"08:30 1. Ders ici", "09:00 Sınav " + sinav}));
}
