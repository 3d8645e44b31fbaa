#include "sayfalar/genel_bakis.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <algorithm>

#include "kit/diyalog.h"
#include "kit/kit.h"
#include "ortak/saat_ekleri.h"
#include "ortak/sabitler.h"
#include "sayfalar/gecmis.h"
#include "sayfalar/muzik_anons.h"
#include "sayfalar/muzik_bolumu.h"
#include "sayfalar/sinav_modu_penceresi.h"
#include "takvim/tatil_takvimi.h"
#include "zamanlama/calma.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/zamanlayici.h"
#include "zamanlama/zil_turleri.h"

namespace vz {

namespace {

// A tick waits a hair past the second so the clock already reads the new one.
constexpr int SANIYE_PAYI_MS = 5;

QString q(const std::string& metin) { return QString::fromStdString(metin); }

QVBoxLayout* kart_dizisi(QWidget* kart) {
    auto* dizi = new QVBoxLayout(kart);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    return dizi;
}

QFrame* ayrac(QWidget* parent) {
    auto* cizgi = new QFrame(parent);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QString("background: %1; border: none;").arg(renk(CARD_BORDER)));
    return cizgi;
}

// A gap of that height that shrinks, down to nothing, before the labels around it are cut.
void esnek_bosluk(QVBoxLayout* dizi, int yukseklik) {
    dizi->addSpacerItem(
        new QSpacerItem(0, yukseklik, QSizePolicy::Minimum, QSizePolicy::Preferred));
}

// The label of the next bell, after its date and day when it rings on another day than today.
QString sonraki_zil_adi(const SonrakiZil& zil, const YerelAn& an) {
    if (zil.tarih == an.tarih_metni()) return q(zil.etiket);
    const auto gun = tarih_coz(zil.tarih);
    if (!gun) return q(zil.etiket);
    const std::chrono::year_month_day t{*gun};
    const std::chrono::weekday hg{*gun};
    return QString("%1.%2.%3 %4 · %5")
        .arg(static_cast<unsigned>(t.day()), 2, 10, QChar('0'))
        .arg(static_cast<unsigned>(t.month()), 2, 10, QChar('0'))
        .arg(static_cast<int>(t.year()))
        .arg(QString::fromUtf8(GUN_ADLARI[hg.iso_encoding() - 1]), q(zil.etiket));
}

}  // namespace

DashboardSayfa::DashboardSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(0);
    for (int sutun = 0; sutun < 3; ++sutun) izgara->setColumnStretch(sutun, 1);
    izgara->setRowStretch(4, 1);  // leftover space stays empty under the last row

    auto* baslik = baslik_etiket(this, "Genel Bakış", 24);
    baslik->setContentsMargins(4, 0, 4, 2);
    izgara->addWidget(baslik, 0, 0, 1, 3);
    okul_etiket = new KisaltanEtiket(this, "", yazi(Aile::SegoeUI, 12), TEXT_MUTED);
    okul_etiket->setContentsMargins(4, 0, 4, 14);
    // The warnings go under the school's name, above the cards, one per line.
    auto* ust = new QWidget(this);
    auto* ust_dizi = new QVBoxLayout(ust);
    ust_dizi->setContentsMargins(0, 0, 0, 0);
    ust_dizi->setSpacing(0);
    ust_dizi->addWidget(okul_etiket);
    ust_dizi->addWidget(_tatbikat_bandi_yap());
    uyari_dizi_ = new QVBoxLayout();
    uyari_dizi_->setContentsMargins(4, 0, 4, 0);
    uyari_dizi_->setSpacing(4);
    ust_dizi->addLayout(uyari_dizi_);
    izgara->addWidget(ust, 1, 0, 1, 3);
    // Beside the title, where it cannot be missed and takes no height from the cards.
    aygit_uyari = new QLabel(this);
    aygit_uyari->setObjectName("aygitUyari");
    aygit_uyari->setFont(yazi(Aile::SegoeUISemibold, 14));
    aygit_uyari->setAlignment(Qt::AlignCenter);
    aygit_uyari->setStyleSheet(
        QString("QLabel#aygitUyari { background: %1; color: %2; border: 1px solid %2; "
                "border-radius: 10px; padding: 5px 14px; margin: 0 4px 0 0; }")
            .arg(renk(DELETE_FILL), renk(WARN_RED)));
    ses_aygiti_yok(false);
    izgara->addWidget(aygit_uyari, 0, 1, 1, 2, Qt::AlignRight | Qt::AlignVCenter);

    // Cards sit in cells padded by a wrapper, since a card's own margins would move its content.
    auto hucre = [&](QWidget* kart, int satir, int sutun, int genislik, QMargins m) {
        auto* sarmal = new QWidget(this);
        auto* dizi = new QVBoxLayout(sarmal);
        dizi->setContentsMargins(m);
        dizi->addWidget(kart);
        izgara->addWidget(sarmal, satir, sutun, 1, genislik);
    };
    hucre(saat_karti(), 2, 0, 2, {4, 4, 8, 4});
    hucre(sonraki_karti(), 2, 2, 1, {8, 4, 4, 4});
    hucre(hemen_cal_karti(), 3, 0, 2, {4, 8, 8, 8});
    hucre(bugun_karti(), 3, 2, 1, {8, 8, 4, 8});

    saat_durumu->setObjectName("saatDurumu");
    saat_durumu->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    saat_durumu->setContentsMargins(12, 4, 12, 0);
    saat_durumu->hide();
    if (app.saat) connect(app.saat, &SaatGozcusu::degisti, this, &DashboardSayfa::_saat_goster);
    _saat_goster();

    _after_id = new QTimer(this);
    _after_id->setObjectName("saatTiki");
    _after_id->setSingleShot(true);
    connect(_after_id, &QTimer::timeout, this, &DashboardSayfa::_tik);
    _tik();
}

