#include "ana_pencere.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "kit/kilavuz.h"
#include "kit/kit.h"
#include "ortak/sabitler.h"
#include "saat_tasiyici.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/gecmis.h"
#include "sayfalar/genel_bakis.h"
#include "sayfalar/hakkinda.h"
#include "sayfalar/muzik_anons.h"
#include "sayfalar/plan_takvimi.h"
#include "sayfalar/resmi_baglantilar.h"
#include "sayfalar/sayfa.h"
#include "sayfalar/tatil_gunleri.h"
#include "sayfalar/toren.h"
#include "sayfalar/zil_programi.h"
#include "sayfalar/zil_sesleri.h"
#include "ses/konusma.h"
#include "ses/ses_dosyalari.h"
#include "sistem/yollar.h"

namespace vz {

namespace {

template <typename T>
Sayfa* yap(QWidget* parent, SayfaBaglami& baglam) {
    return new T(parent, baglam);
}

constexpr const char* NAV_YAZI = "#E7D8C6";

QString nav_stili(bool secili) {
    return QString(
               "QPushButton { background: %1; color: %2; border: none; border-radius: 10px; "
               "text-align: left; padding-left: 6px; }"
               "QPushButton:hover { background: %3; }")
               .arg(secili ? renk(BRAND_ORANGE) : QString("transparent"),
                    // The selected button keeps an orange under the pointer: brown text on the dark
                    // hover fill would be unreadable.
                    secili ? renk(TEXT_ON_ORANGE) : renk(NAV_YAZI),
                    secili ? renk(BRAND_ORANGE_DARK) : renk(SIDEBAR_HOVER)) +
           odak_kenari(secili ? BRAND_BROWN : BRAND_ORANGE);
}

// The system clock, or the tests' own, corrected by the clock check when asked.
std::shared_ptr<DuzeltilmisSaat> duzeltilmis_saat(const AppOrtami& ortam) {
    if (!ortam.saat) return std::make_shared<DuzeltilmisSaat>();
    return std::make_shared<DuzeltilmisSaat>([saat = ortam.saat] { return sistem_ani(saat()); },
                                             ortam.sabit_saat);
}

Zamanlayici::SaatKaynagi saat_kaynagi(const std::shared_ptr<DuzeltilmisSaat>& saat) {
    return [saat] { return saat->oku(); };
}

SesKatmani ses_katmani(const AppOrtami& ortam) {
    return ortam.ses.cal && ortam.ses.dur ? ortam.ses : oynatici_katmani();
}

}  // namespace

const std::array<MenuSatiri, 10> MENU{{
    {"dashboard", "  Genel Bakış", &yap<DashboardSayfa>},
    {"program", "  Zil Programı", &yap<ProgramSayfa>},
    {"plan_takvimi", "  Plan Takvimi", &yap<PlanTakvimiSayfa>},
    {"sesler", "  Zil Sesleri", &yap<SeslerSayfa>},
    {"toren", "  Tören", &yap<TorenSayfa>},
    {"muzik", "  Müzik ve Anons", &yap<MuzikAnonsSayfa>},
    {"tatil", "  Tatil Günleri", &yap<TatilSayfa>},
    {"baglantilar", "  Resmi Bağlantılar", &yap<BaglantilarSayfa>},
    {"ayarlar", "  Ayarlar", &yap<AyarlarSayfa>},
    {"hakkinda", "  Hakkında", &yap<HakkindaSayfa>},
}};

App::App(AppOrtami ortam)
    : QWidget(nullptr),
      depo(ortam.db_yolu.empty() ? DB_YOLU() : ortam.db_yolu),
      tatbikat(depo, ses_katmani(ortam), [this] { return simdi(); }),
      ses(tatbikat.korumali_katman()),
      diyalog(ortam.diyalog ? ortam.diyalog : qt_diyaloglari()),
      adres_ac(ortam.adres_ac
                   ? ortam.adres_ac
                   : [](const QString& adres) { return QDesktopServices::openUrl(QUrl(adres)); }),
      zil_saati(duzeltilmis_saat(ortam)),
      zamanlayici(depo, nullptr, saat_kaynagi(zil_saati), ses.cal),
      tepsi([this] { _tepsiden_goster(); }, [this] { _tamamen_cik(); }, ortam.tepsi_mevcut,
            // A box over a window hidden in the tray would show nowhere: it stands alone then.
            [this] { kilavuzu_ac(isVisible() ? this : nullptr, *diyalog, adres_ac); }),
      baglam{depo,
             zamanlayici,
             ses,
             diyalog,
             adres_ac,
             [this](const QString& metin) { durum_bildir(metin); },
             [this] { return simdi(); }},
      saat_(saat_kaynagi(zil_saati)),
      bildirim_(ortam.bildirim ? ortam.bildirim
                               : [this](const QString& baslik, const QString& mesaj, bool uyari) {
                                     tepsi.bildir(baslik, mesaj, uyari);
                                 }) {
    gorunum_uygula(depo.ayar("tema", "light") == "dark");

    setWindowTitle(APP_NAME);
    resize(1040, 680);
    setMinimumSize(940, 620);
    setObjectName("anaPencere");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString("QWidget#anaPencere { background: %1; }").arg(renk(PAGE_BG)));
    const QIcon simge(QString::fromStdString(yol_metni(kaynak_yolu("assets/icon.ico"))));
    if (!simge.isNull()) setWindowIcon(simge);

