#include "saat_bekcisi.h"

#include <QMetaObject>

#include "ortak/saat_ayarlari.h"

namespace vz {

SaatBekcisi::SaatBekcisi(Depo& depo, Zamanlayici& zamanlayici,
                         std::shared_ptr<DuzeltilmisSaat> saat, SntpTasiyici tasiyici,
                         std::unique_ptr<SistemSaati> sistem, std::string yapim_tarihi,
                         QObject* parent)
    : SaatGozcusu(parent),
      depo_(depo),
      zamanlayici_(zamanlayici),
      saat_(std::move(saat)),
      sistem_(std::move(sistem)),
      yapim_tarihi_(std::move(yapim_tarihi)) {
    // Between two requests a check under way gives up when the program quits.
    denetci_ = std::make_shared<SaatDenetcisi>(
        [this, tasiyici = std::move(tasiyici)](const SaatSunucusu& s,
                                               const std::vector<std::uint8_t>& istek,
                                               std::chrono::milliseconds sure) {
            if (iptal_) return SntpAktarimi{std::nullopt, "program kapanıyor"};
            return tasiyici(s, istek, sure);
        });
    aralik_ = new QTimer(this);
    aralik_->setObjectName("saatDenetimAraligi");
    connect(aralik_, &QTimer::timeout, this, [this] {
        tarihi_denetle();
        if (durum_.denetim_acik) simdi_denetle();
    });
    // The scheduler's clock already leaves out an offset measured before the system clock was
    // set; here it is dropped for good and measured again, and the pages told.
    atlama_ = new QTimer(this);
    atlama_->setObjectName("saatAtlamasiDenetimi");
    connect(atlama_, &QTimer::timeout, this, [this] {
        if (!saat_->olcum_eskidi()) return;
        saat_->olculen_fark(std::nullopt);
        durum_.duzeltme_ms = saat_->duzeltme_ms();
        emit degisti();
        if (durum_.denetim_acik) simdi_denetle();
    });
}

SaatBekcisi::~SaatBekcisi() {
    iptal_ = true;
    if (is_.joinable()) is_.join();
}

void SaatBekcisi::baslat() {
    ayarlari_oku();
    // Before the first bell, without writing: a start that fails leaves the store as it was.
    tarihi_denetle(false);
    // The first check a moment after the start, which has enough to do; the bells never wait
    // for it.
    QTimer::singleShot(ILK_DENETIM_MS, this, [this] {
        if (durum_.denetim_acik) simdi_denetle();
    });
    aralik_->start(ARALIK_MS);
    atlama_->start(ATLAMA_DENETIMI_MS);
}

void SaatBekcisi::ayarlari_oku() {
    const auto oku = [this](const char* anahtar, const std::string& varsayilan) {
        const std::string d = depo_.ayar(anahtar, varsayilan).value_or(varsayilan);
        return saat_ayari_gecerli(anahtar, d).value_or(false) ? d : varsayilan;
    };
    durum_.denetim_acik = oku(AYAR_SAAT_DENETIMI, "1") == "1";
    durum_.dogru_saatle_cal = oku(AYAR_DOGRU_SAATLE_CAL, "0") == "1";
    saat_->dogru_saatle_cal(durum_.dogru_saatle_cal);
    saat_->elle_duzeltme(std::stoi(oku(AYAR_ZIL_SAATI_DUZELTMESI, "0")));
    // Switched off: an old measurement no longer steers the bells nor shows.
    if (!durum_.denetim_acik) {
        durum_.son.reset();
        saat_->olculen_fark(std::nullopt);
    }
    durum_.duzeltme_ms = saat_->duzeltme_ms();
    emit degisti();
}

void SaatBekcisi::simdi_denetle() {
    if (durum_.denetleniyor) return;
    if (is_.joinable()) is_.join();  // the last one has posted its end already
    const std::string metin =
        depo_.ayar(AYAR_SAAT_SUNUCULARI, VARSAYILAN_SAAT_SUNUCULARI).value_or("");
    const std::vector<SaatSunucusu> sunucular =
        saat_sunuculari_coz(metin).value_or(*saat_sunuculari_coz(VARSAYILAN_SAAT_SUNUCULARI));
    durum_.denetleniyor = true;
    emit degisti();
    SistemSaati* sistem = sistem_.get();
    is_ = std::thread([this, sunucular, sistem, denetci = denetci_] {
        const SaatSonucu sonuc = denetci->denetle(sunucular);
        const SistemSaatBilgisi bilgi = sistem != nullptr ? sistem->oku() : SistemSaatBilgisi{};
        QMetaObject::invokeMethod(
            this, [this, sonuc, bilgi] { _bitti(sonuc, bilgi); }, Qt::QueuedConnection);
    });
}

void SaatBekcisi::_bitti(SaatSonucu sonuc, const SistemSaatBilgisi& sistem) {
    durum_.denetleniyor = false;
    // "Checked at" by the window's own clock, as the rest of the window.
    sonuc.zaman = saat_->sistem_ani();
    durum_.sistem = sistem_saati_metni(sistem);
    if (durum_.denetim_acik || sonuc.yanit_alindi()) durum_.son = sonuc;
    // No answer keeps the last offset: the clock drifts slowly, a lost network says nothing.
    if (sonuc.yanit_alindi()) saat_->olculen_fark(sonuc.fark_sn);
    durum_.duzeltme_ms = saat_->duzeltme_ms();
    if (durum_.imkansiz_tarih && tarihi_dogrular(sonuc)) onaylandi_ = true;
    tarihi_denetle();
    emit degisti();
}

void SaatBekcisi::tarihi_denetle(bool kaydet) {
    std::optional<std::string> neden;
    const YerelAn an = saat_->oku();
    try {
        if (!onaylandi_)
            neden = imkansiz_tarih_nedeni(an, yapim_tarihi_, depo_.ayar(AYAR_SON_CALISMA));
        // The last run's date moves only with a date believed.
        if (kaydet && !neden && depo_.ayar(AYAR_SON_CALISMA) != an.tarih_metni())
            depo_.ayar_kaydet(AYAR_SON_CALISMA, an.tarih_metni());
    } catch (const std::exception&) {
        // An unreadable store decides nothing about the date; the bells go on as they were.
        return;
    }
    _tut(neden);
}

void SaatBekcisi::_tut(std::optional<std::string> neden) {
    zamanlayici_.zilleri_tut(neden.has_value());
    if (durum_.imkansiz_tarih == neden) return;
    durum_.imkansiz_tarih = std::move(neden);
    emit degisti();
}

void SaatBekcisi::tarihi_onayla() {
    onaylandi_ = true;
    tarihi_denetle();
}

void SaatBekcisi::saati_esitle() {
    if (sistem_ == nullptr) {
        emit esitleme_bitti(false, "Bu sistemde saat eşitleme istenemiyor.");
        return;
    }
    sistem_->esitle([this](bool basarili, const QString& ileti) {
        emit esitleme_bitti(basarili, ileti);
        if (basarili && durum_.denetim_acik) simdi_denetle();
    });
}

}  // namespace vz