QWidget* DashboardSayfa::saat_karti() {
    auto* kart = new Kart(this);
    auto* dizi = kart_dizisi(kart);
    saat_etiket = etiket(kart, "--:--:--", yazi(Aile::SegoeUI, 54, true), BRAND_BROWN);
    // The clock changes every second: at a fixed size, wide enough for any time, a new text only
    // repaints it instead of laying out the whole page again.
    const QFontMetrics olcu(saat_etiket->font());
    int genislik = 0;
    for (QChar rakam = '0'; rakam <= '9'; rakam = QChar(rakam.unicode() + 1))
        genislik = std::max(genislik, olcu.horizontalAdvance(QString("%1%1:%1%1:%1%1").arg(rakam)));
    saat_etiket->setFixedSize(genislik + 8, saat_etiket->sizeHint().height());
    saat_etiket->setAlignment(Qt::AlignCenter);
    tarih_etiket = etiket(kart, "", yazi(Aile::SegoeUI, 15), TEXT_MUTED);
    rozet = new QLabel(kart);
    rozet->setFixedSize(180, 34);
    rozet->setAlignment(Qt::AlignCenter);
    rozet->setFont(yazi(Aile::SegoeUISemibold, 14));
    // The holiday's description, under the badge that says "BUGÜN TATİL".
    tatil_etiket = new KisaltanEtiket(kart, "", yazi(Aile::SegoeUI, 13), BRAND_BROWN);
    tatil_etiket->setObjectName("tatilAciklamasi");
    tatil_etiket->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    tatil_etiket->setContentsMargins(18, 6, 18, 0);
    tatil_etiket->hide();
    duraklat_btn = birincil_buton(kart, "Duraklat", [this] { _duraklat_degistir(); });
    saat_durumu = etiket(kart, "", yazi(Aile::SegoeUI, 12), TEXT_MUTED);
    saat_durumu->setWordWrap(true);
    // At the smallest window with warnings above, the line gives way before the cards do: the
    // banners say what matters.
    saat_durumu->setMinimumHeight(1);

    // The gaps give way first where the window is too low for a holiday's description.
    esnek_bosluk(dizi, 22);
    dizi->addWidget(saat_etiket, 0, Qt::AlignHCenter);
    dizi->addWidget(tarih_etiket, 0, Qt::AlignHCenter);
    dizi->addWidget(saat_durumu);
    esnek_bosluk(dizi, 16);
    dizi->addWidget(rozet, 0, Qt::AlignHCenter);
    dizi->addWidget(tatil_etiket);
    esnek_bosluk(dizi, 16);
    dizi->addWidget(duraklat_btn, 0, Qt::AlignHCenter);
    esnek_bosluk(dizi, 20);
    return kart;
}

QWidget* DashboardSayfa::sonraki_karti() {
    auto* kart = new Kart(this);
    auto* dizi = kart_dizisi(kart);
    sonraki_saat = etiket(kart, "—", yazi(Aile::SegoeUI, 40, true), BRAND_ORANGE);
    // Two lines at most: enough for a lesson and its bell type at the default size.
    sonraki_ad = new KisaltanEtiket(kart, "", yazi(Aile::SegoeUI, 13), BRAND_BROWN, 2);
    sonraki_ad->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sonraki_ad->setContentsMargins(12, 0, 12, 0);

    // The last bell's part of the card is one control: a click, or Enter or Space after Tab,
    // opens the ring history.
    son_alan = new OdaklanirCerceve(kart, "sonCalanAlani", [this] { _gecmisi_ac(); });
    son_alan->setToolTip("Zil geçmişini göster");
    son_alan->setAccessibleName("Son Çalan — zil geçmişini göster");
    auto* alan_dizi = new QVBoxLayout(son_alan);
    alan_dizi->setContentsMargins(2, 3, 2, 4);
    alan_dizi->setSpacing(0);
    son_calan = new KisaltanEtiket(son_alan, "—", yazi(Aile::SegoeUISemibold, 16), BRAND_BROWN, 2);
    son_ayrinti = new KisaltanEtiket(son_alan, "", yazi(Aile::SegoeUI, 12), TEXT_MUTED, 2);
    son_ayrinti->setObjectName("sonAyrinti");
    son_ayrinti->hide();
    for (QLabel* e : {son_calan, son_ayrinti}) {
        e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        e->setContentsMargins(4, 0, 4, 0);
    }
    // The arrow tells that the part opens something.
    alan_dizi->addWidget(etiket(son_alan, "Son Çalan  ›", yazi(Aile::SegoeUI, 13), TEXT_MUTED), 0,
                         Qt::AlignHCenter);
    alan_dizi->addWidget(son_calan);
    alan_dizi->addWidget(son_ayrinti);

    // The gaps give way first where the window is too low for the reason of a failed bell.
    esnek_bosluk(dizi, 22);
    dizi->addWidget(etiket(kart, "Sonraki Zil", yazi(Aile::SegoeUI, 13), TEXT_MUTED), 0,
                    Qt::AlignHCenter);
    dizi->addWidget(sonraki_saat, 0, Qt::AlignHCenter);
    dizi->addWidget(sonraki_ad);
    atlama_etiket = new KisaltanEtiket(kart, "", yazi(Aile::SegoeUI, 12), BRAND_ORANGE_DARK);
    atlama_etiket->setObjectName("atlamaEtiketi");
    atlama_etiket->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    atlama_etiket->hide();
    dizi->addWidget(atlama_etiket);
    // Two lines: a track's name is often long, and "until when" must not be cut off.
    muzik_etiket = new KisaltanEtiket(kart, "", yazi(Aile::SegoeUI, 12), BRAND_BROWN, 2);
    muzik_etiket->setObjectName("muzikEtiketi");
    muzik_etiket->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    muzik_etiket->setContentsMargins(12, 0, 12, 0);
    muzik_etiket->hide();
    dizi->addWidget(muzik_etiket);
    esnek_bosluk(dizi, 18);
    auto* ayrac_sarmal = new QHBoxLayout();
    ayrac_sarmal->setContentsMargins(20, 0, 20, 0);
    ayrac_sarmal->addWidget(ayrac(kart));
    dizi->addLayout(ayrac_sarmal);
    esnek_bosluk(dizi, 6);
    auto* alan_sarmal = new QHBoxLayout();
    alan_sarmal->setContentsMargins(8, 0, 8, 0);
    alan_sarmal->addWidget(son_alan);
    dizi->addLayout(alan_sarmal);
    esnek_bosluk(dizi, 10);
    return kart;
}