    // A bell's outcome is published by the scheduler thread, which tells the window; nothing
    // polls for it while the program waits in the tray.
    zamanlayici.sonuc_olunca(
        [this] { QMetaObject::invokeMethod(this, &App::_sonuclari_bildir, Qt::QueuedConnection); });
    zamanlayici.aksaklik_olunca([this](const Aksaklik& aksaklik) {
        QMetaObject::invokeMethod(
            this, [this, aksaklik] { _aksaklik(aksaklik); }, Qt::QueuedConnection);
    });
    // Before the scheduler's first check: a date that cannot be right holds the bells from the
    // start.
    saat_bekcisi = std::make_unique<SaatBekcisi>(
        depo, zamanlayici, zil_saati, ortam.saat_tasiyici ? ortam.saat_tasiyici : udp_ile_sor,
        ortam.sistem_saati ? ortam.sistem_saati() : sistem_saati(),
        ortam.yapim_tarihi.empty() ? program_yapim_tarihi() : ortam.yapim_tarihi);
    baglam.saat = saat_bekcisi.get();
    baglam.tatbikat = &tatbikat;
    tepsi.tatbikat_menusu(
        [this](const TatbikatSinyali& sinyal) {
            // A box over a window hidden in the tray would show nowhere: it stands alone then.
            tatbikati_baslat(baglam, isVisible() ? this : nullptr, sinyal, true);
        },
        [this] { tatbikati_durdur(baglam); });
    tatbikat.degisince(
        [this] { QMetaObject::invokeMethod(this, &App::_tatbikat_degisti, Qt::QueuedConnection); });
    // An alarm cuts the break music at once; the music's own check would take up to a tenth of a
    // second more.
    tatbikat.baslarken([this] {
        if (muzik) muzik->sustur();
    });
    // Before the scheduler's first check, so a bell due at the start is held already.
    _tatbikati_surdur();
    saat_bekcisi->baslat();
    // The output chosen on this computer, before the first device check and the first bell.
    if (ses.cikis_sec) ses.cikis_sec(depo.ayar(SES_CIKISI_AYARI, "").value_or(""));
    zamanlayici.basla();
    _muzigi_kur(ortam.muzik_calar);
    _anonslari_kur();

    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(0);
    izgara->setColumnStretch(1, 1);
    izgara->setRowStretch(0, 1);
    izgara->addWidget(_kenar_cubugu(), 0, 0);
    izgara->addWidget(_icerik(), 0, 1);
    izgara->addWidget(_durum_cubugu(), 1, 1);

