// The clock check in the window: the dashboard's "Saat" line and banners for each answer of a
// scripted SNTP server on 127.0.0.1, the clock the bells ring by, the bells held for a date that
// cannot be right and released, and the settings' card.

#include <gtest/gtest.h>

#include "ortak/arayuz_yardimci.h"
#include "ortak/saat_ayarlari.h"
#include "ortak/sahte_saat_sunucusu.h"
#include "saat_tasiyici.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/genel_bakis.h"

using namespace vz;
using test::BEKLEME_MS;
using test::PencereKurulumu;
using test::SahteSaatSunucusu;
using test::SunucuDavranisi;

namespace {

// A window whose clock check asks `sunucu` over UDP; `hazirla` may store more.
std::unique_ptr<PencereKurulumu> pencere(const SahteSaatSunucusu& sunucu,
                                         std::function<void(Depo&)> hazirla = {},
                                         std::function<void(AppOrtami&)> ortam = {}) {
    const std::string ad = "127.0.0.1:" + std::to_string(sunucu.port());
    return std::make_unique<PencereKurulumu>(
        false, QStringList{},
        [=](Depo& depo) {
            depo.ayar_kaydet(AYAR_SAAT_SUNUCULARI, ad);
            if (hazirla) hazirla(depo);
        },
        [=](AppOrtami& o) {
            o.saat_tasiyici = udp_ile_sor;
            if (ortam) ortam(o);
        });
}

// The application object first, on this thread, before a server's thread makes a socket.
struct QtOnce {
    QtOnce() { test::qt(); }
};

bool denetlendi(PencereKurulumu& k) {
    return QTest::qWaitFor(
        [&] {
            const auto d = k.app().saat_bekcisi->durum();
            return d.son && !d.denetleniyor;
        },
        BEKLEME_MS);
}

QString uyari(DashboardSayfa& pano, const char* anahtar) {
    const auto var = pano.uyarilar.find(anahtar);
    if (var == pano.uyarilar.end()) return {};
    return var->second->findChild<QLabel*>("uyariMetni")->text();
}

}  // namespace

TEST(SaatPenceresi, PanodakiSaatSatiriVeUyarilar) {
    const QtOnce qt;
    const struct {
        const char* ad;
        SunucuDavranisi davranis;
        double fark;
        const char* satir_basi;
        const char* kirmizi;  // the red banner's start; empty when there is none
    } durumlar[] = {
        {"fark 0", SunucuDavranisi::Dogru, 0, "Saat doğru (fark 0,", ""},
        {"+3 s", SunucuDavranisi::Dogru, 3, "Saat doğru (fark 3,", ""},
        {"+7 s: a note", SunucuDavranisi::Dogru, 7, "Saat 7,0 sn geri (", ""},
        {"−45 s", SunucuDavranisi::Dogru, -45, "Saat 45 sn ileri (",
         "Bilgisayarın saati 45 sn ileri — ziller yanlış zamanda çalar. Ayarlar'da"},
        {"+2 h", SunucuDavranisi::Dogru, 7200, "Saat 2 sa geri (",
         "Bilgisayarın saati 2 sa geri — ziller yanlış zamanda çalar. Fark 15 dakikadan büyük"},
        {"no answer: quiet", SunucuDavranisi::Sessiz, 0, "Saat denetlenemedi: 127.0.0.1:", ""},
        {"kiss-o'-death", SunucuDavranisi::OlumOpucugu, 0, "Saat denetlenemedi: 127.0.0.1:", ""},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SahteSaatSunucusu sunucu(d.davranis, d.fark);
        auto k = pencere(sunucu);
        ASSERT_TRUE(denetlendi(*k));
        auto& pano = test::sayfa<DashboardSayfa>(*k, "dashboard");
        EXPECT_TRUE(pano.saat_durumu->text().startsWith(QString::fromUtf8(d.satir_basi)))
            << pano.saat_durumu->text().toStdString();
        if (*d.kirmizi == '\0') {
            EXPECT_TRUE(uyari(pano, "saat").isEmpty()) << uyari(pano, "saat").toStdString();
        } else {
            EXPECT_TRUE(uyari(pano, "saat").startsWith(QString::fromUtf8(d.kirmizi)))
                << uyari(pano, "saat").toStdString();
        }
        EXPECT_FALSE(pano.tarih_onay_btn);
    }
}

