// The widget kit: sizes, colours and fonts that the pages rely on, in both appearances.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <map>

#include "kit/kit.h"
#include "ortak/arayuz_yardimci.h"
#include "ortak/sabitler.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/plan_takvimi.h"
#include "sayfalar/tatil_gunleri.h"
#include "sayfalar/zil_programi.h"
#include "sayfalar/zil_sesleri.h"

using namespace vz;

namespace {

QColor orta_renk(QWidget* w) {
    const QImage resim = w->grab().toImage();
    return resim.pixelColor(resim.width() / 2, resim.height() / 2);
}

// How many rows from the first to the last holding dark ink, within columns [sol, sag).
int murekkep_yuksekligi(const QImage& resim, int sol, int sag) {
    // -1 marks "no ink yet"; if it is still -1 after the scan, the height is 0.
    int ilk = -1, son = -1;
    // For each row, the first pixel darker than lightness 100 counts the row as ink, and break
    // skips the rest of that row. Ink found in rows 12 to 30 gives a height of 19. The column
    // bound is clipped to the image width.
    for (int y = 0; y < resim.height(); ++y)
        for (int x = sol; x < std::min(sag, resim.width()); ++x)
            if (resim.pixelColor(x, y).lightness() < 100) {
                if (ilk < 0) ilk = y;
                son = y;
                break;
            }
    return ilk < 0 ? 0 : son - ilk + 1;
}

}  // namespace

// A face taller than the one the pages were laid out for (Wine without Segoe UI falls back to
// one): typed text keeps its accents and descenders, nothing cut at the entry's edges.
TEST(Widgets, GirdiYazisiYaziTipineGoreYerAlir) {
    test::qt();
    const QString metin = "İğdır Şahşehir";
    // The sizes run from small to far taller than the requested 36 px entry, and the taller faces
    // are the ones that can lose accents or descenders.
    for (int piksel : {13, 24, 34}) {
        QFont yazi_tipi("DejaVu Serif");
        yazi_tipi.setPixelSize(piksel);
        QWidget kap;
        auto* girdi = new QLineEdit(&kap);
        girdi->setFont(yazi_tipi);
        girdi->setFixedWidth(420);
        // The test only accepts heights of 36 or more, so a taller face may give a taller entry
        // but never a shorter one.
        girdi_yuksekligi(girdi, 36);
        girdi->setText(metin);
        girdi->setCursorPosition(0);
        EXPECT_GE(girdi->height(), 36);

        // The reference is drawn with its baseline at twice the pixel size on an image four times
        // as tall, leaving room above and below so its ink is never clipped.
        QImage serbest(420, piksel * 4, QImage::Format_ARGB32);
        serbest.fill(Qt::white);
        {
            QPainter boya(&serbest);
            boya.setFont(yazi_tipi);
            boya.setPen(Qt::black);
            boya.drawText(10, piksel * 2, metin);
        }
        const int beklenen = murekkep_yuksekligi(serbest, 0, 420);
        // Columns 6 to 400 leave out the entry's frame. The 2-pixel slack covers antialiasing
        // differences between the two renderings.
        EXPECT_GE(murekkep_yuksekligi(girdi->grab().toImage(), 6, 400), beklenen - 2)
            << piksel << " px: the entry cuts its text " << beklenen;
    }
}