    git("dashboard");
    // After the dashboard, which tells lastingly when the system does not let the computer be
    // held awake.
    uyanik = std::make_unique<UyanikBekcisi>(
        depo, saat_, ortam.uyanik ? ortam.uyanik : sistem_uyanik_tutucusu(),
        [this](const QString& metin) { uyar("uyanik", "Bilgisayar uyanık tutulamıyor", metin); });
    // The window holds the focus itself at first, so no button shows a focus frame until the user
    // presses Tab.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(500, this, &App::_on_yukle);

    _aygit_kontrol();
    aygit_saati = new QTimer(this);
    connect(aygit_saati, &QTimer::timeout, this, &App::_aygit_kontrol);
    aygit_saati->start(AYGIT_ARALIGI_MS);

    const bool kucuk =
        ortam.argumanlar.contains("--minimized") || depo.ayar("kucuk_basla", "0") == "1";
    if (tepsi.mevcut() && kucuk) QTimer::singleShot(200, this, &App::_tepsiye_kucult);
}

App::~App() {
    if (muzik) {
        muzik->bitir();
        muzik->bildirim_olunca({});
    }
    // The scheduler thread must end before the store it reads goes away, and tell this window
    // nothing more.
    zamanlayici.sonuc_olunca({});
    zamanlayici.aksaklik_olunca({});
    zamanlayici.durdur();
    // Silenced, still stored: the next start takes it up again.
    tatbikat.degisince({});
    tatbikat.baslarken({});
    tatbikat.kapat();
}

// The music yields to the bells' player and to an alarm, and holds during a ceremony countdown.
// Its notices (a file skipped, no folder) come once each, on its thread.
void App::_muzigi_kur(MuzikCalar* calar) {
    muzik = std::make_unique<TeneffusMuzigi>(
        depo, calar ? *calar : platform_muzik_calari(), saat_kaynagi(zil_saati),
        [this] { return (ses.caliyor && ses.caliyor()) || tatbikat.suren() != nullptr; },
        // Held during a ceremony countdown, and while the date cannot be right, like the bells.
        [this] { return toren_geri_sayimi_suruyor() || zamanlayici.ziller_tutuluyor(); });
    muzik->bildirim_olunca([this](const std::string& metin) {
        QMetaObject::invokeMethod(
            this,
            [this, m = QString::fromStdString(metin)] {
                durum_bildir(m);
                bildirim_("Teneffüs Müziği", m, false);
            },
            Qt::QueuedConnection);
    });
    baglam.muzik = muzik.get();
    muzik->basla();
}

QWidget* App::_kenar_cubugu() {
    auto* kenar = new QFrame(this);
    kenar->setObjectName("kenar");
    kenar->setFixedWidth(262);
    kenar->setStyleSheet(
        QString("QFrame#kenar { background: %1; border-radius: 0; }").arg(renk(SIDEBAR_BG)));
    auto* dizi = new QVBoxLayout(kenar);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);

    const QPixmap logo(QString::fromStdString(yol_metni(kaynak_yolu("assets/logo_light.png"))));
    if (!logo.isNull()) {
        auto* resim = new QLabel(kenar);
        resim->setObjectName("logo");
        // A little below the picture's own 200×145, so ten pages' buttons fit under it in the
        // smallest window.
        resim->setPixmap(logo.scaled(186 * resim->devicePixelRatio(),
                                     135 * resim->devicePixelRatio(), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation));
        resim->setFixedSize(186, 135);
        resim->setScaledContents(true);
        // The gaps around the logo give way first in the smallest window, so every page's
        // button keeps its height.
        dizi->addItem(new QSpacerItem(0, 22, QSizePolicy::Minimum, QSizePolicy::Preferred));
        dizi->addWidget(resim, 0, Qt::AlignHCenter);
        dizi->addSpacing(2);
    } else {
        auto* yazi_logo = etiket(kenar, "Velmora", yazi(Aile::SegoeUI, 26, true), BRAND_ORANGE);
        yazi_logo->setObjectName("logo");
        dizi->addSpacing(30);
        dizi->addWidget(yazi_logo, 0, Qt::AlignHCenter);
        dizi->addSpacing(6);
    }
    dizi->addWidget(
        etiket(kenar, "ZİL OTOMASYONU", yazi(Aile::SegoeUISemibold, 11), TEXT_MUTED_ON_DARK), 0,
        Qt::AlignHCenter);
    dizi->addSpacing(6);
    dizi->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Preferred));

    for (const MenuSatiri& satir : MENU) {
        auto* dugme = new QPushButton(QString::fromUtf8(satir.etiket), kenar);
        // Low enough for every page's button under the logo at the smallest window.
        dugme->setFixedHeight(38);
        klavye_odagi(dugme);
        dugme->setFont(yazi(Aile::SegoeUI, 14));
        dugme->setCursor(Qt::PointingHandCursor);
        dugme->setStyleSheet(nav_stili(false));
        const std::string anahtar = satir.anahtar;
        connect(dugme, &QPushButton::clicked, this, [this, anahtar] { git(anahtar); });
        auto* sarmal = new QHBoxLayout();
        sarmal->setContentsMargins(14, 1, 14, 1);
        sarmal->addWidget(dugme);
        dizi->addLayout(sarmal);
        nav_butonlar[anahtar] = dugme;
    }
    dizi->addStretch(1);
    auto* surum = etiket(kenar, QString("Sürüm %1").arg(VERSION), yazi(Aile::SegoeUI, 11),
                         TEXT_MUTED_ON_DARK);
    dizi->addWidget(surum, 0, Qt::AlignHCenter);
    dizi->addSpacing(10);
    return kenar;
}

