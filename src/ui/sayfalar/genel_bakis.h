#pragma once
// The first page: live clock and date, active, paused, a holiday or exam mode with the pause
// switch, the next bell and the outcome of the last one (which opens the ring history), ring-now
// buttons with exam mode and skipping the next bell, today's bells as the day plans ring them,
// and a lasting warning while no sound device can be opened.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "sayfalar/gecmis.h"
#include "sayfalar/sayfa.h"

namespace vz {

struct ZilTuru;
class OdaklanirCerceve;

class DashboardSayfa : public Sayfa {
    Q_OBJECT
  public:
    DashboardSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _tik();
    void _tur_cal(const ZilTuru& tur);
    void _duraklat_degistir();
    void _durum_guncelle();
    void _bugun_doldur();
    // Starts exam mode from now until `bitis` (HH:MM today), letting the kinds in `turler` (type
    // keys, comma separated) ring; ends the exam mode under way when there is one.
    void _sinavi_baslat(const std::string& bitis, const std::string& turler);
    void _sinav_modu_degistir();
    // Skips the next bell that would ring, or undoes the skip while its minute is still ahead.
    void _atlamayi_degistir();
    // Offers the drill alarms (and ending the one under way); the chosen one asks once.
    void _tatbikat_sec();
    // Shows the red banner while an alarm runs, hides it otherwise; the window calls it when the
    // alarm changes, the clock every second.
    void tatbikat_goster();
    QFrame* tatbikat_bandi = nullptr;
    QLabel* tatbikat_yazisi = nullptr;
    QPushButton* tehlike_gecti_btn = nullptr;
    // Opens the ring history over the page.
    void _gecmisi_ac();
    // Shows or hides the warning that no sound device can be opened, or else that the chosen
    // output (`eksik_cikis`, empty when none is missing) is not there; the window checks.
    void ses_aygiti_yok(bool yok, const QString& eksik_cikis = {});
    // A lasting warning under the title, for what went wrong while nobody looked (the window in
    // the tray): it stays until the user closes it. A new text under the same key replaces the
    // old one.
    void uyari_goster(const QString& anahtar, const QString& metin);
    void uyari_kaldir(const QString& anahtar);
    // The warnings on show, by key: the frame holds the text and its close button.
    std::map<QString, QFrame*> uyarilar;

    QLabel* okul_etiket = nullptr;
    QLabel* saat_etiket = nullptr;
    QLabel* tarih_etiket = nullptr;
    QLabel* rozet = nullptr;
    QPushButton* duraklat_btn = nullptr;
    QLabel* sonraki_saat = nullptr;
    QLabel* sonraki_ad = nullptr;
    QLabel* son_calan = nullptr;
    // Under the last bell: what went wrong with it, or how it was rung instead.
    QLabel* son_ayrinti = nullptr;
    // The "Son Çalan" part of its card, which opens the history.
    OdaklanirCerceve* son_alan = nullptr;
    QLabel* tatil_etiket = nullptr;
    QLabel* aygit_uyari = nullptr;
    QPointer<GecmisDiyalogu> gecmis_penceresi;
    QWidget* bugun_liste = nullptr;
    std::vector<QPushButton*> tur_butonlari;
    QPushButton* durdur_btn = nullptr;
    QPushButton* sinav_btn = nullptr;
    QPushButton* atla_btn = nullptr;
    QPushButton* tatbikat_btn = nullptr;
    // Under the next bell: the bell that will be skipped.
    QLabel* atlama_etiket = nullptr;
    // Under the next bell while the break music plays: the track and until when.
    QLabel* muzik_etiket = nullptr;
    void _muzigi_goster();

    // The "Saat" line under the date: how right the clock is, and which clock the bells follow.
    QLabel* saat_durumu = nullptr;
    // In the banner shown while the bells are held for a date that cannot be right.
    QPointer<QPushButton> tarih_onay_btn;
    void _saat_goster();

  protected:
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

  private:
    // The banner in a padded wrapper, which is what shows and hides.
    QWidget* _tatbikat_bandi_yap();
    void _son_sonucu_goster(const std::optional<ZilSonucu>& sonuc);
    QWidget* saat_karti();
    QWidget* sonraki_karti();
    QWidget* hemen_cal_karti();
    QWidget* bugun_karti();

    QVBoxLayout* bugun_dizi_ = nullptr;
    QVBoxLayout* uyari_dizi_ = nullptr;
    QTimer* _after_id = nullptr;
    std::uint64_t gosterilen_sira_ = 0;  // the outcome on show; 0 before the first
    std::string rozet_tarihi_;           // the date the badge was last worked out for
    // When what the badge and the skip show ends by itself ("YYYY-MM-DD HH:MM"), empty for never.
    std::string durum_bitisi_;
};

}  // namespace vz