TEST(Widgets, EtiketVeButonOlculeri) {
    test::qt();
    QWidget kap;
    EXPECT_EQ(baslik_etiket(&kap, "Başlık")->font().pixelSize(), 20);
    EXPECT_EQ(baslik_etiket(&kap, "Başlık", 24)->font().pixelSize(), 24);
    EXPECT_EQ(alt_etiket(&kap, "alt")->font().pixelSize(), 12);
    EXPECT_TRUE(alt_etiket(&kap, "alt")->styleSheet().contains(TEXT_MUTED));

    QPushButton* yuksek =
        birincil_buton(&kap, "Çal", nullptr, {.genislik = std::nullopt, .yukseklik = 46});
    EXPECT_EQ(yuksek->height(), 46);
    EXPECT_TRUE(yuksek->styleSheet().contains("border-radius: 10px"));
    EXPECT_TRUE(yuksek->styleSheet().contains(BRAND_ORANGE));
    EXPECT_EQ(yuksek->font().pixelSize(), 13);
    EXPECT_EQ(yuksek->font().weight(), QFont::DemiBold);

    QPushButton* varsayilan = ikincil_buton(&kap, "Vazgeç", nullptr);
    // With no options the buttons get a height of 38 and no maximum width.
    EXPECT_EQ(varsayilan->height(), 38);
    EXPECT_EQ(varsayilan->maximumWidth(), QWIDGETSIZE_MAX) << "no width given: the toolkit's own";
    EXPECT_EQ(tehlike_buton(&kap, "Durdur", nullptr, {.genislik = 90})->width(), 90);

    int tiklama = 0;
    QPushButton* sil = kucuk_sil_butonu(&kap, 32, [&] { ++tiklama; });
    EXPECT_EQ(sil->text(), "Sil");
    // The height comes from the argument (32) and the width is fixed at 44.
    EXPECT_EQ(sil->size(), QSize(44, 32));
    sil->click();
    EXPECT_EQ(tiklama, 1);
}

TEST(Widgets, KoyuGorunumdeAdliRenklerAyniKalir) {
    test::qt();
    for (bool koyu : {false, true}) {
        // Named kit colours such as CARD_BG and BRAND_ORANGE must stay the same in both
        // appearances, while the application palette's Window colour must flip between light and
        // dark.
        gorunum_uygula(koyu);
        QWidget kap;
        kap.resize(300, 200);
        auto* dizi = new QVBoxLayout(&kap);
        auto* kart = new Kart(&kap);
        kart->setMinimumHeight(80);
        QPushButton* dugme = birincil_buton(&kap, "", nullptr, {.genislik = 120});
        dizi->addWidget(kart);
        dizi->addWidget(dugme);
        // The window is shown and events processed so stylesheets and layout apply before the
        // grab.
        kap.show();
        QApplication::processEvents();
        EXPECT_EQ(orta_renk(kart), QColor(CARD_BG)) << "dark " << koyu;
        EXPECT_EQ(orta_renk(dugme), QColor(BRAND_ORANGE)) << "dark " << koyu;
        const QColor zemin = QApplication::palette().color(QPalette::Window);
        EXPECT_EQ(zemin.lightness() < 128, koyu)
            << "the toolkit's own colours follow the appearance";
    }
    // Restored to light so later tests in this binary start from the same appearance.
    gorunum_uygula(false);
}

