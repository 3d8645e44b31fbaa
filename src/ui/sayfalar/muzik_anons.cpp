/*
 * Builds the music and announcement page and holds the drill-alarm logic that other screens share.
 * tatbikati_baslat and tatbikati_durdur work on app.tatbikat: they ask first when told to, report
 * on the status line and in dialog boxes, and return at once when there is no engine. The page
 * stacks the music and announcement sections, a status card and one card per TatbikatSinyali in a
 * two-column grid, all inside a scroll area. Every button ends in _durum_goster, which redraws the
 * status card from the engine's state and keeps a half-second timer running while the page is
 * visible.
 */
#include "sayfalar/muzik_anons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

#include "kit/duzen.h"
#include "kit/isaret.h"
#include "kit/kit.h"
#include "ortak/sabitler.h"
#include "sayfalar/anons_bolumu.h"
#include "sayfalar/muzik_bolumu.h"

namespace vz {

namespace {

// Takes the length from the view instead of reading up to a terminating zero, since a string_view
// need not end in one; the bytes are read as UTF-8.
QString q(std::string_view metin) { return QString::fromUtf8(metin.data(), metin.size()); }

// The pattern each signal is known by, so a teacher can tell them apart before the drill.
QString desen(const TatbikatSinyali& sinyal) {
    // Matched by code; any code not listed here gets the steady single tone.
    if (sinyal.kod == "deprem") return "Yavaşça yükselip alçalan siren";
    if (sinyal.kod == "yangin") return "Hızla değişen iki ton";
    if (sinyal.kod == "tahliye") return "Uzun, kesik kesik düdükler";
    return "Sakin, kesintisiz tek ton";
}

QString soru_metni(const TatbikatSinyali& sinyal) {
    // A one-off signal only warns that it ends an alarm under way; a continuous one also says that
    // it repeats until the all-clear, lasts through restarts and silences bells and music.
    if (!sinyal.surekli)
        return QString(
                   "“%1” sinyali şimdi tam seviyede çalınsın mı?\n\nSüren bir alarm varsa "
                   "biter.")
            .arg(q(sinyal.ad));
    return QString(
               "“%1” alarmı şimdi tam seviyede çalınsın mı?\n\nAlarm “Tehlike Geçti” ile "
               "bitirilene kadar tekrarlanır, program ya da bilgisayar yeniden başlasa da "
               "sürer. Bu sırada ziller ve müzik çalmaz; zamanı gelen ziller geçmişe "
               "“Susturuldu” olarak yazılır.")
        .arg(q(sinyal.ad));
}

}  // namespace

QString tatbikat_ozeti(const SurenTatbikat& t, const YerelAn& simdi) {
    // Pulls fields by fixed offsets into the layout shown: characters 11–15 are HH:MM, and 0–9 are
    // the date compared with today.
    const std::string& b = t.baslangic;  // "YYYY-MM-DD HH:MM:SS"
    QString ne = QString::fromStdString(b.substr(11, 5));
    // When the alarm began on another day, the date is rebuilt as DD.MM.YYYY from offsets 8, 5 and
    // 0 and put before the time.
    if (b.substr(0, 10) != simdi.tarih_metni())
        ne = QString::fromStdString(b.substr(8, 2) + "." + b.substr(5, 2) + "." + b.substr(0, 4)) +
             " " + ne;
    QString metin = QString("%1 · başladı %2").arg(q(t.sinyal->ad), ne);
    // sesli false means the alarm stands but its sound is not playing at this moment.
    if (!t.sesli) metin += " · ses çalınamıyor, yeniden deneniyor";
    return metin;
}

bool tatbikati_baslat(SayfaBaglami& app, QWidget* ebeveyn, const TatbikatSinyali& sinyal,
                      bool sor) {
    // Without an alarm engine nothing is asked and false is returned.
    if (!app.tatbikat) return false;
    const QString ad = q(sinyal.ad);
    if (sor && !app.diyalog->soru(ebeveyn, "Tatbikat", soru_metni(sinyal))) return false;
    CalmaDenemesi deneme;
    try {
        deneme = app.tatbikat->baslat(sinyal);
    } catch (const std::exception& hata) {
        // The alarm went on; only its line in the history or its note for a restart is missing.
        app.diyalog->hata(ebeveyn, "Hata",
                          hata_metni(ad + " zil geçmişine ya da ayarlara yazılamadı", hata));
        // The signal counts as playing when the engine reports this very entry, compared by
        // address, as the one running.
        return app.tatbikat->suren() == &sinyal;
    }
    // A falsy attempt means nothing plays. Its reason picks the advice: no output device gets
    // speaker hints, and any other reason points at the program's own sound file.
    if (!deneme) {
        app.durum_bildir(ad + " çalınamadı");
        const QString ne =
            deneme.neden == CalmaNedeni::AygitYok
                ? "Hoparlörün bağlı ve açık olduğunu, bilgisayarın ses ayarlarında bir çıkış "
                  "aygıtı seçili olduğunu denetleyin."
                : "Programın kendi ses dosyası eksik ya da bozuk: Velmora Zil'i yeniden kurun.";
        app.diyalog->uyari(ebeveyn, "Uyarı",
                           QString("%1 çalınamadı: %2.\n%3")
                               .arg(ad, QString::fromStdString(neden_metni(deneme.neden)), ne));
        return false;
    }
    // Continuous alarms are announced as lasting until the all-clear, one-off ones simply as
    // playing.
    app.durum_bildir(sinyal.surekli ? ad + " başladı; “Tehlike Geçti” ile bitirilene kadar sürer"
                                    : ad + " çalıyor");
    return true;
}

void tatbikati_durdur(SayfaBaglami& app) {
    if (!app.tatbikat) return;
    // Read before durdur so the message below can still name the alarm that was stopped.
    const TatbikatSinyali* suren = app.tatbikat->suren();
    try {
        app.tatbikat->durdur();
    } catch (const std::exception& hata) {
        // Silent and ended all the same; only its end in the history or the store is missing.
        app.durum_bildir(hata_metni("Tatbikatın bitişi kaydedilemedi", hata));
        // No stop message follows the error line, so the status line keeps showing the failure.
        return;
    }
    // A null suren means nothing was running, and then no message is given.
    if (suren)
        app.durum_bildir(q(suren->ad) + (suren->surekli ? " “Tehlike Geçti” çalınmadan bitirildi"
                                                        : " durduruldu"));
}

MuzikAnonsSayfa::MuzikAnonsSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);

    auto* basliklar = new QVBoxLayout();
    basliklar->setContentsMargins(4, 0, 4, 4);
    basliklar->setSpacing(0);
    basliklar->addWidget(baslik_etiket(this, "Müzik ve Anons", 24));
    basliklar->addWidget(alt_etiket(this, "Zillerin dışında okulda çalınanlar."));
    dizi->addLayout(basliklar);

    // The sections scroll under the title where they do not fit the window.
    const KaydirmaAlani alan = kaydirma_alani(this);
    dizi->addWidget(alan.alan, 1);
    QVBoxLayout* bolumler = alan.dizi;
    // Both sections are parented to the scroll area's content widget, so they scroll together with
    // the drill cards below them.
    bolumler->addWidget(new MuzikBolumu(alan.icerik, app));
    bolumler->addWidget(new AnonsBolumu(alan.icerik, app));

    auto* bolum = baslik_etiket(this, "Tatbikat", 18);
    bolum->setContentsMargins(4, 10, 4, 0);
    bolumler->addWidget(bolum);
    auto* aciklama = alt_etiket(this,
                                "Deprem ve yangın tatbikatları, acil durumlar için alarmlar. "
                                "Tam seviyede, “Tehlike Geçti” ile bitirilene kadar tekrarlanır; "
                                "alarm sürerken ziller ve müzik çalmaz.");
    aciklama->setWordWrap(true);
    aciklama->setContentsMargins(4, 0, 4, 0);
    bolumler->addWidget(aciklama);

    auto* durum_kart = new DuyuruKutusu(this);
    auto* durum_dizi = new QHBoxLayout(durum_kart);
    durum_dizi->setContentsMargins(16, 0, 12, 0);
    // Hidden until _durum_goster finds an alarm running.
    calan_isareti = isaret_etiketi(durum_kart, "hoparlor.png", 22);
    calan_isareti->hide();
    durum_dizi->addWidget(calan_isareti);
    durum_dizi->addSpacing(8);
    durum_lbl = new KisaltanEtiket(durum_kart, "", yazi(Aile::SegoeUISemibold, 15), BRAND_BROWN);
    durum_lbl->setObjectName("tatbikatDurumu");
    durum_lbl->setContentsMargins(0, 12, 0, 12);
    durum_dizi->addWidget(durum_lbl, 1);
    durdur_btn =
        tehlike_buton(durum_kart, "■  Sessizce Bitir", [this] { _durdur(); }, {.genislik = 160});
    durdur_btn->setObjectName("tatbikatDurdur");
    durdur_btn->setToolTip(QString("%1: “Tehlike Geçti” sinyalini çalmadan").arg(SESSIZ_BITIR));
    durdur_btn->setAccessibleName(SESSIZ_BITIR);
    durum_dizi->addWidget(durdur_btn);
    auto* durum_sarmal = new QVBoxLayout();
    durum_sarmal->setContentsMargins(4, 10, 4, 6);
    durum_sarmal->addWidget(durum_kart);
    bolumler->addLayout(durum_sarmal);

    // Two cards a row: the four fit the smallest window without scrolling.
    auto* izgara = new QGridLayout();
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(0);
    int i = 0;
    // Each card sits in a plain named widget whose margins make the gaps between cards, since the
    // grid itself has zero spacing.
    for (const TatbikatSinyali& sinyal : TATBIKAT_SINYALLERI) {
        auto* sarmal = new QWidget(this);
        sarmal->setObjectName("tatbikatKarti");
        auto* sarmal_dizi = new QVBoxLayout(sarmal);
        sarmal_dizi->setContentsMargins(4, 6, 4, 6);
        auto* kart = new Kart(sarmal);
        sarmal_dizi->addWidget(kart);
        auto* satir = new QHBoxLayout(kart);
        satir->setContentsMargins(16, 12, 12, 12);
        auto* metin = new QVBoxLayout();
        metin->setSpacing(2);
        metin->addWidget(
            new KisaltanEtiket(kart, q(sinyal.ad), yazi(Aile::SegoeUISemibold, 16), BRAND_BROWN));
        metin->addWidget(new KisaltanEtiket(
            kart,
            sinyal.surekli ? QString("%1, bitirilene kadar tekrarlanır").arg(desen(sinyal))
                           : QString("%1, %2\u00A0sn").arg(desen(sinyal)).arg(sinyal.sure_sn),
            yazi(Aile::SegoeUI, 12), TEXT_MUTED, 2));
        satir->addLayout(metin, 1);
        // Captures the list entry by reference, so _baslat receives the very object held in
        // TATBIKAT_SINYALLERI, not a copy.
        const auto komut = [this, &sinyal] { _baslat(sinyal); };
        // Only the signal coded "bitti" gets the primary style; every other one uses the danger
        // style.
        auto* dugme = sinyal.kod == "bitti"
                          ? birincil_buton(kart, "▶  Çal", komut, {.genislik = 96})
                          : tehlike_buton(kart, "▶  Çal", komut, {.genislik = 96});
        dugme->setAccessibleName(q(sinyal.ad) + " çal");
        satir->addWidget(dugme);
        // Keyed by the signal's code, so a button can be reached by that code.
        tatbikat_butonlari[sinyal.kod] = dugme;
        // Fills two columns row by row: the fourth signal, i = 3, lands in row 1, column 1.
        izgara->addWidget(sarmal, i / 2, i % 2);
        ++i;
    }
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(1, 1);
    bolumler->addLayout(izgara);
    bolumler->addStretch(1);

    denetim_ = new QTimer(this);
    denetim_->setInterval(500);
    connect(denetim_, &QTimer::timeout, this, &MuzikAnonsSayfa::_durum_goster);
    // Fills the status card once at construction; the timer starts only once the page is visible.
    _durum_goster();
}