QWidget* DashboardSayfa::hemen_cal_karti() {
    auto* kart = new Kart(this);
    auto* dizi = kart_dizisi(kart);
    auto* baslik = baslik_etiket(kart, "Hemen Çal", 16);
    baslik->setContentsMargins(18, 16, 18, 2);
    dizi->addWidget(baslik);
    auto* aciklama = alt_etiket(kart, "İlgili zili seçili ses ve seviyeyle anında çalın.");
    aciklama->setContentsMargins(18, 0, 18, 0);
    dizi->addWidget(aciklama);

    // The buttons wrap onto a second line where the card is too narrow for one, and scroll where
    // a warning above leaves the card too low for them: never drawn over each other.
    const KaydirmaAlani alan = kaydirma_alani(kart);
    alan.alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan.alan->setObjectName("hemenCalAlani");
    QWidget* icerik = alan.icerik;
    auto* satir_kutusu = new QWidget(icerik);
    auto* satir = new AkisDuzeni(satir_kutusu, 8);
    satir->setContentsMargins(18, 14, 18, 14);
    for (const ZilTuru& tur : ZIL_TURLERI) {
        auto* dugme = birincil_buton(satir_kutusu, QString::fromUtf8(tur.ad),
                                     [this, &tur] { _tur_cal(tur); }, {.genislik = 125});
        tur_butonlari.push_back(dugme);
        satir->addWidget(dugme);
    }
    durdur_btn = tehlike_buton(satir_kutusu, "Durdur", [this] { app.ses.dur(); }, {.genislik = 90});
    satir->addWidget(durdur_btn);
    // The drill alarms, in the room the smallest window leaves beside "Durdur".
    tatbikat_btn =
        ikincil_buton(satir_kutusu, "Tatbikat…", [this] { _tatbikat_sec(); }, {.genislik = 110});
    tatbikat_btn->setObjectName("tatbikat");
    satir->addWidget(tatbikat_btn);
    alan.dizi->addWidget(satir_kutusu);
    // Silencing for a while: an exam, or the one bell a ceremony must not be rung over.
    auto* susturma_kutusu = new QWidget(icerik);
    auto* susturma = new AkisDuzeni(susturma_kutusu, 8);
    susturma->setContentsMargins(18, 0, 18, 10);
    sinav_btn = ikincil_buton(susturma_kutusu, "Sınav Modu…", [this] { _sinav_modu_degistir(); },
                              {.genislik = 170, .yukseklik = 34});
    sinav_btn->setObjectName("sinavModu");
    atla_btn = ikincil_buton(susturma_kutusu, "Sonraki Zili Atla", [this] { _atlamayi_degistir(); },
                             {.genislik = 170, .yukseklik = 34});
    atla_btn->setObjectName("sonrakiniAtla");
    susturma->addWidget(sinav_btn);
    susturma->addWidget(atla_btn);
    alan.dizi->addWidget(susturma_kutusu);
    alan.dizi->addStretch(1);
    dizi->addWidget(alan.alan, 1);
    return kart;
}

QWidget* DashboardSayfa::bugun_karti() {
    auto* kart = new Kart(this);
    auto* dizi = kart_dizisi(kart);
    auto* baslik = baslik_etiket(kart, "Bugünün Zilleri", 16);
    baslik->setContentsMargins(18, 16, 18, 2);
    dizi->addWidget(baslik);

    const KaydirmaAlani alan = kaydirma_alani(kart);
    QScrollArea* kaydirma = alan.alan;
    kaydirma->setMinimumHeight(150);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bugun_liste = alan.icerik;
    bugun_dizi_ = alan.dizi;

    auto* sarmal = new QVBoxLayout();
    sarmal->setContentsMargins(10, 6, 10, 12);
    sarmal->addWidget(kaydirma);
    dizi->addLayout(sarmal, 1);
    return kart;
}

void DashboardSayfa::_muzigi_goster() {
    const QString metin = app.muzik ? muzik_durum_metni(app.muzik->durum()) : QString();
    muzik_etiket->setText(metin.isEmpty() ? QString() : "♪  " + metin);
    muzik_etiket->setVisible(!metin.isEmpty());
}