namespace {

// WCAG contrast ratio of two colours.
double karsitlik(const QColor& a, const QColor& b) {
    auto parlaklik = [](const QColor& c) {
        // Each 0–1 channel is linearised (the piecewise sRGB curve), then weighted into relative
        // luminance.
        auto kanal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double la = parlaklik(a), lb = parlaklik(b);
    // The brighter luminance goes over the darker, each plus 0.05. Black on white gives 1.05 /
    // 0.05 = 21; equal colours give 1. The 4.5 used below is the WCAG AA threshold for normal
    // text.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Contrast of the text drawn in `alan` of a picture: its most frequent colour is the background,
// the pixel farthest from it the core of a letter.
double yazi_karsitligi(const QImage& resim, const QRect& alan) {
    // Every pixel in the area, clipped to the image, is counted. An area wholly outside the image
    // gives 0 and fails any threshold.
    std::map<QRgb, int> sayilar;
    const QRect ic = alan.intersected(resim.rect());
    for (int y = ic.top(); y <= ic.bottom(); ++y)
        for (int x = ic.left(); x <= ic.right(); ++x) ++sayilar[resim.pixel(x, y)];
    if (sayilar.empty()) return 0;
    // The most frequent colour is taken as the background; on a tie, max_element keeps the first
    // maximum.
    const QColor zemin(std::max_element(sayilar.begin(), sayilar.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                       })->first);
    // The start value 1 is the background's contrast with itself, so a one-colour area scores 1.
    double en_cok = 1;
    for (const auto& [benek, adet] : sayilar)
        en_cok = std::max(en_cok, karsitlik(QColor(benek), zemin));
    return en_cok;
}

// A picker on a card, as the pages have it, in a shown window.
struct KarttakiSecici {
    // The card sits at the top of a shown 360×300 window, held there by the stretch. The window
    // must be exposed before showPopup so the list opens as a real window.
    explicit KarttakiSecici(const QStringList& girdiler) {
        pencere.resize(360, 300);
        auto* dizi = new QVBoxLayout(&pencere);
        auto* kart = new Kart(&pencere);
        auto* kart_dizi = new QVBoxLayout(kart);
        secici = new TuruncuSecici(kart);
        secici->girdileri_ayarla(girdiler);
        // The first entry is made current, so in the list it is the highlighted one and the others
        // are plain.
        secici->metni_ayarla(girdiler.first());
        kart_dizi->addWidget(secici);
        dizi->addWidget(kart);
        dizi->addStretch(1);
        pencere.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    }
    // Opens the list and waits until it is on screen.
    QAbstractItemView* ac() {
        secici->showPopup();
        QAbstractItemView* liste = secici->view();
        // The popup's visibility is polled for up to BEKLEME_MS, then events run once more so it
        // paints before the grab.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return liste->window()->isVisible(); }, test::BEKLEME_MS));
        QApplication::processEvents();
        return liste;
    }
    QWidget pencere;
    TuruncuSecici* secici = nullptr;
};

}  // namespace

// Every entry of an open list is readable, the plain ones as well as the highlighted one, in both
// appearances: measured on a picture of the list as drawn.
TEST(Widgets, AcikListeninHerGirdisiOkunur) {
    test::qt();
    for (bool koyu : {false, true}) {
        gorunum_uygula(koyu);
        KarttakiSecici k({"Açık", "Koyu", "Sistemdeki gibi"});
        QAbstractItemView* liste = k.ac();
        // The viewport is grabbed because visualRect returns viewport coordinates, so each row
        // rectangle lines up with the picture.
        const QImage resim = liste->viewport()->grab().toImage();
        for (int i = 0; i < 3; ++i) {
            const QRect satir = liste->visualRect(liste->model()->index(i, 0));
            EXPECT_GE(yazi_karsitligi(resim, satir), 4.5)
                << "entry " << i << (i == k.secici->currentIndex() ? " (current)" : " (plain)")
                << ", dark " << koyu;
        }
        // The popup is hidden before the picker is destroyed at the end of the pass.
        k.secici->hidePopup();
    }
    gorunum_uygula(false);
}

// The open list shows all its entries, up to the picker's usual maximum, whole and without a
// scroll bar it does not need; a longer list scrolls.
TEST(Widgets, AcikListeTumGirdileriGosterir) {
    test::qt();
    // The counts lie below, around and above the picker's maxVisibleItems, so both the whole-list
    // case and the scrolling case are checked.
    for (int adet : {2, 7, 10, 15, 31}) {
        QStringList girdiler;
        // Entries are zero-padded two-digit labels, "01" up to the count.
        for (int i = 1; i <= adet; ++i) girdiler << QString("%1").arg(i, 2, 10, QChar('0'));
        KarttakiSecici k(girdiler);
        QAbstractItemView* liste = k.ac();
        const int beklenen = std::min(adet, k.secici->maxVisibleItems());
        int butun = 0;
        for (int i = 0; i < adet; ++i) {
            const QRect satir = liste->visualRect(liste->model()->index(i, 0));
            // A row counts only if it lies wholly inside the viewport's height, so a half-shown
            // last row does not pass.
            if (satir.top() >= 0 && satir.bottom() < liste->viewport()->height()) ++butun;
        }
        EXPECT_EQ(butun, beklenen) << adet << " entries";
        // A scroll range above 0 is expected exactly when there are more entries than fit. With 31
        // entries it must scroll; with 2 it must not.
        EXPECT_EQ(liste->verticalScrollBar()->maximum() > 0, adet > beklenen) << adet << " entries";
        const QRect ekran = liste->window()->screen()->availableGeometry();
        // The popup's frame, border included, must lie inside the screen's available area.
        EXPECT_TRUE(ekran.contains(liste->window()->frameGeometry())) << adet << " entries";
        k.secici->hidePopup();
    }
}

// The tooltip of a shortened label is Qt's own, readable in both appearances: the label's colours
// stay on the label.
TEST(Widgets, KisaltilmisEtiketinIpucuOkunur) {
    test::qt();
    // This long text in a 160 px window must be shortened; the assert on kisaltildi makes sure the
    // tooltip path is really exercised.
    const QString metin = "10:00 — 2. Ders Öğrenci (Hafta Sonu) — Melodik Çarpan";
    for (bool koyu : {false, true}) {
        gorunum_uygula(koyu);
        QWidget pencere;
        auto* dizi = new QVBoxLayout(&pencere);
        auto* kart = new Kart(&pencere);
        auto* kart_dizi = new QVBoxLayout(kart);
        auto* e = new KisaltanEtiket(kart, metin, yazi(Aile::SegoeUISemibold, 16), BRAND_BROWN);
        kart_dizi->addWidget(e);
        dizi->addWidget(kart);
        pencere.resize(160, 80);
        pencere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
        ASSERT_TRUE(e->kisaltildi());

        const QPoint orta = e->rect().center();
        // A ToolTip help event at the label's centre, with its global position, is what hovering
        // would deliver.
        QHelpEvent olay(QEvent::ToolTip, orta, e->mapToGlobal(orta));
        QApplication::sendEvent(e, &olay);
        QPointer<QWidget> ipucu;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // QTipLabel is Qt's class for the tooltip window, found among the top-level
                // widgets. A QPointer becomes null when Qt deletes that window.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("QTipLabel") && w->isVisible()) ipucu = w;
                return ipucu != nullptr;
            },
            test::BEKLEME_MS));
        EXPECT_EQ(static_cast<QLabel*>(ipucu.data())->text(), metin);
        const QImage resim = ipucu->grab().toImage();
        // The 2 px inset drops the tooltip's border, so the measure sees only the background and
        // the text.
        EXPECT_GE(yazi_karsitligi(resim, resim.rect().adjusted(2, 2, -2, -2)), 4.5)
            << "dark " << koyu;
        QToolTip::hideText();
        // Qt deletes the hidden tooltip later.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !ipucu || !ipucu->isVisible(); }, test::BEKLEME_MS));
    }
    gorunum_uygula(false);
}