void MuzikAnonsSayfa::yenile() { _durum_goster(); }

void MuzikAnonsSayfa::_baslat(const TatbikatSinyali& sinyal) {
    tatbikati_baslat(app, this, sinyal, true);
    _durum_goster();
}

void MuzikAnonsSayfa::_durdur() {
    tatbikati_durdur(app);
    _durum_goster();
}

void MuzikAnonsSayfa::_durum_goster() {
    // A missing engine is treated like no alarm: durum stays empty and suren is null.
    const std::optional<SurenTatbikat> durum = app.tatbikat ? app.tatbikat->durum() : std::nullopt;
    const TatbikatSinyali* suren = durum ? durum->sinyal : nullptr;
    // Three texts: nothing running, a continuous alarm with its start summary, or a one-off signal
    // by name.
    durum_lbl->setText(!suren           ? QString("Şu an tatbikat alarmı çalmıyor")
                       : suren->surekli ? "Sürüyor: " + tatbikat_ozeti(*durum, app.simdi())
                                        : QString("Çalıyor: %1").arg(q(suren->ad)));
    yazi_rengi(durum_lbl, suren ? WARN_RED : BRAND_BROWN);
    calan_isareti->setVisible(suren != nullptr);
    durdur_btn->setEnabled(suren != nullptr);
    // Looked at while shown, so the line follows an alarm started from the tray or the command
    // line and clears when one ends by itself.
    if (isVisible() && !denetim_->isActive()) denetim_->start();
}

// Redraws at once on showing, which also starts the timer now that the page is visible.
void MuzikAnonsSayfa::showEvent(QShowEvent* olay) {
    Sayfa::showEvent(olay);
    _durum_goster();
}

// This is the only place the timer stops, and _durum_goster never starts it for a hidden page.
void MuzikAnonsSayfa::hideEvent(QHideEvent* olay) {
    Sayfa::hideEvent(olay);
    denetim_->stop();
}

}  // namespace vz
