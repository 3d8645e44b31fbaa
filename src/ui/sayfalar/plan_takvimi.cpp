/*
 * Draws one school year, September to August, as a grid of twelve months whose days show plan
 * colours, holidays, exam windows, today and a selection, and builds around it the page that
 * assigns plans to selected days, chooses a plan for today only, previews a date's bells and lists
 * assignments and exam windows with delete buttons. YilTakvimi holds only what it paints: the
 * year, one GunGorunumu per day counted from 1 September, today, and a selection kept as an anchor
 * and a cursor, and it emits secim_degisti whenever sec runs. PlanTakvimiSayfa reads the store
 * through app.depo, resolves each day with gunu_coz and hands the results to the calendar. Every
 * successful write ends with yenile(), which rereads the plans and refills each card in a fixed
 * order. Writes that store several rows go through hepsi_ya_da_hicbiri, so a failure takes back
 * the rows already stored.
 */
#include "sayfalar/plan_takvimi.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "kit/diyalog.h"
#include "ortak/sabitler.h"
#include "sayfalar/sinav_modu_penceresi.h"
#include "takvim/tatil_takvimi.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/zil_turleri.h"

namespace vz {

namespace {

using Gun = YilTakvimi::Gun;
using namespace std::chrono;

// Indexed by month number minus one, in January-first order, while the calendar draws September
// first; paintEvent turns a grid position into a month number before it looks up a name.
const char* const AYLAR[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                             "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
// Monday first, in the same 0–6 order that haftanin_gunu returns, so indexes 5 and 6 are the
// weekend columns that paintEvent draws muted.
const char* const GUN_BASLARI[] = {"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pz"};

// The calendar's measures, in pixels.
constexpr int AY_ARASI = 14;           // between two months of a row
constexpr int SATIR_ARASI = 10;        // between two rows of months
constexpr int AY_BASLIGI = 22;         // the month's name
constexpr int GUN_BASLIGI = 16;        // the weekdays' initials
// With four columns the twelve months fill three rows, and with three columns four rows;
// heightForWidth turns that row count into the widget's height.
constexpr int DORT_SUTUN_EN_AZ = 620;  // four months a row from this width on

QString q(const std::string& s) { return QString::fromStdString(s); }

// Zero-padded "YYYY-MM-DD", e.g. "2026-12-14": the fixed width lets the page compare stored dates,
// and dates followed by " HH:MM", as plain strings whose text order is also date order.
std::string gun_metni(Gun g) {
    const year_month_day t{g};
    return QString("%1-%2-%3")
        .arg(static_cast<int>(t.year()), 4, 10, QChar('0'))
        .arg(unsigned(t.month()), 2, 10, QChar('0'))
        .arg(unsigned(t.day()), 2, 10, QChar('0'))
        .toStdString();
}

// "14.12.2026"
QString gorunen_tarih(Gun g) {
    const year_month_day t{g};
    return QString("%1.%2.%3")
        .arg(unsigned(t.day()), 2, 10, QChar('0'))
        .arg(unsigned(t.month()), 2, 10, QChar('0'))
        .arg(static_cast<int>(t.year()));
}

// A stored date that tarih_coz cannot read is shown as it stands instead of being dropped.
QString gorunen_tarih(const std::string& saklanan) {
    const auto g = tarih_coz(saklanan);
    return g ? gorunen_tarih(*g) : q(saklanan);
}

// "14.12.2026" for a day, "14.12.2026 – 18.12.2026 · 5 gün" for a period.
QString donem_metni(Gun bas, Gun son) {
    if (bas == son) return gorunen_tarih(bas);
    // The difference of the two days leaves out one end, hence the +1: from the 14th to the 18th
    // is 4 days and shows as 5.
    return QString("%1 – %2 · %3 gün")
        .arg(gorunen_tarih(bas), gorunen_tarih(son))
        .arg((son - bas).count() + 1);
}

// Midnight of the day as a YerelAn, the form gunu_coz takes; hour and minute are both zero.
YerelAn gun_ani(Gun g) {
    const year_month_day t{g};
    return yerel_an_olustur(static_cast<int>(t.year()), static_cast<int>(unsigned(t.month())),
                            static_cast<int>(unsigned(t.day())), 0, 0);
}

// The reverse of gun_ani: only year, month and day are kept, so the time of day is dropped.
Gun ana_gun(const YerelAn& an) {
    return sys_days{year{an.yil} / month{static_cast<unsigned>(an.ay)} /
                    day{static_cast<unsigned>(an.gun)}};
}

// ISO encoding runs from Monday = 1 to Sunday = 7; minus one gives 0 for Monday and 6 for Sunday,
// and throughout the file a value of 5 or more means Saturday or Sunday.
int haftanin_gunu(Gun g) { return static_cast<int>(weekday{g}.iso_encoding()) - 1; }

// The school year (its September's year) the date belongs to.
int egitim_yili(Gun g) {
    const year_month_day t{g};
    // Example: 2027-05-19 belongs to 2026 because May comes before September, while 2026-09-01
    // belongs to 2026 itself.
    return static_cast<int>(t.year()) - (unsigned(t.month()) >= 9 ? 0 : 1);
}

QString tirnakli(const QString& ad) { return QString::fromUtf8("“") + ad + QString::fromUtf8("”"); }

QColor plan_rengi(const std::string& renk_) {
    const QColor c(q(renk_));
    // Colour text that QColor cannot parse falls back to brand orange, the same fallback used
    // wherever a plan key has no known plan.
    return c.isValid() ? c : QColor(BRAND_ORANGE);
}

// The plan's colour faded towards white, for days the weekly rhythm gives it.
QColor soluk(const QColor& c) {
    // Each channel moves to 1 − 0.38 + 0.38·c, i.e. 62% of the way to white: black becomes a 0.62
    // grey and white stays white.
    const double oran = 0.38;
    return QColor::fromRgbF(static_cast<float>(1 - oran + oran * c.redF()),
                            static_cast<float>(1 - oran + oran * c.greenF()),
                            static_cast<float>(1 - oran + oran * c.blueF()));
}

bool koyu_zemin(const QColor& c) {
    // Weighted luma out of 255; under 150 counts as dark so the day number is drawn white. Pure
    // blue gives about 29 and is dark; pure yellow gives about 226 and is light.
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 150;
}

// A small square in the plan's colour.
QLabel* renk_karesi(QWidget* parent, const QColor& c, int boyut = 12) {
    // The parent owns the label; the caller still has to put it into a layout.
    auto* kare = new QLabel(parent);
    kare->setFixedSize(boyut, boyut);
    kare->setStyleSheet(
        QString("QLabel { background: %1; border-radius: 3px; border: none; }").arg(c.name()));
    return kare;
}

// "19.05.2027 · 09:00 – 12:00" for a window within a day, both ends in full otherwise.
QString sinav_zamani(const SinavPenceresi& p) {
    // Takes "YYYY-MM-DD HH:MM": the first ten characters are the date and everything after the
    // space at index 10 is the time.
    const auto an = [](const std::string& metin) {
        return gorunen_tarih(metin.substr(0, 10)) + " " + q(metin.substr(11));
    };
    // Anything not exactly 16 characters long, the length of "2027-05-19 09:00", is shown raw,
    // which also keeps the substr calls from reading past the end.
    if (p.baslangic.size() != 16 || p.bitis.size() != 16) return q(p.baslangic + " – " + p.bitis);
    // Only the date parts, the first ten characters, are compared: different dates print both ends
    // in full.
    if (p.baslangic.compare(0, 10, p.bitis, 0, 10) != 0)
        return an(p.baslangic) + " – " + an(p.bitis);
    return gorunen_tarih(p.baslangic.substr(0, 10)) + " · " + q(p.baslangic.substr(11)) + " – " +
           q(p.bitis.substr(11));
}

// The date typed as 19.05.2027 or 2027-05-19.
std::optional<Gun> yazilan_tarih(const QString& metin) {
    // Trimmed first so stray spaces around the typed text do not defeat either form.
    const QString t = metin.trimmed();
    const QStringList p = t.split('.');
    // The dotted form needs exactly three parts and a four-digit year; day and month are padded,
    // so "9.5.2027" becomes "2027-05-09" before tarih_coz. Any other text, including "2027-05-19",
    // goes to tarih_coz as it is.
    if (p.size() == 3 && p[2].size() == 4)
        return tarih_coz(QString("%1-%2-%3")
                             .arg(p[2], p[1].rightJustified(2, '0'), p[0].rightJustified(2, '0'))
                             .toStdString());
    return tarih_coz(t.toStdString());
}

// Runs `yaz`, which stores rows one by one and keeps their ids; when it fails, the rows already
// stored are taken back with `sil`, so the store is left as it was, and the failure goes on.
void hepsi_ya_da_hicbiri(const std::function<void(std::vector<std::int64_t>&)>& yaz,
                         const std::function<void(std::int64_t)>& sil) {
    // Declared outside the try so the ids collected before the failure are still there in the
    // catch.
    std::vector<std::int64_t> yazilan;
    try {
        yaz(yazilan);
    } catch (...) {
        // Each row already stored is removed; a removal that itself fails is swallowed so it
        // cannot stop the others from being removed.
        for (std::int64_t id : yazilan) {
            try {
                sil(id);
            } catch (...) {
            }
        }
        // The bare throw rethrows the original exception, so the caller (islemi_dene here) reports
        // the first failure, not an undo failure.
        throw;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// YilTakvimi

YilTakvimi::YilTakvimi(QWidget* parent) : QWidget(parent) {
    setObjectName("yilTakvimi");
    // Tab reaches it too: the arrows then move the selection.
    setFocusPolicy(Qt::StrongFocus);
    // A fixed vertical policy with height-for-width makes layouts ask heightForWidth for the
    // height at the current width.
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Fixed);
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
}

// The year runs from 1 September of yil_ to 31 August of yil_ + 1, so it holds 365 or 366 days.
Gun YilTakvimi::ilk_gun() const { return sys_days{year{yil_} / September / 1}; }
Gun YilTakvimi::son_gun() const { return sys_days{year{yil_ + 1} / August / 31}; }

void YilTakvimi::ayarla(int yil, std::vector<GunGorunumu> gunler, Gun bugun) {
    // Taken before yil_ is overwritten, or a year change would never be seen.
    const bool yeni_yil = yil != yil_;
    yil_ = yil;
    gunler_ = std::move(gunler);
    bugun_ = bugun;
    // The selection falls back to today when today is inside the year, otherwise to 1 September,
    // when the year changes, when the anchor lies before the year's first day or when the cursor
    // has left the year; otherwise a refresh with new day data keeps the user's selection.
    if (yeni_yil || capa_ < ilk_gun() || imlec_ > son_gun() || imlec_ < ilk_gun()) {
        const Gun ilk = bugun >= ilk_gun() && bugun <= son_gun() ? bugun : ilk_gun();
        capa_ = imlec_ = ilk;
    }
    // Only repaints: no signal is emitted, so the page updates its own labels after calling this.
    update();
}

void YilTakvimi::sec(Gun gun, bool genislet) {
    // Keeps key moves inside the year: Left on 1 September stays on 1 September, and Down in late
    // August stops at the 31st.
    gun = std::clamp(gun, ilk_gun(), son_gun());
    imlec_ = gun;
    // Without genislet the anchor follows the cursor and the selection is one day; with it the
    // anchor stays put and the range stretches to the cursor.
    if (!genislet) capa_ = gun;
    update();
    // Emitted even when the day did not change, so the page refreshes its selection label and
    // preview on each call.
    emit secim_degisti();
}

YilTakvimi::Olcu YilTakvimi::olcu(int genislik) const {
    Olcu o{};
    // Worked example at width 700: four columns, ay_genislik = (700 − 3·14) / 4 = 164, hucre_g =
    // 23, hucre_y = clamp(19, 18, 24) = 19 and ay_yukseklik = 22 + 16 + 6·19 = 152.
    o.sutun = genislik >= DORT_SUTUN_EN_AZ ? 4 : 3;
    // A month is never narrower than 98 px (seven 14 px cells); below that width the grid simply
    // runs wider than the widget.
    o.ay_genislik = std::max(7 * 14, (genislik - (o.sutun - 1) * AY_ARASI) / o.sutun);
    o.hucre_g = o.ay_genislik / 7;
    // Cells are 4 px shorter than they are wide, held between 18 and 24 px.
    o.hucre_y = std::clamp(o.hucre_g - 4, 18, 24);
    // Six week rows: a 31-day month starting on a Saturday or Sunday needs all six.
    o.ay_yukseklik = AY_BASLIGI + GUN_BASLIGI + 6 * o.hucre_y;
    return o;
}

int YilTakvimi::sutun_sayisi() const { return olcu(width()).sutun; }

int YilTakvimi::heightForWidth(int genislik) const {
    const Olcu o = olcu(genislik);
    // Three rows for four columns, four for three; at width 700 the height is 3·152 + 2·10 = 476.
    const int satir = 12 / o.sutun;
    return satir * o.ay_yukseklik + (satir - 1) * SATIR_ARASI;
}

// 600 is under DORT_SUTUN_EN_AZ, so the hint uses three columns: cells of 27 × 23, months 176 px
// tall, 4·176 + 3·10 = 734.
QSize YilTakvimi::sizeHint() const { return {600, heightForWidth(600)}; }

void YilTakvimi::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    // The scroll area's column takes the height this width needs.
    const int gereken = heightForWidth(width());
    // Compared first so a resize that keeps the width sets nothing; setFixedHeight fixes minimum
    // and maximum together, so once they match the needed height the call stops.
    if (minimumHeight() != gereken) setFixedHeight(gereken);
}

QRect YilTakvimi::gun_alani(Gun gun) const {
    // An empty QRect contains no point, so gun_noktada passes over days outside the year.
    if (gun < ilk_gun() || gun > son_gun()) return {};
    const Olcu o = olcu(width());
    const year_month_day t{gun};
    // September (9) gives 0, December gives 3, January gives 4 and August (8) gives 11: the
    // inverse of paintEvent's position-to-month mapping.
    const int ay_sirasi = (static_cast<int>(unsigned(t.month())) + 3) % 12;  // September is 0
    const int x0 =
        (ay_sirasi % o.sutun) * (o.ay_genislik + AY_ARASI) + (o.ay_genislik - 7 * o.hucre_g) / 2;
    const int y0 =
        (ay_sirasi / o.sutun) * (o.ay_yukseklik + SATIR_ARASI) + AY_BASLIGI + GUN_BASLIGI;
    const Gun ayin_ilki = sys_days{t.year() / t.month() / 1};
    // Position in the 7 × 6 grid: in a month whose first is a Wednesday (2), day 1 sits at 2 and
    // day 10 at 11, i.e. column 4 of row 1.
    const int sira = haftanin_gunu(ayin_ilki) + static_cast<int>(unsigned(t.day())) - 1;
    return {x0 + (sira % 7) * o.hucre_g, y0 + (sira / 7) * o.hucre_y, o.hucre_g, o.hucre_y};
}

std::optional<Gun> YilTakvimi::gun_noktada(QPoint nokta) const {
    // Twelve months of at most 31 cells: a plain search is quick enough for a click.
    for (Gun g = ilk_gun(); g <= son_gun(); g += days{1})
        if (gun_alani(g).contains(nokta)) return g;
    return std::nullopt;
}

void YilTakvimi::paintEvent(QPaintEvent*) {
    QPainter boya(this);
    boya.setRenderHint(QPainter::Antialiasing);
    const Olcu o = olcu(width());
    const QFont baslik_yazisi = yazi(Aile::SegoeUISemibold, 13);
    const QFont gun_basi_yazisi = yazi(Aile::SegoeUI, 10);
    // The larger size is used only when cells are at least 22 px tall.
    const QFont gun_yazisi = yazi(Aile::SegoeUI, o.hucre_y >= 22 ? 12 : 11);
    const QFont tatil_yazisi = yazi(Aile::SegoeUISemibold, o.hucre_y >= 22 ? 12 : 11);
    const QColor kahve(BRAND_BROWN), soluk_yazi(TEXT_MUTED), kirmizi(WARN_RED);
    const Gun bas = secim_basi(), son = secim_sonu();

    for (int ay_sirasi = 0; ay_sirasi < 12; ++ay_sirasi) {
        // Position 0 gives month 9 and position 4 gives month 1, matching gun_alani's ordering.
        const int ay = (ay_sirasi + 8) % 12 + 1;
        // September to December belong to yil_, January to August to the following year.
        const int yil = ay >= 9 ? yil_ : yil_ + 1;
        const int x0 = (ay_sirasi % o.sutun) * (o.ay_genislik + AY_ARASI);
        const int y0 = (ay_sirasi / o.sutun) * (o.ay_yukseklik + SATIR_ARASI);
        // The same centring offset as gun_alani, so headers line up over the cells.
        const int ic = (o.ay_genislik - 7 * o.hucre_g) / 2;
        boya.setFont(baslik_yazisi);
        boya.setPen(kahve);
        boya.drawText(QRect(x0 + ic + 2, y0, o.ay_genislik, AY_BASLIGI),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QString("%1 %2").arg(QString::fromUtf8(AYLAR[ay - 1])).arg(yil));
        boya.setFont(gun_basi_yazisi);
        for (int g = 0; g < 7; ++g) {
            // Columns 5 and 6, Saturday and Sunday, are muted.
            boya.setPen(g >= 5 ? soluk_yazi : kahve);
            boya.drawText(QRect(x0 + ic + g * o.hucre_g, y0 + AY_BASLIGI, o.hucre_g, GUN_BASLIGI),
                          Qt::AlignCenter, QString::fromUtf8(GUN_BASLARI[g]));
        }
    }

    for (Gun g = ilk_gun(); g <= son_gun(); g += days{1}) {
        const QRect hucre = gun_alani(g);
        // gunler_ is indexed by days since 1 September; with fewer entries, e.g. the empty vector
        // passed from the constructor or _yil_degistir, the missing days paint as a default
        // GunGorunumu.
        const size_t sira = static_cast<size_t>((g - ilk_gun()).count());
        const GunGorunumu bos;
        const GunGorunumu& gun = sira < gunler_.size() ? gunler_[sira] : bos;
        // Both ends of the selection are inclusive.
        const bool secili = bas <= g && g <= son;
        if (secili) {
            // The selection is a band behind the cells, so each day keeps its own colour.
            QColor bant(BRAND_ORANGE);
            bant.setAlpha(210);
            boya.fillRect(hucre, bant);
        }
        // A selected day's box shrinks by 3 px instead of 2, so more of the orange band shows as a
        // frame around the day's own colour.
        const qreal ic = secili ? 3 : 2;
        const QRectF kutu = QRectF(hucre).adjusted(ic, ic, -ic, -ic);
        QPainterPath yol;
        yol.addRoundedRect(kutu, 4, 4);
        QColor yazi_rengi = haftanin_gunu(g) >= 5 ? soluk_yazi : kahve;
        // Checked first: a holiday's red style replaces any plan colours the day has.
        if (gun.tatil) {
            boya.fillPath(yol, QColor(DELETE_FILL));
            boya.setPen(QPen(kirmizi, 1));
            boya.drawPath(yol);
            yazi_rengi = kirmizi;
        } else if (!gun.renkler.empty()) {
            // A double shift shows its plans side by side.
            const int n = static_cast<int>(gun.renkler.size());
            boya.save();
            // The clip keeps the strips inside the rounded box so its corners stay round.
            boya.setClipPath(yol);
            for (int i = 0; i < n; ++i) {
                // Days the weekly rhythm decides (atanmis false) get the faded colour; assigned
                // days and today's plan get the full one.
                const QColor c = gun.atanmis ? gun.renkler[i] : soluk(gun.renkler[i]);
                const qreal x = kutu.left() + kutu.width() * i / n;
                // The extra half pixel overlaps neighbouring strips so no seam of background shows
                // between them.
                boya.fillRect(QRectF(x, kutu.top(), kutu.width() / n + 0.5, kutu.height()), c);
            }
            boya.restore();
            const QColor ilk = gun.atanmis ? gun.renkler[0] : soluk(gun.renkler[0]);
            // Text colour is judged against the first strip only.
            yazi_rengi = koyu_zemin(ilk) ? QColor(Qt::white) : kahve;
        }
        if (gun.sinav) {
            // Dashed in the margin around the day, where it keeps clear of the number and of
            // the plan's colour; today's solid frame stays apart from it.
            boya.setPen(QPen(kahve, 1.5, Qt::DashLine));
            boya.drawRoundedRect(kutu.adjusted(-1, -1, 1, 1), 5, 5);
        }
        // Drawn after the exam frame on the same rectangle, so on a day with both the solid frame
        // is painted last.
        if (g == bugun_) {
            boya.setPen(QPen(kahve, 2));
            boya.drawRoundedRect(kutu.adjusted(-1, -1, 1, 1), 5, 5);
        }
        // The keyboard cursor is shown only while the widget has focus, as a dotted line on the
        // cell's edge outside the rounded box.
        if (g == imlec_ && hasFocus()) {
            boya.setPen(QPen(QColor(BRAND_ORANGE_DARK), 1.5, Qt::DotLine));
            boya.drawRect(QRectF(hucre).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        boya.setFont(gun.tatil ? tatil_yazisi : gun_yazisi);
        boya.setPen(yazi_rengi);
        // The number is drawn last so fills and frames never cover it.
        boya.drawText(hucre, Qt::AlignCenter, QString::number(unsigned(year_month_day{g}.day())));
    }
}

void YilTakvimi::mousePressEvent(QMouseEvent* olay) {
    // Other buttons go to the base class unchanged.
    if (olay->button() != Qt::LeftButton) return QWidget::mousePressEvent(olay);
    // Shift-click stretches the selection from the anchor; a plain click starts a one-day
    // selection.
    if (const auto g = gun_noktada(olay->position().toPoint()))
        sec(*g, olay->modifiers().testFlag(Qt::ShiftModifier));
}

void YilTakvimi::mouseMoveEvent(QMouseEvent* olay) {
    // Dragging stretches from the anchor the press set; sec runs only when the pointer reaches a
    // new day, so the page is not refreshed on every pixel of movement.
    if (!(olay->buttons() & Qt::LeftButton)) return;
    if (const auto g = gun_noktada(olay->position().toPoint()); g && *g != imlec_) sec(*g, true);
}

// Left and Right move one day, Up and Down a week (the same weekday); other keys go to the base
// class so Tab and the rest keep working.
void YilTakvimi::keyPressEvent(QKeyEvent* olay) {
    int adim = 0;
    switch (olay->key()) {
        case Qt::Key_Left:
            adim = -1;
            break;
        case Qt::Key_Right:
            adim = 1;
            break;
        case Qt::Key_Up:
            adim = -7;
            break;
        case Qt::Key_Down:
            adim = 7;
            break;
        default:
            return QWidget::keyPressEvent(olay);
    }
    // Adding days crosses month and year ends freely; sec clamps the result to the shown year.
    sec(imlec_ + days{adim}, olay->modifiers().testFlag(Qt::ShiftModifier));
    // A separate signal so the page scrolls the cursor into sight only for key moves, not for
    // clicks.
    emit klavyeyle_tasindi();
}

bool YilTakvimi::event(QEvent* olay) {
    // Tooltips are handled here and always consumed: off a day, or for a day without data, any
    // shown tooltip is hidden.
    if (olay->type() == QEvent::ToolTip) {
        auto* yardim = static_cast<QHelpEvent*>(olay);
        const auto g = gun_noktada(yardim->pos());
        // Zero is only a filler when no day is under the pointer; the g check on the next line
        // rules that case out.
        const size_t sira = g ? static_cast<size_t>((*g - ilk_gun()).count()) : 0;
        if (g && sira < gunler_.size())
            QToolTip::showText(yardim->globalPos(), gunler_[sira].ipucu, this, gun_alani(*g));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(olay);
}

// ---------------------------------------------------------------------------------------------
// PlanTakvimiSayfa

PlanTakvimiSayfa::PlanTakvimiSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);

    auto* ust = new QHBoxLayout();
    ust->setContentsMargins(4, 0, 4, 0);
    ust->setSpacing(8);
    ust->addWidget(baslik_etiket(this, "Plan Takvimi", 24));
    ust->addStretch(1);
    // The arrow buttons step one school year back or forward through _yil_degistir.
    auto* geri = ikincil_buton(this, "‹", [this] { _yil_degistir(-1); }, {.genislik = 38});
    geri->setToolTip("Önceki eğitim yılı");
    ust->addWidget(geri);
    yil_etiket = baslik_etiket(this, "", 16);
    yil_etiket->setObjectName("yilEtiketi");
    yil_etiket->setAlignment(Qt::AlignCenter);
    yil_etiket->setMinimumWidth(120);
    ust->addWidget(yil_etiket);
    auto* ileri = ikincil_buton(this, "›", [this] { _yil_degistir(1); }, {.genislik = 38});
    ileri->setToolTip("Sonraki eğitim yılı");
    ust->addWidget(ileri);
    dizi->addLayout(ust);
    auto* alt = alt_etiket(this,
                           "Günleri seçip bir plan atayın. Aynı günlere ikinci bir plan "
                           "atanırsa ikisi birlikte çalar (ikili öğretim).");
    alt->setWordWrap(true);
    alt->setContentsMargins(4, 0, 4, 8);
    dizi->addWidget(alt);

    // The selection and what to do with it stay in sight while the year scrolls.
    auto* ata_kart = new Kart(this);
    auto* ata_dizi = new QHBoxLayout(ata_kart);
    ata_dizi->setContentsMargins(14, 8, 14, 8);
    ata_dizi->setSpacing(10);
    // Stretch factor 1 gives the selection text the spare width; KisaltanEtiket shortens it when
    // the card is narrow.
    secim_etiket = new KisaltanEtiket(ata_kart, "", yazi(Aile::SegoeUISemibold, 14), BRAND_BROWN);
    secim_etiket->setObjectName("secimEtiketi");
    ata_dizi->addWidget(secim_etiket, 1);
    plan_secici = new TuruncuSecici(ata_kart);
    plan_secici->setObjectName("planSecici");
    plan_secici->setFixedWidth(180);
    ata_dizi->addWidget(plan_secici);
    ata_dizi->addWidget(
        birincil_buton(ata_kart, "Plana Ata", [this] { _ata(); }, {.genislik = 110}));
    ata_dizi->addWidget(
        ikincil_buton(ata_kart, "Sınav Modu…", [this] { _sinav_modu(); }, {.genislik = 120}));
    auto* ata_sarmal = new QVBoxLayout();
    ata_sarmal->setContentsMargins(4, 0, 4, 8);
    ata_sarmal->addWidget(ata_kart);
    dizi->addLayout(ata_sarmal);

    // The card above stays outside the scroll area, so it stays in place while the cards added to
    // alan.dizi scroll.
    const KaydirmaAlani alan = kaydirma_alani(this);
    kaydirma = alan.alan;
    alan.dizi->setContentsMargins(4, 0, 12, 8);
    alan.dizi->setSpacing(10);
    dizi->addWidget(kaydirma, 1);

    // The calendar with its legend.
    auto* takvim_kart = new Kart(alan.icerik);
    auto* takvim_dizi = new QVBoxLayout(takvim_kart);
    takvim_dizi->setContentsMargins(14, 10, 14, 12);
    takvim_dizi->setSpacing(8);
    gosterge = new QWidget(takvim_kart);
    gosterge->setObjectName("planGostergesi");
    gosterge_dizi_ = new AkisDuzeni(gosterge, 14);
    takvim_dizi->addWidget(gosterge);
    takvim = new YilTakvimi(takvim_kart);
    takvim_dizi->addWidget(takvim);
    alan.dizi->addWidget(takvim_kart);
    // Each selection change refreshes the selection label, the date field and the bell preview.
    connect(takvim, &YilTakvimi::secim_degisti, this, [this] { _secim_guncelle(); });
    connect(takvim, &YilTakvimi::klavyeyle_tasindi, this, [this] {
        // The day reached with the keys stays in sight.
        const QRect hucre = takvim->gun_alani(takvim->imlec());
        // ensureVisible works in the scroll area's content coordinates, so the cell centre is
        // mapped to that widget; the y margin of one cell height keeps the whole cell in view.
        const QPoint orta = takvim->mapTo(kaydirma->widget(), hucre.center());
        kaydirma->ensureVisible(orta.x(), orta.y(), 0, hucre.height());
    });

    // "Bugün için": today's plan, ending by itself at midnight.
    auto* bugun_kart = new Kart(alan.icerik);
    auto* bugun_dizi = new QVBoxLayout(bugun_kart);
    bugun_dizi->setContentsMargins(14, 10, 14, 12);
    bugun_dizi->setSpacing(6);
    auto* bugun_ust = new QHBoxLayout();
    bugun_ust->setSpacing(10);
    bugun_ust->addWidget(
        etiket(bugun_kart, "Bugün için", yazi(Aile::SegoeUISemibold, 15), BRAND_BROWN));
    bugun_ust->addStretch(1);
    bugun_secici = new TuruncuSecici(bugun_kart);
    bugun_secici->setObjectName("bugunSecici");
    bugun_secici->setFixedWidth(180);
    bugun_ust->addWidget(bugun_secici);
    bugun_ust->addWidget(
        birincil_buton(bugun_kart, "Bugüne Uygula", [this] { _bugun_sec(); }, {.genislik = 130}));
    bugun_kaldir =
        ikincil_buton(bugun_kart, "Kaldır", [this] { _bugun_kaldir(); }, {.genislik = 80});
    bugun_ust->addWidget(bugun_kaldir);
    bugun_dizi->addLayout(bugun_ust);
    bugun_etiket = etiket(bugun_kart, "", yazi(Aile::SegoeUI, 13), TEXT_MUTED);
    bugun_etiket->setObjectName("bugunEtiketi");
    bugun_etiket->setWordWrap(true);
    bugun_dizi->addWidget(bugun_etiket);
    alan.dizi->addWidget(bugun_kart);

    // "Bu tarihte ne çalar?": the selected or typed date's bells.
    auto* onizleme_kart = new Kart(alan.icerik);
    auto* onizleme_kart_dizi = new QVBoxLayout(onizleme_kart);
    onizleme_kart_dizi->setContentsMargins(14, 10, 14, 12);
    onizleme_kart_dizi->setSpacing(6);
    auto* onizleme_ust = new QHBoxLayout();
    onizleme_ust->setSpacing(10);
    onizleme_ust->addWidget(etiket(onizleme_kart, "Bu tarihte ne çalar?",
                                   yazi(Aile::SegoeUISemibold, 15), BRAND_BROWN));
    onizleme_ust->addStretch(1);
    onizleme_tarih = new QLineEdit(onizleme_kart);
    onizleme_tarih->setObjectName("onizlemeTarihi");
    onizleme_tarih->setPlaceholderText("GG.AA.YYYY");
    onizleme_tarih->setFont(yazi(Aile::SegoeUI, 13));
    onizleme_tarih->setFixedWidth(120);
    girdi_yuksekligi(onizleme_tarih, 34);
    // Enter in the date field does the same as the Göster button.
    connect(onizleme_tarih, &QLineEdit::returnPressed, this, [this] { _tarihi_goster(); });
    onizleme_ust->addWidget(onizleme_tarih);
    onizleme_ust->addWidget(
        ikincil_buton(onizleme_kart, "Göster", [this] { _tarihi_goster(); }, {.genislik = 80}));
    onizleme_kart_dizi->addLayout(onizleme_ust);
    onizleme_liste = new QWidget(onizleme_kart);
    onizleme_liste->setObjectName("onizlemeListesi");
    onizleme_dizi_ = new QVBoxLayout(onizleme_liste);
    onizleme_dizi_->setContentsMargins(0, 0, 0, 0);
    onizleme_dizi_->setSpacing(0);
    onizleme_kart_dizi->addWidget(onizleme_liste);
    alan.dizi->addWidget(onizleme_kart);

    // Every assignment, with its "Sil".
    auto* atama_kart = new Kart(alan.icerik);
    auto* atama_kart_dizi = new QVBoxLayout(atama_kart);
    atama_kart_dizi->setContentsMargins(14, 10, 14, 12);
    atama_kart_dizi->setSpacing(6);
    atama_kart_dizi->addWidget(
        etiket(atama_kart, "Atamalar", yazi(Aile::SegoeUISemibold, 15), BRAND_BROWN));
    atama_liste = new QWidget(atama_kart);
    atama_liste->setObjectName("atamaListesi");
    atama_dizi_ = new QVBoxLayout(atama_liste);
    atama_dizi_->setContentsMargins(0, 0, 0, 0);
    atama_dizi_->setSpacing(0);
    atama_kart_dizi->addWidget(atama_liste);
    alan.dizi->addWidget(atama_kart);

    // The exam windows still to come or under way, with their "Sil".
    auto* sinav_kart = new Kart(alan.icerik);
    auto* sinav_kart_dizi = new QVBoxLayout(sinav_kart);
    sinav_kart_dizi->setContentsMargins(14, 10, 14, 12);
    sinav_kart_dizi->setSpacing(6);
    sinav_kart_dizi->addWidget(
        etiket(sinav_kart, "Sınav Modu", yazi(Aile::SegoeUISemibold, 15), BRAND_BROWN));
    sinav_liste = new QWidget(sinav_kart);
    sinav_liste->setObjectName("sinavListesi");
    sinav_dizi_ = new QVBoxLayout(sinav_liste);
    sinav_dizi_->setContentsMargins(0, 0, 0, 0);
    sinav_dizi_->setSpacing(0);
    sinav_kart_dizi->addWidget(sinav_liste);
    alan.dizi->addWidget(sinav_kart);
    // The stretch keeps the cards packed at the top of the scroll area.
    alan.dizi->addStretch(1);

    // "Today" moves on at midnight: the outline, and the plan chosen for today ends. A hidden
    // page is brought up to date when it is shown.
    gece_.setInterval(1000);
    connect(&gece_, &QTimer::timeout, this, [this] {
        if (isVisible() && app.simdi().tarih_metni() != gosterilen_gun_) yenile();
    });
    gece_.start();

    const Gun bugun = ana_gun(app.simdi());
    // The year that contains today, with no day data yet; colours arrive with the first yenile.
    takvim->ayarla(egitim_yili(bugun), {}, bugun);
}

std::string PlanTakvimiSayfa::_secili_plan(const TuruncuSecici* secici) const {
    // The entries were filled from planlar_ in the same order, so the shown text's position
    // indexes planlar_; text not among the entries gives an empty key, which callers treat as no
    // plan chosen.
    const int sira = secici->findText(secici->gosterilen());
    return sira >= 0 && static_cast<size_t>(sira) < planlar_.size()
               ? planlar_[static_cast<size_t>(sira)].anahtar
               : std::string();
}

void PlanTakvimiSayfa::yenile() {
    // Stored before the read, so even when the read fails the timer does not retry until the date
    // changes again.
    gosterilen_gun_ = app.simdi().tarih_metni();
    // A store that cannot be read says so once, not once for each part of the page.
    if (!islemi_dene(*app.diyalog, this, "Plan takvimi okunamadı",
                     [&] { planlar_ = app.depo.planlar(); }))
        return;
    QStringList adlar;
    // Names in planlar_ order, the order _secili_plan relies on.
    for (const Plan& p : planlar_) adlar << q(p.ad);
    for (TuruncuSecici* s : {plan_secici, bugun_secici}) {
        s->girdileri_ayarla(adlar);
        // A choice that is still a plan is kept; otherwise the first plan is shown, and with no
        // plans at all the selector is left as it is.
        if (s->findText(s->gosterilen()) < 0 && !adlar.isEmpty()) s->metni_ayarla(adlar.front());
    }
    _gostergeyi_doldur();
    // Must run before _secim_guncelle: ayarla can reset the selection, and the label and preview
    // should show the one that results.
    _takvimi_doldur();
    _bugunu_doldur();
    _atamalari_doldur();
    _sinavlari_doldur();
    _secim_guncelle();
}

void PlanTakvimiSayfa::_gostergeyi_doldur() {
    // The old legend entries are removed before the new ones are added.
    dizi_temizle(gosterge_dizi_);
    auto ogesi = [&](QWidget* kare, const QString& ad) {
        auto* oge = new QWidget(gosterge);
        auto* satir = new QHBoxLayout(oge);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(5);
        satir->addWidget(kare);
        satir->addWidget(etiket(oge, ad, yazi(Aile::SegoeUI, 12), BRAND_BROWN));
        gosterge_dizi_->addWidget(oge);
    };
    // One entry per plan in store order, then samples for holidays and exam days styled like their
    // calendar cells.
    for (const Plan& p : planlar_) ogesi(renk_karesi(gosterge, plan_rengi(p.renk)), q(p.ad));
    auto* tatil = new QLabel(gosterge);
    tatil->setFixedSize(12, 12);
    tatil->setStyleSheet(QString("QLabel { background: %1; border: 1px solid %2; "
                                 "border-radius: 3px; }")
                             .arg(renk(DELETE_FILL), renk(WARN_RED)));
    ogesi(tatil, "Tatil");
    auto* sinav = new QLabel(gosterge);
    sinav->setFixedSize(12, 12);
    sinav->setStyleSheet(QString("QLabel { background: transparent; border: 1px dashed %1; "
                                 "border-radius: 3px; }")
                             .arg(renk(BRAND_BROWN)));
    ogesi(sinav, "Sınav modu");
    auto* not_ = etiket(gosterge, "Soluk renk: haftalık düzen · Tam renk: takvimden atanan",
                        yazi(Aile::SegoeUI, 12), TEXT_MUTED);
    gosterge_dizi_->addWidget(not_);
}

void PlanTakvimiSayfa::_takvimi_doldur() {
    const Gun bugun = ana_gun(app.simdi());
    const int yil = takvim->yil();
    GunPlaniVerisi veri;
    // All data is read once; the 365 or 366 days are then resolved in memory with gunu_coz.
    if (!islemi_dene(*app.diyalog, this, "Plan takvimi okunamadı",
                     [&] { veri = app.depo.gun_plani_verisi(); }))
        return;
    std::map<std::string, QColor> renkler;
    for (const Plan& p : veri.planlar) renkler[p.anahtar] = plan_rengi(p.renk);
    // The windows by the days they touch.
    std::map<std::string, QStringList> sinavlar;
    // Each window is listed under every date from its start date to its end date; windows with
    // unreadable dates are skipped.
    for (const SinavPenceresi& p : veri.pencereler) {
        const auto ilk_ = tarih_coz(p.baslangic.substr(0, 10));
        const auto son_ = tarih_coz(p.bitis.substr(0, 10));
        if (!ilk_ || !son_) continue;
        for (Gun g = *ilk_; g <= *son_; g += days{1})
            if (p.bitis > gun_metni(g) + " 00:00")
                sinavlar[gun_metni(g)] << "Sınav modu " + sinav_zamani(p).section(" · ", -1) +
                                              ": " + sinav_turleri_metni(p.turler);
    }
    std::vector<YilTakvimi::GunGorunumu> gunler;
    // The same range as the calendar's ilk_gun and son_gun for this year, so entry i of gunler is
    // day i.
    const Gun ilk = sys_days{year{yil} / September / 1},
              son = sys_days{year{yil + 1} / August / 31};
    for (Gun g = ilk; g <= son; g += days{1}) {
        const GunCevabi cevap = gunu_coz(veri, gun_ani(g));
        YilTakvimi::GunGorunumu gun;
        // Anything not from the weekly rhythm, an assignment or today's plan, is painted in full
        // colour.
        gun.atanmis = cevap.kaynak != PlanKaynagi::Haftalik;
        gun.tatil = cevap.tatil.has_value();
        const auto sinav = sinavlar.find(gun_metni(g));
        gun.sinav = sinav != sinavlar.end();
        QStringList satirlar{gorunen_tarih(g) + "  " +
                             QString::fromUtf8(GUN_ADLARI[static_cast<size_t>(haftanin_gunu(g))])};
        QStringList adlar;
        for (const std::string& p : cevap.planlar) {
            const auto r = renkler.find(p);
            // A plan key with no known plan gets orange; plan_adi gives the name shown.
            gun.renkler.push_back(r != renkler.end() ? r->second : QColor(BRAND_ORANGE));
            adlar << q(plan_adi(veri, p));
        }
        // The tooltip's plan line joins the names with " + " and adds where the plans came from.
        if (!adlar.isEmpty())
            satirlar << adlar.join(" + ") +
                            (cevap.kaynak == PlanKaynagi::BugunIcin ? " (bugün için)"
                             : cevap.kaynak == PlanKaynagi::Atama   ? " (takvimden)"
                                                                    : " (haftalık düzen)");
        else
            satirlar << "Plan yok";
        if (cevap.tatil)
            satirlar << "Tatil" + (cevap.tatil->aciklama.empty() ? QString()
                                                                 : ": " + q(cevap.tatil->aciklama));
        if (gun.sinav) satirlar << sinav->second;
        gun.ipucu = satirlar.join('\n');
        gunler.push_back(std::move(gun));
    }
    // The same year as already shown, so ayarla keeps the current selection unless it has left the
    // year.
    takvim->ayarla(yil, std::move(gunler), bugun);
    // E.g. "2026 – 2027".
    yil_etiket->setText(QString("%1 – %2").arg(yil).arg(yil + 1));
}

void PlanTakvimiSayfa::_bugunu_doldur() {
    // The setting holds "YYYY-MM-DD" then a space then the plan key, which starts at index 11.
    const std::string bugun = app.simdi().tarih_metni();
    std::string deger;
    // On a failed read deger stays empty and the page shows that no plan is chosen for today.
    islemi_dene(*app.diyalog, this, "Bugünün planı okunamadı",
                [&] { deger = app.depo.ayar(BUGUN_PLANI_AYARI, "").value_or(""); });
    // A value of another date has ended: the resolver ignores it, and so does the page.
    const bool gecerli = deger.size() > 11 && deger.compare(0, 10, bugun) == 0;
    if (gecerli) {
        const std::string anahtar = deger.substr(11);
        QString ad = q(anahtar);
        // A key with no matching plan is shown as the raw key.
        for (const Plan& p : planlar_)
            if (p.anahtar == anahtar) ad = q(p.ad);
        bugun_etiket->setText(QString("Bugün (%1) yalnızca %2 planı çalar; gece yarısı "
                                      "kendiliğinden biter.")
                                  .arg(gorunen_tarih(bugun), tirnakli(ad)));
        yazi_rengi(bugun_etiket, BRAND_ORANGE_DARK);
    } else {
        bugun_etiket->setText(
            "Bugün için ayrı bir plan seçilmedi: takvim ve haftalık düzen "
            "geçerli.");
        yazi_rengi(bugun_etiket, TEXT_MUTED);
    }
    // Kaldır is shown only when there is a plan for today to remove.
    bugun_kaldir->setVisible(gecerli);
}

void PlanTakvimiSayfa::_atamalari_doldur() {
    dizi_temizle(atama_dizi_);
    std::vector<PlanAtamasi> atamalar;
    // On a failed read the list shows the empty-state text.
    islemi_dene(*app.diyalog, this, "Atamalar okunamadı",
                [&] { atamalar = app.depo.plan_atamalari(); });
    if (atamalar.empty()) {
        auto* bos = etiket(atama_liste, "Henüz atama yok. Takvimde günleri seçip bir plan atayın.",
                           yazi(Aile::SegoeUI, 13), TEXT_MUTED);
        bos->setObjectName("atamaBos");
        bos->setWordWrap(true);
        atama_dizi_->addWidget(bos);
        return;
    }
    for (const PlanAtamasi& a : atamalar) {
        QString ad = q(a.plan);
        QColor c(BRAND_ORANGE);
        // A key with no matching plan keeps its raw key and orange.
        for (const Plan& p : planlar_)
            if (p.anahtar == a.plan) {
                ad = q(p.ad);
                c = plan_rengi(p.renk);
            }
        auto* satir = new QWidget(atama_liste);
        satir->setObjectName("atamaSatiri");
        auto* yatay = new QHBoxLayout(satir);
        yatay->setContentsMargins(0, 3, 0, 3);
        yatay->setSpacing(8);
        yatay->addWidget(renk_karesi(satir, c, 14));
        const auto bas = tarih_coz(a.tarih), son = tarih_coz(a.bitis);
        auto* tarih =
            etiket(satir, bas && son ? donem_metni(*bas, *son) : q(a.tarih) + " – " + q(a.bitis),
                   yazi(Aile::SegoeUISemibold, 13), BRAND_BROWN);
        // A fixed minimum lines the plan names up in one column across rows.
        tarih->setMinimumWidth(250);
        yatay->addWidget(tarih);
        auto* plan = new KisaltanEtiket(satir, ad, yazi(Aile::SegoeUI, 13), BRAND_BROWN);
        plan->setObjectName("atamaPlani");
        yatay->addWidget(plan, 1);
        // The id is copied into the button's lambda; the row itself is rebuilt on every refresh.
        const std::int64_t id = a.id;
        yatay->addWidget(kucuk_sil_butonu(satir, 28, [this, id] { _atama_sil(id); }));
        atama_dizi_->addWidget(satir);
    }
}

void PlanTakvimiSayfa::_sinavlari_doldur() {
    dizi_temizle(sinav_dizi_);
    std::vector<SinavPenceresi> pencereler;
    islemi_dene(*app.diyalog, this, "Sınav modu okunamadı",
                [&] { pencereler = app.depo.sinav_pencereleri(); });
    // Windows that are over ring nothing any more: not listed.
    const YerelAn an = app.simdi();
    // Built in the same "YYYY-MM-DD HH:MM" form as stored ends, so the string comparison orders
    // them; a window ending this very minute is no longer listed.
    const std::string simdi = an.tarih_metni() + " " + an.saat_metni();
    std::erase_if(pencereler, [&](const SinavPenceresi& p) { return p.bitis <= simdi; });
    if (pencereler.empty()) {
        auto* bos = etiket(sinav_liste,
                           "Planlanmış sınav modu yok. Takvimde günleri seçip \"Sınav Modu…\" "
                           "düğmesine basın.",
                           yazi(Aile::SegoeUI, 13), TEXT_MUTED);
        bos->setObjectName("sinavBos");
        bos->setWordWrap(true);
        sinav_dizi_->addWidget(bos);
        return;
    }
    for (const SinavPenceresi& p : pencereler) {
        auto* satir = new QWidget(sinav_liste);
        satir->setObjectName("sinavSatiri");
        auto* yatay = new QHBoxLayout(satir);
        yatay->setContentsMargins(0, 3, 0, 3);
        yatay->setSpacing(8);
        auto* zaman = etiket(satir, sinav_zamani(p), yazi(Aile::SegoeUISemibold, 13), BRAND_BROWN);
        zaman->setObjectName("sinavZamani");
        zaman->setMinimumWidth(250 + 14 + 8);  // in line with the assignments' plan names
        yatay->addWidget(zaman);
        auto* turler = new KisaltanEtiket(satir, sinav_turleri_metni(p.turler),
                                          yazi(Aile::SegoeUI, 13), BRAND_BROWN);
        turler->setObjectName("sinavTurleri");
        yatay->addWidget(turler, 1);
        const std::int64_t id = p.id;
        yatay->addWidget(kucuk_sil_butonu(satir, 28, [this, id] { _sinav_sil(id); }));
        sinav_dizi_->addWidget(satir);
    }
}

void PlanTakvimiSayfa::_secim_guncelle() {
    const Gun bas = takvim->secim_basi(), son = takvim->secim_sonu();
    // The range is inclusive; a one-day selection shows just that date.
    secim_etiket->setText("Seçili: " + donem_metni(bas, son));
    // The field follows the cursor, not the range start, so it always names the day the preview
    // shows.
    onizleme_tarih->setText(gorunen_tarih(takvim->imlec()));
    _onizle();
}

void PlanTakvimiSayfa::_onizle() {
    // The preview is of the cursor's day alone, whatever range is selected.
    dizi_temizle(onizleme_dizi_);
    const Gun gun = takvim->imlec();
    GunPlaniVerisi veri;
    if (!islemi_dene(*app.diyalog, this, "Bu tarihin zilleri okunamadı",
                     [&] { veri = app.depo.gun_plani_verisi(); }))
        return;
    // Resolved at the day's midnight, the same instant the calendar uses.
    const GunCevabi cevap = gunu_coz(veri, gun_ani(gun));
    std::map<std::string, QColor> renkler;
    for (const Plan& p : veri.planlar) renkler[p.anahtar] = plan_rengi(p.renk);

    QString ozet = gorunen_tarih(gun) + " " +
                   QString::fromUtf8(GUN_ADLARI[static_cast<size_t>(haftanin_gunu(gun))]);
    if (!cevap.planlar.empty()) {
        QStringList adlar;
        for (const std::string& p : cevap.planlar) adlar << tirnakli(q(plan_adi(veri, p)));
        ozet += " · " + adlar.join(", ") +
                (cevap.kaynak == PlanKaynagi::BugunIcin ? " (bugün için)"
                 : cevap.kaynak == PlanKaynagi::Atama   ? " (takvimden)"
                                                        : " (haftalık düzen)");
    }
    const size_t calan = cevap.calanlar().size();
    // The count is added only when some bell rings; otherwise the reason line below takes its
    // place.
    if (calan > 0) ozet += QString(" · %1 zil çalar").arg(calan);
    auto* ozet_etiket =
        new KisaltanEtiket(onizleme_liste, ozet, yazi(Aile::SegoeUISemibold, 13), BRAND_BROWN, 2);
    ozet_etiket->setObjectName("onizlemeOzeti");
    ozet_etiket->setContentsMargins(0, 0, 0, 4);
    onizleme_dizi_->addWidget(ozet_etiket);
    if (calan == 0) {
        // When nothing rings, the resolver's reason for the whole day is shown in red.
        auto* neden = etiket(onizleme_liste, q(cevap.neden_calmaz()),
                             yazi(Aile::SegoeUISemibold, 13), WARN_RED);
        neden->setObjectName("onizlemeNedenYok");
        neden->setWordWrap(true);
        neden->setContentsMargins(0, 0, 0, 4);
        onizleme_dizi_->addWidget(neden);
    }
    // Every bell of the day is listed, the ones that do not ring too, each with its own reason
    // below it.
    for (const GunZili& g : cevap.ziller) {
        auto* satir = new QWidget(onizleme_liste);
        satir->setObjectName(g.calar() ? "onizlemeCalan" : "onizlemeCalmayan");
        auto* dikey = new QVBoxLayout(satir);
        dikey->setContentsMargins(0, 2, 0, 2);
        dikey->setSpacing(0);
        auto* yatay = new QHBoxLayout();
        yatay->setSpacing(6);
        const char* renk_ = g.calar() ? BRAND_BROWN : TEXT_MUTED;
        auto* saat = etiket(satir, q(g.zil.saat), yazi(Aile::SegoeUISemibold, 13),
                            g.calar() ? BRAND_ORANGE_DARK : TEXT_MUTED);
        saat->setObjectName("onizlemeSaat");
        saat->setFixedWidth(44);
        yatay->addWidget(saat);
        auto* ad = new KisaltanEtiket(satir, q(g.zil.etiket.empty() ? "Zil" : g.zil.etiket),
                                      yazi(Aile::SegoeUI, 13), renk_);
        ad->setObjectName("onizlemeEtiket");
        yatay->addWidget(ad, 1);
        // The square takes the colour of the plan whose key is the bell's kapsam; unknown keys get
        // orange.
        const auto r = renkler.find(g.zil.kapsam);
        yatay->addWidget(
            renk_karesi(satir, r != renkler.end() ? r->second : QColor(BRAND_ORANGE), 10));
        // A type that zil_turu does not know is shown as "Türsüz".
        const ZilTuru* tur = zil_turu(g.zil.tur);
        auto* ayrinti =
            etiket(satir,
                   QString("%1 · %2").arg(tur ? QString::fromUtf8(tur->etiket) : QString("Türsüz"),
                                          q(g.plan_adi)),
                   yazi(Aile::SegoeUI, 12), TEXT_MUTED);
        ayrinti->setObjectName("onizlemeAyrinti");
        yatay->addWidget(ayrinti);
        dikey->addLayout(yatay);
        if (!g.calar()) {
            auto* neden = new KisaltanEtiket(satir, "çalmaz: " + q(g.neden),
                                             yazi(Aile::SegoeUI, 12), WARN_RED, 2);
            neden->setObjectName("onizlemeNeden");
            neden->setContentsMargins(50, 0, 0, 0);
            dikey->addWidget(neden);
        }
        onizleme_dizi_->addWidget(satir);
    }
}

void PlanTakvimiSayfa::_yil_degistir(int fark) {
    const int yil = takvim->yil() + fark;
    const Gun bugun = ana_gun(app.simdi());
    // The year is set first because _takvimi_doldur reads it from the calendar; the new year also
    // resets the selection to today or 1 September.
    takvim->ayarla(yil, {}, bugun);
    _takvimi_doldur();
    _secim_guncelle();
    // Scrolled back to the top after a year change.
    kaydirma->verticalScrollBar()->setValue(0);
}

void PlanTakvimiSayfa::_tarihi_goster() {
    const auto gun = yazilan_tarih(onizleme_tarih->text());
    // sys_days{} is 1970-01-01; earlier dates are refused as invalid.
    if (!gun || *gun < sys_days{}) {
        app.diyalog->uyari(this, "Uyarı", "Geçersiz tarih. Örnek: 19.05.2027");
        return;
    }
    // The year is switched before sec, which clamps to the shown year; without it a date in
    // another year would land on 1 September or 31 August.
    if (egitim_yili(*gun) != takvim->yil()) {
        takvim->ayarla(egitim_yili(*gun), {}, ana_gun(app.simdi()));
        _takvimi_doldur();
    }
    // sec emits secim_degisti, which refreshes the label and the preview for the new day.
    takvim->sec(*gun);
}

void PlanTakvimiSayfa::_ata() {
    const std::string plan = _secili_plan(plan_secici);
    if (plan.empty()) {
        app.diyalog->uyari(this, "Uyarı", "Önce bir plan seçin.");
        return;
    }
    const Gun bas = takvim->secim_basi(), son = takvim->secim_sonu();
    GunPlaniVerisi veri;
    if (!islemi_dene(*app.diyalog, this, "Plan atanamadı",
                     [&] { veri = app.depo.gun_plani_verisi(); }))
        return;
    const QString ad = tirnakli(q(plan_adi(veri, plan)));

    // An assignment rings on every day of its period, weekends too: a selection over weeks
    // leaves them out when the user says so, as one period per run of weekdays.
    std::vector<std::pair<Gun, Gun>> donemler{{bas, son}};
    int hafta_sonu = 0;
    // A bool adds 1 for each Saturday or Sunday in the selection.
    for (Gun g = bas; g <= son; g += days{1}) hafta_sonu += haftanin_gunu(g) >= 5;
    const int toplam = static_cast<int>((son - bas).count()) + 1;
    // The question is asked only for a mix: a selection of weekend days alone, or of weekdays
    // alone, stays one period.
    if (hafta_sonu > 0 && hafta_sonu < toplam) {
        const QString yalniz = "Yalnızca hafta içi günlerine";
        const QString secilen = app.diyalog->secim(
            this, "Hafta sonları",
            QString("Seçili %1 günün %2 tanesi hafta sonu. %3 planı hangi günlere atansın?")
                .arg(toplam)
                .arg(hafta_sonu)
                .arg(ad),
            {yalniz, "Hafta sonları dahil bütün günlere"});
        // An empty answer means the dialog was dismissed.
        if (secilen.isEmpty()) {
            app.durum_bildir("Atama yapılmadı.");
            return;
        }
        if (secilen == yalniz) {
            donemler.clear();
            // Weekdays are gathered into runs of consecutive days: Thursday to the following
            // Tuesday gives two periods, Thursday–Friday and Monday–Tuesday.
            for (Gun g = bas; g <= son; g += days{1}) {
                if (haftanin_gunu(g) >= 5) continue;
                if (!donemler.empty() && donemler.back().second + days{1} == g)
                    donemler.back().second = g;
                else
                    donemler.emplace_back(g, g);
            }
        }
    }
    // Days the plan already has are not given it twice.
    std::erase_if(donemler, [&](const std::pair<Gun, Gun>& d) {
        // A period wholly inside an existing assignment of the same plan is dropped; one that only
        // overlaps stays and is stored whole. Fixed-width date strings compare in date order.
        for (const PlanAtamasi& a : veri.atamalar)
            if (a.plan == plan && a.tarih <= gun_metni(d.first) && gun_metni(d.second) <= a.bitis)
                return true;
        return false;
    });
    // Every period was already covered, so nothing would be written.
    if (donemler.empty()) {
        app.diyalog->bilgi(
            this, "Zaten atanmış",
            QString("%1 planı bu günlere zaten atanmış (%2).").arg(ad, donem_metni(bas, son)));
        return;
    }

    // What the resolver would answer with the assignment made: bells merged then that were not
    // merged before are the clashes it makes.
    GunPlaniVerisi sonra = veri;
    for (const auto& [ilk, bitis] : donemler)
        sonra.atamalar.push_back({0, gun_metni(ilk), gun_metni(bitis), plan});
    std::map<QString, QStringList> cakismalar;  // the dates of each minute's bells, in order
    for (const auto& [ilk, bitis] : donemler)
        for (Gun g = ilk; g <= bitis; g += days{1}) {
            const YerelAn an = gun_ani(g);
            // Bells that were already merged before the assignment are not counted as clashes it
            // makes.
            std::set<std::int64_t> once_birlesen;
            for (const GunZili& z : gunu_coz(veri, an).ziller)
                if (z.durum == GunNedeni::Birlesti) once_birlesen.insert(z.zil.id);
            const GunCevabi cevap = gunu_coz(sonra, an);
            for (const GunZili& z : cevap.ziller) {
                // Only bells merged after the assignment and not before are reported.
                if (z.durum != GunNedeni::Birlesti || once_birlesen.count(z.zil.id)) continue;
                const GunZili* calan = nullptr;
                // The bell of another plan that rings in the same minute is the one z merged into;
                // when none is found the message names z alone.
                for (const GunZili& c : cevap.ziller)
                    if (c.dakika == z.dakika && c.calar() && c.zil.kapsam != z.zil.kapsam) {
                        calan = &c;
                        break;
                    }
                const auto gorunen = [](const GunZili& x) {
                    return tirnakli(q(x.zil.etiket.empty() ? "Zil" : x.zil.etiket)) + " (" +
                           q(x.plan_adi) + ")";
                };
                const QString satir =
                    q(z.zil.saat) + " — " +
                    (calan ? gorunen(*calan) + " çalar, " + gorunen(z) + " onunla birleşir"
                           : gorunen(z) + " başka bir zille birleşir");
                // Keyed by the line's text, so one clash across several days gathers all its
                // dates; days are walked in order, so a repeated date can only be the last one.
                QStringList& tarihler = cakismalar[satir];
                if (tarihler.isEmpty() || tarihler.back() != gorunen_tarih(g))
                    tarihler << gorunen_tarih(g);
            }
        }
    if (!cakismalar.empty()) {
        QStringList satirlar;
        int kalan = 0;
        for (const auto& [satir, tarihler] : cakismalar) {
            // At most eight lines are listed; the rest are only counted for the closing line.
            if (satirlar.size() >= 8) {
                ++kalan;
                continue;
            }
            QString gunler = tarihler.mid(0, 3).join(", ");
            // Five dates show the first three followed by " ve 2 gün daha".
            if (tarihler.size() > 3) gunler += QString(" ve %1 gün daha").arg(tarihler.size() - 3);
            satirlar << "• " + satir + ": " + gunler;
        }
        if (kalan > 0) satirlar << QString("… ve %1 çakışma daha").arg(kalan);
        const QString mesaj =
            QString(
                "%1 planı atanırsa (%2) bazı günlerde iki planın zilleri aynı dakikaya düşer. "
                "Aynı dakikada tek zil çalar: çıkış zili olan plan, yoksa öğretmen zili "
                "olan, yoksa öğrenci zili olan; diğerinin zili onunla birleşir.\n\n%3\n\n"
                "Yine de atansın mı?")
                .arg(ad, donem_metni(bas, son), satirlar.join('\n'));
        // Declining leaves the store untouched.
        if (!app.diyalog->soru(this, "Aynı dakikada iki zil", mesaj)) {
            app.durum_bildir("Atama yapılmadı.");
            return;
        }
    }
    // One period after another, all or none.
    const bool tamam = islemi_dene(*app.diyalog, this, "Plan atanamadı", [&] {
        hepsi_ya_da_hicbiri(
            [&](std::vector<std::int64_t>& yazilan) {
                for (const auto& [ilk, bitis] : donemler)
                    yazilan.push_back(app.depo.plan_ata(gun_metni(ilk), gun_metni(bitis), plan));
            },
            [&](std::int64_t id) { app.depo.plan_atamasi_sil(id); });
    });
    if (!tamam) {
        yenile();
        return;
    }
    // One period names its dates; several name the first start and the last end.
    app.durum_bildir(donemler.size() == 1
                         ? QString("%1 planı atandı: %2.")
                               .arg(ad, donem_metni(donemler[0].first, donemler[0].second))
                         : QString("%1 planı %2 döneme atandı: %3 – %4, hafta sonları hariç.")
                               .arg(ad)
                               .arg(donemler.size())
                               .arg(gorunen_tarih(donemler.front().first),
                                    gorunen_tarih(donemler.back().second)));
    yenile();
}

void PlanTakvimiSayfa::_atama_sil(std::int64_t id) {
    std::vector<PlanAtamasi> atamalar;
    // The list is reread to find the assignment by id and name it in the question.
    if (!islemi_dene(*app.diyalog, this, "Atama silinemedi",
                     [&] { atamalar = app.depo.plan_atamalari(); }))
        return;
    const auto a = std::find_if(atamalar.begin(), atamalar.end(),
                                [&](const PlanAtamasi& x) { return x.id == id; });
    // An id the store no longer has only refreshes the page.
    if (a == atamalar.end()) {
        yenile();
        return;
    }
    QString ad = q(a->plan);
    for (const Plan& p : planlar_)
        if (p.anahtar == a->plan) ad = q(p.ad);
    const auto bas = tarih_coz(a->tarih), son = tarih_coz(a->bitis);
    // When either date is unreadable only the raw start date is shown.
    const QString donem = bas && son ? donem_metni(*bas, *son) : q(a->tarih);
    if (!app.diyalog->soru(this, "Atamayı sil",
                           QString("%1 ataması silinsin mi?\n%2\n\nBu günlerde yeniden haftalık "
                                   "düzen (ya da kalan atamalar) çalar.")
                               .arg(tirnakli(ad), donem)))
        return;
    if (!islemi_dene(*app.diyalog, this, "Atama silinemedi",
                     [&] { app.depo.plan_atamasi_sil(id); }))
        return;
    app.durum_bildir(QString("%1 ataması silindi (%2).").arg(tirnakli(ad), donem));
    yenile();
}

void PlanTakvimiSayfa::_bugun_sec() {
    const std::string plan = _secili_plan(bugun_secici);
    if (plan.empty()) {
        app.diyalog->uyari(this, "Uyarı", "Önce bir plan seçin.");
        return;
    }
    const std::string bugun = app.simdi().tarih_metni();
    if (!islemi_dene(*app.diyalog, this, "Bugünün planı kaydedilemedi",
                     [&] { app.depo.ayar_kaydet(BUGUN_PLANI_AYARI, bugun + " " + plan); }))
        return;
    QString ad = q(plan);
    for (const Plan& p : planlar_)
        if (p.anahtar == plan) ad = q(p.ad);
    app.durum_bildir(
        QString("Bugün için %1 seçildi; gece yarısı kendiliğinden biter.").arg(tirnakli(ad)));
    yenile();
}

void PlanTakvimiSayfa::_bugun_kaldir() {
    // An empty value fails _bugunu_doldur's length check, so no plan shows for today.
    if (!islemi_dene(*app.diyalog, this, "Bugünün planı kaldırılamadı",
                     [&] { app.depo.ayar_kaydet(BUGUN_PLANI_AYARI, ""); }))
        return;
    app.durum_bildir("Bugün için seçilen plan kaldırıldı.");
    yenile();
}

void PlanTakvimiSayfa::_sinav_modu() {
    const Gun bas = takvim->secim_basi(), son = takvim->secim_sonu();
    const YerelAn an = app.simdi();
    const Gun bugun = ana_gun(an);
    // Only the first selected day is checked against today; the rest of the range lies after it.
    if (bas < bugun) {
        app.diyalog->uyari(this, "Sınav Modu",
                           QString("Geçmiş bir güne sınav modu konamaz (%1). Bugün ya da sonrasını "
                                   "seçin.")
                               .arg(gorunen_tarih(bas)));
        return;
    }
    SinavModuPenceresi pencere(
        this, {.aciklama = QString("%1: başlangıç ile bitiş saati arasında zil çalmaz; seçtiğiniz "
                                   "türler çalmaya devam eder. Sınav modu bitiş saatinde "
                                   "kendiliğinden biter.")
                               .arg(donem_metni(bas, son)),
               .onay = "Kaydet",
               .baslangic_sorulur = true});
    // Cancelling the dialog ends here with nothing stored.
    if (!app.diyalog->pencere_ac(pencere)) return;
    const QString ilk = pencere.baslangic().toString("HH:mm");
    const QString bitis = pencere.bitis().toString("HH:mm");
    // Only times of day are compared: a window cannot run past midnight.
    if (pencere.bitis() <= pencere.baslangic()) {
        app.diyalog->uyari(
            this, "Sınav Modu",
            QString("Bitiş saati (%1) başlangıç saatinden (%2) sonra olmalı.").arg(bitis, ilk));
        return;
    }
    // For a range starting today, an end time already past is refused; "HH:mm" strings compare in
    // time order.
    if (bas == bugun && bitis.toStdString() <= an.saat_metni()) {
        app.diyalog->uyari(this, "Sınav Modu",
                           QString("Bugün için bitiş saati (%1) geçti.").arg(bitis));
        return;
    }
    const std::string turler = pencere.turler();
    // One window a date, all or none.
    const bool tamam = islemi_dene(*app.diyalog, this, "Sınav modu kaydedilemedi", [&] {
        // One window per day of the range, each with the same start and end times and the same
        // types.
        hepsi_ya_da_hicbiri(
            [&](std::vector<std::int64_t>& yazilan) {
                for (Gun g = bas; g <= son; g += days{1})
                    yazilan.push_back(app.depo.sinav_penceresi_ekle(
                        gun_metni(g) + " " + ilk.toStdString(),
                        gun_metni(g) + " " + bitis.toStdString(), turler));
            },
            [&](std::int64_t id) { app.depo.sinav_penceresi_sil(id); });
    });
    if (!tamam) {
        yenile();
        return;
    }
    app.durum_bildir(QString("Sınav modu kaydedildi: %1, %2 – %3, %4.")
                         .arg(donem_metni(bas, son), ilk, bitis, sinav_turleri_metni(turler)));
    yenile();
}

void PlanTakvimiSayfa::_sinav_sil(std::int64_t id) {
    std::vector<SinavPenceresi> pencereler;
    if (!islemi_dene(*app.diyalog, this, "Sınav modu silinemedi",
                     [&] { pencereler = app.depo.sinav_pencereleri(); }))
        return;
    // The list is reread to find the window by id and show its time in the question; an id no
    // longer stored only refreshes the page.
    const auto p = std::find_if(pencereler.begin(), pencereler.end(),
                                [&](const SinavPenceresi& x) { return x.id == id; });
    if (p == pencereler.end()) {
        yenile();
        return;
    }
    const QString zaman = sinav_zamani(*p);
    if (!app.diyalog->soru(this, "Sınav modunu sil",
                           QString("Bu sınav modu silinsin mi?\n%1\n\nBu saatlerde ziller "
                                   "yeniden planlarına göre çalar.")
                               .arg(zaman)))
        return;
    if (!islemi_dene(*app.diyalog, this, "Sınav modu silinemedi",
                     [&] { app.depo.sinav_penceresi_sil(id); }))
        return;
    app.durum_bildir(QString("Sınav modu silindi (%1).").arg(zaman));
    yenile();
}

}  // namespace vz