void DashboardSayfa::_tik() {
    tatbikat_goster();
    const YerelAn an = app.simdi();
    saat_etiket->setText(QString("%1:%2:%3")
                             .arg(an.saat, 2, 10, QChar('0'))
                             .arg(an.dakika, 2, 10, QChar('0'))
                             .arg(an.saniye, 2, 10, QChar('0')));
    tarih_etiket->setText(
        QString("%1.%2.%3 — %4")
            .arg(an.gun, 2, 10, QChar('0'))
            .arg(an.ay, 2, 10, QChar('0'))
            .arg(an.yil)
            .arg(QString::fromUtf8(GUN_ADLARI[static_cast<size_t>(an.haftanin_gunu)])));

    // An exam window or a skipped bell ends by itself: the badge and the buttons follow.
    if (!durum_bitisi_.empty() && an.tarih_metni() + " " + an.saat_metni() >= durum_bitisi_) {
        try {
            _durum_guncelle();
            _bugun_doldur();
        } catch (const std::exception&) {
            app.durum_bildir("Sınav modu ve atlanan zil bilgisi okunamadı");
        }
    }
    if (const auto sonraki = app.zamanlayici.sonraki()) {
        sonraki_saat->setText(q(sonraki->saat));
        sonraki_ad->setText(sonraki_zil_adi(*sonraki, an));
    } else {
        sonraki_saat->setText("—");
        sonraki_ad->setText("Bugün başka zil yok");
    }
    _muzigi_goster();
    // The texts and colours change only with a new outcome; a tick reads the scheduler alone.
    const auto sonuc = app.zamanlayici.son_sonuc();
    if ((sonuc ? sonuc->sira : 0) != gosterilen_sira_) _son_sonucu_goster(sonuc);
    // A new day may be a holiday. The badge is worked out again when the date changes, the one
    // time a tick reads the store.
    if (an.tarih_metni() != rozet_tarihi_) {
        try {
            _durum_guncelle();
        } catch (const std::exception&) {
            // The badge keeps what it showed; showing the page again tries once more.
            app.durum_bildir("Bugünün tatil ve duraklatma bilgisi okunamadı");
        }
    }

    // The next tick comes just after the next whole second, so the clock never skips one; the
    // clock does not tick while the page is hidden, which is most of a school day in the tray.
    if (isVisible()) _after_id->start(an.dakikaya_kalan_ms() % 1000 + SANIYE_PAYI_MS);
}

void DashboardSayfa::showEvent(QShowEvent* olay) {
    Sayfa::showEvent(olay);
    _tik();  // brought up to date the moment it is shown
}

void DashboardSayfa::hideEvent(QHideEvent* olay) {
    Sayfa::hideEvent(olay);
    _after_id->stop();
}

void DashboardSayfa::_son_sonucu_goster(const std::optional<ZilSonucu>& sonuc) {
    gosterilen_sira_ = sonuc ? sonuc->sira : 0;
    if (!sonuc) {
        son_calan->setText("—");
        yazi_rengi(son_calan, BRAND_BROWN);
        son_ayrinti->hide();
        return;
    }
    const bool kirmizi = duyulmadi(sonuc->durum);
    son_calan->setText(q(sonuc->saat + " — " + sonuc->etiket));
    yazi_rengi(son_calan, kirmizi ? WARN_RED : BRAND_BROWN);
    son_ayrinti->setText(sonuc_metni(*sonuc));
    yazi_rengi(son_ayrinti, kirmizi ? WARN_RED : TEXT_MUTED);
    son_ayrinti->setVisible(sonuc->durum != ZilDurumu::Calindi);
}

namespace {

// What the user can do about a bell that could not be rung at all.
QString cozum(CalmaNedeni neden) {
    if (neden == CalmaNedeni::AygitYok)
        return "Hoparlörün bağlı ve açık olduğunu, bilgisayarın ses ayarlarında bir çıkış aygıtı "
               "seçili olduğunu denetleyin.";
    return "Yerleşik ses de çalınamadı. Zil Sesleri sayfasından başka bir ses seçin.";
}

}  // namespace

void DashboardSayfa::_tur_cal(const ZilTuru& tur) {
    const QString ad = QString::fromUtf8(tur.ad);
    ZilCalmasi calma;
    try {
        calma = tur_zilini_cal(app.depo, tur, app.ses.cal);
    } catch (const std::logic_error&) {  // a level setting that is not a whole number
        app.durum_bildir(ad + " çalınamadı");
        app.diyalog->uyari(this, "Uyarı",
                           ad + " çalınamadı: ses seviyesi ayarı geçerli bir sayı değil.\n"
                                "Zil Sesleri sayfasında seviyeyi yeniden ayarlayıp kaydedin.");
        return;
    } catch (const std::exception& hata) {  // the store could not be read
        app.diyalog->hata(this, "Hata", hata_metni(ad + " çalınamadı", hata));
        return;
    }
    const QString metin = ad + " — " + sonuc_metni(calma.durum, neden_metni(calma.neden));
    if (calma.durum == ZilDurumu::Yedekle || calma.durum == ZilDurumu::Susturuldu)
        app.durum_bildir(metin);
    if (calma.durum == ZilDurumu::Calinamadi) {
        app.durum_bildir(metin);
        app.diyalog->uyari(this, "Uyarı",
                           QString("%1 çalınamadı: %2.\n%3")
                               .arg(ad, q(neden_metni(calma.neden)), cozum(calma.neden)));
    }
}

void DashboardSayfa::_tatbikat_sec() {
    QStringList adlar;
    for (const TatbikatSinyali& s : TATBIKAT_SINYALLERI)
        adlar << QString::fromUtf8(s.ad.data(), static_cast<qsizetype>(s.ad.size()));
    const bool suruyor = app.tatbikat && app.tatbikat->suren();
    if (suruyor) adlar.prepend(SESSIZ_BITIR);
    const QString secilen = app.diyalog->secim(this, "Tatbikat", "Hangi alarm çalınsın?", adlar);
    if (secilen.isEmpty()) return;
    if (suruyor && secilen == adlar.front()) {
        tatbikati_durdur(app);
    } else {
        for (const TatbikatSinyali& s : TATBIKAT_SINYALLERI)
            if (secilen == QString::fromUtf8(s.ad.data(), static_cast<qsizetype>(s.ad.size())))
                tatbikati_baslat(app, this, s, true);
    }
    tatbikat_goster();
}

