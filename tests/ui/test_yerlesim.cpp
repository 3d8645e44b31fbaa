// Every page of the real window at the default size and at the minimum size: nothing is cut off by
// the window, no two buttons overlap, lists that do not fit scroll, and on the dashboard the three
// columns keep equal widths whatever the texts.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "ortak/arayuz_yardimci.h"
#include "ortak/sabitler.h"
#include "sayfalar/genel_bakis.h"

using namespace vz;
using test::PencereKurulumu;

namespace {

const QSize BOYUTLAR[] = {{1040, 680}, {940, 620}};

// The timetable as the editor writes it, with a school name of real length, and a holiday period
// whose row is the widest of its page.
void okul_verisi(Depo& d) {
    d.ayar_kaydet("okul_adi", "Şehit Öğretmen Ayşegül Çağlayan Mesleki ve Teknik Anadolu Lisesi");
    d.donem_ekle("2027-06-26", "2027-09-12", "Yaz Tatili (öğretmenler 1 Eylül'de göreve başlar)");
    const char* turler[] = {"ogrenci", "ogretmen", "cikis"};
    const char* adlar[] = {"Öğrenci", "Öğretmen", "Çıkış"};
    for (int ders = 1; ders <= 8; ++ders)
        for (int t = 0; t < 3; ++t) {
            char saat[6];
            std::snprintf(saat, sizeof saat, "%02d:%02d", 8 + ders, t * 20);
            const std::string etiket = std::to_string(ders) + ". Ders — " + adlar[t];
            d.zil_ekle(saat, etiket, "1111100", "", 1, turler[t], ders);
            d.zil_ekle(saat, "(Hafta Sonu) " + etiket, "0000011", "", 1, turler[t], ders);
        }
}

void yerles(PencereKurulumu& k, QSize boyut, const char* sayfa) {
    k.app().resize(boyut);
    k.app().git(sayfa);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

DashboardSayfa& pano(PencereKurulumu& k) {
    return *static_cast<DashboardSayfa*>(k.app().sayfalar.at("dashboard"));
}

std::string ad(QSize boyut, const char* sayfa) {
    return std::to_string(boyut.width()) + "x" + std::to_string(boyut.height()) + " " + sayfa;
}

}  // namespace

TEST(Yerlesim, HicbirSayfaKesilmezButonlarUstUsteBinmez) {
    PencereKurulumu k(false, {}, okul_verisi);
    for (QSize boyut : BOYUTLAR) {
        for (const MenuSatiri& satir : MENU) {
            yerles(k, boyut, satir.anahtar);
            Sayfa* sayfa = k.app().sayfalar.at(satir.anahtar);
            const std::string durum = ad(boyut, satir.anahtar);
            EXPECT_LE(sayfa->minimumSizeHint().height(), sayfa->height()) << durum;
            EXPECT_LE(sayfa->minimumSizeHint().width(), sayfa->width()) << durum;

            std::vector<std::pair<QPushButton*, QRect>> butonlar;
            for (QPushButton* b : sayfa->findChildren<QPushButton*>()) {
                if (!b->isVisibleTo(sayfa)) continue;
                const QRect alan(b->mapTo(sayfa, QPoint(0, 0)), b->size());
                // Buttons inside a scrolled list may lie outside the page until scrolled to.
                {
                    bool kaydirilan = false;
                    for (QWidget* w = b; w != sayfa; w = w->parentWidget())
                        kaydirilan |= w->objectName() == "kaydirmaIcerigi";
                    if (!kaydirilan) {
                        EXPECT_TRUE(sayfa->rect().contains(alan))
                            << durum << ": " << b->text().toStdString();
                    }
                }
                butonlar.emplace_back(b, alan);
            }
            for (size_t i = 0; i < butonlar.size(); ++i)
                for (size_t j = i + 1; j < butonlar.size(); ++j)
                    EXPECT_FALSE(butonlar[i].second.intersects(butonlar[j].second))
                        << durum << ": " << butonlar[i].first->text().toStdString() << " / "
                        << butonlar[j].first->text().toStdString();

            // A list that does not fit shows its scroll bar, so the user can reach its end.
            for (QScrollArea* alan : sayfa->findChildren<QScrollArea*>()) {
                if (!alan->isVisibleTo(sayfa) || alan->widget() == nullptr) continue;
                if (alan->widget()->height() > alan->viewport()->height()) {
                    EXPECT_TRUE(alan->verticalScrollBar()->isVisibleTo(sayfa)) << durum;
                }
            }
        }
        // The sidebar holds the logo, its line and every page's button without squeezing them.
        auto* kenar = k.app().findChild<QWidget*>("kenar");
        ASSERT_NE(kenar, nullptr);
        const std::string durum = ad(boyut, "kenar");
        EXPECT_LE(kenar->minimumSizeHint().height(), kenar->height()) << durum;
        std::vector<QWidget*> parcalar;
        for (QWidget* w : kenar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(kenar)) parcalar.push_back(w);
        for (size_t i = 0; i < parcalar.size(); ++i) {
            EXPECT_TRUE(kenar->rect().contains(parcalar[i]->geometry())) << durum;
            for (size_t j = i + 1; j < parcalar.size(); ++j)
                EXPECT_FALSE(parcalar[i]->geometry().intersects(parcalar[j]->geometry()))
                    << durum << ": " << parcalar[i]->objectName().toStdString() << " / "
                    << parcalar[j]->objectName().toStdString();
        }
    }
}

TEST(Yerlesim, PanoSutunlariEsitUzunMetinlerKisalir) {
    PencereKurulumu k(false, {}, okul_verisi);
    const QString uzun = "10:09 — 3. Ders — Öğretmen Zili (Müzik Öğretmenler Odası Hoparlörü)";
    for (QSize boyut : BOYUTLAR) {
        yerles(k, boyut, "dashboard");
        DashboardSayfa& p = pano(k);
        for (const QString& son : {QString("—"), uzun}) {
            p.son_calan->setText(son);
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            const std::string durum = ad(boyut, "dashboard") + " " + son.toStdString();
            // The clock card spans two of the three equal columns, the next-bell card one.
            QWidget* saat_hucre = p.saat_etiket->parentWidget()->parentWidget();
            QWidget* sonraki_hucre = p.sonraki_saat->parentWidget()->parentWidget();
            EXPECT_NEAR(saat_hucre->width(), 2 * sonraki_hucre->width(), 3) << durum;
            EXPECT_NEAR(sonraki_hucre->width() * 3, p.width(), 4) << durum;
        }
        auto* son_calan = static_cast<KisaltanEtiket*>(p.son_calan);
        EXPECT_TRUE(son_calan->kisaltildi());
        EXPECT_TRUE(son_calan->gorunen().endsWith("…")) << son_calan->gorunen().toStdString();
        EXPECT_EQ(son_calan->toolTip(), uzun);

        auto* okul = static_cast<KisaltanEtiket*>(p.okul_etiket);
        EXPECT_EQ(okul->text(),
                  "Şehit Öğretmen Ayşegül Çağlayan Mesleki ve Teknik Anadolu Lisesi — zil "
                  "otomasyonu");
        EXPECT_FALSE(okul->kisaltildi()) << "room enough across the page";
    }
}

// At the default size each of today's bells shows its lesson and its kind in full, so the student
// and the teacher bell of a lesson can be told apart.
TEST(Yerlesim, BugununZilleriVarsayilanBoyuttaTamOkunur) {
    PencereKurulumu k(false, {}, okul_verisi);
    yerles(k, {1040, 680}, "dashboard");
    const auto etiketler = pano(k).bugun_liste->findChildren<KisaltanEtiket*>("bugunEtiket");
    ASSERT_EQ(etiketler.size(), 24);
    for (KisaltanEtiket* e : etiketler) {
        EXPECT_FALSE(e->kisaltildi())
            << e->text().toStdString() << " -> " << e->gorunen().toStdString();
        EXPECT_TRUE(e->toolTip().isEmpty());
    }
    // Narrower, a label ends in "…" and keeps its whole text as the tooltip.
    yerles(k, {940, 620}, "dashboard");  // showing the page again rebuilds the list
    KisaltanEtiket* uzun = nullptr;
    for (KisaltanEtiket* e : pano(k).bugun_liste->findChildren<KisaltanEtiket*>("bugunEtiket"))
        if (e->kisaltildi()) uzun = e;
    if (uzun != nullptr) {
        EXPECT_TRUE(uzun->gorunen().endsWith("…"));
        EXPECT_EQ(uzun->toolTip(), uzun->text());
    }
}

// Everything the dashboard can add at once – two lasting warnings, the device warning, a holiday's
// description and the reason of a failed bell – still fits both sizes with three equal columns,
// and a squeezed label shows the lines it has room for, never a line cut through.
TEST(Yerlesim, PanoUyarilarlaSigar) {
    PencereKurulumu k(false, {}, [](Depo& d) {
        okul_verisi(d);
        d.tatil_ekle("2026-12-14",
                     "Ulusal Egemenlik ve Çocuk Bayramı ile birleştirilen ara tatil, öğretmenler "
                     "kurulu ve veli toplantısı günü");
    });
    k.ses.aygit(false);
    k.app()._aygit_kontrol();
    k.app().uyar("gecmis", "Zil geçmişine yazılamadı",
                 "Zil geçmişine yazılamadı: 2026-12-14 10:10 3. Ders — Öğrenci (Çalındı): Disk "
                 "dolu olabilir. Diskte yer açın.");
    k.app().uyar("yedek", "Günlük yedek alınamadı",
                 "Günlük otomatik yedek alınamadı: Disk dolu olabilir. Diskte yer açın.");
    for (QSize boyut : BOYUTLAR) {
        yerles(k, boyut, "dashboard");
        DashboardSayfa& p = pano(k);
        p.son_calan->setText("10:09 — 3. Ders — Öğretmen Zili (Müzik Öğretmenler Odası)");
        p.son_ayrinti->setText("Çalınamadı: ses aygıtı bulunamadı");
        p.son_ayrinti->show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string durum = ad(boyut, "dashboard");
        for (QWidget* w :
             {static_cast<QWidget*>(p.aygit_uyari), static_cast<QWidget*>(p.tatil_etiket),
              static_cast<QWidget*>(p.son_ayrinti)})
            EXPECT_TRUE(w->isVisibleTo(&p)) << durum;
        EXPECT_LE(p.minimumSizeHint().height(), p.height()) << durum;
        EXPECT_NE(p.aygit_uyari->height(), 0) << durum;
        QWidget* saat_hucre = p.saat_etiket->parentWidget()->parentWidget();
        QWidget* sonraki_hucre = p.sonraki_saat->parentWidget()->parentWidget();
        EXPECT_NEAR(saat_hucre->width(), 2 * sonraki_hucre->width(), 3) << durum;
        EXPECT_NEAR(sonraki_hucre->width() * 3, p.width(), 4) << durum;
        // The last bell's lines and the buttons under the cards stay inside the page.
        for (QWidget* w :
             {static_cast<QWidget*>(p.son_ayrinti), static_cast<QWidget*>(p.durdur_btn)})
            EXPECT_TRUE(p.rect().contains(QRect(w->mapTo(&p, QPoint(0, 0)), w->size())))
                << durum << " " << w->objectName().toStdString();
        // The ring and silence buttons never lie over each other; those the warnings push out of
        // the card are reached with its scroll bar.
        std::vector<QPushButton*> dugmeler = p.tur_butonlari;
        dugmeler.insert(dugmeler.end(), {p.durdur_btn, p.sinav_btn, p.atla_btn});
        for (size_t i = 0; i < dugmeler.size(); ++i)
            for (size_t j = i + 1; j < dugmeler.size(); ++j)
                EXPECT_FALSE(QRect(dugmeler[i]->mapTo(&p, QPoint(0, 0)), dugmeler[i]->size())
                                 .intersects(QRect(dugmeler[j]->mapTo(&p, QPoint(0, 0)),
                                                   dugmeler[j]->size())))
                    << durum << ": " << dugmeler[i]->text().toStdString() << " / "
                    << dugmeler[j]->text().toStdString();
        auto* hemen = p.findChild<QScrollArea*>("hemenCalAlani");
        ASSERT_NE(hemen, nullptr);
        if (hemen->widget()->height() > hemen->viewport()->height()) {
            EXPECT_TRUE(hemen->verticalScrollBar()->isVisibleTo(&p)) << durum;
        }
        auto* tatil = static_cast<KisaltanEtiket*>(p.tatil_etiket);
        EXPECT_TRUE(tatil->kisaltildi()) << durum;
        EXPECT_EQ(tatil->toolTip(), tatil->text()) << durum;
        for (QLabel* e : {p.son_calan, p.son_ayrinti}) {
            auto* kisaltan = static_cast<KisaltanEtiket*>(e);
            const auto satir = kisaltan->gorunen().count('\n') + 1;
            EXPECT_LE(satir * QFontMetrics(e->font()).height(), e->contentsRect().height())
                << durum << ": \"" << kisaltan->gorunen().toStdString() << "\" is cut";
        }
    }
}

// A message longer than the status line shows its start and ends in "…", with the whole message as
// its tooltip; nothing of it is drawn outside the line's margins, and the window keeps its size.
TEST(Yerlesim, DurumSatiriUzunMesajinBasiniGosterir) {
    PencereKurulumu k;
    const QString uzun =
        "Zil programı kaydedildi. Yeni program bir sonraki dakikadan itibaren çalar; hafta sonu "
        "tablosunda dolu satır olmadığı için cumartesi ve pazar günleri hiçbir zil çalmaz, "
        "isterseniz Hafta Sonu sekmesinden saatleri girip yeniden kaydedin.";
    k.app().show();
    for (QSize boyut : BOYUTLAR) {
        yerles(k, boyut, "dashboard");
        k.app().durum_bildir(uzun);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string durum = ad(boyut, "status line");
        EXPECT_EQ(k.app().size(), boyut) << durum;

        // What the window shows in the line matches the message's start, shortened to the line,
        // drawn in the line's font and colour (within a tolerance for antialiasing).
        QLabel* cizgi = k.app().durum;
        const QRect icerik = cizgi->contentsRect();
        const QImage resim = cizgi->grab(icerik).toImage();
        QImage beklenen(resim.size(), resim.format());
        beklenen.setDevicePixelRatio(resim.devicePixelRatio());
        beklenen.fill(resim.pixelColor(0, 0));
        {
            QPainter boya(&beklenen);
            boya.setFont(cizgi->font());
            boya.setPen(QColor(BRAND_ORANGE));
            const QString bas =
                QFontMetrics(cizgi->font()).elidedText(uzun, Qt::ElideRight, icerik.width());
            boya.drawText(QRect(QPoint(0, 0), icerik.size()), Qt::AlignRight | Qt::AlignVCenter,
                          bas);
        }
        int farkli = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x)
                if (std::abs(resim.pixelColor(x, y).lightness() -
                             beklenen.pixelColor(x, y).lightness()) > 60)
                    ++farkli;
        EXPECT_LT(farkli, resim.width() * resim.height() / 100) << durum;

        auto* satir = qobject_cast<KisaltanEtiket*>(k.app().durum);
        ASSERT_NE(satir, nullptr) << durum;
        EXPECT_TRUE(satir->gorunen().startsWith("Zil programı kaydedildi.")) << durum;
        EXPECT_TRUE(satir->gorunen().endsWith("…")) << durum;
        EXPECT_EQ(satir->toolTip(), uzun) << durum;
    }
}
