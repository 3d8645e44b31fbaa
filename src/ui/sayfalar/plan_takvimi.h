#pragma once
// "Plan Takvimi": a school year's month grids, each day in the colours of the plans that ring on
// it; days are selected and given a plan, a plan is chosen for today only, and any date's bells
// are previewed with the reason of each one that does not ring. Exam windows are set on chosen
// dates ahead of time and listed until they are over.

#include <QColor>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "sayfalar/sayfa.h"

namespace vz {

// The twelve months from September of `yil` to August of the next year, painted in one widget.
// A click selects a day, shift+click or a drag extends the selection; the arrow keys move it and
// extend it with shift.
class YilTakvimi : public QWidget {
    Q_OBJECT
  public:
    using Gun = std::chrono::sys_days;
    struct GunGorunumu {
        std::vector<QColor> renkler;  // of the plans that ring, in their order
        bool atanmis = false;         // given by an assignment or for today, not the weekly rhythm
        bool tatil = false;
        bool sinav = false;  // an exam window falls on it
        QString ipucu;
    };

    explicit YilTakvimi(QWidget* parent);
    // The school year starting in September of `yil`, one entry per day from its first day.
    void ayarla(int yil, std::vector<GunGorunumu> gunler, Gun bugun);
    int yil() const { return yil_; }
    Gun ilk_gun() const;
    Gun son_gun() const;
    Gun secim_basi() const { return std::min(capa_, imlec_); }
    Gun secim_sonu() const { return std::max(capa_, imlec_); }
    // The day last clicked or reached with the keys.
    Gun imlec() const { return imlec_; }
    // Selects the day (kept within the year shown), or extends the selection up to it.
    void sec(Gun gun, bool genislet = false);
    int sutun_sayisi() const;
    // The cell of the day, in this widget's coordinates; empty outside the year shown.
    QRect gun_alani(Gun gun) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;

  signals:
    void secim_degisti();
    // The arrow keys moved the selection.
    void klavyeyle_tasindi();

  protected:
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    bool event(QEvent* olay) override;

  private:
    struct Olcu {
        int sutun, ay_genislik, hucre_g, hucre_y, ay_yukseklik;
    };
    Olcu olcu(int genislik) const;
    std::optional<Gun> gun_noktada(QPoint nokta) const;

    int yil_ = 2026;
    std::vector<GunGorunumu> gunler_;
    Gun bugun_{};
    Gun capa_{};
    Gun imlec_{};
};

class PlanTakvimiSayfa : public Sayfa {
    Q_OBJECT
  public:
    PlanTakvimiSayfa(QWidget* parent, SayfaBaglami& app);
    void yenile() override;

    void _yil_degistir(int fark);
    void _ata();
    void _atama_sil(std::int64_t id);
    void _bugun_sec();
    void _bugun_kaldir();
    // Asks the times and kinds of an exam window and stores one on each selected date.
    void _sinav_modu();
    void _sinav_sil(std::int64_t id);
    // Previews the typed date and moves the calendar to it.
    void _tarihi_goster();

    YilTakvimi* takvim = nullptr;
    QLabel* yil_etiket = nullptr;
    QLabel* secim_etiket = nullptr;
    TuruncuSecici* plan_secici = nullptr;
    QWidget* gosterge = nullptr;
    QWidget* atama_liste = nullptr;
    QWidget* sinav_liste = nullptr;
    TuruncuSecici* bugun_secici = nullptr;
    QLabel* bugun_etiket = nullptr;
    QPushButton* bugun_kaldir = nullptr;
    QLineEdit* onizleme_tarih = nullptr;
    QWidget* onizleme_liste = nullptr;
    QScrollArea* kaydirma = nullptr;

  private:
    void _takvimi_doldur();
    void _gostergeyi_doldur();
    void _atamalari_doldur();
    void _sinavlari_doldur();
    void _bugunu_doldur();
    void _onizle();
    void _secim_guncelle();
    // The key of the plan the picker shows, or empty.
    std::string _secili_plan(const TuruncuSecici* secici) const;

    std::vector<Plan> planlar_;
    AkisDuzeni* gosterge_dizi_ = nullptr;
    QVBoxLayout* atama_dizi_ = nullptr;
    QVBoxLayout* sinav_dizi_ = nullptr;
    QVBoxLayout* onizleme_dizi_ = nullptr;
    // The date of the last refresh: another date means midnight has passed.
    std::string gosterilen_gun_;
    QTimer gece_;
};

}  // namespace vz