QWidget* DashboardSayfa::_tatbikat_bandi_yap() {
    // Red and on top, above the warnings: during an alarm nothing on the page matters more.
    tatbikat_bandi = new QFrame(this);
    tatbikat_bandi->setObjectName("tatbikatBandi");
    tatbikat_bandi->setStyleSheet(
        QString("QFrame#tatbikatBandi { background: %1; border-radius: 10px; }")
            .arg(renk(WARN_RED)));
    auto* yatay = new QHBoxLayout(tatbikat_bandi);
    yatay->setContentsMargins(14, 6, 8, 6);
    yatay->setSpacing(10);
    tatbikat_yazisi =
        new KisaltanEtiket(tatbikat_bandi, "", yazi(Aile::SegoeUISemibold, 15), CARD_BG);
    tatbikat_yazisi->setObjectName("tatbikatYazisi");
    yatay->addWidget(tatbikat_yazisi, 1);
    tehlike_gecti_btn =
        ikincil_buton(tatbikat_bandi, "Bitti — Tehlike Geçti",
                      [this] {
                          if (const TatbikatSinyali* bitti = tatbikat_sinyali("bitti"))
                              tatbikati_baslat(app, this, *bitti, true);
                          tatbikat_goster();
                      },
                      {.genislik = 190, .yukseklik = 34});
    tehlike_gecti_btn->setObjectName("tehlikeGecti");
    // White on the red, the one thing on the banner to press, in both themes.
    tehlike_gecti_btn->setStyleSheet(
        QString("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; "
                "font-weight: 600; } QPushButton:hover { background: %3; }")
            .arg(renk(CARD_BG), renk(WARN_RED), renk(DELETE_FILL)));
    tehlike_gecti_btn->setToolTip("Alarmı bitirir ve “Tehlike Geçti” sinyalini bir kez çalar");
    yatay->addWidget(tehlike_gecti_btn);
    auto* sarmal = new QWidget(this);
    auto* dizi = new QVBoxLayout(sarmal);
    dizi->setContentsMargins(4, 0, 4, 8);
    dizi->addWidget(tatbikat_bandi);
    sarmal->hide();
    return sarmal;
}

void DashboardSayfa::tatbikat_goster() {
    const std::optional<SurenTatbikat> durum = app.tatbikat ? app.tatbikat->durum() : std::nullopt;
    const bool alarm = durum && durum->sinyal->surekli;
    if (alarm) tatbikat_yazisi->setText("TATBİKAT SÜRÜYOR: " + tatbikat_ozeti(*durum, app.simdi()));
    tatbikat_bandi->parentWidget()->setVisible(alarm);
}

void DashboardSayfa::_gecmisi_ac() {
    if (gecmis_penceresi) {
        gecmis_penceresi->yenile();
        gecmis_penceresi->raise();
        gecmis_penceresi->activateWindow();
        return;
    }
    auto* pencere = new GecmisDiyalogu(this, app);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    gecmis_penceresi = pencere;
    pencere->open();
}

void DashboardSayfa::ses_aygiti_yok(bool yok, const QString& eksik_cikis) {
    if (yok || eksik_cikis.isEmpty()) {
        aygit_uyari->setText("Ses aygıtı bulunamadı — ziller duyulmayacak");
        aygit_uyari->setToolTip(
            "Bilgisayarda açılabilen bir ses aygıtı yok. Hoparlörün bağlı ve açık olduğunu, "
            "bilgisayarın ses ayarlarında bir çıkış aygıtı seçili olduğunu denetleyin.");
    } else {
        // A device's name can be long; the whole of it is in the tooltip.
        const QString kisa =
            eksik_cikis.size() > 32 ? eksik_cikis.left(31) + QString("…") : eksik_cikis;
        aygit_uyari->setText(
            QString("«%1» bulunamadı — ziller varsayılan çıkıştan çalıyor").arg(kisa));
        aygit_uyari->setToolTip(
            QString("Ayarlar'da seçilen ses çıkışı «%1» şu an bağlı değil; ziller sistemin "
                    "varsayılan çıkışından çalıyor ve çıkış geri gelince yine ondan çalacak. "
                    "Hoparlörün ya da ekranın bağlı ve açık olduğunu denetleyin.")
                .arg(eksik_cikis));
    }
    aygit_uyari->setVisible(yok || !eksik_cikis.isEmpty());
}

void DashboardSayfa::uyari_goster(const QString& anahtar, const QString& metin) {
    if (auto var = uyarilar.find(anahtar); var != uyarilar.end()) {
        var->second->findChild<QLabel*>("uyariMetni")->setText(metin);
        return;
    }
    auto* kutu = new QFrame(this);
    kutu->setObjectName("panoUyarisi");
    kutu->setStyleSheet(QString("QFrame#panoUyarisi { background: %1; border: 1px solid %2; "
                                "border-radius: 10px; }")
                            .arg(renk(DELETE_FILL), renk(WARN_RED)));
    auto* yatay = new QHBoxLayout(kutu);
    // Compact: at the window's smallest size two warnings must leave the cards their room.
    yatay->setContentsMargins(10, 2, 4, 2);
    yatay->setSpacing(6);
    auto* yazi_etiketi = etiket(kutu, metin, yazi(Aile::SegoeUISemibold, 12), WARN_RED);
    yazi_etiketi->setObjectName("uyariMetni");
    yazi_etiketi->setWordWrap(true);
    yazi_etiketi->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* kapat = new QPushButton("✕", kutu);
    kapat->setObjectName("uyariKapat");
    kapat->setToolTip("Uyarıyı kapat");
    kapat->setAccessibleName("Uyarıyı kapat");
    kapat->setCursor(Qt::PointingHandCursor);
    kapat->setFixedSize(18, 18);
    klavye_odagi(kapat);
    kapat->setStyleSheet(QString("QPushButton { background: transparent; color: %1; border: none; "
                                 "border-radius: 9px; font-weight: bold; }"
                                 "QPushButton:hover { background: %2; }")
                             .arg(renk(WARN_RED), renk(CARD_BORDER)) +
                         odak_kenari(WARN_RED));
    connect(kapat, &QPushButton::clicked, this, [this, anahtar] { uyari_kaldir(anahtar); });
    yatay->addWidget(yazi_etiketi, 1);
    yatay->addWidget(kapat, 0, Qt::AlignTop);
    uyari_dizi_->addWidget(kutu);
    // Space below the last warning, none while there is none.
    uyari_dizi_->setContentsMargins(4, 0, 4, 6);
    uyarilar[anahtar] = kutu;
}

