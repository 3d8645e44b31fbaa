// The window keeps the computer awake while the day's bells are ahead: against a recording
// inhibitor for what it asks and when, and against a mock of logind on a private bus for the real
// inhibitor, taken and released over D-Bus.

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>

#include "ortak/arayuz_yardimci.h"
#include "posix/uyanik_logind.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/genel_bakis.h"

using namespace vz;
using test::BEKLEME_MS;
using test::PencereKurulumu;

namespace {

// 2026-12-14 is a Monday; the window's clock starts at 10:00:30.
void ders_programi(Depo& depo) {
    // At the window's starting clock of 10:00:30, the 08:30 bell has already passed, so 12:00 and
    // 15:30 are the bells still ahead on the first day.
    for (const char* saat : {"08:30", "12:00", "15:30"})
        depo.zil_ekle(saat, "Ders", "1111100", "", 1, "ogrenci");
}

// The instant a wake-up is expected for the bell at saat:dakika on day `gun` of December 2026: the
// bell's own instant minus UYANMA_PAYI. For example, uyanma(15, 8, 30) is the next morning's
// 08:30, less that margin.
std::chrono::system_clock::time_point uyanma(int gun, int saat, int dakika) {
    return sistem_ani(yerel_an_olustur(2026, 12, gun, saat, dakika)) - UYANMA_PAYI;
}

}  // namespace

// Traces one day. At 10:00:30 the hold is on and the wake-up is set for 12:00. After the 15:30
// bell, the hold is dropped and the wake-up moves to the next day's first bell.
TEST(UyanikTutma, GunBoyuTutarSonZildenSonraBirakirUyandirmaSonrakiZile) {
    PencereKurulumu k(false, {}, ders_programi);
    EXPECT_TRUE(k.uyanik->tutuyor) << "12:00 and 15:30 are still ahead";
    EXPECT_EQ(k.uyanik->uyandirma, uyanma(14, 12, 0));

    // 15:40 is ten minutes past the last bell of the day. Moving the clock does not evaluate
    // anything by itself, so the test calls the evaluation directly.
    k.saat(yerel_an_olustur(2026, 12, 14, 15, 40));
    k.app().uyanik->degerlendir();  // the periodic look
    EXPECT_FALSE(k.uyanik->tutuyor) << "the day's last bell has rung";
    EXPECT_EQ(k.uyanik->uyandirma, uyanma(15, 8, 30)) << "woken for tomorrow's first bell";

    // The count of armed wake-ups, taken before the second evaluation, shows that a result equal
    // to the last one arms nothing new.
    const int kurulan = k.uyanik->uyandirma_sayisi;
    k.app().uyanik->degerlendir();
    EXPECT_EQ(k.uyanik->uyandirma_sayisi, kurulan) << "an unchanged wake-up is not armed again";
}

// Pausing, saving the setting and adding a holiday each change the hold without a call to
// degerlendir. The test waits for the effect instead.
TEST(UyanikTutma, DuraklatmaAyarVeTatilHemenEtkiler) {
    PencereKurulumu k(false, {}, ders_programi);
    ASSERT_TRUE(k.uyanik->tutuyor);
    // Runs the event loop until `tutuyor` equals the expected value. It gives false after
    // BEKLEME_MS, so the EXPECT around it fails instead of hanging.
    auto bekle_tutma = [&](bool beklenen) {
        return QTest::qWaitFor([&] { return k.uyanik->tutuyor == beklenen; }, BEKLEME_MS);
    };

    auto& pano = test::sayfa<DashboardSayfa>(k, "dashboard");
    pano.duraklat_btn->click();
    EXPECT_TRUE(bekle_tutma(false)) << "paused: the computer may sleep";
    // While paused, no wake-up is armed at all, not even one for a later bell.
    EXPECT_EQ(k.uyanik->uyandirma, std::nullopt) << "nothing to wake for while paused";
    pano.duraklat_btn->click();
    EXPECT_TRUE(bekle_tutma(true)) << "resumed";

    auto& ayarlar = test::sayfa<AyarlarSayfa>(k, "ayarlar");
    EXPECT_TRUE(ayarlar.uyanik->isChecked()) << "on by default";
    // Ticking the box changes nothing until the save button stores it. It is stored as "0" under
    // `uyanik_tut`.
    ayarlar.uyanik->setChecked(false);
    ayarlar.kaydet_btn->click();
    EXPECT_TRUE(bekle_tutma(false)) << "the setting switched off and saved";
    EXPECT_EQ(k.app().depo.ayar("uyanik_tut"), "0");
    ayarlar.uyanik->setChecked(true);
    ayarlar.kaydet_btn->click();
    EXPECT_TRUE(bekle_tutma(true));

    // The holiday goes straight into the store, not through its page, and the window still notices
    // it. Today has no bells left, so the wake-up moves to the 15th's 08:30.
    k.app().depo.tatil_ekle("2026-12-14", "Kar tatili");
    EXPECT_TRUE(bekle_tutma(false)) << "today became a holiday";
    EXPECT_EQ(k.uyanik->uyandirma, uyanma(15, 8, 30));
}