QWidget* App::_icerik() {
    icerik = new QWidget(this);
    icerik->setObjectName("icerik");
    icerik_izgara_ = new QGridLayout(icerik);
    icerik_izgara_->setContentsMargins(24, 20, 24, 20);
    icerik_izgara_->setRowStretch(0, 1);
    icerik_izgara_->setColumnStretch(0, 1);
    return icerik;
}

QLabel* App::_durum_cubugu() {
    // A long message shows its start and ends in "…", whole in the tooltip; right-aligned text
    // that overflows would lose its start instead.
    durum = new KisaltanEtiket(this, "", yazi(Aile::SegoeUI, 12), BRAND_ORANGE);
    durum->setObjectName("durum");
    durum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    durum->setContentsMargins(24, 0, 24, 6);
    durum->setMinimumHeight(yazi(Aile::SegoeUI, 12).pixelSize() + 12);
    return durum;
}

Sayfa* App::sayfa_olustur(const std::string& anahtar) {
    for (const MenuSatiri& satir : MENU)
        if (anahtar == satir.anahtar) return satir.olustur(icerik, baglam);
    return nullptr;
}

void App::git(const std::string& anahtar) {
    auto bulunan = sayfalar.find(anahtar);
    if (bulunan == sayfalar.end()) {
        Sayfa* yeni = sayfa_olustur(anahtar);
        if (yeni == nullptr) return;
        yeni->hide();
        bulunan = sayfalar.emplace(anahtar, yeni).first;
    }
    Sayfa* sayfa = bulunan->second;

    for (auto& [ad, dugme] : nav_butonlar) dugme->setStyleSheet(nav_stili(ad == anahtar));

    if (aktif_anahtar) {
        if (auto eski = sayfalar.find(*aktif_anahtar); eski != sayfalar.end()) {
            icerik_izgara_->removeWidget(eski->second);
            eski->second->hide();
        }
    }
    icerik_izgara_->addWidget(sayfa, 0, 0);
    sayfa->show();
    sayfa->yenile();
    aktif_anahtar = anahtar;
}

void App::durum_bildir(const QString& metin) {
    durum->setText(metin);
    // Each message has its own timer, which empties the line whatever it shows by then.
    QTimer::singleShot(3500, durum, [this] { durum->clear(); });
}

