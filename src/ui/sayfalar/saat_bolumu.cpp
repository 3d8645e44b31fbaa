/*
 * Shows the clock watcher's latest result with buttons to check now or to sync the clock, and
 * edits four clock settings: the server list, whether checking is on, whether bells follow the
 * server time, and a bell offset in seconds. yenile loads the stored values into the controls;
 * ayarlar validates them and returns them as key/value pairs; kaydedildi makes the watcher reread
 * its settings after they are saved. The result line is redrawn whenever the watcher signals a
 * change. With no watcher (app.saat null), the section only says that clock checking is
 * unavailable here.
 */
#include "sayfalar/saat_bolumu.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/diyalog.h"
#include "ortak/saat_ayarlari.h"
#include "ortak/sabitler.h"

namespace vz {

namespace {

QString q(const std::string& m) { return QString::fromStdString(m); }

// A missing setting, or one that saat_ayari_gecerli rejects or cannot judge (nullopt counts as
// false), falls back to the default. This means yenile's std::stoi receives either a value that
// passed validation or "0".
std::string ayar_oku(const Depo& depo, const char* anahtar, const char* varsayilan) {
    const std::string d = depo.ayar(anahtar, varsayilan).value_or(varsayilan);
    return saat_ayari_gecerli(anahtar, d).value_or(false) ? d : varsayilan;
}

}  // namespace

SaatBolumu::SaatBolumu(QWidget* parent, SayfaBaglami& app_) : QWidget(parent), app(app_) {
    auto* sarmal = new QVBoxLayout(this);
    sarmal->setContentsMargins(0, 6, 0, 6);
    auto* kart = new Kart(this);
    sarmal->addWidget(kart);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(18, 0, 18, 14);
    k->setSpacing(4);
    auto* baslik = baslik_etiket(kart, "Saat", 16);
    baslik->setContentsMargins(0, 14, 0, 4);
    k->addWidget(baslik);

    son_sonuc = etiket(kart, "", yazi(Aile::SegoeUISemibold, 13), BRAND_BROWN);
    son_sonuc->setObjectName("saatSonucu");
    son_sonuc->setWordWrap(true);
    k->addWidget(son_sonuc);
    sistem = alt_etiket(kart, "");
    sistem->setWordWrap(true);
    k->addWidget(sistem);
    auto* butonlar = new QHBoxLayout();
    // app.saat is checked again inside the callbacks because the buttons exist even when there is
    // no watcher.
    denetle_btn = ikincil_buton(kart, "Şimdi denetle", [this] {
        if (app.saat) app.saat->simdi_denetle();
    });
    esitle_btn = ikincil_buton(kart, "Saati eşitle", [this] {
        if (app.saat) app.saat->saati_esitle();
    });
    esitle_btn->setToolTip(
        "Bilgisayardan saatini ağdan hemen eşitlemesini ister; bunun için "
        "yönetici yetkisi gerekebilir.");
    butonlar->addWidget(denetle_btn);
    butonlar->addWidget(esitle_btn);
    butonlar->addStretch(1);
    k->addSpacing(4);
    k->addLayout(butonlar);
    k->addSpacing(8);

    denetim = new Anahtar(kart, "Saati saat sunucularıyla denetle");
    k->addWidget(denetim, 0, Qt::AlignLeft);
    k->addWidget(alt_etiket(kart, "Saat sunucuları (boşlukla ayrılmış; ad ya da ad:port)"));
    sunucular = new QLineEdit(kart);
    sunucular->setObjectName("saatSunuculari");
    girdi_yuksekligi(sunucular, 36);
    k->addWidget(sunucular);
    k->addSpacing(6);
    dogru_saat = new Anahtar(kart, "Zilleri doğru saate göre çal");
    dogru_saat->setToolTip(
        "Açıkken ziller, bilgisayarın saati yerine saat sunucusunun bildirdiği saate göre çalar "
        "(en çok 15 dakikalık farka kadar). Saati değiştirme yetkiniz yoksa işe yarar.");
    k->addWidget(dogru_saat, 0, Qt::AlignLeft);
    auto* duzeltme_satiri = new QHBoxLayout();
    duzeltme_satiri->addWidget(alt_etiket(kart, "Zil saati düzeltmesi (sn)"));
    duzeltme = new QSpinBox(kart);
    duzeltme->setObjectName("zilSaatiDuzeltmesi");
    const int sinir = static_cast<int>(EN_BUYUK_DUZELTME_SN);
    // The range is symmetric: negative values ring early, positive values ring late.
    duzeltme->setRange(-sinir, sinir);
    duzeltme->setToolTip(
        "Ziller bilgisayarın saatinden bu kadar saniye sonra (eksi: önce) çalar; "
        "koridor saatleri farklı gösteren ve interneti olmayan okullar için.");
    duzeltme->setMinimumHeight(32);
    duzeltme_satiri->addWidget(duzeltme);
    duzeltme_satiri->addStretch(1);
    k->addLayout(duzeltme_satiri);

    if (app.saat) {
        connect(app.saat, &SaatGozcusu::degisti, this, &SaatBolumu::_sonucu_goster);
        // A successful sync only posts a status message; a failed one shows a warning dialog with
        // the watcher's message.
        connect(app.saat, &SaatGozcusu::esitleme_bitti, this,
                [this](bool basarili, const QString& ileti) {
                    if (basarili)
                        app.durum_bildir(ileti);
                    else
                        app.diyalog->uyari(this, "Saat eşitlenemedi", ileti);
                });
    }
    // Fills the result line right away rather than waiting for the first degisti signal.
    _sonucu_goster();
}

void SaatBolumu::_sonucu_goster() {
    if (app.saat == nullptr) {
        son_sonuc->setText("Saat denetimi bu pencerede yok.");
        // No signal will ever arrive to re-enable these buttons, so they stay disabled for the
        // lifetime of the section.
        for (QPushButton* b : {denetle_btn, esitle_btn}) b->setEnabled(false);
        return;
    }
    const SaatGozcusu::Durum d = app.saat->durum();
    QString metin;
    // The text comes from the last check if there is one; otherwise it says whether checking is
    // waiting or switched off.
    if (d.son)
        metin = q(saat_satiri(*d.son, yerel_an(d.son->zaman)));
    else
        metin = d.denetim_acik ? "Saat henüz denetlenmedi." : "Saat denetimi kapalı.";
    // Server and round-trip time are added only when a reply was received; the time is rounded to
    // whole milliseconds, so 12.6 is shown as "13".
    if (d.son && d.son->yanit_alindi())
        metin += QString(" — sunucu %1, gidiş-dönüş %2 ms")
                     .arg(q(d.son->sunucu))
                     .arg(d.son->gidis_donus_ms, 0, 'f', 0);
    if (d.denetleniyor) metin += " (denetleniyor…)";
    son_sonuc->setText(metin);
    sistem->setText(d.sistem);
    // Hides the label when empty so it leaves no blank gap in the card.
    sistem->setVisible(!d.sistem.isEmpty());
    // Disabling the button while a check runs stops a second check from being started on top of
    // it.
    denetle_btn->setEnabled(!d.denetleniyor);
}

std::optional<std::vector<std::pair<std::string, std::string>>> SaatBolumu::ayarlar(
    QString& hata) const {
    // simplified() trims the ends and collapses runs of whitespace, so "a   b " is validated and
    // stored as "a b".
    const std::string liste = sunucular->text().simplified().toStdString();
    // On a bad list the function fills hata and returns no pairs at all, so none of the four
    // settings is handed back.
    if (!saat_sunuculari_coz(liste)) {
        hata =
            "Saat sunucuları anlaşılamadı: her sunucuyu ad ya da ad:port olarak, boşlukla "
            "ayırarak yazın (örneğin 0.pool.ntp.org 1.pool.ntp.org).";
        return std::nullopt;
    }
    // The two switches are stored as "1" or "0", and the offset as a decimal integer string.
    return std::vector<std::pair<std::string, std::string>>{
        {AYAR_SAAT_SUNUCULARI, liste},
        {AYAR_SAAT_DENETIMI, denetim->isChecked() ? "1" : "0"},
        {AYAR_DOGRU_SAATLE_CAL, dogru_saat->isChecked() ? "1" : "0"},
        {AYAR_ZIL_SAATI_DUZELTMESI, std::to_string(duzeltme->value())},
    };
}

void SaatBolumu::yenile() {
    sunucular->setText(q(ayar_oku(app.depo, AYAR_SAAT_SUNUCULARI, VARSAYILAN_SAAT_SUNUCULARI)));
    // Defaults: checking on, ringing by the server time off, and an offset of 0.
    denetim->setChecked(ayar_oku(app.depo, AYAR_SAAT_DENETIMI, "1") == "1");
    dogru_saat->setChecked(ayar_oku(app.depo, AYAR_DOGRU_SAATLE_CAL, "0") == "1");
    duzeltme->setValue(std::stoi(ayar_oku(app.depo, AYAR_ZIL_SAATI_DUZELTMESI, "0")));
    _sonucu_goster();
}

void SaatBolumu::kaydedildi() {
    // Only the watcher rereads the stored settings here; the controls keep what was typed until
    // the next yenile.
    if (app.saat) app.saat->ayarlari_oku();
}

}  // namespace vz