// The window says it in Turkish, on the dashboard where it lasts; the system's own words (English
// from D-Bus) are for the log only.
TEST(UyanikTutma, TutulamazsaPanodaTurkceBirKezSoylenirZillerCalar) {
    // A recording holder whose every hold fails. It carries a Turkish message for the user and a
    // D-Bus detail meant for the log.
    auto tutucu = std::make_shared<test::KayitciUyanik>();
    tutucu->hata_metni = "Bilgisayarın uykuya geçmesi engellenemedi: deneme.";
    tutucu->hata_ayrintisi = "org.freedesktop.DBus.Error.AccessDenied: Permission denied";
    // The fourth argument puts the recording holder into the environment before the window is
    // built.
    PencereKurulumu k(false, {}, ders_programi, [&](AppOrtami& o) { o.uyanik = tutucu; });
    auto* pano = static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
    ASSERT_TRUE(pano->uyarilar.contains("uyanik"));
    // The warning is the holder's message followed by a fixed sentence saying the bells will not
    // ring if the computer sleeps.
    EXPECT_EQ(pano->uyarilar.at("uyanik")->findChild<QLabel*>("uyariMetni")->text(),
              "Bilgisayarın uykuya geçmesi engellenemedi: deneme. "
              "Bilgisayar uykuya geçerse ziller çalmaz.");
    // There is one notification, and the English detail ("Permission denied") is not in it.
    ASSERT_EQ(k.bildirimler->size(), 1u);
    EXPECT_EQ(k.bildirimler->back().mesaj.find("Permission"), std::string::npos);
    // Counting the attempts before the evaluation shows that it tries the hold again. The
    // notification count shows the repeat is not announced.
    const size_t deneme = tutucu->tutmalar.size();
    k.app().uyanik->degerlendir();
    EXPECT_GT(tutucu->tutmalar.size(), deneme) << "the hold is tried again";
    EXPECT_EQ(k.bildirimler->size(), 1u) << "but said only once";

    // Ten seconds after the 12:00 bell. The bell must still reach the recording sound layer even
    // though the hold failed.
    k.saat(yerel_an_olustur(2026, 12, 14, 12, 0, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !k.ses.calinanlar().empty(); }, BEKLEME_MS))
        << "the bells ring all the same";
}

namespace {

// The bus name logind owns, which the mock claims on the private bus.
constexpr const char* LOGIND = "org.freedesktop.login1";

// A private bus with python-dbusmock's logind on it, for the whole suite.
class LogindTest : public testing::Test {
  protected:
    // Starts a dbus-daemon that writes its address on stdout and reads that line. It then runs
    // dbusmock's logind template with DBUS_SYSTEM_BUS_ADDRESS pointed at the daemon, so its
    // "system" bus is this private one. Setup ends only once the name is registered.
    static void SetUpTestSuite() {
        test::qt();
        veri_yolu_ = new QProcess();
        veri_yolu_->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(veri_yolu_->waitForStarted(BEKLEME_MS)) << "dbus-daemon (package dbus)";
        // The address is read only once a whole line has arrived, so a half-written address is
        // never used.
        ASSERT_TRUE(QTest::qWaitFor([] { return veri_yolu_->canReadLine(); }, BEKLEME_MS));
        adres_ = QString::fromUtf8(veri_yolu_->readLine()).trimmed();

        sahte_ = new QProcess();
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert("DBUS_SYSTEM_BUS_ADDRESS", adres_);
        sahte_->setProcessEnvironment(ortam);
        sahte_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's own Python, which has the package python3-dbusmock.
        sahte_->start("/usr/bin/python3", {"-m", "dbusmock", "--system", "--template", "logind"});
        ASSERT_TRUE(sahte_->waitForStarted(BEKLEME_MS));
        // Every call to baglanti() uses the name "logind-deneme". Qt returns the already open
        // connection for a name it knows, so the whole suite shares one connection.
        QDBusConnection b = baglanti();
        ASSERT_TRUE(b.isConnected()) << b.lastError().message().toStdString();
        // The mock starts asynchronously, so the test polls until it owns the logind name.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return b.interface()->isServiceRegistered(LOGIND).value(); }, BEKLEME_MS))
            << "the logind mock did not come up (package python3-dbusmock)";
    }