void App::_on_yukle() {
    for (const MenuSatiri& satir : MENU) {
        if (sayfalar.contains(satir.anahtar) || on_yukleme_hatasi_.contains(satir.anahtar))
            continue;
        try {
            Sayfa* sayfa = sayfa_olustur(satir.anahtar);
            sayfa->hide();
            try {
                sayfa->yenile();
            } catch (...) {
                delete sayfa;
                throw;
            }
            sayfalar[satir.anahtar] = sayfa;
        } catch (...) {
            // Left unregistered, and not tried again by preloading: choosing the page later
            // builds it anew.
            on_yukleme_hatasi_.insert(satir.anahtar);
        }
        // One page per turn keeps every turn of the event loop short.
        QTimer::singleShot(40, this, &App::_on_yukle);
        return;
    }
}

void App::_sonuclari_bildir() {
    for (const ZilSonucu& sonuc : zamanlayici.son_sonuclar()) {
        if (sonuc.sira <= bildirilen_sira_) continue;
        bildirilen_sira_ = sonuc.sira;
        if (sonuc.durum == ZilDurumu::Calindi) continue;
        const QString baslik = sonuc.durum == ZilDurumu::Yedekle ? "Zil yerleşik sesle çalındı"
                               : sonuc.durum == ZilDurumu::Kacirildi  ? "Zil kaçırıldı"
                               : sonuc.durum == ZilDurumu::Susturuldu ? "Zil tatbikat için tutuldu"
                                                                      : "Zil çalınamadı";
        bildirim_(
            baslik,
            QString::fromStdString(sonuc.saat + " — " + sonuc.etiket) + "\n" + sonuc_metni(sonuc),
            duyulmadi(sonuc.durum));
    }
}

void App::uyar(const QString& anahtar, const QString& baslik, const QString& metin) {
    auto* pano = static_cast<DashboardSayfa*>(sayfalar.at("dashboard"));
    const auto var = pano->uyarilar.find(anahtar);
    const bool yeni = var == pano->uyarilar.end() ||
                      var->second->findChild<QLabel*>("uyariMetni")->text() != metin;
    pano->uyari_goster(anahtar, metin);
    if (yeni) bildirim_(baslik, metin, true);
}

void App::uyari_kaldir(const QString& anahtar) {
    static_cast<DashboardSayfa*>(sayfalar.at("dashboard"))->uyari_kaldir(anahtar);
}

void App::_aksaklik(const Aksaklik& aksaklik) {
    const QString metin = QString::fromStdString(aksaklik.metin);
    switch (aksaklik.tur) {
        case Aksaklik::Tur::AyarOkunamadi:
            uyar("seviye", "Zil varsayılan seviyeyle çalındı",
                 metin + ". Seviyeyi Zil Sesleri ya da Ayarlar sayfasında yeniden ayarlayın.");
            return;
        case Aksaklik::Tur::GecmisYazilamadi:
            QString ne = "Zil geçmişine yazılamadı: " + metin;
            try {
                if (aksaklik.hata) std::rethrow_exception(aksaklik.hata);
            } catch (const std::exception& hata) {
                ne = hata_metni(ne, hata);
            }
            uyar("gecmis", "Zil geçmişine yazılamadı", ne.replace('\n', ' '));
            return;
    }
}

void App::_aygit_kontrol() {
    std::optional<bool> var;
    if (ses.aygit_var) {
        try {
            var = ses.aygit_var();
        } catch (const std::exception&) {
            // A check that fails tells nothing either way: no warning from it.
        }
    }
    const bool yok = var == false;
    // Asked after the check, which has just looked for the chosen output.
    QString eksik;
    if (!yok && ses.eksik_cikis) {
        try {
            eksik = QString::fromStdString(ses.eksik_cikis());
        } catch (const std::exception&) {
            // As above: no warning from a check that fails.
        }
    }
    static_cast<DashboardSayfa*>(sayfalar.at("dashboard"))->ses_aygiti_yok(yok, eksik);
    tepsi.ipucu_ayarla(
        yok ? QString("%1\nSes aygıtı bulunamadı — ziller duyulmayacak").arg(APP_NAME)
        : !eksik.isEmpty()
            ? QString("%1\nSes çıkışı «%2» bulunamadı — varsayılan çıkış kullanılıyor")
                  .arg(APP_NAME, eksik)
            : QString(APP_NAME));
}