void DashboardSayfa::uyari_kaldir(const QString& anahtar) {
    const auto var = uyarilar.find(anahtar);
    if (var == uyarilar.end()) return;
    var->second->deleteLater();
    var->second->hide();
    uyarilar.erase(var);
    if (uyarilar.empty()) uyari_dizi_->setContentsMargins(4, 0, 4, 0);
}

void DashboardSayfa::_duraklat_degistir() {
    const bool aktif = app.depo.ayar("sistem_aktif", "1") == "1";
    islemi_dene(*app.diyalog, this,
                aktif ? "Zil sistemi duraklatılamadı" : "Zil sistemi devam ettirilemedi",
                [&] { app.depo.ayar_kaydet("sistem_aktif", aktif ? "0" : "1"); });
    _durum_guncelle();
}

namespace {

// The description of today's holiday, a single day or any day of a period, when today is one
// (empty when it has none).
std::optional<std::string> bugunku_tatil(const Depo& depo, const std::string& tarih) {
    if (const auto tatil = depo.tatil(tarih)) return tatil->aciklama;
    return std::nullopt;
}

struct RozetGorunumu {
    const char* metin;
    const char* dolgu;
    const char* yazi;
};

}  // namespace

namespace {

// "YYYY-MM-DD HH:MM" of a reading.
std::string an_metni(const YerelAn& an) { return an.tarih_metni() + " " + an.saat_metni(); }

// The exam window under way at `simdi`, if any; of several, the one ending last.
std::optional<SinavPenceresi> suren_sinav(const std::vector<SinavPenceresi>& pencereler,
                                          const std::string& simdi) {
    std::optional<SinavPenceresi> suren;
    for (const SinavPenceresi& p : pencereler)
        if (p.baslangic <= simdi && simdi < p.bitis && (!suren || suren->bitis < p.bitis))
            suren = p;
    return suren;
}

// "12:00'ye kadar yalnızca Çıkış zilleri çalar" / "… hiçbir zil çalmaz".
QString sinav_metni(const SinavPenceresi& p) {
    return QString("Sınav modu: %1 kadar %2")
        .arg(q(saate(p.bitis.substr(11))), sinav_turleri_metni(p.turler));
}

}  // namespace

void DashboardSayfa::_durum_guncelle() {
    const YerelAn an = app.simdi();
    rozet_tarihi_ = an.tarih_metni();
    const std::string simdi = an_metni(an);
    const bool aktif = app.depo.ayar("sistem_aktif", "1") == "1";
    // Paused says so on a holiday too: the pause is what the user set and must undo.
    const std::optional<std::string> tatil =
        aktif ? bugunku_tatil(app.depo, rozet_tarihi_) : std::nullopt;
    const std::vector<SinavPenceresi> pencereler = app.depo.sinav_pencereleri();
    const std::optional<SinavPenceresi> sinav = suren_sinav(pencereler, simdi);
    const RozetGorunumu g = !aktif ? RozetGorunumu{"●  DURAKLATILDI", DELETE_FILL, WARN_RED}
                            : tatil ? RozetGorunumu{"●  BUGÜN TATİL", NOTICE_BG, BRAND_ORANGE_DARK}
                            : sinav ? RozetGorunumu{"●  SINAV MODU", NOTICE_BG, BRAND_ORANGE_DARK}
                                    : RozetGorunumu{"●  SİSTEM AKTİF", "#E4F5EC", OK_GREEN};
    rozet->setText(g.metin);
    rozet->setStyleSheet(QString("background: %1; color: %2; border-radius: 14px;")
                             .arg(renk(g.dolgu), renk(g.yazi)));
    const QString aciklama = tatil ? q(*tatil) : sinav ? sinav_metni(*sinav) : QString();
    tatil_etiket->setText(aciklama);
    tatil_etiket->setVisible(!aciklama.isEmpty());
    duraklat_btn->setText(aktif ? "Duraklat" : "Devam Et");
    sinav_btn->setText(sinav ? "Sınav Modunu Bitir" : "Sınav Modu…");

    // A skip stands until its bell's minute has passed.
    const std::string atlanan = app.depo.ayar(ATLANAN_ZIL_AYARI, "").value_or("");
    const bool atlaniyor = atlanan.size() == 16 && atlanan >= simdi;
    QString atlanan_ad;
    if (atlaniyor) {
        const GunPlaniVerisi veri = app.depo.gun_plani_verisi();
        if (const auto gun = tarihin_gunu(atlanan.substr(0, 10))) {
            const GunCevabi cevap = gunu_coz(veri, *gun);
            for (const GunZili& z : cevap.ziller)
                if (z.durum == GunNedeni::Atlandi && z.zil.saat == atlanan.substr(11)) {
                    atlanan_ad = q(z.zil.etiket.empty() ? "Zil" : z.zil.etiket);
                    break;
                }
        }
    }
    atlama_etiket->setText(
        atlaniyor ? QString("Atlanacak: %1 — %2")
                        .arg(q(atlanan.substr(11)), atlanan_ad.isEmpty() ? "Zil" : atlanan_ad)
                  : QString());
    atlama_etiket->setVisible(atlaniyor);
    atla_btn->setText(atlaniyor ? "Atlamayı Geri Al" : "Sonraki Zili Atla");

    // The next moment the badge or the skip changes by itself.
    durum_bitisi_.clear();
    if (sinav) durum_bitisi_ = sinav->bitis;
    // A window set ahead on the plan calendar starts by itself too.
    for (const SinavPenceresi& p : pencereler)
        if (p.baslangic > simdi && (durum_bitisi_.empty() || p.baslangic < durum_bitisi_))
            durum_bitisi_ = p.baslangic;
    if (atlaniyor) {
        // Back once the skipped minute is over.
        const auto gun = tarihin_gunu(atlanan.substr(0, 10));
        const auto dk = gunun_dakikasi(atlanan.substr(11));
        if (gun && dk) {
            const YerelAn sonra = dakika_sirasindan(gun->dakika_sirasi() + *dk + 1);
            if (durum_bitisi_.empty() || an_metni(sonra) < durum_bitisi_)
                durum_bitisi_ = an_metni(sonra);
        }
    }
}