// Asked to ring by the true time, the window's clock (the bells' and the dashboard's) follows the
// server, and the dashboard says so.
TEST(SaatPenceresi, DogruSaateGoreCalarVeSoyler) {
    const QtOnce qt;
    SahteSaatSunucusu sunucu(SunucuDavranisi::Dogru, -45);
    auto k = pencere(sunucu, [](Depo& depo) { depo.ayar_kaydet(AYAR_DOGRU_SAATLE_CAL, "1"); });
    ASSERT_TRUE(denetlendi(*k));
    const std::int64_t fark = k->app().saat_bekcisi->durum().duzeltme_ms;
    EXPECT_NEAR(static_cast<double>(fark), -45'000, 100);
    const YerelAn an = k->app().simdi();
    EXPECT_EQ(an.saat_metni(), "09:59") << "10:00:30 by the computer, 45 s ahead";
    auto& pano = test::sayfa<DashboardSayfa>(*k, "dashboard");
    EXPECT_TRUE(pano.saat_durumu->text().contains("Ziller doğru saate göre çalıyor (45 sn geri)"))
        << pano.saat_durumu->text().toStdString();
    EXPECT_TRUE(uyari(pano, "saat").contains("Ziller doğru saate göre çalıyor"));
}

// The computer's clock set right after the measurement (45 s back, as "Saati eşitle" does): the
// bells stop following the old offset at once, and the clock is measured again.
TEST(SaatPenceresi, SaatAyarlanincaEskiFarkBirakilir) {
    const QtOnce qt;
    SahteSaatSunucusu sunucu(SunucuDavranisi::Dogru, -45);
    auto sabit = std::make_shared<std::atomic<std::int64_t>>(0);
    auto k = pencere(
        sunucu, [](Depo& depo) { depo.ayar_kaydet(AYAR_DOGRU_SAATLE_CAL, "1"); },
        [sabit](AppOrtami& o) {
            o.sabit_saat = [sabit] {
                return std::chrono::steady_clock::time_point(std::chrono::milliseconds(*sabit));
            };
        });
    ASSERT_TRUE(denetlendi(*k));
    EXPECT_NEAR(static_cast<double>(k->app().zil_saati->duzeltme_ms()), -45'000, 100);
    EXPECT_EQ(k->app().simdi().saat_metni(), "09:59");

    *sabit += 60'000;
    k->saat(yerel_an_olustur(2026, 12, 14, 10, 0, 45));  // a minute on, 45 s back
    EXPECT_EQ(k->app().zil_saati->duzeltme_ms(), 0);
    EXPECT_EQ(k->app().simdi().saat_metni(), "10:00");

    const int onceki = sunucu.istek_sayisi();
    auto* atlama = k->app().saat_bekcisi->findChild<QTimer*>("saatAtlamasiDenetimi");
    ASSERT_TRUE(atlama);
    atlama->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sunucu.istek_sayisi() > onceki; }, BEKLEME_MS));
    EXPECT_TRUE(denetlendi(*k));
    atlama->start(SaatBekcisi::ATLAMA_DENETIMI_MS);
    // This server still says 45 s: measured after the step, it is followed again.
    EXPECT_NEAR(static_cast<double>(k->app().zil_saati->duzeltme_ms()), -45'000, 100);
}