void App::closeEvent(QCloseEvent* olay) {
    olay->ignore();
    _kapatma();
}

void App::_kapatma() {
    if (depo.ayar("tepsiye_kapat", "1") == "1" && tepsi.mevcut())
        _tepsiye_kucult();
    else
        _tamamen_cik();
}

void App::_tepsiye_kucult() {
    tepsi.basla();
    hide();
    durum_bildir("");
}

void App::_tepsiden_goster() {
    QMetaObject::invokeMethod(
        this, [this] { _goster_ic(); }, Qt::QueuedConnection);
}

void App::_goster_ic() {
    show();
    raise();
    activateWindow();
}

void App::_tamamen_cik() {
    // The destruction is posted whatever happens; a failing step skips the ones after it.
    struct YikimGonder {
        App* app;
        ~YikimGonder() { app->deleteLater(); }
    } yikim{this};
    zamanlayici.durdur();
    if (anons_saati) anons_saati->stop();
    // An alarm is not ended by closing the program: it is silenced and resumed at the next start.
    tatbikat.kapat();
    ses.dur();
    tepsi.durdur();
}

void App::_anonslari_kur() {
    anonslar = std::make_unique<AnonsMotoru>(depo, ses, saat_, anons_dizini(),
                                             paketli_dizin() / ANONS_ZILI, turkce_seslendir);
    anonslar->hata_olunca([this](const std::string& metin) {
        uyar("anons", "Anons", QString::fromStdString(metin));
    });
    anonslar->tutulurken([this] { return zamanlayici.ziller_tutuluyor(); });
    // Four looks a second: an announcement starts within a quarter second of its turn.
    anons_saati = new QTimer(this);
    connect(anons_saati, &QTimer::timeout, this, [this] { anonslar->_kontrol(); });
    anons_saati->start(250);
}

void App::_tatbikat_istendi(const QString& kod) {
    if (const TatbikatSinyali* sinyal = tatbikat_sinyali(kod.toStdString()))
        tatbikati_baslat(baglam, isVisible() ? this : nullptr, *sinyal, false);
}

void App::_tatbikat_degisti() {
    const std::optional<SurenTatbikat> suren = tatbikat.durum();
    const bool alarm = suren && suren->sinyal->surekli;
    tepsi.tatbikat_goster(alarm ? tatbikat_ozeti(*suren, simdi()) : QString());
    if (auto sayfa = sayfalar.find("dashboard"); sayfa != sayfalar.end())
        static_cast<DashboardSayfa*>(sayfa->second)->tatbikat_goster();
    if (auto sayfa = sayfalar.find("muzik"); sayfa != sayfalar.end()) sayfa->second->yenile();
}

void App::_tatbikati_surdur() {
    std::optional<SurenTatbikat> suren;
    try {
        suren = tatbikat.surdur();
    } catch (const std::exception& hata) {
        // The alarm plays if it could; what failed is its note in the store or the history.
        const QString ne = hata_metni("Süren tatbikat okunamadı ya da geçmişe yazılamadı", hata);
        QMetaObject::invokeMethod(
            this, [this, ne] { uyar("tatbikat", "Tatbikat", ne); }, Qt::QueuedConnection);
        suren = tatbikat.durum();
    }
    if (!suren) return;
    const QString metin =
        QString(
            "%1 program kapanmadan önce başlamıştı ve sürüyor (başladı %2). Bitirmek için "
            "Genel Bakış'taki “Bitti — Tehlike Geçti” düğmesini kullanın.")
            .arg(QString::fromUtf8(suren->sinyal->ad.data(),
                                   static_cast<qsizetype>(suren->sinyal->ad.size())),
                 QString::fromStdString(suren->baslangic.substr(0, 16)));
    // Once the window stands: the status line and the tray come after this.
    QMetaObject::invokeMethod(
        this,
        [this, metin] {
            durum_bildir("Tatbikat sürdürüldü");
            bildirim_("Tatbikat sürüyor", metin, true);
        },
        Qt::QueuedConnection);
}

}  // namespace vz
