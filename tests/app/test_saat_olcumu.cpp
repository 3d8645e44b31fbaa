#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "ortak/sahte_saat_sunucusu.h"
#include "saat_tasiyici.h"

using namespace vz;
using namespace vz::test;
using namespace std::chrono_literals;

namespace {

// Looking names up needs Qt's application object, made on the main thread as in the program.
class QtOrtami : public testing::Environment {
  public:
    void SetUp() override { uygulama_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { uygulama_.reset(); }

  private:
    int argc_ = 1;
    char ad_[21] = "saat_olcumu_testleri";
    char* argv_[2] = {ad_, nullptr};
    std::unique_ptr<QCoreApplication> uygulama_;
};
[[maybe_unused]] testing::Environment* const qt_ortami =
    testing::AddGlobalTestEnvironment(new QtOrtami);

SaatSunucusu yerel(const SahteSaatSunucusu& s) { return {"127.0.0.1", s.port()}; }

}  // namespace

// One check against a server answering in each scripted way, through the real UDP carrier.
TEST(SaatOlcumu, SahteSunucuyaKarsi) {
    const struct {
        const char* ad;
        SunucuDavranisi davranis;
        double fark;
        SaatDurumu durum;
        const char* neden_ya_da_uyari;  // the reason of Denetlenemedi, the banner of Yanlis
    } durumlar[] = {
        {"fark 0", SunucuDavranisi::Dogru, 0, SaatDurumu::Dogru, ""},
        {"+3 s", SunucuDavranisi::Dogru, 3, SaatDurumu::Dogru, ""},
        {"+7 s", SunucuDavranisi::Dogru, 7, SaatDurumu::Uyari, ""},
        {"−45 s", SunucuDavranisi::Dogru, -45, SaatDurumu::Yanlis,
         "Bilgisayarın saati 45 sn ileri — ziller yanlış zamanda çalar"},
        {"+2 sa", SunucuDavranisi::Dogru, 7200, SaatDurumu::Yanlis,
         "Bilgisayarın saati 2 sa geri — ziller yanlış zamanda çalar"},
        {"yanlış kaynak", SunucuDavranisi::YanlisKaynak, 0, SaatDurumu::Denetlenemedi,
         "yanıt gönderilen isteğe ait değil"},
        {"ölüm öpücüğü", SunucuDavranisi::OlumOpucugu, 0, SaatDurumu::Denetlenemedi,
         "sunucu isteği geri çevirdi (RATE)"},
        {"stratum 0", SunucuDavranisi::Stratum0, 0, SaatDurumu::Denetlenemedi,
         "sunucunun saati eşitlenmemiş"},
        {"sıçrama 3", SunucuDavranisi::Esitlenmemis, 0, SaatDurumu::Denetlenemedi,
         "sunucunun saati eşitlenmemiş"},
        {"eksik paket", SunucuDavranisi::Eksik, 0, SaatDurumu::Denetlenemedi, "yanıt eksik geldi"},
        {"çöp", SunucuDavranisi::Cop, 0, SaatDurumu::Denetlenemedi,
         "yanıt bir saat sunucusunun yanıtı değil"},
        {"yanıt yok", SunucuDavranisi::Sessiz, 0, SaatDurumu::Denetlenemedi,
         "sunucu yanıt vermedi"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SahteSaatSunucusu sunucu(d.davranis, d.fark);
        SaatDenetcisi denetci(udp_ile_sor, 3, 400ms);
        const SaatSonucu s = denetci.denetle({yerel(sunucu)});
        EXPECT_EQ(s.durum, d.durum) << s.neden;
        if (s.yanit_alindi()) {
            EXPECT_NEAR(s.fark_sn, d.fark, 0.05);
            EXPECT_GE(s.gidis_donus_ms, 0);
            EXPECT_LT(s.gidis_donus_ms, 400);
            EXPECT_EQ(s.sunucu, "127.0.0.1:" + std::to_string(sunucu.port()));
            // Three samples asked, the best kept.
            EXPECT_EQ(sunucu.istek_sayisi(), 3);
            if (s.durum == SaatDurumu::Yanlis) {
                EXPECT_EQ(saat_uyarisi(s), d.neden_ya_da_uyari);
            }
        } else {
            EXPECT_EQ(s.neden,
                      "127.0.0.1:" + std::to_string(sunucu.port()) + ": " + d.neden_ya_da_uyari);
        }
    }
}

// The next server is asked when one fails; one that sent kiss-o'-death is never asked again by
// the same checker, the others are.
TEST(SaatOlcumu, SiradakiSunucuVeOlumOpucugu) {
    SahteSaatSunucusu sessiz(SunucuDavranisi::Sessiz);
    SahteSaatSunucusu opucuk(SunucuDavranisi::OlumOpucugu);
    SahteSaatSunucusu iyi(SunucuDavranisi::Dogru, -12);
    SaatDenetcisi denetci(udp_ile_sor, 3, 300ms);

    const SaatSonucu ilk = denetci.denetle({yerel(sessiz), yerel(opucuk), yerel(iyi)});
    EXPECT_EQ(ilk.durum, SaatDurumu::Uyari);
    EXPECT_NEAR(ilk.fark_sn, -12, 0.05);
    EXPECT_EQ(sessiz.istek_sayisi(), 1);  // no answer: not asked twice in one check
    EXPECT_EQ(opucuk.istek_sayisi(), 1);

    const SaatSonucu ikinci = denetci.denetle({yerel(opucuk), yerel(sessiz)});
    EXPECT_EQ(ikinci.durum, SaatDurumu::Denetlenemedi);
    EXPECT_EQ(opucuk.istek_sayisi(), 1);
    EXPECT_EQ(sessiz.istek_sayisi(), 2);

    EXPECT_EQ(denetci.denetle({}).neden, "saat sunucusu yazılmamış");
    // A name nobody resolves (the reserved .invalid domain).
    const SaatSonucu adsiz = denetci.denetle({{"yok.invalid", 123}});
    EXPECT_EQ(adsiz.durum, SaatDurumu::Denetlenemedi);
    EXPECT_NE(adsiz.neden.find("sunucu bulunamadı"), std::string::npos) << adsiz.neden;
}