// Switching the appearance changes what is already built, at once: entries on cards, the open list
// of a picker, and dialogs opened afterwards.
TEST(Widgets, GorunumDegisinceKurulmusPencereHemenUyar) {
    // The widgets are built once and the appearance is switched four times, so each direction is
    // checked twice on widgets that already exist.
    test::qt();
    QWidget pencere;
    auto* dizi = new QVBoxLayout(&pencere);
    auto* kart = new Kart(&pencere);
    auto* kart_dizi = new QVBoxLayout(kart);
    auto* giris = new QLineEdit(kart);
    kart_dizi->addWidget(giris);
    auto* secici = new TuruncuSecici(kart);
    secici->girdileri_ayarla({"Açık", "Koyu"});
    kart_dizi->addWidget(secici);
    dizi->addWidget(kart);
    pencere.show();
    QApplication::processEvents();

    for (bool koyu : {true, false, true, false}) {
        gorunum_uygula(koyu);
        QApplication::processEvents();
        const QPalette p = giris->palette();
        EXPECT_EQ(p.color(QPalette::Base).lightness() < 128, koyu) << "entry, dark " << koyu;
        EXPECT_GE(karsitlik(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5);

        secici->showPopup();
        QAbstractItemView* liste = secici->view();
        QApplication::processEvents();
        const QPalette lp = liste->palette();
        EXPECT_EQ(lp.color(QPalette::Base).lightness() < 128, koyu) << "open list, dark " << koyu;
        EXPECT_GE(karsitlik(lp.color(QPalette::Text), lp.color(QPalette::Base)), 4.5)
            << "open list, dark " << koyu;
        const QImage resim = liste->grab().toImage();
        // A pixel near the list's lower-left corner is taken as the painted background and must
        // contrast with the palette's text. A list that reports a dark palette but paints a light
        // one fails here.
        EXPECT_GE(karsitlik(resim.pixelColor(2, resim.height() - 3), lp.color(QPalette::Text)), 4.5)
            << "what is drawn, dark " << koyu;
        secici->hidePopup();

        // The box is parented to the card and created after the switch, so it must take the
        // current appearance.
        QMessageBox kutu(QMessageBox::Warning, "Uyarı", "Geçersiz tarih.", QMessageBox::Ok, kart);
        kutu.show();
        QApplication::processEvents();
        EXPECT_EQ(kutu.palette().color(QPalette::Window).lightness() < 128, koyu)
            << "dialog, dark " << koyu;
    }
}

// Keyboard focus shows inside a button's rounded shape, never as a square around it; a mouse click
// leaves no focus frame behind.
TEST(Widgets, OdakCercevesiButonunSeklindeKalir) {
    test::qt();
    struct Durum {
        const char* ad;
        QPushButton* (*yap)(QWidget*, const QString&, std::function<void()>, ButonSecenek);
        const char* odak;
    };
    // Each kind of button pairs with the colour its focus frame must have: brown for primary and
    // danger, orange for secondary.
    const Durum durumlar[] = {{"primary", &birincil_buton, BRAND_BROWN},
                              {"secondary", &ikincil_buton, BRAND_ORANGE},
                              {"danger", &tehlike_buton, BRAND_BROWN}};
    for (const Durum& d : durumlar) {
        QWidget pencere;
        pencere.setObjectName("pencere");
        // The plain white window means that any pixel the button does not paint reads exactly
        // #FFFFFF.
        pencere.setStyleSheet("QWidget#pencere { background: #FFFFFF; }");
        auto* dizi = new QHBoxLayout(&pencere);
        auto* onceki = new QLineEdit(&pencere);
        QPushButton* dugme = d.yap(&pencere, "Kaydet", nullptr, {.genislik = 120});
        dizi->addWidget(onceki);
        dizi->addWidget(dugme);
        pencere.show();
        QApplication::processEvents();

        // A mouse click must not leave focus on the button, while Tab from the entry before it
        // must give it focus.
        QTest::mouseClick(dugme, Qt::LeftButton);
        EXPECT_FALSE(dugme->hasFocus()) << d.ad << ": a click gives no focus";
        onceki->setFocus();
        QTest::keyClick(onceki, Qt::Key_Tab);
        ASSERT_TRUE(dugme->hasFocus()) << d.ad << ": Tab reaches the button";
        QApplication::processEvents();
        // Only the button's own rectangle is grabbed. Its corner lies outside the rounded shape
        // and must stay white, so no square focus rectangle is drawn; the left edge at mid-height
        // must carry the frame colour.
        const QImage resim = pencere.grab(dugme->geometry()).toImage();
        EXPECT_EQ(resim.pixelColor(0, 0), QColor("#FFFFFF")) << d.ad << ": the corner stays empty";
        EXPECT_EQ(resim.pixelColor(0, resim.height() / 2), QColor(d.odak))
            << d.ad << ": the frame follows the edge";
    }
}

TEST(Widgets, TuruncuSecicininOkuVar) {
    test::qt();
    QWidget kap;
    TuruncuSecici secici(&kap);
    secici.girdileri_ayarla({"Açık", "Koyu"});
    secici.metni_ayarla("Açık");
    secici.resize(120, 32);
    const QImage resim = secici.grab().toImage();
    int koyu_benek = 0;  // the arrow's pixels in the drop-down part
    // The rightmost 26 columns cover the drop-down part. More than 10 pixels with lightness below
    // 80 there show that an arrow is drawn.
    for (int y = 0; y < resim.height(); ++y)
        for (int x = resim.width() - 26; x < resim.width(); ++x)
            if (resim.pixelColor(x, y).lightness() < 80) ++koyu_benek;
    EXPECT_GT(koyu_benek, 10);
}

TEST(Widgets, TuruncuSeciciHerMetniGosterirKoddanSecimSinyalVermez) {
    test::qt();
    QWidget kap;
    TuruncuSecici secici(&kap);
    QSignalSpy secim(&secici, &TuruncuSecici::secildi);
    secici.girdileri_ayarla({"Klasik Okul Zili", "Melodik Çarpan"});
    // A text that is not among the entries is still shown, and setting it from code emits no
    // secildi.
    secici.metni_ayarla("—");
    EXPECT_EQ(secici.gosterilen(), "—") << "a text that is no entry";
    EXPECT_EQ(secim.count(), 0);
    // Emitting activated by hand stands for a user's choice: secildi fires once and the shown text
    // becomes entry 1.
    emit secici.activated(1);  // what the user's choice sends
    EXPECT_EQ(secim.count(), 1);
    EXPECT_EQ(secici.gosterilen(), "Melodik Çarpan");
}

TEST(Widgets, TuruncuSecicininGecerliGirdisiGosterilendir) {
    test::qt();
    QWidget kap;
    TuruncuSecici secici(&kap);
    QSignalSpy secim(&secici, &TuruncuSecici::secildi);
    secici.girdileri_ayarla({"3", "4", "5", "6", "7", "8"});
    secici.metni_ayarla("8");
    EXPECT_EQ(secici.currentText(), "8");
    // After the entries are replaced, "8" stays current even though its index moves from 5 to 2.
    secici.girdileri_ayarla({"6", "7", "8", "9"});
    EXPECT_EQ(secici.currentText(), "8") << "new entries keep the shown one current";
    secici.metni_ayarla("—");
    EXPECT_EQ(secici.currentIndex(), -1) << "a text that is no entry has none current";
    EXPECT_EQ(secim.count(), 0) << "nothing set from code counts as a choice";

    // The keyboard starts from what the picker shows.
    secici.metni_ayarla("7");
    secici.setFocus();
    // Down from the shown "7" lands on "8", and because it comes from the keyboard it counts as
    // one choice.
    QTest::keyClick(&secici, Qt::Key_Down);
    EXPECT_EQ(secici.gosterilen(), "8");
    EXPECT_EQ(secim.count(), 1);
}

// The wheel over a picker or a slider scrolls the page until the user clicks into the control.
TEST(Widgets, TekerlekSeciciVeKaydiriciyiOdaksizDegistirmezSayfayiKaydirir) {
    test::qt();
    struct Durum {
        const char* ad;
        std::function<QWidget*(QWidget*)> yap;
        std::function<QString(QWidget*)> deger;
    };
    const Durum durumlar[] = {
        {"picker",
         [](QWidget* p) {
             auto* s = new TuruncuSecici(p);
             s->girdileri_ayarla({"3", "4", "5", "6", "7", "8"});
             s->metni_ayarla("5");
             return s;
         },
         [](QWidget* w) { return static_cast<TuruncuSecici*>(w)->gosterilen(); }},
        {"slider",
         [](QWidget* p) {
             auto* s = seviye_kaydirici(p);
             s->setValue(90);
             return s;
         },
         [](QWidget* w) { return QString::number(static_cast<QSlider*>(w)->value()); }},
    };
    for (const Durum& d : durumlar) {
        QWidget pencere;
        pencere.resize(300, 200);
        auto* dizi = new QVBoxLayout(&pencere);
        // With 150 px of space above the control and 600 below, inside a 300×200 window, the area
        // can scroll while the control stays in view. The assert on the scroll range checks that
        // it really can.
        const KaydirmaAlani alan = kaydirma_alani(&pencere);
        dizi->addWidget(alan.alan);
        alan.dizi->addSpacing(150);
        QWidget* denetim = d.yap(alan.icerik);
        alan.dizi->addWidget(denetim);
        alan.dizi->addSpacing(600);
        // Focus sits outside the scroll area, so the control is unfocused when the wheel turns
        // over it.
        auto* odak = new QLineEdit(&pencere);  // where the focus is while the user scrolls
        dizi->addWidget(odak);
        pencere.show();
        odak->setFocus();
        QApplication::processEvents();
        const QString once = d.deger(denetim);

        ASSERT_GT(alan.alan->verticalScrollBar()->maximum(), 0) << d.ad;
        // One wheel step over the unfocused control must leave its value alone and move the page
        // instead.
        test::tekerlek(denetim, 1);
        EXPECT_EQ(d.deger(denetim), once) << d.ad;
        EXPECT_GT(alan.alan->verticalScrollBar()->value(), 0) << d.ad << ": the page scrolls";

        // Clicking the picker opens its list, which is hidden again so focus can be checked on the
        // picker itself.
        QTest::mouseClick(denetim, Qt::LeftButton, {}, QPoint(4, denetim->height() / 2));
        if (auto* secici = qobject_cast<QComboBox*>(denetim)) secici->hidePopup();
        ASSERT_TRUE(denetim->hasFocus()) << d.ad;
        // With the control focused, the wheel must change its value and leave the page where it
        // was.
        const int kaydirma = alan.alan->verticalScrollBar()->value();
        test::tekerlek(denetim, -1);
        EXPECT_NE(d.deger(denetim), once) << d.ad << ": after a click the wheel works";
        EXPECT_EQ(alan.alan->verticalScrollBar()->value(), kaydirma) << d.ad;
    }
}

// The pickers and sliders of the pages, each showing a stored value other than its first entry: a
// wheel step over it while the user scrolls changes neither what it shows nor what is stored.
TEST(Widgets, SayfalardakiSecicilerTekerlekleDegismez) {
    // The seeded settings make the controls show stored values other than their first entry, so
    // any reset by the wheel is visible.
    test::PencereKurulumu k(false, {}, [](Depo& d) {
        d.ayar_kaydet("sev_ogrenci", "90");
        d.ayar_kaydet("ses_seviyesi", "70");
        d.ayar_kaydet("tema", "light");
    });
    struct Durum {
        const char* sayfa;
        std::function<QWidget*(Sayfa*)> denetim;
        std::function<QString(QWidget*)> gosterilen;
    };
    auto secici = [](QWidget* w) { return static_cast<TuruncuSecici*>(w)->gosterilen(); };
    auto kaydirici = [](QWidget* w) { return QString::number(static_cast<QSlider*>(w)->value()); };
    const Durum durumlar[] = {
        {"program", [](Sayfa* s) { return static_cast<ProgramSayfa*>(s)->ders_sayisi; }, secici},
        {"sesler",
         [](Sayfa* s) { return static_cast<SeslerSayfa*>(s)->satirlar.at("ogrenci").menu; },
         secici},
        {"sesler",
         [](Sayfa* s) { return static_cast<SeslerSayfa*>(s)->satirlar.at("ogrenci").slider; },
         kaydirici},
        {"tatil", [](Sayfa* s) { return static_cast<TatilSayfa*>(s)->gun; }, secici},
        {"plan_takvimi", [](Sayfa* s) { return static_cast<PlanTakvimiSayfa*>(s)->plan_secici; },
         secici},
        {"ayarlar", [](Sayfa* s) { return static_cast<AyarlarSayfa*>(s)->tema; }, secici},
        {"ayarlar", [](Sayfa* s) { return static_cast<AyarlarSayfa*>(s)->seviye; }, kaydirici},
    };
    // These four settings are compared as a whole before and after. ses_ogrenci is not seeded, so
    // whatever it holds must also stay the same.
    auto ayarlar = [&] {
        std::vector<std::optional<std::string>> degerler;
        for (const char* anahtar : {"ses_ogrenci", "sev_ogrenci", "ses_seviyesi", "tema"})
            degerler.push_back(k.app().depo.ayar(anahtar));
        return degerler;
    };
    const auto ayarlar_once = ayarlar();
    const auto ziller_once = k.app().depo.ziller().size();
    for (const Durum& d : durumlar) {
        k.app().git(d.sayfa);
        QWidget* denetim = d.denetim(k.app().sayfalar.at(d.sayfa));
        const QString once = d.gosterilen(denetim);
        // The steps net to +1, so a control that reacts to the wheel ends up changed instead of
        // cancelling back to where it started.
        for (int adim : {1, -1, 1}) test::tekerlek(denetim, adim);
        EXPECT_EQ(d.gosterilen(denetim), once) << d.sayfa;
    }
    k.app().git("program");
    // Eight rows × 3 cells = 24, so a wheel over the lesson-count picker must not have removed any
    // lessons.
    EXPECT_EQ(static_cast<ProgramSayfa*>(k.app().sayfalar.at("program"))->hucreler.size(), 8u * 3)
        << "all eight lessons are still there";
    EXPECT_EQ(ayarlar(), ayarlar_once);
    EXPECT_EQ(k.app().depo.ziller().size(), ziller_once);
}

TEST(Widgets, GunAdlari) {
    // Both name tables start on Monday at index 0 and end on Sunday at index 6. haftanin_gunu must
    // use the same numbering, so that a Sunday comes out as 6.
    EXPECT_STREQ(GUN_ADLARI[6], "Pazar");
    EXPECT_STREQ(GUN_KISA[6], "Paz");
    EXPECT_STREQ(GUN_ADLARI[0], "Pazartesi");
    EXPECT_EQ(yerel_an_olustur(2026, 12, 20, 0, 0).haftanin_gunu, 6) << "a Sunday";
}