void DashboardSayfa::_sinavi_baslat(const std::string& bitis, const std::string& turler) {
    const YerelAn an = app.simdi();
    islemi_dene(*app.diyalog, this, "Sınav modu başlatılamadı", [&] {
        app.depo.sinav_penceresi_ekle(an_metni(an), an.tarih_metni() + " " + bitis, turler);
    });
    _durum_guncelle();
    _bugun_doldur();
}

void DashboardSayfa::_sinav_modu_degistir() {
    const YerelAn an = app.simdi();
    if (const auto sinav = suren_sinav(app.depo.sinav_pencereleri(), an_metni(an))) {
        islemi_dene(*app.diyalog, this, "Sınav modu bitirilemedi",
                    [&] { app.depo.sinav_penceresi_sil(sinav->id); });
        _durum_guncelle();
        _bugun_doldur();
        return;
    }
    if (an.saat == 23 && an.dakika == 59) {
        app.diyalog->uyari(this, "Sınav Modu", "Bugün sınav modu için vakit kalmadı.");
        return;
    }
    const QTime simdi(an.saat, an.dakika);
    SinavModuPenceresi pencere(
        this,
        {.aciklama = "Şimdiden seçtiğiniz saate kadar zil çalmaz; seçtiğiniz türler "
                     "çalmaya devam eder.",
         .bitis = simdi.secsTo(QTime(23, 59)) > 3 * 3600 ? simdi.addSecs(3 * 3600) : QTime(23, 59),
         .en_erken_bitis = simdi.addSecs(60)});
    if (!app.diyalog->pencere_ac(pencere)) return;
    _sinavi_baslat(pencere.bitis().toString("HH:mm").toStdString(), pencere.turler());
}

void DashboardSayfa::_atlamayi_degistir() {
    const YerelAn an = app.simdi();
    const std::string atlanan = app.depo.ayar(ATLANAN_ZIL_AYARI, "").value_or("");
    if (atlanan.size() == 16 && atlanan >= an_metni(an)) {
        islemi_dene(*app.diyalog, this, "Atlama geri alınamadı",
                    [&] { app.depo.ayar_kaydet(ATLANAN_ZIL_AYARI, ""); });
    } else {
        // The next bell the day plans ring, this very minute's excepted: it rings already.
        const auto sonraki = sonraki_calacak_zil(app.depo.gun_plani_verisi(), an);
        if (!sonraki) {
            app.diyalog->bilgi(this, "Sonraki Zili Atla", "Atlanacak bir zil yok.");
            return;
        }
        islemi_dene(*app.diyalog, this, "Zil atlanamadı", [&] {
            app.depo.ayar_kaydet(ATLANAN_ZIL_AYARI, sonraki->tarih + " " + sonraki->saat);
        });
    }
    _durum_guncelle();
    _bugun_doldur();
}