    static void TearDownTestSuite() {
        // Drops the shared connection before the daemon behind it is killed.
        QDBusConnection::disconnectFromBus("logind-deneme");
        for (QProcess* p : {sahte_, veri_yolu_}) {
            // A failed ASSERT in setup can return before both processes exist, so either pointer
            // may still be null here.
            if (p == nullptr) continue;
            p->kill();
            p->waitForFinished(BEKLEME_MS);
            delete p;
        }
        sahte_ = veri_yolu_ = nullptr;
    }

    static QDBusConnection baglanti() {
        return QDBusConnection::connectToBus(adres_, "logind-deneme");
    }

    // One entry of ListInhibitors: what is blocked, who holds it, why, and the mode.
    struct Engel {
        QString ne, kim, neden, kip;
    };

    // The inhibitors logind holds now.
    static std::vector<Engel> engeller() {
        // An error reply gives an empty list.
        const QDBusMessage cevap = baglanti().call(QDBusMessage::createMethodCall(
            LOGIND, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "ListInhibitors"));
        std::vector<Engel> liste;
        if (cevap.type() != QDBusMessage::ReplyMessage) return liste;
        const QDBusArgument dizi = cevap.arguments().at(0).value<QDBusArgument>();
        dizi.beginArray();
        while (!dizi.atEnd()) {
            Engel e;
            uint kullanici = 0, surec = 0;
            dizi.beginStructure();
            // The reads follow the entry's (ssssuu) layout in order. The user and process ids are
            // read only to move past them.
            dizi >> e.ne >> e.kim >> e.neden >> e.kip >> kullanici >> surec;
            dizi.endStructure();
            liste.push_back(e);
        }
        dizi.endArray();
        return liste;
    }

    // Taking and releasing travel over D-Bus, so the count is polled until it reaches `n` or time
    // runs out.
    static bool engel_sayisi_olur(size_t n) {
        return QTest::qWaitFor([n] { return engeller().size() == n; }, BEKLEME_MS);
    }

    // Each test must end with logind holding nothing, or the next test would start with a leftover
    // inhibitor.
    void TearDown() override { EXPECT_TRUE(engel_sayisi_olur(0)) << "a test left an inhibitor"; }

    static inline QProcess* veri_yolu_ = nullptr;
    static inline QProcess* sahte_ = nullptr;
    static inline QString adres_;
};

}  // namespace

TEST_F(LogindTest, UykuEngeliAlinirTekKalirBirakilincaKalkar) {
    LogindUyanikTutucu tutucu(baglanti());
    std::vector<std::string> hatalar;
    std::vector<std::string> ayrintilar;
    tutucu.hata_geri([&](const std::string& m, const std::string& a) {
        hatalar.push_back(m);
        ayrintilar.push_back(a);
    });
    // The hold is asynchronous: `tutuyor` turns true only after logind's reply is handled.
    tutucu.tut(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tutucu.tutuyor(); }, BEKLEME_MS));
    // A second hold while one is already held must not take another inhibitor.
    tutucu.tut(true);
    const std::vector<Engel> liste = engeller();
    ASSERT_EQ(liste.size(), 1u) << "holding twice takes one inhibitor";
    EXPECT_EQ(liste[0].ne, "sleep") << "only sleep: the display may still turn off";
    EXPECT_EQ(liste[0].kim, "Velmora Zil");
    EXPECT_EQ(liste[0].kip, "block");
    EXPECT_FALSE(liste[0].neden.isEmpty());

    // `tutuyor` drops at once, but logind's removal is seen only by polling.
    tutucu.tut(false);
    EXPECT_FALSE(tutucu.tutuyor());
    EXPECT_TRUE(engel_sayisi_olur(0)) << "closing the descriptor releases it";
    EXPECT_TRUE(hatalar.empty());
}

// Checks a release that happens while the Inhibit call is still waiting for its reply.
TEST_F(LogindTest, CevaptanOnceBirakilirsaEngelKalmaz) {
    LogindUyanikTutucu tutucu(baglanti());
    tutucu.tut(true);
    tutucu.tut(false);
    // logind answers after the release; the descriptor it sends is dropped at once.
    EXPECT_TRUE(engel_sayisi_olur(0));
    // Handles events that are still pending, such as the late reply, and checks that it does not
    // turn the hold back on.
    QTest::qWait(0);
    EXPECT_FALSE(tutucu.tutuyor());
}