// A date before the build: the bells are held and written to the history as held, until the user
// confirms the date; or until a server answers near the computer's clock.
TEST(SaatPenceresi, ImkansizTarihteZillerTutulur) {
    const QtOnce qt;
    SahteSaatSunucusu sessiz(SunucuDavranisi::Sessiz);
    auto k = pencere(
        sessiz, [](Depo& depo) { depo.zil_ekle("10:01", "Ders", "1111111", "", 1, "ogrenci"); },
        [](AppOrtami& o) { o.yapim_tarihi = "2027-01-01"; });
    auto& pano = test::sayfa<DashboardSayfa>(*k, "dashboard");
    EXPECT_TRUE(k->app().zamanlayici.ziller_tutuluyor());
    EXPECT_TRUE(uyari(pano, "tarih")
                    .startsWith("Ziller çalmıyor: Bilgisayarın tarihi 14 Aralık 2026: bu, "
                                "programın yapıldığı tarihten "
                                "(1 Ocak 2027) önce."))
        << uyari(pano, "tarih").toStdString();
    ASSERT_TRUE(pano.tarih_onay_btn);
    EXPECT_TRUE(pano.tarih_onay_btn->isVisible());

    k->saat(yerel_an_olustur(2026, 12, 14, 10, 1, 5));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto g = k->app().depo.gecmis("2026-12-14");
            return !g.empty() && g.front().neden == TUTMA_NEDENI;
        },
        BEKLEME_MS));
    EXPECT_TRUE(k->ses.calinanlar().empty());

    k->diyalog->cevaplar.push_back(true);
    pano.tarih_onay_btn->click();
    EXPECT_FALSE(k->app().zamanlayici.ziller_tutuluyor());
    EXPECT_TRUE(uyari(pano, "tarih").isEmpty());
    EXPECT_FALSE(pano.tarih_onay_btn);

    // A server's answer releases the bells by itself.
    SahteSaatSunucusu iyi(SunucuDavranisi::Dogru, 0.2);
    auto k2 = pencere(iyi, {}, [](AppOrtami& o) { o.yapim_tarihi = "2027-01-01"; });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !k2->app().zamanlayici.ziller_tutuluyor(); }, BEKLEME_MS));
}

// The settings' card: what it stores, what it refuses, and "Şimdi denetle".
TEST(SaatPenceresi, AyarlarKarti) {
    const QtOnce qt;
    SahteSaatSunucusu sunucu(SunucuDavranisi::Dogru, 12);
    auto k = pencere(sunucu);
    ASSERT_TRUE(denetlendi(*k));
    auto& ayarlar = test::sayfa<AyarlarSayfa>(*k, "ayarlar");
    SaatBolumu& saat = *ayarlar.saat;
    EXPECT_TRUE(saat.son_sonuc->text().startsWith("Saat 12 sn geri"))
        << saat.son_sonuc->text().toStdString();
    EXPECT_TRUE(saat.denetim->isChecked());
    EXPECT_FALSE(saat.dogru_saat->isChecked()) << "off by default";
    EXPECT_EQ(saat.duzeltme->value(), 0);

    saat.sunucular->setText("saat.okul:70000");
    ayarlar.kaydet_btn->click();
    ASSERT_EQ(k->diyalog->kutular.size(), 1U);
    EXPECT_EQ(k->diyalog->kutular[0].baslik, "Ayarlar kaydedilemedi");
    EXPECT_EQ(k->app().depo.ayar(AYAR_SAAT_SUNUCULARI),
              "127.0.0.1:" + std::to_string(sunucu.port()));

    saat.sunucular->setText("127.0.0.1:" + QString::number(sunucu.port()) + "  0.pool.ntp.org");
    saat.dogru_saat->setChecked(true);
    saat.duzeltme->setValue(-20);
    ayarlar.kaydet_btn->click();
    EXPECT_EQ(k->app().depo.ayar(AYAR_ZIL_SAATI_DUZELTMESI), "-20");
    EXPECT_EQ(k->app().depo.ayar(AYAR_DOGRU_SAATLE_CAL), "1");
    EXPECT_NEAR(static_cast<double>(k->app().saat_bekcisi->durum().duzeltme_ms), 12'000 - 20'000,
                100);

    const int onceki = sunucu.istek_sayisi();
    saat.denetle_btn->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sunucu.istek_sayisi() > onceki; }, BEKLEME_MS));
    EXPECT_TRUE(denetlendi(*k));

    // Without a system to ask, "Saati eşitle" says so in Turkish.
    saat.esitle_btn->click();
    ASSERT_EQ(k->diyalog->kutular.size(), 2U);
    EXPECT_EQ(k->diyalog->kutular[1].baslik, "Saat eşitlenemedi");
}