void DashboardSayfa::_bugun_doldur() {
    dizi_temizle(bugun_dizi_);
    const YerelAn an = app.simdi();
    const std::string simdi = an.saat_metni();
    const GunPlaniVerisi veri = app.depo.gun_plani_verisi();
    const GunCevabi cevap = gunu_coz(veri, an);
    if (!cevap.planlar.empty()) {
        QStringList adlar;
        for (const std::string& p : cevap.planlar) adlar << q(plan_adi(veri, p));
        auto* plan = etiket(bugun_liste,
                            "Plan: " + adlar.join(", ") +
                                (cevap.kaynak == PlanKaynagi::BugunIcin ? " (bugün için)"
                                 : cevap.kaynak == PlanKaynagi::Atama   ? " (takvimden)"
                                                                        : ""),
                            yazi(Aile::SegoeUI, 12), TEXT_MUTED);
        plan->setObjectName("bugunPlani");
        plan->setContentsMargins(0, 0, 0, 4);
        bugun_dizi_->addWidget(plan);
    }
    int eklenen = 0;
    for (const GunZili& g : cevap.ziller) {
        // Today's bells: those that ring, and those silenced today with the reason.
        const bool susturuldu = g.durum == GunNedeni::Sinav || g.durum == GunNedeni::Atlandi ||
                                g.durum == GunNedeni::Birlesti;
        if (!g.calar() && !susturuldu) continue;
        const Zil& zil = g.zil;
        auto* satir = new QWidget(bugun_liste);
        satir->setObjectName(susturuldu ? "bugunSusturulan" : "bugunSatiri");
        auto* yatay = new QHBoxLayout(satir);
        yatay->setContentsMargins(0, 2, 0, 2);
        yatay->setSpacing(0);
        auto* saat = etiket(satir, q(zil.saat), yazi(Aile::SegoeUISemibold, 14),
                            susturuldu ? TEXT_MUTED : BRAND_ORANGE);
        saat->setFixedWidth(52);
        // A second line when needed: "(Hafta Sonu) 1. Ders — Öğretmen" keeps its last word.
        QString metin = q(zil.etiket.empty() ? "Zil" : zil.etiket);
        if (susturuldu) metin += " — çalmaz: " + q(g.neden);
        auto* ad = new KisaltanEtiket(satir, metin, yazi(Aile::SegoeUI, 13),
                                      zil.saat < simdi || susturuldu ? TEXT_MUTED : BRAND_BROWN, 2);
        ad->setObjectName("bugunEtiket");
        ad->setContentsMargins(8, 0, 4, 0);
        yatay->addWidget(saat);
        yatay->addWidget(ad, 1);
        bugun_dizi_->addWidget(satir);
        ++eklenen;
    }
    if (eklenen == 0) {
        // Why nothing rings today: a holiday, no plan, or every bell silenced.
        const QString neden = cevap.tatil || !cevap.planlar.empty()
                                  ? q(cevap.neden_calmaz())
                                  : QString("Bugün için tanımlı zil yok.");
        auto* bos = etiket(bugun_liste, neden, yazi(Aile::SegoeUI, 12), TEXT_MUTED);
        bos->setObjectName("bugunBos");
        bos->setWordWrap(true);
        bos->setContentsMargins(0, 20, 0, 20);
        bugun_dizi_->addWidget(bos);
    }
    bugun_dizi_->addStretch(1);
}

void DashboardSayfa::yenile() {
    okul_etiket->setText(q(app.depo.ayar("okul_adi", "Okulunuz").value_or("Okulunuz")) +
                         " — zil otomasyonu");
    _durum_guncelle();
    _bugun_doldur();
}

// The clock check's part of the page.

namespace {
// The note of a clock a few seconds off: a dark yellow readable on both themes' cards.
constexpr const char* SAAT_NOTU = "#B7950B";
}  // namespace

void DashboardSayfa::_saat_goster() {
    if (app.saat == nullptr) return;
    const SaatGozcusu::Durum d = app.saat->durum();
    QStringList satirlar;
    const char* renk_ = TEXT_MUTED;
    if (d.son) {
        satirlar << q(saat_satiri(*d.son, yerel_an(d.son->zaman)));
        switch (d.son->durum) {
            case SaatDurumu::Dogru:
                renk_ = OK_GREEN;
                break;
            case SaatDurumu::Uyari:
                renk_ = SAAT_NOTU;
                break;
            case SaatDurumu::Yanlis:
                renk_ = WARN_RED;
                break;
            // No answer says nothing of the clock: quiet, never red.
            case SaatDurumu::Denetlenemedi:
                break;
        }
    } else if (d.denetleniyor) {
        satirlar << "Saat denetleniyor…";
    } else if (!d.denetim_acik) {
        satirlar << "Saat denetimi kapalı";
    }
    // The clock above is the one the bells ring by: say so when it is not the computer's.
    if (d.duzeltme_ms != 0)
        satirlar << QString("Ziller %1 saate göre çalıyor (%2 %3)")
                        .arg(d.dogru_saatle_cal ? "doğru" : "düzeltilmiş",
                             q(sure_metni(static_cast<double>(d.duzeltme_ms) / 1000)),
                             d.duzeltme_ms > 0 ? "ileri" : "geri");
    saat_durumu->setText(satirlar.join('\n'));
    saat_durumu->setToolTip(d.sistem);
    yazi_rengi(saat_durumu, renk_);
    saat_durumu->setVisible(!satirlar.isEmpty());

    if (d.son && d.son->durum == SaatDurumu::Yanlis) {
        uyari_goster("saat",
                     q(saat_uyarisi(*d.son)) + ". " + q(saat_oneri(*d.son, d.dogru_saatle_cal)));
    } else if (d.son && d.son->yanit_alindi()) {
        uyari_kaldir("saat");
    }
    if (!d.imkansiz_tarih) {
        uyari_kaldir("tarih");
        tarih_onay_btn = nullptr;  // goes with its banner
        return;
    }
    uyari_goster("tarih", "Ziller çalmıyor: " + q(*d.imkansiz_tarih) +
                              " Tarih doğruysa \"Tarih doğru, zilleri çal\" ile onaylayın; bir "
                              "saat sunucusu yanıt verince ziller kendiliğinden çalar.");
    // The confirmation sits in the banner, beside what it answers; a banner the user closed
    // comes back with a new one.
    QFrame* kutu = uyarilar.at("tarih");
    if (tarih_onay_btn && tarih_onay_btn->parent() == kutu) return;
    tarih_onay_btn = tehlike_buton(
        kutu, "Tarih doğru, zilleri çal",
        [this] {
            if (!app.saat) return;
            const std::optional<std::string> neden = app.saat->durum().imkansiz_tarih;
            if (neden && app.diyalog->soru(this, "Tarihi onayla",
                                           q(*neden) + "\n\nBilgisayarın tarihi ve saati doğru "
                                                       "mu? Onaylarsanız ziller bu tarihe göre "
                                                       "çalar."))
                app.saat->tarihi_onayla();
        },
        {.genislik = std::nullopt, .yukseklik = 28});
    tarih_onay_btn->setObjectName("tarihOnay");
    static_cast<QHBoxLayout*>(kutu->layout())->insertWidget(1, tarih_onay_btn, 0, Qt::AlignVCenter);
}

}  // namespace vz