TEST_F(LogindTest, LogindReddederseSoylenir) {
    // Replaces the mock's Inhibit (input ssss, output h) with Python code that raises AccessDenied
    // carrying the text "izin yok".
    QDBusMessage ekle = QDBusMessage::createMethodCall(LOGIND, "/org/freedesktop/login1",
                                                       "org.freedesktop.DBus.Mock", "AddMethod");
    ekle << QString("org.freedesktop.login1.Manager") << QString("Inhibit") << QString("ssss")
         << QString("h")
         << QString(
                "raise dbus.exceptions.DBusException('izin yok', "
                "name='org.freedesktop.DBus.Error.AccessDenied')");
    ASSERT_EQ(baglanti().call(ekle).type(), QDBusMessage::ReplyMessage);
    // The destructor resets the mock when the test's scope ends, even after a failed ASSERT. Later
    // tests then get the template's own Inhibit again.
    struct Geri {
        ~Geri() {
            baglanti().call(QDBusMessage::createMethodCall(LOGIND, "/org/freedesktop/login1",
                                                           "org.freedesktop.DBus.Mock", "Reset"));
        }
    } geri;

    LogindUyanikTutucu tutucu(baglanti());
    std::vector<std::string> hatalar;
    std::vector<std::string> ayrintilar;
    tutucu.hata_geri([&](const std::string& m, const std::string& a) {
        hatalar.push_back(m);
        ayrintilar.push_back(a);
    });
    tutucu.tut(true);
    // The refusal arrives asynchronously through the error callback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hatalar.empty(); }, BEKLEME_MS));
    // The message for the user is a fixed Turkish sentence. The detail keeps both the D-Bus error
    // name and the mock's own text.
    EXPECT_EQ(
        hatalar[0],
        "Bilgisayarın uykuya geçmesi engellenemedi: oturum yöneticisi (logind) izin vermedi.");
    EXPECT_NE(ayrintilar[0].find("izin yok"), std::string::npos) << "the system's words: the log's";
    EXPECT_NE(ayrintilar[0].find("AccessDenied"), std::string::npos) << ayrintilar[0];
    EXPECT_FALSE(tutucu.tutuyor());
}

TEST_F(LogindTest, SistemVeriYoluYoksaSoylenirCokmez) {
    // The socket path is in a fresh directory where nothing listens, so the connection is never
    // made.
    LogindUyanikTutucu tutucu(QDBusConnection::connectToBus(
        "unix:path=" + QString::fromStdString(test::utf8(test::yeni_dizin("yok") / "soket")),
        "olmayan-veri-yolu"));
    std::vector<std::string> hatalar;
    std::vector<std::string> ayrintilar;
    tutucu.hata_geri([&](const std::string& m, const std::string& a) {
        hatalar.push_back(m);
        ayrintilar.push_back(a);
    });
    tutucu.tut(true);
    // This failure is reported at once inside tut(true), without waiting for the event loop.
    ASSERT_EQ(hatalar.size(), 1u);
    EXPECT_EQ(hatalar[0],
              "Bilgisayarın uykuya geçmesi engellenemedi: sistem veri yoluna (D-Bus) "
              "bağlanılamadı.");
    EXPECT_FALSE(ayrintilar[0].empty());
    EXPECT_FALSE(tutucu.tutuyor());
    // Releasing when nothing was taken is part of the test: it must not crash.
    tutucu.tut(false);
    // Removes the failed named connection from Qt's registry.
    QDBusConnection::disconnectFromBus("olmayan-veri-yolu");
}

TEST_F(LogindTest, PencereGercekEngeliGunleAlipBirakir) {
    // This time the window uses the real logind holder, connected over the shared private bus.
    PencereKurulumu k(false, {}, ders_programi, [&](AppOrtami& o) {
        o.uyanik = std::make_shared<LogindUyanikTutucu>(baglanti());
    });
    EXPECT_TRUE(engel_sayisi_olur(1)) << "bells ahead today";
    auto& pano = test::sayfa<DashboardSayfa>(k, "dashboard");
    pano.duraklat_btn->click();
    EXPECT_TRUE(engel_sayisi_olur(0)) << "paused";
    pano.duraklat_btn->click();
    EXPECT_TRUE(engel_sayisi_olur(1)) << "resumed";
    k.saat(yerel_an_olustur(2026, 12, 14, 15, 40));
    k.app().uyanik->degerlendir();
    EXPECT_TRUE(engel_sayisi_olur(0)) << "after the day's last bell";
    // 07:00 on the 15th is before that day's 08:30 bell, so the hold is taken again.
    k.saat(yerel_an_olustur(2026, 12, 15, 7, 0));
    k.app().uyanik->degerlendir();
    EXPECT_TRUE(engel_sayisi_olur(1)) << "the next school day";
    // Deleting the window must release the hold. QPointer clears itself, so the later delete in
    // PencereKurulumu's destructor acts on a null pointer.
    delete k.pencere;
    EXPECT_TRUE(engel_sayisi_olur(0)) << "a program that quits holds nothing";
}
